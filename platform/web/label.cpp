#include "label.h"

TLabel::TLabel(std::string name)
    : TObject("span", StaticClassName, std::move(name))
{
}

void TLabel::SetCaption(std::string_view caption)
{
    caption_ = caption;
    // As text, never as markup.
    Element().set("textContent", caption_);
}
