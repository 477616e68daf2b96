// The core adviser: the shipped database (68 cores) and a generated one of 10,000 cores, on one
// thread and on two; and the preparation of the cores from the files apart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "analysis/advise.h"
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

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

// 10,000 cores made from the shipped ones (those with plain Latin names), each shipped core in
// steps of its size from 0.8 to 1.2 times (areas by the square), with its set's winding space
// scaled alike: every core is designed, checked and has its losses computed.
MemoryFileSystem GeneratedData(int count) {
    MemoryFileSystem fs = testing::ShippedData();
    KeyedText base;
    LoadCoreDatabase(fs, base);
    KeyedText geometry;
    LoadCoreGeometry(fs, geometry);
    std::vector<std::string> names;
    for (int shape = 0; shape < kShapeCount; ++shape) {
        for (const std::string& name : ListCoreNames(base.text, shape)) {
            const bool latin = std::all_of(name.begin(), name.end(), [](char c) {
                return static_cast<unsigned char>(c) < 128;
            });
            if (latin && !name.empty()) names.push_back(name);
        }
    }
    std::string database, geometryText;
    const int variants =
        (count + static_cast<int>(names.size()) - 1) / static_cast<int>(names.size());
    for (int i = 0; i < count; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i) % names.size()];
        const int variant = i / static_cast<int>(names.size());
        const double s = 0.8 + 0.4 * variant / std::max(variants - 1, 1);
        const CoreValues v = ReadCoreValues(base, name);
        const std::string set = CoreSetName(name);
        char tag[16];
        std::snprintf(tag, sizeof tag, "#%05d", i);
        const std::string newSet = set + tag;
        const std::string newName = newSet + name.substr(set.size());
        database += ComposeCoreRecord(newName, Number(v.Ae * s * s), Number(v.An * s * s),
                                      Number(v.le * s), v.record.mu);
        if (auto g = ReadCoreGeometry(geometry, set)) {
            g->breadth *= s;
            g->height *= s;
            g->meanTurn *= s;
            if (g->surface) *g->surface *= s * s;
            if (g->thermalResistance) *g->thermalResistance /= s;
            geometryText += ComposeCoreGeometry(newSet, *g) + "\r\n";
        }
    }
    fs.files[kCoreDatabaseFileName] = database;
    fs.files[kCoreGeometryFileName] = geometryText;
    return fs;
}

const Folder& Shipped() {
    static const Folder folder(testing::ShippedData());
    return folder;
}

const Folder& Generated() {
    static const Folder folder(GeneratedData(10000));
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
