#include "templates.h"

#include <array>

#include "resource.h"
#include "text/catalogue.h"

namespace zaverin::res {

namespace {

using K = ControlKind;
using namespace style;

constexpr std::string_view kDialogFont = "MS Shell Dlg";
constexpr std::uint32_t kPopupDialog = window_style::kSysMenu | window_style::kModalFrame;

// --- Main window, dialog 102 -------------------------------------------------------------------

// Left-aligned labels of the input group reach up to the edits at x = 140.
constexpr int kInputLabelX = 14;
constexpr int kInputLabelWidth = 124;
constexpr int kInputEditX = 140;

// Rows of the results group: label at x = 250, result right-aligned ending at x = 460, unit at
// x = 462.
constexpr int kResultLabelX = 250;
constexpr int kResultLabelWidth = 170;
constexpr int kResultX = 420;
constexpr int kResultWidth = 40;
constexpr int kUnitX = 462;

constexpr ControlTemplate InputLabel(std::string_view text, int y) {
    return {kNoId, K::Static, text, {kInputLabelX, y, kInputLabelWidth, 8}, 0};
}
constexpr ControlTemplate InputEdit(int id, int y) {
    return {id, K::Edit, "", {kInputEditX, y, 29, 12}, kCentre | kAutoHScroll | kSunken | kTabStop};
}
constexpr ControlTemplate ResultLabel(std::string_view text, int y) {
    return {kNoId, K::Static, text, {kResultLabelX, y, kResultLabelWidth, 8}, 0};
}
constexpr ControlTemplate Result(int id, int y) {
    return {id, K::Static, "", {kResultX, y, kResultWidth, 8}, kRight};
}
constexpr ControlTemplate Unit(int id, std::string_view text, int y) {
    return {id, K::Static, text, {kUnitX, y, 16, 8}, 0};
}
constexpr ControlTemplate DimensionHeading(std::string_view text, int x) {
    return {kNoId, K::Static, text, {x, 120, 24, 8}, kCentre};
}
constexpr ControlTemplate DimensionEdit(int id, int x) {
    return {id, K::Edit, "", {x, 130, 24, 12}, kCentre | kAutoHScroll | kSunken | kTabStop};
}
constexpr ControlTemplate DataEdit(int id, int y) {
    return {id, K::Edit, "", {590, y, 30, 12}, kCentre | kAutoHScroll | kSunken | kTabStop};
}
constexpr ControlTemplate DataLabel(std::string_view text, int y) {
    return {kNoId, K::Static, text, {510, y, 78, 16}, 0};
}
constexpr ControlTemplate Button(int id, std::string_view text, int x, int y, int cx, int cy,
                                 std::uint32_t extra = 0) {
    return {id, K::PushButton, text, {x, y, cx, cy}, kTabStop | extra};
}
constexpr ControlTemplate Radio(int id, std::string_view text, int x, int y, int cx, int cy,
                                std::uint32_t extra = 0) {
    return {id, K::RadioButton, text, {x, y, cx, cy}, extra};
}

// The tables in one language: every text of a template is its catalogue entry in L.
template <text::Language L>
struct Tables {
    static constexpr std::string_view T(const text::Text& t) { return t.In(L); }

    // Radio groups are consecutive in this table, each opened by its Group button; the order of a
    // group's buttons is the order of the positions that the exchange reads and writes.
    static constexpr auto kMainControls = std::to_array<ControlTemplate>({
        // Command buttons along the bottom.
        Button(kBtnLoad, T(text::kBtnLoadText), 96, 301, 50, 16),
        Button(kBtnSave, T(text::kBtnSaveText), 242, 301, 50, 16),
        Button(kIdOk, T(text::kBtnCalculateText), 388, 301, 50, 16, kDefault),
        Button(kIdCancel, T(text::kBtnExitText), 534, 301, 50, 16),

        // Inputs.
        {kNoId, K::GroupBox, T(text::kGroupInputs), {7, 3, 230, 295}, kCentre},
        InputLabel(T(text::kLabelBm), 15),
        InputEdit(kEditBm, 14),
        InputLabel(T(text::kLabelFr), 28),
        InputEdit(kEditFr, 27),
        InputLabel(T(text::kLabelKL), 41),
        InputEdit(kEditKL, 40),
        InputLabel(T(text::kLabelKi), 54),
        InputEdit(kEditKi, 53),
        Radio(kRadioTL494, T(text::kRadioTL494Text), 175, 53, 60, 10, kGroup),
        Radio(kRadioIR2153, T(text::kRadioIR2153Text), 175, 66, 60, 10),
        InputLabel(T(text::kLabelDtime), 67),
        InputEdit(kEditDtime, 66),
        InputLabel(T(text::kLabelRds), 80),
        InputEdit(kEditRds, 79),
        InputLabel(T(text::kLabelUnas), 93),
        InputEdit(kEditUnas, 92),
        Radio(kRadioUnas, T(text::kRadioUnasText), 175, 92, 35, 10, kGroup),
        Radio(kRadioRds, T(text::kRadioRdsText), 175, 79, 41, 10),
        InputLabel(T(text::kLabelKo), 106),
        InputEdit(kEditKo, 105),
        InputLabel(T(text::kLabelJ), 119),
        InputEdit(kEditJ, 118),
        InputLabel(T(text::kLabelSupply), 132),
        InputEdit(kEditUmin, 131),
        {kEditUnom, K::Edit, "", {170, 131, 29, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kEditUmax, K::Edit, "", {200, 131, 29, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        Radio(kRadioDc, T(text::kRadioDcText), 130, 148, 50, 10, kGroup),
        Radio(kRadioMains, T(text::kRadioMainsText), 190, 148, 40, 10),
        {kNoId, K::Static, T(text::kLabelOutput), {40, 164, 170, 8}, kCentre},
        InputLabel(T(text::kLabelU2), 181),
        InputEdit(kEditU2_1, 180),
        InputLabel(T(text::kLabelI2), 194),
        InputEdit(kEditI2_1, 193),
        InputLabel(T(text::kLabelUd), 207),
        InputEdit(kEditUd, 206),
        {kNoId, K::Static, T(text::kLabelRectifier), {14, 240, 50, 10}, 0},
        {kNoId, K::Static, T(text::kLabelRect0), {85, 221, 63, 16}, 0},
        {kNoId, K::Static, T(text::kLabelRect1), {85, 237, 63, 16}, 0},
        {kNoId, K::Static, T(text::kLabelRect2), {85, 257, 63, 8}, 0},
        Radio(kRadioRect0, "", 150, 224, 10, 10, kGroup),
        Radio(kRadioRect1, "", 150, 240, 10, 10),
        Radio(kRadioRect2, "", 150, 256, 10, 10),
        {kNoId, K::Static, T(text::kLabelWireDiameters), {14, 269, 90, 16}, 0},
        {kEditD11, K::Edit, "", {114, 268, 24, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kEditD21, K::Edit, "", {140, 268, 24, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kCheckUseDiameters,
         K::CheckBox,
         T(text::kCheckUseDiametersText),
         {80, 284, 130, 10},
         kTabStop},

        // Gap or AL, above the results.
        Radio(kRadioGap, T(text::kRadioGapText), 250, 10, 134, 10, kGroup),
        Radio(kRadioAL, T(text::kRadioALText), 250, 22, 174, 10),
        {kEditZazor, K::Edit, "", {436, 14, 30, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kTextZazorCaption, K::Static, T(text::kGapCaption), {252, 35, 170, 8}, 0},
        {kTextZazorReq, K::Static, "", {436, 35, 24, 8}, kRight},
        Unit(kTextZazorUnit, T(text::kUnitMm), 35),

        // Results.
        {kNoId, K::GroupBox, T(text::kGroupResults), {242, 51, 240, 247}, kCentre},
        ResultLabel(T(text::kResultAL), 64),
        Result(kTextAL, 64),
        ResultLabel(T(text::kResultBcalc), 72),
        Result(kTextBcalc, 72),
        Unit(kTextBcalcUnit, T(text::kUnitTesla), 72),
        ResultLabel(T(text::kResultPcore), 80),
        Result(kTextPcore, 80),
        Unit(kTextPcoreUnit, T(text::kUnitWatt), 80),
        ResultLabel(T(text::kResultPgab), 96),
        Result(kTextPgab, 96),
        Unit(kTextPgabUnit, T(text::kUnitWatt), 96),
        ResultLabel(T(text::kResultPload), 104),
        Result(kTextPload, 104),
        Unit(kTextPloadUnit, T(text::kUnitWatt), 104),
        ResultLabel(T(text::kResultN1), 120),
        Result(kTextN1, 120),
        ResultLabel(T(text::kResultWire), 128),
        Result(kTextWire1, 128),
        {kNoId, K::Static, T(text::kResultN2), {kResultLabelX, 144, 115, 8}, kCentre},
        Result(kTextN2, 144),
        ResultLabel(T(text::kResultWire), 152),
        Result(kTextWire2, 152),
        ResultLabel(T(text::kResultKfill), 168),
        Result(kTextKfill, 168),
        ResultLabel(T(text::kResultLm), 184),
        Result(kTextLm, 184),
        Unit(kTextLmUnit, "", 184),
        ResultLabel(T(text::kResultLr), 192),
        Result(kTextLr, 192),
        Unit(kTextLrUnit, "", 192),
        ResultLabel(T(text::kResultLmLr), 200),
        Result(kTextLmLr, 200),
        Unit(kTextLmLrUnit, "", 200),
        ResultLabel(T(text::kResultKLres), 208),
        Result(kTextKLres, 208),
        ResultLabel(T(text::kResultCr), 224),
        Result(kTextCr, 224),
        Unit(kTextCrUnit, T(text::kUnitNanofarad), 224),
        ResultLabel(T(text::kResultFmin), 240),
        Result(kTextFmin, 240),
        Unit(kTextFminUnit, T(text::kUnitKilohertz), 240),
        ResultLabel(T(text::kResultQmax), 256),
        Result(kTextQmax, 256),
        ResultLabel(T(text::kResultDskin), 272),
        Result(kTextDskin, 272),

        // The core.
        {kNoId, K::GroupBox, T(text::kGroupCore), {487, 3, 186, 295}, kCentre},
        {kComboCore, K::ComboBox, "", {495, 14, 130, 14}, kSorted | kVScroll | kTabStop},
        {kNoId, K::Static, T(text::kLabelShape), {630, 15, 25, 8}, kCentre},
        Radio(kRadioShapeE, T(text::kShapeE), 630, 25, 40, 10, kGroup),
        Radio(kRadioShapeEI, T(text::kShapeEI), 630, 35, 40, 10),
        Radio(kRadioShapeER, T(text::kShapeER), 630, 45, 40, 10),
        Radio(kRadioShapeETD, T(text::kShapeETD), 630, 55, 40, 10),
        Radio(kRadioShapeR, T(text::kShapeR), 630, 65, 40, 10),
        Radio(kRadioShapeOther, T(text::kShapeOther), 630, 75, 40, 10),
        {kNoId, K::Static, T(text::kLabelMaterial), {610, 90, 40, 8}, kCentre},
        {kComboMaterial, K::ComboBox, "", {595, 100, 75, 12}, kVScroll | kTabStop},
        {kNoId, K::Static, T(text::kLabelDimensions), {500, 110, 90, 8}, 0},
        DimensionHeading(T(text::kDimA), 493),
        DimensionHeading(T(text::kDimB), 518),
        DimensionHeading(T(text::kDimC), 543),
        DimensionHeading(T(text::kDimD), 568),
        DimensionHeading(T(text::kDimH), 593),
        DimensionHeading(T(text::kDimh), 618),
        DimensionHeading(T(text::kDimI), 643),
        DimensionEdit(kEditDimA, 493),
        DimensionEdit(kEditDimB, 518),
        DimensionEdit(kEditDimC, 543),
        DimensionEdit(kEditDimD, 568),
        DimensionEdit(kEditDimH, 593),
        DimensionEdit(kEditDimh, 618),
        DimensionEdit(kEditDimI, 643),
        {kNoId, K::Static, T(text::kLabelCoreData), {510, 147, 140, 8}, kCentre},
        {kNoId, K::Static, T(text::kLabelMu), {510, 158, 70, 16}, 0},
        DataEdit(kEditMu, 160),
        DataLabel(T(text::kLabelAe), 176),
        DataEdit(kEditAe, 178),
        {kNoId, K::Static, T(text::kUnitMm2), {622, 178, 20, 8}, 0},
        DataLabel(T(text::kLabelAn), 194),
        DataEdit(kEditAn, 196),
        {kNoId, K::Static, T(text::kUnitMm2), {622, 196, 20, 8}, 0},
        DataLabel(T(text::kLabelLe), 212),
        DataEdit(kEditLe, 214),
        {kNoId, K::Static, T(text::kUnitMm), {622, 214, 20, 8}, 0},
        DataLabel(T(text::kLabelVe), 230),
        DataEdit(kEditVe, 232),
        {kNoId, K::Static, T(text::kUnitCm3), {622, 232, 20, 8}, 0},
        {kCheckAddByDimensions,
         K::CheckBox,
         T(text::kCheckAddByDimensionsText),
         {500, 248, 170, 8},
         kMultiLine | kVCentre | kTabStop},
        {kCheckAddByData,
         K::CheckBox,
         T(text::kCheckAddByDataText),
         {500, 260, 170, 8},
         kMultiLine | kVCentre | kTabStop},
        Button(kBtnAddToBase, T(text::kBtnAddToBaseText), 494, 275, 80, 16, kMultiLine),
        Button(kBtnDeleteFromBase, T(text::kBtnDeleteFromBaseText), 586, 275, 80, 16, kMultiLine),
    });

    static constexpr auto kMainTabOrder = std::to_array<int>({
        kIdOk,
        kIdCancel,
        kBtnSave,
        kBtnLoad,
        kBtnAddToBase,
        kBtnDeleteFromBase,
        kComboCore,
        kCheckAddByDimensions,
        kCheckAddByData,
        kEditBm,
        kEditKo,
        kEditJ,
        kEditFr,
        kEditKi,
        kEditDtime,
        kEditRds,
        kEditUnas,
        kEditUmin,
        kEditUnom,
        kEditUmax,
        kEditU2_1,
        kEditI2_1,
        kEditD11,
        kEditD21,
        kEditDimA,
        kEditDimB,
        kEditDimC,
        kEditDimD,
        kEditDimh,
        kEditDimH,
        kEditDimI,
        kEditMu,
        kEditAe,
        kEditAn,
        kEditLe,
        kEditVe,
        kComboMaterial,
        kEditZazor,
        kEditKL,
        kEditUd,
        kCheckUseDiameters,
    });

    static constexpr DialogTemplate kMainDialogTemplate{
        kMainDialog,
        T(text::kMainCaption),
        680,
        324,
        kDialogFont,
        8,
        window_style::kSysMenu | window_style::kMinimizeBox | window_style::kModalFrame |
            window_style::kAppWindow,
        kMainMenu,
        kMainControls,
        kMainTabOrder,
    };

    // --- About box, dialog 100
    // ---------------------------------------------------------------------

    static constexpr auto kAboutControls = std::to_array<ControlTemplate>({
        {kNoId, K::Icon, "", {11, 17, 20, 20}, 0, kAppIcon},
        {kNoId, K::Static, T(text::kAboutTitle), {45, 10, 190, 16}, kCentre},
        {kNoId, K::Static, T(text::kAboutVersion), {110, 35, 60, 10}, kCentre},
        {kNoId, K::Static, T(text::kAboutDate), {120, 50, 40, 8}, kCentre},
        Button(kIdOk, T(text::kOkButtonLatin), 115, 82, 50, 16, kDefault),
    });
    static constexpr auto kAboutTabOrder = std::to_array<int>({kIdOk});

    // --- Help window, dialog 139
    // -------------------------------------------------------------------

    static constexpr auto kHelpControls = std::to_array<ControlTemplate>({
        Button(kIdOk, T(text::kOkButton), 175, 309, 50, 14, kDefault),
        {kEditHelpText,
         K::Edit,
         "",
         {7, 7, 386, 289},
         kMultiLine | kReadOnly | kVScroll | kSunken | kTabStop},
    });
    static constexpr auto kHelpTabOrder = std::to_array<int>({kIdOk, kEditHelpText});

    // The help window's search (Ctrl+F there): the word and "Далее", which finds its next
    // occurrence and leaves the search open; Escape or the close box close it.
    static constexpr auto kHelpFindControls = std::to_array<ControlTemplate>({
        {kNoId, K::Static, T(text::kHelpFindLabel), {7, 9, 32, 8}, 0},
        {kEditHelpFind, K::Edit, "", {40, 7, 124, 12}, kAutoHScroll | kSunken | kTabStop},
        Button(kIdOk, T(text::kHelpFindNext), 170, 6, 50, 14, kDefault),
    });
    static constexpr auto kHelpFindTabOrder = std::to_array<int>({kIdOk, kEditHelpFind});

    // --- File pickers, dialogs 140 and 141
    // ---------------------------------------------------------

    static constexpr ControlTemplate kFileList{
        kListFiles,
        K::ListBox,
        "",
        {7, 7, 385, 145},
        kSorted | kNotify | kVScroll | kNoIntegralHeight | kSunken | kTabStop};

    static constexpr auto kOpenControls = std::to_array<ControlTemplate>({
        Button(kIdOk, T(text::kOpenButton), 100, 187, 50, 16, kDefault),
        Button(kIdCancel, T(text::kCancelButton), 250, 187, 50, 16),
        kFileList,
        {kNoId, K::Static, T(text::kOpenFileLabel), {20, 160, 54, 8}, 0},
        {kEditOpenName,
         K::Edit,
         "",
         {7, 170, 386, 12},
         kReadOnly | kAutoHScroll | kSunken | kTabStop},
    });
    static constexpr auto kOpenTabOrder =
        std::to_array<int>({kIdOk, kIdCancel, kListFiles, kEditOpenName});

    static constexpr auto kSaveControls = std::to_array<ControlTemplate>({
        Button(kIdOk, T(text::kSaveButton), 100, 187, 50, 16, kDefault),
        Button(kIdCancel, T(text::kCancelButton), 250, 187, 50, 16),
        {kNoId, K::Static, T(text::kSaveNameLabel), {20, 160, 100, 8}, 0},
        kFileList,
        {kEditSaveName, K::Edit, "", {7, 170, 386, 12}, kAutoHScroll | kSunken | kTabStop},
    });
    static constexpr auto kSaveTabOrder =
        std::to_array<int>({kIdOk, kIdCancel, kListFiles, kEditSaveName});

    // --- Typical schematic, dialog 142
    // -------------------------------------------------------------

    // The schematic is 365 x 275 pixels at the classic dialog font's units (1.5 x 1.625 pixels).
    static constexpr auto kSchematicControls = std::to_array<ControlTemplate>({
        {kNoId, K::Picture, "", {80, 20, 243, 169}, 0, kPictureSchematic},
        Button(kIdOk, T(text::kOkButton), 175, 199, 50, 14, kDefault),
    });
    static constexpr auto kSchematicTabOrder = std::to_array<int>({kIdOk});

    // --- Transfer characteristic, dialog 148
    // -------------------------------------------------------

    static constexpr auto kPlotControls = std::to_array<ControlTemplate>({
        Button(kIdOk, T(text::kOkButtonLatin), 275, 313, 49, 16, kDefault),
    });
    static constexpr auto kPlotTabOrder = std::to_array<int>({kIdOk});

    // --- Check of the operating points, dialog 149 -----------------------------------------------

    // The table of operating points and the gain plot are painted by the window in the areas
    // these controls leave free: the table at (7, 140) 448 x 150, the worst values over the
    // tolerance corners under it at (7, 328) 448 x 88, the plot at (463, 26) 222 x 266, the
    // losses at the worst point under it at (463, 296) 222 x 90.
    static constexpr auto kCheckControls = std::to_array<ControlTemplate>({
        {kNoId, K::Static, T(text::kCheckCossLabel), {7, 9, 108, 8}, 0},
        {kEditCheckCoss,
         K::Edit,
         "",
         {117, 7, 34, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kNoId, K::Static, T(text::kCheckLoadsLabel), {163, 9, 72, 8}, 0},
        {kEditCheckLoads, K::Edit, "", {235, 7, 100, 12}, kAutoHScroll | kSunken | kTabStop},
        Button(kBtnCheckApply, T(text::kCheckApply), 345, 6, 54, 14, kDefault),
        {kNoId, K::Static, T(text::kCheckAmbientLabel), {7, 24, 50, 8}, 0},
        {kEditCheckAmbient,
         K::Edit,
         "",
         {59, 22, 26, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kNoId, K::Static, T(text::kCheckTmaxLabel), {93, 24, 58, 8}, 0},
        {kEditCheckTmax,
         K::Edit,
         "",
         {153, 22, 26, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kNoId, K::Static, T(text::kCheckInsulationLabel), {187, 24, 84, 8}, 0},
        {kEditCheckInsulation,
         K::Edit,
         "",
         {273, 22, 26, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kNoId, K::Static, T(text::kCheckPackingLabel), {307, 24, 64, 8}, 0},
        {kEditCheckPacking,
         K::Edit,
         "",
         {373, 22, 26, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kCheckCheckCorners, K::CheckBox, T(text::kCheckCornersLabel), {7, 38, 76, 10}, kTabStop},
        {kNoId, K::Static, T(text::kCheckTolLrLabel), {85, 39, 28, 8}, 0},
        {kEditCheckTolLr,
         K::Edit,
         "",
         {113, 37, 20, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kNoId, K::Static, T(text::kCheckTolLmLabel), {139, 39, 28, 8}, 0},
        {kEditCheckTolLm,
         K::Edit,
         "",
         {167, 37, 20, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kNoId, K::Static, T(text::kCheckTolCrLabel), {193, 39, 28, 8}, 0},
        {kEditCheckTolCr,
         K::Edit,
         "",
         {221, 37, 20, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kNoId, K::Static, T(text::kCheckTolCossLabel), {247, 39, 36, 8}, 0},
        {kEditCheckTolCoss,
         K::Edit,
         "",
         {283, 37, 20, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kNoId, K::Static, T(text::kCheckFratioLabel), {311, 39, 98, 8}, 0},
        {kEditCheckFratio,
         K::Edit,
         "",
         {409, 37, 26, 12},
         kCentre | kAutoHScroll | kSunken | kTabStop},
        {kTextCheckFindingsLabel, K::Static, T(text::kCheckFindingsLabel), {7, 54, 448, 8}, 0},
        {kEditCheckFindings,
         K::Edit,
         "",
         {7, 64, 448, 60},
         kMultiLine | kReadOnly | kVScroll | kSunken | kTabStop},
        {kTextCheckPointsLabel, K::Static, T(text::kCheckPointsLabel), {7, 130, 312, 8}, 0},
        {kComboCheckColumns, K::ComboBox, "", {323, 127, 132, 12}, kVScroll | kTabStop},
        {kTextCheckSummary, K::Static, "", {7, 294, 448, 20}, 0},
        {kTextCheckCornersLabel, K::Static, "", {7, 318, 448, 8}, 0},
        {kTextCheckGainLabel, K::Static, T(text::kCheckGainLabel), {463, 9, 222, 16}, 0},
        Button(kIdCancel, T(text::kCheckClose), 635, 398, 50, 16),
        // The designer's own values, a row under the table; empty fields mean "as designed". It
        // fits the window's smallest width.
        {kTextOwnLabel, K::Static, T(text::kOwnValuesLabel), {7, 422, 56, 8}, 0},
        {kTextOwnN1, K::Static, T(text::kOwnN1Label), {65, 422, 12, 8}, 0},
        {kEditOwnN1, K::Edit, "", {77, 420, 20, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kTextOwnN2, K::Static, T(text::kOwnN2Label), {101, 422, 12, 8}, 0},
        {kEditOwnN2, K::Edit, "", {113, 420, 20, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kTextOwnGap, K::Static, T(text::kOwnGapLabel), {139, 422, 38, 8}, 0},
        {kEditOwnGap, K::Edit, "", {177, 420, 26, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kTextOwnAl, K::Static, T(text::kOwnAlLabel), {209, 422, 62, 8}, 0},
        {kEditOwnAl, K::Edit, "", {271, 420, 28, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kTextOwnLm, K::Static, T(text::kOwnLmLabel), {305, 422, 50, 8}, 0},
        {kEditOwnLm, K::Edit, "", {355, 420, 28, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kTextOwnLr, K::Static, T(text::kOwnLrLabel), {389, 422, 34, 8}, 0},
        {kEditOwnLr, K::Edit, "", {423, 420, 28, 12}, kCentre | kAutoHScroll | kSunken | kTabStop},
        {kTextOwnPairs, K::Static, T(text::kOwnPairsLabel), {457, 422, 52, 8}, 0},
        {kComboOwnPairs, K::ComboBox, "", {509, 420, 56, 12}, kVScroll | kTabStop},
        Button(kBtnOwnApply, T(text::kCheckApply), 569, 419, 44, 14),
    });
    // Resized, the window keeps the tables' width and height and a plot of at least 150 x 240.
    static constexpr int kCheckMinCx = 620;
    static constexpr int kCheckMinCy = 398;
    static constexpr auto kCheckTabOrder = std::to_array<int>(
        {kBtnCheckApply,     kIdCancel,        kEditCheckCoss,       kEditCheckLoads,
         kEditCheckAmbient,  kEditCheckTmax,   kEditCheckInsulation, kEditCheckPacking,
         kCheckCheckCorners, kEditCheckTolLr,  kEditCheckTolLm,      kEditCheckTolCr,
         kEditCheckTolCoss,  kEditCheckFratio, kEditCheckFindings,   kComboCheckColumns,
         kEditOwnN1,         kEditOwnN2,       kEditOwnGap,          kEditOwnAl,
         kEditOwnLm,         kEditOwnLr,       kComboOwnPairs,       kBtnOwnApply});

    // --- The core adviser, dialog 150 ------------------------------------------------------------

    // The headings are buttons over the list's columns, reached with the mouse as headings are;
    // the list's tab stops are their left edges (ui/advise_dlg.cpp lays them out from the same
    // widths).
    static constexpr auto kAdviseControls = std::to_array<ControlTemplate>({
        {kNoId, K::Static, T(text::kAdviseShapeLabel), {7, 9, 34, 8}, 0},
        {kComboAdviseShape, K::ComboBox, "", {42, 7, 60, 12}, kVScroll | kTabStop},
        {kNoId, K::Static, T(text::kAdviseMaterialLabel), {110, 9, 44, 8}, 0},
        {kComboAdviseMaterial, K::ComboBox, "", {155, 7, 100, 12}, kVScroll | kTabStop},
        {kCheckAdviseFeasible,
         K::CheckBox,
         T(text::kAdviseFeasibleOnly),
         {264, 8, 100, 10},
         kTabStop},
        Button(kBtnAdviseRun, T(text::kAdviseRunAgain), 425, 6, 62, 14, kDefault),
        Button(kBtnAdviseStop, T(text::kAdviseStop), 491, 6, 62, 14),
        {kBtnAdviseColumn + 0, K::PushButton, T(text::kAdviseColCore), {7, 24, 130, 12}, 0},
        {kBtnAdviseColumn + 1, K::PushButton, T(text::kAdviseColFeasible), {137, 24, 36, 12}, 0},
        {kBtnAdviseColumn + 2, K::PushButton, T(text::kAdviseColFrange), {173, 24, 56, 12}, 0},
        {kBtnAdviseColumn + 3, K::PushButton, T(text::kAdviseColLoss), {229, 24, 50, 12}, 0},
        {kBtnAdviseColumn + 4, K::PushButton, T(text::kAdviseColTemp), {279, 24, 36, 12}, 0},
        {kBtnAdviseColumn + 5, K::PushButton, T(text::kAdviseColVolume), {315, 24, 40, 12}, 0},
        {kBtnAdviseColumn + 6, K::PushButton, T(text::kAdviseColEta), {355, 24, 50, 12}, 0},
        {kBtnAdviseColumn + 7, K::PushButton, T(text::kAdviseColReason), {405, 24, 148, 12}, 0},
        {kListAdvise,
         K::ListBox,
         "",
         {7, 36, 546, 222},
         kNotify | kVScroll | kSunken | kTabStop | kNoIntegralHeight},
        {kProgressAdvise, K::Progress, "", {7, 263, 160, 9}, 0},
        {kTextAdviseStatus, K::Static, "", {173, 263, 380, 9}, 0},
        {kNoId, K::Static, T(text::kAdviseHint), {7, 279, 430, 9}, 0},
        Button(kIdCancel, T(text::kAdviseClose), 503, 276, 50, 14),
    });
    static constexpr auto kAdviseTabOrder =
        std::to_array<int>({kBtnAdviseRun, kComboAdviseShape, kComboAdviseMaterial,
                            kCheckAdviseFeasible, kBtnAdviseStop, kListAdvise, kIdCancel});

    static constexpr DialogTemplate kDialogs[] = {
        kMainDialogTemplate,
        {kAboutDialog, T(text::kAboutCaption), 280, 105, kDialogFont, 8, kPopupDialog, 0,
         kAboutControls, kAboutTabOrder},
        {kHelpDialog, T(text::kHelpCaption), 400, 330, kDialogFont, 8, kPopupDialog, 0,
         kHelpControls, kHelpTabOrder},
        {kOpenPickerDialog, T(text::kOpenPickerCaption), 400, 210, kDialogFont, 8, kPopupDialog, 0,
         kOpenControls, kOpenTabOrder},
        {kSavePickerDialog, T(text::kSavePickerCaption), 400, 210, kDialogFont, 8, kPopupDialog, 0,
         kSaveControls, kSaveTabOrder},
        {kSchematicDialog, T(text::kSchematicCaption), 400, 220, kDialogFont, 8, kPopupDialog, 0,
         kSchematicControls, kSchematicTabOrder},
        {kPlotDialog, T(text::kPlotCaption), 600, 336, kDialogFont, 8, kPopupDialog, 0,
         kPlotControls, kPlotTabOrder},
        {kCheckDialog, T(text::kCheckCaption), 692, 438, kDialogFont, 8,
         kPopupDialog | window_style::kMinimizeBox | window_style::kSizeBox, 0, kCheckControls,
         kCheckTabOrder, kCheckMinCx, kCheckMinCy},
        {kAdviseDialog, T(text::kAdviseCaption), 560, 296, kDialogFont, 8,
         kPopupDialog | window_style::kMinimizeBox, 0, kAdviseControls, kAdviseTabOrder},
        {kHelpFindDialog, T(text::kHelpFindCaption), 227, 27, kDialogFont, 8, kPopupDialog, 0,
         kHelpFindControls, kHelpFindTabOrder},
    };

    static constexpr auto kDialogList = std::to_array<const DialogTemplate*>(
        {&kDialogs[0], &kDialogs[1], &kDialogs[2], &kDialogs[3], &kDialogs[4], &kDialogs[5],
         &kDialogs[6], &kDialogs[7], &kDialogs[8], &kDialogs[9]});

    // --- Menu 143
    // ----------------------------------------------------------------------------------

    static constexpr auto kMainMenuItems = std::to_array<MenuItem>({
        {kCmdTransferPlot, T(text::kMenuTransferPlot)},
        {kCmdCheck, T(text::kMenuCheck)},
        {kCmdAdvise, T(text::kMenuAdvise)},
        {kCmdReport, T(text::kMenuReport)},
        {kCmdHelp, T(text::kMenuHelp)},
        {kCmdSchematic, T(text::kMenuSchematic)},
        {kCmdAbout, T(text::kMenuAbout)},
    });
    static constexpr MenuTemplate kMainMenuTemplate{kMainMenu, kMainMenuItems};
    static constexpr auto kMenuList = std::to_array<const MenuTemplate*>({&kMainMenuTemplate});

    // --- What the window layer and its backends show of their own accord -----------------------

    static constexpr platform::LayerTexts kLayerTexts{
        .errorCaption = T(text::kErrorCaption),
        .okButton = T(text::kOkButton),
        .cancelButton = T(text::kCancelButton),
        .savePictureCaption = T(text::kSavePickerCaption),
        .pngFilter = T(text::kPngFilter),
        .svgFilter = T(text::kSvgFilter),
        .pictureFormatMessage = T(text::kPictureFormatMessage),
        .pictureWriteMessage = T(text::kPictureWriteMessage),
    };
};

// --- Pictures ----------------------------------------------------------------------------------

// The pictures in one language: only the schematic carries words (the supply and the load). A
// std::array, not a C array of deduced bound: clang 14 (the fuzz build) cannot view such a
// variable template as a span.
template <text::Language L>
constexpr std::array kPictures = std::to_array<platform::PictureResource>({
    {kAppIcon, "icon.svg"},
    {kPictureECore, "e_core.svg"},
    {kPictureECoreDims, "e_core_dims.svg"},
    {kPictureEICore, "ei_core.svg"},
    {kPictureEICoreDims, "ei_core_dims.svg"},
    {kPictureRoundLegCore, "round_leg_core.svg"},
    {kPictureRoundLegCoreDims, "round_leg_core_dims.svg"},
    {kPictureRingCore, "ring_core.svg"},
    {kPictureRingCoreDims, "ring_core_dims.svg"},
    {kPictureComplexCore, "complex_core.svg"},
    {kPictureComplexCoreData, "complex_core.svg"},
    {kPictureSchematic, L == text::Language::English ? "schematic_en.svg" : "schematic.svg"},
});

}  // namespace

namespace {

// The tables of the run's language.
template <typename F>
decltype(auto) InLanguage(F&& f) {
    if (text::CurrentLanguage() == text::Language::English) {
        return f(Tables<text::Language::English>{});
    }
    return f(Tables<text::Language::Russian>{});
}

}  // namespace

const DialogTemplate* FindDialog(int id) {
    return InLanguage([id](auto tables) -> const DialogTemplate* {
        for (const DialogTemplate& d : tables.kDialogs) {
            if (d.id == id) return &d;
        }
        return nullptr;
    });
}

std::span<const DialogTemplate* const> AllDialogs() {
    return InLanguage(
        [](auto tables) -> std::span<const DialogTemplate* const> { return tables.kDialogList; });
}

const MenuTemplate* FindMenu(int id) {
    return InLanguage([id](auto tables) -> const MenuTemplate* {
        return id == tables.kMainMenuTemplate.id ? &tables.kMainMenuTemplate : nullptr;
    });
}

std::string_view PictureFile(int id) {
    const std::span<const platform::PictureResource> pictures =
        text::CurrentLanguage() == text::Language::English ? kPictures<text::Language::English>
                                                           : kPictures<text::Language::Russian>;
    for (const platform::PictureResource& p : pictures) {
        if (p.id == id) return p.file;
    }
    return {};
}

const platform::Resources& ProgramResources() {
    using Ru = Tables<text::Language::Russian>;
    using En = Tables<text::Language::English>;
    using text::Language;
    static constexpr platform::Resources kRussian{
        Ru::kDialogList, Ru::kMenuList, kPictures<Language::Russian>,
        kCmdHelp,        kAppIcon,      Ru::kLayerTexts};
    static constexpr platform::Resources kEnglish{
        En::kDialogList, En::kMenuList, kPictures<Language::English>,
        kCmdHelp,        kAppIcon,      En::kLayerTexts};
    return text::CurrentLanguage() == text::Language::English ? kEnglish : kRussian;
}

void UseLanguage(text::Language language) {
    text::SetLanguage(language);
    platform::UseResources(ProgramResources());
}

}  // namespace zaverin::res
