// The charts' one paint routine: each primitive reaches the painter where the region's mapping
// puts it, the region's own fill covers the whole surface, odd pixel widths sit on the pixels'
// middles (a polyline only when it asks for it), and labels keep their alignment, ink and ground.
#include "ui/chart_painting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/recording_painter.h"

namespace zaverin {
namespace {

using platform::PaintOp;

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

std::string Describe(const PaintOp& op) {
    const auto rect = [](const platform::RectF& r) {
        return "[" + Number(r.left) + "," + Number(r.top) + "," + Number(r.right) + "," +
               Number(r.bottom) + "]";
    };
    const auto color = [](platform::Color c) {
        return Number(c.r) + "/" + Number(c.g) + "/" + Number(c.b);
    };
    std::string points;
    for (const platform::PointF& p : op.points)
        points += " (" + Number(p.x) + "," + Number(p.y) + ")";
    switch (op.kind) {
        case PaintOp::Kind::Fill:
            return "fill " + rect(op.rect) + " " + color(op.color);
        case PaintOp::Kind::Line:
            return "line" + points + " w" + Number(op.pen.width);
        case PaintOp::Kind::Polyline:
            return "polyline" + points + " w" + Number(op.pen.width);
        case PaintOp::Kind::Text:
            return "text " + op.text + " " + rect(op.rect) +
                   (op.align == platform::TextAlign::Left ? " left " : " centre ") +
                   color(op.color) + (op.background ? " on " + color(*op.background) : "");
        default:
            return "?";
    }
}

TEST(ChartPainting, PrimitivesLandWhereTheRegionMapsThem) {
    // A region of 200 x 100 units at 0.5 pixels a unit on a surface one pixel wider and higher
    // than it rounds to, whose top-left pixel is (10, 20); the region's corner (0, 100).
    constexpr Rgb kRed{255, 0, 0};
    Chart chart;
    chart.region = {0, 100, 200, 0};
    chart.primitives = {
        PlotFill{chart.region, kWhite},
        PlotFill{{20, 80, 60, 40}, kRed},
        PlotLine{{2, kBlack}, {0, 0}, {200, 0}},          // 1 pixel wide
        PlotLine{{4, kBlack}, {0, 0}, {0, 100}},          // 2 pixels wide
        PlotPolyline{{2, kBlack}, {{0, 0}, {100, 100}}},  // on the pixels' middles
        PlotPolyline{{2, kBlack}, {{0, 0}, {100, 100}}, false},
        PlotLabel{"a", {20, 80, 60, 40}},
        PlotLabel{"b", {20, 80, 60, 40}, LabelAlign::left, kRed, std::nullopt},
    };
    platform::RecordingPainter painter;
    PaintChart(painter, chart, {101, 51}, 0.5, {10, 20});

    const std::vector<std::string> expected = {
        "fill [10,20,111,71] 255/255/255",
        "fill [20,30,40,50] 255/0/0",
        "line (10.5,70.5) (110.5,70.5) w1",
        "line (10,70) (10,20) w2",
        "polyline (10.5,70.5) (60.5,20.5) w1",
        "polyline (10,70) (60,20) w1",
        "text a [20,30,40,50] centre 0/0/0 on 255/255/255",
        "text b [20,30,40,50] left 255/0/0",
    };
    std::vector<std::string> painted;
    for (const PaintOp& op : painter.ops()) painted.push_back(Describe(op));
    EXPECT_EQ(painted, expected);
}

TEST(ChartPainting, LabelsAreMeasuredInTheLabelFontInWholeUnits) {
    platform::RecordingPainter painter;
    const double k = 0.5;
    const MeasureText measure = LabelMeasure(painter, k);
    // The recording painter's text: 0.55 of the cell height a character, one cell high; the
    // cell is 35 units, 17.5 pixels.
    const TextSize size = measure("abcd");
    EXPECT_EQ(size.width, 77);
    EXPECT_EQ(size.height, 35);
    EXPECT_EQ(measure("").width, 0);
}

}  // namespace
}  // namespace zaverin
