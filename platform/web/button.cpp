#include "button.h"

TButton::TButton(emscripten::val element, std::string name, std::string caption)
    : TObject(std::move(element), StaticClassName, std::move(name))
    , caption_(std::move(caption))
    , click_(Element(), "click", [this](emscripten::val) {
        if (onClick_)
            onClick_(this);
    })
{
}

void TButton::SetCaption(std::string_view caption)
{
    caption_ = caption;
    Element().set("textContent", caption_);
}
