// The window layer's progress bar, list tab stops and timers: what the model keeps, what the view
// hears and where a timer's event goes.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/scripted_host.h"
#include "resource.h"

namespace zaverin::platform {
namespace {

using res::ControlKind;

constexpr int kBar = 10;
constexpr int kList = 11;
constexpr int kLabel = 12;
constexpr int kTimerA = 1, kTimerB = 2;

constexpr std::array kControls = std::to_array<res::ControlTemplate>({
    {kBar, ControlKind::Progress, "", {10, 10, 80, 8}, 0},
    {kList, ControlKind::ListBox, "", {10, 20, 80, 40}, res::style::kNotify},
    {kLabel, ControlKind::Static, "", {10, 70, 80, 8}, 0},
});
constexpr res::DialogTemplate kTemplate{901, "Timers", 120, 90, "MS Shell Dlg", 8, 0, 0, kControls, {}};

class TimerDialog : public Dialog {
  public:
    explicit TimerDialog(Host& host) : Dialog(host, kTemplate) {
        SetMessageMap<TimerDialog>({{Notify::Timer, kTimerA, &TimerDialog::OnTimerA}});
    }
    int ticks = 0;

  private:
    void OnTimerA() { ++ticks; }
};

// A host that keeps the timers the dialogs set.
class TimerHost : public ScriptedHost {
  public:
    std::vector<std::pair<int, int>> started;  // id, ms
    std::vector<int> killed;
    void SetTimer(Dialog&, int id, int ms) override { started.emplace_back(id, ms); }
    void KillTimer(Dialog&, int id) override { killed.push_back(id); }
};

class RecordingView : public DialogView {
  public:
    std::vector<std::pair<int, Change>> changes;
    void ControlChanged(const Control& c, Change change, int) override {
        changes.emplace_back(c.id(), change);
    }
    void CaptionChanged() override {}
    void IconChanged() override {}
    void HintsChanged() override {}
    void Ended(int) override {}
};

TEST(ProgressAndTimers, TheBarKeepsItsPositionWithinItsRange) {
    TimerHost host;
    TimerDialog dlg(host);
    dlg.Create();
    RecordingView view;
    dlg.SetView(&view);
    struct Case {
        int set, kept;
    };
    for (const Case c : {Case{250, 250}, Case{-5, 0}, Case{kProgressMax + 1, kProgressMax}}) {
        dlg.SetProgress(kBar, c.set);
        EXPECT_EQ(dlg.Item(kBar).progress(), c.kept) << c.set;
    }
    const auto progressChanges = std::count(view.changes.begin(), view.changes.end(),
                                            std::pair<int, Change>{kBar, Change::Progress});
    EXPECT_EQ(progressChanges, 3);
    dlg.SetProgress(kBar, kProgressMax);  // unchanged: the view hears nothing
    EXPECT_EQ(std::count(view.changes.begin(), view.changes.end(),
                         std::pair<int, Change>{kBar, Change::Progress}),
              3);
    EXPECT_THROW(dlg.SetProgress(kLabel, 1), std::logic_error);
    dlg.SetView(nullptr);
}

TEST(ProgressAndTimers, AListTakesItsTabStopsAndTheViewHearsOfThem) {
    TimerHost host;
    TimerDialog dlg(host);
    dlg.Create();
    RecordingView view;
    dlg.SetView(&view);
    dlg.ListSetTabStops(kList, {40, 70});
    EXPECT_EQ(dlg.Item(kList).tabStops(), (std::vector<int>{40, 70}));
    ASSERT_FALSE(view.changes.empty());
    EXPECT_EQ(view.changes.back(), (std::pair<int, Change>{kList, Change::TabStops}));
    EXPECT_THROW(dlg.ListSetTabStops(kBar, {1}), std::logic_error);
    dlg.SetView(nullptr);
}

TEST(ProgressAndTimers, ATimerGoesThroughTheHostAndItsEventsToTheMap) {
    TimerHost host;
    TimerDialog dlg(host);
    dlg.Create();
    dlg.SetTimer(kTimerA, 50);
    dlg.KillTimer(kTimerA);
    EXPECT_EQ(host.started, (std::vector<std::pair<int, int>>{{kTimerA, 50}}));
    EXPECT_EQ(host.killed, std::vector<int>{kTimerA});
    dlg.Timer(kTimerA);
    dlg.Timer(kTimerB);  // no handler: nothing happens
    EXPECT_EQ(dlg.ticks, 1);
    dlg.EndDialog(kIdCancel);
    dlg.Timer(kTimerA);  // after the end nothing is dispatched
    EXPECT_EQ(dlg.ticks, 1);
}

}  // namespace
}  // namespace zaverin::platform
