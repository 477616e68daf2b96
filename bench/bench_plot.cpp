#include <benchmark/benchmark.h>

#include <string>

#include "support/plot_fixtures.h"
#include "transfer/transfer_plot.h"
#include "ui/transfer_plot_labels.h"

namespace {

void BM_BuildTransferPlot(benchmark::State& state) {
    const zaverin::PlotNumbers numbers = zaverin::testing::ExamplePlot();
    // A label font of fixed width per character, as a painter's measure would be without a screen.
    const zaverin::MeasureText measure = zaverin::testing::FixedWidthLabels(20);
    const zaverin::TransferPlotTexts texts = zaverin::TransferPlotLabels();
    for (auto _ : state) {
        zaverin::TransferPlot plot =
            zaverin::BuildTransferPlot(numbers, 2400, 1300, measure, texts);
        benchmark::DoNotOptimize(plot.primitives.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildTransferPlot)->Name("BuildTransferPlot/2400x1300")->Unit(benchmark::kMicrosecond);

}  // namespace
