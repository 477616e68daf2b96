// Adding cores to the database and deleting them.
#include <optional>
#include <string>

#include "calc/messages.h"
#include "calc/number.h"
#include "refdata/core_database.h"
#include "refdata/core_listing.h"
#include "resource.h"
#include "text/catalogue.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {

namespace {

namespace id = res;

using text::kBracketsInDataMessage;
using text::kDeleteQuestion;
using text::kMaterialQuestion;
using text::kNoDataMessage;
using text::kNoDimensionsMessage;
using text::kNoFormulaMessage;
using text::kNoMuMessage;
using text::kNoNameMessage;
using text::kShapePrefixInDataMessage;

std::string UnlistableNameMessage(const std::string& name) {
    return text::Fill(text::kUnlistableNameMessage, {name});
}

// The seven dimension fields in the order A, B, C, D, H, h, I.
constexpr int kDimensionIds[] = {id::kEditDimA, id::kEditDimB, id::kEditDimC, id::kEditDimD,
                                 id::kEditDimH, id::kEditDimh, id::kEditDimI};

void EnableDimensionGroup(platform::Dialog& dlg, int shape) {
    const RequiredDimensions need = DimensionsRequired(shape);
    dlg.EnableWindow(id::kEditMu, true);
    const bool enable[] = {true, true, true, need.D, need.H, need.h, need.I};
    for (int i = 0; i < 7; ++i) {
        if (enable[i]) dlg.EnableWindow(kDimensionIds[i], true);
    }
}

void DisableDimensionGroup(platform::Dialog& dlg) {
    dlg.EnableWindow(id::kEditMu, false);
    for (int field : kDimensionIds) dlg.EnableWindow(field, false);
}

void DisableDataGroup(platform::Dialog& dlg) {
    for (int field : {id::kEditAe, id::kEditAn, id::kEditLe, id::kEditMu}) {
        dlg.EnableWindow(field, false);
    }
}

// A new core starts from empty data and dimension fields.
void ClearNewCoreFields(DesignInputs& in) {
    for (std::string* text : {&in.mu, &in.Ve, &in.le, &in.An, &in.Ae, &in.dimI, &in.dimh, &in.dimH,
                              &in.dimD, &in.dimC, &in.dimB, &in.dimA}) {
        text->clear();
    }
}

bool HasBracket(const std::string& text) {
    return text.find_first_of("[]") != std::string::npos;
}

}  // namespace

void CZaverinDlg::OnAddByDimensions() {
    UpdateData(true);
    if (IsDlgButtonChecked(id::kCheckAddByDimensions) != 0) {
        if (in_.shape == kOtherShape) {
            // No formula turns dimensions into data for this shape.
            CheckDlgButton(id::kCheckAddByDimensions, 0);
        } else {
            DisableDataGroup(*this);
            EnableDimensionGroup(*this, in_.shape);
            CheckDlgButton(id::kCheckAddByData, 0);
            ClearNewCoreFields(in_);
        }
        coreCombo_.SetCurSel(-1);
    } else {
        DisableDimensionGroup(*this);
        coreCombo_.SetCurSel(coreIndex_);
        OnCoreSelChange();
    }
    UpdateData(false);
    Invalidate();
}

void CZaverinDlg::OnAddByData() {
    UpdateData(true);
    if (IsDlgButtonChecked(id::kCheckAddByData) != 0) {
        DisableDimensionGroup(*this);
        for (int field : {id::kEditAe, id::kEditAn, id::kEditLe, id::kEditMu}) {
            EnableWindow(field, true);
        }
        CheckDlgButton(id::kCheckAddByDimensions, 0);
        ClearNewCoreFields(in_);
        coreCombo_.SetCurSel(-1);
    } else {
        DisableDataGroup(*this);
        coreCombo_.SetCurSel(coreIndex_);
        OnCoreSelChange();
    }
    UpdateData(false);
    Invalidate();
}

void CZaverinDlg::LeaveAddMode() {
    CheckDlgButton(id::kCheckAddByDimensions, 0);
    CheckDlgButton(id::kCheckAddByData, 0);
    DisableDimensionGroup(*this);
    DisableDataGroup(*this);
}

void CZaverinDlg::OnAddToBase() {
    const bool byDimensions = IsDlgButtonChecked(id::kCheckAddByDimensions) != 0;
    const bool byData = IsDlgButtonChecked(id::kCheckAddByData) != 0;
    if (!byDimensions && !byData) return;
    UpdateData(true);

    // The name is completed apart from `core`: an attempt that stops leaves the selected core's
    // name in place for the autosave file.
    const std::string typed = GetDlgItemText(id::kComboCore);
    if (typed.empty()) {
        MessageBox(kNoNameMessage, kWarningCaption);
        return;
    }
    if (std::optional<std::string> problem = CoreNameProblem(typed)) {
        MessageBox(*problem, kWarningCaption);
        return;
    }
    if (MessageBox(kMaterialQuestion, kWarningCaption, platform::MessageButtons::OkCancel) !=
        platform::kIdOk) {
        return;
    }
    if (in_.mu.empty()) {
        MessageBox(kNoMuMessage, kWarningCaption);
        return;
    }
    const std::string name = CompleteCoreName(typed, in_.shape, in_.mater);
    if (std::optional<std::string> problem = CoreNameProblem(name)) {
        MessageBox(*problem, kWarningCaption);
        return;
    }
    if (!IsListableCoreName(name)) {
        // It would be written to the database, yet no shape would ever show it.
        MessageBox(UnlistableNameMessage(name), kWarningCaption);
        return;
    }
    // The database as it is on disk now: the checks and the rewrite work on the file itself.
    // One that cannot be read whole raises its error here, and nothing is written.
    const KeyedText current = ReadCoreDatabaseForEdit(files_, /*mayCreate=*/true);
    if (current.text.find("[" + name + "]") != std::string::npos) {
        // A second record of the same name could never be selected: the first one is found.
        MessageBox(NewCoreProblemMessage(name, {ReadBackProblem::Kind::AlreadyInBase, {}}),
                   kWarningCaption);
        return;
    }

    if (byDimensions) {
        std::string* texts[] = {&in_.dimA, &in_.dimB, &in_.dimC, &in_.dimD,
                                &in_.dimH, &in_.dimh, &in_.dimI};
        if (texts[0]->empty() || texts[1]->empty() || texts[2]->empty()) {
            MessageBox(kNoDimensionsMessage, kWarningCaption);
            return;
        }
        CoreDimensions dims;
        double* values[] = {&dims.A, &dims.B, &dims.C, &dims.D, &dims.H, &dims.h, &dims.I};
        for (int i = 0; i < 7; ++i) *values[i] = ToNumber(*texts[i]);
        UpdateData(false);  // the fields show the points that replaced commas
        const RequiredDimensions need = DimensionsRequired(in_.shape);
        const bool required[] = {need.A, need.B, need.C, need.D, need.H, need.h, need.I};
        for (int i = 0; i < 7; ++i) {
            if (required[i] && texts[i]->empty()) {
                MessageBox(kNoDimensionsMessage, kWarningCaption);
                return;
            }
        }
        const std::optional<CoreDataTexts> data = CoreDataFromDimensions(in_.shape, dims);
        if (!data) {
            // The shape was switched to "Другая" while the dimensions were being typed.
            MessageBox(kNoFormulaMessage, kWarningCaption);
            return;
        }
        in_.Ae = data->Ae;
        in_.An = data->An;
        in_.le = data->le;
        UpdateData(false);
    } else if (in_.le.empty() || in_.An.empty() || in_.Ae.empty()) {
        MessageBox(kNoDataMessage, kWarningCaption);
        return;
    }
    if (HasBracket(in_.Ae) || HasBracket(in_.An) || HasBracket(in_.le) || HasBracket(in_.mu)) {
        MessageBox(kBracketsInDataMessage, kWarningCaption);
        return;
    }
    if (HoldsShapePrefix(in_.Ae) || HoldsShapePrefix(in_.An) || HoldsShapePrefix(in_.le) ||
        HoldsShapePrefix(in_.mu)) {
        // The lists would take it for a core's name and lose the next core added.
        MessageBox(kShapePrefixInDataMessage, kWarningCaption);
        return;
    }

    // Every record the command writes reads back its own values: the lookups take the first
    // occurrence of a key after the first occurrence of the name.
    const NewCore core{name, in_.Ae, in_.An, in_.le, in_.mu};
    if (std::optional<ReadBackProblem> problem = NewCoreProblem(current.text, core)) {
        MessageBox(NewCoreProblemMessage(name, *problem), kWarningCaption);
        return;
    }

    // The file is read again and rewritten under the working folder's lock, before anything
    // else changes: a core another program added since stays in the file and joins the list,
    // and a refused or failed write raises its error here and leaves the database, its file and
    // the list as they were. Another program may have added this very name, or one that hides
    // it, in between: that is said as above.
    if (std::optional<ReadBackProblem> problem = AddCoreRecord(files_, baseText_, core)) {
        MessageBox(NewCoreProblemMessage(name, *problem), kWarningCaption);
        return;
    }
    coreToSelect_ = name;

    CheckDlgButton(id::kCheckAddByDimensions, 0);
    CheckDlgButton(id::kCheckAddByData, 0);
    DisableDimensionGroup(*this);
    DisableDataGroup(*this);
    ListCoresByShape();
    // The new entry itself; a prefix search could stop at a longer name listed before it.
    int index = -1;
    for (int i = 0, count = coreCombo_.GetCount(); i < count && index < 0; ++i) {
        if (coreCombo_.GetLBText(i) == name) index = i;
    }
    if (index < 0) index = coreCombo_.SelectString(0, name);
    coreIndex_ = index;
    coreCombo_.SetCurSel(index);
    UpdateData(false);
    OnCoreSelChange();
    InvalidateRect(pictureRect_);
}

void CZaverinDlg::OnDeleteFromBase() {
    if (MessageBox(kDeleteQuestion, kWarningCaption, platform::MessageButtons::OkCancel) !=
        platform::kIdOk) {
        return;
    }
    const int selected = coreCombo_.GetCurSel();
    coreIndex_ = selected;
    if (selected < 0) return;
    in_.core = coreCombo_.GetLBText(selected);
    // The record is cut from the file as it is on disk now. A file that cannot be read whole
    // and a failed write raise their error before the database text changes.
    if (!DeleteCoreRecord(files_, baseText_, in_.core)) return;
    ListCoresByShape();
}

}  // namespace zaverin
