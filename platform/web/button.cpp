/*
 * The listener is declared after the handler, so it is removed before the handler it calls goes.
 */
#include "button.h"

TButton::TButton(emscripten::val element, std::string name, std::string caption)
    : TObject(std::move(element), StaticClassName, std::move(name), std::move(caption))
    , click_(Element(), "click", [this](emscripten::val) {
        if (onClick_)
            onClick_(this);
    })
{
}

