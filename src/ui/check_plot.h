// The gain plot of the check as a chart (chart/chart.h): the first-harmonic curve of the design
// as the transfer characteristic draws it, the exact gain at full and at light load over the same
// frequency range, the zero-voltage-switching boundary with the capacitive region shaded, the
// band of the tolerance corners' operating frequencies, the calculation's Fmin and the controller's
// mark, the operating points numbered as the table's rows (points drawn on one another share one
// label; no label covers another or a point) and a legend, in plot
// units (0.1 mm, y upwards), laid out from the numbers the check sampled (analysis/check_gain.h).
// The plot places the texts it is given and the numerals its labellers make (the check's presenter
// makes both): it forms no words and no numbers of its own. The charts' one paint routine draws it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analysis/check_gain.h"
#include "chart/chart.h"
#include "chart/plot_mapping.h"
#include "platform/host.h"
#include "platform/painter.h"

namespace zaverin {

// Colours and widths, shared by the plot and its legend.
inline constexpr Rgb kFhaColor{0, 0, 255};
inline constexpr int kFhaWidth = 3;  // the transfer characteristic's curve pen
inline constexpr Rgb kExactFullColor{200, 0, 0};
inline constexpr Rgb kExactLightColor{235, 135, 0};
inline constexpr int kExactWidth = 4;
inline constexpr Rgb kZvsLineColor{70, 70, 70};
inline constexpr Rgb kCapacitiveColor{255, 222, 222};
// The band of the tolerance corners' frequencies, and where it lies over the capacitive region.
inline constexpr Rgb kCornerBandColor{214, 232, 252};
inline constexpr Rgb kCornerBandCapacitiveColor{236, 216, 238};
inline constexpr Rgb kControllerColor{150, 0, 170};
inline constexpr Rgb kFminColor{0, 130, 0};
inline constexpr Rgb kGridColor{205, 205, 205};

// The texts of the plot and the labellers of its numbers (frequencies in Hz). The check's presenter
// makes them; a labeller not given labels with an empty text.
struct CheckPlotTexts {
    std::string gainAxis;                                 // "M"
    std::string frequencyAxis;                            // "f, кГц"
    std::string fhaLegend;                                // the first-harmonic curve
    std::string fullLegend;                               // the exact gain at 100 %
    std::string pointsLegend;                             // the operating points
    std::string capacitiveLegend;                         // the shaded region
    std::string cornerLegend;                             // the corners' band of frequencies
    std::string controllerLegend;                         // the controller's mark
    std::function<std::string(double M)> gainTick;        // a label of the gain axis
    std::function<std::string(double f)> frequencyTick;   // a label of the frequency axis
    std::function<std::string(double load)> lightLegend;  // the curve at the lightest load
    std::function<std::string(double f)> zvsLegend;       // the boundary
    std::function<std::string(double f)> controllerMark;  // the controller's mark
    std::function<std::string(double f)> minFullPoint;    // the minimum-supply full-load point
    std::function<std::string(double f)> fminLegend;      // the calculation's Fmin
    // The label of operating points drawn on one another: their rows in the table (from 0).
    std::function<std::string(const std::vector<std::size_t>& rows)> pointRows;
};

// The plot: its region is the whole drawing area, (0, areaH) to (areaW, 0).
struct CheckPlot : Chart {
    PlotRect frame;  // the axes' box
    double fFrom_Hz = 0, fTo_Hz = 0, Mtop = 0;
    bool hasCurves = false;
};

// x of a frequency (Hz) and y of a gain inside the frame of a built plot.
int ChartX(const CheckPlot& plot, double f_Hz);
int ChartY(const CheckPlot& plot, double M);

// Builds the plot for a drawing area of areaW x areaH plot units. Without usable numbers (no
// calculation yet, Fr not positive) it is the empty frame.
CheckPlot BuildCheckPlot(const analysis::CheckGainData& data, const CheckPlotTexts& texts,
                         int areaW, int areaH, const MeasureText& measure);

// Builds the plot for a drawing area of `area` pixels on the painter's target, with the check
// presenter's texts (CheckPlotLabels), and draws it with the area's top-left corner at `origin`.
void PaintCheckPlot(platform::Painter& painter, const analysis::CheckGainData& data, PixelSize area,
                    platform::PointF origin = {});

// The plot as a picture of `area` pixels, for the clipboard and for files.
platform::Drawing CheckPlotDrawing(const analysis::CheckGainData& data, PixelSize area);

}  // namespace zaverin
