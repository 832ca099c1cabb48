#include "label.h"

TLabel::TLabel(emscripten::val element, std::string name, std::string caption)
    : TObject(std::move(element), StaticClassName, std::move(name))
    , caption_(std::move(caption))
{
}

void TLabel::SetCaption(std::string_view caption)
{
    caption_ = caption;
    // As text, never as markup.
    Element().set("textContent", caption_);
}
