#include "button.h"

#include "eventboundary.h"

TButton::TButton(std::string name, HWND parent, int id)
    : TObject(std::move(name), L"BUTTON", BS_PUSHBUTTON, parent, id)
{
}

void TButton::Click()
{
    if (onClick_)
        RunEvent([this] { onClick_(this); });
}
