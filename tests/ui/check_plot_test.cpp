// The check's gain plot as primitives, without a window.
#include "ui/check_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/format.h"
#include "support/design_fixtures.h"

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

}  // namespace
}  // namespace zaverin::analysis
