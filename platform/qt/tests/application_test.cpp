#include "messages.h"
#include "shownbox.h"
#include "testforms.h"
#include "testmain.h"

#include <stdexcept>

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt gives a Wayland window this as its app id, by which the desktop finds the program's
    // desktop entry; the program carries the entry, named after its id, as a resource.
    void desktopFileNameIsTheBuiltInDesktopEntrysId()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Fixture"));
    }

    void handlerExceptionIsShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<std::function<void()>>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("std::exception") << std::function<void()>([] { throw std::runtime_error("Out of paper."); })
                                        << "Out of paper.";
        QTest::newRow("anything else") << std::function<void()>([] { throw 42; }) << QString::fromStdString(messages::UnknownError{}.Text());
    }

    void handlerExceptionIsShownAndTheProgramGoesOn()
    {
        QFETCH(std::function<void()>, fault);
        QFETCH(QString, message);
        TFaultyForm form(fault);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        ShownBox shown;
        CloseNextMessageBox(shown);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(shown.title, QString::fromStdString(Application()->Title()));
        QCOMPARE(shown.text, message);

        form.failing = false;
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(form.clicks, 2);
        QVERIFY(!form.Button1->isDown());
    }

    // The one test here that creates a form through the application object: the first one, so
    // the main form.
    void runEndsWithZeroWhenTheMainFormCloses()
    {
        TTestForm* form = nullptr;
        Application()->CreateForm(form);
        QVERIFY(form);
        QCOMPARE(Application()->MainForm(), form);
        QTimer::singleShot(0, [form] {
            if (QTest::qWaitForWindowExposed(form))
                form->close();
        });
        QCOMPARE(Application()->Run(), 0);
        QVERIFY(!form->isVisible());
    }
};

TAPPLICATION_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
