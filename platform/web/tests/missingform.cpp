// A page whose one form has no resource: the error box says so at start, and no form is shown.
#include "components.h"
#include "testforms.h"

namespace {

TMissingResourceForm* MissingForm = nullptr;

} // namespace

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    application.Initialize();
    application.CreateForm(MissingForm);
    return application.Run();
}
