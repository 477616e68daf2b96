// The check's gain plot as primitives, without a window.
#include "ui/check_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/format.h"
#include "support/design_fixtures.h"
#include "transfer/transfer_plot.h"

namespace zaverin::analysis {
namespace {

using testing::SimulatedDesign;
using testing::SimulatedPlot;

CheckPlotTexts Texts() {
    CheckPlotTexts t;
    t.controllerMark = [](double f) { return "mark " + FormatFixed(f / 1e3, 2) + " kHz"; };
    t.zvsLegend = [](double f) { return "zvs " + FormatFixed(f / 1e3, 1) + " kHz"; };
    return t;
}

const MeasureText kMeasure = [](const std::string& s) {
    return TextSize{static_cast<int>(s.size()) * 18, 35};
};

bool Inside(const PlotRect& inner, const PlotRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}

TEST(CheckPlot, DefaultDesignShowsTheControllerMarkInTheShadedCapacitiveRegion) {
    const CheckOptions options;
    const CheckReport report =
        RunCheck(SimulatedDesign(), SimulatedPlot(), MaterialData{}, options);
    const CheckGainData data = SampleCheckGain(SimulatedDesign(), SimulatedPlot(), report, options);
    EXPECT_DOUBLE_EQ(data.fFrom_Hz / 1e3, 30);
    EXPECT_DOUBLE_EQ(data.fTo_Hz / 1e3, 200);
    EXPECT_EQ(data.lightLoad, 0.1);
    // The sampled full-load curve peaks where the check found the exact peak.
    const auto top = std::max_element(data.full.begin(), data.full.end(),
                                      [](const auto& a, const auto& b) { return a.M < b.M; });
    EXPECT_NEAR(top->M, report.peak_M, 0.01);

    const CheckPlot plot = BuildCheckPlot(data, Texts(), 1300, 1300, kMeasure);
    ASSERT_TRUE(plot.hasCurves);
    const int boundaryX = ChartX(plot, report.zvs_boundary_Hz);
    std::vector<PlotRect> shades;
    std::string markText;
    for (const PlotPrimitive& p : plot.primitives) {
        if (const auto* f = std::get_if<PlotFill>(&p); f && f->color == kCapacitiveColor) {
            shades.push_back(f->rect);
        }
        if (const auto* t = std::get_if<PlotLabel>(&p)) {
            EXPECT_TRUE(Inside(t->box, plot.region)) << t->text;
            if (t->text.rfind("mark ", 0) == 0) markText = t->text;
        }
        if (const auto* l = std::get_if<PlotPolyline>(&p)) {
            for (const PlotPoint& q : l->points) {
                EXPECT_TRUE(q.x >= plot.frame.left && q.x <= plot.frame.right &&
                            q.y >= plot.frame.bottom && q.y <= plot.frame.top);
            }
        }
    }
    // The region is shaded from the axis to the boundary (and a legend sample), and the
    // controller's mark lies inside it.
    ASSERT_FALSE(shades.empty());
    EXPECT_EQ(shades.front().left, plot.frame.left);
    EXPECT_EQ(shades.front().right, boundaryX);
    EXPECT_EQ(markText, "mark 53.60 kHz");
    EXPECT_LT(ChartX(plot, 53.6e3), boundaryX);
}

// The legend's entries never overlap: two to a row where they fit their half of the frame, one to
// a row on a plot too narrow for them.
TEST(CheckPlot, LegendEntriesDoNotOverlapOnAWideOrANarrowPlot) {
    const CheckOptions options;
    const CheckReport report =
        RunCheck(SimulatedDesign(), SimulatedPlot(), MaterialData{}, options);
    const CheckGainData data = SampleCheckGain(SimulatedDesign(), SimulatedPlot(), report, options);
    CheckPlotTexts texts = Texts();
    texts.fhaLegend = "first-harmonic curve of the plot window";
    texts.fullLegend = "exact, full load";
    texts.pointsLegend = "points";
    texts.capacitiveLegend = "capacitive region";
    texts.lightLegend = [](double load) { return "exact, load " + FormatFixed(load * 100, 0); };
    const std::vector<std::string> legend = {texts.fhaLegend, texts.fullLegend, texts.pointsLegend,
                                             texts.capacitiveLegend};
    struct Case {
        int width;
        bool oneToARow;
    };
    for (const Case& c : {Case{2600, false}, Case{1300, true}}) {
        SCOPED_TRACE(c.width);
        const CheckPlot plot = BuildCheckPlot(data, texts, c.width, 1300, kMeasure);
        std::vector<PlotRect> boxes;
        for (const PlotPrimitive& p : plot.primitives) {
            const auto* t = std::get_if<PlotLabel>(&p);
            if (!t) continue;
            const bool entry = std::find(legend.begin(), legend.end(), t->text) != legend.end() ||
                               t->text.rfind("exact, load", 0) == 0 ||
                               t->text.rfind("zvs ", 0) == 0;
            if (!entry) continue;
            EXPECT_TRUE(Inside(t->box, plot.region)) << t->text;
            boxes.push_back(t->box);
        }
        ASSERT_EQ(boxes.size(), 6u);
        bool sharedRow = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const PlotRect& a = boxes[i];
                const PlotRect& b = boxes[j];
                const bool overlap =
                    a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
                EXPECT_FALSE(overlap) << i << " " << j;
                if (a.bottom == b.bottom) sharedRow = true;
            }
        }
        EXPECT_EQ(sharedRow, !c.oneToARow);
    }
}

TEST(CheckPlot, WithoutACalculationIsAnEmptyFrame) {
    const CheckReport report = RunCheck(DesignNumbers{}, PlotNumbers{}, MaterialData{}, {});
    const CheckGainData data = SampleCheckGain(DesignNumbers{}, PlotNumbers{}, report, {});
    for (int size : {0, 50, 1300}) {
        const CheckPlot plot = BuildCheckPlot(data, Texts(), size, size, kMeasure);
        EXPECT_FALSE(plot.hasCurves);
        EXPECT_TRUE(std::none_of(plot.primitives.begin(), plot.primitives.end(), [](const auto& p) {
            return std::holds_alternative<PlotPolyline>(p);
        }));
    }
}

bool Overlap(const PlotRect& a, const PlotRect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Nine points, three to a supply at loads that lie close together: points drawn on one another
// share a label that names their rows, every reached point is named once, and no label covers
// another, a point's square, the controller's text or the axis on the left — on a roomy plot and
// on one as small as the window's.
TEST(CheckPlot, OperatingPointsAreNumberedAndTheirLabelsKeepClearOfEachOther) {
    CheckOptions options;
    options.loads = {1, 0.9, 0.8};
    const CheckReport report =
        RunCheck(SimulatedDesign(), SimulatedPlot(), MaterialData{}, options);
    const CheckGainData data = SampleCheckGain(SimulatedDesign(), SimulatedPlot(), report, options);
    ASSERT_EQ(data.points.size(), 9u);
    CheckPlotTexts texts = Texts();
    texts.pointRows = [](const std::vector<std::size_t>& rows) {
        std::string s;
        for (std::size_t r : rows) s += (s.empty() ? "#" : ",") + std::to_string(r + 1);
        return s;
    };
    texts.minFullPoint = [](double f) { return "min full " + FormatFixed(f / 1e3, 1); };
    for (const auto& [w, h] : {std::pair{1300, 1300}, std::pair{880, 1050}, std::pair{600, 700}}) {
        SCOPED_TRACE(w);
        const CheckPlot plot = BuildCheckPlot(data, texts, w, h, kMeasure);
        std::vector<PlotRect> labels, squares;
        PlotRect mark{};
        std::vector<std::size_t> named;
        for (const PlotPrimitive& p : plot.primitives) {
            if (const auto* f = std::get_if<PlotFill>(&p); f && f->color == kBlack &&
                                                           f->rect.right - f->rect.left == 24 &&
                                                           f->rect.top > plot.frame.bottom) {
                squares.push_back(f->rect);
            }
            const auto* t = std::get_if<PlotLabel>(&p);
            if (!t) continue;
            if (t->text.rfind("mark ", 0) == 0) mark = t->box;
            if (t->text.rfind("#", 0) != 0) continue;
            labels.push_back(t->box);
            EXPECT_GE(t->box.left, plot.frame.left) << t->text;
            EXPECT_LE(t->box.right, plot.frame.right) << t->text;
            std::string rows = t->text.substr(1, t->text.find(' ') - 1);
            for (std::size_t at = 0; at < rows.size();) {
                const std::size_t comma = std::min(rows.find(',', at), rows.size());
                named.push_back(std::stoul(rows.substr(at, comma - at)) - 1);
                at = comma + 1;
            }
            // The minimum-supply full-load point is the first: its label tells its frequency.
            if (t->text.find("min full") != std::string::npos) {
                EXPECT_NE(t->text.find("#1"), std::string::npos) << t->text;
            }
        }
        std::sort(named.begin(), named.end());
        std::vector<std::size_t> all;
        for (const OperatingMark& m : data.points) {
            if (m.M <= plot.Mtop) all.push_back(m.row);
        }
        EXPECT_EQ(named, all);
        EXPECT_LT(labels.size(), 9u) << "points on one another share a label";
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(Overlap(labels[i], labels[j])) << i << " " << j;
            }
            EXPECT_FALSE(Overlap(labels[i], mark)) << i;
            if (w >= 880) {
                for (const PlotRect& q : squares) EXPECT_FALSE(Overlap(labels[i], q)) << i;
            }
        }
    }
}

// The calculation's Fmin is a cross on the first-harmonic curve, and both it and the controller's
// mark have their legend entries.
TEST(CheckPlot, FminAndTheControllerMarkAreDrawnWithTheirLegend) {
    const CheckOptions options;
    const CheckReport report =
        RunCheck(SimulatedDesign(), SimulatedPlot(), MaterialData{}, options);
    const CheckGainData data = SampleCheckGain(SimulatedDesign(), SimulatedPlot(), report, options);
    const PlotNumbers plotNumbers = SimulatedPlot();
    ASSERT_NEAR(data.fha.fmin_Hz, plotNumbers.fnMin * plotNumbers.Fr * 1e3, 1e-6);
    CheckPlotTexts texts = Texts();
    texts.fminLegend = [](double f) { return "Fmin " + FormatFixed(f / 1e3, 1); };
    texts.controllerLegend = "controller";
    const CheckPlot plot = BuildCheckPlot(data, texts, 1300, 1300, kMeasure);
    std::vector<PlotLine> fminStrokes;
    bool fminLegend = false, controllerLegend = false;
    for (const PlotPrimitive& p : plot.primitives) {
        if (const auto* l = std::get_if<PlotLine>(&p); l && l->pen.color == kFminColor) {
            fminStrokes.push_back(*l);
        }
        if (const auto* t = std::get_if<PlotLabel>(&p)) {
            if (t->text == "Fmin " + FormatFixed(data.fha.fmin_Hz / 1e3, 1)) fminLegend = true;
            if (t->text == "controller") controllerLegend = true;
        }
    }
    EXPECT_TRUE(fminLegend);
    EXPECT_TRUE(controllerLegend);
    // Two strokes on the plot (crossing at Fmin), two in the legend's sample.
    ASSERT_EQ(fminStrokes.size(), 4u);
    const int x = ChartX(plot, data.fha.fmin_Hz);
    EXPECT_EQ((fminStrokes[0].from.x + fminStrokes[0].to.x) / 2, x);
    const double fn = data.fha.fmin_Hz / data.fha.Fr_Hz;
    EXPECT_EQ((fminStrokes[0].from.y + fminStrokes[0].to.y) / 2,
              ChartY(plot, Gain(fn, data.fha.k, data.fha.Q)));
}

}  // namespace
}  // namespace zaverin::analysis
