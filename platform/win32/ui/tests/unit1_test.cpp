#include "dpi.h"
#include "elementarray.h"
#include "formresource.h"
#include "unit1.h"
#include "unit1behaviour.h"
#include "userinput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// The exercise's window on Win32, read back through the system's own calls as a person sees it:
// windows, their rectangles, texts and fonts, the keyboard focus, the pixels. The designed places
// come from the form resource the program is built with.

// A behaviour by its name, where GoogleTest names a failing case.
void PrintTo(const Unit1Behaviour& behaviour, std::ostream* out)
{
    *out << behaviour.name;
}

namespace {

const FormDesign& Designed()
{
    static const FormDesign design = LoadFormDesign(FormResourceName("TForm1"));
    return design;
}

LOGFONTW FontOf(HWND window)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The face a component's font asks for: the designed one, unless the run's prefix lacks its letters
// and names the face taken instead (EXPECTED_FACE; "message font": the system's message font).
std::string ExpectedFace(const DesignFont& font)
{
    const char* expected = std::getenv("EXPECTED_FACE");
    if (!expected)
        return font.family;
    if (std::string(expected) != "message font")
        return expected;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return Utf8(metrics.lfMessageFont.lfFaceName);
}

// The face the system draws the window's text in, and the letters of the text it has no glyph
// for: what a person sees as boxes or question marks, since Windows draws a bitmap face's missing
// letters from no other face (Wine does, so the glyphs are asked for, not looked at).
struct FaceDrawn {
    std::string face;
    std::wstring missing;
};

FaceDrawn FaceOf(HWND window)
{
    const std::wstring text = WindowText(window);
    HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    FaceDrawn drawn{Utf8(face), {}};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (glyphs[i] == 0xFFFF)
            drawn.missing += text[i];
    }
    return drawn;
}

// The text's size in the window's font, as DrawText lays out one line of it.
SIZE MeasuredText(HWND window)
{
    const std::wstring text = WindowText(window);
    HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT bounds{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// Whether anything but the background is drawn in the window's rightmost columns.
bool InkInRightmostColumns(HWND window, int columns)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    const COLORREF background = GetPixel(dc, 0, 0);
    bool ink = false;
    for (int x = client.right - columns; x < client.right && !ink; ++x) {
        for (int y = 0; y < client.bottom && !ink; ++y)
            ink = GetPixel(dc, x, y) != background;
    }
    ReleaseDC(window, dc);
    return ink;
}

// The window the form made for a component of its design.
HWND WindowOf(const TForm& form, const ComponentDesign& design)
{
    HWND window = nullptr;
    switch (design.componentClass) {
    case ComponentClass::Label: window = form.FindComponent<TLabel>(design.name.c_str())->Handle(); break;
    case ComponentClass::Button: window = form.FindComponent<TButton>(design.name.c_str())->Handle(); break;
    }
    return window;
}

std::vector<std::string> RowsShown(const TForm1& form)
{
    return {form.Label1->Caption(), form.Label2->Caption(), form.Label3->Caption()};
}

// Each label as wide and high as its text measures in its own font, on one line.
bool LabelsFitTheirText(const TForm1& form)
{
    for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6, form.Label7}) {
        const RECT bounds = ClientBounds(label->Handle());
        const SIZE text = MeasuredText(label->Handle());
        if (bounds.right - bounds.left != text.cx || bounds.bottom - bounds.top != text.cy)
            return false;
    }
    return true;
}

// The window's shared behaviours (unit1behaviour.h) through the system's input (SendInput), read
// back from the windows.
class Win32Driver : public Unit1Driver {
public:
    explicit Win32Driver(const TForm1& form) : form(form) {}

    void Send(Unit1Input input) override
    {
        switch (input) {
        case Unit1Input::ClickButton1: Click(form.Button1->Handle()); break;
        case Unit1Input::ClickButton2: Click(form.Button2->Handle()); break;
        case Unit1Input::Tab: Press(VK_TAB); break;
        case Unit1Input::ShiftTab: Press(VK_TAB, true); break;
        case Unit1Input::Space: Press(VK_SPACE); break;
        // The keypad's Enter is VK_RETURN too, to the dialog manager as to the program.
        case Unit1Input::Return:
        case Unit1Input::KeypadEnter: Press(VK_RETURN); break;
        case Unit1Input::Escape: Press(VK_ESCAPE); break;
        }
    }

    std::vector<std::string> Rows() const override { return RowsShown(form); }
    std::string Sum() const override { return form.Label4->Caption(); }

    std::string Focused() const override
    {
        for (const ComponentDesign& design : Designed().components) {
            if (WindowOf(form, design) == GetFocus())
                return design.name;
        }
        return {};
    }

    bool LabelsWhole() const override { return LabelsFitTheirText(form); }
    bool WindowShown() const override { return IsWindowVisible(form.Handle()); }
    bool WaitFor(const std::function<bool()>& condition) override { return ::WaitFor(condition); }

private:
    const TForm1& form;
};

class Unit1Test : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        ASSERT_TRUE(ShowAndActivate(*form));
    }

    // The density the form is to be laid out at: the window's, as the system gives it.
    virtual UINT Density() const { return GetDpiForWindow(form->Handle()); }
    // The window's pixels per design pixel.
    int Scaled(int designPixels) const { return ::Scaled(designPixels, Density()); }

    HWND Focused() const { return GetFocus(); }

    // Each label as wide and high as its text measures in its own font, on one line.
    void ExpectLabelsFitTheirText() const
    {
        for (TLabel* label : {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5, form->Label6, form->Label7}) {
            SCOPED_TRACE(label->Name());
            const RECT bounds = ClientBounds(label->Handle());
            const SIZE text = MeasuredText(label->Handle());
            EXPECT_EQ(bounds.right - bounds.left, text.cx);
            EXPECT_EQ(bounds.bottom - bounds.top, text.cy);
        }
    }

    HWND FormWindow() const { return form->Handle(); }

    // The width or height of the system's scroll bars on the form.
    virtual int ScrollBarMetric(int index) const { return GetSystemMetricsForDpi(index, Density()); }

    // The window, and each component, at their designed places and sizes, in their fonts.
    void ExpectWindowAsDesigned() const;
    void ExpectComponentsAsDesigned() const;
    // The bars exactly when the client area is smaller than the components, scrolling them all.
    void ExpectScrollBarsExactlyWhenNeeded() const;

    std::unique_ptr<TForm1> form;
};

// As on Windows 7 and 8, which lack the density calls of 8.1 and 10: the form laid out at the
// system-wide density.
class Unit1SystemDensityTest : public Unit1Test {
protected:
    void SetUp() override
    {
        UsedDpiFunctions() = {};
        Unit1Test::SetUp();
    }

    void TearDown() override
    {
        form.reset();
        UsedDpiFunctions() = DpiFunctions::Lookup();
    }

    UINT Density() const override { return SystemDensity(); }

    static UINT SystemDensity()
    {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        return static_cast<UINT>(dpi);
    }
};

// As on Windows 8.1, which has GetDpiForMonitor but none of 10's calls, with the window on a
// screen of a quarter more than the system's density (a window still whole on the test's screen):
// the form is laid out at the screen's density, while the system draws its scroll bars at its own.
class Unit1MonitorDensityTest : public Unit1SystemDensityTest {
protected:
    void SetUp() override
    {
        UsedDpiFunctions() = {};
        UsedDpiFunctions().getDpiForMonitor = ScreenDensity;
        Unit1Test::SetUp();
    }

    UINT Density() const override { return SystemDensity() * 5 / 4; }
    static HRESULT WINAPI ScreenDensity(HMONITOR, int, UINT* x, UINT* y)
    {
        *x = *y = SystemDensity() * 5 / 4;
        return S_OK;
    }
    int ScrollBarMetric(int index) const override { return GetSystemMetrics(index); }
};

void Unit1Test::ExpectWindowAsDesigned() const
{
    EXPECT_EQ(ClassOf(FormWindow()), "TForm");
    EXPECT_EQ(TextOf(FormWindow()), Designed().caption);
    EXPECT_EQ(form->Caption(), Designed().caption);
    // The outer rectangle, frame included, at the designed place.
    RECT outer;
    GetWindowRect(FormWindow(), &outer);
    const DesignRect& bounds = Designed().bounds;
    EXPECT_EQ(outer.left, Scaled(bounds.left));
    EXPECT_EQ(outer.top, Scaled(bounds.top));
    EXPECT_EQ(outer.right - outer.left, Scaled(bounds.width));
    EXPECT_EQ(outer.bottom - outer.top, Scaled(bounds.height));
    const LONG style = GetWindowLongW(FormWindow(), GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(GetClassLongPtrW(FormWindow(), GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    // At the designed size everything is in view.
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & WS_VSCROLL);
}

void Unit1Test::ExpectComponentsAsDesigned() const
{
    for (const ComponentDesign& design : Designed().components) {
        SCOPED_TRACE(design.name);
        HWND window = WindowOf(*form, design);
        EXPECT_EQ(GetParent(window), FormWindow());
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(TextOf(window), design.caption);

        const RECT bounds = ClientBounds(window);
        EXPECT_EQ(bounds.left, Scaled(design.bounds.left));
        EXPECT_EQ(bounds.top, Scaled(design.bounds.top));
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        switch (design.componentClass) {
        case ComponentClass::Label: {
            EXPECT_EQ(ClassOf(window), "Static");
            // One line, left-aligned, no '&' prefixes.
            EXPECT_EQ(style & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
            EXPECT_TRUE(style & SS_NOPREFIX);
            // Empty, one line's height.
            const SIZE text = MeasuredText(window);
            EXPECT_EQ(bounds.right - bounds.left, text.cx);
            EXPECT_EQ(bounds.bottom - bounds.top, text.cy);
            EXPECT_GT(text.cy, 0);
            break;
        }
        case ComponentClass::Button:
            EXPECT_EQ(ClassOf(window), "Button");
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
            EXPECT_TRUE(style & WS_TABSTOP);
            EXPECT_EQ(bounds.right - bounds.left, Scaled(design.bounds.width));
            EXPECT_EQ(bounds.bottom - bounds.top, Scaled(design.bounds.height));
            EXPECT_LT(MeasuredText(window).cx, bounds.right - bounds.left);
            break;
        }

        // The designed family by its name (or the face that has the letters, where it has not),
        // the designed character height and weight; a face that draws every letter of the caption.
        const LOGFONTW font = FontOf(window);
        EXPECT_EQ(Utf8(font.lfFaceName), ExpectedFace(design.font));
        const FaceDrawn drawn = FaceOf(window);
        std::cout << design.name << ": " << drawn.face << "\n";
        EXPECT_EQ(Utf8(drawn.missing), "") << "no glyphs in " << drawn.face;
        EXPECT_EQ(font.lfHeight, -Scaled(design.font.pixelHeight));
        EXPECT_EQ(font.lfWeight, design.font.bold ? FW_BOLD : FW_NORMAL);
    }
}

TEST_F(Unit1Test, WindowAsDesigned)
{
    ExpectWindowAsDesigned();
}

TEST_F(Unit1Test, ComponentsAsDesigned)
{
    ExpectComponentsAsDesigned();
}

// What the window must do in every back end, said once in unit1behaviour.h.
class Unit1BehaviourTest : public Unit1Test, public testing::WithParamInterface<Unit1Behaviour> {};

TEST_P(Unit1BehaviourTest, Behaves)
{
    Win32Driver driver(*form);
    EXPECT_EQ(RunBehaviour(GetParam(), driver), "");
}

INSTANTIATE_TEST_SUITE_P(Unit1, Unit1BehaviourTest, testing::ValuesIn(Unit1Behaviours()),
                         [](const testing::TestParamInfo<Unit1Behaviour>& info) {
                             std::string name = info.param.name;
                             std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

// The tab order is the design's, and the focused button shows the focus cue.
TEST_F(Unit1Test, TabFollowsTheDesignedTabOrderAndTheFocusedButtonShowsTheCue)
{
    const std::vector<std::string>& order = Designed().tabOrder;
    ASSERT_EQ(order, (std::vector<std::string>{"Button1", "Button2"}));
    HWND second = form->Button2->Handle();
    Press(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return Focused() == second; }));
    EXPECT_FALSE(SendMessageW(second, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    EXPECT_TRUE(SendMessageW(second, BM_GETSTATE, 0, 0) & BST_FOCUS);
}

TEST_F(Unit1Test, LongestRowIsDrawnWholeOnOneLine)
{
    const RECT empty = ClientBounds(form->Label1->Handle());
    for (int i = 1; i <= RowLength; ++i)
        Elements[i] = MinElement;
    form->Label1->SetCaption(FormatRow(1));
    ASSERT_EQ(form->Label1->Caption().size(), 58u);
    const RECT bounds = ClientBounds(form->Label1->Handle());
    EXPECT_EQ(bounds.left, empty.left);
    EXPECT_EQ(bounds.top, empty.top);
    EXPECT_EQ(bounds.bottom - bounds.top, empty.bottom - empty.top);
    ExpectLabelsFitTheirText();
    // The last digit is drawn, not wrapped out of sight below the label.
    EXPECT_TRUE(InkInRightmostColumns(form->Label1->Handle(), Scaled(4)));
}

TEST_F(Unit1Test, FocusComesBackToTheButtonThatHadItWhenTheWindowIsActivatedAgain)
{
    Press(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return Focused() == form->Button2->Handle(); }));

    // Another window takes the activation; when it closes, the form gets it back (Wine activates
    // no window for an injected click, and openbox may refuse a program's own request).
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900, 500, 200, 150, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == other; }));
    EXPECT_NE(Focused(), form->Button2->Handle());
    DestroyWindow(other);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == FormWindow(); }));
    EXPECT_TRUE(WaitFor([&] { return Focused() == form->Button2->Handle(); }));
}

// What IsDialogMessage may ask of the form for Tab, Shift+Tab and the arrow keys (a window of
// the focused one's group, which may be a label: on to the next button in that direction).
TEST_F(Unit1Test, TheFormMovesTheFocusAsADialogDoes)
{
    HWND button1 = form->Button1->Handle();
    HWND button2 = form->Button2->Handle();
    const struct {
        WPARAM wParam;
        LPARAM lParam;
        HWND expected;
    } cases[]{
        {0, FALSE, button2},
        {1, FALSE, button1},
        {1, FALSE, button2},
        {reinterpret_cast<WPARAM>(GetNextDlgGroupItem(FormWindow(), button2, FALSE)), TRUE, button1},
        {reinterpret_cast<WPARAM>(GetNextDlgGroupItem(FormWindow(), button1, TRUE)), TRUE, button2},
    };
    for (const auto& step : cases) {
        SendMessageW(FormWindow(), WM_NEXTDLGCTL, step.wParam, step.lParam);
        EXPECT_EQ(Focused(), step.expected) << step.wParam << ", " << step.lParam;
    }
}

TEST_F(Unit1Test, FocusGivenToTheFormGoesOnToTheButtonThatHadIt)
{
    for (HWND button : {form->Button2->Handle(), form->Button1->Handle()}) {
        Press(VK_TAB);
        ASSERT_TRUE(WaitFor([&] { return Focused() == button; }));
        SetFocus(FormWindow());
        EXPECT_EQ(Focused(), button);
    }
    // And Space still clicks it.
    Press(VK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return NumbersIn(RowsShown(*form)).size() == ElementCount; }));
}

// Gives the window the outer size that has this client area without scroll bars.
void ResizeClient(HWND window, int width, int height)
{
    RECT outer{0, 0, width, height};
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & ~(WS_HSCROLL | WS_VSCROLL), FALSE, 0,
                             GetDpiForWindow(window));
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
}

TEST_F(Unit1Test, ScrollBarsShowExactlyWhenTheClientAreaIsSmallerThanTheComponents)
{
    ExpectScrollBarsExactlyWhenNeeded();
}

void Unit1Test::ExpectScrollBarsExactlyWhenNeeded() const
{
    // The extent: the components' largest right and bottom edges.
    LONG right = 0;
    LONG bottom = 0;
    for (const ComponentDesign& design : Designed().components) {
        const RECT bounds = ClientBounds(WindowOf(*form, design));
        right = std::max(right, bounds.right);
        bottom = std::max(bottom, bounds.bottom);
    }
    const auto bars = [&] { return GetWindowLongW(FormWindow(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };

    ResizeClient(FormWindow(), right, bottom);
    EXPECT_EQ(bars(), 0);
    ResizeClient(FormWindow(), right - 1, bottom + ScrollBarMetric(SM_CYHSCROLL));
    EXPECT_EQ(bars(), WS_HSCROLL);
    ResizeClient(FormWindow(), right + ScrollBarMetric(SM_CXVSCROLL), bottom - 1);
    EXPECT_EQ(bars(), WS_VSCROLL);

    // Smaller: both, and a click on the vertical bar's lower arrow moves every component up alike.
    ResizeClient(FormWindow(), Scaled(400), Scaled(300));
    ASSERT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(FormWindow(), SB_VERT, &info);
    EXPECT_EQ(info.nMax + 1, bottom);
    std::vector<RECT> before;
    for (HWND child = GetWindow(FormWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        before.push_back(ClientBounds(child));
    // A turn of the mouse wheel over the form (Wine's scroll bars take no injected clicks).
    RECT client;
    GetClientRect(FormWindow(), &client);
    POINT face{client.right / 2, client.bottom / 2};
    ClientToScreen(FormWindow(), &face);
    INPUT wheel = Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, face);
    INPUT turn = Mouse(MOUSEEVENTF_WHEEL);
    turn.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
    Send({wheel, turn});
    ASSERT_TRUE(WaitFor([&] { return GetScrollPos(FormWindow(), SB_VERT) > 0; }));
    const int scrolled = GetScrollPos(FormWindow(), SB_VERT);
    std::size_t i = 0;
    for (HWND child = GetWindow(FormWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
        const RECT now = ClientBounds(child);
        EXPECT_EQ(now.left, before[i].left);
        EXPECT_EQ(now.top, before[i].top - scrolled);
    }

    // Back at the designed size: no bars, and the components back in their places.
    const DesignRect& outer = Designed().bounds;
    SetWindowPos(FormWindow(), nullptr, 0, 0, Scaled(outer.width), Scaled(outer.height), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(bars(), 0);
    for (const ComponentDesign& design : Designed().components)
        EXPECT_EQ(ClientBounds(WindowOf(*form, design)).top, Scaled(design.bounds.top)) << design.name;
}

TEST_F(Unit1Test, ANewDensityScalesPlacesSizesAndFonts)
{
    // What the system sends when the window moves to a screen of twice the density.
    const UINT dpi = 2 * GetDpiForWindow(FormWindow());
    RECT outer;
    GetWindowRect(FormWindow(), &outer);
    RECT suggested{outer.left, outer.top, outer.left + 2 * (outer.right - outer.left), outer.top + 2 * (outer.bottom - outer.top)};
    SendMessageW(FormWindow(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    for (const ComponentDesign& design : Designed().components) {
        SCOPED_TRACE(design.name);
        HWND window = WindowOf(*form, design);
        const RECT bounds = ClientBounds(window);
        EXPECT_EQ(bounds.left, ::Scaled(design.bounds.left, dpi));
        EXPECT_EQ(bounds.top, ::Scaled(design.bounds.top, dpi));
        EXPECT_EQ(FontOf(window).lfHeight, -::Scaled(design.font.pixelHeight, dpi));
    }
    ExpectLabelsFitTheirText();
}

// The window tests run at 96 dpi, and again at 144 (WINE_LOGPIXELS) with every density call but
// GetDeviceCaps missing.
TEST_F(Unit1SystemDensityTest, WindowComponentsAndScrollBarsAsDesigned)
{
    if (const char* screen = std::getenv("WINE_LOGPIXELS")) {
        ASSERT_EQ(Density(), static_cast<UINT>(std::atoi(screen)));
    }
    ExpectWindowAsDesigned();
    ExpectComponentsAsDesigned();
    ExpectLabelsFitTheirText();
    ExpectScrollBarsExactlyWhenNeeded();
}

// On a screen whose density is not the system's, as only Windows 8.1 lays a window out without
// 10's calls.
TEST_F(Unit1MonitorDensityTest, WindowComponentsAndScrollBarsAsDesigned)
{
    ASSERT_NE(Density(), SystemDensity());
    ExpectWindowAsDesigned();
    ExpectComponentsAsDesigned();
    ExpectLabelsFitTheirText();
    ExpectScrollBarsExactlyWhenNeeded();
}

} // namespace
