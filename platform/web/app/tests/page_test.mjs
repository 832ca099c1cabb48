// The program's page in a real browser, used with the mouse and the keyboard.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { readFileSync } from 'node:fs';
import { axeViolations, click, component, focusedName, pixels, press, selectorOf, startSession, texts, waitForText } from '../../tests/browser.mjs';

const session = await startSession();
after(() => session.close());

const rows = ['Label1', 'Label2', 'Label3'];
const sum = 'Label4';
// The form's layout as the build writes it from the resource (the script's third argument).
const layout = JSON.parse(readFileSync(process.argv[4], 'utf8'));
// name, designed left and top in the form's client area, size where it is fixed (a button's; a
// label sizes itself to its text), caption.
const designed = layout.components.map(({ name, keepsDesignedSize, bounds, caption }) =>
    [name, bounds.left, bounds.top, keepsDesignedSize ? [bounds.width, bounds.height] : null, caption]);
// The task lines as the stand-in face draws them at the designed size: what they measured when
// the form was laid out around them.
const taskLineWidths = Object.fromEntries(layout.components
    .filter(component => component.label && component.caption !== '')
    .map(component => [component.name, component.bounds.width]));
// Top to bottom, then left to right, as the designed places put them.
const readingOrder = ['Label5', 'Label6', 'Label7', 'Button1', 'Label1', 'Label2', 'Label3', 'Button2', 'Label4'];
const { tabOrder } = layout;

// Each test gets a freshly loaded page and fails on anything the page reports as an error.
function pageTest(name, body, options) {
    test(name, async t => {
        const page = await session.open('/', options);
        try {
            await body(page, t);
            assert.deepEqual(await page.problems(), [], 'the page reported errors');
        } finally {
            await page.close();
        }
    });
}

const numbersOf = row => row.split(', ').map(Number);
const positiveSum = rowTexts => rowTexts.flatMap(numbersOf).filter(n => n > 0).reduce((a, b) => a + b, 0);

async function assertRowsFilled(page) {
    const rowTexts = await texts(page, rows);
    for (const text of rowTexts) {
        assert.match(text, /^-?\d+(, -?\d+){9}$/);
        for (const n of numbersOf(text)) assert.ok(n >= -100 && n <= 100, `${n} out of range in "${text}"`);
    }
    return rowTexts;
}

// The first fill of a freshly loaded page.
async function fill(page) {
    await click(page, 'Button1');
    await waitForText(page, 'Label1', { before: '' });
    return assertRowsFilled(page);
}

pageTest('the window as designed: title, form box, every component in place with its text', async (page, t) => {
    assert.equal(await page.title(), layout.caption);
    const form = await page.$eval('[data-name="Form1"]', element => {
        const { width, height } = element.getBoundingClientRect();
        return { width, height };
    });
    assert.deepEqual(form, { width: layout.bounds.width, height: layout.bounds.height });
    // The stand-in face comes with the page, so that no browser depends on the machine's fonts:
    // the family the program draws its components with first is one the page has loaded.
    const { faces, family } = await page.evaluate(selector => {
        const unquoted = name => name.trim().replace(/^"(.*)"$/, '$1');
        return {
            faces: [...document.fonts].filter(face => face.status === 'loaded').map(face => unquoted(face.family)),
            family: unquoted(getComputedStyle(document.querySelector(selector)).fontFamily.split(',')[0]),
        };
    }, selectorOf('Button1'));
    assert.ok(faces.includes(family), `drawn with ${family}, faces loaded: ${faces}`);

    for (const [name, left, top, size, caption] of designed) {
        await t.test(name, async () => {
            const shown = await component(page, name);
            assert.equal(shown.tag === 'button', size !== null, `${name} is a <${shown.tag}>`);
            assert.ok(Math.abs(shown.left - left) < 0.5 && Math.abs(shown.top - top) < 0.5,
                `${name} at ${shown.left},${shown.top}, designed ${left},${top}`);
            if (size) assert.deepEqual([shown.width, shown.height], size);
            assert.equal(shown.text, caption);
            assert.ok(shown.visible, `${name} does not show`);
        });
    }
    for (const [name, width] of Object.entries(taskLineWidths)) {
        await t.test(`${name} is ${width} px wide within 2%`, async () => {
            const shown = await component(page, name);
            assert.ok(Math.abs(shown.width - width) <= width * 0.02, `${name} is ${shown.width} px wide`);
        });
    }
});

// A character the shipped face lacks comes from another font. Drawn with that face first and two
// unlike families after it, a character measures the same both ways only when the face has it.
pageTest('every character shown is drawn with the face the page brings', async page => {
    const rowTexts = await fill(page);
    await click(page, 'Button2');
    await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });
    const fallenBack = await page.evaluate(numbers => {
        const context = document.createElement('canvas').getContext('2d');
        const found = [];
        for (const element of document.querySelectorAll('[data-name="Form1"] [data-name]')) {
            const { fontFamily, fontWeight } = getComputedStyle(element);
            const face = fontFamily.split(',')[0];
            for (const character of new Set(element.textContent + numbers)) {
                const [first, second] = ['monospace', 'serif'].map(fallback => {
                    context.font = `${fontWeight} 100px ${face}, ${fallback}`;
                    return context.measureText(character).width;
                });
                if (first !== second) found.push(`"${character}" of ${element.dataset.name} in ${face}`);
            }
        }
        return found;
    }, '0123456789-, ');
    assert.deepEqual(fallenBack, []);
});

pageTest('labels grow to their text on one line and keep their left edge', async page => {
    await fill(page);
    await click(page, 'Button2');
    await waitForText(page, sum, { before: '' });
    for (const name of [...rows, sum, ...Object.keys(taskLineWidths)]) {
        const shown = await page.$eval(selectorOf(name), element => {
            const range = document.createRange();
            range.selectNodeContents(element);
            const lineTops = new Set([...range.getClientRects()].map(rect => Math.round(rect.top)));
            return { lines: lineTops.size, textWidth: range.getBoundingClientRect().width, width: element.getBoundingClientRect().width };
        });
        assert.equal(shown.lines, 1, `${name} wraps`);
        assert.ok(Math.abs(shown.width - shown.textWidth) < 1, `${name} is ${shown.width} px wide for ${shown.textWidth} px of text`);
        const left = designed.find(([designedName]) => designedName === name)[1];
        assert.ok(Math.abs((await component(page, name)).left - left) < 0.5, `${name} moved its left edge`);
    }
});

pageTest('a fill shows 30 numbers, a sum their positive sum; a refill keeps the sum until the next', async page => {
    const first = await fill(page);
    await click(page, 'Button2');
    await waitForText(page, sum, { equals: String(positiveSum(first)) });
    // What a person sees, kept beside the test's build for the pictures of docs/web.md.
    await (await page.$('[data-name="Form1"]')).screenshot({ path: `web-${session.browserName}${session.singleFile ? '-file' : ''}.png` });

    // Fills are seeded from the clock, so the next one may repeat the numbers; the sum stays.
    await click(page, 'Button1');
    const second = await assertRowsFilled(page);
    assert.equal((await component(page, sum)).text, String(positiveSum(first)));
    await click(page, 'Button2');
    await waitForText(page, sum, { equals: String(positiveSum(second)) });
});

// The server's policy requires Trusted Types: the page starts and works without a string going
// into a script's sink but through its own policy (pageTest fails on any violation), and what the
// policy does not pass is refused and reported, so the requirement is in force wherever the
// browser knows it: markup into the page, a script from elsewhere, script text.
test('under Trusted Types the page works, and markup or script from a string is refused', async t => {
    if (session.singleFile) {
        t.skip('a file opened from the disk comes with no policy');
        return;
    }
    const page = await session.open('/');
    try {
        const rowTexts = await fill(page);
        await click(page, 'Button2');
        await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });
        assert.deepEqual(await page.problems(), [], 'the page reported errors');
        // What was refused, and what the page's own listener hears of it once the browser reports it.
        const outcome = await page.evaluate(() => new Promise(resolve => {
            if (!self.trustedTypes) {
                resolve('the browser has no Trusted Types');
                return;
            }
            const attempts = {
                'markup': () => document.body.insertAdjacentHTML('beforeend', '<p>injected</p>'),
                'a script from elsewhere': () => { document.createElement('script').src = 'https://example.org/script.js'; },
                'script text': () => { document.createElement('script').textContent = 'document.title = "injected"'; },
            };
            const violated = [];
            const refused = [];
            const settle = () => violated.length >= refused.length && resolve({ refused, violated: [...new Set(violated)] });
            document.addEventListener('securitypolicyviolation', event => {
                violated.push(event.violatedDirective);
                settle();
            });
            for (const [name, attempt] of Object.entries(attempts)) {
                try {
                    attempt();
                } catch {
                    refused.push(name);
                }
            }
            settle();
        }));
        if (typeof outcome === 'string') {
            t.diagnostic(outcome);
            return;
        }
        assert.deepEqual(outcome, { refused: ['markup', 'a script from elsewhere', 'script text'], violated: ['require-trusted-types-for'] });
    } finally {
        await page.close();
    }
});

pageTest('focus starts on Button1; Tab and Shift+Tab move, Enter and Space click, Esc does nothing', async page => {
    assert.equal(await focusedName(page), 'Button1');
    await press(page, 'Tab');
    assert.equal(await focusedName(page), 'Button2');
    await press(page, 'Tab', { shift: true });
    assert.equal(await focusedName(page), 'Button1');

    await press(page, 'Enter');
    await waitForText(page, 'Label1', { before: '' });
    const rowTexts = await assertRowsFilled(page);
    await press(page, 'Tab');
    await press(page, ' ');
    await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });

    const shown = await texts(page, [...rows, sum]);
    await press(page, 'Escape');
    assert.equal(await focusedName(page), 'Button2');
    assert.deepEqual(await texts(page, [...rows, sum]), shown);
    assert.equal(await page.$('dialog[open]'), null);
});

// Whether the focus has gone from the form's buttons: to the page itself or to the browser, whose
// headless window has no place to show it. MiniBrowser (WebKit) hands it straight back to the page,
// at one of its ends, so the page cannot tell where it went: there, only that the page cancelled no
// Tab is seen.
const focusLeftTheForm = page => session.webDriver ? Promise.resolve()
    : page.waitForFunction(() => !document.hasFocus() || !document.activeElement?.closest('[data-name="Form1"] button'), { timeout: 5000 });

pageTest('Tab from the last button and Shift+Tab from the first go on past the form, as on any page', async page => {
    await page.evaluate(() => {
        window.cancelledTabs = [];
        addEventListener('keydown', event => {
            if (event.key === 'Tab' && event.defaultPrevented) window.cancelledTabs.push(event.target.dataset.name);
        });
    });
    await press(page, 'Tab');
    assert.equal(await focusedName(page), 'Button2');
    await press(page, 'Tab');
    await focusLeftTheForm(page);

    await click(page, 'Button1');
    assert.equal(await focusedName(page), 'Button1');
    await press(page, 'Tab', { shift: true });
    await focusLeftTheForm(page);
    assert.deepEqual(await page.evaluate(() => window.cancelledTabs), [], 'the page cancelled Tab');

    // Tab into the page from the browser comes to the first of these and Shift+Tab to the last.
    const sequential = await page.$$eval('[data-name="Form1"] *', elements => elements
        .filter(element => element.tabIndex >= 0 && element.checkVisibility()).map(element => element.dataset.name));
    assert.deepEqual(sequential, tabOrder);
});

// Only Chromium's debugging protocol gives the accessibility tree.
const noAccessibilityTree = session.webDriver ? 'WebDriver does not expose the accessibility tree'
    : 'puppeteer drives Firefox over WebDriver BiDi, which does not expose the accessibility tree';

// The accessibility tree in document order: each node with its role, name and live setting.
async function accessibilityNodes(page) {
    const nodes = [];
    const walk = (node, live) => {
        live = node.live ?? live;
        nodes.push({ role: node.role, name: node.name, level: node.level, live });
        node.children?.forEach(child => walk(child, live));
    };
    walk(await page.accessibility.snapshot());
    return nodes;
}

pageTest('the page reads top to bottom, then left to right, inside one main part named and headed by the caption', async (page, t) => {
    const rowTexts = await fill(page);
    await click(page, 'Button2');
    await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });

    const document = await page.evaluate(() => ({
        order: [...document.querySelectorAll('[data-name="Form1"] [data-name]')].map(element => element.dataset.name),
        mains: [...document.querySelectorAll('main, [role="main"]')].map(main => [main.dataset.name, main.getAttribute('aria-label')]),
        headings: [...document.querySelectorAll('h1')].map(heading => [heading.textContent, heading.closest('main')?.dataset.name]),
    }));
    assert.deepEqual(document.order, readingOrder);
    assert.deepEqual(document.mains, [['Form1', 'Form1']]);
    assert.deepEqual(document.headings, [['Form1', 'Form1']]);

    await t.test('as a screen reader meets it', async t => {
        if (session.browserName !== 'chromium') {
            t.skip(noAccessibilityTree);
            return;
        }
        const shown = Object.fromEntries(await Promise.all(readingOrder.map(async name => [(await component(page, name)).text, name])));
        const nodes = await accessibilityNodes(page);
        // The status region's text, the last announcement, is not part of the window.
        const read = nodes.filter(node => node.name in shown && ['StaticText', 'button'].includes(node.role) && !node.live).map(node => shown[node.name]);
        assert.deepEqual(read, readingOrder);
        const main = nodes.findIndex(node => node.role === 'main');
        assert.deepEqual(nodes[main], { role: 'main', name: 'Form1', level: undefined, live: undefined });
        assert.deepEqual(nodes[main + 1], { role: 'heading', name: 'Form1', level: 1, live: undefined });
    });
});

pageTest('the page says what it is, and without script why it shows nothing, in its own language', async page => {
    const head = await page.evaluate(() => ({
        language: document.documentElement.lang,
        description: document.querySelector('meta[name="description"]')?.content,
        noscript: document.querySelector('noscript')?.textContent.trim(),
    }));
    assert.equal(head.language, 'ru');
    assert.match(head.description ?? '', /^[А-ЯЁ][^A-Za-z]+$/u, 'no description in Russian');
    assert.match(head.noscript ?? '', /^[А-ЯЁ][^A-Za-z]*JavaScript[^A-Za-z]*$/u, 'the text without script is not Russian');
});

// What the form's status region holds, and what makes it one; the labels' own live regions, if any.
const announced = page => page.evaluate(() => {
    const regions = [...document.querySelectorAll('[role="status"], [aria-live], [role="alert"], [role="log"]')];
    return regions.map(region => [region.getAttribute('role'), region.getAttribute('aria-live'), region.getAttribute('aria-atomic'),
        region.closest('[data-name]')?.dataset.name ?? null, region.textContent, getComputedStyle(region).clipPath]);
});

pageTest('a label the program writes into is announced politely, once, the captions of a click in the order set', async (page, t) => {
    const before = await texts(page, readingOrder);
    assert.deepEqual(await announced(page), [[null, 'polite', 'true', 'Form1', '', 'inset(50%)']]);
    const rowTexts = await fill(page);
    // One region, the form's, unseen: the rows of a fill as one text, a sentence each, first to last.
    assert.deepEqual(await announced(page), [[null, 'polite', 'true', 'Form1', rowTexts.join('. '), 'inset(50%)']]);
    await click(page, 'Button2');
    await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });
    const after = await texts(page, readingOrder);
    const changed = readingOrder.filter((name, index) => before[index] !== after[index]);
    assert.deepEqual(changed, [...rows, sum]);
    assert.deepEqual(await announced(page), [[null, 'polite', 'true', 'Form1', after[readingOrder.indexOf(sum)], 'inset(50%)']]);

    await t.test('in the accessibility tree', async t => {
        if (session.browserName !== 'chromium') {
            t.skip(noAccessibilityTree);
            return;
        }
        // A section of its own (generic), not a status bar: Orca 48 drops a status bar's text
        // that comes right after the labels' (platform/formmarkup.cpp).
        const nodes = await accessibilityNodes(page);
        assert.deepEqual(nodes.filter(node => node.live && node.role !== 'StaticText').map(node => [node.role, node.live]), [['generic', 'polite']]);
    });
});

// Each state a person can bring the page into, by what brings it there.
const states = [
    ['at start', async () => {}],
    ['after a fill', page => fill(page)],
    ['after a fill and a sum', async page => {
        const rowTexts = await fill(page);
        await click(page, 'Button2');
        await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });
    }],
];
for (const [state, bringAbout] of states) {
    pageTest(`axe-core finds nothing wrong ${state}`, async page => {
        await bringAbout(page);
        assert.deepEqual(await axeViolations(page), []);
    });
}

// WCAG's contrast of two sRGB colours, each [r, g, b] in 0..255.
function contrast(a, b) {
    const luminance = rgb => rgb.map(value => {
        const c = value / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

// The measure of a focus indicator: the pixels that change by at least 3:1 when the button takes
// the focus from the keyboard cover at least the area of a 2 px thick line round the button.
pageTest('the keyboard focus shows as a ring of 2 px that contrasts 3:1 with the button', async page => {
    const box = await page.$eval(selectorOf('Button2'), element => {
        const { left, top, width, height } = element.getBoundingClientRect();
        return { x: left, y: top, width, height };
    });
    // Room for a ring drawn outside the button.
    const clip = { x: box.x - 4, y: box.y - 4, width: box.width + 8, height: box.height + 8 };
    assert.equal(await focusedName(page), 'Button1');
    const unfocused = await pixels(page, clip);
    await press(page, 'Tab');
    assert.equal(await focusedName(page), 'Button2');
    const focused = await pixels(page, clip);

    let changed = 0;
    for (let i = 0; i < focused.length; i += 4) {
        if (contrast(unfocused.slice(i, i + 3), focused.slice(i, i + 3)) >= 3) ++changed;
    }
    const perimeter = 2 * 2 * (box.width + box.height) - 4 * 2 * 2;
    assert.ok(changed >= perimeter, `${changed} pixels change by 3:1, less than the ${perimeter} of a 2 px line round the button`);
});

pageTest('a viewport smaller than the components scrolls; the components stay in place', async page => {
    const viewport = page.viewport();
    const extent = await page.evaluate(() => {
        const root = document.scrollingElement;
        return { width: root.scrollWidth, height: root.scrollHeight };
    });
    assert.ok(extent.width > viewport.width && extent.height > viewport.height, `page of ${JSON.stringify(extent)}`);

    await page.mouse.move(viewport.width / 2, viewport.height / 2);
    await page.mouse.wheel({ deltaX: 1000, deltaY: 1000 });
    await page.waitForFunction(() => window.scrollX > 0 && window.scrollY > 0, { timeout: 5000 });
    for (const [name, left, top] of designed) {
        const shown = await component(page, name);
        assert.ok(Math.abs(shown.left - left) < 0.5 && Math.abs(shown.top - top) < 0.5, `${name} moved to ${shown.left},${shown.top}`);
    }
    // Both buttons can be clicked after scrolling to them.
    await page.mouse.wheel({ deltaX: -1000, deltaY: -1000 });
    await page.waitForFunction(() => window.scrollX === 0 && window.scrollY === 0, { timeout: 5000 });
    const rowTexts = await fill(page);
    await page.mouse.wheel({ deltaY: 1000 });
    await page.waitForFunction(() => window.scrollY > 0, { timeout: 5000 });
    await click(page, 'Button2');
    await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });

    // Filled, every component is still inside the form's box, and the page scrolls to all of it.
    const { form, page: scrolled } = await page.$eval('[data-name="Form1"]', form => ({
        form: { width: form.clientWidth, height: form.clientHeight },
        page: { width: document.scrollingElement.scrollWidth, height: document.scrollingElement.scrollHeight },
    }));
    for (const [name] of designed) {
        const shown = await component(page, name);
        assert.ok(shown.left + shown.width <= form.width && shown.top + shown.height <= form.height,
            `${name} (${JSON.stringify(shown)}) outside the form's box of ${form.width}x${form.height}`);
    }
    assert.ok(scrolled.width >= form.width && scrolled.height >= form.height, `page of ${JSON.stringify(scrolled)}`);
}, { viewport: { width: 400, height: 240 } });

pageTest('every component is in the accessibility tree with the text it shows', async (page, t) => {
    if (session.browserName !== 'chromium') {
        t.skip(noAccessibilityTree);
        return;
    }
    const rowTexts = await fill(page);
    await click(page, 'Button2');
    await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });

    const nodes = [];
    const walk = node => { nodes.push(node); node.children?.forEach(walk); };
    walk(await page.accessibility.snapshot());
    for (const [name, , , size] of designed) {
        const { text } = await component(page, name);
        const role = size ? 'button' : 'StaticText';
        assert.ok(nodes.some(node => node.role === role && node.name === text), `no ${role} "${text}" for ${name}`);
    }
});

pageTest('the manifest names the application and every icon loads', async (page, t) => {
    if (session.singleFile) {
        t.skip('a single file names no manifest');
        return;
    }
    const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const response = await fetch(link.href);
        const json = await response.json();
        const icons = [...document.querySelectorAll('link[rel~="icon"]')].map(icon => icon.href)
            .concat((json.icons ?? []).map(icon => new URL(icon.src, link.href).href));
        const statuses = await Promise.all(icons.map(async url => [url, (await fetch(url)).status]));
        return { name: json.name, statuses };
    });
    assert.equal(manifest.name, 'arraysum');
    assert.ok(manifest.statuses.length > 0, 'no icon');
    for (const [url, status] of manifest.statuses) assert.equal(status, 200, url);
});

// Opened from a file, the page must find everything inside it: whatever it asks the browser for
// on file:// fails, in Chromium with a blank page.
pageTest('as one file it asks for nothing else, names no manifest or service worker and writes nothing to the console', async (page, t) => {
    if (!session.singleFile) {
        t.skip('the folder is served');
        return;
    }
    const rowTexts = await fill(page);
    await click(page, 'Button2');
    await waitForText(page, sum, { equals: String(positiveSum(rowTexts)) });

    const file = decodeURI(pathToFileURL(session.singleFile).href);
    assert.deepEqual((await page.requested()).map(decodeURI).filter(url => url !== file && !url.startsWith('data:')), []);
    // An attempt to register a service worker would say so too: Chromium refuses it on file://.
    assert.equal(await page.output(), '');
    const shown = await page.evaluate(async () => ({
        manifest: document.querySelector('link[rel="manifest"]') !== null,
        icons: await Promise.all([...document.querySelectorAll('link[rel~="icon"]')].map(async link => {
            const image = await createImageBitmap(await (await fetch(link.href)).blob());
            return { sizes: link.sizes.value, drawn: `${image.width}x${image.height}`, inline: link.href.startsWith('data:image/png;') };
        })),
    }));
    assert.deepEqual(shown, {
        manifest: false,
        icons: ['16x16', '32x32'].map(sizes => ({ sizes, drawn: sizes, inline: true })),
    });
});
