#pragma once

#include "object.h"

// The density calls of Windows 8.1 (shcore's GetDpiForMonitor) and Windows 10 1607 (user32's
// GetDpiForWindow, GetDpiForSystem, GetSystemMetricsForDpi, EnableNonClientDpiScaling), looked up at run time, so that the
// program starts on Windows 7 and 8, whose loader refuses a program that imports a function the
// system lacks. Where a call is missing, the answer comes from the next older one, down to the
// system-wide density (GetDeviceCaps(LOGPIXELSX)) that Windows 7 and 8 scale every program by.
struct DpiFunctions {
    UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
    UINT(WINAPI* getDpiForSystem)() = nullptr;
    int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;
    BOOL(WINAPI* enableNonClientDpiScaling)(HWND) = nullptr;
    // GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, x, y).
    HRESULT(WINAPI* getDpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;

    // The running system's.
    static DpiFunctions Lookup();
};

// The calls the layer uses: the running system's, unless a test has put others in their place.
DpiFunctions& UsedDpiFunctions();

// The density a window is drawn at: its own, its screen's, or the system's, as the system knows it.
UINT WindowDpi(HWND window);
// The system-wide density.
UINT SystemDpi();
// A metric of the parts the system draws around a window's client area (its scroll bars), for a
// window at this density: scaled to it on Windows 10 1607 and later, the system's own before.
int NonClientMetric(int index, UINT dpi);
// Has the system scale a top-level window's frame and scroll bars by its density, on Windows 10
// 1607, whose PerMonitor windows it would not scale otherwise (later ones do for PerMonitorV2
// anyway). Called while the window is being created (WM_NCCREATE).
void ScaleNonClientArea(HWND window);
