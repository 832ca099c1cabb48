#pragma once

#include "object.h"

#include <functional>
#include <string>
#include <string_view>

// A one-line label: a STATIC control, left-aligned, that shows its caption as it is (no '&'
// prefixes) and is exactly as large as the caption measures in its own font, keeping its left
// and top edges; empty, it keeps the height of one line of its font. It is measured again
// whenever the caption or the font changes, with the device context of its own window, which is
// the one it is drawn with. It is a polite live region (liveregions.h): a caption given while the
// form is shown is read out by a screen reader once it has said what it was saying.
class TLabel : public TObject {
public:
    // Measured once its font is set.
    TLabel(std::string name, HWND parent, const ChildWindow& window);
    ~TLabel() override;

    std::string Caption() const { return Text(); }
    void SetCaption(std::string_view caption);

    // Runs after every change of the label's size.
    void SetOnResize(std::function<void()> resized) { resized_ = std::move(resized); }

private:
    void FontChanged() override { Fit(); }
    void Detach() override;
    void Fit();

    std::function<void()> resized_;
};
