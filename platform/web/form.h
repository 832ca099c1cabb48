#pragma once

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

// Reads the form resource at path (such as "/forms/TFORM1", built into the program) with the
// browser's DOMParser; throws std::runtime_error saying which file and what went wrong.
FormDesign LoadFormDesign(const std::string& path);

// A window as a box on the page, built from the form resource named after its class (TFORM1 for
// TForm1): the resource gives every component with its properties, the tab order, and the name of
// the handler each button's click runs. The box has the designed outer size; a viewport smaller
// than the components shrinks it only down to their extent, below which the page scrolls, and
// the components never move.
class TForm : public TObject, public FormBase {
public:
    static constexpr std::string_view StaticClassName = "TForm";

    // The resource path a form class is built from.
    static std::string ResourcePath(std::string_view className);

    ~TForm() override;

    std::string Caption() const { return Design().caption; }

    // Puts the form on the page, titles the page with its caption and, once its fonts have
    // loaded, shows it with the focus on the first button of the tab order.
    void Show();

protected:
    // Builds the form from its resource; throws std::runtime_error saying which resource and
    // what is wrong when it cannot.
    explicit TForm(std::string_view className);

private:
    TForm(std::string resource, FormDesign design);

    void FontsLoaded();
    void UpdateExtent();
    void MoveFocus(emscripten::val event);

    std::vector<std::unique_ptr<TObject>> components_;
    std::vector<TButton*> tabStops_;
    // Clicks on the form's face keep the focus where it is, as on the desktop.
    EventListener keepFocus_;
    bool shown_ = false;
    std::optional<EventListener> tabKey_;
    std::optional<JsFunction> fontsLoaded_;
    std::optional<JsFunction> fontsReady_;
    std::optional<JsFunction> resized_;
    emscripten::val resizeObserver_ = emscripten::val::null();
};
