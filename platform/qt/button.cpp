#include "button.h"

#include "application.h"

#include <exception>

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    // Outside a dialog a push button ignores Enter unless it is auto-default.
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, &TButton::Click);
}

void TButton::Click()
{
    if (!onClick_)
        return;
    try {
        onClick_(this);
    } catch (...) {
        Application()->HandleException(std::current_exception());
    }
}
