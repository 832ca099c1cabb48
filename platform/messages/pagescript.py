"""The page's catalogue (pagemessages.js): the messages the page's own scripts say before the
program has loaded, and the language they say them in.

Top-level names, which the build's minifier shortens: each message the place of its text,
Message_CONTEXT; say(Message_CONTEXT, {name: value}) its text in the page's language. The
language is chosen as messages::Nearest does (messages.cpp): the first the browser's user prefers
that the catalogue has, by its primary subtag; the template's language otherwise. Both are tested
against one table of cases (tests/nearest_cases.tsv).
"""

import json

from catalogue import SOURCE_LANGUAGE


def text(catalogue):
    page = [context for context, message in catalogue.messages.items() if message.page]
    texts = {code: [catalogue.translations[code][context] for context in page] for code in catalogue.languages}
    return (
        "// Written by the build (platform/messages/messages.py): the page's own words, for the\n"
        "// scripts that speak before the program has loaded, in the language the browser prefers.\n"
        + "".join(f"const Message_{context} = {index};\n" for index, context in enumerate(page))
        + f"const messageTexts = {json.dumps(texts, ensure_ascii=False, separators=(',', ':'))};\n"
        "const messageLanguage = (navigator.languages || [navigator.language]).map(tag => String(tag).split(/[-_.@]/)[0].toLowerCase())\n"
        f"    .find(code => Object.hasOwn(messageTexts, code)) || '{SOURCE_LANGUAGE}';\n"
        "const say = (message, values = {}) => messageTexts[messageLanguage][message].replace(/\\{(\\w+)\\}/g, (_, name) => values[name]);\n"
    )
