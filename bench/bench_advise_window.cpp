// The core adviser's window stays responsive while it ranks a big database: the window opened from
// the menu through the Qt widgets, its worker ranking a generated database while the event loop
// runs, a timer of the program's own kind (every 10 ms) and an event posted at each of its ticks
// measuring how late the loop handles them, until the window has taken and shown every row.
// Reported: the worst lateness of either (the window is responsive while it stays well below
// 100 ms), the median one, and how long the run took.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "generated_cores.h"
#include "persist/file_system.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_host.h"
#include "resource.h"
#include "ui/advise_dlg.h"
#include "ui/zaverin_dlg.h"

namespace {

using namespace zaverin;

// Widgets need a QApplication: one on the offscreen platform, kept for the rest of the run.
void EnsureWidgetApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) return;
    static int argc = 3;
    static char name[] = "zaverin_bench", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static QApplication app(argc, argv);
}

// An event that carries when it was posted; its receiver notes how late it was handled.
class StampedEvent : public QEvent {
  public:
    static QEvent::Type Kind() {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }
    explicit StampedEvent(qint64 postedNs) : QEvent(Kind()), postedNs_(postedNs) {}
    qint64 postedNs() const { return postedNs_; }

  private:
    qint64 postedNs_;
};

class LatencyProbe : public QObject {
  public:
    explicit LatencyProbe(const QElapsedTimer& clock) : clock_(clock) {}
    std::vector<double> delaysMs;

  protected:
    bool event(QEvent* e) override {
        if (e->type() != StampedEvent::Kind()) return QObject::event(e);
        const auto* stamped = static_cast<StampedEvent*>(e);
        delaysMs.push_back(static_cast<double>(clock_.nsecsElapsed() - stamped->postedNs()) / 1e6);
        return true;
    }

  private:
    const QElapsedTimer& clock_;
};

constexpr int kTickMs = 10;

void BM_AdviseWindowResponsive(benchmark::State& state) {
    EnsureWidgetApplication();
    MemoryFileSystem fs = bench::GeneratedCoreData(static_cast<int>(state.range(0)));
    platform::qt::QtHost host;
    CZaverinDlg main(host, fs);
    platform::qt::DialogWindow mainWindow(main, host);
    main.Create();
    mainWindow.show();
    QApplication::processEvents();
    double worst = 0, median = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        LatencyProbe probe(clock);
        std::vector<double> timerLateMs;
        QEventLoop loop;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        qint64 lastTickNs = -1;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (lastTickNs >= 0) {
                timerLateMs.push_back(std::max(0.0, (now - lastTickNs) / 1e6 - kTickMs));
            }
            lastTickNs = now;
            QCoreApplication::postEvent(&probe, new StampedEvent(now));
            CAdviseDlg* adviser = main.adviseWindow();
            if (adviser != nullptr && !adviser->running()) loop.quit();
        });
        ticks.start(kTickMs);
        // Opening the window (its first list of cores, the worker started) is part of the run.
        main.Command(res::kCmdAdvise);
        loop.exec();
        ticks.stop();
        QCoreApplication::sendPostedEvents(&probe);
        std::vector<double> all = probe.delaysMs;
        all.insert(all.end(), timerLateMs.begin(), timerLateMs.end());
        std::sort(all.begin(), all.end());
        worst = all.empty() ? 0 : all.back();
        median = all.empty() ? 0 : all[all.size() / 2];
        shown = main.adviseWindow()->rows().size();
        state.PauseTiming();
        main.adviseWindow()->CloseBox();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cores"] = static_cast<double>(shown);
    state.counters["worst_late_ms"] = worst;
    state.counters["median_late_ms"] = median;
}
BENCHMARK(BM_AdviseWindowResponsive)
    ->Name("AdviseWindowResponsive/qt")
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
