// The check window: how the converter of the last calculation will really run, beside the
// designed numbers. A modeless window of the main one: it shows the findings, the operating
// points and the exact gain beside the first-harmonic curve, the worst values over the tolerance
// corners, and is refreshed after every calculation while it is open. Its own inputs (the check's
// options table: Coss, the loads, the tolerances; whether the corners are computed) live in
// "ZaverinCheck.ini". Its words are the check presenter's.
#pragma once

#include <span>
#include <string>

#include "analysis/check.h"
#include "analysis/check_gain.h"
#include "analysis/corners.h"
#include "analysis/finding_advice.h"
#include "analysis/own_values.h"
#include "analysis/waveforms.h"
#include "calc/design.h"
#include "calc/records.h"
#include "persist/check_settings.h"
#include "persist/file_system.h"
#include "persist/own_values_file.h"
#include "platform/dialog.h"
#include "resource.h"
#include "ui/check_losses.h"
#include "ui/check_presenter.h"
#include "ui/check_table.h"

namespace zaverin {

// The commands of the window's context menu.
inline constexpr int kCmdCopyCheckTable = 32795;
inline constexpr int kCmdCopyCheckPlot = 32796;
inline constexpr int kCmdSaveCheckPlotAs = 32797;
inline constexpr int kCmdSaveWaveformsAs = 32798;
inline constexpr int kCmdSaveNetlist = 32799;

class CCheckDlg : public platform::Dialog {
  public:
    CCheckDlg(platform::Host& host, FileSystem& files);

    // The numbers of a calculation (copied). Once the window is open, the check runs again on
    // them and the window shows the new results; no calculation of the design is made here.
    // With the names of the core and the material, the check also computes the losses from the
    // core set's winding space and the material's temperature coefficients in the working folder.
    void SetCalculation(const DesignNumbers& design, const PlotNumbers& plot,
                        const MaterialData& material, const std::string& coreName = {},
                        const std::string& materialName = {});

    // Where the main window is (as the host places windows), for a window that opens with no
    // place of its own remembered: beside it where the screen has room, never over its inputs.
    void SetOwnerPlacement(const std::optional<platform::Rect>& owner) { owner_ = owner; }

    // The designer's own values of the design in the window, as typed: shown in their row and
    // applied (a loaded design's come from the file beside it), kept in "Zaverin.own".
    void SetOwnValueTexts(const OwnValueTexts& texts);
    const OwnValueTexts& ownValueTexts() const { return ownSaved_; }
    const analysis::OwnValues& ownValues() const { return own_; }
    // The design the check ran on: the calculation's with the own values put over it.
    const DesignNumbers& checkedDesign() const { return checked_; }
    // The turn pairs the findings propose, as the row's list shows them.
    const std::vector<analysis::TurnsPair>& turnsPairs() const { return pairs_; }

    // The operating point whose waveforms the plot's place shows (a row of the table clicked;
    // -1: the gain plot), and its waveforms.
    int chosenPoint() const { return wavePoint_; }
    const analysis::PointWaveforms& waveforms() const { return waves_; }

    const analysis::CheckReport& report() const { return report_; }
    const analysis::CheckOptions& options() const { return options_; }
    const CheckSettings& settings() const { return settings_; }
    const CheckTable& table() const { return table_; }
    // Which quantities the table shows (the list over it).
    CheckColumns columns() const { return columns_; }
    const analysis::CornerReport& corners() const { return corners_; }
    const CornersTable& cornersTable() const { return cornersTable_; }
    const analysis::CheckGainData& gain() const { return gain_; }
    const LossBars& lossBars() const { return bars_; }
    // The findings as the window shows them.
    std::string FindingsText() const { return GetDlgItemText(res::kEditCheckFindings); }

    // Where the table and the plot are painted, in pixels of the client area.
    platform::Rect TableArea() const;
    platform::Rect PlotArea() const;
    platform::Rect LossesArea() const;
    platform::Rect CornersArea() const;
    // The plot as a picture of the plot area's size, for the clipboard and for files.
    platform::Drawing PlotDrawing() const;
    // The font of the table: the dialog font's height.
    platform::FontSpec TableFont() const;

    static std::span<const res::MenuItem> ContextMenuItems();

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnCancel() override;

  private:
    void OnApply();
    void OnPaint(const platform::Event& event);
    void OnContextMenu();
    // The window took another size: its parts move (check_layout.h).
    void OnSize();
    void OnCopyTable();
    void OnCopyPlot();
    void OnSavePlotAs();
    // The waveforms and the netlist of the chosen point (check_waveforms.cpp).
    void OnClientClick(const platform::Event& event);
    void ShowPoint(int index);
    void OnSaveWaveformsAs();
    void OnSaveNetlist();

    // Takes the inputs' texts into the options; false (with a message) when one is not valid.
    bool TakeInputs();
    // The own values' part of it (check_own_values.cpp).
    bool TakeOwnValues();
    void KeepOwnValues();
    void FillTurnsPairs();
    void OnOwnPairSelected();
    void OnColumnsSelected();
    void Recompute();

    FileSystem& files_;
    std::optional<platform::Rect> owner_;  // the main window's place
    CheckSettings settings_;               // as last read from or written to the file
    CheckSettings typed_;                  // the fields' texts
    analysis::CheckOptions options_;

    OwnValueTexts ownTyped_;  // the row's texts
    OwnValueTexts ownSaved_;  // as last read from or written to "Zaverin.own"
    analysis::OwnValues own_;
    DesignNumbers designNumbers_;  // the calculation's
    DesignNumbers checked_;        // with the own values
    PlotNumbers plotNumbers_;      // the calculation's first-harmonic numbers (Fmin)
    std::vector<analysis::TurnsPair> pairs_;
    platform::ComboBox pairsCombo_;

    analysis::SiDesign design_;
    analysis::SiFha fha_;
    MaterialData material_;
    analysis::LossData losses_;
    std::string lossSet_;  // the core set the losses are of

    int wavePoint_ = -1;
    analysis::PointWaveforms waves_;
    CheckTableLayout tableLayout_;  // as last painted: where the rows are

    analysis::CheckReport report_;
    analysis::CheckGainData gain_;
    CheckTable table_;
    CheckColumns columns_ = CheckColumns::Main;
    platform::ComboBox columnsCombo_;
    LossBars bars_;
    analysis::CornerReport corners_;
    CornersTable cornersTable_;
};

}  // namespace zaverin
