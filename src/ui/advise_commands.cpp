// The main window's core adviser: the window that ranks every core for the current design, and
// the selection of a core it ranked.
#include "persist/check_settings.h"
#include "refdata/materials.h"
#include "ui/advise_dlg.h"
#include "ui/check_dlg.h"
#include "ui/check_options.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {

void CZaverinDlg::OnAdvise() {
    // The inputs as the selection of a core takes them from the window.
    UpdateData(true);
    CAdviseDlg::Source source{in_, baseText_, wires_, {}, DefaultCheckOptions()};
    // The check as the check window runs it: its own options while it is open, else those kept
    // in ZaverinCheck.ini (the defaults where the file has none or refused ones), with the
    // tolerance corners where its switch is on.
    if (check_ && check_->created() && !check_->ended()) {
        source.check = check_->options();
    } else {
        CheckSettings settings = DefaultCheckSettings();
        try {
            ReadCheckSettings(files_, settings);
        } catch (const std::exception&) {
            // An unreadable settings file: the check window would say so; the defaults serve.
        }
        analysis::CheckOptions read = source.check;
        if (TakeWindowTexts(settings, read) == nullptr) source.check = read;
        source.check.corners = settings.corners != "0";
    }
    for (int i = 0; i < materialCombo_.GetCount(); ++i) {
        source.materials.push_back(materialCombo_.GetLBText(i));
    }
    // One adviser at a time: an open one ranks again for the inputs as they are now.
    if (advise_ && !advise_->ended()) {
        advise_->Restart(std::move(source));
        GetHost().BringToFront(*advise_);
        return;
    }
    advise_.reset();
    advise_ =
        std::make_unique<CAdviseDlg>(GetHost(), files_, std::move(source),
                                     [this](const std::string& core, const std::string& material) {
                                         SelectAdvisedCore(core, material);
                                     });
    advise_->ShowModeless();
}

void CZaverinDlg::SelectAdvisedCore(const std::string& core, const std::string& material) {
    UpdateData(true);
    // A core picked while a new one is being added ends the adding, as unchecking its box does:
    // a selection is ignored while it lasts, and the core would show in the list with the earlier
    // core's results and the check.
    if (AddModeOn()) LeaveAddMode();
    const std::string previous = in_.mater;
    in_.mater = material;
    ApplyLoadedMaterial(previous);
    coreToSelect_ = core;
    SelectCoreByName();
    InvalidateRect(pictureRect_);
    OnCheck();
}

}  // namespace zaverin
