#include "application.h"

#include "backend.h"
#include "dom.h"
#include "eventlistener.h"
#include "form.h"
#include "messages.h"

#include <emscripten/val.h>

#include <algorithm>
#include <optional>
#include <vector>

using emscripten::val;

namespace {

val NewElement(const char* tag, const char* className = nullptr)
{
    val element = Document().call<val>("createElement", std::string(tag));
    if (className)
        element.call<void>("setAttribute", std::string("class"), std::string(className));
    return element;
}

// The standard error box: a modal dialog titled with the application's title, closed by its OK
// button or Esc, after which the focus goes back where it was. Until then the focus stays on OK,
// whatever is clicked or tabbed to. Errors that come while it is open wait their turn.
class ErrorBox {
public:
    explicit ErrorBox(const std::string& title)
        : dialog_(NewElement("dialog", "ErrorBox"))
        , message_(NewElement("p"))
        , ok_(NewElement("button"))
        , closed_(dialog_, "close", [this](val) { Closed(); })
        , keepFocus_(KeepFocusOnPress(dialog_))
        , tabKey_(dialog_, "keydown", [this](val event) {
            if (event["key"].as<std::string>() == "Tab") {
                event.call<void>("preventDefault");
                ok_.call<void>("focus");
            }
        })
    {
        dialog_.call<void>("setAttribute", std::string("role"), std::string("alertdialog"));
        // Its words are the program's language, whatever the page's is.
        dialog_.call<void>("setAttribute", std::string("lang"), std::string(messages::Code(messages::Spoken())));
        dialog_.call<void>("setAttribute", std::string("aria-labelledby"), std::string("ErrorBoxTitle"));
        dialog_.call<void>("setAttribute", std::string("aria-describedby"), std::string("ErrorBoxMessage"));
        // Below the page's own heading, the form's caption.
        val heading = NewElement("h2");
        heading.set("id", std::string("ErrorBoxTitle"));
        heading.set("textContent", title);
        message_.set("id", std::string("ErrorBoxMessage"));
        val buttons = NewElement("form");
        buttons.set("method", std::string("dialog"));
        ok_.set("textContent", messages::ErrorBoxOk{}.Text());
        buttons.call<void>("append", ok_);
        dialog_.call<void>("append", heading, message_, buttons);
        Document()["body"].call<void>("append", dialog_);
    }

    // The first of pending_ is the message shown until its box's "close" event, which comes a
    // task after the box has closed: a click in between queues its message rather than showing
    // the old one again.
    void Show(std::string message)
    {
        pending_.push_back(std::move(message));
        if (pending_.size() == 1)
            ShowNext();
    }

private:
    void ShowNext()
    {
        returnFocus_ = Document()["activeElement"];
        message_.set("textContent", pending_.front());
        dialog_.call<void>("showModal");
    }

    void Closed()
    {
        pending_.erase(pending_.begin());
        if (!returnFocus_.isNull())
            returnFocus_.call<void>("focus");
        if (!pending_.empty())
            ShowNext();
    }

    val dialog_;
    val message_;
    val ok_;
    val returnFocus_ = val::null();
    std::vector<std::string> pending_;
    EventListener closed_;
    EventListener keepFocus_;
    EventListener tabKey_;
};

// Made when the first error comes, so that a page without errors has none.
std::optional<ErrorBox>& TheErrorBox()
{
    static std::optional<ErrorBox> errorBox;
    return errorBox;
}

} // namespace

TApplication::TApplication(char* programPath)
    : ApplicationBase(programPath ? programPath : "")
{
}

int TApplication::Run()
{
    if (!MainForm())
        return 1;
    MainForm()->Show();
    return 0;
}

namespace backend {

void ShowErrorBox(const std::string& title, const std::string& message)
{
    std::optional<ErrorBox>& errorBox = TheErrorBox();
    if (!errorBox)
        errorBox.emplace(title);
    errorBox->Show(message);
}

void WriteDiagnostic(const std::string& line)
{
    val::global("console").call<void>("warn", line);
}

std::vector<std::string> PreferredLanguages()
{
    // The browser's, which its user sets; none where there is no browser (the tests under Node).
    const val navigator = val::global("navigator");
    if (navigator.isUndefined() || navigator["languages"].isUndefined())
        return {};
    // In one string, which costs the page less code than an array; no tag has a comma.
    const std::string joined = navigator["languages"].call<std::string>("join", std::string(","));
    std::vector<std::string> languages;
    for (std::size_t at = 0; at <= joined.size();) {
        const std::size_t comma = std::min(joined.find(',', at), joined.size());
        languages.push_back(joined.substr(at, comma - at));
        at = comma + 1;
    }
    return languages;
}

std::string LowerCase(std::string_view text)
{
    return val(std::string(text)).call<std::string>("toLowerCase");
}

} // namespace backend
