/*
 * Keeps the title and the forms in one state object for the process, which the static methods
 * reach through State(). The constructor sets the title, AddForm appends, and the first form added
 * is the main form. Errors go to the back end as the title and the text from Describe.
 */
#include "applicationbase.h"

#include "backend.h"
#include "form.h" // the back end's (backend.h)

#include <algorithm>
#include <vector>

namespace {

struct ApplicationState {
    std::string title;
    std::vector<std::unique_ptr<TForm>> forms;
};

ApplicationState& State()
{
    // Built on first use and not owned by the application object, so the forms outlive it unless
    // DestroyForms is called.
    static ApplicationState state;
    return state;
}

// The length of the UTF-8 sequence a lead byte starts (1 for anything that is not a lead byte).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string TitleFromExecutable(std::string_view path)
{
    // Without a '/', npos + 1 wraps to 0 and the whole path is the name. "/bin/FORM1.exe" gives
    // "FORM1", then "Form1".
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    // Keeps a first letter of several bytes whole; min covers an empty name or a cut-off sequence.
    const std::size_t first = std::min(SequenceLength(static_cast<unsigned char>(name.empty() ? 0 : name.front())), name.size());
    return std::string(name.substr(0, first)) + backend::LowerCase(name.substr(first));
}

std::string Describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

ApplicationBase::ApplicationBase(std::string_view executablePath)
{
    State().title = TitleFromExecutable(executablePath);
}

TForm* ApplicationBase::MainForm()
{
    return State().forms.empty() ? nullptr : State().forms.front().get();
}

std::string ApplicationBase::Title()
{
    return State().title;
}

void ApplicationBase::HandleException(std::exception_ptr error)
{
    backend::ShowErrorBox(State().title, Describe(error));
}

void ApplicationBase::DestroyForms()
{
    State().forms.clear();
}

void ApplicationBase::AddForm(std::unique_ptr<TForm> form)
{
    State().forms.push_back(std::move(form));
}

void ApplicationBase::ReportStartupFailure(std::exception_ptr error)
{
    // Written first, as the error box may block until it is closed.
    backend::WriteDiagnostic(State().title + ": " + Describe(error));
    HandleException(error);
}
