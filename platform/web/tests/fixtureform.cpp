/*
 * Turns a bare resource name into its path: TFORM1 loads /forms/TFORM1.
 */
#include "fixtureform.h"

#include "form.h"

FormDesign LoadFixtureDesign(std::string_view resourceName)
{
    return LoadFormDesign("/forms/" + std::string(resourceName));
}
