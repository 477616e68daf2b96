// The check window's losses at the worst point: a small bar chart of the copper, core, switch and
// rectifier losses of the point that loses most, with its caption. Its words and numbers are the
// check presenter's (LossBarsOf); this paints them.
#pragma once

#include <array>
#include <string>

#include "analysis/check.h"
#include "platform/painter.h"

namespace zaverin {

struct LossBars {
    bool shown = false;   // a point with losses to show
    std::string caption;  // the point, its efficiency and temperature, or why there is none
    std::array<std::string, 4> names;   // copper, core, switches, rectifier
    std::array<double, 4> watts{};      // NaN: not known
    std::array<std::string, 4> values;  // the watts as the bars are labelled
};

// The bars of the point with the highest total loss (among those with losses and a temperature).
LossBars LossBarsOf(const analysis::CheckReport& report);

// Paints the caption on the area's first line and under it a horizontal bar per loss, the
// longest the largest, each with its name on the left and its value after the bar.
void PaintLossBars(platform::Painter& painter, const LossBars& bars, const platform::RectF& area,
                   const platform::FontSpec& font);

}  // namespace zaverin
