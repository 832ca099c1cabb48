// How the page starts. A start that fails says why on the page: the program's .wasm refused by the
// server, lost with the connection, or out of reach of a folder opened from file://, in the
// language the browser's user prefers. Before the program is ready the window is already drawn and
// takes clicks and keys; a page that is not the program's says so. Each case has a browser and a
// server of its own, made to fail or to hold. Run as `node start_test.mjs BROWSER SITE LAYOUT
// MESSAGES`, MESSAGES the program's message catalogue (JSON).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { click, component, focusedName, press, readCatalogue, readySelector, said, selectorOf, startSession, texts, waitForText } from '../../tests/browser.mjs';

const site = process.argv[3];
const layout = JSON.parse(readFileSync(process.argv[4], 'utf8'));
const catalogue = readCatalogue(process.argv[5]);
const wasm = '/arraysum.wasm';
const file = { file: 'arraysum.wasm' };
// case, how the server fails, where the page is opened, what the page must say after that the
// program could not start (messages of the catalogue with their values).
const cases = [
    ['a 404', { [wasm]: 404 }, '/', [['ServerRefused', { ...file, status: '404 Not Found' }], ['CheckServer']]],
    ['a refusing server', { [wasm]: 403 }, '/', [['ServerRefused', { ...file, status: '403 Forbidden' }], ['CheckServer']]],
    ['a dropped connection', { [wasm]: 'drop' }, '/', [['ConnectionFailed', file], ['CheckNetwork']]],
    ['the folder opened from file://', {}, pathToFileURL(join(site, 'index.html')).href,
        [['ProgramFromFile', file], ['OpenSingleFile', { page: 'arraysum.html' }]]],
];
// Each case for a user who prefers English; a 404 also for one who prefers Russian, and for one
// who prefers German, which the catalogue does not have.
const users = [[['en-US', 'en'], 'en', cases], [['ru-RU', 'ru'], 'ru', cases.slice(0, 1)], [['de-DE', 'de'], 'en', cases.slice(0, 1)]];

// WebKitGTK 2.54 (Debian 13) now and then loses a request whose connection is dropped: it logs
// "WebKit encountered an internal error" (WebLoaderStrategy::internallyFailedLoadTimerFired) and
// the page's fetch never settles, so no page could say anything. There the case is a to-do, shown
// in the output but not failing the run; Chromium and Firefox check the same page script.
const browserLosesDroppedLoads = process.argv[2] === 'webkit';

for (const [languages, language, shownCases] of users) {
    for (const [name, fail, address, lines] of shownCases) {
        const todo = browserLosesDroppedLoads && Object.values(fail).includes('drop')
            && 'WebKitGTK at times loses a dropped load with an internal error of its own';
        test(`${name}: the page says the program could not start, which file and what to do, to a user of ${languages[0]}`, { todo }, async () => {
            const session = await startSession({ fail, languages });
            try {
                const page = await session.open(address, { ready: '#StartFailure' });
                const shown = await page.$eval('#StartFailure', element => ({
                    lines: [...element.children].map(line => line.textContent),
                    visible: element.checkVisibility(),
                    role: element.getAttribute('role'),
                    lang: element.lang,
                }));
                assert.deepEqual(shown.lines, [['StartFailed'], ...lines].map(([message, values]) => said(catalogue, language, message, values)));
                assert.deepEqual([shown.visible, shown.role, shown.lang], [true, 'alert', language]);
                assert.equal(await page.$('[data-name="Form1"]'), null, 'a form is shown');
                // Titled as the window would have been.
                assert.equal(await page.title(), layout.caption);
                // The failure is handled: nothing escapes as an uncaught error.
                assert.deepEqual((await page.problems()).filter(problem => problem.startsWith('page error')), []);
            } finally {
                await session.close();
            }
        });
    }
}

// Before the program is ready: the page is the form's markup, which the build writes from the
// resource the program is built with, and the program takes it over when it starts.
// A page whose .wasm is held back by the server, opened as soon as its markup is parsed, once its
// face has loaded and nothing else is loading.
async function heldPage(session) {
    const page = await session.open('/', { ready: null, until: 'domcontentloaded' });
    await page.waitForFunction(() => document.fonts.status === 'loaded' && [...document.fonts].some(face => face.status === 'loaded'),
        { timeout: 10000 });
    return page;
}

test('with its .wasm held back the page shows the window: every component in its place with its caption', async t => {
    const session = await startSession({ hold: [wasm] });
    try {
        const page = await heldPage(session);
        assert.equal(await page.$(readySelector), null, 'the program is running');
        assert.equal(await page.title(), layout.caption);
        const form = await page.$eval(selectorOf(layout.name), element => {
            const { width, height } = element.getBoundingClientRect();
            return { width, height, visible: element.checkVisibility({ visibilityProperty: true }) };
        });
        assert.deepEqual(form, { width: layout.bounds.width, height: layout.bounds.height, visible: true });
        for (const { name, clicked, label, keepsDesignedSize, bounds, caption } of layout.components) {
            await t.test(name, async () => {
                const shown = await component(page, name);
                assert.equal(shown.tag, clicked ? 'button' : label ? 'span' : 'an element this test does not know');
                assert.ok(Math.abs(shown.left - bounds.left) < 0.5 && Math.abs(shown.top - bounds.top) < 0.5,
                    `${name} at ${shown.left},${shown.top}, designed ${bounds.left},${bounds.top}`);
                if (keepsDesignedSize) assert.deepEqual([shown.width, shown.height], [bounds.width, bounds.height]);
                // A task line measures what it did when the form was laid out: drawn with the face and spacing.
                else if (caption) assert.ok(Math.abs(shown.width - bounds.width) <= bounds.width * 0.02, `${name} is ${shown.width} px wide`);
                assert.equal(shown.text, caption);
                assert.ok(shown.visible, `${name} does not show`);
            });
        }
        session.release();
        await page.waitForSelector(readySelector, { timeout: 20000 });
        assert.deepEqual(await page.problems(), []);
    } finally {
        await session.close();
    }
});

// The program's script and .wasm would hold up the first paint of the window, which the page can
// draw alone: it asks for them only once the browser has put the window on the screen, and names
// its manifest only then, which a browser may ask for as soon as the page has loaded.
test('the page asks for the program and its manifest only once the window has been painted', async () => {
    const session = await startSession({});
    try {
        const page = await session.open('/');
        const { painted, asked } = await page.evaluate(() => ({
            painted: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
            asked: Object.fromEntries(performance.getEntriesByType('resource')
                .filter(entry => /\/arraysum\.(js|wasm)$/.test(entry.name)).map(entry => [entry.name.split('/').pop(), entry.startTime])),
        }));
        assert.ok(painted > 0, `no first paint reported: ${painted}`);
        assert.deepEqual(Object.keys(asked).sort(), ['arraysum.js', 'arraysum.wasm']);
        for (const [file, time] of Object.entries(asked)) assert.ok(time >= painted, `${file} asked for at ${time} ms, the window painted at ${painted} ms`);
        const document = session.served().find(({ path }) => path === '/').body.toString('utf8');
        assert.doesNotMatch(document, /<link rel="manifest"/, 'the page as sent names its manifest');
        assert.ok(await page.$('head > link[rel="manifest"][href="manifest.webmanifest"]'), 'the started page names no manifest');
    } finally {
        await session.close();
    }
});

test('a browser that reports no paints gets the program all the same', async () => {
    const session = await startSession({});
    try {
        // As in a browser that resists fingerprinting: no paint is ever reported.
        const page = await session.open('/', { first: () => { PerformanceObserver.prototype.observe = () => {}; } });
        assert.deepEqual(await page.problems(), []);
    } finally {
        await session.close();
    }
});

const numbersOf = rows => rows.flatMap(row => row.split(', ').map(Number));
test('a click and keys that come before the program is ready take effect once it is', async () => {
    const session = await startSession({ hold: [wasm] });
    try {
        const page = await heldPage(session);
        // The mouse fills, then Tab goes on to the sum button and Enter presses it.
        await click(page, 'Button1');
        await press(page, 'Tab');
        assert.equal(await focusedName(page), 'Button2');
        await press(page, 'Enter');
        assert.equal(await page.$(readySelector), null, 'the program is running');
        assert.equal(await page.title(), layout.caption);
        assert.deepEqual(await texts(page, ['Label1', 'Label4']), ['', '']);

        session.release();
        await page.waitForSelector(readySelector, { timeout: 20000 });
        await waitForText(page, 'Label4', { before: '' });
        const rows = await texts(page, ['Label1', 'Label2', 'Label3']);
        assert.equal(numbersOf(rows).length, 30, `rows ${rows}`);
        const sum = numbersOf(rows).filter(n => n > 0).reduce((a, b) => a + b, 0);
        assert.deepEqual(await texts(page, ['Label4']), [String(sum)]);
        // The program leaves the focus where the keys put it.
        assert.equal(await focusedName(page), 'Button2');
        assert.deepEqual(await page.problems(), []);
    } finally {
        await session.close();
    }
});

// case, how the page's markup is changed from what the build wrote, what the error box must name.
const disagreeing = [
    ['a caption that is not the resource\'s', html => html.replace('>Вывести сумму<', '>Сумма<'), /Button2/],
    ['a component missing', html => html.replace(/<button[^>]*data-name="Button2"[^>]*>[^<]*<\/button>/, ''), /Button2/],
    ['a component the resource does not have', html => html.replace('</main>', '<span class="TLabel" data-name="Label8"></span></main>'),
        new RegExp(`shows ${layout.components.length + 1} components`)],
    ['a label where the resource has a button', html => html.replace(/<button([^>]*data-name="Button2"[^>]*)>([^<]*)<\/button>/,
        '<span class="TLabel" data-name="Button2">$2</span>'), /Button2/],
    ['another form', html => html.replace('data-name="Form1"', 'data-name="Form2"'), /Form1/],
];
for (const [name, change, named] of disagreeing) {
    test(`a page whose markup disagrees with the program's form (${name}) says so at start`, async () => {
        const session = await startSession({ rewrite: { '/': change } });
        try {
            const page = await session.open('/', { ready: 'dialog[open]' });
            const message = await page.$eval('dialog[open] p', element => element.textContent);
            assert.match(message, /TFORM1/);
            assert.match(message, named);
            // No half-bound form is left to click.
            assert.equal(await page.$(selectorOf('Form1')), null, 'the form is still shown');
        } finally {
            await session.close();
        }
    });
}
