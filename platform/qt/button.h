#pragma once

#include <QPushButton>

#include <functional>
#include <string>

// The component an event comes from, as a handler receives it.
using TObject = QObject;

// What a component's event runs; the sender is the component the event came from.
using TNotifyEvent = std::function<void(TObject* sender)>;

// A push button whose click, by mouse, Space or Enter, runs its OnClick handler. An exception
// that escapes the handler goes to the application's error box instead of unwinding through Qt.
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
