/*
 * Checks that a label fits its size to its caption and font while staying where it was put. The
 * form is a bare parent that is not shown, and no test runs the event loop, so a size must be
 * right as soon as the setter returns. Expected sizes come from the font's own metrics, not fixed
 * pixels, so they hold under whichever font is installed.
 */
#include "label.h"
#include "testmain.h"

#include <QFontMetrics>
#include <QWidget>

// Labels sit on a form, as in a program.
class LabelTest : public QObject {
    Q_OBJECT

    QWidget form;

private slots:
    void emptyLabelKeepsOneLineOfItsFont()
    {
        TLabel label(&form);
        // Starts lower than a line of text, so the label has to grow even without a caption.
        label.setGeometry(40, 50, 5, 3);
        label.SetCaption("");
        QCOMPARE(label.pos(), QPoint(40, 50));
        QVERIFY2(label.height() >= label.fontMetrics().height(),
                 qPrintable(QStringLiteral("%1 px high, a line is %2").arg(label.height()).arg(label.fontMetrics().height())));
    }

    void sizesItselfToEveryNewCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("one digit") << QStringLiteral("0");
        QTest::newRow("ten times -100") << QStringLiteral("-100, -100, -100, -100, -100, -100, -100, -100, -100, -100");
        QTest::newRow("wider than the screen") << QStringLiteral("-100, ").repeated(60);
        QTest::newRow("cyrillic") << QStringLiteral("Дан целочисленный массив из 30 элементов.");
        // A null QString equals the empty one read back, and its advance is 0.
        QTest::newRow("back to empty") << QString();
    }

    void sizesItselfToEveryNewCaption()
    {
        QFETCH(QString, caption);
        TLabel label(&form);
        label.move(224, 160);
        // Makes the label wide first, so that a short caption proves it shrinks as well as grows.
        label.SetCaption("a caption wider than the one that follows it");
        label.SetCaption(caption.toStdString());

        const QFontMetrics metrics(label.font());
        QCOMPARE(QString::fromStdString(label.Caption()), caption);
        QCOMPARE(label.pos(), QPoint(224, 160));
        QVERIFY2(label.width() >= metrics.horizontalAdvance(caption), qPrintable(QString::number(label.width())));
        QVERIFY(label.width() <= metrics.horizontalAdvance(caption) + metrics.averageCharWidth());
        QVERIFY(label.height() >= metrics.height());
        // Less than two lines high: even the 360-character caption must not wrap.
        QVERIFY(label.height() < 2 * metrics.lineSpacing());
    }

    void measuresAgainWhenTheFontChanges()
    {
        TLabel label(&form);
        label.SetCaption("5, -17, 100, 0, -100, 42, 3, -1, 99, 60");
        const QSize small = label.size();
        QFont large = label.font();
        // QFont::pixelSize() is -1 for a font set in points; QFontInfo gives the size in use.
        large.setPixelSize(3 * QFontInfo(label.font()).pixelSize());
        label.setFont(large);
        QVERIFY(label.width() > small.width());
        QVERIFY(label.height() > small.height());
    }

    void showsMarkupAsPlainText()
    {
        TLabel label(&form);
        label.SetCaption("<b>1</b>");
        QCOMPARE(label.textFormat(), Qt::PlainText);
        // Were the tags interpreted, the label would be just about as wide as the single digit.
        QVERIFY(label.width() >= label.fontMetrics().horizontalAdvance(QStringLiteral("<b>1</b>")));
    }
};

TAPPLICATION_TEST_MAIN(LabelTest)
#include "label_test.moc"
