#pragma once

#include "applicationbase.h"
#include "liveregions.h"
#include "object.h"

#include <optional>

// The process's one application object on Win32: it titles the program after its executable
// (GetModuleFileNameW), owns the forms, and runs the message loop until the main form closes,
// with the keyboard of a dialog in every form (Tab, Shift+Tab, Enter, Space).
class TApplication : public ApplicationBase {
public:
    // The path main() receives is not used: the system's own record of the executable is
    // complete and in UTF-16, whatever the code page.
    explicit TApplication(char* programPath);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Shows the main form and runs until it closes: 0 then, 1 when there is no main form.
    int Run();

    // Delivers one message as the loop does: a form's keys through the dialog manager first.
    static void Deliver(const MSG& message);

private:
    // The labels' live regions, from the main form's first frame for as long as there are forms.
    std::optional<LiveRegions> liveRegions_;
};
