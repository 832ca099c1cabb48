#pragma once

#include "button.h"
#include "formdesign.h"

#include <QScrollArea>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <string_view>

// Reads the form resource at path (a Qt resource such as ":/forms/TFORM1") with Qt's XML reader;
// throws std::runtime_error saying which file and what went wrong.
FormDesign LoadFormDesign(const QString& path);

// A window built from the form resource named after its class (TFORM1 for TForm1): the resource
// gives every component with its properties, the tab order, and the name of the handler each
// button's click runs. The components keep their places when the window is resized, and the
// window scrolls when it is smaller than they are.
class TForm : public QScrollArea {
    Q_OBJECT

public:
    // Handlers a form offers to its resource's OnClick bindings, by name.
    using Handlers = std::map<std::string, TNotifyEvent, std::less<>>;

    // The resource path a form class is built from.
    static QString ResourcePath(std::string_view className);

    std::string Caption() const { return windowTitle().toStdString(); }

    // The component of the resource with this name; throws when there is none of that class.
    template <class Component>
    Component* FindComponent(const char* name) const
    {
        QObject* found = Find(name);
        auto* component = qobject_cast<Component*>(found);
        if (!component)
            ThrowWrongClass(name, found, Component::staticMetaObject.className());
        return component;
    }

    // Binds each button's OnClick to the handler its resource names; throws on a name that is
    // not in the table.
    void BindEvents(const Handlers& handlers);

signals:
    // The form was closed; for the main form this ends the run.
    void Closed();

protected:
    // Builds the form from its resource; throws std::runtime_error saying which resource and
    // what is wrong when it cannot.
    explicit TForm(std::string_view className, QWidget* parent = nullptr);

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* Find(const char* name) const;
    [[noreturn]] void ThrowWrongClass(const char* name, const QObject* found, const char* expected) const;
    void UpdateExtent();
    void FitOuterSize();

    QString resource_;
    FormDesign design_;
    QWidget* client_ = nullptr;
    QSize outerSize_;
    bool outerSizeFitted_ = false;
    QTimer fitTimer_;
};
