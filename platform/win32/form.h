#pragma once

#include "button.h"
#include "dialogfocus.h"
#include "formbase.h"
#include "label.h"
#include "object.h"
#include "scrollbars.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A top-level window (WS_OVERLAPPEDWINDOW, the system's button face) built from the form resource
// named after its class (TFORM1 for TForm1): the resource gives its caption, its outer rectangle
// on the screen, every component with its properties, the tab order, and the name of the handler
// each button's click runs. Positions, sizes and fonts are the design's scaled by the window's
// density over 96. The components keep their places when the window is resized; it scrolls
// them together when its client area is smaller than their extent. Like a dialog it gives the
// keyboard focus back, when activated again or restored, to the button that had it, and the arrow
// keys move the focus between its buttons. Its children are in reading order, for screen readers.
class TForm : public TObject, public FormBase {
public:
    // The resource a form class is built from.
    static std::string ResourcePath(std::string_view className);

    ~TForm() override;

    std::string Caption() const { return Text(); }

    // Shows the window as its start-up asks (normal, maximised or minimised: STARTUPINFO's show
    // command), with the focus on the first button of the tab order once it is active.
    void Show();

protected:
    // Builds the form from its resource; throws std::runtime_error saying which resource and
    // what is wrong when it cannot.
    explicit TForm(std::string_view className);

private:
    struct Component {
        const ComponentDesign* design;
        std::unique_ptr<TObject> object;
    };

    TForm(std::string resource, FormDesign design);

    // The component a design asks for, a child window of the form's with this identifier.
    std::unique_ptr<TObject> MakeComponent(const ComponentDesign& design, int id);

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(WPARAM wParam, LPARAM lParam);
    void Layout();
    void UpdateScrollBars();
    void DpiChanged(UINT dpi) override;

    std::vector<Component> components_;
    std::wstring captionLetters_;
    DialogFocus focus_;
    ScrollBars scrollBars_;
};
