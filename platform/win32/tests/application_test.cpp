#include "messages.h"
#include "testforms.h"
#include "userinput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>

// The application object on Win32: its title, the error box that an exception escaping a handler
// brings up, and the exit code when the main form is closed. What a modal box or the message loop
// blocks on is watched, and answered with real keys, from a second thread.

namespace {

// Keeps the window in result and stops when it is a visible message box (of the dialog class).
BOOL CALLBACK FindMessageBox(HWND window, LPARAM result)
{
    if (ClassOf(window) == "#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    return TRUE;
}

// The visible message box among the thread's windows, or null.
HWND MessageBoxOf(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(thread, FindMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Polls from another thread, which the one under test does not answer while it is blocked.
template <class Condition>
bool Await(Condition condition, int seconds = 10)
{
    for (int i = 0; i < seconds * 100; ++i) {
        if (condition())
            return true;
        Sleep(10);
    }
    return false;
}

struct ShownBox {
    std::string title;
    std::string text;
    std::string button; // the OK button's caption
    HWND owner = nullptr;
};

// Watches for the next message box of the thread (which blocks in it), reads it into shown and
// closes it with Enter, as a person would; answered once it is closed, or it never came.
std::thread AnswerNextBox(ShownBox& shown, std::atomic<bool>& answered)
{
    return std::thread([&shown, &answered, thread = GetCurrentThreadId()] {
        HWND box = nullptr;
        if (Await([&] { return (box = MessageBoxOf(thread)) != nullptr && GetForegroundWindow() == box; })) {
            shown.title = TextOf(box);
            shown.text = TextOf(GetDlgItem(box, 0xFFFF));
            shown.button = TextOf(GetDlgItem(box, IDOK));
            shown.owner = GetWindow(box, GW_OWNER);
            Press(VK_RETURN);
            Await([&] { return !IsWindow(box); });
        }
        answered = true;
    });
}

// The language the program must speak under the locale the test runs in, where the test's
// environment says (EXPECTED_LANGUAGE); otherwise the one it speaks.
messages::Language Expected()
{
    const char* expected = std::getenv("EXPECTED_LANGUAGE");
    for (const messages::Language language : messages::Languages) {
        if (expected && messages::Code(language) == expected)
            return language;
    }
    return messages::Spoken();
}

TEST(ApplicationTest, TitleIsTheExecutablesNameUpToItsFirstDot)
{
    EXPECT_EQ(Application().Title(), "application_test");
}

struct Fault {
    const char* name;
    void (*raise)();
    std::string (*message)(); // in the language the program must speak
};

class HandlerExceptionTest : public testing::TestWithParam<Fault> {};

TEST_P(HandlerExceptionTest, IsShownInTheErrorBoxAndTheProgramGoesOn)
{
    TFaultyForm form(GetParam().raise);
    ASSERT_TRUE(ShowAndActivate(form));

    // The box is modal: the click's handler returns only once it is closed, here with Enter.
    ShownBox shown;
    std::atomic<bool> answered = false;
    std::thread watcher = AnswerNextBox(shown, answered);
    Click(form.Button1->Handle());
    const bool closed = WaitFor([&] { return answered.load(); });
    watcher.join();
    ASSERT_TRUE(closed);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(shown.title, Application().Title());
    EXPECT_EQ(shown.text, GetParam().message());
    EXPECT_EQ(shown.owner, form.Handle());

    form.failing = false;
    Click(form.Button1->Handle());
    EXPECT_TRUE(WaitFor([&] { return form.clicks == 2; }));
    EXPECT_FALSE(SendMessageW(form.Button1->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
}

INSTANTIATE_TEST_SUITE_P(, HandlerExceptionTest,
                         testing::Values(Fault{"StdException", [] { throw std::runtime_error("Out of paper."); }, [] { return std::string("Out of paper."); }},
                                         Fault{"AnythingElse", [] { throw 42; }, [] { return messages::UnknownError{}.Text(Expected()); }}),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// A form that cannot be built is said in the error box in the user's language (the test runs
// under several locales), the system's reason after it, and nothing is made of it.
TEST(ApplicationTest, AFormThatCannotBeBuiltIsReportedInTheUsersLanguage)
{
    ShownBox shown;
    std::atomic<bool> answered = false;
    std::thread watcher = AnswerNextBox(shown, answered);
    TMissingResourceForm* form = nullptr;
    Application().CreateForm(form);
    watcher.join();
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(shown.title, Application().Title());
    const std::string words = messages::CannotOpenFormResource{.reason = "", .resource = "TMISSINGRESOURCEFORM"}.Text(Expected());
    EXPECT_EQ(shown.text.substr(0, words.size()), words);
    EXPECT_GT(shown.text.size(), words.size());
    // The buttons are the system's, in its language, which the program does not translate: Wine's
    // Russian OK is Cyrillic.
    EXPECT_EQ(shown.button != "OK", Expected() == messages::Language::ru) << shown.button;
}

// The one test here that creates a form through the application object and succeeds, so the
// main form.
TEST(ApplicationTest, RunEndsWithZeroWhenTheMainFormIsClosed)
{
    TTestForm* form = nullptr;
    Application().CreateForm(form);
    ASSERT_TRUE(form);
    ASSERT_EQ(Application().MainForm(), form);
    // Closed as a person closes it, with Alt+F4, once it is shown and active; pressed again while
    // the window is still there, as on a busy machine the first press may come before the window
    // takes keys. A window that does not come up, or does not close, is closed from here, so that
    // the test fails rather than waits for ever in Run().
    const HWND window = form->Handle();
    bool closedByKeys = false;
    std::thread closer([&] {
        if (Await([&] { return GetForegroundWindow() == window; }, 60)) {
            for (int press = 0; press < 5 && !closedByKeys; ++press) {
                Send({Key(VK_MENU), Key(VK_F4), Key(VK_F4, KEYEVENTF_KEYUP), Key(VK_MENU, KEYEVENTF_KEYUP)});
                closedByKeys = Await([&] { return !IsWindow(window); }, 5);
            }
        }
        if (!closedByKeys)
            PostMessageW(window, WM_CLOSE, 0, 0);
    });
    const int result = Application().Run();
    closer.join();
    EXPECT_TRUE(closedByKeys) << "the form did not come up or did not close on Alt+F4";
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(IsWindow(form->Handle()));
}

} // namespace
