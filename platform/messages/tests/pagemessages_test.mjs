// The page's script (pagemessages.js, which the build writes) chooses the language as
// messages::Nearest does: the same table of cases, each run through the script as a browser with
// those preferred languages would run it.
// Usage: node pagemessages_test.mjs PAGEMESSAGES.js NEAREST_CASES.tsv
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import test from 'node:test';
import vm from 'node:vm';

const [script, table] = process.argv.slice(2).map(path => readFileSync(path, 'utf8'));

// The rows of the table: name, the languages preferred (separated by spaces), the code chosen.
const cases = table.split('\n').filter(line => line && !line.startsWith('#')).map(line => {
    const [name, preferred, nearest] = line.split('\t');
    assert.ok(name && nearest !== undefined, `not three fields separated by tabs: ${line}`);
    return {name, preferred: preferred.split(' ').filter(Boolean), nearest};
});

// What the script says its language is, in a page whose browser prefers these languages.
function pageLanguage(languages) {
    const page = vm.createContext({navigator: {languages, language: languages[0]}});
    vm.runInContext(script, page);
    return vm.runInContext('messageLanguage', page);
}

for (const {name, preferred, nearest} of cases) {
    test(name, () => assert.equal(pageLanguage(preferred), nearest));
}
