#include "elementarray.h"

#include <charconv>
#include <ctime>
#ifndef TIME_UTC
#include <chrono>
#endif
#include <random>
#include <stdexcept>

TElementArray Elements;

namespace {

// A value uniform over 0..bound-1 by Lemire's multiply-and-reject: unlike
// std::uniform_int_distribution its result is the same on every standard library, and unlike a
// plain modulo it has no bias.
std::uint32_t DrawBelow(std::mt19937& generator, std::uint32_t bound)
{
    std::uint64_t product = std::uint64_t{generator()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{generator()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// Nanoseconds of the calendar clock since 1970.
std::uint64_t CalendarNanoseconds()
{
    // C's timespec_get rather than <chrono> where the C library has it: libc++'s clocks throw
    // std::system_error, whose messages bring printf and every errno text into the browser's
    // build. The Windows build's C library (msvcrt) lacks it, and there libstdc++'s clock, which
    // throws nothing, reads the same calendar clock.
#ifdef TIME_UTC
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
#else
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
#endif
}

// Nanoseconds of the calendar clock, nudged forward when the clock has not moved (or has been set
// back) since the last fill, so that two fills never share a seed.
std::uint64_t ClockSeed()
{
    static std::uint64_t lastSeed = 0;
    auto seed = CalendarNanoseconds();
    if (seed <= lastSeed)
        seed = lastSeed + 1;
    lastSeed = seed;
    return seed;
}

} // namespace

void FillElements()
{
    FillElements(ClockSeed());
}

void FillElements(std::uint64_t seed)
{
    // seed_seq and mt19937 are specified to the bit, so a seed means the same array everywhere.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    std::mt19937 generator(sequence);
    constexpr auto valueCount = static_cast<std::uint32_t>(MaxElement - MinElement + 1);
    for (int i = 1; i <= ElementCount; ++i)
        Elements[i] = static_cast<std::int32_t>(DrawBelow(generator, valueCount)) + MinElement;
}

std::string FormatRow(int row)
{
    if (row < 1 || row > RowCount)
        throw std::out_of_range("row " + std::to_string(row) + " is outside 1.." + std::to_string(RowCount));

    std::string text;
    const int first = RowLength * (row - 1) + 1;
    for (int i = first; i < first + RowLength; ++i) {
        if (i != first)
            text += RowSeparator;
        // to_chars ignores the locale: always a hyphen-minus, no grouping, no plus sign.
        char digits[12];
        text.append(digits, std::to_chars(std::begin(digits), std::end(digits), Elements[i]).ptr);
    }
    return text;
}

std::int32_t SumPositive()
{
    std::int32_t sum = 0;
    for (int i = 1; i <= ElementCount; ++i) {
        if (Elements[i] > 0)
            sum += Elements[i];
    }
    return sum;
}
