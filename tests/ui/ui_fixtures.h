// A main window started with a scripted host (on the shipped data of support/shipped_data.h, as a
// rule).
#pragma once

#include <memory>
#include <stdexcept>

#include "persist/file_system.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "support/shipped_data.h"
#include "ui/check_dlg.h"
#include "ui/zaverin_dlg.h"

namespace zaverin::testing {

// A main window after its start-up.
struct StartedWindow {
    platform::ScriptedHost host;
    std::unique_ptr<CZaverinDlg> dlg;

    explicit StartedWindow(FileSystem& fs, StartupOptions options = {}) {
        dlg = std::make_unique<CZaverinDlg>(host, fs, std::move(options));
        dlg->Create();
    }
    CZaverinDlg& operator*() { return *dlg; }
    CZaverinDlg* operator->() { return dlg.get(); }
};

// The check window opened from the main window's menu.
inline CCheckDlg& OpenCheck(StartedWindow& main) {
    main->Command(res::kCmdCheck);
    CCheckDlg* check = main->checkWindow();
    if (check == nullptr) throw std::runtime_error("no check window");
    return *check;
}

}  // namespace zaverin::testing
