#include "dpi.h"

#include "systemlibrary.h"

DpiFunctions DpiFunctions::Lookup()
{
    DpiFunctions functions;
    // user32 is one of the program's imports, so loaded already.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    functions.getDpiForWindow = SystemFunction<UINT WINAPI(HWND)>(user32, "GetDpiForWindow");
    functions.getDpiForSystem = SystemFunction<UINT WINAPI()>(user32, "GetDpiForSystem");
    functions.getSystemMetricsForDpi = SystemFunction<int WINAPI(int, UINT)>(user32, "GetSystemMetricsForDpi");
    functions.enableNonClientDpiScaling = SystemFunction<BOOL WINAPI(HWND)>(user32, "EnableNonClientDpiScaling");
    // Only Windows 8.1, which has per-monitor densities but not GetDpiForWindow, needs shcore.
    if (!functions.getDpiForWindow)
        functions.getDpiForMonitor = SystemFunction<HRESULT WINAPI(HMONITOR, int, UINT*, UINT*)>(LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
    return functions;
}

DpiFunctions& UsedDpiFunctions()
{
    static DpiFunctions functions = DpiFunctions::Lookup();
    return functions;
}

UINT WindowDpi(HWND window)
{
    const DpiFunctions& functions = UsedDpiFunctions();
    if (functions.getDpiForWindow)
        return functions.getDpiForWindow(window);
    UINT x = 0;
    UINT y = 0;
    // A failed call or a zero density falls through to the system's density.
    if (functions.getDpiForMonitor && SUCCEEDED(functions.getDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), 0, &x, &y)) && x > 0)
        return x;
    return SystemDpi();
}

UINT SystemDpi()
{
    const DpiFunctions& functions = UsedDpiFunctions();
    if (functions.getDpiForSystem)
        return functions.getDpiForSystem();
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // Callers divide by this result, so a density of zero must not get out.
    return static_cast<UINT>(dpi > 0 ? dpi : DesignPixelsPerInch);
}

int NonClientMetric(int index, UINT dpi)
{
    const DpiFunctions& functions = UsedDpiFunctions();
    if (functions.getSystemMetricsForDpi)
        return functions.getSystemMetricsForDpi(index, dpi);
    // Before Windows 10 1607 the system draws a window's frame and scroll bars at its own density
    // whatever the window's (on 8.1, a screen's density may differ from it): its metrics as they are.
    return GetSystemMetrics(index);
}

void ScaleNonClientArea(HWND window)
{
    if (const auto enable = UsedDpiFunctions().enableNonClientDpiScaling)
        enable(window);
}
