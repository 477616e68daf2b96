// The gain plot of the check: the first-harmonic curve of the design as the transfer
// characteristic draws it, the exact gain at full and at light load over the same frequency
// range, the zero-voltage-switching boundary with the capacitive region shaded, the operating
// points and a legend, as drawing primitives in plot units (0.1 mm, y upwards). No window system
// is involved; a painter draws the primitives in order. The plot places the texts it is given and
// the numerals its labellers make (the check's presenter makes both): it forms no words and no
// numbers of its own.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "analysis/check.h"
#include "transfer/transfer_plot.h"

namespace zaverin::analysis {

struct ExactGainPoint {
    double f_Hz = 0;
    bool ok = false;
    double M = 0;
};

struct OperatingMark {
    double f_Hz = 0, M = 0;
    SupplyLevel supply = SupplyLevel::Min;
    double load = 0;
};

// What the plot shows, all numbers: sampled once per calculation, drawn at any size.
struct CheckGainData {
    SiFha fha;  // the transfer characteristic's numbers (its curve, its controller mark)
    double fFrom_Hz = 0, fTo_Hz = 0;    // 0.3 Fr to 2 Fr, as the transfer characteristic
    std::vector<ExactGainPoint> full;   // minimum supply, 100 % load
    std::vector<ExactGainPoint> light;  // minimum supply, the lightest load of the list
    double lightLoad = 0;               // 0: the list has no load below 100 %
    bool zvsBoundaryFound = false;
    double zvs_boundary_Hz = 0;  // minimum supply, full load
    std::vector<OperatingMark> points;
};

// Samples the exact gain curves (log-spaced, `samples` each) of a finished check.
CheckGainData SampleCheckGain(const SiDesign& design, const SiFha& fha, const CheckReport& report,
                              const CheckOptions& options, int samples = 161);

struct ChartFill {
    PlotRect rect;
    Rgb color;
};

struct ChartLine {
    PlotPoint from, to;
    int width = 1;  // plot units
    Rgb color;
};

struct ChartPolyline {
    std::vector<PlotPoint> points;
    int width = 1;
    Rgb color;
};

// A one-line text drawn from the box's top edge down, left-aligned; the box is as large as the
// text. With `opaque` the text's box is filled white first.
struct ChartText {
    std::string text;
    PlotRect box;
    Rgb color;
    bool opaque = false;
};

using ChartPrimitive = std::variant<ChartFill, ChartLine, ChartPolyline, ChartText>;

// Colours and widths, shared by the plot and its legend.
inline constexpr Rgb kFhaColor{0, 0, 255};
inline constexpr int kFhaWidth = 3;  // the transfer characteristic's curve pen
inline constexpr Rgb kExactFullColor{200, 0, 0};
inline constexpr Rgb kExactLightColor{235, 135, 0};
inline constexpr int kExactWidth = 4;
inline constexpr Rgb kZvsLineColor{70, 70, 70};
inline constexpr Rgb kCapacitiveColor{255, 222, 222};
inline constexpr Rgb kControllerColor{150, 0, 170};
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
    std::function<std::string(double M)> gainTick;        // a label of the gain axis
    std::function<std::string(double f)> frequencyTick;   // a label of the frequency axis
    std::function<std::string(double load)> lightLegend;  // the curve at the lightest load
    std::function<std::string(double f)> zvsLegend;       // the boundary
    std::function<std::string(double f)> controllerMark;  // the controller's mark
    std::function<std::string(double f)> minFullPoint;    // the minimum-supply full-load point
};

struct CheckPlot {
    PlotRect region;  // the whole drawing area: (0, areaH) to (areaW, 0)
    PlotRect frame;   // the axes' box
    double fFrom_Hz = 0, fTo_Hz = 0, Mtop = 0;
    bool hasCurves = false;
    std::vector<ChartPrimitive> primitives;  // in drawing order
};

// x of a frequency (Hz) and y of a gain inside the frame of a built plot.
int ChartX(const CheckPlot& plot, double f_Hz);
int ChartY(const CheckPlot& plot, double M);

// Builds the plot for a drawing area of areaW x areaH plot units. Without usable numbers (no
// calculation yet, Fr not positive) it is the empty frame.
CheckPlot BuildCheckPlot(const CheckGainData& data, const CheckPlotTexts& texts, int areaW,
                         int areaH, const MeasureText& measure);

}  // namespace zaverin::analysis
