// The main window: the inputs of one design, the core and its material, and the results of the
// calculation. It owns every piece of state the program has for its whole run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/design.h"
#include "calc/records.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "platform/dialog.h"
#include "report/document.h"

namespace zaverin {

// How the window starts. The program reads the autosave file; the command line reads the design
// it is given (or none) and puts its --set values over what was read.
struct StartupOptions {
    std::string designFile = "Zaverin.ini";                      // empty: the initial values
    std::vector<std::pair<std::string, std::string>> overrides;  // design-file key, value
    // A design loaded once the window has started, as the load command loads the file chosen in
    // its picker (the window program's FILE argument); empty: none.
    std::string openDesign;
    // The design report as the bytes of a PDF file (the window program's Qt backend writes
    // them); without one the report is offered as HTML alone.
    std::function<std::string(const report::Document&)> reportPdf;
};

class CCheckDlg;
class CAdviseDlg;

class CZaverinDlg : public platform::Dialog {
  public:
    CZaverinDlg(platform::Host& host, FileSystem& files, StartupOptions options = {});
    ~CZaverinDlg() override;

    // State for the command line and the tests.
    const DesignInputs& inputs() const { return in_; }
    // The inputs as the start-up read them (design file and overrides), before any calculation.
    const DesignInputs& readInputs() const { return readInputs_; }
    const DesignResults& results() const { return out_; }
    const MaterialData& material() const { return material_; }
    const WireTable& wires() const { return wires_; }
    const KeyedText& baseText() const { return baseText_; }
    const std::string& coreToSelect() const { return coreToSelect_; }
    int coreIndex() const { return coreIndex_; }
    double k1() const { return k1_; }
    double k2() const { return k2_; }
    const platform::Rect& pictureRect() const { return pictureRect_; }
    // Whether the last calculation ran to its end, and how many have run.
    bool lastCalculationCompleted() const { return lastCompleted_; }
    int calculationCount() const { return calculationCount_; }

    // The check window while it is open (or closed but not yet replaced), else nullptr.
    CCheckDlg* checkWindow() const { return check_.get(); }
    // The core adviser's window while it is open (or closed but not yet replaced), else nullptr.
    CAdviseDlg* adviseWindow() const { return advise_.get(); }

    // The picture the core group shows for the current shape and add-mode boxes, 0 for none.
    int ShapePictureId() const;

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;

  private:
    // Start-up.
    void SetUpHints();
    void ReadStartupDesign();
    void ShowGapCaption();
    void ApplyDriverRule();
    void ApplyTransistorRule();
    bool LoadMaterialList();
    void LoadWireTable();
    bool LoadCoreDatabase();
    void DisableCoreFields();

    // The calculation and the rules acting on the inputs.
    void OnCalculate();
    void OnFillFactorChange();
    void OnDutyCycleChange();
    void OnDirectSupply();
    void OnMainsSupply();
    void OnDriverTL494();
    void OnDriverIR2153();
    void OnTransistorUnas();
    void OnTransistorRds();
    void OnGapMode();
    void OnAlMode();
    void OnExit();
    void OnPaint(const platform::Event& event);

    // The core database and the materials.
    void ListCoresByShape();
    // Whether the list held the core to select; another core is selected when it did not.
    bool SelectCoreByName();
    void OnCoreSelChange();
    void OnShapeChange();
    void OnCoreEditChange();
    void OnMaterialSelChange();
    bool AddModeOn() const;

    // Menu commands: the plot, help, schematic and about windows (aux_commands.cpp).
    void OnTransferPlot();
    void OnHelp();
    void OnSchematic();
    void OnAbout();
    // The check window (modeless), and its refresh after a calculation (aux_commands.cpp).
    void OnCheck();
    void OnReport();
    void RefreshCheck();
    // The core adviser (modeless), and the selection of a core it ranked: its material loaded
    // as a loaded design's is, then the core selected as by name, which calculates; the check
    // window follows (advise_commands.cpp).
    void OnAdvise();
    void SelectAdvisedCore(const std::string& core, const std::string& material);

    // Design files: save, load and what a loaded design changes (design_commands.cpp).
    void OnSave();
    void OnLoad();
    // The load command after its picker: reads the design file and applies it. False, with
    // nothing changed and nothing said, when the file cannot be opened.
    bool LoadDesign(const std::string& fileName);
    void ApplyLoadedDesign(const std::string& previousMaterial);
    void ApplyLoadedMaterial(const std::string& previousMaterial);
    // Loads the material `name` into a copy and makes it current when it is complete; otherwise
    // the message saying why it cannot be used and that `kept` stays in use.
    std::optional<std::string> UnusableMaterialMessage(const std::string& name,
                                                       const std::string& kept);

    // Adding cores to the database and deleting them (core_editing.cpp).
    void OnAddByDimensions();
    void OnAddByData();
    // Both boxes of a new core unchecked and their fields disabled, the typed texts kept; no
    // selection or calculation here.
    void LeaveAddMode();
    void OnAddToBase();
    void OnDeleteFromBase();

    FileSystem& files_;
    StartupOptions options_;

    DesignInputs in_;
    DesignInputs readInputs_;
    DesignResults out_;
    std::string coreToSelect_ = "E 40/16/12";
    int coreIndex_ = -1;
    double k1_ = 0;
    double k2_ = 0;

    MaterialData material_;
    // The material the last calculation used: the check window shows that calculation, and a
    // design loaded since may have brought another material without calculating.
    MaterialData calculatedMaterial_;
    // The core and the material of the last calculation, whose set and material the check's
    // losses take their winding space and temperature coefficients from.
    std::string calculatedCore_, calculatedMaterialName_;
    WireTable wires_;
    KeyedText baseText_;

    platform::ComboBox coreCombo_;
    platform::ComboBox materialCombo_;
    platform::Rect pictureRect_;

    bool lastCompleted_ = false;
    int calculationCount_ = 0;

    std::unique_ptr<CCheckDlg> check_;
    std::unique_ptr<CAdviseDlg> advise_;
};

}  // namespace zaverin
