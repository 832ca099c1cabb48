// The array as the program finds it, before anything has touched it. A binary of its own, since
// every other test fills or overwrites the one array and may run first.
#include "elementarray.h"

#include <gtest/gtest.h>

TEST(ElementArrayAtStart, IsAllZeroWithZeroSum)
{
    for (int i = 1; i <= ElementCount; ++i)
        EXPECT_EQ(Elements[i], 0) << "element " << i;
    EXPECT_EQ(SumPositive(), 0);
    for (int row = 1; row <= RowCount; ++row)
        EXPECT_EQ(FormatRow(row), "0, 0, 0, 0, 0, 0, 0, 0, 0, 0") << "row " << row;
}
