/*
 * Runs the main window's start-up, its input rules and its calculation. The constructor routes
 * each control's commands, selection changes and paint to a handler, and DoDataExchange moves the
 * fields between the controls and in_/out_ by the field tables. OnInitDialog runs the start-up
 * steps in a fixed order: stale files, hints, the design read, materials, wires, the core database
 * and the core selection. Each step is guarded so that an exception is reported and the next step
 * still runs. OnCalculate reads the controls, runs the calculation through a port that shows its
 * messages in boxes, and writes the results back when the calculation completes; OnExit writes the
 * autosave file before closing.
 */
#include "ui/zaverin_dlg.h"

#include "calc/design_fields.h"
#include "calc/input_rules.h"
#include "calc/messages.h"
#include "calc/number.h"
#include "persist/design_file.h"
#include "refdata/core_database.h"
#include "refdata/materials.h"
#include "refdata/wire_table.h"
#include "resource.h"
#include "text/catalogue.h"
#include "ui/advise_dlg.h"
#include "ui/check_dlg.h"
#include "ui/main_hints.h"

namespace zaverin {

namespace {

using platform::DataExchange;
using platform::Event;
using platform::MapEntry;
using platform::Notify;
namespace id = res;

using text::kAlCaption;
using text::kExitWriteFailedQuestion;
using text::kGapCaption;
// In the AL mode the unit beside this field is cleared instead, so this unit is shown only for the
// gap.
constexpr const text::Text& kGapUnit = text::kUnitMm;

// The edits of the core data and dimensions: enabled only while a core is added to the database.
constexpr int kCoreFieldIds[] = {id::kEditMu,   id::kEditDimA, id::kEditDimB, id::kEditDimC,
                                 id::kEditDimD, id::kEditDimH, id::kEditDimh, id::kEditDimI,
                                 id::kEditAe,   id::kEditAn,   id::kEditLe,   id::kEditVe};

// The calculation's messages go to the window's message boxes; before its stopping warning the
// window shows the whole set.
class WindowCalcPort : public CalcPort {
  public:
    explicit WindowCalcPort(platform::Dialog& dialog) : dialog_(dialog) {}
    // The platform's MessageBox takes the text first and the caption second, the reverse of this
    // method's order.
    void ShowMessage(const std::string& caption, const std::string& text) override {
        dialog_.MessageBox(text, caption);
    }
    // Writes in_ and out_ into the controls, so the values computed so far are visible behind the
    // warning.
    void PushBeforeStop() override { dialog_.UpdateData(false); }

  private:
    // The port only borrows the window; OnCalculate keeps it on its stack for one run.
    platform::Dialog& dialog_;
};

}  // namespace

CZaverinDlg::CZaverinDlg(platform::Host& host, FileSystem& files, StartupOptions options)
    : Dialog(host, id::kMainDialog), files_(files), options_(std::move(options)) {
    using D = CZaverinDlg;
    // Both OK and the diameters box recalculate; all six shape radios share one handler; the core
    // combo has separate handlers for typing and for picking from the list.
    SetMessageMap<D>({
        {Notify::Command, id::kIdOk, &D::OnCalculate},
        {Notify::Command, id::kIdCancel, &D::OnExit},
        {Notify::Command, id::kCheckUseDiameters, &D::OnCalculate},
        {Notify::Command, id::kRadioShapeE, &D::OnShapeChange},
        {Notify::Command, id::kRadioShapeEI, &D::OnShapeChange},
        {Notify::Command, id::kRadioShapeER, &D::OnShapeChange},
        {Notify::Command, id::kRadioShapeETD, &D::OnShapeChange},
        {Notify::Command, id::kRadioShapeR, &D::OnShapeChange},
        {Notify::Command, id::kRadioShapeOther, &D::OnShapeChange},
        {Notify::Command, id::kRadioTL494, &D::OnDriverTL494},
        {Notify::Command, id::kRadioIR2153, &D::OnDriverIR2153},
        {Notify::Command, id::kRadioUnas, &D::OnTransistorUnas},
        {Notify::Command, id::kRadioRds, &D::OnTransistorRds},
        {Notify::Command, id::kRadioGap, &D::OnGapMode},
        {Notify::Command, id::kRadioAL, &D::OnAlMode},
        {Notify::Command, id::kRadioDc, &D::OnDirectSupply},
        {Notify::Command, id::kRadioMains, &D::OnMainsSupply},
        {Notify::EditChange, id::kComboCore, &D::OnCoreEditChange},
        {Notify::SelChange, id::kComboCore, &D::OnCoreSelChange},
        {Notify::SelChange, id::kComboMaterial, &D::OnMaterialSelChange},
        {Notify::EditChange, id::kEditKo, &D::OnFillFactorChange},
        {Notify::EditChange, id::kEditKi, &D::OnDutyCycleChange},
        {Notify::Command, id::kCmdTransferPlot, &D::OnTransferPlot},
        {Notify::Command, id::kCmdCheck, &D::OnCheck},
        {Notify::Command, id::kCmdAdvise, &D::OnAdvise},
        {Notify::Command, id::kCmdReport, &D::OnReport},
        {Notify::Command, id::kCmdHelp, &D::OnHelp},
        {Notify::Command, id::kCmdSchematic, &D::OnSchematic},
        {Notify::Command, id::kCmdAbout, &D::OnAbout},
        {Notify::Command, id::kBtnSave, &D::OnSave},
        {Notify::Command, id::kBtnLoad, &D::OnLoad},
        {Notify::Command, id::kCheckAddByDimensions, &D::OnAddByDimensions},
        {Notify::Command, id::kCheckAddByData, &D::OnAddByData},
        {Notify::Command, id::kBtnAddToBase, &D::OnAddToBase},
        {Notify::Command, id::kBtnDeleteFromBase, &D::OnDeleteFromBase},
        {Notify::Paint, 0, &D::OnPaint},
    });
}

void CZaverinDlg::DoDataExchange(DataExchange& dx) {
    dx.Control(id::kComboCore, coreCombo_);
    dx.Control(id::kComboMaterial, materialCombo_);

    // Each entry names its control and a pointer to the member of DesignInputs it fills; which way
    // the values go is set by dx.
    for (const InputField& field : kInputFields) {
        switch (field.exchange) {
            case FieldControl::Text:
                dx.Text(field.control, in_.*field.text);
                break;
            case FieldControl::Radio:
                dx.Radio(field.control, in_.*field.index);
                break;
            case FieldControl::Check:
                dx.Check(field.control, in_.*field.index);
                break;
            case FieldControl::Combo:  // filled and read by the core and material handlers
            case FieldControl::None:
                break;
        }
    }
    // Every result is text and goes through the same exchange as the inputs.
    for (const ResultField& field : kResultFields) dx.Text(field.control, out_.*field.text);
}

// --- Start-up ----------------------------------------------------------------------------------

bool CZaverinDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    SetIcon(id::kAppIcon);
    // The core picture's rectangle, given in dialog units and kept mapped for OnPaint.
    pictureRect_ = MapDialogRect({490, 33, 100, 72});
    // Each step that fails is reported once and the steps after it still run: a window left
    // half-started would write a design without its core on exit.
    auto step = [this](auto&& run) {
        // The step's value is run()'s bool; an exception turns it into false.
        try {
            return run();
        } catch (const std::exception& error) {
            GetHost().ReportError(error.what());
            return false;
        }
    };
    step([this] {
        files_.RemoveStaleTemporaryFiles();
        return true;
    });
    step([this] {
        SetUpHints();
        return true;
    });
    // The design is read before the material list, since the material loaded there is the one
    // named in in_.mater.
    step([this] {
        ReadStartupDesign();
        return true;
    });
    bool listed = true;
    // An exception thrown before the assignment leaves listed true, so only a list that comes back
    // incomplete ends start-up here.
    step([this, &listed] {
        listed = LoadMaterialList();
        return listed;
    });
    if (!listed) return true;  // a missing file has ended the window: nothing more starts
    step([this] {
        LoadWireTable();
        return true;
    });
    // False both when the database file is missing and when its read throws.
    const bool coresRead = step([this] { return LoadCoreDatabase(); });
    step([this] {
        SelectCoreByName();
        return true;
    });
    step([this] {
        DisableCoreFields();
        return true;
    });
    // A database that could not be read lists no core: the design keeps the core it names.
    if (!coresRead && in_.core.empty()) in_.core = coreToSelect_;
    // Loaded last, once cores and materials are in place, so this design replaces the start-up
    // one.
    if (!options_.openDesign.empty()) {
        // As the load command loads it; a file that is not there is said, since no picker
        // listed it.
        step([this] {
            // LoadDesign returns false only when the file cannot be opened, and says nothing
            // itself.
            if (!LoadDesign(options_.openDesign)) {
                MessageBox(text::Fill(text::kAppDesignMissing, {options_.openDesign}),
                           kWarningCaption);
            }
            return true;
        });
    }
    return true;
}

void CZaverinDlg::SetUpHints() {
    using Delay = platform::ToolTipControl::Delay;
    auto& hints = Hints();
    hints.Activate(true);
    // Tips stay up far longer than they take to appear (30000 against 100), are at most 300 wide,
    // and one is added per entry of kMainHints.
    hints.SetDelayTime(Delay::AutoPop, 30000);
    hints.SetDelayTime(Delay::Initial, 100);
    hints.SetDelayTime(Delay::Reshow, 100);
    hints.SetMaxTipWidth(300);
    hints.SetTipBkColor({255, 240, 160});
    for (const MainHint& hint : kMainHints) hints.AddTool(hint.controlId, hint.text.str());
}

void CZaverinDlg::ReadStartupDesign() {
    if (!options_.designFile.empty()) {
        // Read into copies: a file that cannot be read whole, or one that is no design, leaves
        // the initial values.
        DesignInputs read = in_;
        std::string toSelect = coreToSelect_;
        bool designRead = false;
        try {
            // A throw is reported and leaves designRead false, so the copies are dropped.
            designRead = LoadDesignFile(files_, options_.designFile, read, toSelect);
        } catch (const std::exception& error) {
            GetHost().ReportError(error.what());
        }
        if (designRead) {
            in_ = std::move(read);
            coreToSelect_ = std::move(toSelect);
        }
    }
    // Overrides apply whether or not the file was read, in order, so a key given twice keeps its
    // last value.
    for (const auto& [key, value] : options_.overrides) {
        const DesignFileKey* entry = FindDesignFileKey(key);
        if (entry == nullptr) continue;  // the command line refuses unknown keys before this
        // The core is only a name to look for; it is chosen later from the database list.
        if (key == "core") {
            coreToSelect_ = value;
        } else if (entry->text != nullptr) {
            // Text keys take the value verbatim; the others store an index parsed from it.
            in_.*(entry->text) = value;
        } else {
            in_.*(entry->index) = Atoi(value);
        }
    }
    // The snapshot is taken before any calculation, for readInputs().
    readInputs_ = in_;
    // The controls show in_ first, and the caption and enable states below are then set to match
    // it.
    UpdateData(false);
    ShowGapCaption();
    // These rules repeat the radio handlers' effects from in_, because no click happens at
    // start-up.
    ApplyDriverRule();
    ApplyTransistorRule();
}

void CZaverinDlg::ShowGapCaption() {
    SetDlgItemText(id::kTextZazorCaption, in_.yes_al != 0 ? kAlCaption : kGapCaption);
    // The empty view clears the unit, as OnAlMode's "" does.
    SetDlgItemText(id::kTextZazorUnit, in_.yes_al != 0 ? std::string_view{} : kGapUnit);
}

void CZaverinDlg::ApplyDriverRule() {
    // dtyes 1 gives the state OnDriverIR2153 sets (dead time editable, Ki not); any other value
    // gives the TL494 state.
    EnableWindow(id::kEditKi, in_.dtyes != 1);
    EnableWindow(id::kEditDtime, in_.dtyes == 1);
}

void CZaverinDlg::ApplyTransistorRule() {
    // rds 1 gives the OnTransistorRds state; any other value gives the OnTransistorUnas state.
    EnableWindow(id::kEditUnas, in_.rds != 1);
    EnableWindow(id::kEditRds, in_.rds == 1);
}

bool CZaverinDlg::LoadMaterialList() {
    MaterialList list = zaverin::LoadMaterialList(files_);
    // An incomplete list closes the window with cancel, and the false return stops OnInitDialog.
    if (!list.complete()) {
        MessageBox(list.message, kWarningCaption);
        EndDialog(platform::kIdCancel);
        return false;
    }
    for (const std::string& name : list.names) materialCombo_.AddString(name);
    // The name is checked before any material file is read, and a refused name is replaced by
    // kFallbackMaterial.
    if (std::optional<std::string> problem = MaterialNameProblem(in_.mater)) {
        // A name with a path in it would read a file outside the working folder.
        MessageBox(*problem, kWarningCaption);
        in_.mater = kFallbackMaterial;
    }
    LoadCurrentMaterial(files_, in_.mater, material_);
    materialCombo_.SelectString(-1, in_.mater);
    return true;
}

void CZaverinDlg::LoadWireTable() {
    WireTableLoad load = zaverin::LoadWireTable(files_);
    // The table is kept even when the file is missing or over capacity; both warnings can show,
    // one after the other.
    wires_ = load.table;
    if (load.fileMissing) MessageBox(kWireFileMissingMessage, kWarningCaption);
    if (load.overCapacity) MessageBox(kWireFileOverCapacityMessage, kWarningCaption);
}

bool CZaverinDlg::LoadCoreDatabase() {
    // A write-protected database is read all the same: only adding and deleting need writing,
    // and they say so when they are tried.
    KeyedText read;
    // The read goes into a local, so a failure leaves the combo and baseText_ as they were.
    if (!zaverin::LoadCoreDatabase(files_, read)) {
        MessageBox(kCoreDatabaseMissingMessage, kWarningCaption);
        return false;
    }
    // The combo is emptied only after a successful read; the listing fills it again later.
    coreCombo_.ResetContent();
    baseText_ = std::move(read);
    return true;
}

void CZaverinDlg::DisableCoreFields() {
    // All twelve core edits start disabled, and the add-mode boxes are what enable them.
    for (int field : kCoreFieldIds) EnableWindow(field, false);
}

// --- The calculation and the input rules ---------------------------------------------------------

void CZaverinDlg::OnCalculate() {
    UpdateData(true);
    WindowCalcPort port(*this);
    // The count and the snapshot below are taken before the run, so they record a run that stops
    // as well as one that completes.
    ++calculationCount_;
    lastCompleted_ = false;
    calculatedMaterial_ = material_;
    calculatedCore_ = in_.core;
    calculatedMaterialName_ = in_.mater;
    // A stopped run leaves the controls with the earlier results, apart from what PushBeforeStop
    // wrote.
    if (RunCalculation(in_, out_, k1_, k2_, material_, wires_, port) == CalcOutcome::Completed) {
        lastCompleted_ = true;
        UpdateData(false);
    }
    // The check window is refreshed after every run, completed or not.
    RefreshCheck();
}

void CZaverinDlg::OnFillFactorChange() {
    UpdateData(true);
    // Runs on every edit change: the typed value is read, limited and written back at once.
    LimitFillFactor(in_);
    UpdateData(false);
}

void CZaverinDlg::OnDutyCycleChange() {
    UpdateData(true);
    LimitDutyCycle(in_);
    UpdateData(false);
}

void CZaverinDlg::OnDirectSupply() {
    // Only a switch from mains converts the voltages; a click on the selected radio does nothing.
    if (in_.setevoe != 1) return;
    UpdateData(true);
    ConvertToDirectSupply(in_);
    UpdateData(false);
}

void CZaverinDlg::OnMainsSupply() {
    UpdateData(true);
    // Unlike the direct-supply handler, this converts on every click.
    SetMainsSupply(in_);
    UpdateData(false);
}

void CZaverinDlg::OnDriverTL494() {
    EnableWindow(id::kEditKi, true);
    EnableWindow(id::kEditDtime, false);
}

void CZaverinDlg::OnDriverIR2153() {
    EnableWindow(id::kEditKi, false);
    EnableWindow(id::kEditDtime, true);
}

void CZaverinDlg::OnTransistorUnas() {
    EnableWindow(id::kEditUnas, true);
    EnableWindow(id::kEditRds, false);
}

void CZaverinDlg::OnTransistorRds() {
    EnableWindow(id::kEditUnas, false);
    EnableWindow(id::kEditRds, true);
}

void CZaverinDlg::OnGapMode() {
    SetDlgItemText(id::kTextZazorCaption, kGapCaption);
    SetDlgItemText(id::kTextZazorUnit, kGapUnit);
}

void CZaverinDlg::OnAlMode() {
    SetDlgItemText(id::kTextZazorCaption, kAlCaption);
    SetDlgItemText(id::kTextZazorUnit, "");
}

void CZaverinDlg::OnExit() {
    UpdateData(true);
    try {
        // Written on every exit, whether or not anything changed.
        WriteDesignFile(files_, kAutosaveFileName, in_);
    } catch (const std::exception& error) {
        // The old autosave file is whole; the user decides whether to close without this one.
        GetHost().ReportError(error.what());
        // OK closes without the new file; any other answer keeps the window open.
        if (MessageBox(kExitWriteFailedQuestion, kWarningCaption,
                       platform::MessageButtons::OkCancel) != platform::kIdOk) {
            return;
        }
    }
    // An open check window closes first, as its own close does (it keeps its place).
    if (check_ && check_->created() && !check_->ended()) check_->Command(platform::kIdCancel);
    EndDialog(platform::kIdCancel);
}

// --- The core shape picture
// -----------------------------------------------------------------------

int CZaverinDlg::ShapePictureId() const {
    // The dimensions box picks the picture for shapes 0 to 4; the data box picks it only for shape
    // 5.
    const bool dimensions = IsDlgButtonChecked(id::kCheckAddByDimensions) != 0;
    const bool data = IsDlgButtonChecked(id::kCheckAddByData) != 0;
    // For example, shape 4 with the dimensions box checked gives kPictureRingCoreDims; shapes 2
    // and 3 share the round-leg picture; any other shape gives 0.
    switch (in_.shape) {
        case 0:
            return dimensions ? id::kPictureECoreDims : id::kPictureECore;
        case 1:
            return dimensions ? id::kPictureEICoreDims : id::kPictureEICore;
        case 2:
        case 3:
            return dimensions ? id::kPictureRoundLegCoreDims : id::kPictureRoundLegCore;
        case 4:
            return dimensions ? id::kPictureRingCoreDims : id::kPictureRingCore;
        case 5:
            return data ? id::kPictureComplexCoreData : id::kPictureComplexCore;
        default:
            return 0;
    }
}

void CZaverinDlg::OnPaint(const Event& event) {
    const int picture = ShapePictureId();
    // Nothing is drawn without a painter or for a shape that has no picture.
    if (event.painter == nullptr || picture == 0) return;
    // The stored integer rectangle is handed over as doubles, one corner value at a time.
    event.painter->DrawPicture(
        picture,
        {static_cast<double>(pictureRect_.left), static_cast<double>(pictureRect_.top),
         static_cast<double>(pictureRect_.right), static_cast<double>(pictureRect_.bottom)});
}

}  // namespace zaverin
