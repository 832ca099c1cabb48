#include "button.h"

TButton::TButton(std::string name)
    : TObject("button", StaticClassName, std::move(name))
    , click_(Element(), "click", [this](emscripten::val) {
        if (onClick_)
            onClick_(this);
    })
{
    // Not a form's submit button: a click only runs the handler.
    Element().set("type", std::string("button"));
}

void TButton::SetCaption(std::string_view caption)
{
    caption_ = caption;
    Element().set("textContent", caption_);
}
