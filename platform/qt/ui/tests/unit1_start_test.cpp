#include "formreading.h"
#include "testmain.h"

// The window of a program that has just started, before anything has filled the array: a binary
// of its own, since every test of unit1_test may fill it and they run in any order.
class Unit1StartTest : public QObject {
    Q_OBJECT

private slots:
    void sumBeforeAnyFillIsZeroAndRowsStayEmpty()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(RowTexts(form), QStringList(RowCount, QString()));
        QCOMPARE(form.Label4->text(), QString());

        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(form.Label4->text(), QStringLiteral("0"));
        QCOMPARE(RowTexts(form), QStringList(RowCount, QString()));
    }
};

TAPPLICATION_TEST_MAIN(Unit1StartTest)
#include "unit1_start_test.moc"
