#include "ui/check_plot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "transfer/mark_labels.h"
#include "transfer/transfer_plot.h"
#include "ui/chart_painting.h"
#include "ui/check_presenter.h"

namespace zaverin {

using analysis::CheckGainData;
using analysis::ExactGainPoint;
using analysis::OperatingMark;
using analysis::SupplyLevel;

namespace {

constexpr double kCoordLimit = 10'000'000;
constexpr int kMaxArea = 1'000'000;

// Room around the axes' box, plot units.
constexpr int kLeftMargin = 115;
constexpr int kRightMargin = 30;
constexpr int kGap = 15;       // between a label and what it names
constexpr int kMarkHalf = 12;  // half the side of an operating point's square
constexpr int kTickHalf = 20;  // half the controller's tick
constexpr int kLegendSample = 70;
constexpr int kLegendPad = 15;
constexpr int kFminHalf = 16;  // half the side of Fmin's cross
constexpr int kFminWidth = 4;

bool PositiveFinite(double v) {
    return std::isfinite(v) && v > 0;
}

int Coord(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, -kCoordLimit, kCoordLimit)));
}

}  // namespace

int ChartX(const CheckPlot& plot, double f_Hz) {
    const PlotRect& r = plot.frame;
    if (!PositiveFinite(f_Hz) || !(plot.fTo_Hz > plot.fFrom_Hz) || !(plot.fFrom_Hz > 0)) {
        return r.left;
    }
    return Coord(r.left + (r.right - r.left) * std::log(f_Hz / plot.fFrom_Hz) /
                              std::log(plot.fTo_Hz / plot.fFrom_Hz));
}

int ChartY(const CheckPlot& plot, double M) {
    const PlotRect& r = plot.frame;
    if (!(plot.Mtop > 0)) return r.bottom;
    return Coord(r.bottom + (r.top - r.bottom) * M / plot.Mtop);
}

namespace {

// A label made by a labeller that may be missing.
template <typename Labeller, typename Value>
std::string Label(const Labeller& labeller, const Value& value) {
    return labeller ? labeller(value) : std::string();
}

class ChartBuilder {
  public:
    ChartBuilder(CheckPlot& plot, const MeasureText& measure) : plot_(plot), measure_(measure) {}

    TextSize Measure(const std::string& text) const {
        if (!measure_) return {};
        const TextSize s = measure_(text);
        constexpr int limit = 1'000'000;
        return {std::clamp(s.width, 0, limit), std::clamp(s.height, 0, limit)};
    }

    void Fill(PlotRect r, Rgb c) { plot_.primitives.emplace_back(PlotFill{r, c}); }
    void Line(PlotPoint a, PlotPoint b, int width, Rgb c) {
        plot_.primitives.emplace_back(PlotLine{{width, c}, a, b});
    }
    // A text with its top-left corner at (left, top).
    PlotRect Text(std::string text, int left, int top, Rgb c = kBlack, bool opaque = false) {
        const TextSize s = Measure(text);
        const PlotRect box{left, top, left + s.width, top - s.height};
        std::optional<Rgb> ground;
        if (opaque) ground = kWhite;
        plot_.primitives.emplace_back(PlotLabel{std::move(text), box, LabelAlign::left, c, ground});
        return box;
    }

    // A curve of samples, cut where a sample failed or the gain leaves the frame.
    void Curve(const std::vector<std::pair<double, double>>& samples, int width, Rgb c) {
        // The exact curves go through their points as they map, off the pixels' middles.
        PlotPolyline run{{width, c}, {}, false};
        auto flush = [&] {
            if (run.points.size() >= 2) plot_.primitives.emplace_back(run);
            run.points.clear();
        };
        for (const auto& [f, M] : samples) {
            if (!std::isfinite(M) || M < 0 || M > plot_.Mtop) {
                flush();
                continue;
            }
            run.points.push_back({ChartX(plot_, f), ChartY(plot_, M)});
        }
        flush();
    }

    void Square(PlotPoint at, int half, Rgb outer, Rgb inner) {
        Fill({at.x - half, at.y + half, at.x + half, at.y - half}, outer);
        const int in = half / 2;
        Fill({at.x - in, at.y + in, at.x + in, at.y - in}, inner);
    }

  private:
    CheckPlot& plot_;
    const MeasureText& measure_;
};

// Frequencies for the axis labels: 1, 1.5, 2, 3, ... 8 times a power of ten, within the range,
// each at least its label's width plus a gap away from the one before.
std::vector<double> FrequencyTicks(const CheckPlot& plot, const ChartBuilder& draw,
                                   const CheckPlotTexts& texts) {
    std::vector<double> ticks;
    if (!(plot.fFrom_Hz > 0) || !(plot.fTo_Hz > plot.fFrom_Hz)) return ticks;
    const int e0 = static_cast<int>(std::floor(std::log10(plot.fFrom_Hz)));
    const int e1 = static_cast<int>(std::ceil(std::log10(plot.fTo_Hz)));
    int lastRight = -1'000'000;
    for (int e = e0; e <= e1 && e - e0 < 12; ++e) {
        for (double m : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}) {
            const double f = m * std::pow(10.0, e);
            if (f < plot.fFrom_Hz * (1 - 1e-9) || f > plot.fTo_Hz * (1 + 1e-9)) continue;
            const TextSize s = draw.Measure(Label(texts.frequencyTick, f));
            const int x = ChartX(plot, f);
            if (x - s.width / 2 < lastRight + 2 * kGap) continue;
            ticks.push_back(f);
            lastRight = x + s.width / 2;
        }
    }
    return ticks;
}

// Points drawn on one another (their squares overlap) make one group with one label: the rows of
// its points, and for the group of the minimum-supply full-load point the frequency of that point
// too. Each label takes a place beside its group (right, left, above, below, then the corners, a
// little farther each round) inside the axes' box and clear of every point's square and of the
// marks' texts; the places are chosen together so that no two labels overlap (the gain plot's
// choice of places), or one after the other where no such choice is found.
void PlacePointLabels(ChartBuilder& draw, const CheckPlot& plot, const CheckGainData& data,
                      const CheckPlotTexts& texts, const std::vector<PlotRect>& taken) {
    const PlotRect& fr = plot.frame;
    struct Group {
        std::vector<std::size_t> rows;
        PlotRect box;  // the squares, y upwards: top > bottom
        bool minFull = false;
        double minFull_Hz = 0;
    };
    std::vector<Group> groups;
    std::vector<PlotRect> squares;
    for (const OperatingMark& p : data.points) {
        if (p.M > plot.Mtop || p.f_Hz < plot.fFrom_Hz || p.f_Hz > plot.fTo_Hz) continue;
        const PlotPoint at{ChartX(plot, p.f_Hz), ChartY(plot, p.M)};
        draw.Square(at, kMarkHalf, kBlack, kWhite);
        const PlotRect square{at.x - kMarkHalf, at.y + kMarkHalf, at.x + kMarkHalf,
                              at.y - kMarkHalf};
        squares.push_back(square);
        const bool minFull = p.supply == SupplyLevel::Min && p.load == 1;
        auto overlaps = [&square](const PlotRect& r) {
            return square.left <= r.right && r.left <= square.right && square.bottom <= r.top &&
                   r.bottom <= square.top;
        };
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& g) { return overlaps(g.box); });
        if (group == groups.end()) {
            groups.push_back({{}, square, false, 0});
            group = std::prev(groups.end());
        }
        group->rows.push_back(p.row);
        group->box = {std::min(group->box.left, square.left), std::max(group->box.top, square.top),
                      std::max(group->box.right, square.right),
                      std::min(group->box.bottom, square.bottom)};
        if (minFull) {
            group->minFull = true;
            group->minFull_Hz = p.f_Hz;
        }
    }
    // A group that grew may now overlap another: merge until none does.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < groups.size() && !merged; ++a) {
            for (std::size_t b = a + 1; b < groups.size() && !merged; ++b) {
                const PlotRect &x = groups[a].box, &y = groups[b].box;
                if (x.left <= y.right && y.left <= x.right && x.bottom <= y.top &&
                    y.bottom <= x.top) {
                    Group& g = groups[a];
                    g.rows.insert(g.rows.end(), groups[b].rows.begin(), groups[b].rows.end());
                    g.box = {std::min(x.left, y.left), std::max(x.top, y.top),
                             std::max(x.right, y.right), std::min(x.bottom, y.bottom)};
                    if (groups[b].minFull) {
                        g.minFull = true;
                        g.minFull_Hz = groups[b].minFull_Hz;
                    }
                    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
            }
        }
    }

    auto inFrame = [&fr](const PlotRect& box) {
        return box.left >= fr.left + 5 && box.right <= fr.right - 5 &&
               box.bottom >= fr.bottom + 5 && box.top <= fr.top - 5;
    };
    auto clear = [&](const PlotRect& box) {
        if (!inFrame(box)) return false;
        auto hits = [&box](const PlotRect& r) {
            return box.left < r.right + 3 && r.left - 3 < box.right && box.bottom < r.top + 3 &&
                   r.bottom - 3 < box.top;
        };
        return std::none_of(squares.begin(), squares.end(), hits) &&
               std::none_of(taken.begin(), taken.end(), hits);
    };
    // The places about a group's squares for a text of that size that `fits` allows.
    auto around = [&](const PlotRect& b, TextSize s, const auto& fits) {
        const int midY = (b.top + b.bottom) / 2;
        const int midX = (b.left + b.right) / 2;
        std::vector<LabelPlace> options;
        int round = 0;
        for (int d : {kGap, kGap + 25, kGap + 50, kGap + 90}) {
            const int cost = 10 * round;
            const PlotRect right{b.right + d, midY + s.height / 2, b.right + d + s.width,
                                 midY - s.height / 2};
            const PlotRect left{b.left - d - s.width, right.top, b.left - d, right.bottom};
            const PlotRect above{midX - s.width / 2, b.top + d + s.height, midX + s.width / 2,
                                 b.top + d};
            const PlotRect below{above.left, b.bottom - d, above.right, b.bottom - d - s.height};
            const PlotRect upRight{b.right + d, b.top + d + s.height, b.right + d + s.width,
                                   b.top + d};
            const PlotRect downRight{upRight.left, b.bottom - d, upRight.right,
                                     b.bottom - d - s.height};
            const PlotRect upLeft{left.left, upRight.top, left.right, upRight.bottom};
            const PlotRect downLeft{left.left, downRight.top, left.right, downRight.bottom};
            const PlotRect places[] = {right,   left,      above,  below,
                                       upRight, downRight, upLeft, downLeft};
            for (std::size_t i = 0; i < std::size(places); ++i) {
                if (fits(places[i])) options.push_back({places[i], cost + static_cast<int>(i)});
            }
            ++round;
        }
        return options;
    };
    std::vector<std::string> labels;
    std::vector<std::vector<LabelPlace>> places;
    for (Group& g : groups) {
        std::sort(g.rows.begin(), g.rows.end());
        const std::string numbers = Label(texts.pointRows, g.rows);
        std::string text = numbers;
        if (g.minFull) text += " \u2014 " + Label(texts.minFullPoint, g.minFull_Hz);
        std::vector<LabelPlace> options = around(g.box, draw.Measure(text), clear);
        // A plot with little room: the rows alone (the frequency is in the table), clear of the
        // squares, else at least inside the axes' box.
        if (options.empty()) {
            text = numbers;
            options = around(g.box, draw.Measure(text), clear);
        }
        if (options.empty()) options = around(g.box, draw.Measure(text), inFrame);
        if (options.empty()) {
            const TextSize s = draw.Measure(text);
            const int left = std::max(fr.left + 5, g.box.right + kGap + s.width <= fr.right
                                                       ? g.box.right + kGap
                                                       : g.box.left - kGap - s.width);
            const int midY = (g.box.top + g.box.bottom) / 2;
            options.push_back(
                {{left, midY + s.height / 2, left + s.width, midY - s.height / 2}, 1000});
        }
        labels.push_back(std::move(text));
        places.push_back(std::move(options));
    }
    std::vector<std::size_t> chosen = ChooseLabelPlaces(places);
    if (chosen.size() != places.size()) {
        // One after the other: each the first place clear of those before it.
        chosen.assign(places.size(), 0);
        std::vector<PlotRect> placed;
        for (std::size_t i = 0; i < places.size(); ++i) {
            for (std::size_t j = 0; j < places[i].size(); ++j) {
                const PlotRect& r = places[i][j].box;
                const bool free =
                    std::none_of(placed.begin(), placed.end(), [&r](const PlotRect& o) {
                        return r.left < o.right && o.left < r.right && r.bottom < o.top &&
                               o.bottom < r.top;
                    });
                if (free) {
                    chosen[i] = j;
                    break;
                }
            }
            placed.push_back(places[i][chosen[i]].box);
        }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const PlotRect& r = places[i][chosen[i]].box;
        draw.Text(std::move(labels[i]), r.left, r.top, kBlack, true);
    }
}
}  // namespace

CheckPlot BuildCheckPlot(const CheckGainData& data, const CheckPlotTexts& texts, int areaW,
                         int areaH, const MeasureText& measure) {
    CheckPlot plot;
    areaW = std::clamp(areaW, 0, kMaxArea);
    areaH = std::clamp(areaH, 0, kMaxArea);
    plot.region = {0, areaH, areaW, 0};
    plot.fFrom_Hz = data.fFrom_Hz;
    plot.fTo_Hz = data.fTo_Hz;
    plot.hasCurves = PositiveFinite(data.fFrom_Hz) && data.fTo_Hz > data.fFrom_Hz;
    plot.primitives.reserve(64);
    ChartBuilder draw(plot, measure);

    // The FHA curve, as the transfer characteristic computes it.
    const double Fr = data.fha.Fr_Hz;
    const double k = data.fha.k, Q = data.fha.Q;
    const bool fha =
        plot.hasCurves && PositiveFinite(k) && std::isfinite(Q) && Q >= 0 && PositiveFinite(Fr);
    std::vector<std::pair<double, double>> fhaCurve;
    PeakScan peak;
    if (fha) {
        for (double fn : UpwardSweep()) fhaCurve.emplace_back(fn * Fr, Gain(fn, k, Q));
        peak = FindPeak(k, Q);
    }
    auto samples = [](const std::vector<ExactGainPoint>& points) {
        std::vector<std::pair<double, double>> out;
        out.reserve(points.size());
        for (const ExactGainPoint& p : points) {
            out.emplace_back(p.f_Hz, p.ok ? p.M : std::nan(""));
        }
        return out;
    };
    const auto full = samples(data.full);
    const auto light = samples(data.light);
    const bool boundary =
        plot.hasCurves && data.zvsBoundaryFound && PositiveFinite(data.zvs_boundary_Hz);
    const bool band = plot.hasCurves && data.cornerRangeFound &&
                      PositiveFinite(data.cornerLow_Hz) && PositiveFinite(data.cornerHigh_Hz) &&
                      data.cornerHigh_Hz >= data.cornerLow_Hz;

    // The gain axis reaches a little above the highest of the FHA peak, the exact full-load
    // curve and the operating points, in steps of 0.5, from 1.5 to 4; the light-load curve,
    // which rises far higher near the parallel resonance, is cut at the top.
    double highest = 1;
    if (peak.found) highest = std::max(highest, peak.Mpeak);
    for (const auto& [f, M] : full) {
        if (std::isfinite(M)) highest = std::max(highest, M);
    }
    for (const OperatingMark& p : data.points) highest = std::max(highest, p.M);
    plot.Mtop = std::clamp(std::ceil(highest * 1.1 * 2) / 2, 1.5, 4.0);

    // The controller's mark on the FHA curve's peak, and the calculation's Fmin on the curve.
    const bool mark =
        fha && peak.found && PositiveFinite(data.fha.mark_Hz) && peak.Mpeak <= plot.Mtop;
    const double fminGain =
        fha && PositiveFinite(data.fha.fmin_Hz) ? Gain(data.fha.fmin_Hz / Fr, k, Q) : std::nan("");
    const bool fmin = std::isfinite(fminGain) && fminGain >= 0 && fminGain <= plot.Mtop &&
                      data.fha.fmin_Hz >= plot.fFrom_Hz && data.fha.fmin_Hz <= plot.fTo_Hz;

    // The legend's entries, two to a row under the frequency axis.
    struct Entry {
        std::string text;
        enum { Line, Square, Band, Cross } kind;
        Rgb color;
        int width;
    };
    std::vector<Entry> entries;
    if (plot.hasCurves) {
        if (fha) entries.push_back({texts.fhaLegend, Entry::Line, kFhaColor, kFhaWidth});
        if (fmin) {
            entries.push_back(
                {Label(texts.fminLegend, data.fha.fmin_Hz), Entry::Cross, kFminColor, kFminWidth});
        }
        if (mark) entries.push_back({texts.controllerLegend, Entry::Line, kControllerColor, 2});
        entries.push_back({texts.fullLegend, Entry::Line, kExactFullColor, kExactWidth});
        if (!light.empty()) {
            entries.push_back({Label(texts.lightLegend, data.lightLoad), Entry::Line,
                               kExactLightColor, kExactWidth});
        }
        if (!data.points.empty()) entries.push_back({texts.pointsLegend, Entry::Square, kBlack, 0});
        if (boundary) {
            entries.push_back(
                {Label(texts.zvsLegend, data.zvs_boundary_Hz), Entry::Line, kZvsLineColor, 4});
            entries.push_back({texts.capacitiveLegend, Entry::Band, kCapacitiveColor, 0});
        }
        if (band) entries.push_back({texts.cornerLegend, Entry::Band, kCornerBandColor, 0});
    }
    const int lineHeight = std::max(draw.Measure("0").height, 1);
    const int rowHeight = lineHeight + 8;
    // Two entries to a row where every entry fits its half of the frame's width, else one.
    const int columnWidth = (std::max(kLeftMargin, areaW - kRightMargin) - kLeftMargin) / 2;
    int perRow = 2;
    for (const Entry& e : entries) {
        if (kLegendSample + kLegendPad + draw.Measure(e.text).width + kGap > columnWidth)
            perRow = 1;
    }
    const int legendRows = static_cast<int>((entries.size() + perRow - 1) / perRow);
    const int legendHeight = legendRows > 0 ? legendRows * rowHeight + 2 * kLegendPad : 0;

    // The frame: the axis labels, the axis title and the legend below it, the gain labels on the
    // left and the gain axis' title above them.
    const int axisTitleBottom = legendHeight + 2 * kGap;
    const int frameBottom = axisTitleBottom + lineHeight + 5 + lineHeight + kGap;
    plot.frame = {kLeftMargin, std::max(frameBottom, areaH - lineHeight - 2 * kGap),
                  std::max(kLeftMargin, areaW - kRightMargin), frameBottom};
    const PlotRect& fr = plot.frame;

    draw.Fill(plot.region, kWhite);

    // The capacitive region: below the full-load boundary of zero-voltage switching.
    int xb = fr.left;
    if (boundary && data.zvs_boundary_Hz > plot.fFrom_Hz) {
        xb = std::min(fr.right, ChartX(plot, data.zvs_boundary_Hz));
        draw.Fill({fr.left, fr.top, xb, fr.bottom}, kCapacitiveColor);
    }
    // The band of the frequencies the controller must reach over the tolerance corners, in a
    // colour of its own where it lies over the capacitive region.
    if (band && data.cornerHigh_Hz > plot.fFrom_Hz && data.cornerLow_Hz < plot.fTo_Hz) {
        const int x0 = std::max(fr.left, ChartX(plot, data.cornerLow_Hz));
        const int x1 = std::max(x0 + 1, std::min(fr.right, ChartX(plot, data.cornerHigh_Hz)));
        if (x0 < xb)
            draw.Fill({x0, fr.top, std::min(x1, xb), fr.bottom}, kCornerBandCapacitiveColor);
        if (x1 > xb) draw.Fill({std::max(x0, xb), fr.top, x1, fr.bottom}, kCornerBandColor);
    }

    // Grid and axis labels.
    for (int u = 0; u <= static_cast<int>(std::lround(plot.Mtop * 2)); ++u) {
        const double M = 0.5 * u;
        const int y = ChartY(plot, M);
        if (u > 0) draw.Line({fr.left, y}, {fr.right, y}, 1, kGridColor);
        const std::string label = Label(texts.gainTick, M);
        const TextSize s = draw.Measure(label);
        draw.Text(label, fr.left - kGap - s.width, y + s.height / 2);
    }
    {
        const TextSize s = draw.Measure(texts.gainAxis);
        draw.Text(texts.gainAxis, fr.left - kGap - s.width,
                  std::min(areaH, fr.top + kGap + s.height));
    }
    for (double f : FrequencyTicks(plot, draw, texts)) {
        const int x = ChartX(plot, f);
        draw.Line({x, fr.bottom}, {x, fr.top}, 1, kGridColor);
        const std::string label = Label(texts.frequencyTick, f);
        const TextSize s = draw.Measure(label);
        draw.Text(label, x - s.width / 2, fr.bottom - kGap);
    }
    {
        const TextSize s = draw.Measure(texts.frequencyAxis);
        draw.Text(texts.frequencyAxis, (fr.left + fr.right - s.width) / 2,
                  axisTitleBottom + s.height);
    }
    // The axes' box.
    draw.Line({fr.left, fr.bottom}, {fr.right, fr.bottom}, 3, kBlack);
    draw.Line({fr.left, fr.top}, {fr.right, fr.top}, 1, kBlack);
    draw.Line({fr.left, fr.bottom}, {fr.left, fr.top}, 3, kBlack);
    draw.Line({fr.right, fr.bottom}, {fr.right, fr.top}, 1, kBlack);

    if (!plot.hasCurves) return plot;

    if (boundary && data.zvs_boundary_Hz >= plot.fFrom_Hz && data.zvs_boundary_Hz <= plot.fTo_Hz) {
        const int xb = ChartX(plot, data.zvs_boundary_Hz);
        draw.Line({xb, fr.bottom}, {xb, fr.top}, 4, kZvsLineColor);
    }

    if (fha) draw.Curve(fhaCurve, kFhaWidth, kFhaColor);
    if (!light.empty()) draw.Curve(light, kExactWidth, kExactLightColor);
    draw.Curve(full, kExactWidth, kExactFullColor);

    // The controller's mark: a tick on the FHA curve at its peak and a line down to the axis,
    // labelled just above the axis on whichever side has room.
    std::vector<PlotRect> taken;  // what the points' labels keep clear of besides the points
    if (mark) {
        const double f = data.fha.mark_Hz;
        const int x = ChartX(plot, f);
        const int y = ChartY(plot, peak.Mpeak);
        draw.Line({x, fr.bottom}, {x, y}, 2, kControllerColor);
        draw.Line({x - kTickHalf, y}, {x + kTickHalf, y}, 5, kControllerColor);
        const std::string text = Label(texts.controllerMark, f);
        const TextSize s = draw.Measure(text);
        const int left = x + kGap + s.width <= fr.right - 5 ? x + kGap : x - kGap - s.width;
        taken.push_back(draw.Text(text, std::max(fr.left + 5, left), fr.bottom + 10 + s.height,
                                  kControllerColor, true));
    }
    if (fmin) {
        const int x = ChartX(plot, data.fha.fmin_Hz), y = ChartY(plot, fminGain);
        draw.Line({x - kFminHalf, y - kFminHalf}, {x + kFminHalf, y + kFminHalf}, kFminWidth,
                  kFminColor);
        draw.Line({x - kFminHalf, y + kFminHalf}, {x + kFminHalf, y - kFminHalf}, kFminWidth,
                  kFminColor);
        taken.push_back({x - kFminHalf, y + kFminHalf, x + kFminHalf, y - kFminHalf});
    }

    // The operating points, numbered as the table's rows, and the frequency of the one the design
    // is made for.
    PlacePointLabels(draw, plot, data, texts, taken);

    // The legend, two entries to a row (or one), under the frequency axis.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const int row = static_cast<int>(i) / perRow;
        const int mid = legendHeight - kLegendPad - row * rowHeight - rowHeight / 2;
        const int x0 = fr.left + static_cast<int>(i) % perRow * columnWidth;
        const int x1 = x0 + kLegendSample;
        switch (e.kind) {
            case Entry::Line:
                draw.Line({x0, mid}, {x1, mid}, e.width, e.color);
                break;
            case Entry::Square:
                draw.Square({(x0 + x1) / 2, mid}, kMarkHalf, kBlack, kWhite);
                break;
            case Entry::Band:
                draw.Fill({x0, mid + rowHeight / 3, x1, mid - rowHeight / 3}, e.color);
                break;
            case Entry::Cross: {
                const int c = (x0 + x1) / 2;
                draw.Line({c - kFminHalf, mid - kFminHalf}, {c + kFminHalf, mid + kFminHalf},
                          e.width, e.color);
                draw.Line({c - kFminHalf, mid + kFminHalf}, {c + kFminHalf, mid - kFminHalf},
                          e.width, e.color);
                break;
            }
        }
        const TextSize s = draw.Measure(e.text);
        draw.Text(e.text, x1 + kLegendPad, mid + s.height / 2);
    }
    return plot;
}

void PaintCheckPlot(platform::Painter& painter, const CheckGainData& data, PixelSize area,
                    platform::PointF origin) {
    area = {std::max(0, area.width), std::max(0, area.height)};
    const double k = PixelsPerPlotUnitOf(painter);
    const MeasureText measure = LabelMeasure(painter, k);
    const PlotArea units = AreaInPlotUnits(area, k);
    const CheckPlot plot =
        BuildCheckPlot(data, CheckPlotLabels(), units.areaW, units.areaH, measure);
    PaintChart(painter, plot, area, k, origin);
}

platform::Drawing CheckPlotDrawing(const CheckGainData& data, PixelSize area) {
    return {area.width, area.height,
            [data, area](platform::Painter& painter) { PaintCheckPlot(painter, data, area); }};
}

}  // namespace zaverin
