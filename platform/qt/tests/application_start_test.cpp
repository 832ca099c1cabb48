#include "shownbox.h"
#include "testforms.h"
#include "testmain.h"

// The application object as a program finds it: no form has been created yet. A process of its
// own, since every other test may have created one.
class ApplicationStartTest : public QObject {
    Q_OBJECT

private slots:
    void formThatCannotBeBuiltIsReportedAndNothingRuns()
    {
        ShownBox shown;
        CloseNextMessageBox(shown);
        TMissingResourceForm* form = nullptr;
        Application()->CreateForm(form);
        QCOMPARE(form, nullptr);
        QCOMPARE(shown.title, QString::fromStdString(Application()->Title()));
        QVERIFY2(shown.text.contains(QStringLiteral(":/forms/TMISSINGRESOURCEFORM")), qPrintable(shown.text));
        QCOMPARE(Application()->MainForm(), nullptr);
        QCOMPARE(Application()->Run(), 1);
    }
};

TAPPLICATION_TEST_MAIN(ApplicationStartTest)
#include "application_start_test.moc"
