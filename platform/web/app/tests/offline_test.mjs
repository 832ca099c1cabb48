// The program's page as a classroom meets it: opened again with the network gone, after the
// teacher has put a new build into its folder, and from a folder deep in a school's web server.
// Each case has a browser profile and a server of its own, so each starts with nothing kept.
// Run as `node offline_test.mjs chromium|firefox SITE_FOLDER PYTHON PAGE_SCRIPT`: the last two
// write a folder's service worker, as the build does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { promisify } from 'node:util';
import { click, readySelector, startSession, texts, waitForText } from '../../tests/browser.mjs';

const [site, python, pageScript] = process.argv.slice(3);
const rows = ['Label1', 'Label2', 'Label3'];

async function withSession(options, body) {
    const session = await startSession(options);
    try {
        await body(session);
    } finally {
        await session.close();
    }
}

// Once the worker controls the page, it has kept every file.
const waitForWorker = page => page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 })
    .catch(error => assert.fail(`no service worker took over the page: ${error.message}`));
const cacheNames = page => page.evaluate(() => caches.keys());

async function reload(page) {
    await page.reload();
    await page.waitForSelector(readySelector, { timeout: 20000 });
}

// A fill and a sum with the mouse, checked against the numbers shown.
async function assertButtonsWork(page) {
    const before = (await texts(page, rows)).join();
    await click(page, 'Button1');
    await page.waitForFunction((selector, before) =>
        [...document.querySelectorAll(selector)].map(label => label.textContent).join() !== before,
    { timeout: 5000 }, rows.map(name => `[data-name="${name}"]`).join(), before);
    const numbers = (await texts(page, rows)).flatMap(row => row.split(', ').map(Number));
    assert.equal(numbers.length, 30);
    await click(page, 'Button2');
    await waitForText(page, 'Label4', { equals: String(numbers.filter(n => n > 0).reduce((a, b) => a + b, 0)) });
}

test('with the network gone, a reload shows the window and both buttons work', () => withSession({}, async session => {
    const page = await session.open('/');
    await waitForWorker(page);
    // What the page loads: the whole folder but the worker, which the browser keeps itself, the
    // icons only the manifest names, which a browser fetches when it installs the page, and the
    // page's security policy, which its server reads.
    const pageText = await readFile(join(site, 'index.html'), 'utf8');
    const manifestOnly = JSON.parse(await readFile(join(site, 'manifest.webmanifest'), 'utf8')).icons
        .map(icon => icon.src).filter(src => !pageText.includes(`"${src}"`));
    const loaded = (await readdir(site, { recursive: true, withFileTypes: true }))
        .filter(entry => entry.isFile()).map(entry => relative(site, join(entry.parentPath, entry.name)))
        .filter(file => file !== 'serviceworker.js' && file !== 'index.csp' && !manifestOnly.includes(file));
    const kept = await page.evaluate(async () => {
        const [name, ...more] = await caches.keys();
        const cache = await caches.open(name);
        return { more, urls: (await cache.keys()).map(request => request.url) };
    });
    assert.deepEqual(kept.more, [], 'more than one cache');
    assert.deepEqual(kept.urls.map(url => url.slice(`${session.origin}/`.length)).sort(), loaded.sort());

    await session.disconnect();
    await assert.rejects(fetch(session.origin), 'the server still answers');

    await reload(page);
    await assertButtonsWork(page);
    assert.deepEqual(await page.problems(), [], 'the page reported errors');
}));

test('a new build copied into the folder shows on the next load once it is all there; the old one goes', async () => {
    const [folder, next] = await Promise.all(['arraysum-site-', 'arraysum-next-'].map(name => mkdtemp(join(tmpdir(), name))));
    try {
        await cp(site, folder, { recursive: true });
        // The build again with a changed page, as a new version of the sources would give it.
        await cp(site, next, { recursive: true });
        const worker = await readFile(join(next, 'serviceworker.js'), 'utf8');
        const kept = [...worker.matchAll(/'([^']+)': ?'[0-9a-f]{16}'/g)].map(match => match[1]);
        const nextPage = join(next, 'index.html');
        await writeFile(nextPage, (await readFile(nextPage, 'utf8')).replace('<html ', '<html data-build="next" '));
        await promisify(execFile)(python, [pageScript, 'serviceworker', `--folder=${next}`, '--page=index.html', ...kept]);
        const build = page => page.evaluate(() => document.documentElement.dataset.build ?? 'first');

        await withSession({ site: folder }, async session => {
            const page = await session.open('/');
            await waitForWorker(page);
            const [oldCache] = await cacheNames(page);

            // Caught half-copied, the folder has the new worker but the old page: the new worker
            // must not take over, or it would keep the old page as the new version.
            await cp(join(next, 'serviceworker.js'), join(folder, 'serviceworker.js'));
            const installed = await page.evaluate(async () => {
                const registration = await navigator.serviceWorker.getRegistration();
                const found = new Promise(resolve => registration.addEventListener('updatefound', () => resolve(registration.installing)));
                await registration.update();
                const worker = await Promise.race([found, new Promise(resolve => setTimeout(resolve, 10000, null))]);
                while (worker && !['redundant', 'activated'].includes(worker.state))
                    await new Promise(resolve => worker.addEventListener('statechange', resolve, { once: true }));
                return worker?.state ?? 'no new worker';
            });
            assert.equal(installed, 'redundant');
            await reload(page);
            assert.equal(await build(page), 'first');
            assert.ok((await cacheNames(page)).includes(oldCache), 'the old version is no longer kept');

            await cp(nextPage, join(folder, 'index.html'));
            await reload(page);
            await page.waitForFunction(selector => document.documentElement.dataset.build === 'next' && document.querySelector(selector),
                { timeout: 20000 }, readySelector).catch(async () => assert.fail(`still the build ${await build(page)}`));
            await page.waitForFunction(old => caches.keys().then(names => names.length === 1 && names[0] !== old), { timeout: 5000 }, oldCache)
                .catch(async () => assert.fail(`kept after the update: ${await cacheNames(page)}, before it: ${oldCache}`));
            await assertButtonsWork(page);

            // The new build is the one kept now.
            await session.disconnect();
            await reload(page);
            assert.equal(await build(page), 'next');
            await assertButtonsWork(page);
            assert.deepEqual(await page.problems(), [], 'the page reported errors');
        });
    } finally {
        await Promise.all([folder, next].map(dir => rm(dir, { recursive: true, force: true })));
    }
});

test('from a folder under a path of the server, the page, its worker and its manifest stay in the folder', () => {
    const prefix = '/classes/7b/arraysum/';
    return withSession({ prefix }, async session => {
        const folder = session.origin + prefix;
        const page = await session.open(prefix);
        await waitForWorker(page);
        assert.equal(await page.evaluate(() => navigator.serviceWorker.ready.then(registration => registration.scope)), folder);
        await assertButtonsWork(page);

        // What installing browsers read: the start and scope are the folder, the icons are in it
        // at the sizes they name.
        const manifest = await page.evaluate(async () => {
            const url = document.querySelector('link[rel="manifest"]').href;
            const manifest = await (await fetch(url)).json();
            const resolve = relative => new URL(relative, url).href;
            const icons = await Promise.all(manifest.icons.map(async icon => {
                const image = await createImageBitmap(await (await fetch(resolve(icon.src))).blob());
                return { src: resolve(icon.src), sizes: icon.sizes, drawn: `${image.width}x${image.height}` };
            }));
            return { ...manifest, start_url: resolve(manifest.start_url), scope: resolve(manifest.scope), icons };
        });
        assert.equal(manifest.name, 'arraysum');
        assert.equal(manifest.short_name, 'arraysum');
        assert.equal(manifest.display, 'standalone');
        assert.equal(manifest.start_url, folder);
        assert.equal(manifest.scope, folder);
        for (const icon of manifest.icons) {
            assert.ok(icon.src.startsWith(folder), `${icon.src} is outside the folder`);
            assert.equal(icon.drawn, icon.sizes, `${icon.src}`);
        }
        for (const size of ['192x192', '512x512'])
            assert.ok(manifest.icons.some(icon => icon.sizes === size), `no icon of ${size}`);
        if (session.browserName === 'chromium') {
            const devtools = await page.createCDPSession();
            const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
            assert.deepEqual(installabilityErrors, []);
        }

        // The page works from there with the network gone as well.
        await session.disconnect();
        await reload(page);
        await assertButtonsWork(page);
        assert.deepEqual(await page.problems(), [], 'the page reported errors');
    });
});
