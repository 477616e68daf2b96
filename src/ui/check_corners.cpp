#include "ui/check_corners.h"

namespace zaverin {

namespace {

constexpr double kGap = 6;  // pixels between the two halves
// Two tables side by side in the points table's width: their cells keep less room around texts.
constexpr double kCellPadding = 3;

}  // namespace

std::pair<CheckTable, CheckTable> CornersHalves(const CornersTable& t) {
    std::pair<CheckTable, CheckTable> halves;
    const std::size_t first = (t.rows.size() + 1) / 2;
    for (CheckTable* half : {&halves.first, &halves.second}) {
        half->names = t.names;
        half->units = t.units;
    }
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        CheckTableRow row;
        row.reached = true;
        row.cells = t.rows[r];
        row.worst.assign(row.cells.size(), false);
        (r < first ? halves.first : halves.second).rows.push_back(std::move(row));
    }
    return halves;
}

bool PaintCornersTable(platform::Painter& painter, const CornersTable& table,
                       const platform::RectF& area, const platform::FontSpec& font) {
    if (table.rows.empty()) return true;
    const auto [left, right] = CornersHalves(table);
    const double mid = (area.left + area.right) / 2;
    const CheckTableLayout a = PaintCheckTable(
        painter, left, {area.left, area.top, mid - kGap / 2, area.bottom}, font, kCellPadding);
    const CheckTableLayout b = PaintCheckTable(
        painter, right, {mid + kGap / 2, area.top, area.right, area.bottom}, font, kCellPadding);
    return a.fits && b.fits;
}

}  // namespace zaverin
