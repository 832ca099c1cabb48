/*
 * Passes the caption on only to be remembered; the page's text stays untouched.
 */
#include "label.h"

TLabel::TLabel(emscripten::val element, std::string name, std::string caption)
    : TObject(std::move(element), StaticClassName, std::move(name), std::move(caption))
{
}
