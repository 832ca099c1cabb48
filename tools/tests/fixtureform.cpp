/*
 * Reads the form a test names from FIXTURE_FORMS, a string literal macro.
 */
#include "fixtureform.h"

#include "formfile.h"

#include <string>

FormDesign LoadFixtureDesign(std::string_view resourceName)
{
    return ReadFormFile(FIXTURE_FORMS "/" + std::string(resourceName));
}
