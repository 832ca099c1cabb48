// Prints the three rows of one clock-seeded fill: run twice, it must print two different arrays,
// which no test inside a single process can show.
#include "elementarray.h"

#include <iostream>

int main()
{
    FillElements();
    for (int row = 1; row <= RowCount; ++row)
        std::cout << FormatRow(row) << '\n';
}
