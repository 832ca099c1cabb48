// The program's page under long use: thousands of clicks with the mouse, alternating the two
// buttons, every screen checked; once the page has settled in, nothing it holds may grow: the
// program's memory and its heap in use, the JavaScript values it holds (embind handles), the
// page's nodes and listeners, and (in Chromium, which can tell) the JavaScript heap.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { selectorOf, startSession } from '../../tests/browser.mjs';

const session = await startSession();
after(() => session.close());

const clicks = 2000;
const settlingClicks = 100;
const rows = ['Label1', 'Label2', 'Label3'];
const sum = 'Label4';
// How much each measure may grow once the page has settled in: the program's heap by a few
// strings that reach a new longest caption now and then, the JavaScript heap (after a full
// collection) by what the engine still compiles; a value, an element or a listener kept on every
// click goes well beyond either.
const allowedGrowth = { wasmMemory: 0, heapInUse: 1024, embindHandles: 0, nodes: 0, liveNodes: 0, listeners: 0, jsHeap: 64 * 1024 };

const numbersOf = row => row.split(', ').map(Number);
const positiveSum = rowTexts => rowTexts.flatMap(numbersOf).filter(n => n > 0).reduce((a, b) => a + b, 0);

// What the page shows now: the three rows and the sum.
const screen = page => page.evaluate((selectors) => selectors.map(selector => document.querySelector(selector).textContent),
    [...rows, sum].map(selectorOf));

// The screen once `done` holds for it; a click's handler has normally run when the click returns.
async function screenWhen(page, done) {
    const deadline = Date.now() + 5000;
    for (;;) {
        const shown = await screen(page);
        if (done(shown) || Date.now() > deadline) return shown;
    }
}

async function center(page, name) {
    return page.$eval(selectorOf(name), element => {
        const { left, top, width, height } = element.getBoundingClientRect();
        return { x: left + width / 2, y: top + height / 2 };
    });
}

// What the page holds, each after a full garbage collection where the browser offers one.
async function footprint(page, cdp) {
    if (cdp) await cdp.send('HeapProfiler.collectGarbage');
    const held = await page.evaluate(() => {
        const info = Module._malloc(40);
        Module._mallinfo(info);
        const heapInUse = Module.HEAP32[(info >> 2) + 7];
        Module._free(info);
        const walker = document.createTreeWalker(document, NodeFilter.SHOW_ALL);
        let nodes = 1;
        while (walker.nextNode()) ++nodes;
        return { wasmMemory: Module.HEAP8.buffer.byteLength, heapInUse, embindHandles: Module.count_emval_handles(), nodes };
    });
    if (!cdp) return held;
    const { usedSize } = await cdp.send('Runtime.getHeapUsage');
    const { JSEventListeners, Nodes } = await page.metrics();
    return { ...held, listeners: JSEventListeners, liveNodes: Nodes, jsHeap: usedSize };
}

test(`${clicks} clicks: every screen right, nothing grows after the first ${settlingClicks}`, async () => {
    const page = await session.open('/');
    const cdp = session.browserName === 'chromium' ? await page.createCDPSession() : null;
    const button1 = await center(page, 'Button1');
    const button2 = await center(page, 'Button2');

    let shown = await screen(page);
    let before;
    for (let click = 1; click <= clicks; ++click) {
        if (click === settlingClicks + 1) before = await footprint(page, cdp);
        const previous = shown;
        if (click % 2) {
            await page.mouse.click(button1.x, button1.y);
            // A fill is seeded anew each time, so its rows are new; the sum stays as it was.
            shown = await screenWhen(page, now => now.slice(0, 3).join() !== previous.slice(0, 3).join());
            for (const row of shown.slice(0, 3)) {
                assert.match(row, /^-?\d+(, -?\d+){9}$/, `click ${click}`);
                for (const n of numbersOf(row)) assert.ok(n >= -100 && n <= 100, `click ${click}: ${n} out of range`);
            }
            assert.equal(shown[3], previous[3], `click ${click}: the sum changed on a fill`);
        } else {
            await page.mouse.click(button2.x, button2.y);
            shown = await screenWhen(page, now => now[3] === String(positiveSum(now.slice(0, 3))));
            assert.deepEqual(shown.slice(0, 3), previous.slice(0, 3), `click ${click}: the rows changed on a sum`);
            assert.equal(shown[3], String(positiveSum(shown.slice(0, 3))), `click ${click}: wrong sum`);
        }
    }
    const after = await footprint(page, cdp);
    const grown = Object.entries(allowedGrowth)
        .filter(([measure, allowed]) => measure in after && after[measure] - before[measure] > allowed)
        .map(([measure]) => `${measure} from ${before[measure]} to ${after[measure]}`);
    assert.deepEqual(grown, [], `grew after the first ${settlingClicks} clicks`);
    assert.deepEqual(await page.problems(), [], 'the page reported errors');
    await page.close();
});
