#pragma once

#include "applicationbase.h"

// The process's one application object in a browser. main() returns while the page goes on
// taking clicks; what the object stands for lives on in the shared application state, so the
// object itself may go with main's stack.
class TApplication : public ApplicationBase {
public:
    // The page names the program (Module.thisProgram), which the title is taken from.
    explicit TApplication(char* programPath);

    // Shows the main form and hands the page its events: 0 then, 1 when there is no main form.
    // It returns at once; the form lives on with the page, which it has for the whole run.
    static int Run();
};
