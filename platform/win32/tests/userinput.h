#pragma once

#include "toolkit.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Using a window as a person does, through the system's input queue (SendInput): the mouse moves
// to a point and clicks, keys go down and up; then the thread's messages are delivered as the
// application's loop delivers them until what the test waits for has happened.

// The application object the tests run under (testmain.cpp).
TApplication& Application();

// Delivers messages until condition holds, or for at most limit; says whether it holds.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            TApplication::Deliver(message);
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Until the next message arrives, or a moment for what comes from other processes (the
        // window manager's activation).
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

inline void Send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

inline INPUT Mouse(DWORD flags, POINT screen = {})
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    input.mi.dx = MulDiv(screen.x - left, 65535, GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y - top, 65535, GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
    input.mi.dwFlags = flags;
    return input;
}

// A left click at a point of the screen.
inline void ClickAt(POINT screen)
{
    constexpr DWORD move = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    Send({Mouse(move, screen), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

// A left click in the middle of a window.
inline void Click(HWND window)
{
    RECT bounds;
    GetWindowRect(window, &bounds);
    ClickAt({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
}

inline INPUT Key(WORD key, DWORD flags = 0)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

// A key pressed and released, with Shift held down when asked.
inline void Press(WORD key, bool shift = false)
{
    std::vector<INPUT> inputs;
    if (shift)
        inputs.push_back(Key(VK_SHIFT));
    inputs.push_back(Key(key));
    inputs.push_back(Key(key, KEYEVENTF_KEYUP));
    if (shift)
        inputs.push_back(Key(VK_SHIFT, KEYEVENTF_KEYUP));
    Send(std::move(inputs));
}

// Shows the form and waits until it is the active window with the keyboard focus in it.
inline bool ShowAndActivate(TForm& form)
{
    form.Show();
    SetForegroundWindow(form.Handle());
    return WaitFor([&] { return GetForegroundWindow() == form.Handle() && GetFocus() && IsChild(form.Handle(), GetFocus()); });
}

// A window's rectangle in its parent's client coordinates.
inline RECT ClientBounds(HWND window)
{
    RECT bounds;
    GetWindowRect(window, &bounds);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

inline std::string ClassOf(HWND window)
{
    wchar_t name[64];
    return Utf8({name, static_cast<std::size_t>(GetClassNameW(window, name, 64))});
}

inline std::string TextOf(HWND window)
{
    return Utf8(WindowText(window));
}
