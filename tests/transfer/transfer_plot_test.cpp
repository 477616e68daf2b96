/*
 * Tests the transfer plot: the gain function, the two frequency sweeps, the axis scales, and the
 * ordered list of fills, lines, the curve and labels that BuildTransferPlot produces for given
 * numbers and an area in plot units. Most tests build a plot with labels measured at a fixed 20
 * units per character. They then compare the kinds, pens, texts and boxes of its primitives with
 * expected values. The degenerate-input suite feeds impossible numbers and sizes. It expects a
 * frame that is still complete, a curve only when one can be computed, no "nan" or "inf" text, and
 * coordinates within ten million units.
 */
#include "transfer/transfer_plot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/plot_fixtures.h"
#include "ui/transfer_plot_labels.h"

namespace zaverin {
namespace {

using testing::ExamplePlot;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A label font of fixed width: 20 units per character, 35 high.
const MeasureText kFixedWidth = testing::FixedWidthLabels(20);

// Maps a pen back to a short name for readable expectations; any pen other than the four plot pens
// shows as "?".
const char* PenName(const PenStyle& pen) {
    if (pen == StyleOf(PlotPen::gridThick)) return "thick";
    if (pen == StyleOf(PlotPen::gridThin)) return "thin";
    if (pen == StyleOf(PlotPen::curvePen)) return "curve";
    if (pen == StyleOf(PlotPen::markPen)) return "mark";
    return "?";
}

// The plot with the labels the window shows.
TransferPlot BuildTransferPlot(const PlotNumbers& numbers, int areaW, int areaH,
                               const MeasureText& measure) {
    // The qualification is needed: this four-argument overload hides the library's five-argument
    // one from unqualified lookup inside this namespace.
    return zaverin::BuildTransferPlot(numbers, areaW, areaH, measure, TransferPlotLabels());
}

// Full text of one primitive with its coordinates, used to compare exact places; rectangles print
// as left, top, right, bottom.
std::string Describe(const PlotPrimitive& primitive) {
    auto rect = [](const PlotRect& r) {
        return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + "]";
    };
    auto point = [](const PlotPoint& p) {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    };
    if (auto* f = std::get_if<PlotFill>(&primitive)) return "fill " + rect(f->rect);
    if (auto* l = std::get_if<PlotLine>(&primitive)) {
        return std::string(PenName(l->pen)) + " " + point(l->from) + "-" + point(l->to);
    }
    if (auto* p = std::get_if<PlotPolyline>(&primitive)) {
        return std::string("polyline ") + PenName(p->pen) + " " + std::to_string(p->points.size());
    }
    const auto& label = std::get<PlotLabel>(primitive);
    return "label " + label.text + " " + rect(label.box);
}

// The kind of each primitive and, for lines, its pen; for labels, the text.
std::vector<std::string> Outline(const TransferPlot& plot) {
    std::vector<std::string> out;
    for (const auto& primitive : plot.primitives) {
        if (std::holds_alternative<PlotFill>(primitive)) {
            out.push_back("fill");
        } else if (auto* l = std::get_if<PlotLine>(&primitive)) {
            out.push_back(PenName(l->pen));
        } else if (std::holds_alternative<PlotPolyline>(primitive)) {
            out.push_back("polyline");
        } else {
            out.push_back("label " + std::get<PlotLabel>(primitive).text);
        }
    }
    return out;
}

// Only labels, in drawing order, each copied out of its variant.
std::vector<PlotLabel> Labels(const TransferPlot& plot) {
    std::vector<PlotLabel> out;
    for (const auto& primitive : plot.primitives) {
        if (auto* label = std::get_if<PlotLabel>(&primitive)) out.push_back(*label);
    }
    return out;
}

// Picks the three mark labels by their text prefixes, so a change to those texts must be made here
// too.
std::vector<std::string> MarkLabels(const TransferPlot& plot) {
    std::vector<std::string> out;
    for (const auto& label : Labels(plot)) {
        const std::string& t = label.text;
        if (t.starts_with("Частота контроллера") || t.starts_with("Fmin") ||
            t.starts_with("Fmax")) {
            out.push_back(t);
        }
    }
    return out;
}

// The first polyline; a plot draws at most the one curve.
const PlotPolyline* Curve(const TransferPlot& plot) {
    for (const auto& primitive : plot.primitives) {
        if (auto* p = std::get_if<PlotPolyline>(&primitive)) return p;
    }
    return nullptr;
}

// At fn = 1 the gain is 1 whatever k and Q are, as the first three rows check with widely
// different values.
TEST(Gain, IsOneAtResonanceAndMatchesKnownPoints) {
    struct Row {
        double fn, k, Q, gain;
    };
    const Row rows[] = {
        {1, 5, 0.5, 1},
        {1, 0.3, 7, 1},
        {1, 50, 0.01, 1},
        {0.6, 5, 0.5, 1.1954394638},
        {0.561, 5, 0.5, 1.2023665157},
    };
    for (const Row& r : rows) {
        // ::testing names the test library; plain testing here would resolve to the project's own
        // fixture namespace.
        SCOPED_TRACE(::testing::Message() << "fn " << r.fn << " k " << r.k << " Q " << r.Q);
        EXPECT_NEAR(Gain(r.fn, r.k, r.Q), r.gain, 1e-9);
    }
}

TEST(Sweeps, AreBuiltByRepeatedStepsOf0001) {
    const std::vector<double> up = UpwardSweep();
    ASSERT_EQ(up.size(), 1701u);
    EXPECT_EQ(up.front(), 0.3);
    EXPECT_LT(up.back(), 2.0);
    EXPECT_GT(up.back(), 1.9999);
    // Exact equality with the previous value plus 0.001 shows the samples are accumulated step by
    // step rather than computed as 0.3 + i × 0.001. Because of that accumulated rounding, the last
    // of the 1701 samples lands just below 2.0 instead of on it.
    for (size_t i = 1; i < up.size(); ++i) ASSERT_EQ(up[i], up[i - 1] + 0.001) << i;

    const std::vector<double> down = DownwardSweep();
    ASSERT_EQ(down.size(), 1701u);
    EXPECT_EQ(down.front(), 2.0);
    EXPECT_GT(down.back(), 0.3);
    EXPECT_LT(down.back(), 0.3001);
    for (size_t i = 1; i < down.size(); ++i) ASSERT_EQ(down[i], down[i - 1] - 0.001) << i;
}

// One design per row, drawn on a 2400 x 1300 area.
struct CurveCase {
    const char* name;
    PlotNumbers numbers;
    double fnPeak;
    double Mpeak;
    int gainTop;
    int halfStep;
    std::vector<std::string> marks;
};

class TransferCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(TransferCurve, PeakScalesAndMarks) {
    const CurveCase& c = GetParam();
    const TransferPlot plot = BuildTransferPlot(c.numbers, 2400, 1300, kFixedWidth);
    ASSERT_TRUE(plot.hasCurve);
    ASSERT_TRUE(plot.peak.found);
    EXPECT_NEAR(plot.peak.fnPeak, c.fnPeak, 1e-9);
    EXPECT_NEAR(plot.peak.Mpeak, c.Mpeak, 5e-5);
    EXPECT_EQ(plot.scales.gainTop, c.gainTop);
    EXPECT_EQ(plot.scales.halfStep, c.halfStep);
    EXPECT_EQ(MarkLabels(plot), c.marks);
}

PlotNumbers With(double Q, double kL = 5) {
    PlotNumbers n = ExamplePlot();
    n.Qmax = Q;
    n.kLlast = kL;
    return n;
}

// With Mmin above the peak of about 1.2, the curve never reaches Mmin, so Fmax is expected to come
// from fnMinFinal (62.00 kHz) instead.
PlotNumbers GainNeverAboveMmin() {
    PlotNumbers n = ExamplePlot();
    n.Mmin = 5;  // the curve peaks at 1.2
    return n;
}

// gainTop is the whole part of Mpeak plus one, capped at 10, so 1.2 gives 2 and 12.2 gives 10.
// halfStep is the largest multiple of 5 with 2 × gainTop × halfStep ≤ 1300 − 100, for example 1200
// / 4 = 300 and 1200 / 20 = 60.
INSTANTIATE_TEST_SUITE_P(Examples, TransferCurve,
                         ::testing::Values(CurveCase{"kL5_Q05",
                                                     ExamplePlot(),
                                                     0.561,
                                                     1.2024,
                                                     2,
                                                     300,
                                                     {"Частота контроллера не менее 56.10 кГц",
                                                      "Fmin = 60.00 кГц", "Fmax = 129.20 кГц"}},
                                           CurveCase{"FmaxFallsBackToFinalFnMin",
                                                     GainNeverAboveMmin(),
                                                     0.561,
                                                     1.2024,
                                                     2,
                                                     300,
                                                     {"Частота контроллера не менее 56.10 кГц",
                                                      "Fmin = 60.00 кГц", "Fmax = 62.00 кГц"}},
                                           CurveCase{"GainTop3",
                                                     With(0.2),
                                                     0.427,
                                                     2.5213,
                                                     3,
                                                     200,
                                                     {"Частота контроллера не менее 42.70 кГц",
                                                      "Fmin = 60.00 кГц", "Fmax = 142.50 кГц"}},
                                           CurveCase{"GainTop4",
                                                     With(0.15),
                                                     0.419,
                                                     3.3185,
                                                     4,
                                                     150,
                                                     {"Частота контроллера не менее 41.90 кГц",
                                                      "Fmin = 60.00 кГц", "Fmax = 145.20 кГц"}},
                                           CurveCase{"PeakOf12CappedAt10",
                                                     With(0.04),
                                                     0.410,
                                                     12.2244,
                                                     10,
                                                     60,
                                                     {"Частота контроллера не менее 41.00 кГц",
                                                      "Fmin = 60.00 кГц", "Fmax = 149.50 кГц"}},
                                           // Already above Mmin at 2.0: Fmax is the first sample.
                                           CurveCase{"FallingFromTheStart",
                                                     With(0.1, 50),
                                                     0.301,
                                                     1.1703,
                                                     2,
                                                     300,
                                                     {"Частота контроллера не менее 30.10 кГц",
                                                      "Fmin = 60.00 кГц", "Fmax = 200.00 кГц"}}),
                         [](const ::testing::TestParamInfo<CurveCase>& info) {
                             // The names become test names, so each must be unique and a valid
                             // identifier.
                             return std::string(info.param.name);
                         });

// Capping the axis at 10 must not clip the curve. A gain of about 12.2 at 120 units per gain unit
// reaches about 1467, above the axis top of 1200.
TEST(TransferCurve, PartAboveTheCappedAxisIsStillDrawn) {
    const TransferPlot plot = BuildTransferPlot(With(0.04), 2400, 1300, kFixedWidth);
    const PlotPolyline* curve = Curve(plot);
    ASSERT_NE(curve, nullptr);
    int top = INT_MIN;
    for (const PlotPoint& p : curve->points) top = std::max(top, p.y);
    // Gain g is drawn at y = 2 × g × halfStep, so the axis top is 2 × 10 × 60.
    EXPECT_EQ(2 * plot.scales.gainTop * plot.scales.halfStep, 1200);
    EXPECT_GT(top, 1400);  // about 12 * 120
}

// The rows fit a logarithmic frequency axis of decadeWidth units per decade with fn = 1 at x =
// decadeWidth. For example, with 2609 units per decade, fn 0.3 falls at 2609 × (1 + log10 0.3) ≈
// 1244, 0.5 at about 1823 and 2 at about 3394. The axis from 0.3 to 2 spans areaW − 250 units, so
// 2150 / log10(20 / 3) ≈ 2609.
TEST(PlotScales, FiguresOfTheAxes) {
    struct Row {
        const char* name;
        int areaW, areaH;
        double Mpeak;
        PlotScales expected;
    };
    // areaW, areaH, decadeWidth, xLeft, xRight, xHalf, gainTop, halfStep
    const Row rows[] = {
        {"2400x1300 gain 1.2", 2400, 1300, 1.2024, {2400, 1300, 2609, 1244, 3394, 1823, 2, 300}},
        {"2400x1300 gain 3.3", 2400, 1300, 3.3185, {2400, 1300, 2609, 1244, 3394, 1823, 4, 150}},
        {"gain exactly 9", 2400, 1300, 9.0, {2400, 1300, 2609, 1244, 3394, 1823, 10, 60}},
        {"gain 12 capped", 2400, 1300, 12.2, {2400, 1300, 2609, 1244, 3394, 1823, 10, 60}},
        {"infinite gain capped", 2400, 1300, kInf, {2400, 1300, 2609, 1244, 3394, 1823, 10, 60}},
        // Between 100 and 100 + 10 * gainTop high: the grid collapses onto the axis.
        {"halfStep 0", 2400, 119, 1.2, {2400, 119, 2609, 1244, 3394, 1823, 2, 0}},
        {"window at 96 dpi", 2381, 1312, 1.2, {2381, 1312, 2586, 1233, 3364, 1807, 2, 300}},
        {"too narrow and low", 249, 99, 1.2, {249, 99, 0, 0, 0, 0, 2, 0}},
        {"negative area", -5, INT_MIN, 0, {0, 0, 0, 0, 0, 0, 1, 0}},
        {"huge area",
         INT_MAX,
         INT_MAX,
         0.5,
         {1000000, 1000000, 1213423, 578949, 1578699, 848146, 1, 499950}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const PlotScales s = ComputeScales(r.areaW, r.areaH, r.Mpeak);
        const PlotScales& e = r.expected;
        EXPECT_EQ(s.areaW, e.areaW);
        EXPECT_EQ(s.areaH, e.areaH);
        EXPECT_EQ(s.decadeWidth, e.decadeWidth);
        EXPECT_EQ(s.xLeft, e.xLeft);
        EXPECT_EQ(s.xRight, e.xRight);
        EXPECT_EQ(s.xHalf, e.xHalf);
        EXPECT_EQ(s.gainTop, e.gainTop);
        EXPECT_EQ(s.halfStep, e.halfStep);
        // Invariants for every row: halfStep is a multiple of 5, so the thin grid every halfStep /
        // 5 units falls on whole units, and the gain grid always fits 100 units below the area's
        // height.
        EXPECT_EQ(s.halfStep % 5, 0);
        EXPECT_LE(2 * s.gainTop * s.halfStep, std::max(0, s.areaH - 100));
    }
}

TEST(TransferPlot, PrimitivesInDrawingOrder) {
    const TransferPlot plot = BuildTransferPlot(ExamplePlot(), 2400, 1300, kFixedWidth);

    // The expected order: the background fill, the thick resonance line and the frequency labels,
    // then a thick line and a label for each half gain step. Thin gain lines follow, one every
    // tenth of a gain unit, then thin verticals at fn 0.3 to 1.0. After them come the labelled Fr
    // and 2·Fr verticals, the curve, and each mark's lines followed by its label.
    std::vector<std::string> expected = {"fill", "thick", "label 0.3*Fr", "label 0.5*Fr",
                                         "label Частота"};
    const char* gains[] = {"0.0", "0.5", "1.0", "1.5", "2.0"};
    for (const char* g : gains) {
        expected.push_back("thick");
        expected.push_back(std::string("label ") + g);
    }
    for (int u = 0; u <= 20; ++u) expected.push_back("thin");
    for (int v = 3; v <= 10; ++v) expected.push_back("thin");
    for (const char* s : {"thin", "label Fr", "thin", "label 2*Fr", "polyline", "mark",
                          "label Частота контроллера не менее 56.10 кГц", "mark", "mark",
                          "label Fmin = 60.00 кГц", "mark", "mark", "label Fmax = 129.20 кГц"}) {
        expected.push_back(s);
    }
    EXPECT_THAT(Outline(plot), ::testing::ElementsAreArray(expected));

    // The places of the pieces, with labels 20 units wide per character and 35 high.
    struct Row {
        size_t index;
        const char* description;
    };
    const Row rows[] = {
        {0, "fill [1144,1250,3544,-50]"},
        {1, "thick (2609,0)-(2609,1200)"},
        {2, "label 0.3*Fr [1224,-10,1344,-45]"},
        {3, "label 0.5*Fr [1763,-10,1883,-45]"},
        {4, "label Частота [3414,25,3554,-10]"},
        {5, "thick (1244,0)-(3394,0)"},
        {6, "label 0.0 [1164,17,1224,-18]"},
        {10, "label 1.0 [1164,617,1224,582]"},
        {14, "label 2.0 [1164,1217,1224,1182]"},
        {16, "thin (1244,60)-(3394,60)"},
        {35, "thin (1244,1200)-(3394,1200)"},
        {36, "thin (1244,0)-(1244,1200)"},
        {39, "thin (2030,0)-(2030,1200)"},
        {43, "thin (2609,0)-(2609,1200)"},
        {44, "thin (2609,0)-(2609,1200)"},
        {45, "label Fr [2589,-10,2629,-45]"},
        {46, "thin (3394,0)-(3394,1200)"},
        {47, "label 2*Fr [3354,-10,3434,-45]"},
        {48, "polyline curve 1701"},
        {49, "mark (1954,706)-(1954,736)"},
        {50, "label Частота контроллера не менее 56.10 кГц [1574,771,2334,736]"},
        {51, "mark (2030,702)-(2030,732)"},
        {52, "mark (2015,717)-(2045,717)"},
        {53, "label Fmin = 60.00 кГц [2050,735,2370,700]"},
        {54, "mark (2899,525)-(2899,555)"},
        {55, "mark (2884,540)-(2914,540)"},
        {56, "label Fmax = 129.20 кГц [2919,558,3259,523]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        ASSERT_LT(r.index, plot.primitives.size());
        EXPECT_EQ(Describe(plot.primitives[r.index]), r.description);
    }

    const PlotPolyline* curve = Curve(plot);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->points.front(), (PlotPoint{1244, 328}));
    // The last sample lies just below 2.0, so the curve's end is computed with XOf instead of
    // being expected at xRight.
    EXPECT_EQ(curve->points.back().x, XOf(UpwardSweep().back(), 2609));
}

TEST(TransferPlot, GainAxisLabelsForGainTop3) {
    const TransferPlot plot = BuildTransferPlot(With(0.2), 2400, 1300, kFixedWidth);
    ASSERT_EQ(plot.scales.gainTop, 3);
    std::vector<std::string> texts;
    for (const PlotLabel& label : Labels(plot)) {
        // A right edge exactly 20 units left of xLeft picks out the gain-axis labels from all the
        // others.
        if (label.box.right == plot.scales.xLeft - 20) texts.push_back(label.text);
    }
    EXPECT_THAT(texts, ::testing::ElementsAre("0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0"));

    std::vector<int> thickRows;
    for (const auto& primitive : plot.primitives) {
        auto* line = std::get_if<PlotLine>(&primitive);
        if (line && line->pen == StyleOf(PlotPen::gridThick) && line->from.y == line->to.y) {
            thickRows.push_back(line->from.y);
        }
    }
    // With halfStep 200, each half gain unit gets a thick row: seven rows from 0 to 1200 for
    // gainTop 3.
    EXPECT_THAT(thickRows, ::testing::ElementsAre(0, 200, 400, 600, 800, 1000, 1200));
}

// With halfStep 0 every vertical has zero height, so each grid line lies on y = 0. The count is 1
// resonance line, 5 thick and 21 thin horizontals, and 10 thin verticals; mark lines are excluded.
TEST(TransferPlot, GridCollapsesOntoTheAxisWhenHalfStepIsZero) {
    const TransferPlot plot = BuildTransferPlot(ExamplePlot(), 2400, 119, kFixedWidth);
    ASSERT_EQ(plot.scales.halfStep, 0);
    int gridLines = 0;
    for (const auto& primitive : plot.primitives) {
        auto* line = std::get_if<PlotLine>(&primitive);
        if (!line || line->pen == StyleOf(PlotPen::markPen)) continue;
        ++gridLines;
        EXPECT_EQ(line->from.y, 0);
        EXPECT_EQ(line->to.y, 0);
    }
    EXPECT_EQ(gridLines, 1 + 5 + 21 + 10);
    const PlotPolyline* curve = Curve(plot);
    ASSERT_NE(curve, nullptr);
    for (const PlotPoint& p : curve->points) ASSERT_EQ(p.y, 0);
}

TEST(TransferPlot, SameInputsGiveTheSamePlot) {
    const TransferPlot a = BuildTransferPlot(ExamplePlot(), 2400, 1300, kFixedWidth);
    const TransferPlot b = BuildTransferPlot(ExamplePlot(), 2400, 1300, kFixedWidth);
    ASSERT_EQ(a.primitives.size(), b.primitives.size());
    for (size_t i = 0; i < a.primitives.size(); ++i) {
        EXPECT_EQ(Describe(a.primitives[i]), Describe(b.primitives[i]));
    }
    EXPECT_EQ(Curve(a)->points, Curve(b)->points);
}

// Inputs that no sound calculation gives: the plot is built without a crash, a hang or an
// out-of-range conversion (the test build runs under the sanitizers), and shows what it can.
struct DegenerateCase {
    const char* name;
    PlotNumbers numbers;
    int areaW, areaH;
    bool curve;
    // 3 when all marks are shown, 0 when none can be placed, 2 when one is dropped.
    int marks;  // how many of the three marks are drawn
};

// Takes a plain function pointer, so only capture-less lambdas can be passed in.
PlotNumbers Change(void (*f)(PlotNumbers&)) {
    PlotNumbers n = ExamplePlot();
    f(n);
    return n;
}

class DegenerateInputs : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateInputs, GiveAnEmptyChartOrWhatCanBeShown) {
    const DegenerateCase& c = GetParam();
    const TransferPlot plot = BuildTransferPlot(c.numbers, c.areaW, c.areaH, kFixedWidth);

    ASSERT_FALSE(plot.primitives.empty());
    ASSERT_TRUE(std::holds_alternative<PlotFill>(plot.primitives.front()));
    EXPECT_EQ(std::get<PlotFill>(plot.primitives.front()).rect, plot.region);
    EXPECT_EQ(plot.hasCurve, c.curve);
    EXPECT_EQ(Curve(plot) != nullptr, c.curve);
    EXPECT_EQ(static_cast<int>(MarkLabels(plot).size()), c.marks);

    // The frame is always there: resonance line, the five frequency labels, the gain grid.
    const int gainTop = plot.scales.gainTop;
    ASSERT_GE(gainTop, 1);
    ASSERT_LE(gainTop, 10);
    // One fill, the resonance line and three frequency labels, then a line and a label for each of
    // the 2 × gainTop + 1 half steps. Next come 10 × gainTop + 1 thin rows, eight tenths
    // verticals, and the Fr and 2·Fr lines with their labels.
    const size_t frame = 1 + 1 + 3 + 2 * (2 * gainTop + 1) + (10 * gainTop + 1) + 8 + 4;
    EXPECT_GE(plot.primitives.size(), frame);

    for (const PlotLabel& label : Labels(plot)) {
        // Non-finite values must never reach the formatted label text.
        EXPECT_EQ(label.text.find("nan"), std::string::npos) << label.text;
        EXPECT_EQ(label.text.find("inf"), std::string::npos) << label.text;
        EXPECT_GE(label.box.top, label.box.bottom);
    }
    if (const PlotPolyline* curve = Curve(plot)) {
        EXPECT_EQ(curve->points.size(), 1701u);
        for (const PlotPoint& p : curve->points) {
            // Coordinates stay within ten million units, so conversions to pixels cannot overflow.
            ASSERT_LE(std::abs(p.x), 10'000'000);
            ASSERT_LE(std::abs(p.y), 10'000'000);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DegenerateInputs,
    ::testing::Values(
        DegenerateCase{"NoCalculationYet", PlotNumbers{}, 2400, 1300, false, 0},
        DegenerateCase{"RatioNegative", With(0.5, -5), 2400, 1300, false, 0},
        DegenerateCase{"RatioNaN", With(0.5, kNaN), 2400, 1300, false, 0},
        DegenerateCase{"RatioInfinite", With(0.5, kInf), 2400, 1300, false, 0},
        DegenerateCase{"QNegative", With(-0.5), 2400, 1300, false, 0},
        DegenerateCase{"QInfinite", With(kInf), 2400, 1300, false, 0},
        // Q = 0 puts a pole inside the sweep: a spike clamped far above the region.
        DegenerateCase{"QZero", With(0), 2400, 1300, true, 3},
        // The gain underflows to 0 everywhere: no peak, a flat curve, Fmax from the fallback.
        DegenerateCase{"QHuge", With(1e308), 2400, 1300, true, 2},
        DegenerateCase{"RatioTiny", With(0.5, 1e-300), 2400, 1300, true, 2},
        DegenerateCase{"RatioHuge", With(0.5, 1e308), 2400, 1300, true, 3},
        DegenerateCase{"FrZero", Change([](PlotNumbers& n) { n.Fr = 0; }), 2400, 1300, true, 0},
        DegenerateCase{"FrNegative", Change([](PlotNumbers& n) { n.Fr = -100; }), 2400, 1300, true,
                       0},
        DegenerateCase{"FrNaN", Change([](PlotNumbers& n) { n.Fr = kNaN; }), 2400, 1300, true, 0},
        DegenerateCase{"FrOverflowsInLabels", Change([](PlotNumbers& n) { n.Fr = 1.5e308; }), 2400,
                       1300, true, 2},
        DegenerateCase{"FnMinZero", Change([](PlotNumbers& n) { n.fnMin = 0; }), 2400, 1300, true,
                       2},
        DegenerateCase{"FnMinNegative", Change([](PlotNumbers& n) { n.fnMin = -0.6; }), 2400, 1300,
                       true, 2},
        DegenerateCase{"FnMinNaN", Change([](PlotNumbers& n) { n.fnMin = kNaN; }), 2400, 1300, true,
                       2},
        DegenerateCase{"FnMinHuge", Change([](PlotNumbers& n) { n.fnMin = 1e300; }), 2400, 1300,
                       true, 3},
        DegenerateCase{"MminNaNFallbackNaN", Change([](PlotNumbers& n) {
                           n.Mmin = kNaN;
                           n.fnMinFinal = kNaN;
                       }),
                       2400, 1300, true, 2},
        DegenerateCase{"MminMinusInfinity", Change([](PlotNumbers& n) { n.Mmin = -kInf; }), 2400,
                       1300, true, 3},
        DegenerateCase{"ZeroArea", ExamplePlot(), 0, 0, true, 3},
        DegenerateCase{"NegativeArea", ExamplePlot(), -2400, INT_MIN, true, 3},
        DegenerateCase{"HugeArea", ExamplePlot(), INT_MAX, INT_MAX, true, 3},
        DegenerateCase{"HugeAreaAndSpike", With(0), INT_MAX, INT_MAX, true, 3}),
    [](const ::testing::TestParamInfo<DegenerateCase>& info) {
        return std::string(info.param.name);
    });

TEST(TransferPlot, EmptyChartWithoutCalculation) {
    // Without a calculation the axis shows only gain 1. halfStep is (1300 − 100) / 2 = 600, and
    // there are no mark labels.
    const TransferPlot plot = BuildTransferPlot(PlotNumbers{}, 2400, 1300, kFixedWidth);
    EXPECT_EQ(plot.scales.gainTop, 1);
    EXPECT_EQ(plot.scales.halfStep, 600);
    std::vector<std::string> texts;
    for (const PlotLabel& label : Labels(plot)) texts.push_back(label.text);
    EXPECT_THAT(texts, ::testing::ElementsAre("0.3*Fr", "0.5*Fr", "Частота", "0.0", "0.5", "1.0",
                                              "Fr", "2*Fr"));
}

TEST(TransferPlot, MeasureSizesAreKeptInRange) {
    // A measure that returns an impossible size is expected to be capped: widths to 10,000,000 and
    // negative heights to zero.
    const MeasureText absurd = [](const std::string&) { return TextSize{INT_MAX, INT_MIN}; };
    const TransferPlot plot = BuildTransferPlot(ExamplePlot(), 2400, 1300, absurd);
    for (const PlotLabel& label : Labels(plot)) {
        EXPECT_EQ(label.box.top, label.box.bottom) << label.text;  // no height
        EXPECT_EQ(label.box.right - label.box.left, 10'000'000) << label.text;
    }
    // An empty MeasureText is expected to give labels of zero width instead of failing.
    const TransferPlot unmeasured = BuildTransferPlot(ExamplePlot(), 2400, 1300, MeasureText{});
    for (const PlotLabel& label : Labels(unmeasured)) {
        EXPECT_EQ(label.box.left, label.box.right) << label.text;
    }
}

}  // namespace
}  // namespace zaverin
