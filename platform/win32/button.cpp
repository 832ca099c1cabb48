/*
 * Makes a BUTTON control and runs its clicks inside RunEvent.
 */
#include "button.h"

#include "eventboundary.h"

TButton::TButton(std::string name, HWND parent, const ChildWindow& window)
    : TObject(std::move(name), L"BUTTON", BS_PUSHBUTTON, parent, window)
{
}

void TButton::Click()
{
    // Without a handler a click does nothing.
    if (onClick_)
        RunEvent([this] { onClick_(this); });
}
