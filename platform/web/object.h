#pragma once

#include "namedobject.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>

// Anything a form is made of, the form included: a named element of the page, which the build
// wrote into it from the form resource (formmarkup.h) and the object takes over. It is what a
// handler receives as the component its event came from.
class TObject : public NamedObject {
public:
    virtual ~TObject();

    // The class as forms name it (TLabel, TButton, ...).
    std::string_view ClassName() const { return className_; }
    // The page element that shows it (a handle: copies name the same element).
    emscripten::val Element() const { return element_; }

protected:
    // Takes over the page's element of the object: marked with its class and its name
    // (data-name), by which pages and their tests find it. The object removes it when it goes.
    TObject(emscripten::val element, std::string_view className, std::string name, std::string caption = {});

    // What a component that shows a caption (a label, a button) makes public: the caption is
    // the element's text, never markup.
    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

private:
    std::string_view className_;
    emscripten::val element_;
    std::string caption_;
};
