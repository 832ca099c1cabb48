#pragma once

#include "notifyevent.h"

#include <QPushButton>

#include <string>

// A push button whose click, by mouse, Space or Enter, runs its OnClick handler.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

    std::string Caption() const { return text().toStdString(); }

    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

private:
    void Click();

    TNotifyEvent onClick_;
};
