#pragma once

// The seam between the code every back end shares and the back end the build chooses (qt/, web/,
// win32/ beside this file): what a back end provides, said once.
//
// Headers in the back end's folder, which its library `platform` puts on the include path. The
// shared code includes them by these names, and components.h checks the classes against the
// contract the forms are written against:
//   object.h       TObject, what a handler receives as the component its event came from
//   label.h        TLabel, a label of the contract
//   button.h       TButton, a button of the contract
//   form.h         TForm, derived from FormBase, and its static
//                  std::string ResourcePath(std::string_view className): where LoadFormDesign
//                  finds the resource of a form class (of a fixture form, by its resource name)
//   application.h  TApplication, derived from ApplicationBase
//   toolkit.h      all of these, as the forms and the program entry include them
// The back end's form makes each component of its design in one function, a switch over the
// ComponentClass with no default (MakeComponent), and hands it to FormBase::AddComponent.
//
// CMake, in the back end's folder, which the build's ARRAYSUM_BACKEND names (cmake/backend.cmake):
//   backend.cmake: what the toolchain needs, and the hooks the shared CMake calls, among them
//   platform_add_form(TARGET NAME FILE), which builds the form resource FILE, named NAME, into the
//   programs that link TARGET, where LoadFormDesign(TForm::ResourcePath(NAME)) finds it;
//   platform/qt/backend.cmake lists them all;
//   CMakeLists.txt: the static library `platform`, of ${platform_shared_sources} and the back
//   end's own sources, linking formdesign publicly; under BUILD_TESTING its tests/, which build the
//   cases every back end shares with platform_add_shared_test (platform/tests/CMakeLists.txt).
// No shared CMake file names a back end; tools/ asks only whether the build's compiler makes
// programs for this machine.
//
// The functions below, defined by the back end: LoadFormDesign with its form, the others in its
// application.cpp.

#include "formdesign.h"

#include <string>
#include <string_view>
#include <vector>

// Reads the form resource at path with the toolkit's own XML parser, then the shared rules
// (ReadFormDesign); throws std::runtime_error saying which resource and what is wrong with it.
FormDesign LoadFormDesign(const std::string& path);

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
