#include "testforms.h"
#include "userinput.h"

#include <gtest/gtest.h>

#include <atomic>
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
bool Await(Condition condition)
{
    for (int i = 0; i < 1000; ++i) {
        if (condition())
            return true;
        Sleep(10);
    }
    return false;
}

struct ShownBox {
    std::string title;
    std::string text;
    bool owned = false;
};

TEST(ApplicationTest, TitleIsTheExecutablesNameUpToItsFirstDot)
{
    EXPECT_EQ(Application().Title(), "application_test");
}

struct Fault {
    const char* name;
    void (*raise)();
    const char* message;
};

class HandlerExceptionTest : public testing::TestWithParam<Fault> {};

TEST_P(HandlerExceptionTest, IsShownInTheErrorBoxAndTheProgramGoesOn)
{
    TFaultyForm form(GetParam().raise);
    ASSERT_TRUE(ShowAndActivate(form));

    // The box is modal: the click's handler returns only once it is closed, here with Enter.
    const DWORD thread = GetCurrentThreadId();
    ShownBox shown;
    std::atomic<bool> answered = false;
    std::thread watcher([&] {
        HWND box = nullptr;
        if (Await([&] { return (box = MessageBoxOf(thread)) != nullptr && GetForegroundWindow() == box; })) {
            shown.title = TextOf(box);
            shown.text = TextOf(GetDlgItem(box, 0xFFFF));
            shown.owned = GetWindow(box, GW_OWNER) == form.Handle();
            Press(VK_RETURN);
            Await([&] { return !IsWindow(box); });
        }
        answered = true;
    });
    Click(form.Button1->Handle());
    const bool closed = WaitFor([&] { return answered.load(); });
    watcher.join();
    ASSERT_TRUE(closed);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(shown.title, Application().Title());
    EXPECT_EQ(shown.text, GetParam().message);
    EXPECT_TRUE(shown.owned);

    form.failing = false;
    Click(form.Button1->Handle());
    EXPECT_TRUE(WaitFor([&] { return form.clicks == 2; }));
    EXPECT_FALSE(SendMessageW(form.Button1->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
}

INSTANTIATE_TEST_SUITE_P(, HandlerExceptionTest,
                         testing::Values(Fault{"StdException", [] { throw std::runtime_error("Out of paper."); }, "Out of paper."},
                                         Fault{"AnythingElse", [] { throw 42; }, "Unknown error."}),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The one test here that creates a form through the application object, so the main form.
TEST(ApplicationTest, RunEndsWithZeroWhenTheMainFormIsClosed)
{
    TTestForm* form = nullptr;
    Application().CreateForm(form);
    ASSERT_TRUE(form);
    ASSERT_EQ(Application().MainForm(), form);
    // Closed as a person closes it, with Alt+F4, once it is shown and active.
    std::thread closer([&] {
        if (Await([&] { return GetForegroundWindow() == form->Handle(); }))
            Send({Key(VK_MENU), Key(VK_F4), Key(VK_F4, KEYEVENTF_KEYUP), Key(VK_MENU, KEYEVENTF_KEYUP)});
    });
    const int result = Application().Run();
    closer.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(IsWindow(form->Handle()));
}

} // namespace
