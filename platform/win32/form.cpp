#include "form.h"

#include "applicationbase.h"
#include "dpi.h"
#include "formresource.h"
#include "messages.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const wchar_t* FormClass = L"TForm";

// Control identifiers start above the dialog manager's own (IDOK, IDCANCEL, ...), which Enter and
// Esc send to the form.
constexpr int FirstComponentId = 100;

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
    , focus_(*this)
    , scrollBars_(*this)
{
    RegisterFormClass(WindowProcedure);
    // Win32 takes a window's size with its frame, as the design gives it.
    const DesignRect& bounds = Design().bounds;
    CreateWindowExW(0, FormClass, Utf16(Design().caption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, bounds.left, bounds.top,
                    bounds.width, bounds.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!Handle())
        throw std::runtime_error(messages::FormWindowNotCreated{.code = std::to_string(GetLastError()), .name = Design().name}.Text());
    // A window is created at the density of the screen it lands on, known only once it is there.
    const UINT dpi = Dpi();
    if (dpi != DesignPixelsPerInch)
        SetWindowPos(Handle(), nullptr, Scaled(bounds.left, dpi), Scaled(bounds.top, dpi), Scaled(bounds.width, dpi),
                     Scaled(bounds.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);

    // Every component's face is to draw the letters of all the form's captions, so that one face
    // shows them all, as designed, wherever the designed face has them.
    for (const ComponentDesign& design : Design().components)
        captionLetters_ += Utf16(design.caption);
    // Each component's window is made complete (in its place, with its caption and style), so that
    // nothing is set again before the form is shown. A screen reader reads the children, and Tab
    // goes through the buttons, in their Z order, which is the order they are made in: the reading
    // order, in which the buttons hold the places of buttons in the tab order. Where a form's tab
    // order runs against its reading order, the buttons are read in the tab order, so that Tab is
    // kept. The identifiers follow the form resource's order.
    for (const ComponentDesign* design : DocumentOrder(Design())) {
        const int id = FirstComponentId + static_cast<int>(design - Design().components.data());
        std::unique_ptr<TObject> object = MakeComponent(*design, id);
        AddComponent(*design, object.get());
        components_.push_back({design, std::move(object)});
    }
    UpdateScrollBars();
    focus_.Start();
}

std::unique_ptr<TObject> TForm::MakeComponent(const ComponentDesign& design, int id)
{
    // In its designed place, a kind that sizes itself at its designed size until it is measured;
    // the dialog's keyboard goes to the kinds that take the focus, and to no other.
    const UINT dpi = Dpi();
    const DesignRect& bounds = design.bounds;
    const int left = Scaled(bounds.left, dpi);
    const int top = Scaled(bounds.top, dpi);
    const ChildWindow window{.id = id,
                             .bounds = {left, top, left + Scaled(bounds.width, dpi), top + Scaled(bounds.height, dpi)},
                             .text = Utf16(design.caption),
                             .style = TraitsOf(design.componentClass).tabStop ? static_cast<DWORD>(WS_TABSTOP) : 0};
    // A label is measured once it has its font; the scroll bars follow a label's later sizes, and
    // are set for all once they are made.
    switch (design.componentClass) {
    case ComponentClass::Label: {
        auto label = std::make_unique<TLabel>(design.name, Handle(), window);
        label->SetFont(design.font, captionLetters_);
        label->SetOnResize([this] { UpdateScrollBars(); });
        return label;
    }
    case ComponentClass::Button: {
        auto button = std::make_unique<TButton>(design.name, Handle(), window);
        button->SetFont(design.font, captionLetters_);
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
    if (message == WM_NCCREATE) {
        static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams)->Attach(window);
        ScaleNonClientArea(window);
    }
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
    case WM_SETFOCUS:
    case WM_NEXTDLGCTL:
        focus_.Receive(message, wParam, lParam, components_.size());
        return 0;
    case WM_SIZE:
        focus_.Receive(message, wParam, lParam, components_.size());
        UpdateScrollBars();
        return 0;
    case WM_HSCROLL:
        scrollBars_.Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        scrollBars_.Scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        scrollBars_.Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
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

void TForm::Command(WPARAM wParam, LPARAM lParam)
{
    // IsDialogMessage sends Enter as IDOK and Esc as IDCANCEL: Enter clicks the focused button,
    // Esc does nothing.
    HWND source = reinterpret_cast<HWND>(lParam);
    if (!source && LOWORD(wParam) == IDOK)
        source = GetFocus();
    else if (HIWORD(wParam) != BN_CLICKED)
        return;
    if (!source || !IsChild(Handle(), source))
        return;
    const auto component = std::find_if(components_.begin(), components_.end(),
                                         [&](const Component& c) { return c.object->Handle() == source; });
    if (component == components_.end() || !TraitsOf(component->design->componentClass).clicked)
        return;
    // Each kind whose click runs a handler takes it in its own way; no other kind is clicked.
    switch (component->design->componentClass) {
    case ComponentClass::Button:
        static_cast<TButton*>(component->object.get())->Click();
        break;
    case ComponentClass::Label:
        std::abort();
    }
}

void TForm::Layout()
{
    const UINT dpi = Dpi();
    const POINT scrolled = scrollBars_.Scrolled();
    for (const Component& component : components_) {
        const DesignRect& bounds = component.design->bounds;
        const bool sized = TraitsOf(component.design->componentClass).keepsDesignedSize;
        SetWindowPos(component.object->Handle(), nullptr, Scaled(bounds.left, dpi) - scrolled.x, Scaled(bounds.top, dpi) - scrolled.y,
                     Scaled(bounds.width, dpi), Scaled(bounds.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE | (sized ? 0 : SWP_NOSIZE));
    }
    UpdateScrollBars();
}

void TForm::DpiChanged(UINT dpi)
{
    dpi_ = dpi;
    // The scroll position is in the old density's pixels: the components start again from the top.
    scrollBars_.Reset();
    for (Component& component : components_)
        component.object->DpiChanged(dpi);
    Layout();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TForm::UpdateScrollBars()
{
    std::vector<HWND> windows;
    for (const Component& component : components_)
        windows.push_back(component.object->Handle());
    scrollBars_.Update(windows);
}
