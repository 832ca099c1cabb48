#pragma once

#include "backend.h"
#include "form.h" // the back end's (backend.h)

#include <string_view>

// Reads the fixture form resource of this name (TTESTFORM, ...) the way the back end under test
// reads every form: with its own XML parser, then the shared rules.
inline FormDesign LoadFixtureDesign(std::string_view resourceName)
{
    return LoadFormDesign(TForm::ResourcePath(resourceName));
}
