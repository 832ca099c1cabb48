#pragma once

// What every part of the Win32 back end includes: the system's header, set up as the layer wants
// it, the conversions between the layer's text and the system's, and TObject, which each window of
// the layer is.

#include "formdesign.h"
#include "namedobject.h"

// Without min and max macros, which would stand in for std::min and std::max; without the parts
// of the system's headers the layer does not use.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <string_view>

// The layer's text is UTF-8; the system's is UTF-16. Text is converted here, at the Win32 call,
// and nowhere else.
std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

// The text a window shows, as the system holds it.
std::wstring WindowText(HWND window);

// A length in design pixels (1/96 inch) in the pixels of a window at this density.
int Scaled(int designPixels, UINT dpi);

// How a component's window is made, complete, so that nothing of it is set again before it is shown:
// its identifier, its place in its parent's pixels, its text, and what its kind adds to its style
// (WS_TABSTOP for a kind that takes the focus).
struct ChildWindow {
    int id;
    RECT bounds;
    std::wstring text;
    DWORD style;
};

// Anything a form is made of, the form included: a window of the system's, named as the form
// resource names it. It is what a handler receives as the component its event came from, and the
// window's user data points back to it.
class TObject : public NamedObject {
public:
    virtual ~TObject();

    HWND Handle() const { return handle_; }

    // The object a window of the layer's belongs to; null for any other window.
    static TObject* Of(HWND window);

    // The window's text as it shows it.
    std::string Text() const;

    // Draws the window's text with the font a design asks for, by the designed family name and
    // its character height in the window's pixels, in a face that draws all these letters (the
    // designed one where it does: CreateFontDrawing); the font is made again when the density of
    // the window changes.
    void SetFont(const DesignFont& font, std::wstring letters);
    const DesignFont& Font() const { return font_; }

    // The density the window is laid out for, in dots per inch.
    UINT Dpi() const { return dpi_; }
    // The window's density has changed (it went to another screen): the font is made again for it.
    virtual void DpiChanged(UINT dpi);

protected:
    explicit TObject(std::string name);

    // A child window of a system class (STATIC, BUTTON) on parent, made as window says.
    TObject(std::string name, const wchar_t* windowClass, DWORD style, HWND parent, const ChildWindow& window);

    // Takes the window as this object's; the object destroys it when it goes.
    void Attach(HWND handle);
    // The window is going with its parent: nothing is left to destroy. Called while it is still
    // there (its parent's WM_DESTROY, a form's own WM_NCDESTROY), so that what is made for the window can go with it.
    virtual void Detach();

    void SetText(std::wstring_view text);
    // Called once a new font is in place.
    virtual void FontChanged() {}

private:
    void MakeFont();

    HWND handle_ = nullptr;
    DesignFont font_;
    std::wstring letters_;
    HFONT hfont_ = nullptr;
    UINT dpi_ = DesignPixelsPerInch;
    friend class TForm;
};
