#include "fixtureform.h"

#include "backend.h"
#include "form.h" // the back end's (backend.h)

// The fixtures are built into the test programs as the forms are into the program.
FormDesign LoadFixtureDesign(std::string_view resourceName)
{
    return LoadFormDesign(TForm::ResourcePath(resourceName));
}
