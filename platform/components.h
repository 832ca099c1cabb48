#pragma once

// The component layer as forms and the program entry use it: an application object, forms built
// from their form resource, auto-sizing labels and push buttons with a click event. The back end
// the build chooses supplies the classes in its toolkit.h; the concepts below are everything a
// form may rely on, so a back end that drifts from them stops the build here.

#include "toolkit.h" // the back end's (backend.h)

#include <concepts>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace contract {

template <class Component>
concept HasCaption = requires(const Component& component) {
    { component.Caption() } -> std::same_as<std::string>;
};

// A one-line text that sizes itself to its caption whenever the caption changes.
template <class Label>
concept LabelComponent = HasCaption<Label> && requires(Label& label, std::string_view caption) {
    label.SetCaption(caption);
};

// A push button whose click, by mouse or keyboard, runs its OnClick handler.
template <class Button>
concept ButtonComponent = HasCaption<Button> && requires(Button& button, TNotifyEvent handler) {
    button.SetOnClick(std::move(handler));
};

// A window built from the resource named after its class; its components are found by name and
// its buttons bound to handlers by the names the resource gives.
template <class Form>
concept FormComponent = HasCaption<Form>
    && std::same_as<typename Form::Handlers, std::map<std::string, TNotifyEvent, std::less<>>>
    && requires(Form& form, const Form& constForm, const char* name, const typename Form::Handlers& handlers) {
           { constForm.template FindComponent<TLabel>(name) } -> std::same_as<TLabel*>;
           { constForm.template FindComponent<TButton>(name) } -> std::same_as<TButton*>;
           form.BindEvents(handlers);
       };

// The process's one application object: it owns the forms and runs until the main form closes.
// (Its CreateForm(Form*&) is a template over the form class, checked where a form is created.)
template <class Application>
concept ApplicationObject = std::constructible_from<Application, char*>
    && requires(Application& application, std::exception_ptr error) {
           application.Initialize();
           { application.MainForm() } -> std::same_as<TForm*>;
           { application.Run() } -> std::same_as<int>;
           { application.Title() } -> std::same_as<std::string>;
           application.HandleException(error);
       };

} // namespace contract

static_assert(std::same_as<TNotifyEvent, std::function<void(TObject* sender)>>,
              "a handler takes the component its event came from");
static_assert(contract::LabelComponent<TLabel>);
static_assert(contract::ButtonComponent<TButton>);
static_assert(contract::FormComponent<TForm>);
static_assert(contract::ApplicationObject<TApplication>);
