/*
 * Runs the core adviser behind a dialog. Start reads the files on the window's thread, then a
 * worker thread builds the cores and computes their rows while a timer polls atomic counters to
 * show progress. Once the worker sets finished_, OnTimer (or WaitForRun) joins it, and TakeResults
 * moves the worker's cores and rows into prepared_ and rows_, which only the window's thread reads
 * afterwards. ShowRows filters and sorts indices into rows_ as shown_, which maps each list entry
 * back to its row and core for the double click.
 */
#include "ui/advise_dlg.h"

#include <algorithm>
#include <cmath>

#include "refdata/core_database.h"
#include "resource.h"
#include "text/catalogue.h"

namespace zaverin {

namespace {

using analysis::AdviseRow;
using platform::Notify;
namespace id = res;

constexpr int kColumns = static_cast<int>(AdviseColumn::Count);
// The headings' widths in dialog units (as the template lays them out): the list's tab stops.
constexpr int kColumnWidths[kColumns] = {130, 36, 56, 50, 36, 40, 50, 148};

// The order matches the shape numbers the cores carry, since the shape filter takes its entry
// index minus one as the shape.
const text::Text* const kShapeNames[kShapeCount] = {&text::kShapeE,  &text::kShapeEI,
                                                    &text::kShapeER, &text::kShapeETD,
                                                    &text::kShapeR,  &text::kShapeOther};

// The number a column sorts by (NaN: unknown, shown last).
double ColumnNumber(const AdviseRow& row, int column) {
    switch (static_cast<AdviseColumn>(column)) {
        case AdviseColumn::Feasible:
            // Feasible rows sort first, then computed infeasible ones, then those not computed.
            return row.computed ? (row.feasible ? 0 : 1) : 2;
        case AdviseColumn::FRange:
            return row.fLow_Hz;
        case AdviseColumn::Loss:
            return row.P_transformer_W;
        case AdviseColumn::Temperature:
            return row.T_core_C;
        case AdviseColumn::Volume:
            return row.Ve_cm3;
        case AdviseColumn::Eta:
            return row.eta;
        // Core and Reason sort by text in ShowRows, so they never reach here.
        default:
            return std::nan("");
    }
}

}  // namespace

CAdviseDlg::CAdviseDlg(platform::Host& host, FileSystem& files, Source source, SelectCore select)
    : Dialog(host, id::kAdviseDialog),
      files_(files),
      source_(std::move(source)),
      select_(std::move(select)) {
    using D = CAdviseDlg;
    // Each heading button's id is kBtnAdviseColumn plus its column, and OnColumn<N> passes that
    // column on.
    SetMessageMap<D>({
        {Notify::Timer, kAdviseTimer, &D::OnTimer},
        {Notify::Command, id::kBtnAdviseRun, &D::OnRun},
        {Notify::Command, id::kBtnAdviseStop, &D::OnStop},
        {Notify::SelChange, id::kComboAdviseShape, &D::OnFilterChange},
        {Notify::SelChange, id::kComboAdviseMaterial, &D::OnFilterChange},
        {Notify::EditChange, id::kComboAdviseShape, &D::OnFilterEdit},
        {Notify::EditChange, id::kComboAdviseMaterial, &D::OnFilterEdit},
        {Notify::Command, id::kCheckAdviseFeasible, &D::OnFilterChange},
        {Notify::DoubleClick, id::kListAdvise, &D::OnDoubleClick},
        {Notify::Command, id::kBtnAdviseColumn + 0, &D::OnColumn<0>},
        {Notify::Command, id::kBtnAdviseColumn + 1, &D::OnColumn<1>},
        {Notify::Command, id::kBtnAdviseColumn + 2, &D::OnColumn<2>},
        {Notify::Command, id::kBtnAdviseColumn + 3, &D::OnColumn<3>},
        {Notify::Command, id::kBtnAdviseColumn + 4, &D::OnColumn<4>},
        {Notify::Command, id::kBtnAdviseColumn + 5, &D::OnColumn<5>},
        {Notify::Command, id::kBtnAdviseColumn + 6, &D::OnColumn<6>},
        {Notify::Command, id::kBtnAdviseColumn + 7, &D::OnColumn<7>},
    });
}

CAdviseDlg::~CAdviseDlg() {
    // A std::thread that is still joinable when destroyed terminates the program, and the worker
    // uses this object's members, so it is stopped and joined first.
    StopWorker();
}

bool CAdviseDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    std::vector<int> stops;
    int left = 0;
    // Each stop is the sum of the widths before it: 130, 166, 222 and so on. The last column needs
    // no stop after it.
    for (int c = 0; c + 1 < kColumns; ++c) stops.push_back(left += kColumnWidths[c]);
    ListSetTabStops(id::kListAdvise, std::move(stops));
    ListAddString(id::kComboAdviseShape, text::kAdviseAll.get());
    for (const text::Text* name : kShapeNames) ListAddString(id::kComboAdviseShape, name->get());
    // Entry 0 of each filter means all. The entries after it follow kShapeNames and the material
    // list.
    ListSetCurSel(id::kComboAdviseShape, 0);
    ListAddString(id::kComboAdviseMaterial, text::kAdviseAll.get());
    for (const std::string& m : source_.materials) ListAddString(id::kComboAdviseMaterial, m);
    ListSetCurSel(id::kComboAdviseMaterial, 0);
    Start();
    return true;
}

void CAdviseDlg::Restart(Source source) {
    StopWorker();
    source_ = std::move(source);
    Start();
}

void CAdviseDlg::Start() {
    // A running worker is stopped and joined before any member it uses is reset; its results are
    // dropped, not taken.
    StopWorker();
    // The files are read here, once; the worker lists the cores and computes numbers only, so
    // that even a database of thousands of cores keeps the window responsive.
    filesRead_ = ReadAdviseFiles(files_, source_.materials);
    // Cleared so the list shows empty while the new run goes on.
    prepared_ = {};
    rows_.clear();
    cancelled_ = false;
    cancel_ = false;
    finished_ = false;
    done_ = 0;
    total_ = 0;
    workerRows_.clear();
    workerCores_ = {};
    ShowRows();
    SetProgress(id::kProgressAdvise, 0);
    EnableWindow(id::kBtnAdviseStop, true);
    EnableWindow(id::kBtnAdviseRun, false);
    // Until finished_ is set, only the worker touches workerCores_ and workerRows_. The window's
    // thread leaves source_ and filesRead_ alone until the join.
    worker_ = std::thread([this] {
        analysis::AdviseRun run;
        run.check = source_.check;
        run.cancel = &cancel_;
        // Only the count done is kept: the total comes from the number of cores built.
        run.progress = [this](std::size_t done, std::size_t) {
            done_.store(done, std::memory_order_relaxed);
        };
        workerCores_ = BuildAdviseCores(source_.baseText, source_.inputs, filesRead_);
        total_.store(workerCores_.cores.size(), std::memory_order_relaxed);
        workerRows_ = analysis::Advise(workerCores_.cores, source_.wires, run);
        // The release store pairs with OnTimer's acquire load, so the results written before it
        // are seen there.
        finished_.store(true, std::memory_order_release);
    });
    SetTimer(kAdviseTimer, kAdviseTimerMs);
    ShowStatus();
}

void CAdviseDlg::StopWorker() {
    if (!worker_.joinable()) return;
    cancel_ = true;
    worker_.join();
}

void CAdviseDlg::WaitForRun() {
    if (!worker_.joinable()) return;
    // Blocks until the run ends, without the finished_ check the timer makes.
    worker_.join();
    TakeResults();
}

void CAdviseDlg::OnTimer() {
    if (!worker_.joinable()) return;
    if (finished_.load(std::memory_order_acquire)) {
        // The worker has nothing left but to return, so this join does not hold the window for
        // long.
        worker_.join();
        TakeResults();
        return;
    }
    ShowStatus();
}

void CAdviseDlg::TakeResults() {
    KillTimer(kAdviseTimer);
    prepared_ = std::move(workerCores_);
    rows_ = std::move(workerRows_);
    // A stopped run leaves rows not computed, and any such row makes the status report a cancelled
    // run.
    cancelled_ =
        std::any_of(rows_.begin(), rows_.end(), [](const AdviseRow& r) { return !r.computed; });
    // Ranking by loss gives the list's order while no column is chosen.
    analysis::RankRows(rows_, analysis::AdviseSort::Loss);
    EnableWindow(id::kBtnAdviseStop, false);
    EnableWindow(id::kBtnAdviseRun, true);
    ShowRows();
    ShowStatus();
}

void CAdviseDlg::ShowStatus() {
    if (worker_.joinable()) {
        const std::size_t total = total_.load(std::memory_order_relaxed);
        const std::size_t done = done_.load(std::memory_order_relaxed);
        SetProgress(id::kProgressAdvise,
                    total ? static_cast<int>(done * platform::kProgressMax / total) : 0);
        SetDlgItemText(
            id::kTextAdviseStatus,
            text::Fill(text::kAdviseRunning, {std::to_string(done), std::to_string(total)}));
        return;
    }
    const std::size_t total = prepared_.cores.size();
    const auto computed = static_cast<std::size_t>(
        std::count_if(rows_.begin(), rows_.end(), [](const AdviseRow& r) { return r.computed; }));
    SetProgress(id::kProgressAdvise,
                total ? static_cast<int>(computed * platform::kProgressMax / total) : 0);
    SetDlgItemText(id::kTextAdviseStatus,
                   cancelled_ ? text::Fill(text::kAdviseCancelled,
                                           {std::to_string(computed), std::to_string(total)})
                              : AdviseSummaryText(rows_));
}

void CAdviseDlg::OnRun() {
    Start();
}

void CAdviseDlg::OnStop() {
    // This only asks the worker to stop. It ends with the remaining rows not computed, and the
    // timer then takes the rows as after a full run, which re-enables the buttons.
    cancel_ = true;
}

void CAdviseDlg::OnCancel() {
    // The stopped run's results are not taken, as the window is closing.
    StopWorker();
    KillTimer(kAdviseTimer);
    Dialog::OnCancel();
}

void CAdviseDlg::OnFilterChange() {
    ShowRows();
}

void CAdviseDlg::OnFilterEdit() {
    // The filters are chosen from their lists: typed text puts the chosen entry back.
    for (int box : {id::kComboAdviseShape, id::kComboAdviseMaterial}) {
        const int selected = ListGetCurSel(box);
        // Typed text leaves no entry selected (-1), so the first entry, all, replaces it.
        ListSetCurSel(box, selected < 0 ? 0 : selected);
    }
    ShowRows();
}

void CAdviseDlg::OnColumnClick(int column) {
    // A second click on the same heading turns the order round.
    descending_ = column == sortColumn_ ? !descending_ : false;
    sortColumn_ = column;
    ShowRows();
}

void CAdviseDlg::ShowRows() {
    // A selection of -1 counts as all.
    const int shapeChoice = std::max(ListGetCurSel(id::kComboAdviseShape), 0);
    const int materialChoice = std::max(ListGetCurSel(id::kComboAdviseMaterial), 0);
    const std::string material =
        materialChoice > 0 ? ListGetText(id::kComboAdviseMaterial, materialChoice) : std::string();
    const bool feasibleOnly = IsDlgButtonChecked(id::kCheckAdviseFeasible) != 0;
    shown_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const analysis::AdviseCore& core = prepared_.cores[rows_[i].index];
        // Shape entries start at 1, so entry 1 shows shape 0.
        if (shapeChoice > 0 && core.shape != shapeChoice - 1) continue;
        // A core whose name names no listed material has an empty material, so it shows only under
        // all.
        if (materialChoice > 0 && core.material != material) continue;
        if (feasibleOnly && !(rows_[i].computed && rows_[i].feasible)) continue;
        shown_.push_back(i);
    }
    // With no column chosen, shown_ keeps the ranking order of rows_.
    if (sortColumn_ >= 0) {
        // By the column, the ranking keeping its order among equals; an unknown figure last
        // whichever way round.
        const int column = sortColumn_;
        const bool down = descending_;
        std::stable_sort(shown_.begin(), shown_.end(), [&](std::size_t a, std::size_t b) {
            const AdviseRow& ra = rows_[a];
            const AdviseRow& rb = rows_[b];
            if (column == static_cast<int>(AdviseColumn::Core) ||
                column == static_cast<int>(AdviseColumn::Reason)) {
                const std::string ta =
                    column == 0 ? prepared_.cores[ra.index].name : AdviseReasonText(ra);
                const std::string tb =
                    column == 0 ? prepared_.cores[rb.index].name : AdviseReasonText(rb);
                return down ? tb < ta : ta < tb;
            }
            const double ka = ColumnNumber(ra, column), kb = ColumnNumber(rb, column);
            // When exactly one figure is unknown, the known one goes first in either direction.
            // Two unknowns compare as equal, so they keep their ranking.
            if (std::isnan(ka) != std::isnan(kb)) return std::isnan(kb);
            if (std::isnan(ka)) return false;
            return down ? kb < ka : ka < kb;
        });
    }
    std::vector<std::string> lines;
    lines.reserve(shown_.size());
    for (std::size_t i : shown_) {
        const std::vector<std::string> cells =
            AdviseCells(rows_[i], prepared_.cores[rows_[i].index]);
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Tabs line the cells up with the stops set in OnInitDialog.
            if (c) line += '\t';
            line += cells[c];
        }
        lines.push_back(std::move(line));
    }
    ListResetContent(id::kListAdvise);
    ListAddStrings(id::kListAdvise, std::move(lines));
}

void CAdviseDlg::OnDoubleClick() {
    const int selected = ListGetCurSel(id::kListAdvise);
    // Nothing happens when no entry is selected (-1) or the entry lies beyond shown_.
    if (selected < 0 || static_cast<std::size_t>(selected) >= shown_.size()) return;
    const analysis::AdviseCore& core =
        prepared_.cores[rows_[shown_[static_cast<std::size_t>(selected)]].index];
    if (select_) select_(core.name, core.material);
}

}  // namespace zaverin
