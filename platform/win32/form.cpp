#include "form.h"

#include "applicationbase.h"
#include "dpi.h"
#include "formresource.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const wchar_t* FormClass = L"TForm";

// Control identifiers start above the dialog manager's own (IDOK, IDCANCEL, ...), which Enter and
// Esc send to the form.
constexpr int FirstComponentId = 100;

// What one click on a scroll bar's arrow moves, in design pixels.
constexpr int ScrollLine = 16;

void RegisterFormClass(WNDPROC procedure)
{
    static const bool registered = [&] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        // The program's icon (MAINICON) where the executable has one, the system's otherwise.
        windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        windowClass.lpszClassName = FormClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

std::string TForm::ResourcePath(std::string_view className)
{
    return FormResourceName(className);
}

TForm::TForm(std::string_view className)
    : TForm(ResourcePath(className), LoadFormDesign(ResourcePath(className)))
{
}

TForm::TForm(std::string resource, FormDesign design)
    : TObject(design.name)
    , FormBase(std::move(resource), std::move(design))
{
    RegisterFormClass(WindowProcedure);
    // Win32 takes a window's size with its frame, as the design gives it.
    const DesignRect& bounds = Design().bounds;
    CreateWindowExW(0, FormClass, Utf16(Design().caption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, bounds.left, bounds.top,
                    bounds.width, bounds.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!Handle())
        throw std::runtime_error("Form " + Design().name + ": the window cannot be created (error " + std::to_string(GetLastError()) + ")");
    // A window is created at the density of the screen it lands on, known only once it is there.
    const UINT dpi = Dpi();
    if (dpi != DesignPixelsPerInch)
        SetWindowPos(Handle(), nullptr, Scaled(bounds.left, dpi), Scaled(bounds.top, dpi), Scaled(bounds.width, dpi),
                     Scaled(bounds.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);

    int id = FirstComponentId;
    for (const ComponentDesign& design : Design().components) {
        std::unique_ptr<TObject> object = MakeComponent(design, id++);
        AddComponent(design, object.get());
        components_.push_back({&design, std::move(object)});
    }
    Layout();

    // A screen reader reads the children, and Tab goes through the buttons, in their Z order: the
    // reading order, in which the buttons hold the places of buttons in the tab order. Where a
    // form's tab order runs against its reading order, the buttons are read in the tab order, so
    // that Tab is kept.
    HWND previous = HWND_TOP;
    for (const ComponentDesign* design : DocumentOrder(Design())) {
        const auto component = std::find_if(components_.begin(), components_.end(), [&](const Component& c) { return c.design == design; });
        HWND window = component->object->Handle();
        SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
    focus_ = GetNextDlgTabItem(Handle(), nullptr, FALSE);
}

std::unique_ptr<TObject> TForm::MakeComponent(const ComponentDesign& design, int id)
{
    // Each in its font before its caption, so that a label is measured once; the scroll bars
    // follow a label's later sizes, and are set for all once they are laid out.
    switch (design.componentClass) {
    case ComponentClass::Label: {
        auto label = std::make_unique<TLabel>(design.name, Handle(), id);
        label->SetFont(design.font);
        label->SetCaption(design.caption);
        label->SetOnResize([this] { UpdateScrollBars(); });
        return label;
    }
    case ComponentClass::Button: {
        auto button = std::make_unique<TButton>(design.name, Handle(), id);
        button->SetFont(design.font);
        button->SetCaption(design.caption);
        return button;
    }
    }
    // Only a value that is no class at all gets here.
    std::abort();
}

TForm::~TForm()
{
    components_.clear();
}

void TForm::Show()
{
    ShowWindow(Handle(), SW_SHOWDEFAULT);
    // The focused button shows its focus rectangle from the start, not only once a key is pressed.
    SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    UpdateWindow(Handle());
}

LRESULT CALLBACK TForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams)->Attach(window);
    auto* form = static_cast<TForm*>(TObject::Of(window));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->Receive(message, wParam, lParam);
}

LRESULT TForm::Receive(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        Command(wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        // A plain window takes the focus itself when activated: the focused child is kept when
        // the form goes inactive, and given the focus back as a dialog's manager does, only once
        // the form is not minimised, where the focus would not stay on it.
        if (LOWORD(wParam) == WA_INACTIVE)
            KeepFocus();
        else if (!HIWORD(wParam))
            GiveFocusBack();
        return 0;
    case WM_SETFOCUS:
        // However the form itself came by the focus (activated, restored, or given it by a call),
        // it goes on to its button: the one that had it just now, where it came from one.
        if (HWND lost = reinterpret_cast<HWND>(wParam); lost && IsChild(Handle(), lost))
            focus_ = lost;
        if (!IsIconic(Handle()))
            GiveFocusBack();
        return 0;
    case WM_NEXTDLGCTL:
        // Answered as a dialog answers it, since IsDialogMessage asks the form, which is no
        // dialog, with it: for the arrow keys with the next control of the focused one's group
        // (lParam TRUE), and may for Tab and Shift+Tab (lParam FALSE, wParam: backwards).
        if (LOWORD(lParam))
            MoveFocusInGroup(reinterpret_cast<HWND>(wParam));
        else if (HWND next = GetNextDlgTabItem(Handle(), GetFocus(), wParam != 0))
            SetFocus(next);
        return 0;
    case WM_SIZE:
        // Restored from minimised, the form is given the focus it may have already, and then no
        // WM_SETFOCUS comes.
        if (wParam == SIZE_MINIMIZED)
            KeepFocus();
        else if (GetActiveWindow() == Handle() && (!GetFocus() || GetFocus() == Handle()))
            GiveFocusBack();
        UpdateScrollBars();
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        ScrollTo(SB_VERT, GetScrollPos(Handle(), SB_VERT) - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * Scaled(ScrollLine, Dpi()) / WHEEL_DELTA);
        return 0;
    case WM_DPICHANGED: {
        // The system suggests the rectangle at the new density; the components follow it.
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        DpiChanged(HIWORD(wParam));
        return 0;
    }
    case WM_DESTROY:
        // The components' windows go with the form's.
        for (Component& component : components_)
            component.object->Detach();
        if (ApplicationBase::MainForm() == this)
            PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
    {
        HWND window = Handle();
        Detach();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(Handle(), message, wParam, lParam);
}

void TForm::KeepFocus()
{
    if (HWND focused = GetFocus(); focused && IsChild(Handle(), focused))
        focus_ = focused;
}

void TForm::GiveFocusBack()
{
    if (!focus_ || !IsChild(Handle(), focus_))
        focus_ = GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (focus_ && GetFocus() != focus_)
        SetFocus(focus_);
}

void TForm::MoveFocusInGroup(HWND next)
{
    HWND focused = GetFocus();
    if (!next || !focused || !IsChild(Handle(), focused))
        return;
    // The labels are in the group too but take no focus: on in the same direction to a button.
    const bool backwards = GetNextDlgGroupItem(Handle(), focused, TRUE) == next;
    for (std::size_t step = 0; step <= components_.size() && next != focused; ++step) {
        if (GetWindowLongW(next, GWL_STYLE) & WS_TABSTOP) {
            SetFocus(next);
            return;
        }
        next = GetNextDlgGroupItem(Handle(), next, backwards);
    }
}

void TForm::Command(WPARAM wParam, LPARAM lParam)
{
    // IsDialogMessage sends Enter as IDOK and Esc as IDCANCEL: Enter clicks the focused button,
    // Esc does nothing.
    HWND source = reinterpret_cast<HWND>(lParam);
    if (!source && LOWORD(wParam) == IDOK)
        source = GetFocus();
    else if (HIWORD(wParam) != BN_CLICKED)
        return;
    if (source && IsChild(Handle(), source)) {
        if (auto* button = dynamic_cast<TButton*>(TObject::Of(source)))
            button->Click();
    }
}

void TForm::Layout()
{
    const UINT dpi = Dpi();
    for (const Component& component : components_) {
        const DesignRect& bounds = component.design->bounds;
        const bool sized = TraitsOf(component.design->componentClass).keepsDesignedSize;
        SetWindowPos(component.object->Handle(), nullptr, Scaled(bounds.left, dpi) - scrolled_.x, Scaled(bounds.top, dpi) - scrolled_.y,
                     Scaled(bounds.width, dpi), Scaled(bounds.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE | (sized ? 0 : SWP_NOSIZE));
    }
    UpdateScrollBars();
}

void TForm::DpiChanged(UINT dpi)
{
    dpi_ = dpi;
    // The scroll position is in the old density's pixels: the components start again from the top.
    scrolled_ = {};
    SetScrollPos(Handle(), SB_HORZ, 0, FALSE);
    SetScrollPos(Handle(), SB_VERT, 0, FALSE);
    for (Component& component : components_)
        component.object->DpiChanged(dpi);
    Layout();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TForm::UpdateScrollBars()
{
    // Showing or hiding a bar resizes the client area, which comes back here.
    if (updatingScrollBars_ || !Handle())
        return;
    updatingScrollBars_ = true;

    // The components' extent: their largest right and bottom edges, unscrolled, no margin.
    SIZE extent{};
    for (const Component& component : components_) {
        RECT bounds;
        GetWindowRect(component.object->Handle(), &bounds);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&bounds), 2);
        extent.cx = std::max(extent.cx, bounds.right + scrolled_.x);
        extent.cy = std::max(extent.cy, bounds.bottom + scrolled_.y);
    }

    // The client area as it would be without bars; each bar takes room from the other direction.
    const UINT dpi = Dpi();
    const int barWidth = SystemMetricForDpi(SM_CXVSCROLL, dpi);
    const int barHeight = SystemMetricForDpi(SM_CYHSCROLL, dpi);
    RECT client;
    GetClientRect(Handle(), &client);
    const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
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
    SetScrollInfo(Handle(), SB_HORZ, &info, TRUE);
    info.nMax = vertical ? extent.cy - 1 : 0;
    info.nPage = static_cast<UINT>(vertical ? height : 1);
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    ShowScrollBar(Handle(), SB_HORZ, horizontal);
    ShowScrollBar(Handle(), SB_VERT, vertical);
    updatingScrollBars_ = false;

    // A larger client area may have taken away scrolled room.
    ScrollTo(SB_HORZ, GetScrollPos(Handle(), SB_HORZ));
    ScrollTo(SB_VERT, GetScrollPos(Handle(), SB_VERT));
}

void TForm::Scroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(Handle(), bar, &info);
    const int line = Scaled(ScrollLine, Dpi());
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

void TForm::ScrollTo(int bar, int position)
{
    // The system keeps the position within what the page leaves of the range.
    SetScrollPos(Handle(), bar, position, TRUE);
    position = GetScrollPos(Handle(), bar);
    LONG& scrolled = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
    const int by = scrolled - position;
    if (by == 0)
        return;
    scrolled = position;
    ScrollWindowEx(Handle(), bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}
