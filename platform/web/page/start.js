// Linked ahead of the code of a program whose page fetches its .wasm: fetches and starts it
// itself, so that a start that fails says on the page why, which file, and what to do, instead of
// leaving the page blank or with a window that does nothing. Its words are the page's catalogue's
// (linked ahead of it), in the browser's language: the program that has them all is what failed.
{
    const script = new URL(document.currentScript.src);
    const file = script.pathname.split('/').pop().replace(/\.js$/, '');
    const wasm = new URL(`${file}.wasm`, script);
    const fail = (what, todo) => {
        const message = document.createElement('div');
        message.id = 'StartFailure';
        message.lang = messageLanguage;
        message.setAttribute('role', 'alert');
        for (const text of [say(Message_StartFailed), what, todo]) message.append(Object.assign(document.createElement('p'), { textContent: text }));
        // In place of the window the page drew, which nothing would answer.
        document.querySelectorAll('.TForm').forEach(form => form.remove());
        document.body.prepend(message);
    };
    Module['instantiateWasm'] = (imports, receive) => {
        const values = { file: `${file}.wasm` };
        const retry = say(Message_CheckServer);
        if (location.protocol === 'file:') {
            fail(say(Message_ProgramFromFile, values), say(Message_OpenSingleFile, { page: `${file}.html` }));
            return {};
        }
        fetch(wasm).then(response => {
            if (!response.ok) {
                fail(say(Message_ServerRefused, Object.assign({ status: `${response.status} ${response.statusText}`.trim() }, values)), retry);
                return;
            }
            // A server that sends the .wasm with another type costs only the compiling while it arrives.
            const started = (response.headers.get('Content-Type') || '').startsWith('application/wasm')
                ? WebAssembly.instantiateStreaming(response, imports)
                : response.arrayBuffer().then(bytes => WebAssembly.instantiate(bytes, imports));
            return started.then(result => receive(result.instance), error => fail(say(Message_ProgramNotStarted, Object.assign({ error }, values)), retry));
        }, () => fail(say(Message_ConnectionFailed, values), say(Message_CheckNetwork)));
        return {};
    };
}
