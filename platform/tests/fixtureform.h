#pragma once

#include "formdesign.h"

#include <string_view>

// Reads the fixture form resource of this name (TTESTFORM, ...) the way the back end under test
// reads every form: with its own XML parser, then the shared rules. Each back end's tests
// supply it.
FormDesign LoadFixtureDesign(std::string_view resourceName);
