#pragma once

#include "object.h"

#include <string>
#include <string_view>

// A one-line label: a text element of the page that is as wide as its caption, keeping its left
// edge and its blanks; empty, it keeps the height of one line of its font. The page lays it out,
// so it is measured again whenever the caption or the font changes, and only with the font loaded.
// A new caption is read out politely, through the form's status region (formmarkup.h).
class TLabel : public TObject {
public:
    static constexpr std::string_view StaticClassName = "TLabel";

    // Takes over the page's element that shows the caption.
    TLabel(emscripten::val element, std::string name, std::string caption);

    using TObject::Caption;
    void SetCaption(std::string_view caption);
};
