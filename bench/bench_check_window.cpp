// The check window on the shipped data: opening it from the menu (the check of the last
// calculation, the exact gain curves, the table and the findings) and refreshing it after a
// calculation, headless and with the Qt widgets drawn onto an image.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "persist/file_system.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_host.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "support/shipped_data.h"
#include "ui/check_dlg.h"
#include "ui/zaverin_dlg.h"

namespace {

using namespace zaverin;
using testing::ShippedData;

void BM_CheckWindowOpen(benchmark::State& state) {
    MemoryFileSystem fs = ShippedData();
    platform::ScriptedHost host;
    CZaverinDlg main(host, fs);
    main.Create();
    for (auto _ : state) {
        main.Command(res::kCmdCheck);
        benchmark::DoNotOptimize(main.checkWindow()->report().points.data());
        state.PauseTiming();
        main.checkWindow()->CloseBox();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckWindowOpen)->Name("CheckWindowOpen/headless")->Unit(benchmark::kMillisecond);

// The refresh alone (the check of the new numbers), and a whole calculation with the window open.
// The refresh computes the tolerance corners as the window does at first; /corners:0 with them
// switched off in the window, the work to hold against one whole check.
void BM_CheckWindowRefresh(benchmark::State& state) {
    MemoryFileSystem fs = ShippedData();
    platform::ScriptedHost host;
    CZaverinDlg main(host, fs);
    main.Create();
    main.Command(res::kCmdCheck);
    CCheckDlg& check = *main.checkWindow();
    if (state.range(0) == 0) {
        check.CheckDlgButton(res::kCheckCheckCorners, 0);
        check.Click(res::kBtnCheckApply);
    }
    for (auto _ : state) {
        check.SetCalculation(main.results().numbers, main.results().plot, main.material());
        benchmark::DoNotOptimize(check.report().points.data());
    }
}
BENCHMARK(BM_CheckWindowRefresh)
    ->Name("CheckWindowRefresh/headless")
    ->ArgName("corners")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

void BM_CalculateWithCheckOpen(benchmark::State& state) {
    MemoryFileSystem fs = ShippedData();
    platform::ScriptedHost host;
    CZaverinDlg main(host, fs);
    main.Create();
    if (state.range(0) != 0) main.Command(res::kCmdCheck);
    for (auto _ : state) {
        main.Command(platform::kIdOk);
        benchmark::DoNotOptimize(main.results().numbers.N1);
    }
}
BENCHMARK(BM_CalculateWithCheckOpen)
    ->Name("Calculate/checkWindowOpen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Widgets need a QApplication (the headless painting of other benchmarks makes do with less): one
// on the offscreen platform, kept for the rest of the run.
void EnsureWidgetApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) return;
    static int argc = 3;
    static char name[] = "zaverin_bench", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static QApplication app(argc, argv);
}

// With the Qt widgets: the window rendered from its template, shown, and its client area (the
// controls, the table and the plot) drawn onto an image, as its first paint does.
void BM_CheckWindowOpenQt(benchmark::State& state) {
    EnsureWidgetApplication();
    platform::qt::QtHost host;
    MemoryFileSystem fs = ShippedData();
    CZaverinDlg main(host, fs);
    platform::qt::DialogWindow mainWindow(main, host);
    main.Create();
    for (auto _ : state) {
        main.Command(res::kCmdCheck);
        auto* window = dynamic_cast<platform::qt::DialogWindow*>(main.checkWindow()->view());
        QImage image(window->client()->size(), QImage::Format_ARGB32_Premultiplied);
        window->client()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        main.checkWindow()->CloseBox();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckWindowOpenQt)
    ->Name("CheckWindowOpen/qt")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CheckWindowRefreshQt(benchmark::State& state) {
    EnsureWidgetApplication();
    platform::qt::QtHost host;
    MemoryFileSystem fs = ShippedData();
    CZaverinDlg main(host, fs);
    platform::qt::DialogWindow mainWindow(main, host);
    main.Create();
    main.Command(res::kCmdCheck);
    CCheckDlg& check = *main.checkWindow();
    auto* window = dynamic_cast<platform::qt::DialogWindow*>(check.view());
    QImage image(window->client()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        check.SetCalculation(main.results().numbers, main.results().plot, main.material());
        window->client()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CheckWindowRefreshQt)
    ->Name("CheckWindowRefresh/qt")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
