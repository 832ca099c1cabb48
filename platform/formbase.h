#pragma once

#include "formdesign.h"
#include "notifyevent.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TButton;
class TLabel;

// Whether Component is the back end's class that the designs of this class are made as.
template <class Component>
constexpr bool IsMadeAs(ComponentClass componentClass)
{
    switch (componentClass) {
    case ComponentClass::Label:
        return std::same_as<Component, TLabel>;
    case ComponentClass::Button:
        return std::same_as<Component, TButton>;
    }
    return false;
}

// The class of the designs a component class is made from; only the layer's components have one,
// and the build stops at any other.
template <class Component>
consteval ComponentClass ComponentClassOf()
{
    int value = 0;
    while (IsComponentClass(value) && !IsMadeAs<Component>(static_cast<ComponentClass>(value)))
        ++value;
    if (!IsComponentClass(value))
        throw "not a component of the layer";
    return static_cast<ComponentClass>(value);
}

// What a form is on every toolkit: built from the form resource named after its class, it keeps
// the resource's design and its components by name, finds them for the form's fields, and binds
// the click of each component that is clicked to the handler the resource names. The back end's
// TForm derives from it, makes the components the design lists with the toolkit, and hands each to
// AddComponent.
class FormBase {
public:
    // Handlers a form offers to its resource's OnClick bindings, by name.
    using Handlers = std::map<std::string, TNotifyEvent, std::less<>>;

    // The component of the resource with this name; throws when there is none of that class.
    template <class Component>
    Component* FindComponent(const char* name) const
    {
        constexpr ComponentClass expected = ComponentClassOf<Component>();
        const Entry& found = Find(name);
        if (found.componentClass != expected)
            ThrowWrongClass(name, found.componentClass, expected);
        return static_cast<Component*>(found.object);
    }

    // Binds the OnClick of each component that is clicked to the handler its resource names;
    // throws on a name that is not in the table.
    void BindEvents(const Handlers& handlers);

protected:
    FormBase(std::string resource, FormDesign design);
    ~FormBase() = default;
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;

    // Where the form was read from, as its errors name it, and what it says.
    const std::string& Resource() const { return resource_; }
    const FormDesign& Design() const { return design_; }

    // The component the toolkit made for one of the design's components; the form owns it.
    void AddComponent(const ComponentDesign& design, TObject* component);

    // The component at this place (below the tab order's size) of the design's tab order, of
    // whichever class it is: the rules let into it only the classes that take the focus.
    TObject* TabStop(std::size_t place) const { return Find(design_.tabOrder[place].c_str()).object; }

private:
    struct Entry {
        std::string name;
        ComponentClass componentClass;
        TObject* object;
    };

    const Entry& Find(const char* name) const;
    [[noreturn]] void ThrowWrongClass(const char* name, ComponentClass found, ComponentClass expected) const;

    std::string resource_;
    FormDesign design_;
    std::vector<Entry> components_;
};
