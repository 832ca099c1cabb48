// Usage: winevents.exe
// Listens, as a screen reader does, to what the process of the window "Form1" tells screen readers:
// the WinEvents it raises, through an out-of-context hook (the events come to this process's
// message queue), and for each event of an object the name a screen reader would read, from the
// object the event names (AccessibleObjectFromEvent, get_accName). Prints "ready" once it
// listens, then one line per event in UTF-8:
//   EVENT CLASS OBJECT NAME
// EVENT the event's name (namechange, liveregionchanged, show, ...: a number in hex for others),
// CLASS the class of the event's window, OBJECT window, client or a number, NAME the name read
// (empty where the object has none or could not be had). Exits with 0 when the form's window is
// gone, with 1 when there is no such window or the hook cannot be set.
#include <windows.h>

#include <oleacc.h>

#include <deque>
#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    return bytes;
}

void Write(const std::string& line)
{
    DWORD written = 0;
    const std::string text = line + "\n";
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string EventName(DWORD event)
{
    switch (event) {
    case EVENT_OBJECT_NAMECHANGE:
        return "namechange";
    case EVENT_OBJECT_LIVEREGIONCHANGED:
        return "liveregionchanged";
    case EVENT_OBJECT_VALUECHANGE:
        return "valuechange";
    case EVENT_OBJECT_SHOW:
        return "show";
    case EVENT_OBJECT_HIDE:
        return "hide";
    case EVENT_OBJECT_CREATE:
        return "create";
    case EVENT_OBJECT_DESTROY:
        return "destroy";
    case EVENT_OBJECT_FOCUS:
        return "focus";
    case EVENT_OBJECT_LOCATIONCHANGE:
        return "locationchange";
    case EVENT_OBJECT_REORDER:
        return "reorder";
    case EVENT_OBJECT_STATECHANGE:
        return "statechange";
    case EVENT_SYSTEM_ALERT:
        return "alert";
    }
    char hex[16];
    wsprintfA(hex, "0x%04lx", event);
    return hex;
}

std::string ObjectName(LONG object)
{
    switch (object) {
    case OBJID_WINDOW:
        return "window";
    case OBJID_CLIENT:
        return "client";
    }
    return std::to_string(object);
}

std::string ClassOf(HWND window)
{
    wchar_t name[64];
    return Utf8({name, static_cast<std::size_t>(GetClassNameW(window, name, 64))});
}

// The name a screen reader reads of the event's object, asked of the object itself.
std::string AccessibleName(HWND window, LONG object, LONG child)
{
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible, &which)) || !accessible)
        return {};
    BSTR name = nullptr;
    std::string text;
    if (SUCCEEDED(accessible->get_accName(which, &name)) && name)
        text = Utf8({name, SysStringLen(name)});
    SysFreeString(name);
    VariantClear(&which);
    accessible->Release();
    return text;
}

HWND form = nullptr;

struct Event {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
std::deque<Event> heard;

// Only takes the event down, as a screen reader does: the object is asked for its name later,
// from the loop. Asking it here would send messages to the program, and while this thread waits
// for its answer the next events come in, each then written before the one it interrupted.
void CALLBACK EventCame(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (!window)
        return;
    if (event == EVENT_OBJECT_DESTROY && window == form && object == OBJID_WINDOW) {
        PostQuitMessage(0);
        return;
    }
    // Only the form's own and its children's: Wine's desktop and the IME's windows are not the program.
    if (window != form && GetParent(window) != form)
        return;
    // A window's moves and sizes are many, and no screen reader reads them.
    if (event == EVENT_OBJECT_LOCATIONCHANGE)
        return;
    heard.push_back({event, window, object, child});
}

// Writes the events taken down, in the order they came, with the names read from their objects.
void WriteHeard()
{
    while (!heard.empty()) {
        const Event event = heard.front();
        heard.pop_front();
        Write(EventName(event.event) + " " + ClassOf(event.window) + " " + ObjectName(event.object) + " "
              + AccessibleName(event.window, event.object, event.child));
    }
}

} // namespace

int main()
{
    form = FindWindowW(nullptr, L"Form1");
    if (!form)
        return 1;
    DWORD process = 0;
    GetWindowThreadProcessId(form, &process);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, EventCame, process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return 1;
    Write("ready");
    // The form may have gone before the hook was set: then no event would end the wait.
    SetTimer(nullptr, 0, 200, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && !IsWindow(form))
            break;
        DispatchMessageW(&message);
        WriteHeard();
    }
    WriteHeard();
    UnhookWinEvent(hook);
    CoUninitialize();
    return 0;
}
