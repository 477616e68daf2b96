// The check window's parts on the screen: where they go for the window's size, and the painting
// of its table, its plot and the bars of the losses.
#include "ui/check_corners.h"
#include "ui/check_dlg.h"
#include "ui/check_layout.h"
#include "ui/check_plot.h"
#include "ui/waveform_view.h"

namespace zaverin {

platform::Rect CCheckDlg::TableArea() const {
    return LayOutCheckWindow(GetClientRect(), Units()).table;
}

platform::Rect CCheckDlg::PlotArea() const {
    return LayOutCheckWindow(GetClientRect(), Units()).plot;
}

platform::Rect CCheckDlg::LossesArea() const {
    return LayOutCheckWindow(GetClientRect(), Units()).losses;
}

platform::Rect CCheckDlg::CornersArea() const {
    return LayOutCheckWindow(GetClientRect(), Units()).corners;
}

void CCheckDlg::OnSize() {
    const CheckLayout layout = LayOutCheckWindow(GetClientRect(), Units());
    MoveWindow(res::kTextCheckFindingsLabel, layout.findingsLabel);
    MoveWindow(res::kEditCheckFindings, layout.findings);
    MoveWindow(res::kTextCheckPointsLabel, layout.pointsLabel);
    MoveWindow(res::kComboCheckColumns, layout.columns);
    MoveWindow(res::kTextCheckSummary, layout.summary);
    MoveWindow(res::kTextCheckCornersLabel, layout.cornersLabel);
    MoveWindow(res::kTextCheckGainLabel, layout.gainLabel);
    MoveWindow(platform::kIdCancel, layout.close);
    // The own values' row keeps its place under the table.
    for (const platform::ControlTemplate& c : Template().controls) {
        if (c.id >= res::kEditOwnN1 && c.id <= res::kTextOwnPairs) {
            MoveWindow(c.id, BottomRowPlace(c.rect, GetClientRect(), Units()));
        }
    }
    Invalidate();  // the table and the plot
}

platform::FontSpec CCheckDlg::TableFont() const {
    platform::FontSpec font;
    font.family = "DejaVu Sans";
    font.cellHeight = Units().baseY;
    return font;
}

platform::Drawing CCheckDlg::PlotDrawing() const {
    const platform::Rect area = PlotArea();
    if (wavePoint_ >= 0) return WaveformDrawing(waves_, {area.Width(), area.Height()});
    return CheckPlotDrawing(gain_, {area.Width(), area.Height()});
}

void CCheckDlg::OnPaint(const platform::Event& event) {
    if (event.painter == nullptr) return;
    const platform::Rect t = TableArea();
    const platform::RectF tableArea{static_cast<double>(t.left), static_cast<double>(t.top),
                                    static_cast<double>(t.right), static_cast<double>(t.bottom)};
    // A set of many columns keeps less room around its texts where that lets it fit.
    double padding = kCheckCellPadding;
    for (double tighter : {kCheckCellPadding, 3.0, 2.0}) {
        padding = tighter;
        if (LayoutCheckTable(*event.painter, table_, tableArea, TableFont(), padding).fits) break;
    }
    tableLayout_ = PaintCheckTable(*event.painter, table_, tableArea, TableFont(), padding);
    // Each heading of the table explains its column when the pointer rests on it.
    std::vector<platform::AreaHint> headings;
    for (std::size_t c = 0; c < tableLayout_.columnLeft.size() && c < table_.tips.size(); ++c) {
        const double left = tableLayout_.columnLeft[c];
        headings.push_back(
            {{static_cast<int>(left), t.top, static_cast<int>(left + tableLayout_.columnWidth[c]),
              t.top + static_cast<int>(tableLayout_.headerHeight)},
             table_.tips[c]});
    }
    Hints().SetAreaTools(std::move(headings));
    const platform::Rect p = PlotArea();
    if (wavePoint_ >= 0) {
        PaintWaveforms(*event.painter, waves_, {p.Width(), p.Height()},
                       {static_cast<double>(p.left), static_cast<double>(p.top)});
    } else {
        PaintCheckPlot(*event.painter, gain_, {p.Width(), p.Height()},
                       {static_cast<double>(p.left), static_cast<double>(p.top)});
    }
    const platform::Rect c = CornersArea();
    PaintCornersTable(*event.painter, cornersTable_,
                      {static_cast<double>(c.left), static_cast<double>(c.top),
                       static_cast<double>(c.right), static_cast<double>(c.bottom)},
                      TableFont());
    const platform::Rect l = LossesArea();
    PaintLossBars(*event.painter, bars_,
                  {static_cast<double>(l.left), static_cast<double>(l.top),
                   static_cast<double>(l.right), static_cast<double>(l.bottom)},
                  TableFont());
}

}  // namespace zaverin
