#pragma once

#include "elementarray.h"
#include "unit1.h"

#include <QFontMetrics>
#include <QList>
#include <QStringList>

// Reading the window back as a person sees it: the texts of its labels, not the array behind them.

inline QStringList RowTexts(const TForm1& form)
{
    return {form.Label1->text(), form.Label2->text(), form.Label3->text()};
}

// What the three rows must show for the array as it now is, row by row.
inline QStringList RowsOfTheArray()
{
    QStringList rows;
    for (int row = 1; row <= RowCount; ++row)
        rows.append(QString::fromStdString(FormatRow(row)));
    return rows;
}

// The numbers the three rows show; empty when any piece of a row is not a number written plainly
// (toInt alone would also take " 5" or "+5").
inline QList<int> NumbersShown(const TForm1& form)
{
    QList<int> numbers;
    for (const QString& row : RowTexts(form)) {
        for (const QString& text : row.split(QString::fromUtf8(RowSeparator.data(), RowSeparator.size()))) {
            bool isNumber = false;
            numbers.append(text.toInt(&isNumber));
            if (!isNumber || QString::number(numbers.last()) != text)
                return {};
        }
    }
    return numbers;
}

inline int SumOfPositive(const QList<int>& numbers)
{
    int sum = 0;
    for (int number : numbers)
        sum += number > 0 ? number : 0;
    return sum;
}

inline bool FitsOnOneLine(const TLabel& label)
{
    const QFontMetrics metrics(label.font());
    return label.width() >= metrics.horizontalAdvance(label.text()) && label.height() >= metrics.height()
        && label.height() < 2 * metrics.lineSpacing();
}
