#include "ui/waveform_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "calc/format.h"
#include "text/catalogue.h"
#include "ui/chart_painting.h"

namespace zaverin {

using analysis::PointWaveforms;
using analysis::WaveformSample;

namespace {

constexpr Rgb kILrColor{200, 0, 0};
constexpr Rgb kILmColor{0, 0, 255};
constexpr Rgb kSecColor{0, 140, 0};
constexpr Rgb kUCrColor{150, 0, 170};
constexpr Rgb kNodeColor{60, 60, 60};
constexpr Rgb kDeadColor{225, 225, 225};
constexpr Rgb kAxisGrey{160, 160, 160};
constexpr Rgb kTurnOffColor{235, 135, 0};
constexpr int kLeft = 130, kRight = 30, kTop = 20, kGap = 15, kPanelGap = 40;

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

// A tick value near the panel's largest magnitude: 1, 2 or 5 times a power of ten.
double RoundTick(double v) {
    if (!(v > 0) || !std::isfinite(v)) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * p >= v * 0.999) return m * p;
    }
    return 10 * p;
}

struct Trace {
    double WaveformSample::*value;
    const text::Text& name;
    Rgb color;
};

class Builder {
  public:
    Builder(Chart& chart, const MeasureText& measure) : chart_(chart), measure_(measure) {}
    TextSize Measure(const std::string& s) const { return measure_ ? measure_(s) : TextSize{}; }
    void Fill(PlotRect r, Rgb c) { chart_.primitives.emplace_back(PlotFill{r, c}); }
    void Line(PlotPoint a, PlotPoint b, int w, Rgb c) {
        chart_.primitives.emplace_back(PlotLine{{w, c}, a, b});
    }
    PlotRect Text(std::string s, int left, int top, Rgb ink = kBlack) {
        const TextSize size = Measure(s);
        const PlotRect box{left, top, left + size.width, top - size.height};
        chart_.primitives.emplace_back(PlotLabel{std::move(s), box, LabelAlign::left, ink, kWhite});
        return box;
    }
    void Curve(std::vector<PlotPoint> points, Rgb c) {
        if (points.size() >= 2)
            chart_.primitives.emplace_back(PlotPolyline{{4, c}, std::move(points), false});
    }

  private:
    Chart& chart_;
    const MeasureText& measure_;
};

// One panel: its traces over the period, a zero line and ticks of its largest magnitude.
void Panel(Builder& b, const PointWaveforms& w, PlotRect frame, const std::vector<Trace>& traces,
           const std::string& axis) {
    double largest = 0;
    for (const WaveformSample& s : w.samples) {
        for (const Trace& t : traces) largest = std::max(largest, std::abs(s.*t.value));
    }
    const double top = RoundTick(largest);
    const auto X = [&](double t) {
        return frame.left +
               static_cast<int>(std::lround((frame.right - frame.left) * t / w.period_s));
    };
    const auto Y = [&](double v) {
        const double mid = (frame.top + frame.bottom) / 2.0;
        return static_cast<int>(
            std::lround(mid + (frame.top - mid) * std::clamp(v / top, -1.0, 1.0)));
    };
    // The dead times, shaded; the turn-off instants that start them, marked.
    for (double start : {0.0, w.period_s / 2}) {
        if (w.dead_s > 0)
            b.Fill({X(start), frame.top, X(start + w.dead_s), frame.bottom}, kDeadColor);
        b.Line({X(start), frame.top}, {X(start), frame.bottom}, 2, kTurnOffColor);
    }
    b.Line({frame.left, Y(0)}, {frame.right, Y(0)}, 1, kAxisGrey);
    b.Line({frame.left, frame.top}, {frame.left, frame.bottom}, 2, kBlack);
    for (double v : {top, 0.0, -top}) {
        const std::string label = Number(v);
        const TextSize s = b.Measure(label);
        b.Text(label, frame.left - kGap - s.width, Y(v) + s.height / 2);
    }
    b.Text(axis, frame.left + kGap, frame.top);
    int x = frame.left + kGap + b.Measure(axis).width + 3 * kGap;
    for (const Trace& t : traces) {
        std::vector<PlotPoint> points;
        points.reserve(w.samples.size() + 1);
        for (const WaveformSample& s : w.samples) points.push_back({X(s.t_s), Y(s.*t.value)});
        // The period closes on its start.
        if (!w.samples.empty()) points.push_back({X(w.period_s), Y(w.samples.front().*t.value)});
        b.Curve(std::move(points), t.color);
        const std::string name(t.name);
        b.Line({x, frame.top - b.Measure(name).height / 2},
               {x + 50, frame.top - b.Measure(name).height / 2}, 6, t.color);
        x = b.Text(name, x + 50 + kGap, frame.top, t.color).right + 3 * kGap;
    }
}

}  // namespace

void WriteWaveformCsv(std::ostream& out, const PointWaveforms& w) {
    out << "t_us,ILr_A,ILm_A,UCr_V,Unode_V,Isec_A,gate\n";
    for (const WaveformSample& s : w.samples) {
        out << Number(s.t_s * 1e6) << ',' << Number(s.iLr_A) << ',' << Number(s.iLm_A) << ','
            << Number(s.vCr_V) << ',' << Number(s.vNode_V) << ',' << Number(s.iSec_A) << ','
            << static_cast<char>(s.gate) << '\n';
    }
}

Chart BuildWaveformChart(const PointWaveforms& w, int areaW, int areaH,
                         const MeasureText& measure) {
    Chart chart;
    chart.region = {0, areaH, areaW, 0};
    Builder b(chart, measure);
    b.Fill(chart.region, kWhite);
    if (!w.ok || w.samples.empty() || !(w.period_s > 0)) {
        b.Text(std::string(text::kWaveNoPoint), kGap, areaH - kTop);
        return chart;
    }
    const analysis::OperatingPoint& p = w.point;
    const std::string title = text::Fill(
        text::kWaveTitle,
        {FormatFixed(p.U, 0), FormatFixed(p.load * 100, 0), FormatFixed(p.f_Hz / 1e3, 2)});
    const int line = std::max(b.Measure(title).height, 1);
    b.Text(title, kLeft, areaH - kTop);
    // Under the title: the dead time's and the turn-off's keys.
    const int keysTop = areaH - kTop - line - kGap;
    b.Fill({kLeft, keysTop, kLeft + 50, keysTop - line}, kDeadColor);
    int x = b.Text(std::string(text::kWaveDeadTime), kLeft + 50 + kGap, keysTop).right + 3 * kGap;
    b.Line({x, keysTop}, {x, keysTop - line}, 2, kTurnOffColor);
    b.Text(std::string(text::kWaveTurnOff), x + kGap, keysTop);
    // Two panels over the time axis.
    const int axisHeight = 2 * line + 2 * kGap;
    const int panelsTop = keysTop - line - 2 * kGap;
    const int panelsBottom = axisHeight;
    const int panelHeight = std::max((panelsTop - panelsBottom - kPanelGap) / 2, 10);
    const PlotRect currents{kLeft, panelsTop, areaW - kRight, panelsTop - panelHeight};
    const PlotRect voltages{kLeft, currents.bottom - kPanelGap, areaW - kRight,
                            currents.bottom - kPanelGap - panelHeight};
    Panel(b, w, currents,
          {{&WaveformSample::iLr_A, text::kWaveILr, kILrColor},
           {&WaveformSample::iLm_A, text::kWaveILm, kILmColor},
           {&WaveformSample::iSec_A, text::kWaveSecondary, kSecColor}},
          std::string(text::kWaveCurrentAxis));
    Panel(b, w, voltages,
          {{&WaveformSample::vCr_V, text::kWaveUCr, kUCrColor},
           {&WaveformSample::vNode_V, text::kWaveNode, kNodeColor}},
          std::string(text::kWaveVoltageAxis));
    // The time axis under the lower panel: its ends and its middle, in microseconds.
    b.Line({voltages.left, voltages.bottom}, {voltages.right, voltages.bottom}, 2, kBlack);
    const double us = w.period_s * 1e6;
    for (double f : {0.0, 0.5, 1.0}) {
        const std::string label = FormatFixed(us * f, us * f < 10 ? 2 : 1);
        const TextSize s = b.Measure(label);
        const int at =
            voltages.left + static_cast<int>(std::lround((voltages.right - voltages.left) * f));
        b.Text(label, std::clamp(at - s.width / 2, 0, std::max(areaW - s.width, 0)),
               voltages.bottom - kGap);
    }
    const std::string axis(text::kWaveTimeAxis);
    b.Text(axis, voltages.left + (voltages.right - voltages.left) / 4, voltages.bottom - kGap);
    return chart;
}

void PaintWaveforms(platform::Painter& painter, const PointWaveforms& w, PixelSize area,
                    platform::PointF origin) {
    area = {std::max(0, area.width), std::max(0, area.height)};
    const double k = PixelsPerPlotUnitOf(painter);
    const MeasureText measure = LabelMeasure(painter, k);
    const PlotArea units = AreaInPlotUnits(area, k);
    PaintChart(painter, BuildWaveformChart(w, units.areaW, units.areaH, measure), area, k, origin);
}

platform::Drawing WaveformDrawing(const PointWaveforms& w, PixelSize area) {
    return {area.width, area.height,
            [w, area](platform::Painter& painter) { PaintWaveforms(painter, w, area); }};
}

WaveformFile WaveformFileOf(std::string_view name) {
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return WaveformFile::Unknown;
    std::string ext(name.substr(dot + 1));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "csv") return WaveformFile::Csv;
    if (ext == "svg") return WaveformFile::Svg;
    if (ext == "png") return WaveformFile::Png;
    return WaveformFile::Unknown;
}

}  // namespace zaverin
