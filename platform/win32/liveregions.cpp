#include "liveregions.h"

#include "systemlibrary.h"

// The annotation service's identifiers defined here, as the system's header has it, rather than
// all of MinGW-w64's libuuid (36 KB of identifiers) linked in for two.
#include <initguid.h>

#include <oleacc.h>

#include <algorithm>
#include <vector>

namespace {

// UI Automation's LiveSetting property (UIAutomationClient.h of Windows 8's SDK, which MinGW-w64's
// headers lack), and its value Polite: the new text is read once what is being said is done.
constexpr GUID LiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG Polite = 1;

LiveRegions* current = nullptr;
// The labels' windows made while there is none, to be marked by the one once it is made.
std::vector<HWND> unmarked;

} // namespace

LiveRegions::LiveRegions()
{
    current = this;
    // ole32 is not one of the program's imports, so that a system without COM, or with COM broken,
    // starts it all the same.
    ole32_ = LoadSystemLibrary(L"ole32.dll");
    auto* initialize = SystemFunction<HRESULT WINAPI(void*, DWORD)>(ole32_, "CoInitializeEx");
    auto* create = SystemFunction<HRESULT WINAPI(REFCLSID, IUnknown*, DWORD, REFIID, void**)>(ole32_, "CoCreateInstance");
    if (!initialize || !create)
        return;
    // An apartment of the windows' thread, on which the annotation service is called. S_FALSE: the
    // thread had one already, which is joined all the same and left as often.
    const HRESULT started = initialize(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(started);
    if (!comStarted_)
        return;
    void* services = nullptr;
    if (SUCCEEDED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services)))
        services_ = static_cast<IAccPropServices*>(services);
    for (HWND window : unmarked)
        MarkNow(window);
    unmarked.clear();
}

LiveRegions::~LiveRegions()
{
    if (services_)
        services_->Release();
    if (comStarted_) {
        if (auto* uninitialize = SystemFunction<void WINAPI()>(ole32_, "CoUninitialize"))
            uninitialize();
    }
    if (ole32_)
        FreeLibrary(ole32_);
    current = nullptr;
}

void LiveRegions::Mark(HWND window)
{
    if (current)
        current->MarkNow(window);
    else
        unmarked.push_back(window);
}

void LiveRegions::MarkNow(HWND window) const
{
    if (!services_)
        return;
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = Polite;
    // A failure (a system that knows no LiveSetting, as Windows 7 may not) leaves the label as it
    // was: the event still goes out.
    services_->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSettingProperty, polite);
}

void LiveRegions::Unmark(HWND window)
{
    if (!current) {
        unmarked.erase(std::remove(unmarked.begin(), unmarked.end(), window), unmarked.end());
        return;
    }
    if (!current->services_)
        return;
    MSAAPROPID property = LiveSettingProperty;
    current->services_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
}

void LiveRegions::Changed(HWND window)
{
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
}
