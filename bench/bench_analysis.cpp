// The check of the converter: one operating point, the whole check, and the same operating
// point through a circuit simulator (ngspice) for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "analysis/check.h"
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
