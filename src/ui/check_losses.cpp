/*
 * Builds and paints the bar chart of the single operating point with the highest total loss.
 * LossBarsOf ranks the points that were reached, have computed losses and did not run away, then
 * fills the names, raw watts, labels and caption of the winner. PaintLossBars draws the frame and
 * caption in every case. It draws the four rows only when shown is set, scaling each bar against
 * the largest finite loss.
 */
#include "ui/check_losses.h"

#include <algorithm>
#include <cmath>

#include "calc/format.h"
#include "text/catalogue.h"

namespace zaverin {

namespace {

using platform::Color;
using platform::RectF;

constexpr Color kInk{0, 0, 0};
constexpr Color kGround{255, 255, 255};
constexpr Color kFrame{160, 160, 160};
// One colour per loss: copper, core, switches, rectifier.
constexpr std::array<Color, 4> kBarColours = {Color{200, 110, 40}, Color{90, 90, 160},
                                              Color{60, 140, 80}, Color{150, 60, 120}};
constexpr double kPadding = 5;

}  // namespace

LossBars LossBarsOf(const analysis::CheckReport& r) {
    LossBars bars;
    bars.names = {text::kBarCopper.str(), text::kBarCore.str(), text::kBarSwitches.str(),
                  text::kBarRectifier.str()};
    // worst stays -1 when no point qualifies; most starts below any real total, so the first
    // candidate always wins the first comparison.
    int worst = -1;
    double most = -1;
    for (std::size_t k = 0; k < r.points.size(); ++k) {
        const analysis::PointLosses& l = r.points[k].losses;
        if (!r.points[k].reached || !l.computed || l.runaway) continue;
        // A non-finite core loss counts as zero for the ranking only.
        const double core = std::isfinite(l.Pcore_igse_W) ? l.Pcore_igse_W : 0;
        const double total = l.Pcu_total() + core + l.P_switch_W + l.P_rect_W;
        // A strict comparison, so on a tie the earlier point keeps its place.
        if (total > most) {
            most = total;
            worst = static_cast<int>(k);
        }
    }
    // No candidate: the caption is empty when there are no windings, else the runaway message, and
    // shown stays false.
    if (worst < 0) {
        bars.caption = r.windings.empty() ? std::string() : text::kLossBarsRunaway.str();
        return bars;
    }
    const analysis::OperatingPoint& p = r.points[static_cast<std::size_t>(worst)];
    const analysis::PointLosses& l = p.losses;
    bars.shown = true;
    bars.watts = {l.Pcu_total(), l.Pcore_igse_W, l.P_switch_W, l.P_rect_W};
    // Each label is the watts to two decimals with the unit text, or the no-data text where the
    // loss is not finite. A NaN core loss stays NaN here, though it counted as zero in the
    // ranking.
    for (std::size_t k = 0; k < bars.watts.size(); ++k) {
        bars.values[k] = std::isfinite(bars.watts[k])
                             ? FormatFixed(bars.watts[k], 2) + " " + text::kUnitWatt.str()
                             : text::kCheckNoLossData.str();
    }
    // Load and efficiency are scaled to percent, so load 0.5 shows as 50 and eta 0.9634 as 96.3.
    bars.caption = text::Fill(text::kLossBarsCaption,
                              {FormatFixed(p.U, 0), FormatFixed(p.load * 100, 0),
                               FormatFixed(l.eta * 100, 1), FormatFixed(l.T_core_C, 1)});
    return bars;
}

void PaintLossBars(platform::Painter& painter, const LossBars& bars, const RectF& area,
                   const platform::FontSpec& font) {
    painter.FillRect(area, kGround);
    const platform::Pen frame{1, kFrame};
    painter.Line({area.left, area.top}, {area.right, area.top}, frame);
    painter.Line({area.right, area.top}, {area.right, area.bottom}, frame);
    painter.Line({area.right, area.bottom}, {area.left, area.bottom}, frame);
    painter.Line({area.left, area.bottom}, {area.left, area.top}, frame);
    painter.SetFont(font);
    // The height of "Ag" covers both the ascender and the descender, and serves as one text line.
    const double line = painter.MeasureText("Ag").height;
    painter.TextInBox(
        {area.left + kPadding, area.top + 2, area.right - kPadding, area.top + 2 + line},
        bars.caption, platform::TextAlign::Left, kInk, std::nullopt);
    if (!bars.shown) return;
    // The widest name and the widest value fix where every bar starts and the longest it may run.
    double nameWidth = 0, valueWidth = 0, largest = 0;
    for (std::size_t k = 0; k < bars.names.size(); ++k) {
        nameWidth = std::max(nameWidth, painter.MeasureText(bars.names[k]).width);
        valueWidth = std::max(valueWidth, painter.MeasureText(bars.values[k]).width);
        if (std::isfinite(bars.watts[k])) largest = std::max(largest, bars.watts[k]);
    }
    const double top = area.top + line + 6;
    const double row = std::max(1.0, (area.bottom - 3 - top) / 4);
    const double barLeft = area.left + kPadding + nameWidth + kPadding;
    const double barSpan = std::max(0.0, area.right - kPadding - valueWidth - kPadding - barLeft);
    for (std::size_t k = 0; k < bars.names.size(); ++k) {
        const double y = top + row * static_cast<double>(k);
        const double textTop = y + (row - line) / 2;
        painter.TextInBox({area.left + kPadding, textTop, barLeft - kPadding, textTop + line},
                          bars.names[k], platform::TextAlign::Right, kInk, std::nullopt);
        // Bars are proportional to the largest loss; a negative or unknown loss, or all zeros,
        // gives no bar, but its label is still drawn.
        const double w = largest > 0 && std::isfinite(bars.watts[k])
                             ? barSpan * std::max(0.0, bars.watts[k]) / largest
                             : 0;
        // The bar fills the middle 60% of its row.
        const double barTop = y + row * 0.2, barBottom = y + row * 0.8;
        if (w > 0) painter.FillRect({barLeft, barTop, barLeft + w, barBottom}, kBarColours[k]);
        painter.TextInBox({barLeft + w + kPadding, textTop, area.right - kPadding, textTop + line},
                          bars.values[k], platform::TextAlign::Left, kInk, std::nullopt);
    }
}

}  // namespace zaverin
