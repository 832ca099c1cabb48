#include "form.h"

#include "formresource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

using emscripten::val;

namespace {

val Document()
{
    return val::global("document");
}

// Browsers report a document they could not parse as one holding an element "parsererror" in a
// namespace (each browser its own), where a form resource's elements have none.
val ParserError(const val& document)
{
    const val found = document.call<val>("getElementsByTagName", std::string("parsererror"));
    const int count = found["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        if (!found[i]["namespaceURI"].isNull())
            return found[i];
    }
    return val::null();
}

// What the parser says is wrong: Chromium puts its message in a <div>, Firefox on the first line.
std::string ParserMessage(const val& error)
{
    const val detail = error.call<val>("querySelector", std::string("div"));
    std::string message = (detail.isNull() ? error : detail)["textContent"].as<std::string>();
    message = message.substr(0, message.find('\n'));
    return message;
}

// The next field of an element's fields (platform.js), taken off their front.
std::string_view TakeField(std::string_view& fields)
{
    const std::size_t end = std::min(fields.find('\0'), fields.size());
    const std::string_view field = fields.substr(0, end);
    fields.remove_prefix(std::min(end + 1, fields.size()));
    return field;
}

int TakeCount(std::string_view& fields)
{
    const std::string_view field = TakeField(fields);
    int count = 0;
    std::from_chars(field.data(), field.data() + field.size(), count);
    return count;
}

// One element and everything inside it, taken off the front of its fields.
XmlElement ElementOf(std::string_view& fields)
{
    XmlElement element;
    element.name = TakeField(fields);
    for (int count = TakeCount(fields); count > 0; --count) {
        std::string name(TakeField(fields));
        element.attributes.emplace_back(std::move(name), TakeField(fields));
    }
    element.text = TakeField(fields);
    for (int count = TakeCount(fields); count > 0; --count)
        element.children.push_back(ElementOf(fields));
    return element;
}

void SetStyle(const val& element, const char* property, const std::string& value)
{
    element["style"].call<void>("setProperty", std::string(property), value);
}

} // namespace

FormDesign LoadFormDesign(const std::string& path)
{
    const FormResource* resource = FormResource::Find(path);
    if (!resource)
        ThrowCannotOpen(path, "No such file or directory");

    const val document = val::global("DOMParser").new_().call<val>("parseFromString", std::string(resource->Text()), std::string("application/xml"));
    const val error = ParserError(document);
    if (!error.isNull())
        ThrowCannotLoad(path, ParserMessage(error));
    const std::string fields = val::module_property("platformElementFields")(document["documentElement"]).as<std::string>();
    std::string_view rest = fields;
    return ReadFormDesign(ElementOf(rest), path);
}

std::string TForm::ResourcePath(std::string_view className)
{
    return "/forms/" + FormResourceName(className);
}

TForm::TForm(std::string_view className)
    : TForm(ResourcePath(className), LoadFormDesign(ResourcePath(className)))
{
}

TForm::TForm(std::string resource, FormDesign design)
    : TObject("div", StaticClassName, design.name)
    , FormBase(std::move(resource), std::move(design))
    , keepFocus_(KeepFocusOnPress(Element()))
{
    const FormDesign& form = Design();
    // The page has no frame to take off: the box is the whole designed outer size.
    SetStyle(Element(), "width", CssPixels(form.bounds.width));
    SetStyle(Element(), "height", CssPixels(form.bounds.height));
    SetFont(form.font);

    for (const ComponentDesign& design : form.components) {
        std::unique_ptr<TObject> component;
        if (design.componentClass == ComponentClass::Label) {
            auto label = std::make_unique<TLabel>(design.name);
            label->SetCaption(design.caption);
            component = std::move(label);
        } else {
            auto button = std::make_unique<TButton>(design.name);
            button->SetCaption(design.caption);
            // A label's designed size is only what it measured when the form was laid out; a
            // button keeps its own.
            SetStyle(button->Element(), "width", CssPixels(design.bounds.width));
            SetStyle(button->Element(), "height", CssPixels(design.bounds.height));
            component = std::move(button);
        }
        component->SetFont(design.font);
        SetStyle(component->Element(), "left", CssPixels(design.bounds.left));
        SetStyle(component->Element(), "top", CssPixels(design.bounds.top));
        Element().call<void>("append", component->Element());
        AddComponent(design, component.get());
        components_.push_back(std::move(component));
    }
    // The rules checked every name of the tab order.
    for (const std::string& name : form.tabOrder)
        tabStops_.push_back(FindComponent<TButton>(name.c_str()));
}

TForm::~TForm()
{
    if (!resizeObserver_.isNull())
        resizeObserver_.call<void>("disconnect");
}

void TForm::Show()
{
    if (shown_)
        return;
    shown_ = true;
    val document = Document();
    document["body"].call<void>("append", Element());
    document.set("title", Design().caption);
    tabKey_.emplace(document, "keydown", [this](val event) { MoveFocus(std::move(event)); });

    // Nothing is measured before every font the components use has loaded (or failed to). The
    // form's own font shows no text of its own, and a face nothing uses is never fetched.
    std::vector<std::string> fonts;
    for (const ComponentDesign& design : Design().components) {
        std::string font = CssFont(design.font);
        if (std::find(fonts.begin(), fonts.end(), font) == fonts.end())
            fonts.push_back(std::move(font));
    }
    val loads = val::array();
    for (const std::string& font : fonts)
        loads.call<void>("push", document["fonts"].call<val>("load", font));
    fontsReady_.emplace([this](val) { FontsLoaded(); });
    fontsLoaded_.emplace([this](val) { Document()["fonts"]["ready"].call<void>("then", fontsReady_->Function()); });
    val::global("Promise").call<val>("allSettled", loads).call<void>("then", fontsLoaded_->Function());
}

void TForm::FontsLoaded()
{
    // From now on every change of a component's size, a label's new caption above all, moves the
    // extent below which the page scrolls.
    resized_.emplace([this](val) { UpdateExtent(); });
    resizeObserver_ = val::global("ResizeObserver").new_(resized_->Function());
    for (const auto& component : components_)
        resizeObserver_.call<void>("observe", component->Element());
    UpdateExtent();
    Element().call<void>("setAttribute", std::string("data-ready"), std::string());
    if (!tabStops_.empty())
        tabStops_.front()->Element().call<void>("focus");
}

void TForm::UpdateExtent()
{
    // The largest right and bottom edges of the components, from the box's origin, no margin.
    const val box = Element().call<val>("getBoundingClientRect");
    double right = 0;
    double bottom = 0;
    for (const auto& component : components_) {
        const val bounds = component->Element().call<val>("getBoundingClientRect");
        right = std::max(right, bounds["right"].as<double>() - box["left"].as<double>());
        bottom = std::max(bottom, bounds["bottom"].as<double>() - box["top"].as<double>());
    }
    SetStyle(Element(), "min-width", CssPixels(std::ceil(right)));
    SetStyle(Element(), "min-height", CssPixels(std::ceil(bottom)));
}

void TForm::MoveFocus(val event)
{
    // Tab and Shift+Tab go round the form's buttons in the resource's order, as in a window; a
    // modal box keeps the keyboard to itself.
    if (event["key"].as<std::string>() != "Tab" || event["altKey"].as<bool>() || event["ctrlKey"].as<bool>()
        || event["metaKey"].as<bool>() || tabStops_.empty())
        return;
    if (!event["target"].call<val>("closest", std::string("dialog")).isNull())
        return;
    const val focused = Document()["activeElement"];
    const auto current = std::find_if(tabStops_.begin(), tabStops_.end(), [&](TButton* stop) { return stop->Element().strictlyEquals(focused); });
    const std::size_t count = tabStops_.size();
    const bool backwards = event["shiftKey"].as<bool>();
    std::size_t next = backwards ? count - 1 : 0;
    if (current != tabStops_.end())
        next = (static_cast<std::size_t>(current - tabStops_.begin()) + (backwards ? count - 1 : 1)) % count;
    event.call<void>("preventDefault");
    tabStops_[next]->Element().call<void>("focus");
}
