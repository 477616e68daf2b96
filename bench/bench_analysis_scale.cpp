// The whole check (every supply and load, the zero-voltage-switching boundary, the gain peak) at
// scale: once for each core of a 10,000-core database (the shipped records, then generated ones as
// bench_scale.cpp makes them), the default design calculated on that core; and once for each
// design of the seeded random set of the robustness test. Each check is timed on its own in the
// thread's CPU time; the counters give the median, the 99th percentile and the worst case in
// milliseconds. Over the random set also with the losses and the tolerance corners, as the check
// window computes them: every design with the shipped E 40/16/12 set's loss data (N87's tables,
// the set's winding space and thermal resistance), so that the loss model runs in full for each.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/check.h"
#include "analysis/corners.h"
#include "support/design_fixtures.h"
#include "support/random_designs.h"
#include "support/reference_data.h"

namespace {

using namespace zaverin;

constexpr int kCoreCount = 10000;
constexpr int kRandomDesigns = 2000;

struct CoreNumbers {
    std::string Ae, An, le, mu;
};

// The records of the shipped database, then generated ones up to 10,000 as bench_scale.cpp writes
// them (the six shapes in turn).
std::vector<CoreNumbers> ScaleCores() {
    std::ifstream in(std::string(ZAVERIN_SOURCE_DIR) + "/data/BaseCores.txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<CoreNumbers> cores;
    auto value = [&](std::size_t from, std::size_t to, const char* key) {
        const std::string k = std::string("\n") + key + " = ";
        const std::size_t at = text.find(k, from);
        if (at == std::string::npos || at > to) return std::string();
        const std::size_t start = at + k.size();
        return text.substr(start, text.find_first_of("\r\n", start) - start);
    };
    for (std::size_t at = text.find('['); at != std::string::npos;) {
        const std::size_t next = text.find('[', at + 1);
        const std::size_t end = next == std::string::npos ? text.size() : next;
        CoreNumbers c{value(at, end, "Ae"), value(at, end, "An"), value(at, end, "le"),
                      value(at, end, "mu")};
        if (!c.Ae.empty()) cores.push_back(c);
        at = next;
    }
    for (int k = 0; static_cast<int>(cores.size()) < kCoreCount; ++k) {
        cores.push_back({std::to_string(20 + k % 300), std::to_string(40 + k % 200) + ".5",
                         std::to_string(30 + k % 120), std::to_string(1500 + k % 400)});
    }
    return cores;
}

struct Prepared {
    DesignNumbers numbers;
    PlotNumbers plot;
};

std::vector<Prepared> CoreDesigns(const MaterialData& material) {
    const WireTable wires = testing::StandardWires();
    std::vector<Prepared> designs;
    for (const CoreNumbers& c : ScaleCores()) {
        DesignInputs in;
        in.Ae = c.Ae;
        in.An = c.An;
        in.le = c.le;
        in.mu = c.mu;
        in.Ve = std::to_string(std::stod(c.le) * std::stod(c.Ae) / 1000);
        DesignResults out;
        testing::SilentPort port;
        RunCalculation(in, out, 0, 0, material, wires, port);
        designs.push_back({out.numbers, out.plot});
    }
    return designs;
}

std::vector<Prepared> RandomDesigns(const MaterialData& material) {
    std::vector<Prepared> designs;
    for (int seed = 0; seed < kRandomDesigns; ++seed) {
        const random_designs::Design d = random_designs::Make(seed, material);
        designs.push_back({d.numbers, d.plot});
    }
    return designs;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One pass over the designs per iteration, each check timed on its own.
void RunChecks(benchmark::State& state, const std::vector<Prepared>& designs,
               const MaterialData& material, const analysis::LossData* losses = nullptr) {
    analysis::CheckOptions options;
    options.corners = losses != nullptr;
    std::vector<double> ms;
    ms.reserve(designs.size());
    int checked = 0;
    for (auto _ : state) {
        ms.clear();
        checked = 0;
        for (const Prepared& d : designs) {
            const double t0 = ThreadSeconds();
            if (losses == nullptr) {
                const analysis::CheckReport r =
                    analysis::RunCheck(d.numbers, d.plot, material, options);
                benchmark::DoNotOptimize(r);
                checked += r.computed;
            } else {
                const analysis::CheckWithCorners r =
                    analysis::RunCheckWithCorners(d.numbers, d.plot, material, options, *losses);
                benchmark::DoNotOptimize(r);
                checked += r.check.computed;
            }
            ms.push_back(1e3 * (ThreadSeconds() - t0));
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["designs"] = static_cast<double>(designs.size());
    state.counters["checked"] = checked;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.back();
}

void BM_CheckOverTheCoreDatabase(benchmark::State& state) {
    const MaterialData material = testing::N87();
    static const std::vector<Prepared> designs = CoreDesigns(material);
    RunChecks(state, designs, material);
}
BENCHMARK(BM_CheckOverTheCoreDatabase)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CheckOverTheRandomDesigns(benchmark::State& state) {
    const MaterialData material = testing::N87();
    static const std::vector<Prepared> designs = RandomDesigns(material);
    RunChecks(state, designs, material);
}
BENCHMARK(BM_CheckOverTheRandomDesigns)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CheckWithLossesAndCornersOverTheRandomDesigns(benchmark::State& state) {
    const MaterialData material = testing::N87();
    static const std::vector<Prepared> designs = RandomDesigns(material);
    const analysis::LossData losses = testing::ShippedDefaultLossData();
    RunChecks(state, designs, material, &losses);
}
BENCHMARK(BM_CheckWithLossesAndCornersOverTheRandomDesigns)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
