// The labels of the marks placed in plot units, without a window or a painter: clear of the curve,
// of the axes' labels and of each other, inside the visible region, and left alone when no place
// is clear.
#include "transfer/mark_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "chart/plot_mapping.h"
#include "support/plot_fixtures.h"
#include "ui/transfer_plot_labels.h"

namespace zaverin {
namespace {

// The label font is measured at a fixed width per character, as narrow and as wide as real faces.
using testing::FixedWidthLabels;

bool Overlaps(const PlotRect& a, const PlotRect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

struct Labels {
    const PlotPolyline* curve = nullptr;
    std::vector<PlotRect> marks;   // the labels after the curve: the marks'
    std::vector<PlotRect> others;  // the axes' labels
};

Labels LabelsOf(const TransferPlot& plot) {
    Labels out;
    for (const PlotPrimitive& p : plot.primitives) {
        if (const auto* c = std::get_if<PlotPolyline>(&p)) out.curve = c;
        if (const auto* l = std::get_if<PlotLabel>(&p))
            (out.curve ? out.marks : out.others).push_back(l->box);
    }
    return out;
}

TEST(MarkLabels, StayInTheRegionClearOfTheCurveAndOfEachOther) {
    struct Row {
        const char* name;
        PlotNumbers numbers;
    };
    const Row rows[] = {
        {"Fmin beside the peak", {5, 0.5, 0.6, 0.62, 0.9, 100}},
        {"Fmax near the right end", {5, 0.5, 0.6, 0.62, 0.74, 100}},
        {"steep curve of a high Q", {3, 1.2, 0.75, 0.8, 0.85, 80}},
        {"flat curve of a low Q", {8, 0.2, 0.45, 0.5, 1.05, 120}},
        {"peak above the axis", {20, 0.05, 0.4, 0.45, 2, 100}},
    };
    // The plot window's drawing area at 96 dpi.
    const PlotArea area = AreaInPlotUnits({900, 496}, PixelsPerPlotUnitAtDpi(96));
    for (const int perCharacter : {16, 19, 24}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(perCharacter) +
                         " units a character");
            TransferPlot plot =
                BuildTransferPlot(row.numbers, area.areaW, area.areaH,
                                  FixedWidthLabels(perCharacter), TransferPlotLabels());
            PlaceMarkLabels(plot);
            const Labels labels = LabelsOf(plot);
            ASSERT_NE(labels.curve, nullptr);
            ASSERT_EQ(labels.marks.size(), 3u);
            const PlotRect& region = plot.region;
            for (std::size_t i = 0; i < labels.marks.size(); ++i) {
                const PlotRect& box = labels.marks[i];
                SCOPED_TRACE("mark label " + std::to_string(i));
                EXPECT_TRUE(box.left >= region.left && box.right <= region.right &&
                            box.bottom >= region.bottom && box.top <= region.top);
                const auto inside = [&box](const PlotPoint& p) {
                    return p.x >= box.left && p.x <= box.right && p.y >= box.bottom &&
                           p.y <= box.top;
                };
                EXPECT_TRUE(
                    std::none_of(labels.curve->points.begin(), labels.curve->points.end(), inside));
                for (const PlotRect& o : labels.others) EXPECT_FALSE(Overlaps(box, o));
                for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlaps(box, labels.marks[j]));
            }

            // Placed labels are clear where they stand, so placing again moves none of them.
            TransferPlot again = plot;
            PlaceMarkLabels(again);
            EXPECT_EQ(LabelsOf(again).marks, labels.marks);
        }
    }
}

TEST(MarkLabels, PlotsWithoutACurveOrWithoutRoomAreLeftAsBuilt) {
    const MeasureText measure = FixedWidthLabels(19);
    const auto boxes = [](const TransferPlot& plot) {
        std::vector<PlotRect> out;
        for (const PlotPrimitive& p : plot.primitives) {
            if (const auto* l = std::get_if<PlotLabel>(&p)) out.push_back(l->box);
        }
        return out;
    };

    // No calculation yet: the empty chart has labels but neither curve nor marks.
    const TransferPlot empty = BuildTransferPlot({}, 2381, 1312, measure, TransferPlotLabels());
    TransferPlot placed = empty;
    PlaceMarkLabels(placed);
    EXPECT_EQ(boxes(placed), boxes(empty));

    // A region too small for any label: every mark's label keeps the place the plot gave it.
    const TransferPlot cramped =
        BuildTransferPlot({5, 0.5, 0.6, 0.62, 0.9, 100}, 300, 120, measure, TransferPlotLabels());
    ASSERT_TRUE(cramped.hasCurve);
    placed = cramped;
    PlaceMarkLabels(placed);
    EXPECT_EQ(boxes(placed), boxes(cramped));
}

}  // namespace
}  // namespace zaverin
