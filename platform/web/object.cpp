#include "object.h"

TObject::TObject(emscripten::val element, std::string_view className, std::string name)
    : NamedObject(std::move(name))
    , className_(className)
    , element_(std::move(element))
{
}

TObject::~TObject()
{
    element_.call<void>("remove");
}
