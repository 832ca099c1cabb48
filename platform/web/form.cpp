#include "form.h"

#include "dom.h"
#include "formmarkup.h"
#include "formresource.h"
#include "messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

using emscripten::val;

namespace {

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

[[noreturn]] void ThrowNotOnPage(std::string_view resource, const std::string& what)
{
    throw std::runtime_error(messages::PageNotOfForm{.fault = what, .resource = resource}.Text());
}

// The page's element of the class and name inside scope (platform.js), showing caption unless that
// is null; a page without it was written from another form.
val TakeOver(const val& scope, std::string_view className, const std::string& name, const std::string* caption, std::string_view resource)
{
    const val element = val::module_property("platformElement")(scope, std::string(className), name, caption ? val(*caption) : val::undefined());
    if (element.isNull()) {
        const std::string component = std::string(className) + " " + name;
        ThrowNotOnPage(resource, caption ? messages::PageLacksCaption{.caption = *caption, .component = component}.Text()
                                         : messages::PageLacksComponent{.component = component}.Text());
    }
    return element;
}

// The component a design asks for, taking over its element inside the form's.
std::unique_ptr<TObject> MakeComponent(const ComponentDesign& design, const val& form, std::string_view resource)
{
    const val element = TakeOver(form, ComponentClassName(design.componentClass), design.name, &design.caption, resource);
    switch (design.componentClass) {
    case ComponentClass::Label:
        return std::make_unique<TLabel>(element, design.name, design.caption);
    case ComponentClass::Button:
        return std::make_unique<TButton>(element, design.name, design.caption);
    }
    // Only a value that is no class at all gets here.
    std::abort();
}

} // namespace

FormDesign LoadFormDesign(const std::string& path)
{
    const FormResource* resource = FormResource::Find(path);
    if (!resource)
        ThrowCannotOpen(path, messages::NoSuchResource{}.Text());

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
    : TObject(TakeOver(Document(), StaticClassName, design.name, nullptr, resource), StaticClassName, design.name)
    , FormBase(std::move(resource), std::move(design))
    , keepFocus_(KeepFocusOnPress(Element()))
{
    const FormDesign& form = Design();
    for (const ComponentDesign& design : form.components) {
        std::unique_ptr<TObject> component = MakeComponent(design, Element(), Resource());
        AddComponent(design, component.get());
        components_.push_back(std::move(component));
    }
    // Nor does the page show what the form does not have.
    const int shown = Element().call<val>("querySelectorAll", std::string("[data-name]"))["length"].as<int>();
    if (shown != static_cast<int>(components_.size()))
        ThrowNotOnPage(Resource(), messages::PageComponentCount{.designed = std::to_string(components_.size()), .shown = std::to_string(shown)}.Text());
    if (!form.tabOrder.empty())
        firstTabStop_ = TabStop(0);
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
    document.set("title", Design().caption);

    // Nothing is measured before every font the components use has loaded (or failed to). The
    // browser asks for a face once it lays out text drawn with it, which measuring the form now
    // makes it do at the latest, so that the document's fonts are ready only once those are.
    UpdateExtent();
    fontsReady_.emplace([this](val) { FontsLoaded(); });
    document["fonts"]["ready"].call<void>("then", fontsReady_->Function());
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
    if (firstTabStop_ && !Element().call<bool>("contains", Document()["activeElement"]))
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
    SetStyle(Element(), "min-width", CssPixels(static_cast<int>(std::ceil(right))));
    SetStyle(Element(), "min-height", CssPixels(static_cast<int>(std::ceil(bottom))));
}
