// WebKitGTK for the page tests: its MiniBrowser on a private X session (scripts/sessions/
// xsession_tied.sh), driven by WebKitWebDriver through selenium-webdriver, behind the part of
// puppeteer's page that the tests use, so that a test does not know which browser or driver it has.
// The driver reports nothing of the page's console or errors: the page carries a probe (probeScript)
// that collects them, which the test server puts into every page a browser navigates to.
import { spawn, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, readdirSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';
import { Capabilities, Key, Origin, WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';
import { waitForServer } from 'selenium-webdriver/http/util.js';
import { findFreePort } from 'selenium-webdriver/net/portprober.js';

// What the probe collects, as puppeteer words it: console errors, uncaught errors and rejections,
// files that failed to load, and what the security policy refused (which the driver never reports).
export const probeScript = `(() => {
const probe = { problems: [], output: [] };
Object.defineProperty(window, '__probe', { value: probe });
for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
    const original = console[level];
    console[level] = (...values) => {
        const text = values.map(String).join(' ');
        probe.output.push(text);
        if (level === 'error') probe.problems.push('console: ' + text);
        return original.apply(console, values);
    };
}
addEventListener('error', event => {
    if (event instanceof ErrorEvent) probe.problems.push('page error: ' + event.message.replace(/^\\w*Error: /, ''));
    else if (event.target?.src || event.target?.href) probe.problems.push('request failed: ' + (event.target.src || event.target.href));
}, true);
addEventListener('unhandledrejection', event => probe.problems.push('page error: ' + (event.reason?.message ?? event.reason)));
document.addEventListener('securitypolicyviolation', event => probe.problems.push('console: policy violation: '
    + event.violatedDirective + ' refused ' + (event.blockedURI || 'inline')));
})();`;
// A script's hash, for a security policy to let exactly it run inline.
export const hashOf = script => `'sha256-${createHash('sha256').update(script).digest('base64')}'`;
// A script (the probe unless named) put into a page's text, ahead of everything else in its head.
export const withScript = (html, script = probeScript) =>
    html.replace(/<meta charset="utf-8">/i, match => `${match}<script>${script}</script>`);

// The MiniBrowser of libwebkit2gtk-4.1-0, in the multiarch library folder, unless MINIBROWSER names one.
function findMiniBrowser() {
    if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
    for (const dir of ['/usr/lib', '/usr/libexec'].filter(dir => existsSync(dir))) {
        const places = [dir, ...readdirSync(dir).map(entry => `${dir}/${entry}`)];
        for (const place of places) {
            const file = `${place}/webkit2gtk-4.1/MiniBrowser`;
            if (existsSync(file)) return file;
        }
    }
    throw new Error('no MiniBrowser of libwebkit2gtk-4.1-0 (or set MINIBROWSER)');
}

// The keys the tests press by puppeteer's names; any other key is its own character.
const keys = { Tab: Key.TAB, Enter: Key.ENTER, Escape: Key.ESCAPE, Shift: Key.SHIFT, Backspace: Key.BACK_SPACE };

// The part of a PNG that `clip` covers, as a PNG.
function cropPng(png, { x, y, width, height }) {
    const [left, top] = [Math.round(x), Math.round(y)];
    const [right, bottom] = [Math.round(x + width), Math.round(y + height)];
    const whole = PNG.sync.read(png);
    const part = new PNG({ width: right - left, height: bottom - top });
    PNG.bitblt(whole, part, left, top, part.width, part.height, 0, 0);
    return PNG.sync.write(part);
}

// The values as the source of an array (undefined kept, which JSON has not).
const listOf = values => `[${values.map(value => value === undefined ? 'undefined' : JSON.stringify(value)).join(', ')}]`;
// The source of a function to run in the page with `args`, or of a script given as text.
const asCall = (fn, args) => typeof fn === 'string' ? fn : `return (${fn}).apply(null, ${listOf(args)});`;

// The environment of a WebKitGTK user who prefers `languages`. WebKitGTK has no list of its own
// to set: navigator.languages and Accept-Language are the one language of its process's locale
// (LC_CTYPE, from LANG), or "en-US" where that locale is not installed, whatever LANGUAGE lists.
// So the first language's locale must be installed: among the system's, or in a folder LOCPATH
// names (the build makes the tests' ones there).
function languageEnvironment(languages) {
    const [, language, territory] = languages[0].match(/^([a-z]{2,3})-([A-Z]{2})$/) ?? [];
    if (!language) throw new Error(`WebKit takes its language from a locale, which needs a territory: not "${languages[0]}"`);
    const locale = `${language}_${territory}.UTF-8`;
    // As a desktop sets them: the locale, and the whole list for the programs that read one.
    const environment = { ...process.env, LANG: locale, LANGUAGE: languages.map(name => name.replace('-', '_')).join(':') };
    for (const name of ['LC_ALL', 'LC_CTYPE', 'LC_MESSAGES']) delete environment[name];
    // Under a locale that is not installed, the C library keeps "C", and its character set.
    if (spawnSync('locale', ['charmap'], { env: environment, encoding: 'utf8' }).stdout.trim() !== 'UTF-8') {
        throw new Error(`WebKit would not take the language ${languages[0]}: no locale ${locale} (LOCPATH: ${process.env.LOCPATH ?? 'unset'})`);
    }
    return environment;
}

// Runs a command on a private X session until this process closes the script's input.
const tiedSession = fileURLToPath(new URL('../../../scripts/sessions/xsession_tied.sh', import.meta.url));

// A browser of WebKitGTK with its display, window manager and driver, for a user who prefers
// `languages`; `profile` keeps its data.
export async function launchWebKit(profile, languages) {
    const port = await findFreePort('127.0.0.1');
    // The driver on an X session of its own, which a window manager gives the browser's window the
    // focus on, as a desktop does: without one no window is active, and WebKit draws no focus for
    // the keyboard. Mesa's cache of shaders would be written into the profile as it is removed.
    const session = spawn('bash', [tiedSession, 'WebKitWebDriver', `--port=${port}`], {
        stdio: ['pipe', 'ignore', 'inherit'],
        env: { ...languageEnvironment(languages), X_SESSION_SCREEN: '1600x1400x24', XDG_DATA_HOME: `${profile}/data`,
            XDG_CACHE_HOME: `${profile}/cache`, XDG_CONFIG_HOME: `${profile}/config`, MESA_SHADER_CACHE_DISABLE: 'true' },
    });
    const ended = new Promise(resolve => session.once('exit', resolve));
    const url = `http://127.0.0.1:${port}`;
    await Promise.race([waitForServer(url, 30000),
        ended.then(code => { throw new Error(`WebKitWebDriver or its X session ended with ${code}`); })]);

    const driver = await WebDriver.createSession(new Executor(new HttpClient(url)), new Capabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] },
        // Navigation returns once the page has loaded: WebKitGTK 2.50, returning once the
        // document is parsed ('eager'), now and then never answers the first script run in it.
        pageLoadStrategy: 'normal',
    }));
    await driver.manage().setTimeouts({ script: 60000, pageLoad: 60000 });

    let current = await driver.getWindowHandle();
    const windows = new Set();
    let spare = current;

    // One window of the browser, as a puppeteer page.
    function makePage(handle) {
        windows.add(handle);
        let viewport = null;
        let pointer = { x: 0, y: 0 };
        // What the probes of earlier documents in this window found.
        const earlier = { problems: [], output: [], requested: [] };

        // The driver, on this window.
        const here = async () => {
            if (current !== handle) {
                await driver.switchTo().window(handle);
                current = handle;
            }
            return driver;
        };
        // Runs `fn` in the page with `args`; its result awaited there.
        const evaluate = async (fn, ...args) => {
            const result = await (await here()).executeAsyncScript(`const done = arguments[arguments.length - 1];
                Promise.resolve().then(() => (() => { ${asCall(fn, args)} })())
                    .then(value => done({ value }), error => done({ error: String(error?.stack ?? error) }));`);
            if (result?.error) throw new Error(`in the page: ${result.error}`);
            return result?.value ?? undefined;
        };
        // The actions `steps` adds, performed in this window.
        const perform = async steps => steps((await here()).actions({ async: true })).perform();
        // A move of the pointer, at once as puppeteer's (selenium's take 100 ms).
        const pointerTo = (x, y) => {
            pointer = { x: Math.round(x), y: Math.round(y) };
            return actions => actions.move({ ...pointer, duration: 0 });
        };
        const keyOf = key => keys[key] ?? key;
        // What the page's probe has found, and since it was loaded, every address it asked for.
        const collected = () => evaluate(() => {
            if (!window.__probe) {
                return null;
            }
            return {
                problems: window.__probe.problems,
                output: window.__probe.output,
                requested: [location.href, ...performance.getEntriesByType('resource').map(entry => entry.name)],
            };
        }).catch(() => null);
        // A page served from elsewhere than the test server (a service worker's cache) has no probe:
        // it gets one once loaded, which then sees what goes wrong from then on.
        const probe = async () => {
            if (await evaluate(() => '__probe' in window)) return;
            await (await here()).executeScript(probeScript);
        };
        const keepEarlier = async () => {
            const found = await collected();
            if (!found) return;
            earlier.problems.push(...found.problems);
            earlier.output.push(...found.output);
            earlier.requested.push(...found.requested);
        };
        const waitForFunction = (fn, { timeout = 30000 } = {}, ...args) => driver.wait(
            // A document that is going away answers nothing; the next one may.
            () => evaluate(fn, ...args).catch(() => undefined), timeout, `waiting failed: ${timeout} ms exceeded`, 20);

        const page = {
            webDriver: true,
            async goto(url) {
                await keepEarlier();
                await (await here()).get(url);
                await probe();
            },
            async reload() {
                await keepEarlier();
                await (await here()).navigate().refresh();
                await probe();
            },
            title: async () => (await here()).getTitle(),
            evaluate,
            $eval: (selector, fn, ...args) => evaluate(`const element = document.querySelector(${JSON.stringify(selector)});
                if (!element) throw new Error('no element matches ${selector.replace(/['\\]/g, '\\$&')}');
                return (${fn}).apply(null, [element, ...${listOf(args)}]);`),
            $$eval: (selector, fn, ...args) => evaluate(`return (${fn}).apply(null,
                [[...document.querySelectorAll(${JSON.stringify(selector)})], ...${listOf(args)}]);`),
            // The driver's own pictures of an element come out black in part: an element's picture
            // is cut from the viewport's.
            async $(selector) {
                if (!await evaluate(selector => document.querySelector(selector) !== null, selector)) return null;
                return {
                    screenshot: async ({ path } = {}) => page.screenshot({ path, clip: await page.$eval(selector, element => {
                        const { left, top, width, height } = element.getBoundingClientRect();
                        return { x: left, y: top, width, height };
                    }) }),
                };
            },
            waitForSelector: (selector, { timeout } = {}) =>
                waitForFunction(selector => document.querySelector(selector) !== null, { timeout }, selector),
            waitForFunction,
            // The window's size for a viewport of this size: MiniBrowser's toolbar takes its height
            // above the page, and its window is at least as wide as the toolbar.
            async setViewport({ width, height }) {
                const window = (await here()).manage().window();
                await window.setRect({ width, height });
                const [innerWidth, innerHeight] = await evaluate(() => [innerWidth, innerHeight]);
                await window.setRect({ width: width + width - innerWidth, height: height + height - innerHeight });
                const [shownWidth, shownHeight] = await evaluate(() => [innerWidth, innerHeight]);
                viewport = { width: shownWidth, height: shownHeight };
            },
            viewport: () => viewport,
            mouse: {
                move: (x, y) => perform(pointerTo(x, y)),
                click: (x, y) => perform(actions => pointerTo(x, y)(actions).press().release()),
                wheel: ({ deltaX = 0, deltaY = 0 }) => perform(actions => actions.scroll(pointer.x, pointer.y, deltaX, deltaY, Origin.VIEWPORT, 0)),
            },
            keyboard: {
                down: key => perform(actions => actions.keyDown(keyOf(key))),
                up: key => perform(actions => actions.keyUp(keyOf(key))),
                press: key => perform(actions => actions.keyDown(keyOf(key)).keyUp(keyOf(key))),
            },
            // The viewport's picture, or the part `clip` covers, as PNG (base64 when asked), written
            // to `path` where named.
            async screenshot({ encoding, path, clip } = {}) {
                const whole = Buffer.from(await (await here()).takeScreenshot(), 'base64');
                const png = clip ? cropPng(whole, clip) : whole;
                if (path) await writeFile(path, png);
                return encoding === 'base64' ? png.toString('base64') : png;
            },
            async problems() {
                const found = await collected();
                return [...earlier.problems, ...found?.problems ?? []];
            },
            async output() {
                const found = await collected();
                return [...earlier.output, ...found?.output ?? []].join('\n');
            },
            async requested() {
                const found = await collected();
                return [...earlier.requested, ...found?.requested ?? []];
            },
            async close() {
                windows.delete(handle);
                if (windows.size === 0) {
                    // The session ends with its last window: this one stays, blank, for the next page.
                    await (await here()).get('about:blank');
                    spare = handle;
                    return;
                }
                await (await here()).close();
                current = null;
            },
        };
        return page;
    }

    return {
        async newPage() {
            let handle = spare;
            spare = null;
            if (!handle) {
                await driver.switchTo().newWindow('window');
                handle = current = await driver.getWindowHandle();
            }
            return makePage(handle);
        },
        async close() {
            await driver.quit().catch(() => {});
            session.stdin.end();
            await ended;
        },
    };
}
