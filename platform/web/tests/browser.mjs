// Drives the web build's pages in a real browser, as a person would: serves a site folder from
// 127.0.0.1 under a strict security policy, starts headless Chromium or Firefox ESR through
// puppeteer-core, or WebKitGTK through its WebDriver (webdriver.mjs, which gives its pages the part
// of puppeteer's that the tests use), and collects every console error, uncaught page error,
// failed request and policy violation on the way.
// A test script runs as `node SCRIPT.mjs chromium|firefox|webkit SITE_FOLDER [MORE...]`; a SITE that
// is one .html file is opened from file://, from a folder whose name has blanks and Cyrillic letters.
import { createServer } from 'node:http';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { accessSync, constants, readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { basename, delimiter, dirname, extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';
import { hashOf, launchWebKit, probeScript, withScript } from './webdriver.mjs';

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.ttf': 'font/ttf',
    '.woff': 'font/woff',
    '.woff2': 'font/woff2',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/vnd.microsoft.icon',
    '.xml': 'application/xml',
    '.ui': 'application/xml',
};

// The strict policy school servers and learning platforms send, as the build writes it beside each
// page (page.py's POLICY, with the hashes of the page's own style sheet and script: PAGE.csp), which
// the test server sends with every file of the page's folder: a page that needs more (another
// inline style or script, say) reports violations. A folder of several pages is sent the sources
// of all of theirs, as one header for the folder would have to be; a folder without a page of its
// own, that of the folder it is in. Null where no folder up to `top` has one.
export function policyOf(folder, top = folder) {
    [folder, top] = [resolve(folder), resolve(top)];
    const policies = readdirSync(folder).filter(name => name.endsWith('.csp'))
        .map(name => readFileSync(join(folder, name), 'utf8').trim());
    if (!policies.length) return folder === top || !folder.startsWith(top) ? null : policyOf(dirname(folder), top);
    const directives = new Map();
    for (const directive of policies.flatMap(policy => policy.split('; '))) {
        const [name, ...sources] = directive.split(' ');
        const known = directives.get(name) ?? [];
        directives.set(name, [...known, ...sources.filter(source => !known.includes(source))]);
    }
    return [...directives].map(([name, sources]) => [name, ...sources].join(' ')).join('; ');
}

// Which executable each browser is, unless CHROMIUM or FIREFOX names one (webdriver.mjs finds
// WebKitGTK's).
const browsers = {
    chromium: { puppeteerName: 'chrome', variable: 'CHROMIUM', candidates: ['chromium', 'chromium-browser'] },
    firefox: { puppeteerName: 'firefox', variable: 'FIREFOX', candidates: ['firefox-esr', 'firefox'] },
    webkit: {},
};

// What a person sees on a plain, quiet browser: no GPU, no background traffic, no first-run page.
const chromiumFlags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];

export const readySelector = '[data-name="Form1"][data-ready]';

function findExecutable(browser) {
    const named = process.env[browser.variable];
    if (named) return named;
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
        for (const candidate of browser.candidates) {
            const file = join(dir, candidate);
            try {
                accessSync(file, constants.X_OK);
                return file;
            } catch { /* not in this folder */ }
        }
    }
    throw new Error(`none of ${browser.candidates.join(', ')} is on PATH (or set ${browser.variable})`);
}

// Static files of `root` at the address `prefix` on a free port of 127.0.0.1; every answer other
// than 200 is a failure, every file sent goes into `served`. A path `fail` names is answered
// with the status given there, or with the connection dropped for 'drop'; a path `hold` names
// only once `held` has settled; a file `rewrite` names (by its path) is sent as the function
// there changes its text. Where `inline()` gives a script, a page a browser navigates to gets it
// first in its head, and the policy lets exactly that script run: what a browser sends to the
// server, and what `served` holds, is the file as it is.
async function serve(root, prefix, failures, served, fail, hold, held, rewrite, inline) {
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        if (hold.includes(path)) await held;
        if (fail[path] === 'drop') {
            failures.push(`dropped ${path}`);
            request.socket.destroy();
            return;
        } else if (fail[path]) {
            failures.push(`${fail[path]} ${path}`);
            response.writeHead(fail[path]).end();
            return;
        }
        const inSite = path.slice(prefix.length - 1);
        const file = normalize(join(root, inSite.endsWith('/') ? inSite + 'index.html' : inSite));
        try {
            if (!path.startsWith(prefix) || !file.startsWith(normalize(root))) throw new Error('outside the site');
            const read = await readFile(file);
            const body = rewrite[path] ? Buffer.from(rewrite[path](read.toString('utf8'))) : read;
            const policy = policyOf(dirname(file), resolve(root));
            if (!policy) {
                failures.push(`no policy for ${path}`);
                response.writeHead(500).end();
                return;
            }
            served.push({ path, body });
            const script = inline();
            const navigated = request.headers['sec-fetch-dest'] === 'document';
            response.writeHead(200, {
                'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream',
                'Content-Security-Policy': script ? policy.replace("script-src 'self'", `script-src 'self' ${hashOf(script)}`) : policy,
            });
            response.end(script && navigated && extname(file) === '.html' ? withScript(body.toString('utf8'), script) : body);
        } catch {
            failures.push(`404 ${path}`);
            response.writeHead(404).end();
        }
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    return server;
}

// The browser named on the command line, with a profile of its own, and a server of the site
// folder named there (or `site`) at `prefix`, the path of the server the site is under, failing
// the paths `fail` names, holding back those `hold` names until `release()` and rewriting the
// files `rewrite` names (see serve). The browser's user prefers `languages` (navigator.languages),
// as set in its own settings (WebKitGTK has none: the locale of the first, see webdriver.mjs).
// With `screenReader`, Chromium and Firefox show their windows on the X display and tell a screen
// reader on the AT-SPI bus what is on their pages, as they do when one runs on a desktop
// (scripts/sessions/screenreader.sh).
export async function startSession({ site = process.argv[3], prefix = '/', fail = {}, hold = [], rewrite = {}, languages = ['en-US', 'en'], screenReader = false } = {}) {
    const browserName = process.argv[2];
    const browser = browsers[browserName];
    if (!browser || !site) throw new Error('usage: node SCRIPT.mjs chromium|firefox|webkit SITE_FOLDER');
    const webkit = browserName === 'webkit';
    // What runs ahead of a WebKit page's own scripts: the probe, and what `open` is given to run first.
    let inlineScript = webkit ? probeScript : null;

    const failures = [];
    const served = [];
    let release;
    const held = new Promise(resolve => { release = resolve; });
    const server = await serve(site, prefix, failures, served, fail, hold, held, rewrite, () => inlineScript);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const profile = await mkdtemp(join(tmpdir(), `${browserName}-profile-`));
    // Where a teacher might keep a single file.
    const singleFile = site.endsWith('.html') ? join(profile, 'Мой класс 7 б', basename(site)) : null;
    if (singleFile) {
        await mkdir(join(singleFile, '..'));
        const text = await readFile(site, 'utf8');
        await writeFile(singleFile, webkit ? withScript(text) : text);
    }
    const flags = screenReader ? [...chromiumFlags.filter(flag => flag !== '--headless'), '--force-renderer-accessibility'] : chromiumFlags;
    const args = browser.puppeteerName === 'chrome'
        ? [...flags, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), `--lang=${languages[0]}`, `--accept-lang=${languages.join(',')}`]
        : [];
    const instance = webkit ? await launchWebKit(profile, languages) : await puppeteer.launch({
        browser: browser.puppeteerName,
        executablePath: findExecutable(browser),
        headless: browser.puppeteerName === 'firefox' && !screenReader,
        userDataDir: profile,
        args,
        env: screenReader ? { ...process.env, GNOME_ACCESSIBILITY: '1' } : process.env,
        extraPrefsFirefox: { 'intl.accept_languages': languages.join(', ') },
    });

    return {
        browserName,
        origin,
        // The file opened from file:// in place of the site's pages, or null (in WebKit, the page's
        // text with the probe that collects its errors).
        singleFile,
        // The browser itself, for what one page does not give: browser contexts of their own.
        browser: instance,
        // Whether the browser is driven over WebDriver (WebKit), without what only puppeteer gives.
        webDriver: webkit,
        // Every file the server has sent so far ({ path, body }), whoever asked for it: pages,
        // service workers, the browser itself.
        served: () => [...served],
        // Sends the files held back so far and from now on.
        release: () => release(),

        // A fresh page at `path` (an address of its own, such as file://, or the single file),
        // shown once `ready` matches. `problems()`
        // lists what went wrong since it was opened (console errors, uncaught errors, failed
        // requests), `output()` all it wrote to the console, `requested()` every address it asked for.
        // `until` is the event of the page's loading that the opening waits for (see page.goto).
        // `first`, a function, runs in the page ahead of its own scripts. A `viewport` that is
        // `mobile` is a phone's: in Chromium its emulation, with touch, at 3 device pixels a pixel.
        // `problems()`, `output()` and `requested()` are awaited: WebKit's are read from the page.
        // WebKit's pages are opened once loaded whole, whatever `until` asks (see webdriver.mjs).
        async open(path = '/', { viewport = { width: 1024, height: 640 }, ready = readySelector, until = 'load', first } = {}) {
            const firstFailure = failures.length;
            const url = singleFile ? pathToFileURL(singleFile).href : /^[a-z]+:/.test(path) ? path : origin + path;
            if (webkit) {
                if (first && singleFile) throw new Error('nothing runs first in a single file in WebKit');
                inlineScript = first ? `${probeScript}(${first})();` : probeScript;
                const page = await instance.newPage();
                await page.setViewport(viewport);
                await page.goto(url);
                if (ready) await page.waitForSelector(ready, { timeout: 20000 });
                const problems = page.problems;
                page.problems = async () => [...await problems(), ...failures.slice(firstFailure)];
                return page;
            }
            const page = await instance.newPage();
            const errors = [];
            const output = [];
            const requested = [];
            page.on('request', request => requested.push(request.url()));
            page.on('console', message => {
                output.push(message.text());
                if (message.type() === 'error') errors.push(`console: ${message.text()}`);
            });
            page.on('pageerror', error => errors.push(`page error: ${error.message ?? error}`));
            page.on('requestfailed', request => errors.push(`request failed: ${request.url()}`));
            // Not every browser tells the console of what its security policy refuses.
            await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
                event => console.error(`policy violation: ${event.violatedDirective} refused ${event.blockedURI || 'inline'}`)));
            if (first) await page.evaluateOnNewDocument(first);
            const { mobile, ...size } = viewport;
            await page.setViewport(mobile && browser.puppeteerName === 'chrome' ? { ...size, isMobile: true, hasTouch: true, deviceScaleFactor: 3 } : size);
            await page.goto(url, { waitUntil: until });
            if (ready) await page.waitForSelector(ready, { timeout: 20000 });
            page.problems = () => [...errors, ...failures.slice(firstFailure)];
            page.output = () => output.join('\n');
            page.requested = () => [...requested];
            return page;
        },

        // Takes the server off the network: every connection refused, as when the network is gone.
        async disconnect() {
            await new Promise(resolve => {
                server.close(resolve);
                server.closeAllConnections();
            });
        },

        async close() {
            await instance.close();
            server.close();
            await rm(profile, { recursive: true, force: true, maxRetries: 5 });
        },
    };
}

export const selectorOf = name => `[data-name="${name}"]`;

// The component's box relative to the form's client area, its text and whether it shows.
export function component(page, name) {
    return page.$eval(selectorOf(name), element => {
        const form = element.closest('[data-name="Form1"]') ?? document.body;
        const outer = form.getBoundingClientRect();
        const box = element.getBoundingClientRect();
        return {
            tag: element.localName,
            left: box.left - outer.left - form.clientLeft,
            top: box.top - outer.top - form.clientTop,
            width: box.width,
            height: box.height,
            text: element.textContent,
            visible: element.checkVisibility({ opacityProperty: true, visibilityProperty: true }),
        };
    }, name);
}

export const texts = (page, names) => Promise.all(names.map(async name => (await component(page, name)).text));

// A real left click in the middle of the component (or of what `selector` picks), where it is
// on screen now.
export const click = (page, name) => clickOn(page, selectorOf(name));

export async function clickOn(page, selector) {
    const box = await page.$eval(selector, element => {
        const { left, top, width, height } = element.getBoundingClientRect();
        return { x: left + width / 2, y: top + height / 2 };
    });
    await page.mouse.click(box.x, box.y);
}

// The RGBA bytes of the part `clip` covers of what the page shows now, checked to be the clip's
// size: a larger picture would let a count of changed pixels pass on pixels from elsewhere.
export async function pixels(page, clip) {
    const picture = PNG.sync.read(Buffer.from(await page.screenshot({ clip })));
    const scale = await page.evaluate(() => devicePixelRatio);
    for (const side of ['width', 'height']) {
        if (Math.abs(picture[side] - clip[side] * scale) > 1) {
            throw new Error(`a picture ${picture[side]} px in ${side} for a clip of ${clip[side]} at ${scale}x`);
        }
    }
    return [...picture.data];
}

// A key press, with Shift held when asked.
export async function press(page, key, { shift = false } = {}) {
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    if (shift) await page.keyboard.up('Shift');
}

export const focusedName = page => page.evaluate(() => document.activeElement?.dataset?.name ?? null);

// Waits until the component's text differs from `before` (or, with `equals`, is `equals`).
export function waitForText(page, name, { before, equals } = {}) {
    return page.waitForFunction((selector, before, equals) => {
        const text = document.querySelector(selector)?.textContent;
        return equals !== undefined ? text === equals : text !== before;
    }, { timeout: 5000 }, selectorOf(name), before ?? null, equals);
}

// axe-core's rules of WCAG 2.0, 2.1 and 2.2 at levels A and AA, and its best practices.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

// What axe-core finds wrong with the page as it is now, one line per rule and element. Its
// script goes in through the browser's debugging protocol, past the page's own policy.
export async function axeViolations(page) {
    if (!await page.evaluate(() => 'axe' in window)) await page.evaluate(axeSource);
    return page.evaluate(async tags => {
        const { violations } = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
        return violations.flatMap(rule => rule.nodes.map(node => `${rule.id} at ${node.target.join(' ')}: ${node.failureSummary}`));
    }, axeTags);
}

// The program's message catalogue as the build writes it ({language: {message: text}}), and one
// of its messages in a language with each {name} filled in from `values`.
export const readCatalogue = file => JSON.parse(readFileSync(file, 'utf8'));
export const said = (catalogue, language, message, values = {}) =>
    catalogue[language][message].replace(/\{(\w+)\}/g, (_, name) => values[name]);
