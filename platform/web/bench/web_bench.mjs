// The program's page against a static page of the same layout (index.html here), in headless
// Chromium, both served by one server and loaded the same way, alternately, each in a browser
// context of its own: nothing cached, no service worker from an earlier load. Prints the rows of
// scripts/bench.sh's web table: medians over the loads and the clicks, and their ratios.
// Lighthouse's simulated paints are lighthouse_bench.mjs's. puppeteer-core comes from the tests'
// package.json (platform/web/).
// Run as `node web_bench.mjs chromium SITE_FOLDER LAYOUT [ROUNDS]`; the static page is served with
// the site's own face (which the program's page has inside) as a file, its components placed as
// LAYOUT (the JSON the build writes from the form) places them.
import { copyFile, mkdir, mkdtemp, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { readySelector, selectorOf, startSession } from '../tests/browser.mjs';

const rounds = Number(process.argv[5] ?? 15);
const clicksPerLoad = 10;
const names = ['arraysum', 'static'];
const fontFile = /\.(ttf|otf|woff2?)$/;

// Goes into every page ahead of its own scripts. The form is drawn once it is on the page (the
// build writes it into the program's page, as into the static one), no font is loading any more
// and one at least has loaded: the first animation frame that finds this so draws it, and a task
// queued from that frame runs once the frame has been painted. The program is ready once it has
// taken the form over (it marks the form so; the static page is marked from the start).
function watchDrawing(formSelector, readySelector) {
    const ready = () => document.querySelector(formSelector)
        && document.fonts.status === 'loaded' && [...document.fonts].some(face => face.status === 'loaded');
    window.ready = new Promise(resolve => {
        const frame = () => (document.querySelector(readySelector) ? resolve(performance.now()) : requestAnimationFrame(frame));
        requestAnimationFrame(frame);
    });
    const failed = () => [...document.fonts].find(face => face.status === 'error');
    window.drawn = new Promise((resolve, reject) => {
        const frame = () => {
            if (failed()) reject(new Error(`${location.pathname}: a font did not load: ${failed().family} ${failed().weight}`));
            else if (ready()) setTimeout(() => resolve(performance.now()));
            else requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
    });
}

// Before a click: from the release of the mouse button (the click) until the labels changed, the
// next frame began, and that frame was painted.
function watchClick(formSelector) {
    window.clicked = new Promise(resolve => {
        let released;
        addEventListener('pointerup', event => { released = event.timeStamp; }, { capture: true, once: true });
        const observer = new MutationObserver(() => {
            observer.disconnect();
            const changed = performance.now();
            requestAnimationFrame(() => {
                const frame = performance.now();
                setTimeout(() => resolve({ changed: changed - released, frame: frame - released, painted: performance.now() - released }));
            });
        });
        observer.observe(document.querySelector(formSelector), { childList: true, characterData: true, subtree: true });
    });
}

// The static page with the form's components as the layout has them, written as plain markup,
// and its style sheet with the form's box and the components' places added as rules: the
// server's security policy refuses style attributes, and every inline style sheet but the
// program's own.
async function writeStaticPage(folder, layout) {
    const escape = text => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
    const px = value => `${value}px`;
    const rule = (name, properties) => `[data-name="${name}"] { ${properties.join('; ')}; }`;
    const rules = [rule('Form1', [`width: ${px(layout.bounds.width)}`, `height: ${px(layout.bounds.height)}`])];
    const markup = layout.components.map(({ class: className, clicked, keepsDesignedSize, name, bounds, font, caption }) => {
        const properties = [`left: ${px(bounds.left)}`, `top: ${px(bounds.top)}`, `font-size: ${px(font.pixelHeight)}`];
        if (keepsDesignedSize) properties.push(`width: ${px(bounds.width)}`, `height: ${px(bounds.height)}`);
        rules.push(rule(name, properties));
        return clicked
            ? `<button class="${className}" data-name="${name}" type="button">${escape(caption)}</button>`
            : `<span class="${className}" data-name="${name}">${escape(caption)}</span>`;
    });
    const here = file => fileURLToPath(new URL(file, import.meta.url));
    const page = await readFile(here('index.html'), 'utf8');
    await writeFile(join(folder, 'index.html'), page.replace('<!-- form -->', markup.join('\n')));
    await writeFile(join(folder, 'static.css'), `${await readFile(here('static.css'), 'utf8')}${rules.join('\n')}\n`);
    await copyFile(here('static.js'), join(folder, 'static.js'));
}

const site = resolve(process.argv[3]);
const pages = await mkdtemp(join(tmpdir(), 'web-bench-'));
await symlink(site, join(pages, 'arraysum'));
await mkdir(join(pages, 'static'));
await writeStaticPage(join(pages, 'static'), JSON.parse(await readFile(process.argv[4], 'utf8')));
// The page's face, which it has inside, as a file of the static page's own; and the site's policy.
const face = /url\("data:font\/woff2;base64,([^"]+)"\)/.exec(await readFile(join(site, 'index.html'), 'utf8'));
await mkdir(join(pages, 'static', 'fonts'));
await writeFile(join(pages, 'static', 'fonts', 'LiberationSans-Bold.woff2'), Buffer.from(face[1], 'base64'));
await copyFile(join(site, 'index.csp'), join(pages, 'static', 'index.csp'));
const session = await startSession({ site: pages });
const samples = Object.fromEntries(names.map(name => [name, { drawn: [], ready: [], requests: {}, clicks: [[], []] }]));

async function load(name) {
    const context = await session.browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport({ width: 1024, height: 640 });
        await page.evaluateOnNewDocument(watchDrawing, selectorOf('Form1'), readySelector);
        await page.goto(`${session.origin}/${name}/`);
        const sample = samples[name];
        sample.drawn.push(await page.evaluate(() => window.drawn));
        sample.ready.push(await page.evaluate(() => window.ready));
        const requests = await page.evaluate(() => performance.getEntriesByType('resource')
            .map(({ name, startTime, responseEnd }) => ({ file: name.split('/').pop(), startTime, responseEnd })));
        for (const { file, startTime, responseEnd } of requests)
            (sample.requests[file] ??= []).push({ startTime, responseEnd });

        const form = selectorOf('Form1');
        for (let click = 0; click < clicksPerLoad; ++click) {
            const button = click % 2;
            const box = await page.$eval(selectorOf(`Button${button + 1}`), element => {
                const { left, top, width, height } = element.getBoundingClientRect();
                return { x: left + width / 2, y: top + height / 2 };
            });
            await page.evaluate(watchClick, form);
            await page.mouse.click(box.x, box.y);
            sample.clicks[button].push(await page.evaluate(() => window.clicked));
        }
    } finally {
        await context.close();
    }
}

try {
    for (let round = 0; round < rounds; ++round) {
        for (const name of round % 2 ? [...names].reverse() : names) await load(name);
    }
} finally {
    await session.close();
    await rm(pages, { recursive: true });
}

const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor((sorted.length - 1) / 2)];
};
const row = (title, value) => {
    const [program, yardstick] = names.map(name => median(value(samples[name])));
    const ms = time => (time === undefined || Number.isNaN(time) ? '' : `${time.toFixed(1)} ms`);
    const ratio = program !== undefined && yardstick !== undefined ? (program / yardstick).toFixed(2) : '';
    console.log(`| ${title} | ${ms(program)} | ${ms(yardstick)} | ${ratio} |`);
};
const requested = (sample, pattern, time) =>
    Object.entries(sample.requests).filter(([file]) => pattern.test(file)).flatMap(([, loads]) => loads.map(load => load[time]));
const clickWork = click => click.changed + click.painted - click.frame;

console.log('| measurement | arraysum | static page | ratio |');
console.log('| --- | --- | --- | --- |');
row('navigation until the form is drawn with its font', sample => sample.drawn);
row('· until the program is ready (the form taken over)', sample => sample.ready);
row('· until the wasm has arrived', sample => requested(sample, /\.wasm$/, 'responseEnd'));
row('· until the font is asked for', sample => requested(sample, fontFile, 'startTime'));
row('· until the font has arrived', sample => requested(sample, fontFile, 'responseEnd'));
for (const [button, labels] of [[0, 'the rows'], [1, 'the sum']]) {
    row(`click on Button${button + 1} until ${labels} ${button ? 'is' : 'are'} repainted`, sample => sample.clicks[button].map(click => click.painted));
    row('· of which the page\'s own work (handler, frame)', sample => sample.clicks[button].map(clickWork));
}
