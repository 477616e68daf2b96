#include "analysis/losses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "analysis/check.h"
#include "analysis/operating_frequency.h"
#include "analysis/steady_state.h"
#include "support/design_fixtures.h"
#include "support/reference_data.h"

namespace zaverin::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// Dowell's factor of foil against the published values of his solution.
TEST(DowellFactor, FoilVectors) {
    struct Row {
        double Delta, m, expected;
    };
    for (const Row& r : {Row{1.2, 2, 1.8086}, Row{1, 1, 1.0856}, Row{1, 4, 2.6875},
                         Row{0.5, 10, 1.6913}, Row{2, 3, 10.5610}}) {
        SCOPED_TRACE(::testing::Message() << "Delta " << r.Delta << ", m " << r.m);
        EXPECT_NEAR(DowellFactor(r.Delta, r.m), r.expected, 1e-4);
    }
}

TEST(DowellFactor, LimitsStayNumbers) {
    EXPECT_DOUBLE_EQ(DowellFactor(0, 3), 1);            // DC
    EXPECT_NEAR(DowellFactor(1e-3, 1), 1, 1e-9);        // thin foil: no eddy loss
    EXPECT_NEAR(DowellFactor(400, 1), 400, 1e-6);       // deep skin effect: Delta
    EXPECT_TRUE(std::isfinite(DowellFactor(1e6, 20)));  // no overflow of the hyperbolas
}

// Thin layers: the factor is never below 1 and follows Dowell's low-frequency form
// 1 + (5 m^2 - 1) Delta^4 / 45; the plain formula lost every digit there (0.99999 at a
// millionth of a skin depth, an AC resistance below the DC one).
TEST(DowellFactor, ThinLayersFollowTheLowFrequencyForm) {
    struct Row {
        double Delta, m;
    };
    for (const Row& r : {Row{1e-9, 1}, Row{1e-6, 1}, Row{1e-6, 40}, Row{1e-4, 1}, Row{1.1e-4, 3},
                         Row{1e-3, 1}, Row{2e-3, 100}, Row{1e-2, 3}, Row{0.05, 10}}) {
        SCOPED_TRACE(::testing::Message() << "Delta " << r.Delta << ", m " << r.m);
        const double lowFrequency = 1 + std::pow(r.Delta, 4) * (5 * r.m * r.m - 1) / 45;
        const double F = DowellFactor(r.Delta, r.m);
        EXPECT_GE(F, 1);
        EXPECT_NEAR(F - 1, lowFrequency - 1, 1e-6 * (lowFrequency - 1) + 1e-15);
    }
    // Either side of the change of form the factor is continuous and rising.
    EXPECT_NEAR(DowellFactor(0.0999999, 5), DowellFactor(0.1, 5), 1e-7);
    EXPECT_LT(DowellFactor(0.0999999, 5), DowellFactor(0.1, 5));
}

// Sizes that give no finite resistance or height lay out no winding: an infinite winding space
// or insulation, a strand whose area underflows, an infinite insulated diameter.
TEST(WindingLayout, SizesWithoutAFiniteResistanceLayOutNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const WindingSpace space{20.9e-3, 5.8e-3, 60.9e-3};
    struct Row {
        const char* what;
        WindingWire wire;
        WindingSpace space;
        LayoutAllowance allowance;
    };
    for (const Row& r :
         {Row{"infinite mean turn", {55, 2, 0.5e-3, 0.548e-3}, {20.9e-3, 5.8e-3, inf}, {}},
          Row{"infinite breadth", {55, 2, 0.5e-3, 0.548e-3}, {inf, 5.8e-3, 60.9e-3}, {}},
          Row{"infinite insulation", {55, 2, 0.5e-3, 0.548e-3}, space, {inf, 0.85}},
          Row{"strand area underflows", {55, 1, 1e-200, 1e-200}, space, {}},
          Row{"infinite insulated strand", {55, 1, 0.5e-3, inf}, space, {}},
          Row{"turns beyond any length", {1e308, 1, 0.5e-3, 0.548e-3}, space, {}}}) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(LayOutWindings({&r.wire, 1}, r.space, r.allowance).empty());
    }
    // A layer that could hold more turns than any number: the winding still lies in one layer.
    const WindingWire wire{3, 1, 1e-3, 1e-3};
    const std::vector<WindingLayout> l =
        LayOutWindings({&wire, 1}, WindingSpace{1e307, 5.8e-3, 60.9e-3}, {});
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].layers, 1);
    EXPECT_EQ(l[0].strandLayers, 1);
}

TEST(Copper, ResistivityAndSkinDepth) {
    EXPECT_DOUBLE_EQ(CopperResistivity(20), 1.724e-8);
    EXPECT_NEAR(CopperResistivity(100), 1.724e-8 * (1 + 0.00393 * 80), 1e-20);
    // 0.21 mm at 100 kHz and 20 degrees C, as every table has it.
    EXPECT_NEAR(SkinDepth(100e3, 20), 0.209e-3, 0.001e-3);
    // Colder than the straight line's zero (-234.5 degrees C) copper keeps its residual
    // resistivity: no negative resistance, no negative copper loss at an ambient of -273 degrees C.
    EXPECT_NEAR(CopperResistivity(-200), 1.724e-8 * (1 - 0.00393 * 220), 1e-20);
    for (double celsius : {-234.5, -250.0, -273.15}) {
        SCOPED_TRACE(celsius);
        EXPECT_DOUBLE_EQ(CopperResistivity(celsius), 1.724e-10);
        EXPECT_GT(SkinDepth(100e3, celsius), 0);
    }
}

// The primary of an ETD 34/17/11 design (55 turns of 0.5 mm x 2 in the bobbin's 20.9 x 5.8 mm
// winding space) lies in 2-3 layers, and at 64.5 kHz and 100 degrees C Dowell's factor of its
// strands is well above 1: the loss a sinusoidal table does not show.
TEST(WindingLayout, EtdPrimaryInLayers) {
    const WindingWire wire{55, 2, 0.5e-3, 0.548e-3};
    const WindingSpace space{20.9e-3, 5.8e-3, 60.9e-3};
    const std::vector<WindingLayout> l = LayOutWindings({&wire, 1}, space, {});
    ASSERT_EQ(l.size(), 1u);
    EXPECT_GE(l[0].layers, 2);
    EXPECT_LE(l[0].layers, 4);
    EXPECT_TRUE(l[0].fits);
    const double F = l[0].AcFactor(64.5e3, 100);
    EXPECT_GT(F, 1.8);
    EXPECT_LT(F, 4.5);
    // R_dc from the mean turn: 55 turns of two 0.5 mm strands at 20 degrees C.
    const double area = 2 * kPi * 0.25e-3 * 0.25e-3;
    EXPECT_NEAR(l[0].Rdc20_ohm, 1.724e-8 * 55 * l[0].meanTurn_m / area, 1e-12);
    EXPECT_GT(l[0].meanTurn_m, 0.8 * space.meanTurn_m);
    EXPECT_LT(l[0].meanTurn_m, space.meanTurn_m);  // the primary lies inside
}

TEST(WindingLayout, WindingsPileUpAndFitIsJudgedOnTheirSum) {
    const WindingWire thick{40, 1, 1e-3, 1.1e-3};
    const WindingSpace space{10e-3, 5e-3, 50e-3};
    const WindingWire wires[] = {thick, thick};
    const std::vector<WindingLayout> l = LayOutWindings(wires, space, {0.1e-3, 0.85});
    ASSERT_EQ(l.size(), 2u);
    // 7 turns a layer (0.85 * 10 / 1.1), 6 layers of 1.2 mm: 7.2 mm each.
    EXPECT_EQ(l[0].turnsPerLayer, 7);
    EXPECT_EQ(l[0].layers, 6);
    EXPECT_NEAR(l[0].height_m, 7.2e-3, 1e-12);
    EXPECT_FALSE(l[0].fits);
    EXPECT_FALSE(l[1].fits);
    EXPECT_GT(l[1].meanTurn_m, l[0].meanTurn_m);
    // A winding with no turns or no wire, or no space: nothing laid out.
    const WindingWire none{0, 1, 1e-3, 1.1e-3};
    EXPECT_TRUE(LayOutWindings({&none, 1}, space, {}).empty());
    EXPECT_TRUE(LayOutWindings({&thick, 1}, WindingSpace{}, {}).empty());
}

std::vector<double> Sampled(int n, double (*wave)(double)) {
    std::vector<double> s(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) s[static_cast<std::size_t>(j)] = wave(static_cast<double>(j) / n);
    return s;
}

TEST(Harmonics, SineAndMeanSquare) {
    const std::vector<double> sine =
        Sampled(128, [](double x) { return 3 * std::sin(2 * kPi * x); });
    const std::vector<double> h = HarmonicRms(sine);
    EXPECT_NEAR(h[1], 3 / std::sqrt(2.0), 1e-12);
    double rest = 0;
    for (std::size_t k = 0; k < h.size(); ++k) {
        if (k != 1) rest += h[k] * h[k];
    }
    EXPECT_LT(rest, 1e-20);
    // For a pure sine the harmonic sum is the loss at its one frequency.
    const WindingWire wire{20, 3, 0.3e-3, 0.33e-3};
    const std::vector<WindingLayout> l = LayOutWindings({&wire, 1}, {15e-3, 4e-3, 50e-3}, {});
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(WindingLoss(l[0], h, 90e3, 80), 4.5 * l[0].Rdc(80) * l[0].AcFactor(90e3, 80),
                1e-12);
    // A half-wave rectified sine: its mean and its squares.
    const std::vector<double> half =
        Sampled(128, [](double x) { return std::max(0.0, std::sin(2 * kPi * x)); });
    const std::vector<double> r = HarmonicRms(half);
    EXPECT_NEAR(r[0], 1 / kPi, 1e-3);
    double sum = 0;
    for (double i : r) sum += i * i;
    double squares = 0;
    for (double v : half) squares += v * v;
    EXPECT_NEAR(sum, squares / 128, 1e-12);
}

// iGSE: a sine gives the table's loss; a 50 % triangle at alpha = 1.5 gives 0.9129 of the sine's
// loss at the same peak.
TEST(Igse, SineAndTriangle) {
    const double f = 100e3, B = 0.1, T = 1 / f;
    const double breaks[] = {0, T / 4, T / 2, 3 * T / 4, T};
    for (double alpha : {1.1, 1.5, 2.0, 2.6}) {
        SCOPED_TRACE(alpha);
        const double sine = MeanAbsPower(
            [&](double t) { return 2 * kPi * f * B * std::cos(2 * kPi * f * t); }, breaks, alpha);
        EXPECT_NEAR(IgseRatio(alpha, f, B, sine), 1, 1e-3);
    }
    const double triangle =
        MeanAbsPower([&](double t) { return t < T / 2 ? 4 * B * f : -4 * B * f; }, breaks, 1.5);
    EXPECT_NEAR(IgseRatio(1.5, f, B, triangle), 0.9129, 0.001);
}

TEST(Temperature, FixedPointAndRunaway) {
    struct Row {
        const char* name;
        double a, b, Rth;  // loss(T) = a + b T
        bool runaway;
    };
    for (const Row& r :
         {Row{"constant loss", 2, 0, 20, false}, Row{"loss growing slowly", 1, 0.01, 20, false},
          Row{"loss falling", 3, -0.005, 10, false},
          Row{"heat grows no faster than the loss", 1, 0.06, 20, true},
          Row{"fixed point above 200 degrees", 8, 0, 20, true}}) {
        SCOPED_TRACE(r.name);
        const double T = FixedPointTemperature([&](double t) { return r.a + r.b * t; }, 40, r.Rth);
        if (r.runaway) {
            EXPECT_TRUE(std::isnan(T));
        } else {
            EXPECT_NEAR(T, (40 + r.Rth * r.a) / (1 - r.Rth * r.b), 0.1);
        }
    }
    // No loss: ambient.
    EXPECT_NEAR(FixedPointTemperature([](double) { return 0.0; }, 25, 30), 25, 1e-12);
}

TEST(LossData, TemperatureFactorAndThermalResistance) {
    LossData data;
    EXPECT_DOUBLE_EQ(data.LossFactor(60), 1);  // no coefficients: the table's loss
    data.temperatureKnown = true;
    data.ct0 = 2.45;
    data.ct1 = 0.031;
    data.ct2 = 0.000165;
    EXPECT_DOUBLE_EQ(data.LossFactor(100), 1);
    EXPECT_GT(data.LossFactor(25), 1);
    EXPECT_EQ(ThermalResistanceOf(data, 7.64).empirical, true);
    EXPECT_NEAR(ThermalResistanceOf(data, 7.64).Rth_KW, 53 * std::pow(7.64, -0.54), 1e-12);
    data.Rth_KW = 19;
    EXPECT_EQ(ThermalResistanceOf(data, 7.64).empirical, false);
    EXPECT_DOUBLE_EQ(ThermalResistanceOf(data, 7.64).Rth_KW, 19);
}

// The shipped design's E 40/16/12 winding space and thermal resistance.
LossData E40() {
    return testing::ShippedDefaultLossData();
}

// The oracle of the harmonic sum: the winding currents' squares integrated with a fixed step
// through the exact waveform, against the sum of the squares of their harmonics.
TEST(PointLosses, HarmonicSumAgainstFixedStepSquares) {
    const SiDesign d = testing::DefaultDesign();
    const CheckReport r =
        RunCheck(d, testing::DefaultPlot(), testing::ShippedDefault().material, {}, E40());
    ASSERT_FALSE(r.points.empty());
    for (const OperatingPoint& p : r.points) {
        if (!p.reached) continue;
        SCOPED_TRACE(::testing::Message() << SupplyKey(p.supply) << " " << p.load);
        const Tank tank = DesignTank(d, p.U, r.options.cossPf);
        const FrequencySolution found =
            FindOperatingFrequency(tank, RectifiedCurrent(d, p.load), d.Fr_Hz);
        ASSERT_TRUE(found.reached);
        const SteadyState& s = found.state;
        constexpr int kSteps = 20000;
        const double half = 0.5 / p.f_Hz;
        double primary = 0, secondary = 0;
        for (int j = 0; j < kSteps; ++j) {
            const TankState x = StateAtTime(tank, s, (j + 0.5) * half / kSteps);
            primary += x.iLr * x.iLr;
            const double i = tank.n * (x.iLr - x.iLm);
            secondary += i > 0 ? i * i : 0;  // one half of the centre tap, over the period
        }
        primary /= kSteps;
        secondary /= 2 * kSteps;
        double hp = 0, hs = 0;
        for (double i : p.losses.harmonicsPrimary) hp += i * i;
        for (double i : p.losses.harmonicsSecondary) hs += i * i;
        EXPECT_NEAR(hp / primary, 1, 2e-3);
        EXPECT_NEAR(hs / secondary, 1, 2e-3);
        EXPECT_NEAR(p.losses.Irms_A[0], p.ILr_rms_A, 2e-3 * p.ILr_rms_A);
        EXPECT_NEAR(p.losses.Irms_A[1], p.Isec_rms_A, 2e-3 * p.Isec_rms_A);
        // The harmonics left out of the loss are below 0.1 % of it.
        const WindingLayout& w = r.windings[0];
        const double T = p.losses.T_core_C;
        double all = 0;
        for (std::size_t k = 0; k < p.losses.harmonicsPrimary.size(); ++k) {
            const double i = p.losses.harmonicsPrimary[k];
            all += i * i * w.Rdc(T) * w.AcFactor(static_cast<double>(k) * p.f_Hz, T);
        }
        EXPECT_NEAR(p.losses.Pcu_W[0] / all, 1, 1.5e-3);
    }
}

TEST(PointLosses, EveryPointHasLossesTemperatureAndEfficiency) {
    const SiDesign d = testing::DefaultDesign();
    const CheckOptions options;
    const CheckReport r =
        RunCheck(d, testing::DefaultPlot(), testing::ShippedDefault().material, options, E40());
    ASSERT_EQ(r.windings.size(), 3u);  // primary and the two halves of the centre tap
    EXPECT_DOUBLE_EQ(r.Rth_KW, 20);
    EXPECT_FALSE(r.RthEmpirical);
    for (const OperatingPoint& p : r.points) {
        if (!p.reached) continue;
        SCOPED_TRACE(::testing::Message() << SupplyKey(p.supply) << " " << p.load);
        const PointLosses& l = p.losses;
        ASSERT_TRUE(l.computed);
        EXPECT_EQ(l.windings, 3);
        for (int w = 0; w < 3; ++w) {
            EXPECT_GT(l.Pcu_W[static_cast<std::size_t>(w)], 0);
            EXPECT_GE(l.Rac_Rdc[static_cast<std::size_t>(w)], 1);
        }
        EXPECT_GT(l.Pcore_igse_W, 0);
        EXPECT_GT(l.P_switch_W, 0);
        // Rectifier: the diode drop times the output current of the load.
        EXPECT_NEAR(l.P_rect_W, d.Ud * RectifiedCurrent(d, p.load), 1e-12);
        EXPECT_NEAR(l.P_out_W, d.U2_1 * RectifiedCurrent(d, p.load), 1e-12);
        const double lost = l.Pcu_total() + l.Pcore_igse_W + l.P_switch_W + l.P_rect_W;
        EXPECT_NEAR(l.eta, l.P_out_W / (l.P_out_W + lost), 1e-12);
        EXPECT_GT(l.eta, 0.8);
        EXPECT_LT(l.eta, 1);
        // The temperature is the fixed point of the losses it brings.
        EXPECT_NEAR(l.T_core_C, options.ambientC + 20 * (l.Pcu_total() + l.Pcore_igse_W), 0.1);
        // Switches: from Rds times the square of the tank current where the design does so.
        if (d.dropFromRds) {
            EXPECT_NEAR(l.P_switch_W, p.ILr_rms_A * p.ILr_rms_A * d.Rds_ohm, 3e-3 * l.P_switch_W);
        }
    }
}

TEST(PointLosses, WithoutAWindingSpaceNoLosses) {
    const CheckReport r = RunCheck(testing::DefaultDesign(), testing::DefaultPlot(),
                                   testing::ShippedDefault().material, {});
    EXPECT_TRUE(r.windings.empty());
    for (const OperatingPoint& p : r.points) EXPECT_FALSE(p.losses.computed);
}

TEST(PointLosses, TheWholeCheckIsDeterministic) {
    const auto run = [] {
        return RunCheck(testing::DefaultDesign(), testing::DefaultPlot(),
                        testing::ShippedDefault().material, {}, E40());
    };
    const CheckReport a = run(), b = run();
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t k = 0; k < a.points.size(); ++k) {
        const PointLosses &x = a.points[k].losses, &y = b.points[k].losses;
        EXPECT_EQ(x.Pcu_W, y.Pcu_W);
        EXPECT_EQ(x.Pcore_igse_W, y.Pcore_igse_W);
        EXPECT_EQ(x.T_core_C, y.T_core_C);
        EXPECT_EQ(x.eta, y.eta);
    }
}

bool Has(const CheckReport& r, FindingCode code) {
    for (const Finding& f : r.findings) {
        if (f.code == code) return true;
    }
    return false;
}

// The findings of the losses, each from a small change of the shipped design or its data.
TEST(LossFindings, FromTheirCauses) {
    const SiDesign base = testing::DefaultDesign();
    const MaterialData& material = testing::ShippedDefault().material;
    {
        SCOPED_TRACE("a small winding space");
        LossData data = E40();
        data.space.height_m = 1e-3;
        const CheckReport r = RunCheck(base, testing::DefaultPlot(), material, {}, data);
        EXPECT_TRUE(Has(r, FindingCode::WindingDoesNotFit));
    }
    {
        SCOPED_TRACE("a hot core set");
        LossData data = E40();
        data.Rth_KW = 60;
        CheckOptions o;
        o.tmaxC = 60;
        const CheckReport r = RunCheck(base, testing::DefaultPlot(), material, o, data);
        EXPECT_TRUE(Has(r, FindingCode::TemperatureOver));
    }
    {
        SCOPED_TRACE("a core set that cannot give off its heat");
        LossData data = E40();
        data.Rth_KW = 1000;
        const CheckReport r = RunCheck(base, testing::DefaultPlot(), material, {}, data);
        EXPECT_TRUE(Has(r, FindingCode::ThermalRunaway));
        for (const OperatingPoint& p : r.points) {
            if (p.losses.runaway) {
                EXPECT_TRUE(std::isnan(p.losses.T_core_C));
            }
        }
    }
    {
        SCOPED_TRACE("thick single strands in many layers");
        SiDesign d = base;
        d.strands1 = 1;
        d.strand1_m = 1.2e-3;
        d.strandOuter1_m = 1.26e-3;
        LossData data = E40();
        data.space.height_m = 14e-3;  // room for the finer strands' bundles
        CheckReport r = RunCheck(d, testing::DefaultPlot(), material, {}, data);
        ASSERT_TRUE(Has(r, FindingCode::AcFactorHigh));

        for (const Finding& f : r.findings) {
            if (f.code != FindingCode::AcFactorHigh || f[Quantity::Winding] != 1) continue;
            EXPECT_GT(f[Quantity::AcFactor], 1.5);
            // The proposal keeps the copper and brings the factor below 1.5.
            ASSERT_TRUE(std::isfinite(f[Quantity::ProposedStrands]));
            const double dn = f[Quantity::ProposedDiameter];
            EXPECT_LT(dn, 1.2e-3);
            EXPECT_GE(f[Quantity::ProposedStrands] * dn * dn, 1.2e-3 * 1.2e-3 * (1 - 1e-9));
        }
        // In the core set's own winding space the finer bundles no longer fit: no proposal.
        r = RunCheck(d, testing::DefaultPlot(), material, {}, E40());
        for (const Finding& f : r.findings) {
            if (f.code == FindingCode::AcFactorHigh && f[Quantity::Winding] == 1) {
                EXPECT_TRUE(std::isnan(f[Quantity::ProposedStrands]));
            }
        }
    }
}

}  // namespace
}  // namespace zaverin::analysis
