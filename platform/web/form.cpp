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
    : TObject("main", StaticClassName, design.name)
    , FormBase(std::move(resource), std::move(design))
    , keepFocus_(KeepFocusOnPress(Element()))
{
    const FormDesign& form = Design();
    // The page has no frame to take off: the box is the whole designed outer size.
    SetStyle(Element(), "width", CssPixels(form.bounds.width));
    SetStyle(Element(), "height", CssPixels(form.bounds.height));
    SetFont(form.font);
    // The form is the page's main part, named and headed by its caption as a window's frame
    // would title it; the page has no frame, so the heading is there for those who read it.
    Element().call<void>("setAttribute", std::string("aria-label"), form.caption);
    val heading = Document().call<val>("createElement", std::string("h1"));
    heading.call<void>("setAttribute", std::string("class"), std::string("Caption"));
    heading.set("textContent", form.caption);
    Element().call<void>("append", heading);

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
        if (design.componentClass == ComponentClass::Button
            && std::find(form.tabOrder.begin(), form.tabOrder.end(), design.name) == form.tabOrder.end())
            component->Element().set("tabIndex", -1);
        AddComponent(design, component.get());
        components_.push_back(std::move(component));
    }
    // In the document as they are read; the tab stops come in it in the tab order, so the
    // browser's own Tab follows that order and goes on past the form at either end, as on any page.
    for (const ComponentDesign* design : DocumentOrder(form))
        Element().call<void>("append", components_[static_cast<std::size_t>(design - form.components.data())]->Element());
    // The rules checked every name of the tab order.
    if (!form.tabOrder.empty())
        firstTabStop_ = FindComponent<TButton>(form.tabOrder.front().c_str());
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
    if (firstTabStop_)
        firstTabStop_->Element().call<void>("focus");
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
