// The operating-point solver over a wide seeded set of designs (support/random_designs.h): every
// point is either reached or said to be out of reach; a reached point is a true periodic steady
// state that delivers its load, as a plain fixed-step simulation of the same circuit confirms to 1
// %; a point out of reach agrees with the exact gain curve at its load, whose peak does not rise to
// the gain needed (or whose highest frequency still gives too much).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "analysis/check.h"
#include "analysis/gain_at_load.h"
#include "analysis/operating_frequency.h"
#include "analysis/tank_model.h"
#include "support/random_designs.h"
#include "support/reference_data.h"
#include "support/tank_oracle.h"

namespace zaverin::analysis {
namespace {

// Designs in the set. Each gets one point, in turn minimum supply at full load, nominal at half
// load, maximum at a tenth; each reached point is simulated.
constexpr int kDesigns = 2000;

// The fixed-step oracle's rectifier counts as off within 1e-12 of |iLr| + |iLm|.
constexpr testing::OffBand kOracleOffBand{0, 1e-12};

// Points near Fr with Lm close to Lr, where the held output's current rises almost vertically as
// the frequency falls (seed 481: 0.09 A at 0.9753 Fr, 0.77 A at 0.9673, 0.21 A wanted) and steady
// states inside the rise are hard to find at a given frequency: each must be reached.
constexpr int kSteepRise[] = {481, 1264, 1939};

bool Checkable(const DesignNumbers& d) {
    for (double v : {d.N1, d.N2, d.Lm, d.Lr, d.Cr, d.Fr, d.U2_1, d.I2_1}) {
        if (!(std::isfinite(v) && v > 0)) return false;
    }
    return true;
}

// Where the turns collapse to one or two on a core too large for the frequency, the calculation
// leaves Lm far below Lr: a series resonance loaded by a short circuit, not the tank it meant.
bool ResonantTankAsMeant(const random_designs::Design& design) {
    const double k = design.numbers.Lm / design.numbers.Lr;
    return k >= design.kL / 3 && k <= design.kL * 3;
}

struct PointCase {
    SupplyLevel supply;
    double load;
};
constexpr PointCase kPoints[] = {
    {SupplyLevel::Min, 1}, {SupplyLevel::Nom, 0.5}, {SupplyLevel::Max, 0.1}};

std::string Describe(const random_designs::Design& d, const PointCase& c) {
    std::ostringstream s;
    s << "seed " << d.seed << ": " << d.P << " W, " << d.Umin << "-" << d.Umax << " V, Fr " << d.Fr
      << " kHz, kL " << d.kL << ", rectifier " << d.vypr1 << "; supply " << SupplyKey(c.supply)
      << ", load " << c.load << "; N1/N2 " << d.numbers.N1 << "/" << d.numbers.N2 << ", Lm/Lr "
      << d.numbers.Lm / d.numbers.Lr;
    return s.str();
}

TEST(RandomDesigns, EveryPointReachedAndSteadyOrOutOfReachByTheExactGain) {
    const MaterialData material = testing::N87();
    int designed = 0, refused = 0, degenerate = 0, reached = 0, unreachable = 0, failures = 0;
    int rectifiers[3] = {};
    for (int seed = 0; seed < kDesigns && failures < 30; ++seed) {
        const random_designs::Design design = random_designs::Make(seed, material);
        const DesignNumbers& d = design.numbers;
        if (!d.computed) continue;
        ++designed;
        // A tank the check refuses (the calculation left a number that is not a positive one).
        if (!Checkable(d)) {
            ++refused;
            continue;
        }
        if (!ResonantTankAsMeant(design)) {
            ++degenerate;
            continue;
        }
        ++rectifiers[d.vypr1];
        {
            const PointCase& c = kPoints[seed % 3];
            SCOPED_TRACE(Describe(design, c));
            const OperatingPoint p = FindPoint(d, material, c.supply, c.load, 200);
            const Tank tank = DesignTank(d, p.U);
            const double current = RectifiedCurrent(d, c.load);
            const double fr = d.Fr * 1e3;
            const bool steep = std::find(std::begin(kSteepRise), std::end(kSteepRise), seed) !=
                               std::end(kSteepRise);
            EXPECT_TRUE(p.reached || !steep) << "a point in the steep rise is not reached";
            if (!p.reached) {
                ++unreachable;
                // The gain the point needs, against the exact gain at its load resistance.
                const double drop = RectifierDrop(d), R = LoadResistance(d, c.load);
                const PeakAndBoundary pb = FindPeakAndZvsBoundary(tank, drop, R, fr);
                const LoadSolution top = SolveAtLoad(tank, drop, R, 4 * fr);
                const double needed = tank.Vclamp / tank.U1;
                const bool peakShort =
                    !pb.peakFound || pb.peakM < 1.01 * needed || pb.peakF < 0.3 * fr * 1.01;
                const bool topOver = top.ok && top.M > 0.99 * needed;
                EXPECT_TRUE(peakShort || topOver)
                    << "out of reach, but the exact gain peaks at " << pb.peakM << " at "
                    << pb.peakF / 1e3 << " kHz and is " << top.M << " at 4 Fr, needed " << needed;
                failures += !(peakShort || topOver);
                continue;
            }
            ++reached;
            const bool finite = std::isfinite(p.f_Hz) && std::isfinite(p.M) &&
                                std::isfinite(p.ILr_rms_A) && std::isfinite(p.ILm_peak_A) &&
                                std::isfinite(p.UCr_peak_V) && std::isfinite(p.B_peak_T) &&
                                std::isfinite(p.i_off_A);
            EXPECT_TRUE(finite);
            // The same state the point was described from, simulated over one period.
            const FrequencySolution s = FindOperatingFrequency(tank, current, fr);
            ASSERT_TRUE(s.reached);
            ASSERT_EQ(s.f, p.f_Hz);
            auto agrees = [&](const testing::OracleRun& sim) {
                return std::abs(sim.current - current) <= 0.01 * current &&
                       std::abs(sim.ILr_rms - p.ILr_rms_A) <= 0.01 * p.ILr_rms_A &&
                       std::abs(sim.end.iLr - s.state.x0.iLr) <= 0.01 * p.ILr_peak_A &&
                       std::abs(sim.end.vCr - s.state.x0.vCr) <= 0.01 * p.UCr_peak_V &&
                       std::abs(sim.end.iLm - s.state.x0.iLm) <= 0.01 * p.ILr_peak_A;
            };
            // A finer step where the coarse one's first-order error at the rectifier's edges
            // alone could exceed the tolerance.
            testing::OracleRun sim =
                testing::IntegratePeriod(tank, s.state.x0, s.f, 8000, kOracleOffBand);
            if (!agrees(sim)) {
                sim = testing::IntegratePeriod(tank, s.state.x0, s.f, 128000, kOracleOffBand);
            }
            const bool ok = agrees(sim);
            EXPECT_TRUE(finite && ok)
                << "at " << p.f_Hz / 1e3 << " kHz (" << p.mode << "): simulated current "
                << sim.current << " A for " << current << " A, ILr rms " << sim.ILr_rms << " A for "
                << p.ILr_rms_A << " A; after a period iLr " << sim.end.iLr << " for "
                << s.state.x0.iLr << ", vCr " << sim.end.vCr << " for " << s.state.x0.vCr
                << ", iLm " << sim.end.iLm << " for " << s.state.x0.iLm;
            failures += !(finite && ok);
        }
    }
    std::printf(
        "%d of %d designs calculated (rectifiers %d/%d/%d), %d of them refused by the "
        "check, %d with Lm/Lr far from kL; %d points reached, %d out of reach\n",
        designed, kDesigns, rectifiers[0], rectifiers[1], rectifiers[2], refused, degenerate,
        reached, unreachable);
    // The calculation finishes nearly every design of the range, and nearly every point it
    // designed for is reached.
    EXPECT_GT(designed, kDesigns * 9 / 10);
    EXPECT_GT(reached, (designed - refused - degenerate) * 3 / 4);
}

}  // namespace
}  // namespace zaverin::analysis
