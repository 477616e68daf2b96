// Saving and loading designs.
#include <exception>

#include "calc/messages.h"
#include "persist/design_file.h"
#include "persist/own_values_file.h"
#include "refdata/materials.h"
#include "resource.h"
#include "text/catalogue.h"
#include "ui/check_dlg.h"
#include "ui/file_pickers.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {

namespace {

// Why the material a loaded design names cannot be used, and what the window does instead.
// `error` is the text of an error that reading its file raised, if any.
std::string LoadedMaterialMessage(FileSystem& files, const std::string& name,
                                  const std::string& kept, const std::string& error) {
    std::string why;
    if (name.empty()) {
        why = text::kNoMaterialInDesignMessage;
    } else if (std::optional<std::string> problem = MaterialNameProblem(name)) {
        why = *problem;
    } else if (!error.empty()) {
        why = error;
    } else if (!files.CanOpenForRead(MaterialFileName(name))) {
        why = text::Fill(text::kDesignMaterialMissingMessage, {MaterialFileName(name)});
    } else {
        why = text::Fill(text::kDesignMaterialIncompleteMessage, {MaterialFileName(name)});
    }
    return text::Fill(text::kKeptMaterialMessage, {why, kept});
}

std::string MissingCoreMessage(const std::string& missing, const std::string& used) {
    std::string message = text::Fill(text::kMissingCoreMessage, {missing});
    if (!used.empty()) message += text::Fill(text::kMissingCoreUsedMessage, {used});
    return message;
}

// The own values kept beside one design file put beside another: an older file there is
// replaced, and none is written where there are none to keep. Returns the values.
OwnValueTexts CopyOwnValues(FileSystem& files, const std::string& from, const std::string& to) {
    OwnValueTexts texts;
    ReadOwnValues(files, from, texts);
    OwnValueTexts there;
    const bool exists = files.Exists(to) && ReadOwnValues(files, to, there);
    if ((exists && there != texts) || (!exists && !texts.Empty())) WriteOwnValues(files, to, texts);
    return texts;
}

}  // namespace

std::optional<std::string> CZaverinDlg::UnusableMaterialMessage(const std::string& name,
                                                                const std::string& kept) {
    MaterialData loaded = material_;
    std::string why;
    try {
        if (LoadMaterial(files_, name, loaded)) {
            material_ = std::move(loaded);
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        why = e.what();  // unreadable, or a value without its line end
    }
    if (why.empty()) {
        if (std::optional<std::string> problem = MaterialNameProblem(name)) {
            why = *problem;
        } else if (!files_.CanOpenForRead(MaterialFileName(name))) {
            why = text::Fill(text::kMaterialFileMissingShort, {MaterialFileName(name)});
        } else {
            why = text::Fill(text::kMaterialIncompleteShort, {MaterialFileName(name)});
        }
    }
    return text::Fill(text::kKeptMaterialMessage, {why, kept});
}

void CZaverinDlg::OnSave() {
    UpdateData(true);
    CSaveFileDlg picker(GetHost(), files_);
    picker.m_fileName = ProposedSaveName(in_);
    if (picker.DoModal() == platform::kIdCancel) {
        GotoDlgCtrl(res::kIdOk);
        return;
    }
    // A failed write raises its file error here: the old file stays whole and the focus where
    // it was.
    const std::string saved = WithSaveExtension(picker.m_fileName);
    WriteDesignFile(files_, saved, in_);
    // The check's own values of this design are kept beside it.
    CopyOwnValues(files_, kCurrentOwnValuesFile, OwnValuesFileName(saved));
    GotoDlgCtrl(res::kIdOk);
}

void CZaverinDlg::OnLoad() {
    COpenFileDlg picker(GetHost(), files_);
    if (picker.DoModal() == platform::kIdCancel) {
        GotoDlgCtrl(res::kIdOk);
        return;
    }
    LoadDesign(picker.m_fileName);
}

bool CZaverinDlg::LoadDesign(const std::string& fileName) {
    // What is typed but not yet taken (a new core's dimensions, say) stays as it is.
    UpdateData(true);
    const std::string previousMaterial = in_.mater;
    // Read into copies: a file that fails halfway changes nothing. A file the picker lists that
    // is no design (the check's or the language's settings) is refused with its error, and the
    // window keeps its design: its empty inputs would otherwise go to the autosave file on exit.
    DesignInputs loaded = in_;
    std::string toSelect = coreToSelect_;
    if (!LoadDesignFile(files_, fileName, loaded, toSelect)) return false;
    in_ = std::move(loaded);
    coreToSelect_ = std::move(toSelect);
    // The check's own values come with the design (none where none were kept beside it).
    try {
        const OwnValueTexts own =
            CopyOwnValues(files_, OwnValuesFileName(fileName), kCurrentOwnValuesFile);
        if (check_ && check_->created() && !check_->ended()) check_->SetOwnValueTexts(own);
    } catch (const std::exception& error) {
        // The design is loaded all the same.
        GetHost().ReportError(error.what());
    }
    ApplyLoadedDesign(previousMaterial);
    return true;
}

void CZaverinDlg::ApplyLoadedDesign(const std::string& previousMaterial) {
    ShowGapCaption();
    ApplyDriverRule();
    ApplyTransistorRule();
    UpdateData(false);
    ApplyLoadedMaterial(previousMaterial);
    if (!SelectCoreByName()) {
        // Another core is in use now; the next save would replace the design's core name.
        MessageBox(MissingCoreMessage(coreToSelect_, coreIndex_ >= 0 ? in_.core : std::string()),
                   kWarningCaption);
    }
    InvalidateRect(pictureRect_);
    GotoDlgCtrl(res::kIdOk);
}

void CZaverinDlg::ApplyLoadedMaterial(const std::string& previousMaterial) {
    if (in_.mater == previousMaterial) return;
    // Loaded apart, so that a file that turns out unusable leaves the current material whole.
    MaterialData loaded;
    bool usable = false;
    std::string error;
    try {
        usable = LoadMaterial(files_, in_.mater, loaded);
    } catch (const std::exception& e) {
        error = e.what();  // unreadable, or a value without its line end
    }
    if (!usable) {
        const std::string message =
            LoadedMaterialMessage(files_, in_.mater, previousMaterial, error);
        in_.mater = previousMaterial;
        MessageBox(message, kWarningCaption);
        return;
    }
    material_ = std::move(loaded);
    if (materialCombo_.SelectString(-1, in_.mater) < 0) {
        // A material file outside the list: no entry, but the box names what is used.
        materialCombo_.SetCurSel(-1);
        SetDlgItemText(res::kComboMaterial, in_.mater);
    }
}

}  // namespace zaverin
