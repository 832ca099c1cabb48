#include "application.h"

#include "backend.h"
#include "form.h"
#include "systemlibrary.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string ExecutablePath(char*)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // The title is taken after the last '/'.
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return Utf8(path);
}

} // namespace

namespace backend {

void ShowErrorBox(const std::string& title, const std::string& message)
{
    // Owned by the active form, so that the form takes no clicks until the box is closed.
    MessageBoxW(GetActiveWindow(), Utf16(message).c_str(), Utf16(title).c_str(), MB_OK | MB_ICONERROR);
}

void WriteDiagnostic(const std::string& line)
{
    OutputDebugStringW(Utf16(line + "\n").c_str());
    // A program of the GUI subsystem has a standard error only where its starter gave it one.
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error && error != INVALID_HANDLE_VALUE) {
        const std::string text = line + "\n";
        DWORD written = 0;
        WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

std::vector<std::string> PreferredLanguages()
{
    // The user's display languages, most preferred first (names such as ru-RU); the one display
    // language where that list is empty.
    std::vector<std::string> languages;
    ULONG count = 0;
    ULONG length = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) && length > 0) {
        std::wstring names(length, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length)) {
            for (const wchar_t* name = names.c_str(); *name; name += std::wcslen(name) + 1)
                languages.push_back(Utf8(name));
        }
    }
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (languages.empty() && LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
        languages.push_back(Utf8(name));
    return languages;
}

std::string LowerCase(std::string_view text)
{
    std::wstring wide = Utf16(text);
    CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8(wide);
}

} // namespace backend

TApplication::TApplication(char* programPath)
    : ApplicationBase(ExecutablePath(programPath))
{
    RestrictDllSearchToSystemFolder();
    // No window of the program takes text, so none needs an input method: without one, the focus
    // given to the first button starts no input context, for which Wine's imm32 would start COM
    // (ole32, combase and rpcrt4, 3.5 MB more memory at the start). It must come before the
    // first window.
    ImmDisableIME(static_cast<DWORD>(-1));
    // Common controls 6 (the manifest's) draw the controls in the system's visual style.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

// Forms go while the application's window class and controls are still there, and while their
// labels can take their live regions' marks off.
TApplication::~TApplication()
{
    DestroyForms();
    liveRegions_.reset();
}

void TApplication::Deliver(const MSG& message)
{
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root && dynamic_cast<TForm*>(TObject::Of(root)) && IsDialogMessageW(root, const_cast<MSG*>(&message)))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int TApplication::Run()
{
    TForm* form = MainForm();
    if (!form)
        return 1;
    form->Show();
    MSG message;
    // The labels' live regions (COM, with its DLLs from the system folder only, as every other)
    // once the window is drawn: when the start's messages, its painting last, are all handled, and
    // the thread would wait for the next, which is when Wine puts a window's pixels on the screen.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return static_cast<int>(message.wParam);
        Deliver(message);
    }
    liveRegions_.emplace();
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0)
        Deliver(message);
    // -1: the message loop itself failed, and no quit message gave the code.
    return got < 0 ? 1 : static_cast<int>(message.wParam);
}
