#include "formdesign.h"

#include "messages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace {

// Dynamic properties a form resource adds to Qt Designer's: the handler a button's click runs,
// and where the window opens (Designer keeps no position for a form).
constexpr std::string_view OnClickProperty = "OnClick";
constexpr std::string_view LeftProperty = "Left";
constexpr std::string_view TopProperty = "Top";

// Forms are designed with this family, which the machines the program runs on do not have.
// Liberation Sans (and Arimo, its twin) comes nearest, but runs about a tenth narrower, so every
// character is followed by a little extra space to give the designed line widths: at 11 px bold
// the three task lines of the exercise measure 250, 407 and 255 px without it and 275, 448 and
// 282 px with it, against 277, 445 and 282 as designed. Spacing rather than a horizontal stretch,
// since it keeps the letters' shapes and every toolkit has it (a browser's font-stretch picks
// wider faces, which these families do not have). 5/8 px is exact in binary floating point and
// in the 1/64 px fixed point Qt keeps advances in, so it is applied as written.
constexpr std::string_view DesignFamily = "MS Sans Serif";
// The web page ships the first itself (STAND_IN_FAMILY in the top CMakeLists.txt).
const std::vector<std::string> DesignFamilyStandIns{"Liberation Sans", "Arimo"};
constexpr double DesignFamilyLetterSpacing = 0.625;

// Everything that goes wrong names the resource first.
class Reader {
public:
    explicit Reader(std::string_view resource)
        : resource_(resource)
    {
    }

    [[noreturn]] void Fail(std::string_view what) const
    {
        throw std::runtime_error(messages::FormResourceFault{.fault = what, .resource = resource_}.Text());
    }

    int Number(const XmlElement& element) const
    {
        const std::string& text = element.text;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            Fail(messages::NotAWholeNumber{.element = element.name, .text = text}.Text());
        return value;
    }

    const XmlElement& Required(const XmlElement& parent, std::string_view name) const
    {
        const XmlElement* child = parent.Child(name);
        if (!child) {
            const std::string_view parentName = parent.Attribute("name");
            // Appended in place rather than summed from temporaries in a conditional: for those
            // the WebAssembly code generator of Debian 13's Emscripten (3.1.69) orders the nested
            // exception regions by where its data happen to lie in memory, so that the page would
            // not be the same bytes from one build to the next. The space goes on its own: an
            // optimising compiler writes a short literal as a few four-byte stores, and those of
            // " name=\"" hold " nam", which Debian's lintian reads in the program as a misspelling.
            std::string named = parent.name;
            if (!parentName.empty())
                named.append(" ").append("name=\"").append(parentName).append("\"");
            Fail(messages::MissingElement{.child = name, .parent = named}.Text());
        }
        return *child;
    }

    DesignRect Rect(const XmlElement& property) const
    {
        const XmlElement& rect = Required(property, "rect");
        return {Number(Required(rect, "x")), Number(Required(rect, "y")), Number(Required(rect, "width")),
                Number(Required(rect, "height"))};
    }

    DesignFont Font(const XmlElement& property) const
    {
        const XmlElement& font = Required(property, "font");
        const XmlElement* family = font.Child("family");
        const XmlElement* pointSize = font.Child("pointsize");
        const XmlElement* bold = font.Child("bold");
        return DesignFontFor(family ? family->text : std::string(), pointSize ? Number(*pointSize) : 0,
                             bold && bold->text == "true");
    }

    std::string Text(const XmlElement& property) const { return Required(property, "string").text; }

private:
    std::string resource_;
};

ComponentClass ClassOf(const Reader& reader, const XmlElement& widget)
{
    const std::string_view name = widget.Attribute("class");
    for (int value = 0; IsComponentClass(value); ++value) {
        const auto componentClass = static_cast<ComponentClass>(value);
        if (name == ComponentClassName(componentClass))
            return componentClass;
    }
    reader.Fail(messages::NeitherLabelNorButton{.button = ComponentClassName(ComponentClass::Button),
                                                .found = name,
                                                .label = ComponentClassName(ComponentClass::Label),
                                                .name = widget.Attribute("name")}
                    .Text());
}

} // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const
{
    const auto found = std::find_if(children.begin(), children.end(), [&](const XmlElement& child) { return child.name == childName; });
    return found == children.end() ? nullptr : &*found;
}

std::string_view XmlElement::Attribute(std::string_view attributeName) const
{
    for (const auto& [key, value] : attributes) {
        if (key == attributeName)
            return value;
    }
    return {};
}

const ComponentTraits& TraitsOf(ComponentClass componentClass)
{
    static constexpr ComponentTraits label{.name = "TLabel", .clicked = false, .tabStop = false, .label = true, .keepsDesignedSize = false};
    static constexpr ComponentTraits button{.name = "TButton", .clicked = true, .tabStop = true, .label = false, .keepsDesignedSize = true};
    const ComponentTraits* traits = &label;
    switch (componentClass) {
    case ComponentClass::Label: traits = &label; break;
    case ComponentClass::Button: traits = &button; break;
    }
    return *traits;
}

std::string_view ComponentClassName(ComponentClass componentClass)
{
    return TraitsOf(componentClass).name;
}

std::string FormResourceName(std::string_view className)
{
    std::string name(className);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

DesignFont DesignFontFor(std::string family, int pointSize, bool bold)
{
    DesignFont font;
    // Rounded to the nearest pixel: 8 points are 11 pixels, 10 are 13, 12 are 16.
    font.pixelHeight = pointSize > 0 ? (pointSize * DesignPixelsPerInch + 36) / 72 : 0;
    font.bold = bold;
    if (family == DesignFamily) {
        font.standIns = DesignFamilyStandIns;
        font.letterSpacing = DesignFamilyLetterSpacing;
    }
    font.family = std::move(family);
    return font;
}

FormDesign ReadFormDesign(const XmlElement& root, std::string_view resource)
{
    const Reader reader(resource);
    if (root.name != "ui")
        reader.Fail(messages::NotAForm{.found = root.name}.Text());

    FormDesign form;
    form.className = reader.Required(root, "class").text;
    const XmlElement& window = reader.Required(root, "widget");
    form.name = window.Attribute("name");

    for (const XmlElement& property : window.children) {
        if (property.name != "property")
            continue;
        const std::string_view name = property.Attribute("name");
        if (name == "geometry") {
            const DesignRect rect = reader.Rect(property);
            form.bounds.width = rect.width;
            form.bounds.height = rect.height;
        } else if (name == "font") {
            form.font = reader.Font(property);
        } else if (name == "windowTitle") {
            form.caption = reader.Text(property);
        } else if (name == LeftProperty) {
            form.bounds.left = reader.Number(reader.Required(property, "number"));
        } else if (name == TopProperty) {
            form.bounds.top = reader.Number(reader.Required(property, "number"));
        }
    }

    for (const XmlElement& widget : window.children) {
        if (widget.name != "widget")
            continue;
        ComponentDesign component;
        component.componentClass = ClassOf(reader, widget);
        component.name = widget.Attribute("name");
        if (component.name.empty())
            reader.Fail(messages::ComponentWithoutName{}.Text());
        if (std::any_of(form.components.begin(), form.components.end(), [&](const ComponentDesign& c) { return c.name == component.name; }))
            reader.Fail(messages::TwoComponentsNamed{.name = component.name}.Text());
        // A component without a font of its own takes the form's.
        component.font = form.font;
        for (const XmlElement& property : widget.children) {
            if (property.name != "property")
                continue;
            const std::string_view name = property.Attribute("name");
            if (name == "geometry")
                component.bounds = reader.Rect(property);
            else if (name == "font")
                component.font = reader.Font(property);
            else if (name == "text")
                component.caption = reader.Text(property);
            else if (name == OnClickProperty)
                component.onClick = reader.Text(property);
        }
        if (!component.onClick.empty() && !TraitsOf(component.componentClass).clicked)
            reader.Fail(messages::ClickOnNoButton{.event = component.name + "." + std::string(OnClickProperty)}.Text());
        form.components.push_back(std::move(component));
    }

    // Without a tab order of its own, focus goes through the tab stops in the order they were made.
    if (const XmlElement* tabStops = root.Child("tabstops")) {
        for (const XmlElement& stop : tabStops->children) {
            const auto component = std::find_if(form.components.begin(), form.components.end(),
                                                 [&](const ComponentDesign& c) { return c.name == stop.text; });
            if (component == form.components.end() || !TraitsOf(component->componentClass).tabStop)
                reader.Fail(messages::TabStopNotAButton{.name = stop.text}.Text());
            form.tabOrder.push_back(stop.text);
        }
    } else {
        for (const ComponentDesign& component : form.components) {
            if (TraitsOf(component.componentClass).tabStop)
                form.tabOrder.push_back(component.name);
        }
    }
    return form;
}

std::vector<const ComponentDesign*> DocumentOrder(const FormDesign& design)
{
    // Top to bottom, then left to right; components at the same place stay in creation order.
    std::vector<const ComponentDesign*> order;
    for (const ComponentDesign& component : design.components)
        order.push_back(&component);
    std::stable_sort(order.begin(), order.end(), [](const ComponentDesign* a, const ComponentDesign* b) {
        return std::pair(a->bounds.top, a->bounds.left) < std::pair(b->bounds.top, b->bounds.left);
    });
    auto stop = design.tabOrder.begin();
    for (const ComponentDesign*& place : order) {
        if (std::find(design.tabOrder.begin(), design.tabOrder.end(), place->name) == design.tabOrder.end())
            continue;
        // The rules checked that every tab stop is a component of the form.
        place = &*std::find_if(design.components.begin(), design.components.end(), [&](const ComponentDesign& c) { return c.name == *stop; });
        ++stop;
    }
    return order;
}

void ThrowCannotOpen(std::string_view resource, std::string_view reason)
{
    throw std::runtime_error(messages::CannotOpenFormResource{.reason = reason, .resource = resource}.Text());
}

void ThrowCannotLoad(std::string_view resource, std::string_view reason)
{
    throw std::runtime_error(messages::CannotLoadFormResource{.reason = reason, .resource = resource}.Text());
}

void ThrowNoComponent(std::string_view resource, std::string_view name)
{
    throw std::runtime_error(messages::NoComponent{.name = name, .resource = resource}.Text());
}

void ThrowWrongClass(std::string_view resource, std::string_view name, std::string_view found, std::string_view expected)
{
    throw std::runtime_error(messages::WrongClass{.expected = expected, .found = found, .name = name, .resource = resource}.Text());
}

void ThrowUnknownHandler(std::string_view resource, const ComponentDesign& button)
{
    const std::string event = button.name + "." + std::string(OnClickProperty);
    throw std::runtime_error(messages::UnknownHandler{.event = event, .handler = button.onClick, .resource = resource}.Text());
}
