// Usage: windowtree.exe
// Prints the window "Form1" as another program sees it, one line per window in UTF-8: first the
// form (its class, its scroll bars and the child that has the keyboard focus), then each child in
// Z order with its class, left, top, width and height in the form's client coordinates, and its
// text. Exits with 1 when there is no such window.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    return bytes;
}

// WM_GETTEXT, which the system passes between processes, unlike a control's own text.
std::wstring TextOf(HWND window)
{
    wchar_t text[512];
    const auto length = SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return {text, static_cast<std::size_t>(length)};
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64];
    return {name, static_cast<std::size_t>(GetClassNameW(window, name, 64))};
}

void Write(const std::string& line)
{
    DWORD written = 0;
    const std::string text = line + "\n";
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace

int main()
{
    HWND form = FindWindowW(nullptr, L"Form1");
    if (!form)
        return 1;
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    std::string bars = (style & WS_HSCROLL) ? "horizontal" : "";
    if (style & WS_VSCROLL)
        bars += bars.empty() ? "vertical" : "+vertical";
    HWND focus = thread.hwndFocus;
    std::string focused = "none";
    if (focus && GetParent(focus) == form)
        focused = Utf8(TextOf(focus));
    Write("form " + Utf8(ClassOf(form)) + " bars=" + (bars.empty() ? "none" : bars) + " focus=" + focused);
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT bounds;
        GetWindowRect(child, &bounds);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
        Write(Utf8(ClassOf(child)) + " " + std::to_string(bounds.left) + "," + std::to_string(bounds.top) + " "
              + std::to_string(bounds.right - bounds.left) + "x" + std::to_string(bounds.bottom - bounds.top) + " " + Utf8(TextOf(child)));
    }
    return 0;
}
