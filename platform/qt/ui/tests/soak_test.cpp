/*
 * Clicks Button1 and Button2 of one TForm1 alternately and checks the labels after each click: the
 * rows against the array, the sum against the numbers read off the screen. Those numbers are kept
 * from a Button1 click for the Button2 click after it, so the order matters. Resident memory is
 * sampled after the warm-up and at the end, and the growth is held to a limit.
 */
#include "formreading.h"
#include "testmain.h"

#include <QFile>

namespace {

constexpr int Clicks = 10000;
// Must not exceed Clicks, or the first sample is never taken and the test fails.
constexpr int WarmUpClicks = 100;
constexpr long AllowedGrowthKiB = 1024;

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The prefix is six characters: "VmRSS:   5120 kB" is cut to "5120 kB", and its first word
        // gives 5120.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

// A long session of a person clicking the two buttons in turn: every screen must stay right, and
// the program must not grow.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void alternatingClicksStayRightAndDoNotGrow()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        long afterWarmUp = 0;
        QList<int> shown;
        for (int click = 1; click <= Clicks; ++click) {
            if (click % 2 == 1) {
                QTest::mouseClick(form.Button1, Qt::LeftButton);
                shown = NumbersShown(form);
                // NumbersShown gives an empty list for a malformed row, which the size check
                // catches.
                if (shown.size() != ElementCount || RowTexts(form) != RowsOfTheArray())
                    QFAIL(qPrintable(QStringLiteral("click %1: rows show %2 for %3")
                                         .arg(click).arg(RowTexts(form).join(" / "), RowsOfTheArray().join(" / "))));
                for (int number : shown) {
                    if (number < MinElement || number > MaxElement)
                        QFAIL(qPrintable(QStringLiteral("click %1: %2 is out of range").arg(click).arg(number)));
                }
            } else {
                QTest::mouseClick(form.Button2, Qt::LeftButton);
                if (form.Label4->text() != QString::number(SumOfPositive(shown)))
                    QFAIL(qPrintable(QStringLiteral("click %1: sum %2 for %3").arg(click).arg(form.Label4->text(), RowTexts(form).join(" / "))));
            }
            // Lets the window lay out and repaint, as it does between a person's clicks.
            QCoreApplication::processEvents();
            if (click == WarmUpClicks)
                afterWarmUp = ResidentKiB();
        }

#if defined(__SANITIZE_ADDRESS__)
        // Skipping only here keeps the screen checks above in force under the sanitizer.
        QSKIP("AddressSanitizer holds freed memory in quarantine, so resident size says nothing here");
#endif
        const long growth = ResidentKiB() - afterWarmUp;
        // Without this, two failed reads would pass as no growth: -1 - (-1) = 0.
        QVERIFY2(afterWarmUp > 0, "no resident size in /proc/self/status");
        qInfo("resident size grew by %ld KiB after the first %d clicks", growth, WarmUpClicks);
        QVERIFY2(growth <= AllowedGrowthKiB, qPrintable(QStringLiteral("grew by %1 KiB").arg(growth)));
    }
};

TAPPLICATION_TEST_MAIN(SoakTest)
#include "soak_test.moc"
