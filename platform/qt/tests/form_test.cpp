#include "testforms.h"
#include "testmain.h"

#include <QFile>
#include <QScrollBar>

#include <functional>
#include <stdexcept>

namespace {

// What a construction or look-up throws, or an empty string when it does not.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& error) {
        // Other exception types pass through and fail the test.
        return QString::fromUtf8(error.what());
    }
    return {};
}

bool ScrollBarsShown(const TForm& form)
{
    // isVisible() is false for a child of a hidden window, so the answer means something once the
    // form is shown.
    return form.horizontalScrollBar()->isVisible() || form.verticalScrollBar()->isVisible();
}

// Resizes the window and waits until the window system has applied the size and the scroll
// area has laid itself out for it.
bool ResizeAndSettle(TForm& form, QSize size)
{
    form.resize(size);
    const bool applied = QTest::qWaitFor([&] { return form.size() == size; });
    // Delivers layout requests still queued after the resize; without it the scroll bars could
    // still reflect the old size.
    QCoreApplication::sendPostedEvents();
    return applied;
}

// A form whose tab order runs against the order its buttons are made in (Second, then First).
class TFontsForm : public TForm {
public:
    TFontsForm()
        : TForm("TFontsForm")
    {
    }
};

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void isBuiltFromTheResourceNamedAfterItsClass()
    {
        QCOMPARE(TForm::ResourcePath("TTestForm"), std::string(":/forms/TTESTFORM"));
        TTestForm form;
        QCOMPARE(form.Caption(), std::string("Test form"));
        QCOMPARE(form.objectName(), QStringLiteral("TestForm"));
        QCOMPARE(form.pos(), QPoint(30, 40));
        QCOMPARE(form.size(), QSize(400, 300));
        QCOMPARE(form.Button1->Caption(), std::string("Count"));
        QCOMPARE(form.Button1->geometry(), QRect(20, 20, 100, 30));
    }

    // Forms are read with Qt's XML reader: no Qt Designer plugin (one pulls in Qt Quick and the
    // network stack), no UI tools library and no OpenGL module come with them.
    void loadsNothingButTheComponents()
    {
        // Built before the maps are read, so that libraries loaded on demand during construction
        // are listed too.
        TTestForm form;
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        for (const char* library : {"/designer/", "libQt6Quick", "libQt6UiTools", "libQt6OpenGL"})
            QVERIFY2(!mapped.contains(library), library);
    }

    void clickRunsTheHandlerTheResourceNames()
    {
        TTestForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(form.clicks, 1);
        QCOMPARE(form.lastSender, form.Button1);
        // The resource names no handler for Button2, so the count has to stay at 1.
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(form.clicks, 1);
    }

    void failuresSayWhichResourceAndWhatIsWrong_data()
    {
        QTest::addColumn<std::function<void()>>("action");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no resource") << std::function<void()>([] { TMissingResourceForm form; })
                                     << QStringList{":/forms/TMISSINGRESOURCEFORM", "Cannot open"};
        QTest::newRow("not a form") << std::function<void()>([] { TBrokenForm form; })
                                    << QStringList{":/forms/TBROKENFORM", "Cannot load"};
        QTest::newRow("unknown handler") << std::function<void()>([] { TUnknownHandlerForm form; })
                                         << QStringList{":/forms/TUNKNOWNHANDLERFORM", "Button1.OnClick", "CountClik"};
        // This form builds without error; it is the look-up on the temporary that throws, and its
        // message must still name the resource.
        QTest::newRow("no such component") << std::function<void()>([] { TTestForm().FindComponent<TLabel>("Label9"); })
                                           << QStringList{":/forms/TTESTFORM", "no component Label9"};
        QTest::newRow("wrong class") << std::function<void()>([] { TTestForm().FindComponent<TLabel>("Button1"); })
                                     << QStringList{":/forms/TTESTFORM", "Button1 is a TButton, not a TLabel"};
    }

    void failuresSayWhichResourceAndWhatIsWrong()
    {
        QFETCH(std::function<void()>, action);
        QFETCH(QStringList, expected);
        const QString error = ErrorOf(action);
        // An action that throws nothing yields an empty string, which fails at the first part.
        for (const QString& part : expected)
            QVERIFY2(error.contains(part), qPrintable(error));
    }

    void scrollsOnlyWhenSmallerThanItsComponents()
    {
        TTestForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!ScrollBarsShown(form));

        // Button2 has the rightmost edge and the empty Label1 the lowest; no margin beyond them.
        const QSize extent(form.Button2->geometry().right() + 1, form.Label1->geometry().bottom() + 1);
        // QRect::right() is left + width - 1, hence the + 1 above: Button2 at x 300, 80 wide,
        // gives 379 + 1 = 380, an exact fit.
        QVERIFY(ResizeAndSettle(form, extent));
        QVERIFY(!ScrollBarsShown(form));
        // One pixel too narrow. A horizontal bar can take height and so bring on the vertical one,
        // which is why just the expected bar is checked.
        QVERIFY(ResizeAndSettle(form, extent - QSize(1, 0)));
        QVERIFY(form.horizontalScrollBar()->isVisible());
        QVERIFY(ResizeAndSettle(form, extent - QSize(0, 1)));
        QVERIFY(form.verticalScrollBar()->isVisible());
        QCOMPARE(form.Button2->pos(), QPoint(300, 100));

        QVERIFY(ResizeAndSettle(form, {400, 300}));
        QVERIFY(!ScrollBarsShown(form));
        // The window keeps its size here: the label outgrows the 390 px right of x = 10, and the
        // form has to notice that by itself.
        form.Label1->SetCaption(std::string(80, 'W'));
        QVERIFY(QTest::qWaitFor([&] { return form.horizontalScrollBar()->isVisible(); }));
        QCOMPARE(form.Label1->pos(), QPoint(10, 200));
    }

    // The focus starts on the resource's first tab stop and follows its order, not the order in
    // which the components were made.
    void focusStartsOnTheFirstTabStopAndFollowsTheTabOrder()
    {
        TFontsForm form;
        auto* first = form.FindComponent<TButton>("First");
        auto* second = form.FindComponent<TButton>("Second");
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
    }
};

TAPPLICATION_TEST_MAIN(FormTest)
#include "form_test.moc"
