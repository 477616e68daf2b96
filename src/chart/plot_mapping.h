// How the plot's units meet the pixels of a window, a PNG or an SVG: one plot unit is 0.1 mm of
// the screen at its nominal resolution, and k, the pixels per plot unit, is the same on both axes.
// Every target converts through these helpers, so all of them show the same picture.
#pragma once

#include "chart/chart.h"

namespace zaverin {

inline constexpr double kNominalDpi = 96;
// The plot window keeps this strip at the bottom of its client area for its own background and
// the "OK" button.
inline constexpr int kButtonStripPixels = 50;

// k from the display's pixels per millimetre (or dots per inch). A resolution that is not a
// finite positive number gives the nominal 96 dpi, so that a window always has a scale to draw at.
double PixelsPerPlotUnit(double pixelsPerMillimetre);
double PixelsPerPlotUnitAtDpi(double dotsPerInch);

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelPoint {
    int x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelPointF {
    double x = 0, y = 0;
};

// The plot window's drawing area: its client area less the bottom strip (never negative).
PixelSize DrawingAreaPixels(int clientWidth, int clientHeight);

// Lengths converted with rounding to the nearest whole unit or pixel (halves away from zero).
// A k that is not a finite positive number gives 0; results are clamped to +-1,000,000,000.
int PixelsToPlotUnits(int pixels, double k);
int PlotUnitsToPixels(int units, double k);
// A length such as a pen width or the font height, unrounded, for painters that take fractions.
double PlotLengthInPixels(double units, double k);

// The drawing area in plot units (the area a chart is built for); negative sizes count as 0.
struct PlotArea {
    int areaW = 0, areaH = 0;
    friend bool operator==(const PlotArea&, const PlotArea&) = default;
};
PlotArea AreaInPlotUnits(PixelSize pixels, double k);

// Places a built chart on a drawing surface whose top-left pixel shows the top-left corner of the
// chart's region: plot point (x, y) lands on ((x - left) k, (top - y) k), so the region fills the
// surface exactly (for the transfer characteristic, whose region begins 100 units left of the
// axes' corner and 50 below it: ((x - xLeft + 100) k, (areaH - 50 - y) k)).
class SurfaceMapping {
  public:
    SurfaceMapping(const Chart& chart, double k);

    PixelPoint ToPixel(PlotPoint p) const;    // rounded, as a raster target needs
    PixelPointF ToPixelF(PlotPoint p) const;  // exact, for vector targets
    double Scale() const { return k_; }

  private:
    double k_;
    int left_;
    int top_;
};

}  // namespace zaverin
