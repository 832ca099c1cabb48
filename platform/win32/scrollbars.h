#pragma once

#include "object.h"

#include <vector>

// The scroll bars of a form whose components keep their places: a bar shows exactly when the
// client area is smaller than the components' extent in its direction (each bar taking room from
// the other), and scrolling moves every component alike. Lengths are in the window's pixels; a
// line is the design's 16 pixels at the window's density.
class ScrollBars {
public:
    explicit ScrollBars(const TObject& form) : form_(form) {}

    // How far the components are scrolled now.
    POINT Scrolled() const { return scrolled_; }

    // The bars for the components' windows as they are now.
    void Update(const std::vector<HWND>& components);
    // A request of a bar's (WM_HSCROLL, WM_VSCROLL), or a turn of the mouse wheel (WM_MOUSEWHEEL).
    void Scroll(int bar, WORD request);
    void Wheel(int delta);
    // Back to the top left without moving the components, which are laid out again after.
    void Reset();

private:
    void ScrollTo(int bar, int position);

    const TObject& form_;
    POINT scrolled_{};
    bool updating_ = false;
};
