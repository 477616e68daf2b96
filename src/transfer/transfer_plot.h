// The transfer characteristic: the voltage gain of the resonant circuit over normalised frequency
// and the plot built from it as a chart (chart/chart.h): drawing primitives in plot units (0.1 mm,
// y upwards). No window system is involved; one paint routine draws the primitives in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/design.h"
#include "chart/chart.h"

namespace zaverin {

// First-harmonic gain of the series-resonant circuit with magnetising inductance:
// fn is the frequency over Fr, k = Lm/Lr, Q the quality factor. It is 1 at fn = 1.
double Gain(double fn, double k, double Q);

// The frequency samples of the plot: 0.3, 0.301, ... up to just below 2.0, made by repeated
// addition of 0.001 (so each carries the rounding of the ones before), and 2.0, 1.999, ...
// down to just above 0.3 by repeated subtraction. Both have 1701 samples.
std::vector<double> UpwardSweep();
std::vector<double> DownwardSweep();

struct PeakScan {
    bool found = false;  // false when the gain never falls from one sample to the next
    double fnPeak = 0;   // the first sample whose gain is lower than the sample's before it
    double Mpeak = 0;    // the gain there (0 when nothing was found)
};

// The peak scan over the upward sweep.
PeakScan FindPeak(double k, double Q);

// The Fmax scan over the downward sweep: the first sample, from 2.0 down, whose gain exceeds Mmin;
// fallback when no sample does.
double FindFnMax(double k, double Q, double Mmin, double fallback);

// The axes' corner lies this far right of the visible region's left edge and above its bottom
// edge, in plot units.
inline constexpr int kAxesCornerLeft = 100;
inline constexpr int kAxesCornerBottom = 50;

// Scales of the plot, all in plot units.
struct PlotScales {
    int areaW = 0;  // the drawing area as used (see BuildTransferPlot)
    int areaH = 0;
    int decadeWidth = 0;  // plot units per decade of frequency
    int xLeft = 0;        // X(0.3), the left end of the frequency axis
    int xRight = 0;       // X(2), its right end
    int xHalf = 0;        // X(0.5)
    int gainTop = 1;      // the highest gain on the axis, 1 to 10
    int halfStep = 0;     // plot units per 0.5 of gain, a multiple of 5
};

int DecadeWidth(int areaW);
int GainTop(double Mpeak);
int HalfStep(int areaH, int gainTop);
// x of a normalised frequency: X(0.1) = 0, X(1) = decadeWidth.
int XOf(double fn, int decadeWidth);
// y of a gain.
int YOf(double M, int halfStep);
PlotScales ComputeScales(int areaW, int areaH, double Mpeak);

// The transfer characteristic's pens.
enum class PlotPen { gridThick, gridThin, curvePen, markPen };

PenStyle StyleOf(PlotPen pen);

// The texts of the plot, which its presenter makes (ui/transfer_plot_labels.h): the frequency
// axis' title and the labellers of the numbers the plot shows. A labeller not given labels with
// an empty text.
struct TransferPlotTexts {
    std::string frequencyAxis;                              // "Частота"
    std::function<std::string(double fn)> frequencyTick;    // 0.3, 0.5, 1, 2 times Fr
    std::function<std::string(double M)> gainTick;          // 0.0, 0.5, ...
    std::function<std::string(double kHz)> controllerMark;  // the controller's least frequency
    std::function<std::string(double kHz)> fmin;            // the cross at Fmin
    std::function<std::string(double kHz)> fmax;            // the cross at Fmax
};

// The plot: its region is the visible region, which the drawing surface shows exactly.
struct TransferPlot : Chart {
    PlotScales scales;
    bool hasCurve = false;
    PeakScan peak;
};

// Builds the whole plot afresh from the numbers of the last calculation and the drawing area's
// size in plot units, with the texts its presenter made: it places them, it makes none.
//
// What is drawn when the numbers cannot describe a curve (no calculation yet gives all zeros):
// - The gain curve needs a finite kLlast > 0 and a finite Qmax >= 0. Otherwise the plot is the
//   empty chart: the white region, the resonance line, the frequency labels and the gain grid up
//   to 1.0, without curve or marks.
// - Each mark (controller frequency, Fmin, Fmax) is drawn only with the curve, and only when its
//   normalised frequency and its frequency in kHz (times Fr) are finite and positive; the others
//   are still drawn. The controller mark also needs a peak, which a gain that never falls (an
//   absurdly large Q, say) does not have; the gain axis then ends at 1.0.
// - A negative area counts as 0, and one beyond 1,000,000 units (100 m) as that much. An area
//   too narrow or too low for the margins (under 250 units wide, under 100 high) collapses the
//   axis onto the corner instead of mirroring it: decadeWidth and halfStep never go below 0.
// - Coordinates past +-10,000,000 units (a gain spike next to a pole) are clamped there, far
//   outside the region, so no number is converted out of range.
// An empty measure gives labels of no size.
TransferPlot BuildTransferPlot(const PlotNumbers& numbers, int areaW, int areaH,
                               const MeasureText& measure, const TransferPlotTexts& texts);

}  // namespace zaverin
