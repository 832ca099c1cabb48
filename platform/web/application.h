#pragma once

#include <exception>
#include <memory>
#include <string>

class TForm;

// The program's title as a desktop would show it: the program's file name up to its first dot,
// every letter after the first in lower case.
std::string TitleFromExecutable(const std::string& path);

// The process's one application object. In a browser main() returns while the page goes on
// taking clicks, so everything the object stands for (its title, the forms it owns, the error
// box) lives outside it, for as long as the page: its methods act on that, and the object itself
// may go with main's stack.
class TApplication {
public:
    // The page names the program (Module.thisProgram), which the title is taken from.
    explicit TApplication(char* programPath);

    // Nothing to prepare: the program installs no start-up hook.
    void Initialize() {}

    // Creates a form of class Form owned by the application; the first one becomes the main
    // form. A form that cannot be built is reported and leaves reference null.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = nullptr;
        try {
            auto form = std::make_unique<Form>();
            reference = form.get();
            AddForm(std::move(form));
        } catch (...) {
            HandleStartupFailure(std::current_exception());
        }
    }

    // Shows the main form and hands the page its events: 0 then, 1 when there is no main form.
    // It returns at once; the form lives on with the page, which it has for the whole run.
    static int Run();

    static TForm* MainForm();
    static std::string Title();

    // Shows the error in a modal box titled with the application's title; the page goes on.
    static void HandleException(std::exception_ptr error);

private:
    static void AddForm(std::unique_ptr<TForm> form);
    static void HandleStartupFailure(std::exception_ptr error);
};
