// The core adviser's window: every core of the database ranked for the current design, computed
// in a worker thread while the window stays responsive (a timer shows the progress), filtered by
// shape, material and feasibility, sorted by any column; a double click selects the core in the
// main window.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/advise.h"
#include "calc/design.h"
#include "calc/records.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "platform/dialog.h"
#include "ui/advise_cores.h"
#include "ui/advise_presenter.h"

namespace zaverin {

// The timer that shows the worker's progress, and its period.
inline constexpr int kAdviseTimer = 1;
inline constexpr int kAdviseTimerMs = 50;

class CAdviseDlg : public platform::Dialog {
  public:
    // What the adviser starts from: the main window's inputs as the selection of a core would
    // take them, its core database, wires and material list, and the check's options (with its
    // tolerance corners or not) as the check window runs them. `select` selects a core (with its
    // material) in the main window.
    struct Source {
        DesignInputs inputs;
        KeyedText baseText;
        WireTable wires;
        std::vector<std::string> materials;
        analysis::CheckOptions check;
    };
    using SelectCore = std::function<void(const std::string& core, const std::string& material)>;

    CAdviseDlg(platform::Host& host, FileSystem& files, Source source, SelectCore select);
    ~CAdviseDlg() override;

    // Starts a new run from this source (the running one is stopped first).
    void Restart(Source source);

    bool running() const { return worker_.joinable(); }
    // The rows of the last finished or stopped run, ranked; and those the list shows, in order.
    const std::vector<analysis::AdviseRow>& rows() const { return rows_; }
    const std::vector<analysis::AdviseCore>& cores() const { return prepared_.cores; }
    const std::vector<std::size_t>& shown() const { return shown_; }

    // Waits for the worker and takes its rows, as the timer does once it is done (for tests and
    // for a host without timers).
    void WaitForRun();

  protected:
    bool OnInitDialog() override;
    void OnCancel() override;

  private:
    void Start();
    void StopWorker();
    void OnTimer();
    void TakeResults();
    void OnRun();
    void OnStop();
    void OnFilterChange();
    void OnFilterEdit();
    void OnColumnClick(int column);
    template <int Column>
    void OnColumn() {
        OnColumnClick(Column);
    }
    void OnDoubleClick();
    void ShowRows();
    void ShowStatus();

    FileSystem& files_;
    Source source_;
    SelectCore select_;
    AdviseCores prepared_;
    std::vector<analysis::AdviseRow> rows_;
    std::vector<std::size_t> shown_;  // list entry -> index into rows_
    int sortColumn_ = -1;             // -1: the ranking
    bool descending_ = false;
    bool cancelled_ = false;

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::atomic<std::size_t> done_{0};
    std::atomic<std::size_t> total_{0};
    AdviseFiles filesRead_;
    AdviseCores workerCores_;                      // the worker's, taken once it has finished
    std::vector<analysis::AdviseRow> workerRows_;  // the worker's, read once it has finished
};

}  // namespace zaverin
