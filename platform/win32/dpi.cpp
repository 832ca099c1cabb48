/*
 * Finds pixel densities and sizes through system functions looked up at run time, stepping down to
 * older calls where a pointer is null. The table is filled once, on first use, and handed out by
 * reference, so a change made through UsedDpiFunctions reaches later queries.
 */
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

// Without the system's own function the metric is scaled and rounded to nearest: 17 at a system
// density of 96 gives 26 for 144 (25.5 before rounding).
int SystemMetricForDpi(int index, UINT dpi)
{
    const DpiFunctions& functions = UsedDpiFunctions();
    if (functions.getSystemMetricsForDpi)
        return functions.getSystemMetricsForDpi(index, dpi);
    // The system's metrics are those of its own density.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}
