#include "scrollbars.h"

#include "dpi.h"

#include <algorithm>

namespace {

// What one click on a scroll bar's arrow moves, in design pixels.
constexpr int ScrollLine = 16;

} // namespace

void ScrollBars::Update(const std::vector<HWND>& components)
{
    HWND form = form_.Handle();
    // Showing or hiding a bar resizes the client area, which comes back here.
    if (updating_ || !form)
        return;
    updating_ = true;

    // The components' extent: their largest right and bottom edges, unscrolled, no margin.
    SIZE extent{};
    for (HWND component : components) {
        RECT bounds;
        GetWindowRect(component, &bounds);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
        extent.cx = std::max(extent.cx, bounds.right + scrolled_.x);
        extent.cy = std::max(extent.cy, bounds.bottom + scrolled_.y);
    }

    // The client area as it would be without bars; each bar takes room from the other direction.
    const UINT dpi = form_.Dpi();
    const int barWidth = NonClientMetric(SM_CXVSCROLL, dpi);
    const int barHeight = NonClientMetric(SM_CYHSCROLL, dpi);
    RECT client;
    GetClientRect(form, &client);
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    int width = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
    int height = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
    bool horizontal = extent.cx > width;
    bool vertical = extent.cy > height;
    vertical = vertical || (horizontal && extent.cy > height - barHeight);
    horizontal = horizontal || (vertical && extent.cx > width - barWidth);
    if (vertical)
        width -= barWidth;
    if (horizontal)
        height -= barHeight;

    // A bar whose page covers its whole range is hidden by the system.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = horizontal ? extent.cx - 1 : 0;
    info.nPage = static_cast<UINT>(horizontal ? width : 1);
    SetScrollInfo(form, SB_HORZ, &info, TRUE);
    info.nMax = vertical ? extent.cy - 1 : 0;
    info.nPage = static_cast<UINT>(vertical ? height : 1);
    SetScrollInfo(form, SB_VERT, &info, TRUE);
    ShowScrollBar(form, SB_HORZ, horizontal);
    ShowScrollBar(form, SB_VERT, vertical);
    updating_ = false;

    // A larger client area may have taken away scrolled room.
    ScrollTo(SB_HORZ, GetScrollPos(form, SB_HORZ));
    ScrollTo(SB_VERT, GetScrollPos(form, SB_VERT));
}

void ScrollBars::Scroll(int bar, WORD request)
{
    HWND form = form_.Handle();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(form, bar, &info);
    const int line = Scaled(ScrollLine, form_.Dpi());
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    ScrollTo(bar, position);
}

void ScrollBars::Wheel(int delta)
{
    ScrollTo(SB_VERT, GetScrollPos(form_.Handle(), SB_VERT) - delta * 3 * Scaled(ScrollLine, form_.Dpi()) / WHEEL_DELTA);
}

void ScrollBars::Reset()
{
    HWND form = form_.Handle();
    scrolled_ = {};
    SetScrollPos(form, SB_HORZ, 0, FALSE);
    SetScrollPos(form, SB_VERT, 0, FALSE);
}

void ScrollBars::ScrollTo(int bar, int position)
{
    HWND form = form_.Handle();
    // The system keeps the position within what the page leaves of the range.
    SetScrollPos(form, bar, position, TRUE);
    position = GetScrollPos(form, bar);
    LONG& scrolled = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
    const int by = scrolled - position;
    if (by == 0)
        return;
    scrolled = position;
    ScrollWindowEx(form, bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}
