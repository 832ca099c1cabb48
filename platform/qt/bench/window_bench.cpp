#include "components.h"
#include "elementarray.h"
#include "unit1.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_CreateForm1(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateForm1)->Unit(benchmark::kMicrosecond);

// A click's whole cost on screen: the handler, the labels' relayout and a repaint of everything
// inside the window.
void MeasureClick(benchmark::State& state, void (TForm1::*handler)(TObject*), bool refillFirst)
{
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (refillFirst) {
            state.PauseTiming();
            FillElements();
            state.ResumeTiming();
        }
        (form.*handler)(&form);
        QCoreApplication::sendPostedEvents();
        form.widget()->repaint();
    }
}

void BM_Button1Click(benchmark::State& state)
{
    MeasureClick(state, &TForm1::Button1Click, false);
}
BENCHMARK(BM_Button1Click)->Unit(benchmark::kMicrosecond);

// The array is refilled before each sum, untimed, so that the sum shown changes as it does for a
// person clicking fill and sum in turn.
void BM_Button2Click(benchmark::State& state)
{
    MeasureClick(state, &TForm1::Button2Click, true);
}
BENCHMARK(BM_Button2Click)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
