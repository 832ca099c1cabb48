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

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitCaption();
};
