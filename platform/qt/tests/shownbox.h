#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>

// What a modal message box showed: its title, its text and its buttons' texts.
struct ShownBox {
    QString title;
    QString text;
    QStringList buttons;
};

// Arranges for the next modal message box to be read and then closed with Enter, as a person would.
inline void CloseNextMessageBox(ShownBox& shown)
{
    QTimer::singleShot(0, [&shown] {
        QMessageBox* box = nullptr;
        if (!QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr; }))
            return;
        shown = {box->windowTitle(), box->text(), {}};
        for (const QAbstractButton* button : box->buttons())
            shown.buttons.append(button->text());
        QTest::keyClick(box, Qt::Key_Return);
    });
}
