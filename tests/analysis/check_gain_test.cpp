// The check window's gain curves against curves solved at every sample: the samples taken from
// the cubic through their neighbours, where the curve bends little, lie within half a pixel of
// the solved gain on the smallest plot, over the seeded set of designs at full and at the
// lightest load.
#include "analysis/check_gain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/check.h"
#include "analysis/gain_at_load.h"
#include "support/random_designs.h"
#include "support/reference_data.h"

namespace zaverin::analysis {
namespace {

// Every sample solved from the one above it, to the solver's own tolerance.
std::vector<ExactGainPoint> SolvedEverywhere(const SiDesign& d, double load, double cossPf,
                                             const std::vector<ExactGainPoint>& frequencies) {
    const Tank tank = DesignTank(d, d.Umin, cossPf);
    const double drop = RectifierDrop(d);
    const double R = LoadResistance(d, load);
    std::vector<ExactGainPoint> out(frequencies.size());
    LoadSolution last;
    for (std::size_t k = frequencies.size(); k-- > 0;) {
        out[k].f_Hz = frequencies[k].f_Hz;
        LoadSolution s = SolveAtLoad(tank, drop, R, out[k].f_Hz, last.ok ? &last : nullptr);
        if (!s.ok && last.ok) s = SolveAtLoad(tank, drop, R, out[k].f_Hz);
        if (s.ok && std::isfinite(s.M)) {
            out[k].ok = true;
            out[k].M = s.M;
            last = s;
        }
    }
    return out;
}

constexpr double kAxisTop = 4;
constexpr double kPixel = 1.5 / 250;

TEST(CheckGain, CurvesLieWithinAPixelOfTheGainSolvedAtEverySample) {
    const MaterialData material = testing::N87();
    const CheckOptions options;
    int curves = 0, samples = 0, missing = 0;
    double worst = 0;
    for (int seed = 0; seed < 120; ++seed) {
        const random_designs::Design design = random_designs::Make(seed, material);
        if (!design.numbers.computed) continue;
        // Where the turns collapse on a core too large for the frequency, Lm falls far below Lr:
        // not the tank the calculation meant, and no plot a designer would read.
        const double kL = design.numbers.Lm / design.numbers.Lr;
        if (!(kL >= design.kL / 3 && kL <= design.kL * 3)) continue;
        const CheckReport report = RunCheck(design.numbers, design.plot, material, options);
        if (!report.computed) continue;
        const SiDesign d(design.numbers);
        const CheckGainData data = SampleCheckGain(d, SiFha(design.plot), report, options);
        for (const auto& [curve, load] :
             {std::pair{&data.full, 1.0}, std::pair{&data.light, data.lightLoad}}) {
            if (curve->empty()) continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", load " + std::to_string(load));
            ++curves;
            const std::vector<ExactGainPoint> exact =
                SolvedEverywhere(d, load, options.cossPf, *curve);
            for (std::size_t k = 0; k < curve->size(); ++k) {
                const ExactGainPoint &a = (*curve)[k], &e = exact[k];
                ASSERT_EQ(a.f_Hz, e.f_Hz);
                if (a.ok != e.ok) {
                    ++missing;
                    continue;
                }
                // Drawn: the gain axis reaches 4 at most.
                if (!a.ok || std::min(a.M, e.M) > kAxisTop) continue;
                ++samples;
                // In pixels of the smallest gain axis (1.5) on a plot 250 pixels high.
                const double error = std::abs(a.M - e.M) / kPixel;
                worst = std::max(worst, error);
                EXPECT_LT(error, 0.5) << "at " << a.f_Hz << " Hz: " << a.M << " against " << e.M;
            }
        }
    }
    EXPECT_GT(curves, 150);
    // A sample is solved or not the same way in both, but for the odd one at a curve's edge.
    EXPECT_LE(missing, samples / 1000);
    std::printf("%d curves, %d samples, worst %.3g pixel, %d told apart\n", curves, samples, worst,
                missing);
}

}  // namespace
}  // namespace zaverin::analysis
