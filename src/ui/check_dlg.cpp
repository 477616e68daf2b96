#include "ui/check_dlg.h"

#include <iterator>

#include "calc/messages.h"
#include "persist/program_settings.h"
#include "refdata/core_geometry.h"
#include "ui/check_layout.h"
#include "ui/check_options.h"
#include "ui/frequency_story.h"
#include "ui/loss_data.h"
#include "ui/own_values_input.h"

namespace zaverin {

using platform::Notify;

namespace {
// Pixels a heading's explanation takes before it wraps.
constexpr int kHeadingHintWidth = 420;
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
        {Notify::Command, res::kBtnOwnApply, &D::OnApply},
        {Notify::SelChange, res::kComboOwnPairs, &D::OnOwnPairSelected},
        {Notify::SelChange, res::kComboCheckColumns, &D::OnColumnsSelected},
        {Notify::ClientClick, 0, &D::OnClientClick},
        {Notify::Command, kCmdSaveWaveformsAs, &D::OnSaveWaveformsAs},
        {Notify::Command, kCmdSaveNetlist, &D::OnSaveNetlist},
    });
}

void CCheckDlg::SetCalculation(const DesignNumbers& design, const PlotNumbers& plot,
                               const MaterialData& material, const std::string& coreName,
                               const std::string& materialName) {
    designNumbers_ = design;
    plotNumbers_ = plot;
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
    dx.Text(res::kEditOwnN1, ownTyped_.N1);
    dx.Text(res::kEditOwnN2, ownTyped_.N2);
    dx.Text(res::kEditOwnGap, ownTyped_.gap);
    dx.Text(res::kEditOwnAl, ownTyped_.al);
    dx.Text(res::kEditOwnLm, ownTyped_.Lm);
    dx.Text(res::kEditOwnLr, ownTyped_.Lr);
    dx.Control(res::kComboOwnPairs, pairsCombo_);
    dx.Control(res::kComboCheckColumns, columnsCombo_);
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
    try {
        ReadOwnValues(files_, kCurrentOwnValuesFile, ownSaved_);
    } catch (const std::exception& error) {
        GetHost().ReportError(error.what());
    }
    ownTyped_ = ownSaved_;
    Dialog::OnInitDialog();
    std::vector<std::string> sets;
    for (CheckColumns set : kCheckColumnSets) sets.push_back(CheckColumnsName(set));
    columnsCombo_.AddStrings(std::move(sets));
    columnsCombo_.SetCurSel(0);
    // The headings' explanations are long: they wrap.
    Hints().SetMaxTipWidth(kHeadingHintWidth);
    // Where the user last closed the window.
    ProgramSettings program;
    try {
        ReadProgramSettings(files_, program);
    } catch (const std::exception&) {
        // The start-up has told what is wrong with the file; the window takes its designed place.
    }
    if (const std::optional<platform::Rect> place = ParsePlacement(program.checkWindow)) {
        GetHost().SetWindowPlacement(*this, *place);
    } else if (const std::optional<platform::Rect> screen = GetHost().GetScreenArea(*this);
               owner_ && screen) {
        // The first time: beside the main window where the screen has room; where it has none,
        // where the desktop puts a window of the main one (over it).
        const platform::Rect size = GetClientRect();
        if (const auto beside = PlaceBeside(*owner_, size.Width(), size.Height(), *screen)) {
            GetHost().SetWindowPlacement(*this, *beside);
        }
    }
    TakeInputs();
    Recompute();
    return true;
}

bool CCheckDlg::TakeInputs() {
    // Taken whole or not at all: a refused text, here or among the own values, leaves the check
    // running with the inputs it shows, as the file keeps them.
    analysis::CheckOptions options = options_;
    if (const CheckOption* refused = TakeWindowTexts(typed_, options)) {
        MessageBox(WindowProblem(*refused), kWarningCaption);
        return false;
    }
    options.corners = typed_.corners != "0";
    if (!TakeOwnValues()) return false;
    options_ = options;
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
    KeepOwnValues();
}

void CCheckDlg::Recompute() {
    checked_ = analysis::WithOwnValues(designNumbers_, own_);
    design_ = checked_;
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
    table_ = BuildCheckTable(report_, columns_);
    bars_ = LossBarsOf(report_);
    // The own values the check ran with and the design's frequencies told together come first.
    std::string findings = OwnValuesLine(own_, checked_);
    if (!findings.empty()) findings += "\r\n\r\n";
    if (const std::string story = FrequencyStoryText(report_, plotNumbers_, fha_); !story.empty()) {
        findings += story + "\r\n\r\n";
    }
    findings += CheckWindowFindingsText(report_, design_, lossSet_);
    SetDlgItemText(res::kEditCheckFindings, findings);
    FillTurnsPairs();
    ShowPoint(wavePoint_);
    SetDlgItemText(res::kTextCheckSummary, CheckSummaryText(report_));
    Invalidate();
}

void CCheckDlg::OnColumnsSelected() {
    const int index = columnsCombo_.GetCurSel();
    if (index < 0 || index >= static_cast<int>(std::size(kCheckColumnSets))) return;
    columns_ = kCheckColumnSets[index];
    table_ = BuildCheckTable(report_, columns_);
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
