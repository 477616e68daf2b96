// The check of the converter: one operating point, the whole check, and the same operating
// point through a circuit simulator (ngspice) for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "analysis/check.h"
#include "analysis/check_gain.h"
#include "analysis/corners.h"
#include "analysis/spice_netlist.h"
#include "support/design_fixtures.h"

namespace {

using namespace zaverin;
using testing::DefaultDesign;
using testing::DefaultPlot;

void BM_OperatingPoint(benchmark::State& state) {
    const analysis::SiDesign d = DefaultDesign();
    const MaterialData material;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            analysis::FindPoint(d, material, analysis::SupplyLevel::Min, 1, 200));
    }
}
BENCHMARK(BM_OperatingPoint)->Unit(benchmark::kMicrosecond);

void BM_WholeCheck(benchmark::State& state) {
    const analysis::SiDesign d = DefaultDesign();
    const analysis::SiFha plot = DefaultPlot();
    const MaterialData material;
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysis::RunCheck(d, plot, material, {}));
    }
}
BENCHMARK(BM_WholeCheck)->Unit(benchmark::kMillisecond);

// The whole check of the shipped design with its material's loss table, without and with the
// losses (the E 40/16/12 set's winding space and Rth, N87's temperature coefficients): the
// losses may cost the check at most 30 %.
analysis::LossData E40Losses() {
    return testing::ShippedDefaultLossData();
}

void BM_WholeCheckWithoutLosses(benchmark::State& state) {
    const testing::CalculatedDesign& c = testing::ShippedDefault();
    const analysis::SiDesign d = c.numbers;
    const analysis::SiFha plot = c.plot;
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysis::RunCheck(d, plot, c.material, {}));
    }
}
BENCHMARK(BM_WholeCheckWithoutLosses)->Unit(benchmark::kMicrosecond);

void BM_WholeCheckWithLosses(benchmark::State& state) {
    const testing::CalculatedDesign& c = testing::ShippedDefault();
    const analysis::SiDesign d = c.numbers;
    const analysis::SiFha plot = c.plot;
    const analysis::LossData losses = E40Losses();
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysis::RunCheck(d, plot, c.material, {}, losses));
    }
}
BENCHMARK(BM_WholeCheckWithLosses)->Unit(benchmark::kMicrosecond);

// The check window's two gain curves (full and the lightest load, 161 samples each) of the
// shipped design, to hold against its whole check just above.
void BM_CheckGainCurves(benchmark::State& state) {
    const testing::CalculatedDesign& c = testing::ShippedDefault();
    const analysis::SiDesign d = c.numbers;
    const analysis::SiFha plot = c.plot;
    const analysis::CheckReport report = analysis::RunCheck(d, plot, c.material, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysis::SampleCheckGain(d, plot, report, {}));
    }
}
BENCHMARK(BM_CheckGainCurves)->Unit(benchmark::kMicrosecond);

// Every tolerance corner of the shipped design's check (16 corners of its 9 points, each corner a
// whole check with its ZVS boundary), without and with the losses; the corners may cost 10 ms.
// Through ngspice the same 144 points would cost 144 runs of BM_OperatingPointThroughNgspice.
void BM_AllCorners(benchmark::State& state) {
    const testing::CalculatedDesign& c = testing::ShippedDefault();
    const analysis::SiDesign d = c.numbers;
    const analysis::SiFha plot = c.plot;
    analysis::CheckOptions options;
    options.corners = true;
    const analysis::CheckReport nominal = analysis::RunCheck(d, plot, c.material, options);
    const analysis::LossData losses =
        state.range(0) ? testing::ShippedDefaultLossData() : analysis::LossData{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            analysis::RunCorners(d, plot, c.material, options, losses, nominal));
    }
    state.counters["points"] = 16 * 9;
}
BENCHMARK(BM_AllCorners)->Arg(0)->Arg(1)->ArgName("losses")->Unit(benchmark::kMillisecond);

// The same operating point through ngspice: writing the netlist and one batch run of it.
void BM_OperatingPointThroughNgspice(benchmark::State& state) {
    if (std::system("command -v ngspice > /dev/null 2>&1") != 0) {
        state.SkipWithError("ngspice is not installed");
        return;
    }
    const DesignNumbers d = DefaultDesign();
    const auto file = std::filesystem::temp_directory_path() / "zaverin-bench-op.cir";
    const std::string command = "ngspice -b '" + file.string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        const analysis::Netlist n = analysis::WriteSpiceNetlist(d, {});
        std::ofstream(file) << n.text;
        benchmark::DoNotOptimize(std::system(command.c_str()));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_OperatingPointThroughNgspice)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
