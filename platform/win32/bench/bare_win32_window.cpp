#include <windows.h>
#ifdef BARE_COMMON_CONTROLS
#include <commctrl.h>
#endif

#include <cwchar>

// The yardstick for the Windows program's start: the least Win32 program with a window of the
// program's place and size showing one line of text in a STATIC control, in the system's font,
// with no manifest, resources or other DLLs. scripts/bench.sh passes the numbers and the text
// from the program's layout, as to bare_window. Built with BARE_COMMON_CONTROLS (as
// bare_win32_window_styled), it carries the program's manifest and starts common controls 6 as the
// program does: the second floor, which shows what the themed controls cost apart from the form.
// Usage: bare_win32_window LEFT TOP WIDTH HEIGHT TEXT TEXT_LEFT TEXT_TOP
namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 8)
        return 2;
    const auto number = [&](int index) { return static_cast<int>(std::wcstol(argv[index], nullptr, 10)); };
#ifdef BARE_COMMON_CONTROLS
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Bare";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"Bare", L"Bare", WS_OVERLAPPEDWINDOW, number(1), number(2), number(3), number(4), nullptr, nullptr,
                                  instance, nullptr);
    CreateWindowExW(0, L"STATIC", argv[5], WS_CHILD | WS_VISIBLE, number(6), number(7), 600, 24, window, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWDEFAULT);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
