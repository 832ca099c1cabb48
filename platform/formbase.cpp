/*
 * Keeps a form's components as entries of name, class and pointer, which AddComponent appends and
 * Find searches in order. BindEvents looks up each bound handler's component there, so the
 * components must be added first.
 */
#include "formbase.h"

#include "button.h" // the back end's (backend.h)

#include <algorithm>
#include <cstdlib>

FormBase::FormBase(std::string resource, FormDesign design)
    : resource_(std::move(resource))
    , design_(std::move(design))
{
}

void FormBase::AddComponent(const ComponentDesign& design, TObject* component)
{
    components_.push_back({design.name, design.componentClass, component});
}

const FormBase::Entry& FormBase::Find(const char* name) const
{
    const auto found = std::find_if(components_.begin(), components_.end(), [&](const Entry& component) { return component.name == name; });
    // ThrowNoComponent must not return, or the end iterator would be dereferenced below.
    if (found == components_.end())
        ThrowNoComponent(resource_, name);
    return *found;
}

// The leading :: reaches the free function; unqualified, the name would find this three-argument
// member.
void FormBase::ThrowWrongClass(const char* name, ComponentClass found, ComponentClass expected) const
{
    ::ThrowWrongClass(resource_, name, ComponentClassName(found), ComponentClassName(expected));
}

void FormBase::BindEvents(const Handlers& handlers)
{
    for (const auto& [name, handler] : BoundHandlers(design_, handlers, resource_)) {
        const Entry& component = Find(name.c_str());
        // Each class whose click runs a handler (TraitsOf) takes it in its own way; the rules gave
        // an OnClick to no other.
        switch (component.componentClass) {
        case ComponentClass::Button:
            // The cast is unchecked: it holds only if AddComponent was given an object of the
            // class its design names.
            static_cast<TButton*>(component.object)->SetOnClick(handler);
            break;
        case ComponentClass::Label:
            std::abort();
        }
    }
}
