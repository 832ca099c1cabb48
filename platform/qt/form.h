#pragma once

#include "backend.h"
#include "formbase.h"
#include "formdesign.h"

#include <QScrollArea>
#include <QTimer>

#include <string>
#include <string_view>

// The back end's LoadFormDesign (backend.h) reads a file, a Qt resource such as ":/forms/TFORM1"
// or any other, with Qt's XML reader.

// A window built from the form resource named after its class (TFORM1 for TForm1): the resource
// gives every component with its properties, the tab order, and the name of the handler each
// button's click runs. The components keep their places when the window is resized, and the
// window scrolls when it is smaller than they are.
class TForm : public QScrollArea, public FormBase {
    Q_OBJECT

public:
    // The resource path a form class is built from.
    static std::string ResourcePath(std::string_view className);

    std::string Caption() const { return windowTitle().toStdString(); }

protected:
    // Builds the form from its resource; throws std::runtime_error saying which resource and
    // what is wrong when it cannot.
    explicit TForm(std::string_view className, QWidget* parent = nullptr);

    // The main form's closing ends the run.
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateExtent();
    void FitOuterSize();

    QWidget* client_ = nullptr;
    QSize outerSize_;
    bool outerSizeFitted_ = false;
    QTimer fitTimer_;
};
