#pragma once

#include "eventlistener.h"
#include "notifyevent.h"
#include "object.h"

#include <string>
#include <string_view>

// A push button: a <button> of the page, whose click by mouse, Enter or Space runs its OnClick
// handler.
class TButton : public TObject {
public:
    static constexpr std::string_view StaticClassName = "TButton";

    // Takes over the page's <button> that shows the caption.
    TButton(emscripten::val element, std::string name, std::string caption);

    using TObject::Caption;
    using TObject::SetCaption;

    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

private:
    TNotifyEvent onClick_;
    EventListener click_;
};
