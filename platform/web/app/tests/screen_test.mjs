// The page on phones' and tablets' screens: on a viewport smaller than the form every component
// can be brought into view at its designed size, by panning, and both buttons then work, tapped
// where the browser takes touch (Chromium emulating a phone or tablet, Firefox at its size); and a
// tap behaves as a click: once, at once, without a focus ring or a light the mouse would not leave,
// and with nothing selected or opened by a long press.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { selectorOf, startSession, texts, waitForText } from '../../tests/browser.mjs';

const session = await startSession();
after(() => session.close());
const layout = JSON.parse(readFileSync(process.argv[4], 'utf8'));
const rows = ['Label1', 'Label2', 'Label3'];
const sum = 'Label4';
// Touch comes through puppeteer, not through WebKit's driver, whose browser has no touch events.
const touch = !session.webDriver;

// width, height, whether it is a touch screen (a phone's or a tablet's).
const screens = [
    [360, 740, true],
    [390, 844, true],
    [740, 360, true],
    [768, 1024, true],
    [1024, 600, false],
];

// The middle of the component in the visual viewport, where a finger or the mouse goes: on a
// phone's page wider than its screen, the layout viewport takes in the whole page and the visual
// one is what shows of it.
const centre = (page, name) => page.$eval(selectorOf(name), element => {
    const { left, top, width, height } = element.getBoundingClientRect();
    return { x: left + width / 2 - visualViewport.offsetLeft, y: top + height / 2 - visualViewport.offsetTop };
});

// The component's box in the page, and what the visual viewport shows of the page now.
const boxes = (page, name) => page.$eval(selectorOf(name), element => {
    const { left, top, width, height } = element.getBoundingClientRect();
    const { pageLeft, pageTop, width: viewWidth, height: viewHeight } = visualViewport;
    return { box: { left: left + scrollX, top: top + scrollY, width, height }, view: { left: pageLeft, top: pageTop, width: viewWidth, height: viewHeight } };
});

// The delta that brings the part of the page from `start` to `end` (along one axis) into the part
// of the view from `shown` to `shownEnd`, or 0.
const deltaOf = (start, end, shown, shownEnd) => start < shown ? start - shown : end > shownEnd ? end - shownEnd : 0;

// Pans the page with the wheel until each part of the component shows whole: all of it, or where it
// is wider or taller than the view, its start and then its end.
async function panTo(page, name) {
    const { box, view } = await boxes(page, name);
    const parts = [];
    for (const across of box.width <= view.width ? [box.left] : [box.left, box.left + box.width - view.width]) {
        for (const down of box.height <= view.height ? [box.top] : [box.top, box.top + box.height - view.height]) {
            parts.push({ left: across, top: down, width: Math.min(box.width, view.width), height: Math.min(box.height, view.height) });
        }
    }
    for (const part of parts) {
        for (let step = 0; ; ++step) {
            const { view } = await boxes(page, name);
            const deltaX = deltaOf(part.left, part.left + part.width, view.left, view.left + view.width);
            const deltaY = deltaOf(part.top, part.top + part.height, view.top, view.top + view.height);
            if (Math.abs(deltaX) < 0.5 && Math.abs(deltaY) < 0.5) break;
            assert.ok(step < 10, `${name} cannot be brought into view: ${JSON.stringify({ part, view })}`);
            await page.mouse.move(view.width / 2, view.height / 2);
            await page.mouse.wheel({ deltaX: Math.round(deltaX), deltaY: Math.round(deltaY) });
            await page.waitForFunction(before => visualViewport.pageLeft !== before.left || visualViewport.pageTop !== before.top,
                { timeout: 5000 }, view).catch(() => assert.fail(`${name}: the page does not pan from ${JSON.stringify(view)} for ${JSON.stringify(part)}`));
        }
    }
}

// A tap with a finger where there is touch, else a click with the mouse, in the middle of the component.
async function press(page, name) {
    const { x, y } = await centre(page, name);
    if (touch) await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
}

const numbersOf = row => row.split(', ').map(Number);
const positiveSum = rowTexts => rowTexts.flatMap(numbersOf).filter(n => n > 0).reduce((a, b) => a + b, 0);

for (const [width, height, mobile] of screens) {
    test(`at ${width}x${height} every component can be read at its designed size and both buttons work`, async t => {
        const page = await session.open('/', { viewport: { width, height, mobile } });
        try {
            const shown = page.viewport();
            if (shown.width !== width || shown.height !== height) {
                // MiniBrowser's window is at least as wide as its toolbar.
                t.skip(`${session.browserName} takes no viewport of ${width}x${height}, only ${shown.width}x${shown.height}`);
                return;
            }
            // Not scaled down to fit: the text is as large as designed, and the task line as wide.
            assert.equal(await page.evaluate(() => visualViewport.scale), 1);
            const form = await page.$eval(selectorOf(layout.name), element => {
                const { width, height } = element.getBoundingClientRect();
                return { width, height, viewWidth: visualViewport.width, viewHeight: visualViewport.height };
            });
            assert.ok(form.viewWidth <= width && form.viewHeight <= height, `${form.viewWidth}x${form.viewHeight} shown on ${width}x${height}`);
            for (const { name, label, bounds, caption } of layout.components) {
                if (!label || !caption) continue;
                const line = await page.$eval(selectorOf(name), element => element.getBoundingClientRect().width);
                assert.ok(Math.abs(line - bounds.width) <= bounds.width * 0.02, `${name} is ${line} px wide`);
            }
            for (const { name, caption } of layout.components) {
                if (!caption) continue;
                await panTo(page, name);
            }
            await panTo(page, 'Button1');
            await press(page, 'Button1');
            await waitForText(page, 'Label1', { before: '' });
            const rowTexts = await texts(page, rows);
            for (const row of rows) await panTo(page, row);
            await panTo(page, 'Button2');
            await press(page, 'Button2');
            await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });
            await panTo(page, sum);
            // What a phone shows, panned to the sum, for the README's picture.
            if (width === 360 && session.browserName === 'chromium') await page.screenshot({ path: 'web-phone.png' });
            assert.deepEqual(await page.problems(), [], 'the page reported errors');
        } finally {
            await page.close();
        }
    });
}

// Taps on a phone: counted at the window, ahead of the page's own handlers.
test('a tap clicks a button once and at once, a long press selects and opens nothing, and no focus ring stays', { skip: !touch && 'MiniBrowser has no touch events' }, async t => {
    const page = await session.open('/', { viewport: { width: 360, height: 740, mobile: true } });
    try {
        await page.evaluate(() => {
            window.seen = { clicks: 0, menus: 0 };
            addEventListener('click', () => ++window.seen.clicks, true);
            addEventListener('contextmenu', event => event.defaultPrevented || ++window.seen.menus);
        });
        const button1 = await centre(page, 'Button1');
        await page.touchscreen.tap(button1.x, button1.y);
        await waitForText(page, 'Label1', { before: '' });
        assert.equal((await page.evaluate(() => window.seen)).clicks, 1);

        // Two taps in quick succession are two clicks, not a double tap that zooms.
        const before = (await texts(page, rows)).join();
        await page.touchscreen.tap(button1.x, button1.y);
        await page.touchscreen.tap(button1.x, button1.y);
        await page.waitForFunction(() => window.seen.clicks === 3, { timeout: 5000 }).catch(async () =>
            assert.fail(`clicks: ${(await page.evaluate(() => window.seen)).clicks}`));
        assert.notEqual((await texts(page, rows)).join(), before);
        assert.equal(await page.evaluate(() => visualViewport.scale), 1, 'the page zoomed');

        // A tap moves the focus to the button, as a click does, and as after a click no ring shows;
        // nor does the light of a pointer over it stay, where the finger has gone.
        const look = () => page.$eval(selectorOf('Button2'), element => ({
            focused: document.activeElement === element,
            outline: getComputedStyle(element).outlineStyle,
            background: getComputedStyle(element).backgroundImage,
        }));
        const untouched = await look();
        const button2 = await centre(page, 'Button2');
        await page.touchscreen.tap(button2.x, button2.y);
        await waitForText(page, sum, { before: '' });
        // Pressed while the finger is down and, in Chromium, for a moment after the tap: looked at
        // once the press is over.
        await page.waitForFunction(selector => !document.querySelector(selector).matches(':active'), {}, selectorOf('Button2'));
        assert.deepEqual(await look(), { focused: true, outline: 'none', background: untouched.background });

        await t.test('a long press', async t => {
            // Held until the browser takes it for one: it says so with contextmenu, prevented or not.
            await page.evaluate(() => addEventListener('contextmenu', () => { window.seen.pressed = true; }, true));
            await page.touchscreen.touchStart(button1.x, button1.y);
            const held = await page.waitForFunction(() => window.seen.pressed || getSelection().toString() !== '', { timeout: 3000 })
                .then(() => true, () => false);
            await page.touchscreen.touchEnd();
            if (!held) {
                t.skip(`${session.browserName}'s emulated touch makes no long press of a touch held`);
                return;
            }
            assert.deepEqual(await page.evaluate(() => ({ selected: getSelection().toString(), menus: window.seen.menus })), { selected: '', menus: 0 });
        });
        assert.deepEqual(await page.problems(), [], 'the page reported errors');
    } finally {
        await page.close();
    }
});
