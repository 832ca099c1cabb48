#include "object.h"

#include "dpi.h"
#include "fontface.h"
#include "messages.h"

#include <stdexcept>
#include <string>

namespace {

// Marks the windows whose user data points to their TObject.
constexpr const wchar_t* ObjectProperty = L"arraysum.TObject";

} // namespace

std::wstring Utf16(std::string_view utf8)
{
    // MultiByteToWideChar fails on a source length of 0, so empty text is answered before the
    // call.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The first call only counts; as the length is passed explicitly, the count includes no
    // terminator.
    std::wstring text(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), static_cast<int>(text.size()));
    return text;
}

std::string Utf8(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    std::string text(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

int Scaled(int designPixels, UINT dpi)
{
    // MulDiv rounds to the nearest pixel: 15 at 120 dpi is 18.75, which gives 19.
    return MulDiv(designPixels, static_cast<int>(dpi), DesignPixelsPerInch);
}

TObject::TObject(std::string name)
    : NamedObject(std::move(name))
{
}

TObject::TObject(std::string name, const wchar_t* windowClass, DWORD style, HWND parent, const ChildWindow& window)
    : NamedObject(std::move(name))
{
    // No WM_PARENTNOTIFY: the form has nothing to do with it.
    const RECT& bounds = window.bounds;
    HWND handle = CreateWindowExW(WS_EX_NOPARENTNOTIFY, windowClass, window.text.c_str(), WS_CHILD | WS_VISIBLE | style | window.style, bounds.left,
                                  bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(window.id)), GetModuleHandleW(nullptr), nullptr);
    if (!handle)
        throw std::runtime_error(messages::ComponentWindowNotCreated{.code = std::to_string(GetLastError()), .name = Name()}.Text());
    Attach(handle);
}

TObject::~TObject()
{
    // The mark goes first, so that messages sent during DestroyWindow no longer reach this
    // half-destroyed object through Of. After Detach only the font is left to free.
    if (handle_) {
        RemovePropW(handle_, ObjectProperty);
        DestroyWindow(handle_);
    }
    if (hfont_)
        DeleteObject(hfont_);
}

void TObject::Attach(HWND handle)
{
    handle_ = handle;
    dpi_ = WindowDpi(handle_);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetPropW(handle_, ObjectProperty, handle_);
}

void TObject::Detach()
{
    if (handle_)
        RemovePropW(handle_, ObjectProperty);
    handle_ = nullptr;
}

TObject* TObject::Of(HWND window)
{
    // Only the layer's windows carry its property; other windows' user data is theirs.
    if (!window || !GetPropW(window, ObjectProperty))
        return nullptr;
    return reinterpret_cast<TObject*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

std::wstring WindowText(HWND window)
{
    // The reported length leaves out the terminator, hence the extra place; the resize then cuts
    // the text to what was really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string TObject::Text() const
{
    return Utf8(WindowText(handle_));
}

void TObject::SetText(std::wstring_view text)
{
    // A view need not end in a null, which SetWindowTextW relies on, hence the copy.
    SetWindowTextW(handle_, std::wstring(text).c_str());
}

void TObject::SetFont(const DesignFont& font, std::wstring letters)
{
    font_ = font;
    letters_ = std::move(letters);
    MakeFont();
}

void TObject::DpiChanged(UINT dpi)
{
    dpi_ = dpi;
    MakeFont();
}

void TObject::MakeFont()
{
    // Without a designed family or height, the system's message font fills in what is missing.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    const UINT dpi = dpi_;
    // A negative height asks for the character height (the em, without the internal leading),
    // which is what the design's pixel heights are.
    font.lfHeight = font_.pixelHeight > 0 ? -Scaled(font_.pixelHeight, dpi) : MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    font.lfWidth = 0;
    font.lfWeight = font_.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    HFONT made = CreateFontDrawing(font, font_.family.empty() ? std::wstring() : Utf16(font_.family), letters_, handle_);
    // Redrawn only where it is seen: a window not yet shown is drawn once, when it is.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(made), IsWindowVisible(handle_));
    if (hfont_)
        DeleteObject(hfont_);
    hfont_ = made;
    FontChanged();
}
