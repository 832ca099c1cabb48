#pragma once

// The program's own words in the user's language: the catalogue the build writes from
// messages.pot and its translations (messagecatalogue.h, one struct a message), and which of its
// languages the program speaks. Standard C++ only: the rules of the form resource say their faults
// with it, on every back end and in the build's host tool. Each back end says which languages the
// user prefers (backend.h); until then the program speaks English.

#include "messagecatalogue.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace messages {

// The catalogue's language for a user who prefers these, most preferred first (BCP 47 tags such as
// ru-RU, or locale names such as ru_RU.UTF-8): the first that the catalogue has, by its primary
// language, so that de:ru gives Russian and en:ru English; English where it has none of them.
Language Nearest(const std::vector<std::string>& preferred);

// The language every message's Text() is said in from now on (Spoken()).
void Speak(Language language);

// A message's text as the build writes it, with each byte 1 to 9 in it replaced by the value in
// that place (1 the first): the build writes a message's {names} so, in the order of their names.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace messages
