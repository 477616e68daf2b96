// One full calculation of a typical design (the worked example), every result text formatted.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/calculation.h"
#include "support/reference_data.h"

namespace {

using namespace zaverin;

using testing::SilentPort;

// The inputs are reset inside the timed loop: the run writes back into them (the corrected gap
// among others), and the copy is a small part of the whole.
void BM_CalculateTypicalDesign(benchmark::State& state) {
    const DesignInputs initial = testing::WorkedExample();
    const MaterialData material = testing::SmallLossTable();
    const WireTable wires = testing::StandardWires();
    SilentPort port;
    DesignResults out;
    for (auto _ : state) {
        DesignInputs in = initial;
        CalcOutcome outcome = RunCalculation(in, out, 0, 0, material, wires, port);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(in);
    }
}
BENCHMARK(BM_CalculateTypicalDesign);

}  // namespace
