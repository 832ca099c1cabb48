"""The C++ catalogue's source (messagecatalogue.cpp): each message's texts, one a language, with
each {name} as the byte of its place among the names (1 for the first), which messages::Fill
takes."""

from catalogue import PLACEHOLDER


def cpp_string(text):
    # Octal escapes, which end after three digits, whatever character follows.
    out = '"'
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out += "\\" + char
        elif 32 <= byte < 127:
            out += char
        else:
            out += "\\%03o" % byte
    return out + '"'


def text(catalogue, header_name):
    lines = [
        "// Written by the build (platform/messages/messages.py): edit messages.pot and its translations.",
        f'#include "{header_name}"',
        '#include "messages.h"',
        "",
        "namespace messages {",
        "",
        "std::string_view Code(Language language)",
        "{",
        "    switch (language) {",
    ]
    lines += [f'    case Language::{code}: return "{code}";' for code in catalogue.languages]
    lines += ["    }", '    return "";', "}"]
    for context, message in catalogue.messages.items():
        def marked(text):
            return PLACEHOLDER.sub(lambda match: chr(message.names.index(match.group(1)) + 1), text)
        texts = ", ".join(cpp_string(marked(catalogue.translations[code][context])) for code in catalogue.languages)
        lines += [
            "",
            f"std::string {context}::Text(Language language) const",
            "{",
            f"    static constexpr std::string_view texts[] = {{{texts}}};",
            f"    return Fill(texts[static_cast<int>(language)], {{{', '.join(message.names)}}});",
            "}",
        ]
    lines += ["", "} // namespace messages", ""]
    return "\n".join(lines)
