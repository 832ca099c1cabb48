"""The C++ catalogue's header (messagecatalogue.h): the languages, and one struct a message whose
fields are its {names}, so that a call that gives a wrong name does not compile."""


def text(catalogue):
    lines = [
        "#pragma once",
        "",
        "// Written by the build (platform/messages/messages.py) from messages.pot and its translations:",
        "// edit those. One struct a message, its fields the values the message says, in the order of",
        "// their names; Text() says it in the language the program speaks (messages.h).",
        "",
        "#include <string>",
        "#include <string_view>",
        "",
        "namespace messages {",
        "",
        "// The languages of the catalogue, the one the program is written in first.",
        "enum class Language { " + ", ".join(catalogue.languages) + " };",
        "inline constexpr Language Languages[] = {" + ", ".join(f"Language::{code}" for code in catalogue.languages) + "};",
        "",
        "// The language's code, as its file of the catalogue is named.",
        "std::string_view Code(Language language);",
        "",
        "// The language every message's Text() is said in (messages.h).",
        "Language Spoken();",
    ]
    for context, message in catalogue.messages.items():
        lines += ["", "// " + message.id.replace("\n", " "), f"struct {context} {{"]
        lines += [f"    std::string_view {name};" for name in message.names]
        lines += ["", "    std::string Text() const { return Text(Spoken()); }", "    std::string Text(Language language) const;", "};"]
    lines += ["", "} // namespace messages", ""]
    return "\n".join(lines)
