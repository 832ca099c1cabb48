#include "label.h"

#include "liveregions.h"

namespace {

// SS_LEFTNOWORDWRAP draws the text on one line, clipped at the right edge. A plain SS_LEFT
// control wraps words to fit its width, and at exactly the measured width it wraps the last
// number of a row onto a second line, below the control's bottom, where it is not seen.
constexpr DWORD LabelStyle = SS_LEFTNOWORDWRAP | SS_NOPREFIX;

} // namespace

TLabel::TLabel(std::string name, HWND parent, const ChildWindow& window)
    : TObject(std::move(name), L"STATIC", LabelStyle, parent, window)
{
    LiveRegions::Mark(Handle());
}

// The live region's mark comes off while the window is still there, whether it goes with the label
// or with the form.
TLabel::~TLabel()
{
    if (Handle())
        LiveRegions::Unmark(Handle());
}

void TLabel::Detach()
{
    if (Handle())
        LiveRegions::Unmark(Handle());
    TObject::Detach();
}

void TLabel::SetCaption(std::string_view caption)
{
    SetText(Utf16(caption));
    Fit();
    // Each caption a handler gives is said, the same one again too (a second sum of the same
    // array); the captions the form starts with, before it is shown, are read with the window.
    if (IsWindowVisible(Handle()))
        LiveRegions::Changed(Handle());
}

void TLabel::Fit()
{
    const std::wstring text = WindowText(Handle());
    HDC dc = GetDC(Handle());
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    SIZE size{};
    TEXTMETRICW metrics{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(Handle(), dc);
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, text.empty() ? metrics.tmHeight : size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (resized_)
        resized_();
}
