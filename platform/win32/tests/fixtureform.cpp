/*
 * Loads the design of the form resource a test names, through LoadFormDesign.
 */
#include "fixtureform.h"

#include "formresource.h"

#include <string>

FormDesign LoadFixtureDesign(std::string_view resourceName)
{
    return LoadFormDesign(std::string(resourceName));
}
