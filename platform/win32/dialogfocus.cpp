#include "dialogfocus.h"

void DialogFocus::Start()
{
    focus_ = GetNextDlgTabItem(form_.Handle(), nullptr, FALSE);
}

void DialogFocus::Receive(UINT message, WPARAM wParam, LPARAM lParam, std::size_t children)
{
    switch (message) {
    case WM_ACTIVATE:
        // A plain window takes the focus itself when activated: the focused child is kept when
        // the form goes inactive, and given the focus back as a dialog's manager does, only once
        // the form is not minimised, where the focus would not stay on it.
        if (LOWORD(wParam) == WA_INACTIVE)
            Keep();
        else if (!HIWORD(wParam))
            GiveBack();
        break;
    case WM_SETFOCUS:
        // However the form itself came by the focus (activated, restored, or given it by a call),
        // it goes on to its button: the one that had it just now, where it came from one.
        if (HWND lost = reinterpret_cast<HWND>(wParam); lost && IsChild(form_.Handle(), lost))
            focus_ = lost;
        if (!IsIconic(form_.Handle()))
            GiveBack();
        break;
    case WM_NEXTDLGCTL:
        // Answered as a dialog answers it, since IsDialogMessage asks the form, which is no
        // dialog, with it: for the arrow keys with the next control of the focused one's group
        // (lParam TRUE), and may for Tab and Shift+Tab (lParam FALSE, wParam: backwards).
        if (LOWORD(lParam))
            MoveInGroup(reinterpret_cast<HWND>(wParam), children);
        else if (HWND next = GetNextDlgTabItem(form_.Handle(), GetFocus(), wParam != 0))
            SetFocus(next);
        break;
    case WM_SIZE:
        // Restored from minimised, the form is given the focus it may have already, and then no
        // WM_SETFOCUS comes.
        if (wParam == SIZE_MINIMIZED)
            Keep();
        else if (GetActiveWindow() == form_.Handle() && (!GetFocus() || GetFocus() == form_.Handle()))
            GiveBack();
        break;
    default:
        break;
    }
}

void DialogFocus::Keep()
{
    if (HWND focused = GetFocus(); focused && IsChild(form_.Handle(), focused))
        focus_ = focused;
}

void DialogFocus::GiveBack()
{
    if (!focus_ || !IsChild(form_.Handle(), focus_))
        focus_ = GetNextDlgTabItem(form_.Handle(), nullptr, FALSE);
    if (focus_ && GetFocus() != focus_)
        SetFocus(focus_);
}

void DialogFocus::MoveInGroup(HWND next, std::size_t children)
{
    HWND focused = GetFocus();
    if (!next || !focused || !IsChild(form_.Handle(), focused))
        return;
    // The labels are in the group too but take no focus: on in the same direction to a button.
    const bool backwards = GetNextDlgGroupItem(form_.Handle(), focused, TRUE) == next;
    for (std::size_t step = 0; step <= children && next != focused; ++step) {
        if (GetWindowLongW(next, GWL_STYLE) & WS_TABSTOP) {
            SetFocus(next);
            return;
        }
        next = GetNextDlgGroupItem(form_.Handle(), next, backwards);
    }
}
