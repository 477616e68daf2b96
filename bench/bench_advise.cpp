// The core adviser: the shipped database (68 cores) and a generated one of 10,000 cores, on one
// thread and on two (the speed-up is their ratio of real times), 100,000 cores on two with the
// memory they take; and the preparation of the cores from the files apart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "analysis/advise.h"
#include "generated_cores.h"
#include "refdata/core_database.h"
#include "refdata/core_geometry.h"
#include "refdata/materials.h"
#include "refdata/wire_table.h"
#include "support/shipped_data.h"
#include "ui/advise_cores.h"

namespace {

using namespace zaverin;

struct Folder {
    MemoryFileSystem fs;
    KeyedText base;
    WireTable wires;
    std::vector<std::string> materials;
    AdviseCores prepared;

    explicit Folder(MemoryFileSystem files) : fs(std::move(files)) {
        LoadCoreDatabase(fs, base);
        wires = LoadWireTable(fs).table;
        materials = LoadMaterialList(fs).names;
        prepared = PrepareAdviseCores(fs, base, DesignInputs{}, materials);
    }
};

const Folder& Shipped() {
    static const Folder folder(testing::ShippedData());
    return folder;
}

const Folder& Generated() {
    static const Folder folder(bench::GeneratedCoreData(10000));
    return folder;
}

void RunAdvise(benchmark::State& state, const Folder& folder) {
    analysis::AdviseRun run;
    run.threads = static_cast<unsigned>(state.range(0));
    std::size_t feasible = 0;
    for (auto _ : state) {
        const auto rows = analysis::Advise(folder.prepared.cores, folder.wires, run);
        feasible = static_cast<std::size_t>(
            std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.feasible; }));
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["cores"] = static_cast<double>(folder.prepared.cores.size());
    state.counters["feasible"] = static_cast<double>(feasible);
}

void BM_AdviseShipped(benchmark::State& state) {
    RunAdvise(state, Shipped());
}
BENCHMARK(BM_AdviseShipped)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_AdviseGenerated10000(benchmark::State& state) {
    RunAdvise(state, Generated());
}
BENCHMARK(BM_AdviseGenerated10000)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The process's peak resident memory so far (VmHWM), MB; NaN where the system does not tell.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// 100,000 generated cores on two threads, once: the time of the run, and the process's peak
// memory with the cores prepared and their rows (run it alone, --benchmark_filter=100000, for a
// peak that is this database's).
void BM_AdviseGenerated100000(benchmark::State& state) {
    const Folder folder(bench::GeneratedCoreData(100000));
    const double before = PeakResidentMb();
    RunAdvise(state, folder);
    state.counters["peak_MB"] = PeakResidentMb();
    state.counters["peak_MB_before_run"] = before;
}
BENCHMARK(BM_AdviseGenerated100000)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

// The cores from the files: the listing, each core's values and its set's winding space.
void BM_AdvisePrepareShipped(benchmark::State& state) {
    const Folder& folder = Shipped();
    MemoryFileSystem fs = folder.fs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PrepareAdviseCores(fs, folder.base, DesignInputs{}, folder.materials));
    }
}
BENCHMARK(BM_AdvisePrepareShipped)->Unit(benchmark::kMillisecond);

void BM_AdvisePrepareGenerated10000(benchmark::State& state) {
    const Folder& folder = Generated();
    MemoryFileSystem fs = folder.fs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PrepareAdviseCores(fs, folder.base, DesignInputs{}, folder.materials));
    }
}
BENCHMARK(BM_AdvisePrepareGenerated10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
