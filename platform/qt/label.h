#pragma once

#include <QLabel>

#include <string>
#include <string_view>

// A one-line label that sizes itself to its caption, keeping its left edge, whenever the caption
// or the font changes; outside a layout nothing else would resize it. Empty, it keeps the height
// of one line of its font.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(std::string_view caption);

    // Measures the caption again and resizes to it.
    void AdjustBounds();

protected:
    void changeEvent(QEvent* event) override;
};
