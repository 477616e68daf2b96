#include "analysis/tank_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/check.h"
#include "analysis/operating_frequency.h"
#include "analysis/wave_measures.h"
#include "support/design_fixtures.h"
#include "support/tank_oracle.h"

namespace zaverin::analysis {
namespace {

using testing::DefaultDesign;
using testing::SimulatedDesign;

// The fixed-step oracle's rectifier counts as off within 1e-12 A.
constexpr testing::OffBand kOracleOffBand{1e-12, 0};

struct OracleCase {
    const char* name;
    double U;  // supply, V
    double f_kHz;
    const char* mode;  // expected rectifier states over a positive half
};

class SteadyStateAgainstOracle : public ::testing::TestWithParam<OracleCase> {};

TEST_P(SteadyStateAgainstOracle, PeriodicAndSameCurrent) {
    const OracleCase& c = GetParam();
    const Tank tank = DesignTank(SimulatedDesign(), c.U);
    const double f = c.f_kHz * 1e3;
    const TankState guess = FirstHarmonicGuessAtLoad(tank, f, 117);
    const SteadyState s = SolveSteadyState(tank, f, &guess);
    ASSERT_TRUE(s.ok);
    EXPECT_STREQ(Measure(tank, s).mode, c.mode);

    // Half-wave symmetric: the half-period ends at -x0.
    EXPECT_NEAR(s.wave.end.iLr, -s.x0.iLr, 1e-9);
    EXPECT_NEAR(s.wave.end.vCr, -s.x0.vCr, 1e-7);
    EXPECT_NEAR(s.wave.end.iLm, -s.x0.iLm, 1e-9);

    // One period of the fixed-step integration from the exact state comes back to it.
    const testing::OracleRun run = testing::IntegratePeriod(tank, s.x0, f, 200000, kOracleOffBand);
    const double I = OutputCurrent(tank, s);
    EXPECT_NEAR(run.end.iLr, s.x0.iLr, 2e-3);
    EXPECT_NEAR(run.end.vCr, s.x0.vCr, 0.2);
    EXPECT_NEAR(run.end.iLm, s.x0.iLm, 2e-3);
    EXPECT_NEAR(run.current, I, 2e-3 * std::max(I, 1.0));
}

INSTANTIATE_TEST_SUITE_P(DefaultTank, SteadyStateAgainstOracle,
                         ::testing::Values(OracleCase{"FullLoadMinSupply", 260, 69.46, "PO"},
                                           OracleCase{"LightLoadMinSupply", 260, 72.0, "OPO"},
                                           OracleCase{"HeavyConductionMaxSupply", 330, 80.0, "PN"},
                                           OracleCase{"BetweenStatesMaxSupply", 330, 86.8, "PON"},
                                           OracleCase{"NoConductionAboveResonance", 330, 120.0,
                                                      "O"},
                                           OracleCase{"FarBelowResonance", 260, 45.0, "PON"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The derivatives of a half-period that Newton's method uses, against differences, in each
// sequence of rectifier states. A difference is taken only on a side where the perturbed
// half-period runs through the same states (the steady state can start exactly on the border
// between conduction and none).
TEST_P(SteadyStateAgainstOracle, HalfWaveDerivativesAgreeWithDifferences) {
    const OracleCase& c = GetParam();
    const Tank tank = DesignTank(SimulatedDesign(), c.U);
    const double f = c.f_kHz * 1e3, half = 0.5 / f;
    const TankState guess = FirstHarmonicGuessAtLoad(tank, f, 117);
    const SteadyState s = SolveSteadyState(tank, f, &guess);
    ASSERT_TRUE(s.ok);
    TankState x0 = s.x0;
    x0.vCr *= 1.001;
    HalfWaveSensitivity sens;
    const HalfWave base = Propagate(tank, x0, half, &sens);
    ASSERT_TRUE(base.ok);
    auto states = [](const HalfWave& w) {
        std::string m;
        for (int k = 0; k < w.count; ++k) m += static_cast<char>(w.segments[k].mode);
        return m;
    };
    struct End {
        bool same;
        std::array<double, kZ> z;
    };
    auto endOf = [&](const Tank& t, const TankState& x, double h) {
        HalfWaveSensitivity q;
        const HalfWave w = Propagate(t, x, h, &q);
        return End{w.ok && states(w) == states(base),
                   {w.end.iLr, w.end.vCr, w.end.iLm, q.charge, t.Vclamp}};
    };
    const std::array<double, kZ> z{base.end.iLr, base.end.vCr, base.end.iLm, sens.charge,
                                   tank.Vclamp};
    auto compare = [&](const End& p, const End& m, double h, const std::array<double, kZ>& analytic,
                       const std::string& what) {
        ASSERT_TRUE(p.same || m.same) << what << ": no side keeps the states " << states(base);
        for (int i : {kZi, kZv, kZm, kZq}) {
            const double numeric = p.same && m.same ? (p.z[i] - m.z[i]) / (2 * h)
                                   : p.same         ? (p.z[i] - z[i]) / h
                                                    : (z[i] - m.z[i]) / h;
            const double tolerance = (p.same && m.same ? 1e-4 : 2e-3) * (std::abs(numeric) + 1e-3);
            EXPECT_NEAR(analytic[i], numeric, tolerance) << what << ", row " << i;
        }
    };
    // A half-period that starts with the rectifier off starts with iLm = iLr: iLr and iLm move
    // together there.
    const bool startsOff = base.segments[0].mode == Mode::Off;
    const double steps[kZ] = {1e-4, 1e-3, 1e-4, 0, 1e-4};
    for (int j : {kZi, kZv, kZm, kZc}) {
        if (startsOff && j == kZm) continue;
        TankState xp = x0, xm = x0;
        Tank tp = tank, tm = tank;
        const double h = steps[j];
        if (j == kZi) xp.iLr += h, xm.iLr -= h;
        if (j == kZv) xp.vCr += h, xm.vCr -= h;
        if (j == kZm || (startsOff && j == kZi)) xp.iLm += h, xm.iLm -= h;
        if (j == kZc) tp.Vclamp += h, tm.Vclamp -= h;
        std::array<double, kZ> analytic{};
        for (int i = 0; i < kZ; ++i) {
            analytic[i] = sens.dz[i][j] + (startsOff && j == kZi ? sens.dz[i][kZm] : 0);
        }
        compare(endOf(tp, xp, half), endOf(tm, xm, half), h, analytic,
                "column " + std::to_string(j));
    }
    const double dh = 1e-10;
    compare(endOf(tank, x0, half + dh), endOf(tank, x0, half - dh), dh, sens.dHalf, "half-period");
}

// A steady state keeps the half-period and derivatives of the solver's last step: they must be
// those of its own start and frequency, as computed afresh.
TEST(SteadyState, KeptHalfWaveAndSlopeAreItsOwn) {
    const DesignNumbers d = DefaultDesign();
    for (SupplyLevel level : {SupplyLevel::Min, SupplyLevel::Nom, SupplyLevel::Max}) {
        for (double load : {1.0, 0.1}) {
            SCOPED_TRACE(std::string(SupplyKey(level)) + " " + std::to_string(load));
            const Tank tank = DesignTank(d, SupplyVoltage(d, level));
            const FrequencySolution found =
                FindOperatingFrequency(tank, RectifiedCurrent(d, load), d.Fr * 1e3);
            ASSERT_TRUE(found.reached);
            const SteadyState& s = found.state;
            const HalfWave fresh = Propagate(tank, s.x0, 0.5 / s.f);
            ASSERT_TRUE(fresh.ok);
            ASSERT_EQ(fresh.count, s.wave.count);
            EXPECT_NEAR(fresh.end.iLr, s.wave.end.iLr, 1e-9);
            EXPECT_NEAR(fresh.end.vCr, s.wave.end.vCr, 1e-7);
            EXPECT_NEAR(fresh.end.iLm, s.wave.end.iLm, 1e-9);
            SteadyState bare = s;
            bare.sensed = false;
            FrequencySlope kept, computed;
            ASSERT_TRUE(SlopeInFrequency(tank, s, kept));
            ASSERT_TRUE(SlopeInFrequency(tank, bare, computed));
            EXPECT_NEAR(kept.dI, computed.dI, 1e-9 * std::abs(computed.dI));
            EXPECT_NEAR(kept.dIdClamp, computed.dIdClamp, 1e-9 * std::abs(computed.dIdClamp));
            EXPECT_NEAR(kept.dx0.vCr, computed.dx0.vCr, 1e-9 * std::abs(computed.dx0.vCr));
        }
    }
}

TEST(SteadyState, MeasuresAgreeWithWaveform) {
    const Tank tank = DesignTank(SimulatedDesign(), 260);
    const double f = 69.46e3;
    const TankState guess = FirstHarmonicGuessAtLoad(tank, f, 117);
    const SteadyState s = SolveSteadyState(tank, f, &guess);
    ASSERT_TRUE(s.ok);
    const WaveMeasures m = Measure(tank, s);
    // Sampled waveform: the peaks are reached but never exceeded, the rms matches.
    double peakI = 0, peakV = 0, peakM = 0, sum2 = 0;
    constexpr int kSamples = 20000;
    for (int k = 0; k <= kSamples; ++k) {
        const TankState x = StateAtTime(tank, s, 0.5 / f * k / kSamples);
        peakI = std::max(peakI, std::abs(x.iLr));
        peakV = std::max(peakV, std::abs(x.vCr));
        peakM = std::max(peakM, std::abs(x.iLm));
        if (k < kSamples) sum2 += x.iLr * x.iLr;
    }
    EXPECT_NEAR(m.ILr_peak, peakI, 1e-4);
    EXPECT_GE(m.ILr_peak, peakI - 1e-12);
    EXPECT_NEAR(m.UCr_peak, peakV, 1e-2);
    EXPECT_NEAR(m.ILm_peak, peakM, 1e-6);
    EXPECT_NEAR(m.ILr_rms, std::sqrt(sum2 / kSamples), 1e-3);
    // The charge through Lr over the half-period is Cr times the swing of vCr.
    EXPECT_NEAR(ChargeUpTo(tank, s, 0.5 / f), tank.Cr * (-2 * s.x0.vCr), 1e-12);
}

}  // namespace
}  // namespace zaverin::analysis
