// WebKitGTK for the page tests: its MiniBrowser on a private Xvfb display, driven by WebKitWebDriver
// over the W3C WebDriver protocol (a thin client over fetch), behind the part of puppeteer's page
// that the tests use, so that a test does not know which browser or driver it has.
// The driver reports nothing of the page's console or errors: the page carries a probe (probeScript)
// that collects them, which the test server puts into every page a browser navigates to.
import { spawn, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, readdirSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { deflateSync, inflateSync } from 'node:zlib';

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

const freePort = () => new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
        const { port } = server.address();
        server.close(() => resolve(port));
    });
});

// WebDriver's codes of the keys the tests press; any other key is its own character.
const keys = { Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Shift: '\uE008', Backspace: '\uE003' };

// The part of a PNG the clip covers (all of it without one), as RGBA bytes: the screenshots of
// the driver are 8-bit RGB or RGBA, not interlaced.
export function decodePng(png, clip) {
    const width = png.readUInt32BE(16);
    const height = png.readUInt32BE(20);
    const [depth, colourType, , , interlace] = png.subarray(24, 29);
    if (depth !== 8 || ![2, 6].includes(colourType) || interlace) throw new Error(`a PNG of depth ${depth}, colour type ${colourType}`);
    const channels = colourType === 6 ? 4 : 3;
    const chunks = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
        at += 12 + length;
    }
    const data = inflateSync(Buffer.concat(chunks));
    const stride = width * channels;
    const rows = [];
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = data[y * (stride + 1)];
        const line = Buffer.from(data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? line[i - channels] : 0;
            const up = previous[i];
            const upLeft = i >= channels ? previous[i - channels] : 0;
            let add = 0;
            switch (filter) {
                case 0: add = 0; break;
                case 1: add = left; break;
                case 2: add = up; break;
                case 3: add = (left + up) >> 1; break;
                case 4: {
                    const p = left + up - upLeft;
                    const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
                    add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
                    break;
                }
                default: throw new Error(`PNG filter ${filter}`);
            }
            line[i] = (line[i] + add) & 0xff;
        }
        rows.push(line);
        previous = line;
    }
    const { x = 0, y = 0, width: w = width, height: h = height } = clip ?? {};
    const pixels = [];
    for (let row = Math.round(y); row < Math.round(y + h); ++row) {
        for (let column = Math.round(x); column < Math.round(x + w); ++column) {
            const at = column * channels;
            pixels.push(rows[row][at], rows[row][at + 1], rows[row][at + 2], channels === 4 ? rows[row][at + 3] : 255);
        }
    }
    return pixels;
}

// The values as the source of an array (undefined kept, which JSON has not).
const listOf = values => `[${values.map(value => value === undefined ? 'undefined' : JSON.stringify(value)).join(', ')}]`;
// RGBA pixels of the size given as a PNG.
function encodePng(pixels, width, height) {
    const crcTable = Array.from({ length: 256 }, (_, n) => {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        return c >>> 0;
    });
    const crc = bytes => {
        let c = 0xffffffff;
        for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
        return (c ^ 0xffffffff) >>> 0;
    };
    const chunk = (type, data) => {
        const typed = Buffer.concat([Buffer.from(type, 'latin1'), data]);
        const length = Buffer.alloc(4);
        length.writeUInt32BE(data.length);
        const sum = Buffer.alloc(4);
        sum.writeUInt32BE(crc(typed));
        return Buffer.concat([length, typed, sum]);
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header.set([8, 6, 0, 0, 0], 8);
    const lines = Buffer.alloc(height * (width * 4 + 1));
    for (let y = 0; y < height; ++y) lines.set(pixels.slice(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
        chunk('IDAT', deflateSync(lines)), chunk('IEND', Buffer.alloc(0))]);
}

// The source of a function to run in the page with `args`, or of a script given as text.
const asCall = (fn, args) => typeof fn === 'string' ? fn : `return (${fn}).apply(null, ${listOf(args)});`;

// A program that ends with this process, however that ends (a test's timeout kills it): a shell
// holds it in a process group of its own, with its children (the driver's browser and its helper
// processes), and ends the group when the pipe from here closes, saying nothing of it. `ended`
// settles when it has.
function spawnTied(command, args, { stdio = [], env } = {}) {
    const shell = spawn('sh', ['-c', 'setsid "$@" </dev/null & child=$!; read _; exec 2>/dev/null; kill -- -$child; wait $child', 'sh', command, ...args],
        { stdio: ['pipe', stdio[1] ?? 'ignore', stdio[2] ?? 'inherit', ...stdio.slice(3)], env });
    return Object.assign(shell, {
        ended: new Promise(resolve => shell.once('exit', resolve)),
        end() {
            shell.stdin.end();
            return this.ended;
        },
    });
}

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

// A browser of WebKitGTK with its display, window manager and driver, for a user who prefers
// `languages`; `profile` keeps its data.
export async function launchWebKit(profile, languages) {
    const environment = languageEnvironment(languages);
    // Xvfb's complaint of a listener it cannot make (another server's) is no failure.
    const xvfb = spawnTied('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1400x24', '-nolisten', 'tcp'],
        { stdio: ['pipe', 'ignore', 'ignore', 'pipe'] });
    const display = await new Promise((resolve, reject) => {
        let text = '';
        xvfb.stdio[3].on('data', data => {
            text += data;
            if (text.includes('\n')) resolve(`:${text.trim()}`);
        });
        xvfb.once('exit', code => reject(new Error(`Xvfb ended with ${code}`)));
    });
    // A window manager gives the browser's window the focus, as a desktop does: without one no
    // window is active, and WebKit draws no focus for the keyboard. It says when it has started.
    const windowManager = spawnTied('openbox', ['--startup', 'echo started'], { stdio: ['pipe', 'pipe', 'ignore'], env: { ...process.env, DISPLAY: display } });
    await new Promise((resolve, reject) => {
        windowManager.stdout.on('data', data => String(data).includes('started') && resolve());
        windowManager.once('exit', code => reject(new Error(`openbox ended with ${code}`)));
    });
    const port = await freePort();
    // Mesa's cache of shaders would be written into the profile as it is removed.
    const driver = spawnTied('WebKitWebDriver', [`--port=${port}`], {
        env: { ...environment, DISPLAY: display, XDG_DATA_HOME: `${profile}/data`, XDG_CACHE_HOME: `${profile}/cache`,
            XDG_CONFIG_HOME: `${profile}/config`, MESA_SHADER_CACHE_DISABLE: 'true' },
    });
    const base = `http://127.0.0.1:${port}`;

    async function command(method, path, body) {
        const response = await fetch(base + path, {
            method,
            headers: { 'Content-Type': 'application/json; charset=utf-8' },
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const { value } = await response.json();
        if (value?.error) {
            const error = new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
            error.code = value.error;
            throw error;
        }
        return value;
    }
    // The driver listens once it has started.
    for (;;) {
        const ready = await fetch(`${base}/status`).then(response => response.ok, () => false);
        if (ready) break;
        if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended with ${driver.exitCode}`);
        await new Promise(resolve => setTimeout(resolve, 50));
    }
    const { sessionId } = await command('POST', '/session', {
        capabilities: {
            alwaysMatch: {
                browserName: 'MiniBrowser',
                'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] },
                // Navigation returns once the page has loaded: WebKitGTK 2.50, returning once the
                // document is parsed ('eager'), now and then never answers the first script run in it.
                pageLoadStrategy: 'normal',
            },
        },
    });
    const session = (method, path = '', body) => command(method, `/session/${sessionId}${path}`, body);
    await session('POST', '/timeouts', { script: 60000, pageLoad: 60000 });

    let current = await session('GET', '/window');
    const windows = new Set();
    let spare = current;

    // One window of the browser, as a puppeteer page.
    function makePage(handle) {
        windows.add(handle);
        let viewport = null;
        let pointer = { x: 0, y: 0 };
        // What the probes of earlier documents in this window found.
        const earlier = { problems: [], output: [], requested: [] };

        const on = async (method, path, body) => {
            if (current !== handle) {
                await session('POST', '/window', { handle });
                current = handle;
            }
            return session(method, path, body);
        };
        // Runs `fn` in the page with `args`; its result awaited there.
        const evaluate = (fn, ...args) => on('POST', '/execute/async', {
            script: `const done = arguments[arguments.length - 1];
                Promise.resolve().then(() => (() => { ${asCall(fn, args)} })())
                    .then(value => done({ value }), error => done({ error: String(error?.stack ?? error) }));`,
            args: [],
        }).then(result => {
            if (result?.error) throw new Error(`in the page: ${result.error}`);
            return result?.value ?? undefined;
        });
        const actions = list => on('POST', '/actions', { actions: list });
        const mouse = steps => actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: steps }]);
        const keyActions = steps => actions([{ type: 'key', id: 'keyboard', actions: steps }]);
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
            await on('POST', '/execute/sync', { script: probeScript, args: [] });
        };
        const keepEarlier = async () => {
            const found = await collected();
            if (!found) return;
            earlier.problems.push(...found.problems);
            earlier.output.push(...found.output);
            earlier.requested.push(...found.requested);
        };
        const element = async selector => {
            try {
                return await on('POST', '/element', { using: 'css selector', value: selector });
            } catch (error) {
                if (error.code === 'no such element') return null;
                throw error;
            }
        };
        const waitForFunction = async (fn, { timeout = 30000 } = {}, ...args) => {
            const deadline = Date.now() + timeout;
            for (;;) {
                const value = await evaluate(fn, ...args).catch(error => {
                    // A document that is going away answers nothing; the next one may.
                    if (Date.now() > deadline) throw error;
                    return undefined;
                });
                if (value) return value;
                if (Date.now() > deadline) throw new Error(`waiting failed: ${timeout} ms exceeded`);
                await new Promise(resolve => setTimeout(resolve, 20));
            }
        };

        const page = {
            webDriver: true,
            async goto(url) {
                await keepEarlier();
                await on('POST', '/url', { url });
                await probe();
            },
            async reload() {
                await keepEarlier();
                await on('POST', '/refresh', {});
                await probe();
            },
            title: () => on('GET', '/title'),
            evaluate,
            $eval: (selector, fn, ...args) => evaluate(`const element = document.querySelector(${JSON.stringify(selector)});
                if (!element) throw new Error('no element matches ${selector.replace(/['\\]/g, '\\$&')}');
                return (${fn}).apply(null, [element, ...${listOf(args)}]);`),
            $$eval: (selector, fn, ...args) => evaluate(`return (${fn}).apply(null,
                [[...document.querySelectorAll(${JSON.stringify(selector)})], ...${listOf(args)}]);`),
            // The driver's own pictures of an element come out black in part: an element's picture
            // is cut from the viewport's.
            async $(selector) {
                if (!await element(selector)) return null;
                return {
                    async screenshot({ path } = {}) {
                        const box = await page.$eval(selector, element => {
                            const { left, top, width, height } = element.getBoundingClientRect();
                            return { x: Math.round(left), y: Math.round(top), width: Math.round(width), height: Math.round(height) };
                        });
                        const png = encodePng(decodePng(await page.screenshot(), box), box.width, box.height);
                        if (path) await writeFile(path, png);
                        return png;
                    },
                };
            },
            waitForSelector: (selector, { timeout } = {}) =>
                waitForFunction(selector => document.querySelector(selector) !== null, { timeout }, selector),
            waitForFunction,
            // The window's size for a viewport of this size: MiniBrowser's toolbar takes its height
            // above the page, and its window is at least as wide as the toolbar.
            async setViewport({ width, height }) {
                await on('POST', '/window/rect', { width, height });
                const [innerWidth, innerHeight] = await evaluate(() => [innerWidth, innerHeight]);
                await on('POST', '/window/rect', { width: width + width - innerWidth, height: height + height - innerHeight });
                const [shownWidth, shownHeight] = await evaluate(() => [innerWidth, innerHeight]);
                viewport = { width: shownWidth, height: shownHeight };
            },
            viewport: () => viewport,
            mouse: {
                move: (x, y) => {
                    pointer = { x: Math.round(x), y: Math.round(y) };
                    return mouse([{ type: 'pointerMove', origin: 'viewport', ...pointer }]);
                },
                click: (x, y) => {
                    pointer = { x: Math.round(x), y: Math.round(y) };
                    return mouse([{ type: 'pointerMove', origin: 'viewport', ...pointer },
                        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
                },
                wheel: ({ deltaX = 0, deltaY = 0 }) => actions([{ type: 'wheel', id: 'wheel',
                    actions: [{ type: 'scroll', origin: 'viewport', ...pointer, deltaX, deltaY }] }]),
            },
            keyboard: {
                down: key => keyActions([{ type: 'keyDown', value: keyOf(key) }]),
                up: key => keyActions([{ type: 'keyUp', value: keyOf(key) }]),
                press: key => keyActions([{ type: 'keyDown', value: keyOf(key) }, { type: 'keyUp', value: keyOf(key) }]),
            },
            // The viewport's picture, as PNG (base64 when asked), written to `path` where named.
            async screenshot({ encoding, path } = {}) {
                const png = await on('GET', '/screenshot');
                if (path) await writeFile(path, Buffer.from(png, 'base64'));
                return encoding === 'base64' ? png : Buffer.from(png, 'base64');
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
                    await on('POST', '/url', { url: 'about:blank' });
                    spare = handle;
                    return;
                }
                await on('DELETE', '/window');
                current = null;
            },
        };
        return page;
    }

    return {
        async newPage() {
            let handle = spare;
            spare = null;
            if (!handle) ({ handle } = await session('POST', '/window/new', { type: 'window' }));
            return makePage(handle);
        },
        async close() {
            await session('DELETE').catch(() => {});
            await driver.end();
            await windowManager.end();
            await xvfb.end();
        },
    };
}
