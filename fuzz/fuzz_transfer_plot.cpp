// The transfer characteristic over arbitrary numbers, area sizes and text measures (NaN, the
// infinities and huge values included), and its placement on a drawing surface.
#include <cmath>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "chart/plot_mapping.h"
#include "fuzz_support.h"
#include "transfer/transfer_plot.h"
#include "ui/transfer_plot_labels.h"

namespace {

using namespace zaverin;
using fuzz::Check;

// Every coordinate the plot holds: a point clamped to +-10,000,000 plus at most a clamped label
// size stays well inside this.
constexpr long long kCoordBound = 25'000'000;

bool InBounds(PlotPoint p) {
    return std::llabs(p.x) <= kCoordBound && std::llabs(p.y) <= kCoordBound;
}

std::vector<PlotPoint> PointsOf(const PlotPrimitive& primitive) {
    if (const auto* fill = std::get_if<PlotFill>(&primitive)) {
        return {{fill->rect.left, fill->rect.top}, {fill->rect.right, fill->rect.bottom}};
    }
    if (const auto* line = std::get_if<PlotLine>(&primitive)) return {line->from, line->to};
    if (const auto* poly = std::get_if<PlotPolyline>(&primitive)) return poly->points;
    const auto& label = std::get<PlotLabel>(primitive);
    return {{label.box.left, label.box.top}, {label.box.right, label.box.bottom}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    PlotNumbers numbers;
    for (double* v : {&numbers.kLlast, &numbers.Qmax, &numbers.fnMin, &numbers.fnMinFinal,
                      &numbers.Mmin, &numbers.Fr}) {
        *v = fuzz::ConsumeDouble(data);
    }
    const int clientW = fuzz::ConsumeInt(data, -10, 4000);
    const int clientH = fuzz::ConsumeInt(data, -10, 3000);
    const double dpi = fuzz::ConsumeDouble(data);
    std::vector<TextSize> sizes(data.ConsumeIntegralInRange<std::size_t>(0, 4));
    for (TextSize& s : sizes) s = {fuzz::ConsumeInt(data, -5, 400), fuzz::ConsumeInt(data, -5, 60)};

    // Measures in turn from the sizes drawn; none at all gives labels of no size.
    std::size_t next = 0;
    MeasureText measure;
    if (!sizes.empty()) {
        measure = [&](const std::string&) { return sizes[next++ % sizes.size()]; };
    }

    // The pieces on their own.
    const double k = numbers.kLlast, Q = numbers.Qmax;
    const PeakScan peak = FindPeak(k, Q);
    Check(peak.found || peak.Mpeak == 0, "no peak, no gain at it");
    (void)FindFnMax(k, Q, numbers.Mmin, numbers.fnMinFinal);
    const int gainTop = GainTop(numbers.Mmin);
    Check(gainTop >= 1 && gainTop <= 10, "the gain axis ends between 1 and 10");

    // The plot window's own path: client area, resolution, plot units, the plot, the surface.
    const double scale = PixelsPerPlotUnitAtDpi(dpi);
    Check(std::isfinite(scale) && scale > 0, "there is always a scale to draw at");
    const PlotArea area = AreaInPlotUnits(DrawingAreaPixels(clientW, clientH), scale);
    Check(area.areaW >= 0 && area.areaH >= 0, "an area is never negative");

    for (const auto& [w, h] : {std::pair{area.areaW, area.areaH}, std::pair{clientW, clientH}}) {
        const TransferPlot plot = BuildTransferPlot(numbers, w, h, measure, TransferPlotLabels());
        const PlotScales& s = plot.scales;
        Check(s.decadeWidth >= 0 && s.halfStep >= 0, "the axes never mirror");
        Check(s.areaW >= 0 && s.areaW <= 1'000'000 && s.areaH >= 0 && s.areaH <= 1'000'000,
              "the area is bounded");
        Check(plot.hasCurve == (std::isfinite(k) && k > 0 && std::isfinite(Q) && Q >= 0),
              "a curve is drawn exactly from sound numbers");
        Check(!plot.primitives.empty() && std::holds_alternative<PlotFill>(plot.primitives[0]),
              "the plot starts with its white region");
        const SurfaceMapping surface(plot, scale);
        for (const PlotPrimitive& primitive : plot.primitives) {
            const bool curve = std::holds_alternative<PlotPolyline>(primitive);
            Check(!curve || plot.hasCurve, "no curve without sound numbers");
            for (PlotPoint p : PointsOf(primitive)) {
                Check(InBounds(p), "coordinates stay bounded");
                const PixelPointF f = surface.ToPixelF(p);
                Check(!std::isnan(f.x) && !std::isnan(f.y), "pixels are numbers");
                // Beyond a million pixels per plot unit a far coordinate may overflow.
                Check(scale > 1e6 || (std::isfinite(f.x) && std::isfinite(f.y)),
                      "pixels are finite at any real resolution");
                (void)surface.ToPixel(p);
            }
        }
    }
    return 0;
}
