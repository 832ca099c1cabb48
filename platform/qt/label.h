#pragma once

#include <QLabel>

#include <string>
#include <string_view>

// A one-line label that sizes itself to its caption, keeping its left edge, whenever the caption
// or the font changes; outside a layout nothing else would resize it. Empty, it keeps the height
// of one line of its font. It sits on a form: as a window of its own it would be no wider than
// two thirds of the screen. A new caption on a label shown is told to a screen reader, which says
// it.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(std::string_view caption);

    // Whether the label is where results come: one whose first caption (the form's design) is
    // empty. A screen reader is pointed to such a label as one whose news it says; a label with a
    // caption from the start (a line of the task) is read as text.
    bool ShowsResults() const { return showsResults_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitCaption();

    bool captioned_ = false;
    bool showsResults_ = true;
};
