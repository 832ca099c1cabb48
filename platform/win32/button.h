#pragma once

#include "notifyevent.h"
#include "object.h"

#include <string>
#include <string_view>

// A push button: a BUTTON control, a tab stop, whose click by mouse, Space or Enter runs its
// OnClick handler. What escapes the handler goes to the application's error box.
class TButton : public TObject {
public:
    TButton(std::string name, HWND parent, const ChildWindow& window);

    std::string Caption() const { return Text(); }
    void SetCaption(std::string_view caption) { SetText(Utf16(caption)); }

    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    // The form calls it for the button's BN_CLICKED, and for Enter while the button has the focus.
    void Click();

private:
    TNotifyEvent onClick_;
};
