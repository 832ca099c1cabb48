#include "label.h"

TLabel::TLabel(std::string name)
    : TObject("span", StaticClassName, std::move(name))
{
    // A new caption is read out once the reader is done with what it was saying, as the desktop's
    // toolkit reports every change of a label's text: any label may be given one.
    Element().call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
}

void TLabel::SetCaption(std::string_view caption)
{
    caption_ = caption;
    // As text, never as markup.
    Element().set("textContent", caption_);
}
