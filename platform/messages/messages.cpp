#include "messages.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace messages {

namespace {

// Chosen once as the program starts, read from any thread.
std::atomic<Language> spoken = Languages[0];

// The primary language of a tag or locale name, in lower case: "ru" of "ru-RU" and "ru_RU.UTF-8".
std::string Primary(const std::string& tag)
{
    std::string primary = tag.substr(0, tag.find_first_of("-_.@"));
    std::transform(primary.begin(), primary.end(), primary.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return primary;
}

} // namespace

Language Nearest(const std::vector<std::string>& preferred)
{
    for (const std::string& tag : preferred) {
        const std::string primary = Primary(tag);
        for (const Language language : Languages) {
            if (Code(language) == primary)
                return language;
        }
    }
    return Languages[0];
}

void Speak(Language language)
{
    spoken = language;
}

Language Spoken()
{
    return spoken;
}

std::string Fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    // The build checked that every brace of a message opens a name the message has.
    std::string filled;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find('{', at);
        filled += text.substr(at, open - at);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find('}', open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        for (const auto& [key, value] : values) {
            if (key == name)
                filled += value;
        }
        at = close + 1;
    }
    return filled;
}

} // namespace messages
