#include "chart/plot_mapping.h"

#include <algorithm>
#include <cmath>

namespace zaverin {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPlotUnitsPerMillimetre = 10;
constexpr double kRoundLimit = 1'000'000'000;

bool IsPositiveFinite(double v) {
    return std::isfinite(v) && v > 0;
}

// Rounds to the nearest int without ever converting a value out of range (NaN gives 0).
int RoundToInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::round(std::clamp(v, -kRoundLimit, kRoundLimit)));
}

}  // namespace

double PixelsPerPlotUnit(double pixelsPerMillimetre) {
    // Tested after the division: a resolution so small that its scale underflows to 0 has no
    // scale either.
    const double k = pixelsPerMillimetre / kPlotUnitsPerMillimetre;
    if (!IsPositiveFinite(k)) return kNominalDpi / kMillimetresPerInch / kPlotUnitsPerMillimetre;
    return k;
}

double PixelsPerPlotUnitAtDpi(double dotsPerInch) {
    if (!IsPositiveFinite(dotsPerInch)) dotsPerInch = kNominalDpi;
    return PixelsPerPlotUnit(dotsPerInch / kMillimetresPerInch);
}

PixelSize DrawingAreaPixels(int clientWidth, int clientHeight) {
    int height = clientHeight > kButtonStripPixels ? clientHeight - kButtonStripPixels : 0;
    return {std::max(0, clientWidth), height};
}

int PixelsToPlotUnits(int pixels, double k) {
    if (!IsPositiveFinite(k)) return 0;
    return RoundToInt(pixels / k);
}

int PlotUnitsToPixels(int units, double k) {
    if (!IsPositiveFinite(k)) return 0;
    return RoundToInt(units * k);
}

double PlotLengthInPixels(double units, double k) {
    if (!IsPositiveFinite(k) || !std::isfinite(units)) return 0;
    return units * k;
}

PlotArea AreaInPlotUnits(PixelSize pixels, double k) {
    return {PixelsToPlotUnits(std::max(0, pixels.width), k),
            PixelsToPlotUnits(std::max(0, pixels.height), k)};
}

SurfaceMapping::SurfaceMapping(const Chart& chart, double k)
    : k_(IsPositiveFinite(k) ? k : 0), left_(chart.region.left), top_(chart.region.top) {}

PixelPointF SurfaceMapping::ToPixelF(PlotPoint p) const {
    // In doubles: a clamped coordinate minus the region's edge may leave the int range.
    double x = (static_cast<double>(p.x) - left_) * k_;
    double y = (static_cast<double>(top_) - p.y) * k_;
    return {x, y};
}

PixelPoint SurfaceMapping::ToPixel(PlotPoint p) const {
    PixelPointF f = ToPixelF(p);
    return {RoundToInt(f.x), RoundToInt(f.y)};
}

}  // namespace zaverin
