#pragma once

#include "object.h"

// The keyboard focus among a form's children, kept as a dialog's manager keeps it, for a form that
// is a plain top-level window: the focused child is kept while the form is inactive or minimised
// and given back when it is activated, restored or given the focus itself; the arrow keys and Tab
// move it between the buttons (the children with WS_TABSTOP) when IsDialogMessage asks the form.
class DialogFocus {
public:
    explicit DialogFocus(const TObject& form) : form_(form) {}

    // Once the form's children are made and in their order: the focus starts on the first button
    // of the tab order.
    void Start();

    // Answers the form's messages about the focus (WM_ACTIVATE, WM_SETFOCUS, WM_NEXTDLGCTL; the
    // focus part of WM_SIZE), children being how many windows the form holds; others it leaves.
    void Receive(UINT message, WPARAM wParam, LPARAM lParam, std::size_t children);

private:
    void Keep();
    void GiveBack();
    // The arrow keys: the focus to the next button, before or after, among the form's children.
    void MoveInGroup(HWND next, std::size_t children);

    const TObject& form_;
    HWND focus_ = nullptr; // the child that has, or last had, the keyboard focus
};
