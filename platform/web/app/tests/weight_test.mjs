// What a first visit to the program's page costs a slow school network: every file the browser,
// the page and its service worker fetch, counted once each, against a budget in bytes as sent
// (uncompressed); and what its first paint waits for, against what a new connection's first round
// trip carries. The tables it prints give the figures of docs/benchmarks.md, gzip included.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { policyOf, startSession } from '../../tests/browser.mjs';

// A single file (the site named as its .html) has a budget of its own: the .wasm inside it is
// written in base64, a third larger, and no server compresses it. The page of a folder carries the
// program's words in Russian as well as English, in the .wasm and in the script that says a failed
// start (3.2 KB, two thirds of it the Russian texts themselves).
const singleFile = process.argv[3].endsWith('.html');
const budget = singleFile ? 125_000 : 105_000;
// What a server sends in a new connection's first round trip: 10 segments (the initial congestion
// window of RFC 6928, Linux's default) of at most 1,428 bytes each (an Ethernet frame's 1,500 less
// the IPv6 and TCP headers and the timestamps option Linux sends; 1,448 over IPv4, and 1,460, the
// 14.6 KB often quoted, only without timestamps). What does not fit comes a round trip later.
const firstRoundTrip = 10 * 1428;
// The status line and headers a server sends ahead of each file: Debian's Apache's own for a static
// file (Date, Server, Last-Modified, ETag, Accept-Ranges, Content-Length, Keep-Alive, Connection,
// Content-Type: about 300 bytes) and the page's security policy.
const responseHeaders = singleFile ? 0 : 300 + `Content-Security-Policy: ${policyOf(process.argv[3])}\r\n`.length;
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

// The addresses of what the page's first paint waits for, once its faces have loaded: the document,
// its style sheets, the scripts in its head that hold up its parsing, and the faces it draws with
// (a data: address is inside the document or a style sheet).
function waitedFor() {
    return document.fonts.ready.then(() => {
        const unquoted = family => family.replace(/["']/g, '');
        const loaded = new Set([...document.fonts].filter(face => face.status === 'loaded')
            .map(face => `${unquoted(face.family)} ${face.weight}`));
        const sheets = [...document.styleSheets];
        const faces = sheets.flatMap(sheet => [...sheet.cssRules]
            .filter(rule => rule instanceof CSSFontFaceRule
                && loaded.has(`${unquoted(rule.style.getPropertyValue('font-family'))} ${rule.style.getPropertyValue('font-weight')}`))
            .map(rule => new URL(/url\(["']?([^"')]+)/.exec(rule.style.getPropertyValue('src'))[1], sheet.href ?? location.href).href));
        const blocking = [...document.head.querySelectorAll('script[src]')].filter(script => !script.async && !script.defer && script.type !== 'module');
        return [location.href, ...sheets.filter(sheet => sheet.href).map(sheet => sheet.href), ...blocking.map(script => script.src), ...faces];
    });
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

test(`the first paint waits for the document alone, faces inside, which comes in a new connection's first round trip (${firstRoundTrip.toLocaleString('en-US')} bytes)`, { skip: singleFile }, async () => {
    const page = await session.open('/');
    const addresses = await page.evaluate(waitedFor);
    assert.deepEqual(await page.problems(), [], 'the page reported errors');
    await page.close();

    assert.ok(addresses.some(address => address.startsWith('data:font/woff2;')), 'no face drawn from inside the page');
    const fetched = addresses.filter(address => !address.startsWith('data:'));
    assert.deepEqual(fetched.map(address => new URL(address).pathname), ['/'], 'the first paint waits for more than the document');
    const bodies = new Map(session.served().map(({ path, body }) => [path, body]));
    const rows = fetched.map(address => {
        const { pathname } = new URL(address);
        const body = bodies.get(pathname);
        assert.ok(body, `${pathname} was not served`);
        const bytes = responseHeaders + body.length;
        return { path: pathname.endsWith('/') ? `${pathname}index.html` : pathname, bytes, gzip: responseHeaders + gzipSync(body, { level: 9 }).length };
    });
    table(rows);
    assert.ok(rows[0].bytes <= firstRoundTrip, `${rows[0].bytes} bytes with ${responseHeaders} bytes of headers`);
});
