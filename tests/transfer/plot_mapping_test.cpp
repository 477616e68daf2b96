/*
 * Checks how the display resolution, the window's client size and plot units convert into one
 * another, and how a built plot lands on a pixel surface. Each table pairs an input with its
 * expected output. Zero, negative, NaN, infinite or underflowing resolutions are expected to give
 * the 96 dpi scale. Negative sizes and unusable scales are expected to give zero areas, and huge
 * values are expected to be capped instead of overflowing an int.
 */
#include "chart/plot_mapping.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "support/plot_fixtures.h"

namespace zaverin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// 96 / 25.4 is pixels per millimetre, about 3.78, so dividing by 10 makes one plot unit a tenth of
// a millimetre, about 0.378 px.
const double k96 = 96 / 25.4 / 10;  // pixels per plot unit at 96 dpi

TEST(PlotMapping, ScaleFromTheDisplayResolution) {
    struct Row {
        const char* name;
        double dpi;
        double k;
    };
    const Row rows[] = {
        {"96 dpi", 96, k96},
        {"144 dpi", 144, 1.5 * k96},
        {"zero falls back to 96 dpi", 0, k96},
        {"negative", -96, k96},
        {"NaN", kNaN, k96},
        {"infinite", kInf, k96},
        {"so small that the scale underflows to 0", 1e-322, k96},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_DOUBLE_EQ(PixelsPerPlotUnitAtDpi(r.dpi), r.k);
        // PixelsPerPlotUnit takes pixels per millimetre, so both entry points must give the same
        // scale and the same 96 dpi fallback.
        EXPECT_DOUBLE_EQ(PixelsPerPlotUnit(r.dpi / 25.4), r.k);
    }
}

TEST(PlotMapping, DrawingAreaInPlotUnits) {
    struct Row {
        const char* name;
        int clientW, clientH;
        double k;
        PixelSize pixels;
        PlotArea area;
    };
    // A client 546 high yields 496, so the drawing area leaves out a 50-pixel strip; for example
    // 900 px / 0.378 ≈ 2381 units, and 1 px rounds up to 3 units.
    const Row rows[] = {
        {"window at 96 dpi", 900, 546, k96, {900, 496}, {2381, 1312}},
        {"at 192 dpi", 900, 546, 2 * k96, {900, 496}, {1191, 656}},
        {"only the button strip", 900, 50, k96, {900, 0}, {2381, 0}},
        {"lower than the strip", 900, 20, k96, {900, 0}, {2381, 0}},
        {"negative client", -10, INT_MIN, k96, {0, 0}, {0, 0}},
        {"no scale", 900, 546, 0, {900, 496}, {0, 0}},
        {"NaN scale", 900, 546, kNaN, {900, 496}, {0, 0}},
        {"one pixel", 1, 51, k96, {1, 1}, {3, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const PixelSize pixels = DrawingAreaPixels(r.clientW, r.clientH);
        EXPECT_EQ(pixels, r.pixels);
        EXPECT_EQ(AreaInPlotUnits(pixels, r.k), r.area);
    }
    // Conversions are capped at a billion, and PlotUnitsToPixels rounds to the nearest pixel:
    // -1000 × 0.378 = -377.95 gives -378.
    EXPECT_EQ(PixelsToPlotUnits(INT_MAX, 1e-300), 1'000'000'000);
    EXPECT_EQ(PlotUnitsToPixels(-1000, k96), -378);
    EXPECT_EQ(PlotUnitsToPixels(INT_MAX, 1e300), 1'000'000'000);
    EXPECT_DOUBLE_EQ(PlotLengthInPixels(35, k96), 35 * k96);
    EXPECT_EQ(PlotLengthInPixels(kInf, k96), 0);
}

TEST(PlotMapping, RegionFillsTheSurface) {
    const PlotNumbers numbers = testing::ExamplePlot();
    const PlotArea area = AreaInPlotUnits(DrawingAreaPixels(900, 546), k96);
    const TransferPlot plot = BuildTransferPlot(numbers, area.areaW, area.areaH, nullptr, {});
    const SurfaceMapping map(plot, k96);
    const PlotRect& r = plot.region;

    struct Row {
        const char* name;
        PlotPoint point;
        PixelPoint pixel;
    };
    // The plot's y grows upward, so the region's top maps to pixel row 0; the corner row is (1312
    // − 50) × 0.378 ≈ 477.
    const Row rows[] = {
        {"region's top-left", {r.left, r.top}, {0, 0}},
        {"region's bottom-right", {r.right, r.bottom}, {900, 496}},
        // The axes' corner: 100 units (37.8 px) right, 50 units (18.9 px) above the bottom.
        {"axes' corner", {plot.scales.xLeft, 0}, {38, 477}},
        {"resonance at gain 1", {plot.scales.decadeWidth, 2 * plot.scales.halfStep}, {549, 250}},
        {"clamped far away", {10'000'000, -10'000'000}, {3779099, 3780005}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(map.ToPixel(row.point), row.pixel);
    }
    // ToPixelF is the unrounded form of ToPixel.
    const PixelPointF exact = map.ToPixelF({plot.scales.xLeft, 0});
    EXPECT_DOUBLE_EQ(exact.x, 100 * k96);
    EXPECT_DOUBLE_EQ(exact.y, (area.areaH - 50) * k96);
}

}  // namespace
}  // namespace zaverin
