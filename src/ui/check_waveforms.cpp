// The check window's chosen operating point: a click on a row of the table shows that point's
// waveforms where the gain plot was (a click on them brings the plot back), and the context menu
// saves them (CSV, PNG or SVG) or the point's SPICE netlist through the save dialog.
#include <sstream>

#include "analysis/spice_netlist.h"
#include "calc/messages.h"
#include "text/catalogue.h"
#include "ui/check_dlg.h"
#include "ui/netlist_presenter.h"
#include "ui/waveform_view.h"

namespace zaverin {

void CCheckDlg::OnClientClick(const platform::Event& event) {
    if (!event.area) return;
    const int x = event.area->left, y = event.area->top;
    const platform::Rect table = TableArea();
    const platform::Rect plot = PlotArea();
    if (x >= plot.left && x < plot.right && y >= plot.top && y < plot.bottom) {
        if (wavePoint_ >= 0) ShowPoint(-1);
        return;
    }
    if (x < table.left || x >= table.right || !(tableLayout_.rowHeight > 0)) return;
    const double below = y - table.top - tableLayout_.headerHeight;
    if (below < 0) return;
    const int row = static_cast<int>(below / tableLayout_.rowHeight);
    if (row < static_cast<int>(report_.points.size())) ShowPoint(row);
}

void CCheckDlg::ShowPoint(int index) {
    wavePoint_ = index >= 0 && index < static_cast<int>(report_.points.size()) ? index : -1;
    waves_ = {};
    if (wavePoint_ >= 0) {
        const analysis::OperatingPoint& p = report_.points[static_cast<std::size_t>(wavePoint_)];
        waves_ = analysis::WaveformsOf(design_, material_, p.supply, p.load, options_.cossPf);
    }
    SetDlgItemText(res::kTextCheckGainLabel,
                   wavePoint_ >= 0 ? text::kCheckGainOrWave : text::kCheckGainLabel);
    Invalidate();
}

void CCheckDlg::OnSaveWaveformsAs() {
    if (wavePoint_ < 0) {
        MessageBox(text::kCheckChoosePoint, kWarningCaption);
        return;
    }
    const std::string filters[] = {std::string(text::kCsvFilter), "PNG (*.png)", "SVG (*.svg)"};
    const std::optional<std::string> name =
        GetHost().ChooseSaveFile(*this, text::kSaveFileCaption, text::kWaveFileName, filters);
    if (!name) return;
    if (WaveformFileOf(*name) == WaveformFile::Csv) {
        std::ostringstream csv;
        WriteWaveformCsv(csv, waves_);
        files_.ReplaceFile(*name, csv.str());
        return;
    }
    const platform::Rect area = PlotArea();
    GetHost().WriteDrawing(WaveformDrawing(waves_, {area.Width(), area.Height()}), *name);
}

void CCheckDlg::OnSaveNetlist() {
    if (wavePoint_ < 0) {
        MessageBox(text::kCheckChoosePoint, kWarningCaption);
        return;
    }
    const analysis::OperatingPoint& p = report_.points[static_cast<std::size_t>(wavePoint_)];
    analysis::NetlistRequest request;
    request.supply = p.supply;
    request.load = p.load;
    request.cossPf = options_.cossPf;
    analysis::NetlistProblem problem = analysis::NetlistProblem::None;
    const analysis::Netlist netlist = analysis::WriteSpiceNetlist(design_, request, &problem);
    if (!netlist.ok) {
        MessageBox(NetlistProblemText(problem), kWarningCaption);
        return;
    }
    const std::string filters[] = {std::string(text::kNetlistFilter)};
    const std::optional<std::string> name =
        GetHost().ChooseSaveFile(*this, text::kSaveFileCaption, text::kNetlistFileName, filters);
    if (name) files_.ReplaceFile(*name, netlist.text);
}

}  // namespace zaverin
