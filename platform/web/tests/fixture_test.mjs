// The fixture pages in a real browser: the error box of handlers that throw and of a form whose
// resource is missing, in the language the browser's user prefers, and the shared rules of the
// form resource run against the browser's DOMParser. Run as `node fixture_test.mjs BROWSER
// FOLDER MESSAGES`, MESSAGES the program's message catalogue (JSON).
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { axeViolations, click, clickOn, press, readCatalogue, said, startSession, texts } from './browser.mjs';

const catalogue = readCatalogue(process.argv[4]);
const session = await startSession();
after(() => session.close());

// The application is titled with its program's name, the page's.
const applicationTitle = path => path.match(/([^/]+)\.html$/)[1];

function errorBox(page) {
    return page.evaluate(() => {
        const dialog = document.querySelector('dialog');
        return dialog && {
            open: dialog.open,
            modal: dialog.matches(':modal'),
            title: dialog.querySelector('h1, h2, h3')?.textContent,
            message: dialog.querySelector('p')?.textContent,
        };
    });
}

const waitForBox = (page, open) => page.waitForFunction(
    open => (document.querySelector('dialog')?.open ?? false) === open, { timeout: 5000 }, open);

async function withPage(path, ready, body, { expected = () => false } = {}) {
    const page = await session.open(path, { ready });
    try {
        await body(page);
        assert.deepEqual((await page.problems()).filter(problem => !expected(problem)), [], 'the page reported errors');
    } finally {
        await page.close();
    }
}

// Which button throws what, and how the box is closed; each row clicks again after the last
// box closed, so every row but the first also shows that the page goes on taking clicks.
const throwingClicks = [
    ['Button1', 'Out of paper.', 'a click on OK'],
    ['Button2', said(catalogue, 'en', 'UnknownError'), 'Esc'],
    ['Button1', 'Out of paper.', 'Enter on OK'],
    ['Button2', said(catalogue, 'en', 'UnknownError'), 'Space on OK'],
];
const closeBox = {
    'a click on OK': page => clickOn(page, 'dialog button'),
    'Esc': page => press(page, 'Escape'),
    'Enter on OK': page => press(page, 'Enter'),
    'Space on OK': page => press(page, ' '),
};

const faultPage = '/faultform.html';
test('an exception escaping a handler shows the error box, and the page goes on', async t => {
    await withPage(faultPage, '[data-ready]', async page => {
        for (const [index, [button, message, closing]] of throwingClicks.entries()) {
            await t.test(`${button} throws, closed by ${closing}`, async () => {
                await click(page, button);
                await waitForBox(page, true);
                assert.deepEqual(await errorBox(page), { open: true, modal: true, title: applicationTitle(faultPage), message });
                // The handler ran up to its throw.
                const counted = `${button} ${index + 1}`;
                assert.deepEqual(await texts(page, ['Label1']), [counted]);

                // While the box is open the form takes no click.
                await click(page, button === 'Button1' ? 'Button2' : 'Button1');
                assert.deepEqual(await texts(page, ['Label1']), [counted]);
                assert.equal((await errorBox(page)).open, true);

                await closeBox[closing](page);
                await waitForBox(page, false);
            });
        }
    });
});

test('axe-core finds nothing wrong with the error box open, nor before it', async () => {
    await withPage(faultPage, '[data-ready]', async page => {
        assert.deepEqual(await axeViolations(page), []);
        await click(page, 'Button1');
        await waitForBox(page, true);
        assert.deepEqual(await axeViolations(page), []);
        // The box's title ranks below the page's one top-level heading.
        assert.deepEqual(await page.$$eval('h1', headings => headings.map(heading => heading.textContent)), ['Test form']);
    });
});

// In Russian for a user who prefers it, in English for one who prefers English or German, which
// the catalogue does not have.
const missingPage = '/missingform.html';
for (const [languages, language] of [[['ru-RU', 'ru'], 'ru'], [['en-US', 'en'], 'en'], [['de-DE', 'de'], 'en']]) {
    test(`a form whose resource is missing shows the error box at start, naming it, for a user of ${languages[0]}`, async () => {
        const own = await startSession({ languages });
        try {
            const page = await own.open(missingPage, { ready: 'dialog[open]' });
            const box = await errorBox(page);
            assert.equal(box.title, applicationTitle(missingPage));
            assert.equal(box.message, said(catalogue, language, 'CannotOpenFormResource',
                { resource: '/forms/TMISSINGRESOURCEFORM', reason: said(catalogue, language, 'NoSuchResource') }));
            assert.deepEqual(await page.$eval('dialog', dialog => [dialog.lang, dialog.querySelector('button').textContent]),
                [language, said(catalogue, language, 'ErrorBoxOk')]);
            assert.equal(await page.$('[data-name]'), null, 'a form is shown');
            assert.deepEqual(await page.problems(), []);
        } finally {
            await own.close();
        }
    });
}

test('the rules of the form resource hold with the browser\'s DOMParser', async () => {
    await withPage('/formdesign_test.html', 'body[data-exit-code]', async page => {
        assert.equal(await page.$eval('body', body => body.dataset.exitCode), '0', await page.output());
        const [, passed] = (await page.title()).match(/^(\d+) passed, 0 failed$/) ?? [];
        assert.ok(Number(passed) > 0, `no test ran: ${await page.title()}`);
    }, {
        // Firefox reports what its DOMParser cannot parse as a page error, as the case of a
        // broken resource makes it; Chromium styles the error element of the parsed document
        // with a style attribute, which the security policy refuses (the element is never shown).
        expected: problem => problem.startsWith('page error: XML Parsing Error: syntax error')
            || problem === 'console: policy violation: style-src-attr refused inline'
            || problem.startsWith('console: Applying inline style violates the following Content Security Policy directive'),
    });
});
