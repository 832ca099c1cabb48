#include "messages.h"
#include "shownbox.h"
#include "testforms.h"
#include "testmain.h"

#include <QRegularExpression>

namespace {

// The language the program must speak under the locale the test runs in, where the test's
// environment says (EXPECTED_LANGUAGE); otherwise the one it speaks.
messages::Language Expected()
{
    for (const messages::Language language : messages::Languages) {
        if (qEnvironmentVariable("EXPECTED_LANGUAGE").toStdString() == messages::Code(language))
            return language;
    }
    return messages::Spoken();
}

} // namespace

// The application object as a program finds it: no form has been created yet. A process of its
// own, since every other test may have created one; it runs under several locales, and says
// what it says, its own words and Qt's, in the language the locale asks for.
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
        // The reason comes last, in Qt's words: Russian too where the program speaks Russian (Qt's
        // translations), English otherwise, as are Qt's buttons (its Russian for OK is OK).
        const QString words = QString::fromStdString(messages::CannotOpenFormResource{.reason = "", .resource = ":/forms/TMISSINGRESOURCEFORM"}.Text(Expected()));
        QVERIFY2(shown.text.startsWith(words), qPrintable(shown.text));
        const QString reason = shown.text.mid(words.size());
        const bool russian = reason.contains(QRegularExpression(QStringLiteral("[а-яА-Я]")));
        QVERIFY2(!reason.isEmpty() && russian == (Expected() == messages::Language::ru), qPrintable(reason));
        QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(Application()->MainForm(), nullptr);
        QCOMPARE(Application()->Run(), 1);
    }
};

TAPPLICATION_TEST_MAIN(ApplicationStartTest)
#include "application_start_test.moc"
