#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

class TForm;

// The program's title as a desktop shows it: the executable's file name (after the last '/') up to
// its first dot, every letter after the first in lower case.
std::string TitleFromExecutable(std::string_view path);

// From now on the program's messages are in the language the user prefers, where the catalogue
// has it. The application object does it as it is made, and a back end that can fail before then
// does it first.
void SpeakTheUsersLanguage();

// The text an error box shows for an exception: its what(), or that it is unknown.
std::string Describe(std::exception_ptr error);

// What the process's one application object is on every toolkit: it owns the forms, the first of
// them the main form, and shows whatever escapes an event handler in the standard error box. Its
// state is the process's, not the object's: in a browser main() returns, and with it the object,
// while the page goes on taking clicks. The back end's TApplication derives from it and runs the
// toolkit's event loop.
class ApplicationBase {
public:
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
            ReportStartupFailure(std::current_exception());
        }
    }

    static TForm* MainForm();
    static std::string Title();

    // Shows the error in the standard error box, titled with the application's title.
    static void HandleException(std::exception_ptr error);

protected:
    // The title comes from the executable's path; the program speaks the user's language.
    explicit ApplicationBase(std::string_view executablePath);

    // Destroys the forms, for a toolkit whose components must go before its application object.
    static void DestroyForms();

private:
    static void AddForm(std::unique_ptr<TForm> form);
    // Says so in the diagnostics too: without a form there may be nothing else on screen.
    static void ReportStartupFailure(std::exception_ptr error);
};
