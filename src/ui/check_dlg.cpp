#include "ui/check_dlg.h"

#include <array>

#include "calc/messages.h"
#include "persist/program_settings.h"
#include "text/catalogue.h"
#include "ui/check_layout.h"
#include "ui/check_options.h"
#include "ui/check_plot.h"

namespace zaverin {

namespace {

using platform::Event;
using platform::Notify;

template <text::Language L>
constexpr std::array kContextMenu = std::to_array<res::MenuItem>({
    {kCmdCopyCheckTable, text::kCheckCopyTable.In(L)},
    {kCmdCopyCheckPlot, text::kCheckCopyPlot.In(L)},
    {kCmdSaveCheckPlotAs, text::kCheckSavePlotAs.In(L)},
});

}  // namespace

CCheckDlg::CCheckDlg(platform::Host& host, FileSystem& files)
    : Dialog(host, res::kCheckDialog),
      files_(files),
      settings_(DefaultCheckSettings()),
      typed_(settings_),
      options_(DefaultCheckOptions()) {
    using D = CCheckDlg;
    SetMessageMap<D>({
        {Notify::Command, res::kBtnCheckApply, &D::OnApply},
        {Notify::Paint, 0, &D::OnPaint},
        {Notify::ContextMenu, 0, &D::OnContextMenu},
        {Notify::Size, 0, &D::OnSize},
        {Notify::Command, kCmdCopyCheckTable, &D::OnCopyTable},
        {Notify::Command, kCmdCopyCheckPlot, &D::OnCopyPlot},
        {Notify::Command, kCmdSaveCheckPlotAs, &D::OnSavePlotAs},
    });
}

std::span<const res::MenuItem> CCheckDlg::ContextMenuItems() {
    if (text::CurrentLanguage() == text::Language::English) {
        return kContextMenu<text::Language::English>;
    }
    return kContextMenu<text::Language::Russian>;
}

void CCheckDlg::SetCalculation(const DesignNumbers& design, const PlotNumbers& plot,
                               const MaterialData& material) {
    design_ = design;
    fha_ = plot;
    material_ = material;
    if (created() && !ended()) Recompute();
}

void CCheckDlg::DoDataExchange(platform::DataExchange& dx) {
    for (const CheckOption& option : CheckOptionsTable()) {
        dx.Text(option.control, typed_.*option.text);
    }
}

bool CCheckDlg::OnInitDialog() {
    try {
        ReadCheckSettings(files_, settings_);
    } catch (const std::exception& error) {
        // The window still opens, with the inputs it has by default.
        GetHost().ReportError(error.what());
    }
    typed_ = settings_;
    Dialog::OnInitDialog();
    // Where the user last closed the window.
    ProgramSettings program;
    try {
        ReadProgramSettings(files_, program);
    } catch (const std::exception&) {
        // The start-up has told what is wrong with the file; the window takes its
        // designed place.
    }
    if (const std::optional<platform::Rect> place = ParsePlacement(program.checkWindow)) {
        GetHost().SetWindowPlacement(*this, *place);
    }
    TakeInputs();
    Recompute();
    return true;
}

bool CCheckDlg::TakeInputs() {
    if (const CheckOption* refused = TakeWindowTexts(typed_, options_)) {
        MessageBox(WindowProblem(*refused), kWarningCaption);
        return false;
    }
    return true;
}

void CCheckDlg::OnApply() {
    UpdateData(true);
    if (!TakeInputs()) return;
    Recompute();
    if (typed_ != settings_) {
        WriteCheckSettings(files_, typed_);
        settings_ = typed_;
    }
}

void CCheckDlg::Recompute() {
    report_ = analysis::RunCheck(design_, fha_, material_, options_);
    gain_ = analysis::SampleCheckGain(design_, fha_, report_, options_);
    table_ = BuildCheckTable(report_);
    SetDlgItemText(res::kEditCheckFindings, CheckFindingsText(report_, design_));
    SetDlgItemText(res::kTextCheckSummary, CheckSummaryText(report_));
    Invalidate();
}

platform::Rect CCheckDlg::TableArea() const {
    return LayOutCheckWindow(GetClientRect(), Units()).table;
}

platform::Rect CCheckDlg::PlotArea() const {
    return LayOutCheckWindow(GetClientRect(), Units()).plot;
}

void CCheckDlg::OnSize() {
    const CheckLayout layout = LayOutCheckWindow(GetClientRect(), Units());
    MoveWindow(res::kTextCheckFindingsLabel, layout.findingsLabel);
    MoveWindow(res::kEditCheckFindings, layout.findings);
    MoveWindow(res::kTextCheckPointsLabel, layout.pointsLabel);
    MoveWindow(res::kTextCheckSummary, layout.summary);
    MoveWindow(res::kTextCheckGainLabel, layout.gainLabel);
    MoveWindow(platform::kIdCancel, layout.close);
    Invalidate();  // the table and the plot
}

void CCheckDlg::OnCancel() {
    // The window is closed (its button, Escape, its close box, or the program's
    // exit): its place and size are kept for the next time it opens.
    if (const std::optional<platform::Rect> place = GetHost().GetWindowPlacement(*this)) {
        try {
            RememberCheckWindow(files_, PlacementText(*place));
        } catch (const std::exception& error) {
            GetHost().ReportError(error.what());
        }
    }
    Dialog::OnCancel();
}

platform::FontSpec CCheckDlg::TableFont() const {
    platform::FontSpec font;
    font.family = "DejaVu Sans";
    font.cellHeight = Units().baseY;
    return font;
}

platform::Drawing CCheckDlg::PlotDrawing() const {
    const platform::Rect area = PlotArea();
    return CheckPlotDrawing(gain_, {area.Width(), area.Height()});
}

void CCheckDlg::OnPaint(const Event& event) {
    if (event.painter == nullptr) return;
    const platform::Rect t = TableArea();
    PaintCheckTable(*event.painter, table_,
                    {static_cast<double>(t.left), static_cast<double>(t.top),
                     static_cast<double>(t.right), static_cast<double>(t.bottom)},
                    TableFont());
    const platform::Rect p = PlotArea();
    PaintCheckPlot(*event.painter, gain_, {p.Width(), p.Height()},
                   {static_cast<double>(p.left), static_cast<double>(p.top)});
}

void CCheckDlg::OnContextMenu() {
    const int command = GetHost().TrackPopupMenu(*this, ContextMenuItems());
    if (command != 0) Command(command);
}

void CCheckDlg::OnCopyTable() {
    if (!GetHost().CopyText(CheckTableText(table_))) {
        MessageBox(text::kCheckCopyFailed, text::kErrorCaption);
    }
}

void CCheckDlg::OnCopyPlot() {
    if (!GetHost().CopyDrawing(PlotDrawing())) {
        MessageBox(text::kCheckCopyFailed, text::kErrorCaption);
    }
}

void CCheckDlg::OnSavePlotAs() {
    GetHost().SaveDrawingAs(*this, PlotDrawing(), text::kCheckPictureFileName);
}

}  // namespace zaverin
