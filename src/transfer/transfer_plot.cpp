/*
 * Computes the resonant circuit's gain over a fixed sweep of normalised frequency and turns a
 * calculation's numbers into chart primitives in plot units. The two sweep helpers drive the peak
 * scan, the Fmax scan, the sample lists and the drawn curve, so all of them see the same samples.
 * ComputeScales fixes the scales first. BuildTransferPlot then appends, in this order, the white
 * region, the resonance line, the frequency labels, the gain and frequency grids with their
 * labels, the curve and the marks. Each mark is its strokes followed by its label.
 */
#include "transfer/transfer_plot.h"

#include <algorithm>
#include <cmath>

namespace zaverin {

namespace {

constexpr double kSweepStart = 0.3;
constexpr double kSweepEnd = 2.0;
constexpr double kSweepStep = 0.001;
// The reserve size for the sweeps: 1700 steps of 0.001 from 0.3 to 2.0, plus the start.
constexpr int kSweepSamples = 1701;

constexpr int kMaxArea = 1'000'000;
// Also bounds measured text sizes, so that sums of coordinates stay within int.
constexpr double kCoordLimit = 10'000'000;

// Room the frequency axis leaves on the right plus the left margin.
constexpr int kWidthMargins = 250;
// Vertical margins, taken off the area's height in HalfStep.
constexpr int kHeightMargins = 100;

constexpr int kLabelGap = 20;   // between the gain labels and the axis, and a cross and its label
constexpr int kLabelDrop = 10;  // the frequency labels hang this far below the axis
constexpr int kMarkHalf = 15;   // half the length of a mark's tick or cross arms

// trunc of a double into a coordinate; NaN gives 0 and anything beyond the limit is clamped,
// so that no conversion leaves the int range.
int TruncToCoord(double v) {
    if (std::isnan(v)) return 0;
    // For example, -2.7 gives -2 and 1e12 gives 10,000,000.
    return static_cast<int>(std::trunc(std::clamp(v, -kCoordLimit, kCoordLimit)));
}

template <class F>
void ForEachUpward(F&& f) {
    // The loop ends once accumulated rounding carries fn past 2.0, so the last sample may fall
    // just short of it.
    for (double fn = kSweepStart; fn <= kSweepEnd; fn += kSweepStep) f(fn);
}

template <class F>
void ForEachDownward(F&& f) {
    for (double fn = kSweepEnd; fn >= kSweepStart; fn -= kSweepStep) f(fn);
}

bool IsPositiveFinite(double v) {
    return std::isfinite(v) && v > 0;
}

// A label made by a labeller that may be missing.
template <typename Labeller>
std::string Labelled(const Labeller& labeller, double value) {
    // An empty std::function tests false, so the label becomes empty instead of the call throwing.
    return labeller ? labeller(value) : std::string();
}

class PlotBuilder {
  public:
    PlotBuilder(TransferPlot& plot, const MeasureText& measure) : plot_(plot), measure_(measure) {}

    void Line(PlotPen pen, int x1, int y1, int x2, int y2) {
        plot_.primitives.emplace_back(PlotLine{StyleOf(pen), {x1, y1}, {x2, y2}});
    }

    TextSize Measure(const std::string& text) const {
        if (!measure_) return {};
        TextSize size = measure_(text);
        constexpr int limit = static_cast<int>(kCoordLimit);
        // A measurer that returns a negative size gets 0.
        return {std::clamp(size.width, 0, limit), std::clamp(size.height, 0, limit)};
    }

    void Label(std::string text, int left, int top, int right, int bottom) {
        plot_.primitives.emplace_back(PlotLabel{std::move(text), {left, top, right, bottom}});
    }

    // A label hanging below the frequency axis, centred on x.
    void FrequencyLabel(std::string text, int x) {
        TextSize s = Measure(text);
        int left = x - s.width / 2;
        // The rectangle is given as left, top, right, bottom: the top is at -10 and the bottom one
        // text height lower.
        Label(std::move(text), left, -kLabelDrop, left + s.width, -kLabelDrop - s.height);
    }

    // A cross at a gain-curve point with its label 20 units to the right, centred on it.
    void Cross(int x, int y, std::string text) {
        Line(PlotPen::markPen, x, y - kMarkHalf, x, y + kMarkHalf);
        Line(PlotPen::markPen, x - kMarkHalf, y, x + kMarkHalf, y);
        TextSize s = Measure(text);
        int left = x + kLabelGap;
        int bottom = y - s.height / 2;
        // Example: y = 300 and a height of 40 give a bottom of 280 and a top of 320.
        Label(std::move(text), left, bottom + s.height, left + s.width, bottom);
    }

  private:
    TransferPlot& plot_;
    const MeasureText& measure_;
};

}  // namespace

double Gain(double fn, double k, double Q) {
    double a = Q * (fn - 1 / fn);
    double b = (1 - 1 / fn / fn) / k + 1;
    // At fn = 1, a is 0 and b is 1, so the gain is exactly 1. fn = 0 would divide by zero; the
    // sweep never reaches it.
    return 1 / std::sqrt(a * a + b * b);
}

std::vector<double> UpwardSweep() {
    std::vector<double> samples;
    samples.reserve(kSweepSamples);
    ForEachUpward([&](double fn) { samples.push_back(fn); });
    return samples;
}

std::vector<double> DownwardSweep() {
    std::vector<double> samples;
    samples.reserve(kSweepSamples);
    ForEachDownward([&](double fn) { samples.push_back(fn); });
    return samples;
}

PeakScan FindPeak(double k, double Q) {
    PeakScan peak;
    // Seeding with the first sample's own gain means the first comparison is equal, never lower,
    // so no peak is reported at 0.3.
    double prev = Gain(kSweepStart, k, Q);
    ForEachUpward([&](double fn) {
        double g = Gain(fn, k, Q);
        // Only the first fall counts; later samples still update prev but cannot overwrite the
        // peak. The recorded sample is the one just after the highest gain.
        if (g < prev && !peak.found) {
            peak.found = true;
            peak.fnPeak = fn;
            peak.Mpeak = g;
        }
        prev = g;
    });
    return peak;
}

double FindFnMax(double k, double Q, double Mmin, double fallback) {
    bool found = false;
    double fnMax = fallback;
    ForEachDownward([&](double fn) {
        // From the top down, the first hit is the highest sampled frequency whose gain exceeds
        // Mmin. The sweep still runs to its end.
        if (!found && Gain(fn, k, Q) > Mmin) {
            found = true;
            fnMax = fn;
        }
    });
    return fnMax;
}

int DecadeWidth(int areaW) {
    // Frequencies from 0.3 to 2 (log10 of 2/0.3) span the width less the margins.
    double width = (static_cast<double>(areaW) - kWidthMargins) / std::log10(6.666666666666667);
    return std::max(0, TruncToCoord(width));
}

int GainTop(double Mpeak) {
    // Example: a peak of 2.4 gives 3 and one of 15 gives 10. With no peak, Mpeak is 0, which gives
    // 1.
    double top = std::trunc(Mpeak) + 1;
    if (top > 10) return 10;
    if (!(top >= 1)) return 1;  // the gain is never negative; this also catches NaN
    return static_cast<int>(top);
}

int HalfStep(int areaH, int gainTop) {
    if (gainTop < 1) gainTop = 1;
    // Integer division truncates at each step. Example: areaH = 700 and gainTop = 3 give 600/2/3 =
    // 100, then 100/5*5 = 100. Areas under the margin give a negative step, which is clamped to 0.
    int step = (areaH - kHeightMargins) / 2 / gainTop / 5 * 5;
    return std::max(0, step);
}

int XOf(double fn, int decadeWidth) {
    // The same formula that gives xLeft, xRight and xHalf at 0.3, 2 and 0.5.
    return TruncToCoord(decadeWidth * std::log10(10 * fn));
}

int YOf(double M, int halfStep) {
    // halfStep covers 0.5 of gain, so one unit of gain is twice that.
    return TruncToCoord(2 * halfStep * M);
}

PlotScales ComputeScales(int areaW, int areaH, double Mpeak) {
    PlotScales s;
    s.areaW = std::clamp(areaW, 0, kMaxArea);
    s.areaH = std::clamp(areaH, 0, kMaxArea);
    s.decadeWidth = DecadeWidth(s.areaW);
    s.xLeft = TruncToCoord(s.decadeWidth * std::log10(3.0));
    s.xRight = TruncToCoord(s.decadeWidth * std::log10(20.0));
    s.xHalf = TruncToCoord(s.decadeWidth * std::log10(5.0));
    s.gainTop = GainTop(Mpeak);
    s.halfStep = HalfStep(s.areaH, s.gainTop);
    return s;
}

PenStyle StyleOf(PlotPen pen) {
    switch (pen) {
        case PlotPen::gridThick:
            return {5, kBlack};
        case PlotPen::gridThin:
            return {1, kBlack};
        case PlotPen::curvePen:
            return {3, {0, 0, 255}};
        case PlotPen::markPen:
            return {5, {255, 0, 0}};
    }
    // Reached only for a value outside the enumeration, such as one cast from an int.
    return {1, kBlack};
}

TransferPlot BuildTransferPlot(const PlotNumbers& numbers, int areaW, int areaH,
                               const MeasureText& measure, const TransferPlotTexts& texts) {
    TransferPlot plot;
    const double k = numbers.kLlast;
    const double Q = numbers.Qmax;
    // The comparison Q >= 0 is false for NaN, so NaN is rejected as well.
    plot.hasCurve = IsPositiveFinite(k) && std::isfinite(Q) && Q >= 0;
    if (plot.hasCurve) plot.peak = FindPeak(k, Q);

    // Without a curve or a peak, Mpeak stays 0, so the gain axis ends at 1.0.
    const PlotScales s = ComputeScales(areaW, areaH, plot.peak.Mpeak);
    plot.scales = s;
    // The region rectangle is given as left, top, right, bottom, which puts the axes' corner at
    // (xLeft, 0).
    plot.region = {s.xLeft - kAxesCornerLeft, -kAxesCornerBottom + s.areaH,
                   s.xLeft - kAxesCornerLeft + s.areaW, -kAxesCornerBottom};
    // The y of the highest gain on the axis, where the vertical grid lines stop.
    const int gridTop = 2 * s.gainTop * s.halfStep;

    plot.primitives.reserve(160);
    PlotBuilder draw(plot, measure);

    // Appended first, so the other primitives are painted over it.
    plot.primitives.emplace_back(PlotFill{plot.region, kWhite});

    // The resonance, fn = 1.
    draw.Line(PlotPen::gridThick, s.decadeWidth, 0, s.decadeWidth, gridTop);

    {
        std::string text = Labelled(texts.frequencyTick, 0.3);
        TextSize size = draw.Measure(text);
        // Unlike the other frequency labels, the 0.3 label starts 20 units left of the axis' end
        // instead of being centred on it.
        int left = s.xLeft - kLabelGap;
        draw.Label(std::move(text), left, -kLabelDrop, left + size.width,
                   -kLabelDrop - size.height);
    }
    draw.FrequencyLabel(Labelled(texts.frequencyTick, 0.5), s.xHalf);
    {
        std::string text = texts.frequencyAxis;
        TextSize size = draw.Measure(text);
        int left = s.xRight + kLabelGap;
        // The title's bottom is 10 units below the axis and its top one text height above that.
        draw.Label(std::move(text), left, size.height - kLabelDrop, left + size.width, -kLabelDrop);
    }

    // Thick gain lines every 0.5 with their values on the left.
    for (int u = 0; u <= 2 * s.gainTop; ++u) {
        // u counts half-steps: u = 3 is y = 3 * halfStep, labelled 1.5.
        int y = u * s.halfStep;
        draw.Line(PlotPen::gridThick, s.xLeft, y, s.xRight, y);
        std::string text = Labelled(texts.gainTick, 0.5 * u);
        TextSize size = draw.Measure(text);
        int right = s.xLeft - kLabelGap;
        int top = y + size.height / 2;
        draw.Label(std::move(text), right - size.width, top, right, top - size.height);
    }

    // Thin gain lines every 0.1.
    for (int u = 0; u <= 10 * s.gainTop; ++u) {
        // halfStep is a multiple of 5, so this division is exact.
        int y = u * s.halfStep / 5;
        draw.Line(PlotPen::gridThin, s.xLeft, y, s.xRight, y);
    }

    // Thin frequency lines at 0.3, 0.4, ..., 1.0, then at 1 and 2 with their labels.
    for (int v = 3; v <= 10; ++v) {
        // dw * log10(v) is X(v/10); v = 10 lands on the resonance line at X(1).
        int x = TruncToCoord(s.decadeWidth * std::log10(static_cast<double>(v)));
        draw.Line(PlotPen::gridThin, x, 0, x, gridTop);
    }
    for (int v = 1; v <= 2; ++v) {
        // Adding one decade gives X(v): X(1) and X(2), labelled as 1 and 2 times Fr.
        int x = TruncToCoord(s.decadeWidth * std::log10(static_cast<double>(v))) + s.decadeWidth;
        draw.Line(PlotPen::gridThin, x, 0, x, gridTop);
        draw.FrequencyLabel(Labelled(texts.frequencyTick, v), x);
    }

    if (!plot.hasCurve) return plot;

    {
        PlotPolyline curve{StyleOf(PlotPen::curvePen), {}};
        curve.points.reserve(kSweepSamples);
        ForEachUpward([&](double fn) {
            // XOf increases with fn, so the points run left to right.
            curve.points.push_back({XOf(fn, s.decadeWidth), YOf(Gain(fn, k, Q), s.halfStep)});
        });
        plot.primitives.emplace_back(std::move(curve));
    }

    const double Fr = numbers.Fr;
    // A mark is drawn only where its frequency has a finite, positive value to show.
    auto markable = [&](double fn) { return IsPositiveFinite(fn) && IsPositiveFinite(fn * Fr); };

    if (plot.peak.found && markable(plot.peak.fnPeak)) {
        int xp = XOf(plot.peak.fnPeak, s.decadeWidth);
        int yp = YOf(plot.peak.Mpeak, s.halfStep);
        // The controller mark is a single vertical tick at the peak sample, with its label centred
        // above the tick's top.
        draw.Line(PlotPen::markPen, xp, yp - kMarkHalf, xp, yp + kMarkHalf);
        std::string text = Labelled(texts.controllerMark, plot.peak.fnPeak * Fr);
        TextSize size = draw.Measure(text);
        int left = xp - size.width / 2;
        int bottom = yp + kMarkHalf;
        draw.Label(std::move(text), left, bottom + size.height, left + size.width, bottom);
    }

    if (markable(numbers.fnMin)) {
        // The cross sits on the curve, at the gain of fnMin.
        draw.Cross(XOf(numbers.fnMin, s.decadeWidth), YOf(Gain(numbers.fnMin, k, Q), s.halfStep),
                   Labelled(texts.fmin, Fr * numbers.fnMin));
    }

    // fnMinFinal is used when no sample's gain exceeds Mmin.
    const double fnMax = FindFnMax(k, Q, numbers.Mmin, numbers.fnMinFinal);
    if (markable(fnMax)) {
        draw.Cross(XOf(fnMax, s.decadeWidth), YOf(Gain(fnMax, k, Q), s.halfStep),
                   Labelled(texts.fmax, fnMax * Fr));
    }
    return plot;
}

}  // namespace zaverin
