// The painting of the check window's worst values over the tolerance corners: the presenter's
// rows (ui/check_presenter.h, BuildCornersTable) in two tables side by side, each drawn as the
// table of operating points is.
#pragma once

#include "platform/painter.h"
#include "ui/check_presenter.h"
#include "ui/check_table.h"

namespace zaverin {

// The two halves of the rows (the first gets the odd one), as tables of the check window.
std::pair<CheckTable, CheckTable> CornersHalves(const CornersTable& table);

// Paints the halves into the left and the right half of the area; nothing without rows. Whether
// both fit.
bool PaintCornersTable(platform::Painter& painter, const CornersTable& table,
                       const platform::RectF& area, const platform::FontSpec& font);

}  // namespace zaverin
