// What a first visit to the program's page costs a slow school network: every file the browser,
// the page and its service worker fetch, counted once each, against a budget in bytes as sent
// (uncompressed). The table it prints gives the figures of docs/benchmarks.md, gzip included.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { startSession } from '../../platform/web/tests/browser.mjs';

// A single file (the site named as its .html) has a budget of its own: the .wasm inside it is
// written in base64, a third larger, and no server compresses it. The page of a folder carries the
// program's words in Russian as well as English, in the .wasm and in the script that says a failed
// start (3.2 KB, two thirds of it the Russian texts themselves).
const singleFile = process.argv[3].endsWith('.html');
const budget = singleFile ? 125_000 : 105_000;
// No request for this long after the page is ready, its service worker included: the visit is over.
const quiet = 1000;

const session = await startSession();
after(() => session.close());

async function untilQuiet() {
    const deadline = Date.now() + 20000;
    for (let count = -1; count !== session.served().length && Date.now() < deadline;) {
        count = session.served().length;
        await new Promise(resolve => setTimeout(resolve, quiet));
    }
}

const table = rows => console.log(rows.map(({ path, bytes, gzip }) => `${path.padEnd(36)} ${String(bytes).padStart(7)} ${String(gzip).padStart(7)}`)
    .join('\n'));

test(`a single file is at most ${budget / 1000} KB and loads nothing else`, { skip: !singleFile }, async () => {
    const page = await session.open();
    assert.deepEqual(await page.problems(), [], 'the page reported errors');
    const file = decodeURI(pathToFileURL(session.singleFile).href);
    assert.deepEqual((await page.requested()).map(decodeURI).filter(url => url !== file && !url.startsWith('data:')), []);
    await page.close();
    // The file as built: in WebKit the copy opened carries the test's probe.
    const body = await readFile(process.argv[3]);
    table([{ path: basename(session.singleFile), bytes: body.length, gzip: gzipSync(body, { level: 9 }).length }]);
    assert.ok(body.length <= budget, `${body.length} bytes`);
});

test(`a first visit loads at most ${budget / 1000} KB`, { skip: singleFile }, async () => {
    const page = await session.open('/');
    if (existsSync(join(process.argv[3], 'serviceworker.js')))
        await page.evaluate(() => navigator.serviceWorker.ready);
    await untilQuiet();
    assert.deepEqual(await page.problems(), [], 'the page reported errors');
    await page.close();

    // The folder's address is its index.html, which the service worker asks for by name.
    const files = new Map(session.served().map(({ path, body }) => [path.endsWith('/') ? `${path}index.html` : path, body]));
    const rows = [...files].map(([path, body]) => ({ path, bytes: body.length, gzip: gzipSync(body, { level: 9 }).length }));
    const total = { path: 'all', bytes: 0, gzip: 0 };
    for (const row of rows) {
        total.bytes += row.bytes;
        total.gzip += row.gzip;
    }
    table([...rows, total]);
    assert.ok(['/index.html', '/arraysum.js', '/arraysum.wasm'].every(path => files.has(path)), `only ${[...files.keys()]} fetched`);
    assert.ok(total.bytes <= budget, `${total.bytes} bytes loaded`);
});
