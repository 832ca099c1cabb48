#pragma once

#include "backend.h"
#include "button.h"
#include "eventlistener.h"
#include "formbase.h"
#include "formdesign.h"
#include "jsfunction.h"
#include "label.h"
#include "object.h"

#include <emscripten/val.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The back end's LoadFormDesign (backend.h) reads a resource built into the program, such as
// "/forms/TFORM1", with the browser's DOMParser.

// A window as a box on the page, built from the form resource named after its class (TFORM1 for
// TForm1): the resource gives every component with its properties, the tab order, and the name of
// the handler each button's click runs. The build wrote the box and its components into the page
// from the same resource (formmarkup.h: the page's main part, named by the caption, with the
// components in reading order), so the browser has drawn it before the program starts; the form
// takes those elements over by their names, and a page that does not show the resource's
// components with their captions is an error, not a form that runs other than it shows. The box
// has the designed outer size; a viewport smaller than the components shrinks it only down to
// their extent, below which the page scrolls, and the components never move.
class TForm : public TObject, public FormBase {
public:
    static constexpr std::string_view StaticClassName = "TForm";

    // The resource path a form class is built from.
    static std::string ResourcePath(std::string_view className);

    ~TForm() override;

    std::string Caption() const { return Design().caption; }

    // Titles the page with the form's caption and, once its fonts have loaded, marks it ready
    // (data-ready), with the focus on the first component of the tab order unless the keyboard
    // has put it in the form already.
    void Show();

protected:
    // Builds the form from its resource and the page's elements of it; throws
    // std::runtime_error saying which resource and what is wrong when it cannot.
    explicit TForm(std::string_view className);

private:
    TForm(std::string resource, FormDesign design);

    void FontsLoaded();
    void UpdateExtent();

    std::vector<std::unique_ptr<TObject>> components_;
    TObject* firstTabStop_ = nullptr;
    // Clicks on the form's face keep the focus where it is, as on the desktop.
    EventListener keepFocus_;
    bool shown_ = false;
    std::optional<JsFunction> fontsReady_;
    std::optional<JsFunction> resized_;
    emscripten::val resizeObserver_ = emscripten::val::null();
};
