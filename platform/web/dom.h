#pragma once

#include <emscripten/val.h>

// The page's document, for the parts of the layer that reach beyond the elements they own.
inline emscripten::val Document()
{
    return emscripten::val::global("document");
}
