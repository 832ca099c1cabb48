// Lighthouse's first and largest contentful paint of the program's page against a plain page: the
// same texts in the same places, in the system font, in one HTML file with its style inline, as
// the simplest page that shows the window could be. Both are served by one plain HTTP/1.1 server
// of this script's own (keep-alive, no TLS), under the security policy the build writes beside the
// page (docs/web.md), first without compression, then compressed as docs/web.md recommends
// (Debian's Apache does so as installed: gzip at zlib's default level for HTML, CSS, JavaScript
// and WebAssembly); under
// Lighthouse's mobile and desktop presets with their simulated throttling, in RUNS rounds of one
// run of each page, the two in turn first. Prints the rows of docs/benchmarks.md's Lighthouse
// table: the medians of each page's paints, and the median of the rounds' ratios.
// Run as `node lighthouse_bench.mjs SITE_FOLDER LAYOUT [RUNS]`, with LAYOUT the JSON the build
// writes from the form; LIGHTHOUSE_BENCH_REQUESTS=1 prints, on stderr, the files the page fetched
// in the first run of each kind and their sizes as sent. Lighthouse drives Debian's Chromium
// (CHROMIUM, or chromium on PATH) through chrome-launcher; nothing is downloaded. The server is a
// few lines of Node's own, since it has to compress exactly as Apache does and send each page its
// policy.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { delimiter, extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { policyOf } from '../tests/browser.mjs';

const [siteArgument, layoutArgument, runsArgument] = process.argv.slice(2);
if (!siteArgument || !layoutArgument) throw new Error('usage: node lighthouse_bench.mjs SITE_FOLDER LAYOUT [RUNS]');
const site = resolve(siteArgument);
const layout = JSON.parse(await readFile(layoutArgument, 'utf8'));
const runs = Number(runsArgument ?? 3);
// The policy the build wrote beside the page.
const contentSecurityPolicy = policyOf(site);

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.woff2': 'font/woff2',
    '.png': 'image/png',
};
// What Debian's Apache compresses as installed (mod_deflate's deflate.conf), of the types the page
// has; fonts, images and the manifest go as they are.
const compressed = new Set(['text/html', 'text/javascript', 'text/css', 'application/wasm']);

// The plain page: each component as a positioned element of the form's box, in the system's sans
// serif, bold as designed, at the designed sizes.
function plainPage() {
    const escape = text => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
    const rules = [
        'html,body{margin:0}',
        `.f{position:relative;width:${layout.bounds.width}px;height:${layout.bounds.height}px;background:#efefef;font:${layout.font.bold ? 'bold ' : ''}${layout.font.pixelHeight}px sans-serif}`,
        '.f>*{position:absolute;white-space:pre;margin:0}',
    ];
    const markup = layout.components.map(({ clicked, keepsDesignedSize, bounds, font, caption }, index) => {
        const size = keepsDesignedSize ? `width:${bounds.width}px;height:${bounds.height}px;` : '';
        rules.push(`.c${index}{left:${bounds.left}px;top:${bounds.top}px;${size}font:${font.bold ? 'bold ' : ''}${font.pixelHeight}px sans-serif}`);
        return clicked
            ? `<button class="c${index}" type="button">${escape(caption)}</button>`
            : `<span class="c${index}">${escape(caption)}</span>`;
    });
    const style = rules.join('');
    const html = `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8">`
        + `<meta name="viewport" content="width=device-width, initial-scale=1"><title>Form1</title>`
        + `<style>${style}</style></head><body><main class="f">${markup.join('')}</main></body></html>`;
    // The policy lets exactly its one inline style sheet apply.
    const hash = `'sha256-${createHash('sha256').update(style).digest('base64')}'`;
    return { html: Buffer.from(html), policy: contentSecurityPolicy.replace("style-src 'self'", `style-src 'self' ${hash}`) };
}

// The site at /arraysum/ and the plain page at /plain/; `compression.on` says whether answers are
// compressed as Debian's Apache would.
async function serve(compression) {
    const plain = plainPage();
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        let body, type, policy = contentSecurityPolicy;
        try {
            if (path === '/plain/') {
                [body, type, policy] = [plain.html, contentTypes['.html'], plain.policy];
            } else if (path.startsWith('/arraysum/')) {
                const inSite = path.slice('/arraysum'.length);
                const file = normalize(join(site, inSite.endsWith('/') ? `${inSite}index.html` : inSite));
                if (!file.startsWith(site)) throw new Error('outside the site');
                [body, type] = [await readFile(file), contentTypes[extname(file)] ?? 'application/octet-stream'];
            } else {
                throw new Error('no such file');
            }
        } catch {
            response.writeHead(404, { 'Content-Security-Policy': contentSecurityPolicy }).end();
            return;
        }
        const headers = { 'Content-Type': type, 'Content-Security-Policy': policy };
        if (compression.on && compressed.has(type.split(';')[0])) {
            headers.Vary = 'Accept-Encoding';
            if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
                headers['Content-Encoding'] = 'gzip';
                body = gzipSync(body, { level: 6 });
            }
        }
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers).end(body);
    });
    await new Promise(done => server.listen(0, '127.0.0.1', done));
    return server;
}

// Debian's Chromium, as the tests find it.
const chromePath = process.env.CHROMIUM ?? (process.env.PATH ?? '').split(delimiter).map(dir => join(dir, 'chromium')).find(existsSync);
if (!chromePath) throw new Error('chromium is not on PATH (or set CHROMIUM)');
const compression = { on: false };
const server = await serve(compression);
const origin = `http://127.0.0.1:${server.address().port}`;
const presets = { mobile: undefined, desktop: desktopConfig };
const pages = ['arraysum', 'plain'];
const samples = {};

// One Lighthouse run of a page, in a browser of its own with a new profile, as the Lighthouse
// command starts one: a first visit in every way. A browser kept from run to run still clears the
// cache between them, but remembers the pages' icons and stops asking for them, which Lighthouse
// counts among what the paint waited for. Its simulated paints, and what it fetched.
async function audit(page, preset) {
    const chrome = await chromeLauncher.launch({
        chromePath,
        chromeFlags: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    });
    let lhr;
    try {
        ({ lhr } = await lighthouse(`${origin}/${page}/`, {
            port: chrome.port, logLevel: 'error',
            onlyAudits: ['first-contentful-paint', 'largest-contentful-paint', 'network-requests'],
        }, presets[preset]));
    } finally {
        await chrome.kill();
    }
    const value = id => {
        const { numericValue, errorMessage } = lhr.audits[id];
        if (numericValue === undefined) throw new Error(`Lighthouse on ${page}: ${errorMessage ?? lhr.runtimeError?.message}`);
        return numericValue;
    };
    return { fcp: value('first-contentful-paint'), lcp: value('largest-contentful-paint'),
        bytes: lhr.audits['network-requests'].details.items.map(({ url, transferSize }) => [url.replace(origin, ''), transferSize]) };
}

try {
    for (const serving of ['plain', 'compressed']) {
        compression.on = serving === 'compressed';
        for (const preset of Object.keys(presets)) {
            for (let run = 0; run < runs; ++run) {
                for (const page of run % 2 ? [...pages].reverse() : pages)
                    ((samples[`${serving} ${preset}`] ??= {})[page] ??= []).push(await audit(page, preset));
            }
        }
    }
} finally {
    server.close();
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const ms = value => `${Math.round(value).toLocaleString('en-US')} ms`;
console.log('| served | preset | arraysum LCP | plain page LCP | ratio | arraysum FCP | plain page FCP | ratio |');
console.log('| --- | --- | --- | --- | --- | --- | --- | --- |');
for (const [key, { arraysum, plain }] of Object.entries(samples)) {
    const [serving, preset] = key.split(' ');
    // A round's two runs are of the same moment of the machine, which the ratio leaves out.
    const cells = ['lcp', 'fcp'].map(metric => {
        const ratio = median(arraysum.map((run, round) => run[metric] / plain[round][metric]));
        return `${ms(median(arraysum.map(run => run[metric])))} | ${ms(median(plain.map(run => run[metric])))} | ${ratio.toFixed(2)}x`;
    });
    console.log(`| ${serving === 'plain' ? 'uncompressed' : 'gzip (as Debian\'s Apache)'} | ${preset} | ${cells.join(' | ')} |`);
}
if (process.env.LIGHTHOUSE_BENCH_REQUESTS) {
    for (const [key, { arraysum }] of Object.entries(samples))
        console.error(key, JSON.stringify(arraysum[0].bytes));
}
