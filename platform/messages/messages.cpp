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

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string filled;
    for (const char c : text) {
        const auto place = static_cast<std::size_t>(c);
        if (place >= 1 && place <= values.size())
            filled += values.begin()[place - 1];
        else
            filled += c;
    }
    return filled;
}

} // namespace messages
