#pragma once

// What each back end supplies to the code every back end shares, besides its classes: the few
// things only the toolkit can do. Defined in the back end's application.cpp.

#include <string>
#include <string_view>

namespace backend {

// The standard error box: the message under the title, modal where the toolkit can block.
void ShowErrorBox(const std::string& title, const std::string& message);

// One line for whoever reads the program's diagnostics (the terminal, the browser's console).
void WriteDiagnostic(const std::string& line);

// The text in lower case, by the toolkit's Unicode rules; UTF-8 in and out.
std::string LowerCase(std::string_view text);

} // namespace backend
