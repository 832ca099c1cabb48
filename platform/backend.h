#pragma once

// What each back end supplies to the code every back end shares, besides its classes: the few
// things only the toolkit can do. Defined in the back end's application.cpp.

#include <string>
#include <string_view>
#include <vector>

namespace backend {

// The standard error box: the message under the title, modal where the toolkit can block.
void ShowErrorBox(const std::string& title, const std::string& message);

// One line for whoever reads the program's diagnostics (the terminal, the browser's console).
void WriteDiagnostic(const std::string& line);

// The languages the user prefers, most preferred first, as the platform keeps them (BCP 47 tags
// or locale names); the program speaks the first its catalogue has (messages.h).
std::vector<std::string> PreferredLanguages();

// The text in lower case, by the toolkit's Unicode rules; UTF-8 in and out.
std::string LowerCase(std::string_view text);

} // namespace backend
