/*
 * Tests the tolerance corners of the check. A Corner gives Lr, Lm, Cr and Coss each a sign: 0
 * keeps the element nominal, and +1 or −1 moves it by its percent tolerance from the options.
 * RunCornerCheck runs the whole check on one corner's tank. RunCheckWithCorners runs the nominal
 * check and then every corner; it collects the per-corner reports, the worst value of each
 * quantity, the frequency range and findings found only at the corners. The tests compare these
 * with the plain check, with tanks built by hand and with extremes taken over all points, and they
 * change one number at a time so that each corner finding appears.
 */
#include "analysis/corners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "analysis/operating_frequency.h"
#include "support/design_fixtures.h"

namespace zaverin::analysis {
namespace {

// Corners are computed only when this flag is set; without it RunCheckWithCorners leaves the
// corner report empty.
CheckOptions WithCorners() {
    CheckOptions o;
    o.corners = true;
    return o;
}

// One character per element in sign order (Lr, Lm, Cr, Coss), e.g. "+-+-" for {1, -1, 1, -1}, to
// label a failing corner in the trace.
std::string Name(const Corner& c) {
    std::string s;
    for (int v : c.sign) s += v > 0 ? '+' : v < 0 ? '-' : '0';
    return s;
}

// The corner with every element nominal is the check itself, bit for bit: the points with their
// losses, the boundary, the advised frequency and the findings.
TEST(Corners, NominalCornerIsTheCheckExactly) {
    const testing::CalculatedDesign& c = testing::ShippedDefault();
    const LossData losses = testing::ShippedDefaultLossData();
    const CheckOptions options = WithCorners();
    // Compared with EXPECT_EQ and not within a tolerance: the nominal corner must take the same
    // arithmetic as the plain check, down to the last bit.
    const CheckReport plain = RunCheck(c.numbers, c.plot, c.material, options, losses);
    const CheckReport nominal =
        RunCornerCheck(c.numbers, c.plot, c.material, options, losses, Corner{});
    ASSERT_TRUE(plain.computed);
    ASSERT_EQ(nominal.points.size(), plain.points.size());
    for (std::size_t k = 0; k < plain.points.size(); ++k) {
        const OperatingPoint& a = plain.points[k];
        const OperatingPoint& b = nominal.points[k];
        SCOPED_TRACE(k);
        ASSERT_TRUE(a.reached);
        EXPECT_EQ(a.reached, b.reached);
        EXPECT_EQ(a.f_Hz, b.f_Hz);
        EXPECT_EQ(a.mode, b.mode);
        EXPECT_EQ(a.zvs, b.zvs);
        EXPECT_EQ(a.zvsMargin, b.zvsMargin);
        EXPECT_EQ(a.v_on_V, b.v_on_V);
        EXPECT_EQ(a.i_off_A, b.i_off_A);
        EXPECT_EQ(a.ILr_rms_A, b.ILr_rms_A);
        EXPECT_EQ(a.ILr_peak_A, b.ILr_peak_A);
        EXPECT_EQ(a.ILm_peak_A, b.ILm_peak_A);
        EXPECT_EQ(a.UCr_peak_V, b.UCr_peak_V);
        EXPECT_EQ(a.Isec_rms_A, b.Isec_rms_A);
        EXPECT_EQ(a.B_peak_T, b.B_peak_T);
        EXPECT_EQ(a.Pcore_W, b.Pcore_W);
        // The losses are computed here only because loss data was passed to both runs.
        ASSERT_TRUE(a.losses.computed);
        EXPECT_EQ(a.losses.Pcu_total(), b.losses.Pcu_total());
        EXPECT_EQ(a.losses.Pcore_igse_W, b.losses.Pcore_igse_W);
        EXPECT_EQ(a.losses.eta, b.losses.eta);
        EXPECT_EQ(a.losses.T_core_C, b.losses.T_core_C);
    }
    EXPECT_EQ(plain.zvs_boundary_Hz, nominal.zvs_boundary_Hz);
    EXPECT_EQ(plain.zvs_advised_Hz, nominal.zvs_advised_Hz);
    EXPECT_EQ(plain.peak_M, nominal.peak_M);
    ASSERT_EQ(plain.findings.size(), nominal.findings.size());
    for (std::size_t k = 0; k < plain.findings.size(); ++k) {
        EXPECT_EQ(plain.findings[k].code, nominal.findings[k].code);
        EXPECT_EQ(plain.findings[k].point, nominal.findings[k].point);
    }
}

// An element at its nominal value keeps it exactly whatever its tolerance, even one that is no
// number: the nominal corner stays the check (0 times an infinite or NaN tolerance made every
// element NaN, and the nominal corner computed nothing).
TEST(Corners, NominalElementsIgnoreTheirTolerance) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const testing::CalculatedDesign& c = testing::ShippedDefault();
    // NaN, both infinities and 1e308 are each tried, so that a sign of 0 never multiplies the
    // tolerance into the factor.
    for (double tolerance : {nan, inf, -inf, 1e308}) {
        SCOPED_TRACE(tolerance);
        CheckOptions options = WithCorners();
        options.tolLr = options.tolLm = options.tolCr = options.tolCoss = tolerance;
        for (int e = 0; e < kElements; ++e) {
            EXPECT_EQ(CornerFactor(options, Corner{}, static_cast<Element>(e)), 1);
        }
        // With no sign on Coss, the corner's capacitance is the options' value unchanged.
        EXPECT_EQ(CornerCossPf(options, Corner{}), options.cossPf);
        const CheckReport plain = RunCheck(c.numbers, c.plot, c.material, options);
        const CheckReport nominal =
            RunCornerCheck(c.numbers, c.plot, c.material, options, {}, Corner{});
        ASSERT_TRUE(nominal.computed);
        ASSERT_EQ(nominal.points.size(), plain.points.size());
        for (std::size_t k = 0; k < plain.points.size(); ++k) {
            EXPECT_EQ(nominal.points[k].f_Hz, plain.points[k].f_Hz);
        }
    }
}

// Each corner is solved on the tank with its own elements: the point found by hand on a tank
// whose Lr, Lm, Cr and Coss carry the corner's factors is the corner's point.
TEST(Corners, EachCornerSolvesItsOwnElements) {
    const SiDesign d = testing::DefaultDesign();
    const SiFha fha = testing::DefaultPlot();
    CheckOptions options = WithCorners();
    // Tolerances are in percent: at the +1 end Lr is ×1.10 and at the −1 end Lm is ×0.80. For
    // example {1, -1, 1, -1} gives Lr ×1.1, Lm ×0.8, Cr ×1.05 and Coss ×0.6.
    options.tolLr = 10;
    options.tolLm = 20;
    options.tolCr = 5;
    options.tolCoss = 40;
    for (const Corner& corner :
         {Corner{{1, -1, 1, -1}}, Corner{{-1, 1, -1, 1}}, Corner{{1, 1, 1, 1}},
          Corner{{-1, -1, -1, -1}}, Corner{{0, 1, 0, 0}}, Corner{{0, 0, 0, -1}}}) {
        SCOPED_TRACE(Name(corner));
        const CheckReport r = RunCornerCheck(d, fha, MaterialData{}, options, {}, corner);
        ASSERT_EQ(r.points.size(), 9u);
        const double kLr = 1 + 0.10 * corner.sign[0], kLm = 1 + 0.20 * corner.sign[1];
        const double kCr = 1 + 0.05 * corner.sign[2], kCoss = 1 + 0.40 * corner.sign[3];
        for (const OperatingPoint& p : r.points) {
            // The test takes 200 pF as the nominal Coss and scales it by the corner's factor
            // before building the tank.
            Tank tank = DesignTank(d, p.U, 200 * kCoss);
            tank.Lr *= kLr;
            tank.Lm *= kLm;
            tank.Cr *= kCr;
            // Resonance goes as 1/sqrt(L·C), so the search starts at the corner's own resonance.
            // For example kLr = 1.1 and kCr = 1.05 give Fr/1.0747, about 7 % lower.
            const FrequencySolution s = FindOperatingFrequency(tank, RectifiedCurrent(d, p.load),
                                                               d.Fr_Hz / std::sqrt(kLr * kCr));
            ASSERT_TRUE(s.reached && p.reached);
            // A ratio within 1e-12 means the corner check solved exactly this tank, not a nearby
            // one.
            EXPECT_NEAR(p.f_Hz / s.f, 1, 1e-12) << SupplyKey(p.supply) << " " << p.load;
        }
    }
}

// The worst value of each quantity is the extreme over every point of every corner, and names
// where it is; the corners' frequency range holds the nominal one, its ends at the corners of the
// lowest and of the highest resonance.
TEST(Corners, WorstValuesAndFrequencyRange) {
    const testing::CalculatedDesign& c = testing::ShippedDefault();
    const CheckWithCorners r = RunCheckWithCorners(c.numbers, c.plot, c.material, WithCorners(),
                                                   testing::ShippedDefaultLossData());
    const CornerReport& k = r.corners;
    ASSERT_TRUE(k.computed);
    // Sixteen corners, and the nested loop checks each pair once to show that no two are alike.
    ASSERT_EQ(k.corners.size(), 16u);
    for (std::size_t a = 0; a < k.corners.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b)
            EXPECT_FALSE(k.corners[a].corner == k.corners[b].corner);
    }
    // One quantity that has a worst value: how to read it from a point, and whether its worst is
    // the lowest or the highest.
    struct Case {
        CornerQuantity q;
        double (*value)(const OperatingPoint&);
        bool lowest;
    };
    const Case cases[] = {
        {CornerQuantity::FrequencyLow, [](const OperatingPoint& p) { return p.f_Hz; }, true},
        {CornerQuantity::FrequencyHigh, [](const OperatingPoint& p) { return p.f_Hz; }, false},
        {CornerQuantity::ZvsMargin, [](const OperatingPoint& p) { return p.zvsMargin; }, true},
        {CornerQuantity::ILrRms, [](const OperatingPoint& p) { return p.ILr_rms_A; }, false},
        {CornerQuantity::FluxDensity, [](const OperatingPoint& p) { return p.B_peak_T; }, false},
        {CornerQuantity::Efficiency, [](const OperatingPoint& p) { return p.losses.eta; }, true},
        {CornerQuantity::Temperature, [](const OperatingPoint& p) { return p.losses.T_core_C; },
         false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(static_cast<int>(t.q));
        // Starting from ±1e300 lets the first real value replace it.
        double extreme = t.lowest ? 1e300 : -1e300;
        for (const CornerCheck& cc : k.corners) {
            for (const OperatingPoint& p : cc.report.points) {
                ASSERT_TRUE(p.reached);
                extreme = t.lowest ? std::min(extreme, t.value(p)) : std::max(extreme, t.value(p));
            }
        }
        const CornerWorst& w = k.Worst(t.q);
        ASSERT_TRUE(w.found);
        // Exact equality holds because the worst value must be one of the point values. PointOf
        // must lead back to the very point that holds it.
        EXPECT_EQ(w.value, extreme);
        EXPECT_EQ(t.value(k.PointOf(w)), extreme);
    }
    EXPECT_EQ(k.fLow_Hz, k.Worst(CornerQuantity::FrequencyLow).value);
    // Strict inequalities: the corners widen the range at both ends beyond the nominal one.
    EXPECT_LT(k.fLow_Hz, k.nominalLow_Hz);
    EXPECT_GT(k.fHigh_Hz, k.nominalHigh_Hz);
    const Corner& low =
        k.corners[static_cast<std::size_t>(k.Worst(CornerQuantity::FrequencyLow).corner)].corner;
    const Corner& high =
        k.corners[static_cast<std::size_t>(k.Worst(CornerQuantity::FrequencyHigh).corner)].corner;
    // The lowest frequency comes from the corner with Lr and Cr both at +1, the largest L·C. The
    // highest comes from both at −1.
    EXPECT_EQ(low[Element::Lr], 1);
    EXPECT_EQ(low[Element::Cr], 1);
    EXPECT_EQ(high[Element::Lr], -1);
    EXPECT_EQ(high[Element::Cr], -1);
    // The nominal check's own figures stay as they are beside the corners.
    const CheckReport plain =
        RunCheck(c.numbers, c.plot, c.material, WithCorners(), testing::ShippedDefaultLossData());
    // The nominal range's low end is the frequency of the plain check's first point.
    EXPECT_EQ(k.nominalLow_Hz, plain.points[0].f_Hz);
}

// Without the corners flag, nothing is computed for the corners, and the findings keep the plain
// check's codes in the same order.
TEST(Corners, OffComputesNothingAndChangesNoFinding) {
    const testing::CalculatedDesign& c = testing::ShippedDefault();
    const CheckWithCorners r = RunCheckWithCorners(c.numbers, c.plot, c.material, {});
    EXPECT_FALSE(r.corners.computed);
    EXPECT_TRUE(r.corners.corners.empty());
    const CheckReport plain = RunCheck(c.numbers, c.plot, c.material, {});
    ASSERT_EQ(r.check.findings.size(), plain.findings.size());
    for (std::size_t k = 0; k < plain.findings.size(); ++k) {
        EXPECT_EQ(r.check.findings[k].code, plain.findings[k].code);
    }
}

// Returns the first finding with the code, or nullptr when there is none.
const Finding* Find(const CheckReport& r, FindingCode code) {
    for (const Finding& f : r.findings) {
        if (f.code == code) return &f;
    }
    return nullptr;
}

// The corner's signs are stored in the finding as doubles; casting them back rebuilds the Corner
// so that the check can be run on it again.
Corner CornerOf(const Finding& f) {
    return Corner{{static_cast<int>(f[Quantity::CornerLr]), static_cast<int>(f[Quantity::CornerLm]),
                   static_cast<int>(f[Quantity::CornerCr]),
                   static_cast<int>(f[Quantity::CornerCoss])}};
}

// Each corner finding where the nominal design has none of its kind: the fixture moves one
// number of the shipped design or of the options so that some corners cross the line.
TEST(Corners, FindingsOfTheCornersOnly) {
    const testing::CalculatedDesign& c = testing::ShippedDefault();
    struct Case {
        const char* name;
        FindingCode code;
        // FindingCode::Count marks a case whose finding has no nominal counterpart to test for
        // absence (see the loop below).
        FindingCode nominalCode;  // the nominal check's finding of the same kind, absent
        void (*change)(SiDesign&, SiFha&, CheckOptions&);
        void (*expect)(const Finding&, const CornerReport&);
    };
    const Case cases[] = {
        // A larger Lm (a gap wider in tolerance) leaves less magnetising current for the swing.
        {"ZvsLostWithLmAtItsPlusEnd", FindingCode::CornerZvsLost, FindingCode::ZvsLost,
         [](SiDesign&, SiFha&, CheckOptions& o) { o.tolLm = 30; },
         [](const Finding& f, const CornerReport&) {
             // At 30 % the plus end of Lm is the corner that loses ZVS. The finding names at least
             // one corner and a margin below 1.
             EXPECT_EQ(CornerOf(f)[Element::Lm], 1);
             EXPECT_LT(f[Quantity::ZvsMargin], 1);
             EXPECT_GE(f[Quantity::CornerCount], 1);
             EXPECT_EQ(f.point, 0);  // minimum supply, full load
         }},
        {"UnreachableAtAHeavyLoad", FindingCode::CornerUnreachable, FindingCode::Unreachable,
         [](SiDesign&, SiFha&, CheckOptions& o) { o.loads = {1.8}; },
         [](const Finding& f, const CornerReport& k) {
             // With a single load of 1.8, point 0 is that load at the first supply. The finding's
             // count must equal the number of corners that miss point 0.
             EXPECT_EQ(f.point, 0);
             int unreachable = 0;
             for (const CornerCheck& cc : k.corners) {
                 if (!cc.report.points[0].reached) ++unreachable;
             }
             EXPECT_EQ(f[Quantity::CornerCount], unreachable);
         }},
        {"FluxOverJustAboveTheNominal", FindingCode::CornerFluxOver, FindingCode::FluxOver,
         [](SiDesign& d, SiFha&, CheckOptions&) { d.Bm = 0.128; },
         [](const Finding& f, const CornerReport& k) {
             // Bm is set just above the nominal peak flux, so only some corners cross it. The
             // finding carries the worst flux over all corners.
             EXPECT_EQ(f[Quantity::FluxDensity], k.Worst(CornerQuantity::FluxDensity).value);
             EXPECT_GT(f[Quantity::FluxDensity], 0.128);
         }},
        // The mark between the corners' lowest frequency and the nominal one, above the nominal
        // boundary: the controller cannot go down to the lowest corner.
        {"MarkAboveTheLowestCorner", FindingCode::CornerControllerMark,
         FindingCode::ControllerMarkCapacitive,
         [](SiDesign&, SiFha& fha, CheckOptions&) { fha.mark_Hz = 69e3; },
         [](const Finding& f, const CornerReport& k) {
             // The finding names the corners' lowest frequency and the mark at 69 kHz that lies
             // above it.
             EXPECT_EQ(f[Quantity::LowestFrequency], k.fLow_Hz);
             EXPECT_EQ(f[Quantity::MarkFrequency], 69e3);
         }},
        {"RangeOfTheSuppliesAndLoads", FindingCode::FrequencyRangeWide, FindingCode::Count,
         [](SiDesign&, SiFha&, CheckOptions& o) { o.rangeRatio = 1.3; },
         [](const Finding& f, const CornerReport& k) {
             // With every tolerance at its default, the finding names no single element and gives
             // -1.
             EXPECT_EQ(f[Quantity::DrivingElement], -1);
             EXPECT_NEAR(f[Quantity::FrequencyRatio], k.fHigh_Hz / k.fLow_Hz, 1e-12);
             EXPECT_NEAR(f[Quantity::NominalFrequencyRatio], k.nominalHigh_Hz / k.nominalLow_Hz,
                         1e-12);
         }},
        {"RangeOfTheResonantCapacitor", FindingCode::FrequencyRangeWide, FindingCode::Count,
         [](SiDesign&, SiFha&, CheckOptions& o) {
             // With only Cr at ±50 %, resonance alone moves by sqrt(1.5/0.5), about 1.73, which is
             // past the ratio of 1.3. The finding must then name Cr.
             o.rangeRatio = 1.3;
             o.tolLr = o.tolLm = o.tolCoss = 0;
             o.tolCr = 50;
         },
         [](const Finding& f, const CornerReport&) {
             EXPECT_EQ(f[Quantity::DrivingElement], static_cast<double>(Element::Cr));
         }},
        {"RangeOfTheResonantInductor", FindingCode::FrequencyRangeWide, FindingCode::Count,
         [](SiDesign&, SiFha&, CheckOptions& o) {
             // The same as the case above with Lr alone, where 1/sqrt(L) moves resonance just as
             // much.
             o.rangeRatio = 1.3;
             o.tolCr = o.tolLm = o.tolCoss = 0;
             o.tolLr = 50;
         },
         [](const Finding& f, const CornerReport&) {
             EXPECT_EQ(f[Quantity::DrivingElement], static_cast<double>(Element::Lr));
         }},
    };
    // Each case starts from a fresh copy of the shipped design, plot and options, so no change
    // carries over to the next case.
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        SiDesign d = c.numbers;
        SiFha fha = c.plot;
        CheckOptions o = WithCorners();
        t.change(d, fha, o);
        const CheckWithCorners r = RunCheckWithCorners(d, fha, c.material, o);
        const Finding* f = Find(r.check, t.code);
        ASSERT_NE(f, nullptr);
        t.expect(*f, r.corners);
        if (t.nominalCode != FindingCode::Count) {
            // The finding must come from the corners alone: the nominal check with the same change
            // has no finding of the matching kind.
            EXPECT_EQ(Find(RunCheck(d, fha, c.material, o), t.nominalCode), nullptr);
        }
    }
    // The mark at 69 kHz also lies in the capacitive region of the corners whose boundary is
    // above it (the nominal boundary is below): the highest of them is named.
    {
        // At 69 kHz the mark finding is checked once more. Exactly one corner-mark finding may
        // carry a finite boundary, and that corner's boundary must be above the mark and the
        // highest of all corners.
        SiFha fha = c.plot;
        fha.mark_Hz = 69e3;
        const CheckWithCorners r = RunCheckWithCorners(c.numbers, fha, c.material, WithCorners());
        ASSERT_LT(r.check.zvs_boundary_Hz, 69e3);
        int capacitive = 0;
        for (const Finding& f : r.check.findings) {
            if (f.code != FindingCode::CornerControllerMark ||
                !std::isfinite(f[Quantity::BoundaryFrequency])) {
                continue;
            }
            ++capacitive;
            const CheckReport full =
                RunCornerCheck(c.numbers, fha, c.material, WithCorners(), {}, CornerOf(f));
            EXPECT_EQ(f[Quantity::BoundaryFrequency], full.zvs_boundary_Hz);
            EXPECT_GT(full.zvs_boundary_Hz, 69e3);
            // Every corner is checked again, one by one, to confirm that the named corner's
            // boundary is the maximum.
            for (const Corner& corner : AllCorners()) {
                EXPECT_LE(RunCornerCheck(c.numbers, fha, c.material, WithCorners(), {}, corner)
                              .zvs_boundary_Hz,
                          full.zvs_boundary_Hz);
            }
        }
        EXPECT_EQ(capacitive, 1);
    }
    // The default tolerances on the shipped design: no corner finding.
    const CheckWithCorners plain =
        RunCheckWithCorners(c.numbers, c.plot, c.material, WithCorners());
    // The shipped design with default tolerances must raise none of these four corner findings.
    for (FindingCode code : {FindingCode::CornerZvsLost, FindingCode::CornerUnreachable,
                             FindingCode::CornerFluxOver, FindingCode::FrequencyRangeWide}) {
        EXPECT_EQ(Find(plain.check, code), nullptr) << static_cast<int>(code);
    }
}

}  // namespace
}  // namespace zaverin::analysis
