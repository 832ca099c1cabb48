// A start that fails says why on the page: the program's .wasm refused by the server, lost with
// the connection, or out of reach of a folder opened from file://. Each case has a browser and a
// server of its own, made to fail.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { startSession } from '../../platform/web/tests/browser.mjs';

const site = process.argv[3];
const wasm = '/arraysum.wasm';
const again = /Check that the file is in the folder on the server and that the server hands it out, then reload the page\./;
// case, how the server fails, where the page is opened, what the page must say.
const cases = [
    ['a 404', { [wasm]: 404 }, '/', [/arraysum\.wasm could not be loaded: the server answered 404 Not Found\./, again]],
    ['a refusing server', { [wasm]: 403 }, '/', [/arraysum\.wasm could not be loaded: the server answered 403 Forbidden\./, again]],
    ['a dropped connection', { [wasm]: 'drop' }, '/', [/arraysum\.wasm could not be loaded: the connection to the server failed or broke off\./,
        /Check the network connection, then reload the page\./]],
    ['the folder opened from file://', {}, pathToFileURL(join(site, 'index.html')).href,
        [/arraysum\.wasm cannot be loaded from a file on this computer/, /Open arraysum\.html, or serve this folder with a web server\./]],
];

for (const [name, fail, address, said] of cases) {
    test(`${name}: the page says the program could not start, which file and what to do`, async () => {
        const session = await startSession({ fail });
        try {
            const page = await session.open(address, { ready: '#StartFailure' });
            const shown = await page.$eval('#StartFailure', element => ({
                text: element.innerText,
                visible: element.checkVisibility(),
                role: element.getAttribute('role'),
            }));
            assert.match(shown.text, /^The program could not start\./);
            for (const words of said) assert.match(shown.text, words);
            assert.deepEqual([shown.visible, shown.role], [true, 'alert']);
            assert.equal(await page.$('[data-name="Form1"]'), null, 'a form is shown');
            // The failure is handled: nothing escapes as an uncaught error.
            assert.deepEqual(page.problems().filter(problem => problem.startsWith('page error')), []);
        } finally {
            await session.close();
        }
    });
}
