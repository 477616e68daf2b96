#include "ui/check_dlg.h"

#include "calc/messages.h"
#include "persist/program_settings.h"
#include "refdata/core_geometry.h"
#include "ui/check_layout.h"
#include "ui/check_options.h"
#include "ui/loss_data.h"

namespace zaverin {

using platform::Notify;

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

void CCheckDlg::SetCalculation(const DesignNumbers& design, const PlotNumbers& plot,
                               const MaterialData& material, const std::string& coreName,
                               const std::string& materialName) {
    design_ = design;
    fha_ = plot;
    material_ = material;
    lossSet_ = CoreSetName(coreName);
    losses_ = {};
    try {
        losses_ = ReadLossData(files_, coreName, materialName);
    } catch (const std::exception& error) {
        // The check still runs, without the losses.
        GetHost().ReportError(error.what());
    }
    if (created() && !ended()) Recompute();
}

void CCheckDlg::DoDataExchange(platform::DataExchange& dx) {
    for (const CheckOption& option : CheckOptionsTable()) {
        dx.Text(option.control, typed_.*option.text);
    }
    int corners = typed_.corners == "0" ? 0 : 1;
    dx.Check(res::kCheckCheckCorners, corners);
    if (dx.fromControls()) typed_.corners = corners ? "1" : "0";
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
        // The start-up has told what is wrong with the file; the window takes its designed place.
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
    options_.corners = typed_.corners != "0";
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
    analysis::CheckWithCorners checked =
        analysis::RunCheckWithCorners(design_, fha_, material_, options_, losses_);
    report_ = std::move(checked.check);
    corners_ = std::move(checked.corners);
    gain_ = analysis::SampleCheckGain(design_, fha_, report_, options_);
    gain_.cornerRangeFound = corners_.rangeFound;
    gain_.cornerLow_Hz = corners_.fLow_Hz;
    gain_.cornerHigh_Hz = corners_.fHigh_Hz;
    cornersTable_ = BuildCornersTable(corners_);
    SetDlgItemText(res::kTextCheckCornersLabel, report_.computed ? cornersTable_.line : "");
    table_ = BuildCheckTable(report_);
    bars_ = LossBarsOf(report_);
    SetDlgItemText(res::kEditCheckFindings, CheckWindowFindingsText(report_, design_, lossSet_));
    SetDlgItemText(res::kTextCheckSummary, CheckSummaryText(report_));
    Invalidate();
}

void CCheckDlg::OnCancel() {
    // The window is closed (its button, Escape, its close box, or the program's exit): its place
    // and size are kept for the next time it opens.
    if (const std::optional<platform::Rect> place = GetHost().GetWindowPlacement(*this)) {
        try {
            RememberCheckWindow(files_, PlacementText(*place));
        } catch (const std::exception& error) {
            GetHost().ReportError(error.what());
        }
    }
    Dialog::OnCancel();
}

}  // namespace zaverin
