// Linked ahead of the code of a program whose page fetches its .wasm: fetches and starts it
// itself, so that a start that fails says on the page why, which file, and what to do, instead of
// leaving the page blank or with a window that does nothing.
{
    const script = new URL(document.currentScript.src);
    const file = script.pathname.split('/').pop().replace(/\.js$/, '');
    const wasm = new URL(`${file}.wasm`, script);
    const fail = (what, todo) => {
        const message = document.createElement('div');
        message.id = 'StartFailure';
        message.setAttribute('role', 'alert');
        for (const text of ['The program could not start.', `${file}.wasm ${what}.`, todo]) message.append(Object.assign(document.createElement('p'), { textContent: text }));
        // In place of the window the page drew, which nothing would answer.
        document.querySelectorAll('.TForm').forEach(form => form.remove());
        document.body.prepend(message);
    };
    Module['instantiateWasm'] = (imports, receive) => {
        const retry = 'Check that the file is in the folder on the server and that the server hands it out, then reload the page.';
        if (location.protocol === 'file:') {
            fail('cannot be loaded from a file on this computer (a file:// address)', `Open ${file}.html, or serve this folder with a web server.`);
            return {};
        }
        fetch(wasm).then(response => {
            if (!response.ok) {
                fail(`could not be loaded: the server answered ${response.status} ${response.statusText}`.trim(), retry);
                return;
            }
            // A server that sends the .wasm with another type costs only the compiling while it arrives.
            const started = (response.headers.get('Content-Type') || '').startsWith('application/wasm')
                ? WebAssembly.instantiateStreaming(response, imports)
                : response.arrayBuffer().then(bytes => WebAssembly.instantiate(bytes, imports));
            return started.then(result => receive(result.instance), error => fail(`could not be started: ${error}`, retry));
        }, () => fail('could not be loaded: the connection to the server failed or broke off', 'Check the network connection, then reload the page.'));
        return {};
    };
}
