// A designer's own turns, gap, AL and inductances put over the calculated design: what changes
// (n, Lm from the core's gap model, the flux through N1, the window fill of the same wires) and
// what stays (Cr, the supplies, the aimed turns ratio).
#include "analysis/own_values.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/check.h"
#include "calc/gap.h"
#include "support/design_fixtures.h"

namespace zaverin::analysis {
namespace {

using testing::DefaultDesign;
using testing::ShippedDefault;

TEST(OwnValues, NoneLeaveTheDesignAsCalculated) {
    const DesignNumbers d = DefaultDesign();
    const DesignNumbers same = WithOwnValues(d, {});
    EXPECT_EQ(same.N1, d.N1);
    EXPECT_EQ(same.Lm, d.Lm);
    EXPECT_EQ(same.Lr, d.Lr);
    EXPECT_EQ(same.kfill, d.kfill);
    // The calculation's own Lm is its whole turns on its AL.
    EXPECT_NEAR(d.Lm, d.N1 * d.N1 * d.AL, 1e-9 * d.Lm);
}

TEST(OwnValues, EachOverridesWhatItNamesAndTheRestFollows) {
    const DesignNumbers d = DefaultDesign();
    ASSERT_TRUE(d.computed);
    ASSERT_GT(d.kfill, 0);
    const double gapAL = CoreAL(d.core, 0.8, false).AL;
    struct Row {
        const char* name;
        OwnValues own;
        double N1, N2, Lm, Lr;
    };
    const Row rows[] = {
        {"turns", {.N1 = 20, .N2 = 3}, 20, 3, 400 * d.AL, d.Lr},
        {"N1 only", {.N1 = 30}, 30, d.N2, 900 * d.AL, d.Lr},
        {"N2 only keeps Lm", {.N2 = 5}, d.N1, 5, d.Lm, d.Lr},
        {"gap", {.gap_mm = 0.8}, d.N1, d.N2, d.N1 * d.N1 * gapAL, d.Lr},
        {"AL", {.AL_nH = 250}, d.N1, d.N2, d.N1 * d.N1 * 0.25, d.Lr},
        {"turns and AL", {.N1 = 20, .N2 = 3, .AL_nH = 250}, 20, 3, 400 * 0.25, d.Lr},
        {"Lm and Lr", {.Lm_uH = 300, .Lr_uH = 70}, d.N1, d.N2, 300, 70},
        {"turns with Lm", {.N1 = 20, .N2 = 3, .Lm_uH = 300}, 20, 3, 300, d.Lr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ConflictOf(row.own), OwnValuesConflict::None);
        const DesignNumbers o = WithOwnValues(d, row.own);
        EXPECT_EQ(o.N1, row.N1);
        EXPECT_EQ(o.N2, row.N2);
        EXPECT_NEAR(o.Lm, row.Lm, 1e-9 * row.Lm);
        EXPECT_EQ(o.Lr, row.Lr);
        // What a designer does not touch stays.
        EXPECT_EQ(o.Cr, d.Cr);
        EXPECT_EQ(o.nTarget, d.nTarget);
        EXPECT_EQ(o.Umin, d.Umin);
        EXPECT_EQ(o.Iprim, d.Iprim);
        // The check takes n from the turns and the flux through N1.
        const SiDesign si = o;
        EXPECT_DOUBLE_EQ(si.n, row.N1 / row.N2);
        EXPECT_DOUBLE_EQ(si.N1Ae_m2, row.N1 * d.Ae * 1e-6);
    }
}

TEST(OwnValues, TheSameWiresOnOtherTurnsFillTheWindowInProportion) {
    const DesignNumbers d = DefaultDesign();
    // Twice the turns of both windings: twice the copper.
    const DesignNumbers o = WithOwnValues(d, {.N1 = 2 * d.N1, .N2 = 2 * d.N2});
    EXPECT_NEAR(o.kfill, 2 * d.kfill, 1e-12);
    // The primary alone: its share of the copper grows.
    const DesignNumbers p = WithOwnValues(d, {.N1 = 2 * d.N1});
    EXPECT_GT(p.kfill, d.kfill);
    EXPECT_LT(p.kfill, 2 * d.kfill);
}

TEST(OwnValues, ContradictionsAreNamed) {
    EXPECT_EQ(ConflictOf({.gap_mm = 0.5, .AL_nH = 200}), OwnValuesConflict::GapAndAl);
    EXPECT_EQ(ConflictOf({.gap_mm = 0.5, .Lm_uH = 300}), OwnValuesConflict::LmAndCore);
    EXPECT_EQ(ConflictOf({.AL_nH = 200, .Lm_uH = 300}), OwnValuesConflict::LmAndCore);
    EXPECT_EQ(ConflictOf({.N1 = 3, .gap_mm = 0.5, .Lr_uH = 50}), OwnValuesConflict::None);
}

TEST(OwnValues, ALargerGapLowersLmAndRaisesTheMagnetisingCurrent) {
    const DesignNumbers d = DefaultDesign();
    const testing::CalculatedDesign& c = ShippedDefault();
    const CheckReport designed = RunCheck(d, c.plot, c.material, {});
    const CheckReport gapped = RunCheck(WithOwnValues(d, {.gap_mm = 1.5}), c.plot, c.material, {});
    ASSERT_TRUE(designed.computed);
    ASSERT_TRUE(gapped.computed);
    ASSERT_TRUE(designed.points[0].reached);
    ASSERT_TRUE(gapped.points[0].reached);
    EXPECT_GT(gapped.points[0].ILm_peak_A, designed.points[0].ILm_peak_A);
}

TEST(OwnValues, ADesignThatDidNotComputeStaysAsItIs) {
    const DesignNumbers none;
    const DesignNumbers o = WithOwnValues(none, {.N1 = 20, .N2 = 3});
    EXPECT_FALSE(o.computed);
    EXPECT_EQ(o.N1, 0);
}

}  // namespace
}  // namespace zaverin::analysis
