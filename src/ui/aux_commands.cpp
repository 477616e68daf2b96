// The main window's menu commands that open the plot, help, schematic, about and check windows.
// Each but the check window is created by its command, runs modally and is gone when it closes;
// the check window is modeless and stays beside the main window until it is closed.
#include "ui/advise_dlg.h"
#include "ui/aux_dialogs.h"
#include "ui/check_dlg.h"
#include "ui/per_char.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {

void CZaverinDlg::OnTransferPlot() {
    // The numbers of the last calculation as they stand: no exchange and no recalculation, so
    // inputs edited since then do not show.
    CPerChar plot(GetHost(), out_.plot);
    plot.DoModal();
}

CZaverinDlg::~CZaverinDlg() = default;

void CZaverinDlg::OnCheck() {
    // One check window at a time: an open one comes to the front; a closed one is replaced.
    if (check_ && !check_->ended()) {
        GetHost().BringToFront(*check_);
        return;
    }
    check_.reset();
    check_ = std::make_unique<CCheckDlg>(GetHost(), files_);
    check_->SetOwnerPlacement(GetHost().GetWindowPlacement(*this));
    check_->SetCalculation(out_.numbers, out_.plot, calculatedMaterial_, calculatedCore_,
                           calculatedMaterialName_);
    check_->ShowModeless();
}

void CZaverinDlg::RefreshCheck() {
    // Like the plot, the check shows the numbers of the last calculation that ran to its end.
    if (check_ && check_->created() && !check_->ended()) {
        check_->SetCalculation(out_.numbers, out_.plot, calculatedMaterial_, calculatedCore_,
                               calculatedMaterialName_);
    }
}

void CZaverinDlg::OnHelp() {
    CHelpDlg help(GetHost(), files_);
    help.DoModal();
}

void CZaverinDlg::OnSchematic() {
    CHints schematic(GetHost());
    schematic.DoModal();
}

void CZaverinDlg::OnAbout() {
    CAboutDlg about(GetHost());
    about.DoModal();
}

}  // namespace zaverin
