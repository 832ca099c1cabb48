/*
 * Keeps a copy of the caption beside the page element: construction trusts the text already there,
 * SetCaption changes both, and destruction takes the element off the page.
 */
#include "object.h"

TObject::TObject(emscripten::val element, std::string_view className, std::string name, std::string caption)
    : NamedObject(std::move(name))
    , className_(className)
    , element_(std::move(element))
    , caption_(std::move(caption))
{
}

void TObject::SetCaption(std::string_view caption)
{
    caption_ = caption;
    Element().set("textContent", caption_);
}

TObject::~TObject()
{
    element_.call<void>("remove");
}
