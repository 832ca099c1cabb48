/*
 * Times the fill, the row text and the sum of the one shared array, without a window. The row and
 * sum timings fill it first, outside the timed loop, so they work on drawn numbers.
 */
#include "elementarray.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FillElements(benchmark::State& state)
{
    for (auto _ : state) {
        FillElements();
        benchmark::DoNotOptimize(Elements);
    }
}
BENCHMARK(BM_FillElements);

void BM_FormatThreeRows(benchmark::State& state)
{
    FillElements();
    for (auto _ : state) {
        for (int row = 1; row <= RowCount; ++row)
            benchmark::DoNotOptimize(FormatRow(row));
    }
}
BENCHMARK(BM_FormatThreeRows);

void BM_SumPositive(benchmark::State& state)
{
    FillElements();
    for (auto _ : state)
        benchmark::DoNotOptimize(SumPositive());
}
BENCHMARK(BM_SumPositive);

} // namespace
