// The waveforms of an operating point: the same steady state the check measured, sampled over one
// period from its closed forms, with the gates' states in their places.
#include "analysis/waveforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/design_fixtures.h"

namespace zaverin::analysis {
namespace {

using testing::ShippedDefault;

TEST(Waveforms, AgreeWithThePointTheCheckMeasured) {
    const testing::CalculatedDesign& c = ShippedDefault();
    const SiDesign d = c.numbers;
    struct Row {
        SupplyLevel level;
        double load;
        double cossPf;
    };
    const Row rows[] = {{SupplyLevel::Min, 1, 200},
                        {SupplyLevel::Max, 0.1, 200},
                        {SupplyLevel::Nom, 0.5, 0},
                        {SupplyLevel::Min, 1, 20000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(SupplyKey(row.level)) + " " + std::to_string(row.load) + " " +
                     std::to_string(row.cossPf));
        const PointWaveforms w = WaveformsOf(d, c.material, row.level, row.load, row.cossPf, 2000);
        ASSERT_TRUE(w.ok);
        const OperatingPoint p = FindPoint(d, c.material, row.level, row.load, row.cossPf);
        EXPECT_DOUBLE_EQ(w.point.f_Hz, p.f_Hz);
        EXPECT_DOUBLE_EQ(w.period_s, 1 / p.f_Hz);
        ASSERT_EQ(w.samples.size(), 2000u);
        double sum = 0, peak = 0, peakM = 0, peakC = 0;
        for (const WaveformSample& s : w.samples) {
            sum += s.iLr_A * s.iLr_A;
            peak = std::max(peak, std::abs(s.iLr_A));
            peakM = std::max(peakM, std::abs(s.iLm_A));
            peakC = std::max(peakC, std::abs(s.vCr_V));
        }
        EXPECT_NEAR(std::sqrt(sum / 2000), p.ILr_rms_A, 0.005 * p.ILr_rms_A);
        EXPECT_NEAR(peak, p.ILr_peak_A, 0.01 * p.ILr_peak_A);
        EXPECT_NEAR(peakM, p.ILm_peak_A, 0.01 * p.ILm_peak_A);
        EXPECT_NEAR(peakC, p.UCr_peak_V, 0.01 * p.UCr_peak_V);
        // The low side turns off at the start: the tank current then is the turn-off current
        // (the high side's, mirrored).
        EXPECT_NEAR(-w.samples.front().iLr_A, p.i_off_A, 1e-9 * std::abs(p.i_off_A) + 1e-12);
        // Half-wave symmetry.
        const WaveformSample& a = w.samples[100];
        const WaveformSample& b = w.samples[1100];
        EXPECT_NEAR(a.iLr_A, -b.iLr_A, 1e-9);
        EXPECT_NEAR(a.vCr_V, -b.vCr_V, 1e-6);
    }
}

TEST(Waveforms, GatesAndTheSwitchNode) {
    const testing::CalculatedDesign& c = ShippedDefault();
    const SiDesign d = c.numbers;
    const PointWaveforms w = WaveformsOf(d, c.material, SupplyLevel::Min, 1, 200, 1000);
    ASSERT_TRUE(w.ok);
    EXPECT_DOUBLE_EQ(w.dead_s, d.dtime_s);
    const double U = d.Umin;
    for (const WaveformSample& s : w.samples) {
        const double local = std::fmod(s.t_s, w.period_s / 2);
        const Gate expected = local < w.dead_s         ? Gate::Dead
                              : s.t_s < w.period_s / 2 ? Gate::High
                                                       : Gate::Low;
        ASSERT_EQ(s.gate, expected) << s.t_s;
        // A conducting transistor holds the node at its rail, less its drop.
        if (s.gate == Gate::High) {
            EXPECT_NEAR(s.vNode_V, U - d.Unas, 1e-6);
        } else if (s.gate == Gate::Low) {
            EXPECT_NEAR(s.vNode_V, d.Unas, 1e-6);
        }
        EXPECT_GE(s.vNode_V, d.Unas - 1e-6);
        EXPECT_LE(s.vNode_V, U - d.Unas + 1e-6);
        // One half of the centre tap conducts while the tank feeds the output forwards.
        EXPECT_GE(s.iSec_A, 0);
    }
}

TEST(Waveforms, NoneWhereThePointIsNotReached) {
    const testing::CalculatedDesign& c = ShippedDefault();
    const PointWaveforms w =
        WaveformsOf(SiDesign(c.numbers), c.material, SupplyLevel::Min, 50, 200);
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.samples.empty());
}

}  // namespace
}  // namespace zaverin::analysis
