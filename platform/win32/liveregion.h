#pragma once

#include "object.h"

struct IAccPropServices;

// What tells a screen reader that a label's caption has changed, so that it reads the new one
// without the focus moving there. The label's window is marked as a polite live region for UI
// Automation (its LiveSetting, through oleacc's annotation service), which is what Narrator, and
// NVDA and JAWS where they use UI Automation, read on Windows 8 and later; after each change the
// program raises EVENT_OBJECT_LIVEREGIONCHANGED on it, which those read of a live region, and
// which NVDA's MSAA side reads on any Windows (Windows 7 too) as the object's name to be said.
// COM and the annotation service are loaded at run time from the system folder: where either
// is missing or fails, a label is no live region for UI Automation, and nothing else changes.
// One per thread that makes labels (the GUI thread), made before its labels and gone after them.
class LiveRegions {
public:
    LiveRegions();
    ~LiveRegions();
    LiveRegions(const LiveRegions&) = delete;
    LiveRegions& operator=(const LiveRegions&) = delete;

    // The one in place, or null.
    static LiveRegions* Current();

    // Marks a label's window as a polite live region, and takes the mark off before it goes.
    void Mark(HWND window) const;
    void Unmark(HWND window) const;

    // Tells screen readers that a live region's text has changed (whether or not it is marked).
    static void Changed(HWND window);

private:
    HMODULE ole32_ = nullptr;
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
};
