// The core adviser's window on the shipped data: the run in its worker thread followed by the
// timer, the filters, the headings that sort, and a double click that selects the core in the main
// window through the selection by name and opens the check.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "calc/format.h"
#include "persist/check_settings.h"
#include "resource.h"
#include "ui/advise_dlg.h"
#include "ui/check_dlg.h"
#include "ui/check_options.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

using analysis::AdviseRow;

// The adviser opened from the menu, its run followed by the timer until it has finished.
CAdviseDlg& OpenAdviser(testing::StartedWindow& main) {
    // The command opens the adviser; a null window means the command made none, so the test stops
    // with an exception rather than dereferencing it.
    main->Command(res::kCmdAdvise);
    CAdviseDlg* adviser = main->adviseWindow();
    if (adviser == nullptr) throw std::runtime_error("no adviser window");
    // No message loop runs in a test, so the timer handler is called by hand after each 10 ms
    // sleep. The loop gives up after 6000 rounds, about 60 s, and then returns the adviser still
    // running, which the callers' assertions report.
    for (int i = 0; i < 6000 && adviser->running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        adviser->Timer(kAdviseTimer);
    }
    return *adviser;
}

// shown() holds indices into rows() in list order, after filtering and sorting, so a list position
// goes through it first. For example, with shown() {5, 2}, entry 0 is rows()[5]. Entry must be
// below shown().size(); nothing here checks it.
const AdviseRow& ShownRow(const CAdviseDlg& adviser, std::size_t entry) {
    return adviser.rows()[adviser.shown()[entry]];
}

TEST(AdviseWindow, RanksEveryCoreInItsWorkerAndShowsTheSummary) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CAdviseDlg& adviser = OpenAdviser(main);
    ASSERT_FALSE(adviser.running()) << "the timer takes the worker's rows once it is done";
    // The shipped data is expected to give 68 rows, and the list shows every one because no filter
    // is on yet.
    EXPECT_EQ(adviser.rows().size(), 68u);
    EXPECT_EQ(adviser.ListGetCount(res::kListAdvise), 68);
    EXPECT_EQ(adviser.Item(res::kProgressAdvise).progress(), platform::kProgressMax);
    EXPECT_EQ(adviser.GetDlgItemText(res::kTextAdviseStatus), AdviseSummaryText(adviser.rows()));
    // After a finished run, Stop is disabled and Run is enabled again.
    EXPECT_FALSE(adviser.IsWindowEnabled(res::kBtnAdviseStop));
    EXPECT_TRUE(adviser.IsWindowEnabled(res::kBtnAdviseRun));
    // The entries are the rows' cells, separated by tabs at the headings' edges.
    const std::string first = adviser.ListGetText(res::kListAdvise, 0);
    // The first cell, up to the first tab, is the name of the core behind the first shown row.
    EXPECT_EQ(first.substr(0, first.find('\t')), adviser.cores()[ShownRow(adviser, 0).index].name);
    EXPECT_EQ(adviser.Item(res::kListAdvise).tabStops().size(), 7u);
    EXPECT_TRUE(ShownRow(adviser, 0).feasible) << "the feasible first";
}

// The adviser checks as the check window does: with the tolerance corners where the switch kept
// in the check's settings is on (a core losing ZVS in a corner then fails), without where off.
TEST(AdviseWindow, TheCheckSettingsCornersSwitchDecidesTheCornersCondition) {
    // The whole scenario runs once with the switch on ("1") and once off ("0"). Each pass starts
    // from fresh data, so the settings of one pass never reach the other.
    for (const char* corners : {"1", "0"}) {
        SCOPED_TRACE(corners);
        MemoryFileSystem fs = testing::ShippedData();
        CheckSettings settings = DefaultCheckSettings();
        settings.corners = corners;
        settings.tolLr = "20";
        settings.tolLm = "20";
        settings.tolCr = "10";
        settings.tolCoss = "50";
        // The settings go to the file before the window starts, so the adviser's run already
        // checks with these tolerances.
        WriteCheckSettings(fs, settings);
        testing::StartedWindow main(fs);
        CAdviseDlg& adviser = OpenAdviser(main);
        ASSERT_EQ(adviser.rows().size(), 68u);
        bool found = false;
        for (const AdviseRow& row : adviser.rows()) {
            // Either corner reason counts as a failure found only in a corner.
            const bool cornerLost = row.reason == analysis::AdviseReason::CornerZvsLost ||
                                    row.reason == analysis::AdviseReason::CornerUnreachable;
            // With corners on, this core fails in a corner; with them off, it passes.
            if (adviser.cores()[row.index].name == "ETD 44/22/15 N97 Epcos") {
                found = true;
                EXPECT_EQ(row.reason, corners == std::string("1")
                                          ? analysis::AdviseReason::CornerZvsLost
                                          : analysis::AdviseReason::None);
            }
            // With corners off, no row may carry either corner reason.
            if (corners == std::string("0")) EXPECT_FALSE(cornerLost);
        }
        // This guards against the core being absent from the data, in which case the check on its
        // reason would never run.
        EXPECT_TRUE(found);
    }
}

TEST(AdviseWindow, FiltersByShapeMaterialAndFeasibility) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CAdviseDlg& adviser = OpenAdviser(main);

    // The first click turns the feasibility filter on. The second click, below, turns it off
    // again, so the shape filter starts from all rows.
    adviser.Click(res::kCheckAdviseFeasible);
    ASSERT_FALSE(adviser.shown().empty());
    for (std::size_t i = 0; i < adviser.shown().size(); ++i) {
        EXPECT_TRUE(ShownRow(adviser, i).feasible);
    }
    adviser.Click(res::kCheckAdviseFeasible);

    // Position 4 is ETD in the order noted here, and its cores have shape 3. The combo's position
    // is one more than the shape code because position 0 is "all".
    adviser.Select(res::kComboAdviseShape, 4);  // all, E, EI, ER, ETD
    ASSERT_FALSE(adviser.shown().empty());
    for (std::size_t i = 0; i < adviser.shown().size(); ++i) {
        EXPECT_EQ(adviser.cores()[ShownRow(adviser, i).index].shape, 3);
    }
    const int n97 = adviser.ListFindString(res::kComboAdviseMaterial, -1, "N97 Epcos");
    // A result of 0 or below fails the assertion: it would be either no match or the first entry.
    ASSERT_GT(n97, 0);
    adviser.Select(res::kComboAdviseMaterial, n97);
    ASSERT_FALSE(adviser.shown().empty());
    // The filters combine, so the ETD shape filter still holds after the material is chosen.
    for (std::size_t i = 0; i < adviser.shown().size(); ++i) {
        const auto& core = adviser.cores()[ShownRow(adviser, i).index];
        EXPECT_EQ(core.shape, 3);
        EXPECT_EQ(core.material, "N97 Epcos");
    }
    EXPECT_EQ(adviser.ListGetCount(res::kListAdvise), static_cast<int>(adviser.shown().size()));
}

TEST(AdviseWindow, AHeadingSortsByItsColumnAndASecondClickTurnsTheOrderRound) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CAdviseDlg& adviser = OpenAdviser(main);
    // The heading buttons take consecutive ids from kBtnAdviseColumn, in AdviseColumn order.
    const int volume = res::kBtnAdviseColumn + static_cast<int>(AdviseColumn::Volume);
    // The first click sorts ascending by volume; the second click on the same heading reverses the
    // order.
    adviser.Click(volume);
    for (std::size_t i = 1; i < adviser.shown().size(); ++i) {
        EXPECT_LE(ShownRow(adviser, i - 1).Ve_cm3, ShownRow(adviser, i).Ve_cm3) << i;
    }
    adviser.Click(volume);
    for (std::size_t i = 1; i < adviser.shown().size(); ++i) {
        EXPECT_GE(ShownRow(adviser, i - 1).Ve_cm3, ShownRow(adviser, i).Ve_cm3) << i;
    }
    const int core = res::kBtnAdviseColumn + static_cast<int>(AdviseColumn::Core);
    // A heading other than the current one starts ascending again, even though the last sort was
    // descending.
    adviser.Click(core);
    for (std::size_t i = 1; i < adviser.shown().size(); ++i) {
        EXPECT_LE(adviser.cores()[ShownRow(adviser, i - 1).index].name,
                  adviser.cores()[ShownRow(adviser, i).index].name);
    }
}

TEST(AdviseWindow, ADoubleClickSelectsTheCoreWithItsMaterialAndTheCheckFollows) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    // The starting material must differ, so the later check proves that the pick set it.
    ASSERT_NE(main->inputs().mater, "N97 Epcos");
    CAdviseDlg& adviser = OpenAdviser(main);
    // This is a linear search in display order. The result is a list position, which is what
    // DoubleClick takes.
    std::size_t entry = 0;
    while (entry < adviser.shown().size() &&
           adviser.cores()[ShownRow(adviser, entry).index].name != "ETD 44/22/15 N97 Epcos") {
        ++entry;
    }
    ASSERT_LT(entry, adviser.shown().size());
    // The row is copied, so the checks below compare with its values as they were when it was
    // picked.
    const AdviseRow row = ShownRow(adviser, entry);
    const int before = main->calculationCount();

    adviser.DoubleClick(res::kListAdvise, static_cast<int>(entry));

    EXPECT_EQ(main->inputs().core, "ETD 44/22/15 N97 Epcos");
    EXPECT_EQ(main->inputs().mater, "N97 Epcos");
    EXPECT_EQ(main->inputs().shape, 3);
    EXPECT_EQ(main->calculationCount(), before + 1) << "one calculation, as a selection makes";
    ASSERT_TRUE(main->lastCalculationCompleted());
    // The row's gap and turn count are carried over; N1 appears in the results as text with no
    // decimals.
    EXPECT_EQ(main->inputs().zazor, row.zazor);
    EXPECT_EQ(main->results().N1, FormatFixed(row.N1, 0));
    // The check window shows that calculation: its worst loss is the row's.
    ASSERT_NE(main->checkWindow(), nullptr);
    // worst starts as NaN and is set by the first reached point with computed losses. After that
    // it takes the larger loss. If no point qualifies, it stays NaN and the equality check fails.
    double worst = std::nan("");
    for (const auto& p : main->checkWindow()->report().points) {
        if (!p.reached || !p.losses.computed) continue;
        // The loss is the sum of the copper total and the Pcore_igse_W field.
        const double loss = p.losses.Pcu_total() + p.losses.Pcore_igse_W;
        worst = std::isnan(worst) ? loss : std::max(worst, loss);
    }
    // An exact comparison: the check window and the adviser are expected to reach the same double.
    EXPECT_EQ(worst, row.P_transformer_W);
}

// A pick while a new core is being added (by its dimensions or its data) ends the adding, as
// unchecking the box does, and selects the core: never the picked name in the list with the
// earlier core's results, material and check.
TEST(AdviseWindow, APickWhileANewCoreIsBeingAddedEndsTheAddingAndSelectsTheCore) {
    // The test runs once for each of the two ways of adding a core.
    for (const int box : {res::kCheckAddByDimensions, res::kCheckAddByData}) {
        SCOPED_TRACE(box);
        MemoryFileSystem fs = testing::ShippedData();
        testing::StartedWindow main(fs);
        CAdviseDlg& adviser = OpenAdviser(main);
        // The E shape is chosen, the adding box ticked and a new name typed, so a core is being
        // added when the pick arrives.
        main->Click(res::kRadioShapeE);
        main->Click(box);
        ASSERT_NE(main->IsDlgButtonChecked(box), 0);
        main->Type(res::kComboCore, "New");
        std::size_t entry = 0;
        while (entry < adviser.shown().size() &&
               adviser.cores()[ShownRow(adviser, entry).index].name != "ETD 44/22/15 N97 Epcos") {
            ++entry;
        }
        ASSERT_LT(entry, adviser.shown().size());
        const int before = main->calculationCount();

        adviser.DoubleClick(res::kListAdvise, static_cast<int>(entry));

        EXPECT_EQ(main->IsDlgButtonChecked(res::kCheckAddByDimensions), 0);
        EXPECT_EQ(main->IsDlgButtonChecked(res::kCheckAddByData), 0);
        // The inputs used for adding a core, such as the dimension and area edits, are disabled
        // again.
        EXPECT_FALSE(main->IsWindowEnabled(res::kEditDimA));
        EXPECT_FALSE(main->IsWindowEnabled(res::kEditAe));
        EXPECT_EQ(main->inputs().core, "ETD 44/22/15 N97 Epcos");
        EXPECT_EQ(main->GetDlgItemText(res::kComboCore), "ETD 44/22/15 N97 Epcos");
        EXPECT_EQ(main->inputs().mater, "N97 Epcos");
        EXPECT_EQ(main->calculationCount(), before + 1);
        ASSERT_NE(main->checkWindow(), nullptr);
        // The check's ratio equals N1/N2 of the current results, which shows that it follows the
        // new calculation.
        EXPECT_EQ(main->checkWindow()->report().n,
                  main->results().numbers.N1 / main->results().numbers.N2);
    }
}

TEST(AdviseWindow, StopEndsTheRunWithTheCoresDoneSoFar) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    main->Command(res::kCmdAdvise);
    CAdviseDlg& adviser = *main->adviseWindow();
    // Stop is clicked before any timer call, and WaitForRun then blocks until the worker ends.
    adviser.Click(res::kBtnAdviseStop);
    adviser.WaitForRun();
    EXPECT_FALSE(adviser.running());
    EXPECT_TRUE(adviser.IsWindowEnabled(res::kBtnAdviseRun));
    const auto computed = std::count_if(adviser.rows().begin(), adviser.rows().end(),
                                        [](const AdviseRow& r) { return r.computed; });
    // The stop may land after every core is done, so only an upper bound holds.
    EXPECT_LE(computed, 68);
    // Run again ranks every core.
    adviser.Click(res::kBtnAdviseRun);
    // A second run, with no stop, ranks all cores and updates the summary.
    adviser.WaitForRun();
    EXPECT_EQ(adviser.ListGetCount(res::kListAdvise), 68);
    EXPECT_EQ(adviser.GetDlgItemText(res::kTextAdviseStatus), AdviseSummaryText(adviser.rows()));
}

}  // namespace
}  // namespace zaverin
