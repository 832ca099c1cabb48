#pragma once

#include "formdesign.h"

#include <string_view>

// Reads the fixture form resource of this name (TTESTFORM, ...) the way the reader under test
// reads every form: with its own XML parser, then the shared rules. fixtureform.cpp beside it is
// the back ends' (platform_add_shared_test builds it in); the build's tools have their own.
FormDesign LoadFixtureDesign(std::string_view resourceName);
