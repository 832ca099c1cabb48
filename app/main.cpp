#include "components.h"
#include "unit1.h"

// The program takes no arguments: only its own path goes to the application object.
int main(int, char* argv[])
{
    TApplication application(argv[0]);
    application.Initialize();
    application.CreateForm(Form1);
    return application.Run();
}
