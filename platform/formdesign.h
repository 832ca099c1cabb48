#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One element of an XML document as a back end's own parser hands it over: the rules below never
// see the toolkit's parser, so every back end reads a form resource the same way.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text; // the character data directly inside the element, concatenated
    std::vector<XmlElement> children;

    // The first child element with this name, or null.
    const XmlElement* Child(std::string_view childName) const;
    // The attribute's value, or empty when the element has none of that name.
    std::string_view Attribute(std::string_view attributeName) const;
};

// Layouts are designed at this density; every coordinate and font height is in its pixels.
inline constexpr int DesignPixelsPerInch = 96;

// A rectangle in design pixels, relative to the parent's client area.
struct DesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const DesignRect&) const = default;
};

// A font as the form asks for it, and what to draw it with where the designed family is missing.
struct DesignFont {
    std::string family;                 // as designed
    std::vector<std::string> standIns;  // families to draw with, nearest in metrics first
    int pixelHeight = 0;                // character height in design pixels; 0: the toolkit's default
    bool bold = false;
    double letterSpacing = 0;           // extra design pixels after every character

    bool operator==(const DesignFont&) const = default;
};

// The classes of component a form may hold: a closed set. Every decision by class is a switch
// over it with no default, so that a class added here makes the build (-Wswitch) name each place
// that has to handle it.
enum class ComponentClass { Label, Button };

// Whether a number is that of a class. The classes are numbered from 0 in the order declared, so
// that code which goes through them all (0, 1, ... while this holds) keeps no list of its own.
constexpr bool IsComponentClass(int value)
{
    switch (static_cast<ComponentClass>(value)) {
    case ComponentClass::Label:
    case ComponentClass::Button:
        return true;
    }
    return false;
}

// What the rules, the back ends that follow them and the scripts know of a class: whatever
// belongs to a kind is asked of TraitsOf, never told by the class's name, so that a class added
// here answers for itself everywhere. The scripts, which read no form, get each component's
// answers from the layout the build writes (tools/formlayout.cpp), under these names.
struct ComponentTraits {
    std::string_view name;   // as a form resource names it: TLabel, TButton
    bool clicked;            // a click runs the handler the resource's OnClick names
    bool tabStop;            // it takes the keyboard focus, so it has a place in the tab order
    bool label;              // its caption is text to read, as a screen reader reads a label's
    // Else it sizes itself to its caption, and its designed size is only what it measured when
    // the form was laid out.
    bool keepsDesignedSize;
};
const ComponentTraits& TraitsOf(ComponentClass componentClass);

// The class as a form resource names it: TLabel, TButton.
std::string_view ComponentClassName(ComponentClass componentClass);

// One component of a form: its class, name, place, font, caption and the handler its click runs.
struct ComponentDesign {
    ComponentClass componentClass = ComponentClass::Label;
    std::string name;
    DesignRect bounds;
    DesignFont font;
    std::string caption;
    std::string onClick; // empty: the click runs nothing

    bool operator==(const ComponentDesign&) const = default;
};

// A whole form as its resource describes it. The bounds are the window's outer rectangle, frame
// included; the components come in the order the resource creates them.
struct FormDesign {
    std::string className;
    std::string name;
    std::string caption;
    DesignRect bounds;
    DesignFont font;
    std::vector<ComponentDesign> components;
    std::vector<std::string> tabOrder; // names of the components that take focus, in order

    bool operator==(const FormDesign&) const = default;
};

// The resource a form class is built from: its class name in capitals (TFORM1 for TForm1).
std::string FormResourceName(std::string_view className);

// The font the layout asks for, with its stand-ins and their spacing, at a size in points.
DesignFont DesignFontFor(std::string family, int pointSize, bool bold);

// Reads a form resource (a Qt Designer .ui document) that the back end has parsed into root.
// Throws std::runtime_error naming the resource and what is wrong with it.
FormDesign ReadFormDesign(const XmlElement& root, std::string_view resource);

// The components in the order a page (or a screen reader) should present them: by their designed
// places, top to bottom and, at the same top, left to right, since the resource's own order is only
// the order they were made in. The tab stops then take the places that tab stops hold in that
// order, in the tab order, so that a reader and the Tab key meet the buttons in one order (the
// same whenever the tab order runs with the reading order, as a designed form's does).
std::vector<const ComponentDesign*> DocumentOrder(const FormDesign& design);

// What a back end says when a resource cannot be had or lacks what its form asks for, so that
// every back end says it the same way; each throws std::runtime_error.
[[noreturn]] void ThrowCannotOpen(std::string_view resource, std::string_view reason);
[[noreturn]] void ThrowCannotLoad(std::string_view resource, std::string_view reason);
[[noreturn]] void ThrowNoComponent(std::string_view resource, std::string_view name);
[[noreturn]] void ThrowWrongClass(std::string_view resource, std::string_view name, std::string_view found, std::string_view expected);
[[noreturn]] void ThrowUnknownHandler(std::string_view resource, const ComponentDesign& button);

// The buttons whose click the design binds, by name, each with the handler that the form's table
// (a map from handler names) has under the name the resource gives. A name the table lacks is a
// fault of the resource or the form, never a click that silently does nothing: it throws.
template <class Handlers>
std::vector<std::pair<std::string, typename Handlers::mapped_type>> BoundHandlers(const FormDesign& design, const Handlers& handlers,
                                                                                  std::string_view resource)
{
    std::vector<std::pair<std::string, typename Handlers::mapped_type>> bound;
    for (const ComponentDesign& component : design.components) {
        if (component.onClick.empty())
            continue;
        const auto handler = handlers.find(component.onClick);
        if (handler == handlers.end())
            ThrowUnknownHandler(resource, component);
        bound.emplace_back(component.name, handler->second);
    }
    return bound;
}
