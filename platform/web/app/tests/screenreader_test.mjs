// The page as a pupil who cannot see the screen uses it, in Chromium or Firefox with Orca running
// (run by scripts/sessions/screenreader.sh, which gives what Orca said): keyboard only but for a
// click into the page, outside the form, in Firefox; judged by what Orca says. Tab to the fill
// button, which Orca names; Space: Orca says the three rows shown, in order, once each (the form's
// polite status region gets them as one text); Tab to the sum button and Space: Orca says the sum
// shown. Orca at times takes seconds to speak: every step waits for the words.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { focusedName, press, startSession, texts, waitForText } from '../../tests/browser.mjs';

const session = await startSession({ screenReader: true });
after(() => session.close());
const layout = JSON.parse(readFileSync(process.argv[4], 'utf8'));
const caption = name => layout.components.find(component => component.name === name).caption;

// What Orca has said so far, one utterance an entry, read as the session script reads it.
const spoken = () => execFileSync('bash', ['-c', 'source "$SESSIONS/screenreader.sh"; orca_record=$ORCA_RECORD; spoken'],
    { encoding: 'utf8' }).split('\n').filter(line => line !== '');

// Waits until `heard`, given what was said after the first `from` utterances, is true; then
// returns what was said after them.
async function waitForSpeech(from, heard, what) {
    const deadline = Date.now() + 120000;
    for (;;) {
        const said = spoken().slice(from);
        if (heard(said)) return said;
        if (Date.now() > deadline) assert.fail(`Orca did not say ${what}; it said:\n${said.join('\n')}`);
        await new Promise(resolve => setTimeout(resolve, 100));
    }
}

// Tab until the focus is on the component; Orca names it.
async function tabTo(page, name) {
    const from = spoken().length;
    for (let i = 0; i < 10 && await focusedName(page) !== name; i++) await press(page, 'Tab');
    assert.equal(await focusedName(page), name);
    await waitForSpeech(from, said => said.some(line => line.startsWith(caption(name))), `the name of ${name}`);
}

// Firefox: once a page has loaded, Orca says its summary ("Page has 1 landmark, 1 heading.") and
// then reads it aloud from its first object, the fill button, moving its own focus along as it reads.
// A click or a Tab meanwhile lands on a button Orca already holds: Orca 48 then said nothing of the
// Tab ("Setting locus of focus to existing locus of focus" in its record). As a person would, wait
// until Orca has read to the end: its record says "textLines complete" after the summary. Chromium
// gives Orca neither.
async function waitForPageRead() {
    if (session.browserName !== 'firefox') return;
    await waitForSpeech(0, said => said.some(line => line.startsWith('Page has ')), 'the page\'s summary');
    const deadline = Date.now() + 120000;
    for (;;) {
        const record = readFileSync(process.env.ORCA_RECORD, 'utf8');
        if (record.indexOf('WEB: textLines complete', record.lastIndexOf("SPEECH OUTPUT: 'Page has ")) >= 0) return;
        if (Date.now() > deadline) assert.fail('Orca did not finish reading the page aloud');
        await new Promise(resolve => setTimeout(resolve, 100));
    }
}

// Firefox leaves the focus in the address bar of the tab puppeteer opens, where Orca stays, however
// the page's own focus moves: as a person would, click (with the X server's mouse) into the page,
// outside the form. Chromium gives the page the focus.
async function clickIntoPage(page) {
    if (session.browserName !== 'firefox') return;
    const [x, y, under] = await page.evaluate(() => {
        const [x, y] = [innerWidth - 20, innerHeight - 20];
        return [Math.round(mozInnerScreenX + x), Math.round(mozInnerScreenY + y), document.elementFromPoint(x, y)?.closest('main') ?? null];
    });
    assert.equal(under, null, 'the form is where the click goes');
    execFileSync('xdotool', ['mousemove', String(x), String(y), 'click', '1']);
}

const says = (said, text) => said.filter(line => line.replace(/\.$/, '') === text).length;
// The rows said, in the order said, wherever an utterance has them (the page says a fill's three
// as one utterance, a sentence each).
const rowsIn = said => said.flatMap(line => line.match(/-?\d{1,3}(, -?\d{1,3}){9}/g) ?? []);

test('Orca says the rows after a fill and the sum after a sum', async () => {
    const page = await session.open('/');
    await page.bringToFront();
    await waitForPageRead();
    await clickIntoPage(page);

    await tabTo(page, 'Button1');
    const filled = spoken().length;
    await press(page, ' ');
    await waitForText(page, 'Label3', { before: '' });
    const rows = await texts(page, ['Label1', 'Label2', 'Label3']);
    const said = await waitForSpeech(filled, said => rowsIn(said).length >= 3, 'the three rows');
    assert.deepEqual(rowsIn(said), rows, 'the rows, in order, once each');
    assert.equal(await focusedName(page), 'Button1');

    await tabTo(page, 'Button2');
    const summed = spoken().length;
    await press(page, ' ');
    await waitForText(page, 'Label4', { before: '' });
    const [sum] = await texts(page, ['Label4']);
    const expected = rows.join(', ').split(', ').map(Number).filter(n => n > 0).reduce((a, b) => a + b, 0);
    assert.equal(sum, String(expected));
    await waitForSpeech(summed, said => says(said, sum) === 1, 'the sum once');
    // Orca says what it is told in turn: had it taken the rows twice, it would have said them
    // again before the sum.
    assert.deepEqual(rowsIn(spoken().slice(filled)), rows, 'the rows, once, by the time the sum is said');
    await page.close();
});
