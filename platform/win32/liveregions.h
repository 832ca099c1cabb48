#pragma once

#include "object.h"

struct IAccPropServices;

// What tells a screen reader that a label's caption has changed, so that it reads the new one
// without the focus moving there: the label's window is marked as a polite live region for UI
// Automation (LiveSetting, through oleacc's annotation service), which Narrator reads on Windows 8
// and later, and after each change EVENT_OBJECT_LIVEREGIONCHANGED is raised on it, which is what
// UI Automation turns into its live-region event, and what NVDA reads on any Windows, 7 too.
// COM and the annotation service are loaded at run time from the system folder: where either is
// missing or fails, nothing is marked, the event still goes out, and nothing else changes.
// The application's one, on the thread that makes the windows, gone after its labels. It is made
// once the main form is drawn, as nothing of it is needed for the first frame (COM with oleacc is
// some 6 ms and 1.5 MB under Wine): the labels made before are marked then, those made after at
// once (docs/windows.md says what each screen reader is expected to say).
class LiveRegions {
public:
    LiveRegions();
    ~LiveRegions();
    LiveRegions(const LiveRegions&) = delete;
    LiveRegions& operator=(const LiveRegions&) = delete;

    // Marks a label's window as a polite live region, now or once the one is made, and takes the
    // mark off before the window goes.
    static void Mark(HWND window);
    static void Unmark(HWND window);

    // Tells screen readers that a live region's text has changed (whether or not it is marked).
    static void Changed(HWND window);

private:
    void MarkNow(HWND window) const;

    HMODULE ole32_ = nullptr;
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
};
