#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rowseparator.h"

inline constexpr int ElementCount = 30;
inline constexpr int RowLength = 10;
inline constexpr int RowCount = ElementCount / RowLength;
inline constexpr std::int32_t MinElement = -100;
inline constexpr std::int32_t MaxElement = 100;

static_assert(ElementCount % RowLength == 0, "every row is full");

// The exercise's array: ElementCount signed 32-bit numbers, addressed 1..ElementCount the way the
// task counts them, so that element 1 is the first one shown.
class TElementArray {
public:
    std::int32_t& operator[](int index) { return items_.at(static_cast<std::size_t>(index - 1)); }
    std::int32_t operator[](int index) const { return items_.at(static_cast<std::size_t>(index - 1)); }

private:
    std::array<std::int32_t, ElementCount> items_{};
};

// The one array of the program; zero in every element until the first fill.
extern TElementArray Elements;

// Re-seeds from the clock, then draws every element uniformly from MinElement..MaxElement.
void FillElements();

// The same fill from a given seed: one seed always gives the same elements, on any compiler.
void FillElements(std::uint64_t seed);

// Elements RowLength*(row-1)+1 .. RowLength*row as decimal text joined by RowSeparator.
// Throws std::out_of_range for a row outside 1..RowCount.
std::string FormatRow(int row);

// The sum of the elements greater than zero; between 0 and ElementCount*MaxElement.
std::int32_t SumPositive();
