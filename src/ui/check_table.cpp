/*
 * Lays out and paints the check's table of operating points with a platform painter.
 * LayoutCheckTable measures every heading and cell to size the columns, spreads any spare width
 * evenly, picks a row height and reports whether the table fits. PaintCheckTable runs it first and
 * draws from the layout it returns: the shaded two-line header, the cells with worst values bold
 * on a tinted ground, and the notes of unreached rows across the non-key columns. It finishes with
 * a grid that leaves those notes uncut. The painter's font changes as it goes and is left as last
 * set.
 */
#include "ui/check_table.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zaverin {

namespace {

using platform::Color;
using platform::RectF;

constexpr Color kInk{0, 0, 0};
constexpr Color kGrid{160, 160, 160};
constexpr Color kHeaderGround{232, 232, 232};
constexpr Color kWorstGround{255, 215, 215};
constexpr Color kWhiteGround{255, 255, 255};
constexpr Color kNoteInk{190, 0, 0};
constexpr int kBold = 700;

}  // namespace

CheckTableLayout LayoutCheckTable(platform::Painter& painter, const CheckTable& t,
                                  const RectF& area, const platform::FontSpec& font,
                                  double padding) {
    CheckTableLayout layout;
    layout.padding = padding;
    const std::size_t columns = t.names.size();
    std::vector<double> widths(columns, 0);
    // Headings are painted bold, so the widths and the line height come from the bold font.
    platform::FontSpec bold = font;
    bold.weight = kBold;
    painter.SetFont(bold);
    double lineHeight = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        for (const std::string& s : {t.names[c], t.units[c]}) {
            const platform::SizeF size = painter.MeasureText(s);
            widths[c] = std::max(widths[c], size.width);
            lineHeight = std::max(lineHeight, size.height);
        }
        // Worst values are bold too.
        for (const CheckTableRow& row : t.rows) {
            // A row with fewer cells than columns (an unreachable point keeps only its key cells)
            // adds nothing to the later columns.
            if (c < row.cells.size()) {
                widths[c] = std::max(widths[c], painter.MeasureText(row.cells[c]).width);
            }
        }
    }
    // Each column gets padding on both sides; needed is the table's natural width.
    double needed = 0;
    for (double& w : widths) {
        w += 2 * padding;
        needed += w;
    }
    double noteWidth = 0;
    painter.SetFont(font);
    for (const CheckTableRow& row : t.rows) {
        if (!row.reached) noteWidth = std::max(noteWidth, painter.MeasureText(row.note).width);
    }
    const std::size_t keys = std::min(t.keyColumns, columns);
    double rest = 0, keyWidth = 0;
    for (std::size_t c = 0; c < columns; ++c) (c < keys ? keyWidth : rest) += widths[c];
    // A note runs from the first non-key column to the table's right edge, so it fits if it is no
    // wider than the larger of the non-key columns' measured width and the room the area leaves
    // beside the key columns.
    const bool notesFit = noteWidth + 2 * padding <= std::max(rest, area.Width() - keyWidth);
    const double spare = area.Width() - needed;
    double x = area.left;
    for (std::size_t c = 0; c < columns; ++c) {
        // Spare width is shared equally: an area 600 wide with a natural width of 500 over 5
        // columns widens each by 20. When the area is too narrow, the columns keep their natural
        // widths and the table runs past the area's right edge.
        const double w = widths[c] + (spare > 0 ? spare / static_cast<double>(columns) : 0);
        layout.columnLeft.push_back(x);
        layout.columnWidth.push_back(w);
        x += w;
    }
    // Two lines for name and unit, plus 3 above and 3 below, which PaintCheckTable takes back by
    // subtracting 6.
    layout.headerHeight = 2 * lineHeight + 6;
    // At least one row, so an empty table does not divide by zero.
    const double rows = static_cast<double>(std::max<std::size_t>(t.rows.size(), 1));
    layout.rowHeight =
        std::min(lineHeight + 8, std::floor((area.Height() - layout.headerHeight) / rows));
    // fits is only reported; the table is painted the same way when it is false.
    layout.fits = spare >= 0 && notesFit && layout.rowHeight >= lineHeight;
    return layout;
}

CheckTableLayout PaintCheckTable(platform::Painter& painter, const CheckTable& t, const RectF& area,
                                 const platform::FontSpec& font, double padding) {
    const CheckTableLayout layout = LayoutCheckTable(painter, t, area, font, padding);
    const std::size_t columns = t.names.size();
    // Without columns the layout has no column positions for back() below.
    if (columns == 0) return layout;
    const std::size_t keys = std::min(t.keyColumns, columns);
    platform::FontSpec bold = font;
    bold.weight = kBold;
    // right is the last column's edge, which may lie past the area when the columns do not fit.
    const double right = layout.columnLeft.back() + layout.columnWidth.back();
    const double bottom =
        area.top + layout.headerHeight + layout.rowHeight * static_cast<double>(t.rows.size());
    painter.FillRect({area.left, area.top, right, area.top + layout.headerHeight}, kHeaderGround);
    painter.FillRect({area.left, area.top + layout.headerHeight, right, bottom}, kWhiteGround);

    painter.SetFont(bold);
    const double line = (layout.headerHeight - 6) / 2;
    for (std::size_t c = 0; c < columns; ++c) {
        const RectF cell{layout.columnLeft[c], area.top + 3,
                         layout.columnLeft[c] + layout.columnWidth[c], area.top + 3 + line};
        painter.TextInBox(cell, t.names[c], platform::TextAlign::Centre, kInk, std::nullopt);
        const RectF unit{cell.left, cell.top + line, cell.right, cell.bottom + line};
        painter.TextInBox(unit, t.units[c], platform::TextAlign::Centre, kInk, std::nullopt);
    }
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const CheckTableRow& row = t.rows[r];
        const double top =
            area.top + layout.headerHeight + layout.rowHeight * static_cast<double>(r);
        // Centres the single text line vertically in the row.
        const double textTop = top + (layout.rowHeight - line) / 2;
        for (std::size_t c = 0; c < row.cells.size() && c < columns; ++c) {
            const double left = layout.columnLeft[c], width = layout.columnWidth[c];
            // worst is indexed along cells, so it must be at least as long as cells. The ground is
            // inset by one so it leaves the grid lines on the cell's top and left visible.
            if (row.worst[c]) {
                painter.FillRect({left + 1, top + 1, left + width, top + layout.rowHeight},
                                 kWorstGround);
            }
            painter.SetFont(row.worst[c] ? bold : font);
            const RectF box{left + layout.padding, textTop, left + width - layout.padding,
                            textTop + line};
            // Columns beyond the wordy list count as numbers and are right-aligned.
            painter.TextInBox(box, row.cells[c],
                              c < t.wordy.size() && t.wordy[c] ? platform::TextAlign::Left
                                                               : platform::TextAlign::Right,
                              kInk, std::nullopt);
        }
        // With no non-key column there is no room for the note, so it is not painted.
        if (!row.reached && columns > keys) {
            painter.SetFont(font);
            const RectF box{layout.columnLeft[keys] + layout.padding, textTop,
                            right - layout.padding, textTop + line};
            painter.TextInBox(box, row.note, platform::TextAlign::Left, kNoteInk, std::nullopt);
        }
    }
    // The grid: every row, the columns through the numbers, and the frame.
    const platform::Pen pen{1, kGrid};
    for (std::size_t r = 0; r <= t.rows.size(); ++r) {
        // Floored and shifted by half a pixel so each one-pixel line lands on one row of pixels; r
        // = 0 is the header's bottom and the last r is the table's bottom.
        const double y =
            std::floor(area.top + layout.headerHeight + layout.rowHeight * static_cast<double>(r)) +
            0.5;
        painter.Line({area.left, y}, {right, y}, pen);
    }
    painter.Line({area.left, area.top + 0.5}, {right, area.top + 0.5}, pen);
    for (std::size_t c = 0; c <= columns; ++c) {
        const double x = std::floor(c < columns ? layout.columnLeft[c] : right) + 0.5;
        // The key columns' edges, the edge where notes begin (c == keys) and the right frame run
        // the full height.
        const bool throughNotes = c <= keys || c == columns;
        if (throughNotes) {
            painter.Line({x, area.top}, {x, bottom}, pen);
            continue;
        }
        // Unreachable rows carry their note across these columns.
        double y = area.top;
        // Draws from y to the top of each unreachable row, then skips past that row; the pass at r
        // == rows.size() draws the last segment down to the bottom. With three rows and row 1
        // unreachable, this gives one segment from the top to row 1's top and another from row 2's
        // top to the bottom.
        for (std::size_t r = 0; r <= t.rows.size(); ++r) {
            const double rowTop =
                area.top + layout.headerHeight + layout.rowHeight * static_cast<double>(r);
            if (r == t.rows.size() || !t.rows[r].reached) {
                painter.Line({x, y}, {x, rowTop}, pen);
                y = rowTop + layout.rowHeight;
            }
        }
    }
    return layout;
}

}  // namespace zaverin
