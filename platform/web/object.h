#pragma once

#include "formdesign.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>

// A length in CSS pixels, which are design pixels: both are 1/96 inch.
std::string CssPixels(double pixels);

// The font as CSS's font shorthand, for loading it before anything is measured.
std::string CssFont(const DesignFont& font);

// Anything a form is made of, the form included: a named element of the page. It is what a
// handler receives as the component its event came from.
class TObject {
public:
    virtual ~TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    const std::string& Name() const { return name_; }
    // The class as forms name it (TLabel, TButton, ...).
    std::string_view ClassName() const { return className_; }
    // The page element that shows it (a handle: copies name the same element).
    emscripten::val Element() const { return element_; }

    // Draws the object's text with the font a design asks for.
    void SetFont(const DesignFont& font);

protected:
    // A new element of the tag's kind, marked with the class and with the name (data-name) by
    // which pages and their tests find it.
    TObject(const char* tag, std::string_view className, std::string name);

private:
    std::string name_;
    std::string_view className_;
    emscripten::val element_;
};
