// The painting of the check window's table of operating points; its cells, the worst value of each
// column and its text are the check presenter's (ui/check_presenter.h).
#pragma once

#include <vector>

#include "platform/painter.h"
#include "ui/check_presenter.h"

namespace zaverin {

// Pixels left and right of a cell's text.
inline constexpr double kCheckCellPadding = 5;

struct CheckTableLayout {
    std::vector<double> columnLeft, columnWidth;
    double headerHeight = 0, rowHeight = 0;
    double padding = kCheckCellPadding;  // left and right of a cell's text
    bool fits = false;  // every column's widest text and every row fit into the area
};

// Column widths from the widest text of each column, the area's spare width shared out; row
// height from the font, no more than the area allows.
// `padding`: pixels left and right of a cell's text (a table pressed for room takes less).
CheckTableLayout LayoutCheckTable(platform::Painter& painter, const CheckTable& table,
                                  const platform::RectF& area, const platform::FontSpec& font,
                                  double padding = kCheckCellPadding);

// Paints the table into the area: white cells, grid, the header in bold, numbers right-aligned,
// the worst values in bold on a pale red ground, unreachable rows with their note in red.
CheckTableLayout PaintCheckTable(platform::Painter& painter, const CheckTable& table,
                                 const platform::RectF& area, const platform::FontSpec& font,
                                 double padding = kCheckCellPadding);

}  // namespace zaverin
