/*
 * Checks the fill, the row text and the sum through the one global array they share. Tests set it
 * with SetElements or a fill and copy it out with CurrentElements, so that whole arrays can be
 * compared. The fixture zeroes the array before each test, which keeps a result independent of the
 * tests that ran earlier. Seeds are fixed except in the last test, so the range and uniformity
 * checks give the same result on every run.
 */
#include "elementarray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Values = std::array<std::int32_t, ElementCount>;

void SetElements(const Values& values)
{
    for (int i = 1; i <= ElementCount; ++i)
        Elements[i] = values[static_cast<std::size_t>(i - 1)];
}

Values CurrentElements()
{
    Values values{};
    for (int i = 1; i <= ElementCount; ++i)
        values[static_cast<std::size_t>(i - 1)] = Elements[i];
    return values;
}

Values AllOf(std::int32_t value)
{
    Values values;
    values.fill(value);
    return values;
}

// Splits a row text at the separator and reads each piece back as a number.
std::vector<std::int32_t> ParseRow(const std::string& text)
{
    std::vector<std::int32_t> numbers;
    std::size_t start = 0;
    for (;;) {
        // For "5, -17" the first separator is at 1 and the next piece starts at 3. After the last
        // number find gives npos, and substr cuts the oversized count to the end of the text.
        const std::size_t end = text.find(RowSeparator, start);
        numbers.push_back(std::stoi(text.substr(start, end - start)));
        if (end == std::string::npos)
            return numbers;
        start = end + RowSeparator.size();
    }
}

class ElementArrayTest : public ::testing::Test {
protected:
    void SetUp() override { Elements = TElementArray{}; }
};

} // namespace

struct SumCase {
    const char* name;
    Values values;
    std::int32_t sum;
};

// googletest finds this by argument-dependent lookup, so it must stay in SumCase's namespace; a
// failure then shows the case's name.
void PrintTo(const SumCase& sumCase, std::ostream* out)
{
    *out << sumCase.name;
}

class SumPositiveTest : public ElementArrayTest, public ::testing::WithParamInterface<SumCase> {};

TEST_P(SumPositiveTest, AddsOnlyElementsGreaterThanZero)
{
    SetElements(GetParam().values);
    EXPECT_EQ(SumPositive(), GetParam().sum);
    EXPECT_EQ(SumPositive(), GetParam().sum) << "a second call must not add to the first";
    EXPECT_EQ(CurrentElements(), GetParam().values) << "the sum must leave the array as it was";
}

// v[0] and v[29] are elements 1 and 30: in the last case a loop that misses either end gives 100
// instead of 200. Each name becomes part of a test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SumPositiveTest,
    ::testing::Values(
        SumCase{"all_zero", AllOf(0), 0},
        SumCase{"all_minus_100", AllOf(-100), 0},
        SumCase{"all_minus_1", AllOf(-1), 0},
        SumCase{"thirty_times_100", AllOf(100), 3000},
        SumCase{"zero_skipped_one_added", [] { Values v = AllOf(0); v[0] = 1; v[29] = 0; return v; }(), 1},
        SumCase{"odd_and_even_both_added", [] { Values v = AllOf(-5); v[3] = 3; v[17] = 4; v[29] = 99; return v; }(), 106},
        SumCase{"first_and_last_counted", [] { Values v = AllOf(-100); v[0] = 100; v[29] = 100; return v; }(), 200}),
    [](const ::testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

TEST_F(ElementArrayTest, FormatsTheExampleRow)
{
    // The twenty values not listed are zero.
    SetElements({5, -17, 100, 0, -100, 42, 3, -1, 99, 60});
    EXPECT_EQ(FormatRow(1), "5, -17, 100, 0, -100, 42, 3, -1, 99, 60");
}

TEST_F(ElementArrayTest, RowsShowEveryElementOnceInIndexOrder)
{
    Values values{};
    // Gives -1, 2, -3 and so on to 30: no two alike, so a skipped, repeated or swapped element
    // shows.
    for (int i = 0; i < ElementCount; ++i)
        values[static_cast<std::size_t>(i)] = (i % 2 == 0 ? -1 : 1) * (i + 1);
    SetElements(values);

    std::vector<std::int32_t> shown;
    for (int row = 1; row <= RowCount; ++row) {
        const std::string text = FormatRow(row);
        const std::vector<std::int32_t> numbers = ParseRow(text);
        EXPECT_EQ(numbers.size(), static_cast<std::size_t>(RowLength)) << text;
        EXPECT_NE(text.substr(0, RowSeparator.size()), RowSeparator) << text;
        EXPECT_NE(text.substr(text.size() - RowSeparator.size()), RowSeparator) << text;
        shown.insert(shown.end(), numbers.begin(), numbers.end());
    }
    EXPECT_EQ(shown, std::vector<std::int32_t>(values.begin(), values.end()));
}

TEST_F(ElementArrayTest, RowLengthRangesFromOneDigitToFourCharacterNumbers)
{
    SetElements(AllOf(-100));
    EXPECT_EQ(FormatRow(2), "-100, -100, -100, -100, -100, -100, -100, -100, -100, -100");
    // Ten texts of four characters and nine separators of two: 40 + 18 = 58. With one digit each
    // it is 10 + 18 = 28.
    EXPECT_EQ(FormatRow(2).size(), 58u);

    SetElements(AllOf(7));
    EXPECT_EQ(FormatRow(3).size(), 28u);
}

TEST_F(ElementArrayTest, RowOutsideTheArrayIsRefused)
{
    EXPECT_THROW(FormatRow(0), std::out_of_range);
    EXPECT_THROW(FormatRow(RowCount + 1), std::out_of_range);
}

TEST_F(ElementArrayTest, SameSeedGivesThePinnedArray)
{
    // Pinned values: the generator and the bounded draw are fully specified, so these must not
    // change with the compiler or the standard library.
    FillElements(2026);
    const Values first = CurrentElements();
    FillElements(2027);
    EXPECT_NE(CurrentElements(), first);
    // Going back to the first seed after another one shows that a fill depends on its seed alone
    // and carries nothing over from the fill before.
    FillElements(2026);
    EXPECT_EQ(CurrentElements(), first);
    EXPECT_EQ(FormatRow(1), "-81, -48, -92, -94, -88, 57, -70, 53, 31, -88");
    EXPECT_EQ(FormatRow(2), "36, 12, 40, -76, 79, -69, -26, -63, 62, -74");
    EXPECT_EQ(FormatRow(3), "-52, -33, -58, 79, -92, 68, -98, 41, 79, 51");
}

TEST_F(ElementArrayTest, SeededFillsStayInRangeAndReachBothBounds)
{
    std::set<std::int32_t> seen;
    // 2000 seeds of 30 draws make 60,000 draws over 201 values, about 299 each, so a value never
    // seen points to the draw and not to chance.
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        FillElements(seed);
        for (int i = 1; i <= ElementCount; ++i) {
            ASSERT_GE(Elements[i], MinElement) << "seed " << seed << ", element " << i;
            ASSERT_LE(Elements[i], MaxElement) << "seed " << seed << ", element " << i;
            seen.insert(Elements[i]);
        }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(MaxElement - MinElement + 1));
    EXPECT_EQ(*seen.begin(), MinElement);
    EXPECT_EQ(*seen.rbegin(), MaxElement);
}

TEST_F(ElementArrayTest, DrawsAreUniformByChiSquare)
{
    constexpr int valueCount = MaxElement - MinElement + 1;
    constexpr int fills = 2010;  // 60,300 draws: 300 expected per value
    std::array<int, valueCount> counts{};
    for (std::uint64_t seed = 1; seed <= fills; ++seed) {
        FillElements(seed);
        for (int i = 1; i <= ElementCount; ++i)
            ++counts[static_cast<std::size_t>(Elements[i] - MinElement)];
    }
    const double expected = double(fills) * ElementCount / valueCount;
    double chiSquare = 0;
    // A value drawn 330 times adds 30 * 30 / 300 = 3.
    for (int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    // 200 degrees of freedom: 267.5 is the 99.9th percentile.
    EXPECT_LT(chiSquare, 267.5);
}

TEST_F(ElementArrayTest, EachClockSeededFillGivesANewArray)
{
    FillElements();
    const Values first = CurrentElements();
    // The clock may not have moved since the first fill; the seed is then the last one plus one.
    FillElements();
    EXPECT_NE(CurrentElements(), first);
}
