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

    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

private:
    std::string caption_;
    TNotifyEvent onClick_;
    EventListener click_;
};
