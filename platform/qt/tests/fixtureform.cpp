/*
 * Names are used as given, so callers pass them in capitals.
 */
#include "fixtureform.h"

#include "form.h"

#include <string>

FormDesign LoadFixtureDesign(std::string_view resourceName)
{
    return LoadFormDesign(":/forms/" + std::string(resourceName));
}
