#include "button.h"

#include "eventboundary.h"

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    // Outside a dialog a push button ignores Enter unless it is auto-default.
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, &TButton::Click);
}

void TButton::Click()
{
    if (onClick_)
        RunEvent([this] { onClick_(this); });
}
