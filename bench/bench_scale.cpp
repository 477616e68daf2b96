// The main window on a core database of 10,000 cores, in a temporary folder with the shipped
// materials and wires: the start-up, a shape change that lists one shape and selects a core in it,
// a selection in the core list, a core added through the window's add command with the
// database file rewritten on disk, and a selection with the check window open, which the
// calculation refreshes. Each runs headless on the window layer alone and again with
// the Qt widgets mirroring the window (offscreen), as the program's window does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "persist/file_system.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "support/shipped_data.h"
#include "support/temp_folder.h"
#include "ui/check_dlg.h"
#include "ui/zaverin_dlg.h"

// Without the Qt backend only the headless runs are built.
#if __has_include(<QApplication>)
#define ZAVERIN_BENCH_WIDGETS 1
#include <QApplication>
#include <QImage>

#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_host.h"
#else
#define ZAVERIN_BENCH_WIDGETS 0
#endif

namespace {

using namespace zaverin;
namespace fs = std::filesystem;

constexpr int kCoreCount = 10000;

// How the generated cores are spread over the shapes.
enum Spread : int64_t {
    kAllShapes = 0,  // the six shapes in turn: about 1,700 cores in each list
    kOneShape = 1,   // every core an E core: the one list holds all of them
};

// Records of the generated cores; the shipped records come first, so the cores the program
// starts with are there. Names are ASCII, so the text is already Windows-1251.
std::string GeneratedDatabase(const std::string& shipped, Spread spread) {
    static const char* const kPrefixes[] = {"E ", "EI ", "ER ", "ETD ", "R ", "PQ "};
    std::string text = shipped;
    int records = 0;
    for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
        ++records;
    }
    for (int k = 0; records < kCoreCount; ++k, ++records) {
        const char* prefix = spread == kOneShape ? kPrefixes[0] : kPrefixes[k % 6];
        const int a = 10 + k % 90;
        text += "[";
        text += prefix;
        text += std::to_string(a) + "/" + std::to_string(a / 2) + "/" + std::to_string(3 + k / 90);
        text += k % 2 == 0 ? " N87 Epcos]\r\n" : " 3C90 Ferroxcube]\r\n";
        text += "Ae = " + std::to_string(20 + k % 300) + "\r\n";
        text += "An = " + std::to_string(40 + k % 200) + ".5\r\n";
        text += "le = " + std::to_string(30 + k % 120) + "\r\n";
        text += "mu = " + std::to_string(1500 + k % 400) + "\r\n";
        if (k % 3 == 0) text += "k1 = 281.4\r\nk2 = -0.7672\r\n";
        text += "\r\n";
    }
    return text;
}

// A temporary copy of the shipped data with the large core database; removed with the object.
class ScaleFolder {
  public:
    explicit ScaleFolder(Spread spread) {
        const MemoryFileSystem shipped = testing::ShippedData();
        for (const auto& [name, bytes] : shipped.files) folder_.Write(name, bytes);
        folder_.Write("BaseCores.txt",
                      GeneratedDatabase(shipped.files.at("BaseCores.txt"), spread));
    }

    const fs::path& path() const { return folder_.path(); }

  private:
    testing::TempFolder folder_;
};

bool ShippedDataPresent(benchmark::State& state) {
    if (fs::exists(fs::path(ZAVERIN_SOURCE_DIR) / "data" / "BaseCores.txt")) return true;
    state.SkipWithError("the shipped data is missing");
    return false;
}

#if ZAVERIN_BENCH_WIDGETS
// The widgets need a QApplication; one on the offscreen platform serves every benchmark here and
// lives until the program ends.
void EnsureWidgetApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 3;
    static char program[] = "zaverin_bench";
    static char platformFlag[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {program, platformFlag, offscreen, nullptr};
    new QApplication(argc, argv);  // NOLINT: intentionally never destroyed
}

// The Qt host with its message boxes answered OK at once, as a user confirming them would.
class ConfirmingQtHost : public platform::qt::QtHost {
  public:
    int MessageBox(std::string_view, std::string_view, platform::MessageButtons) override {
        return platform::kIdOk;
    }
};
#endif

// The main window started in the folder, headless or with its Qt widgets.
class Session {
  public:
    Session(const fs::path& folder, bool widgets) : files_(folder) {
#if ZAVERIN_BENCH_WIDGETS
        if (widgets) {
            EnsureWidgetApplication();
            qtHost_ = std::make_unique<ConfirmingQtHost>();
            window_ = std::make_unique<CZaverinDlg>(*qtHost_, files_);
            view_ = std::make_unique<platform::qt::DialogWindow>(*window_, *qtHost_);
        }
#else
        (void)widgets;
#endif
        if (!window_) window_ = std::make_unique<CZaverinDlg>(scriptedHost_, files_);
        window_->Create();
    }
    CZaverinDlg& window() {
        return *window_;
    }

  private:
    DiskFileSystem files_;
    platform::ScriptedHost scriptedHost_;
#if ZAVERIN_BENCH_WIDGETS
    std::unique_ptr<ConfirmingQtHost> qtHost_;
#endif
    std::unique_ptr<CZaverinDlg> window_;
#if ZAVERIN_BENCH_WIDGETS
    std::unique_ptr<platform::qt::DialogWindow> view_;
#endif
};

bool Widgets(const benchmark::State& state) {
    return state.range(1) != 0;
}

void BM_StartupOn10000Cores(benchmark::State& state) {
    if (!ShippedDataPresent(state)) return;
    const ScaleFolder folder(static_cast<Spread>(state.range(0)));
    for (auto _ : state) {
        Session session(folder.path(), Widgets(state));
        if (!session.window().lastCalculationCompleted()) {
            state.SkipWithError("no calculation shown");
            return;
        }
        benchmark::DoNotOptimize(session.window().results().N1.data());
    }
}

// Alternates between two shapes, each click listing the shape's cores, selecting one and
// calculating.
void BM_ShapeChangeIn10000Cores(benchmark::State& state) {
    if (!ShippedDataPresent(state)) return;
    const ScaleFolder folder(static_cast<Spread>(state.range(0)));
    Session session(folder.path(), Widgets(state));
    CZaverinDlg& window = session.window();
    bool toE = false;
    for (auto _ : state) {
        window.Click(toE ? res::kRadioShapeE : res::kRadioShapeETD);
        toE = !toE;
        benchmark::DoNotOptimize(window.results().N1.data());
    }
    state.counters["listed"] = window.ListGetCount(res::kComboCore);
}

// Picks cores all over the current list, each selection reading the core's data from the
// database text and calculating.
void BM_CoreSelectionIn10000Cores(benchmark::State& state) {
    if (!ShippedDataPresent(state)) return;
    const ScaleFolder folder(static_cast<Spread>(state.range(0)));
    Session session(folder.path(), Widgets(state));
    CZaverinDlg& window = session.window();
    const int count = window.ListGetCount(res::kComboCore);
    int pick = 0;
    for (auto _ : state) {
        pick = (pick + 997) % count;
        window.Select(res::kComboCore, pick);
        benchmark::DoNotOptimize(window.results().N1.data());
    }
    state.counters["listed"] = count;
}

// The add command with data typed in: the name checked against the database, the record
// appended, the file rewritten through a temporary file and a rename, the list refilled and the
// new core selected and calculated.
void BM_AddCoreTo10000Cores(benchmark::State& state) {
    if (!ShippedDataPresent(state)) return;
    const ScaleFolder folder(static_cast<Spread>(state.range(0)));
    Session session(folder.path(), Widgets(state));
    CZaverinDlg& window = session.window();
    int serial = 0;
    for (auto _ : state) {
        window.Click(res::kCheckAddByData);
        window.Type(res::kComboCore, "E 41/17/" + std::to_string(++serial) + " bench");
        window.Type(res::kEditAe, "150");
        window.Type(res::kEditAn, "170");
        window.Type(res::kEditLe, "78");
        window.Type(res::kEditMu, "1700");
        window.Click(res::kBtnAddToBase);
        if (window.IsDlgButtonChecked(res::kCheckAddByData) != 0) {
            state.SkipWithError("the core was not added");
            return;
        }
    }
    state.counters["listed"] = window.ListGetCount(res::kComboCore);
}

// A selection in the core list as above, with the check window open: the calculation refreshes
// it (the whole check of the new numbers, its table, findings and plot data) and, with the
// widgets, the window's client area is drawn again as its next paint does. check_open=0 is the
// same selection with the window closed, for the difference.
void BM_CheckRefreshIn10000Cores(benchmark::State& state) {
    if (!ShippedDataPresent(state)) return;
    const ScaleFolder folder(static_cast<Spread>(state.range(0)));
    Session session(folder.path(), Widgets(state));
    CZaverinDlg& window = session.window();
    const bool open = state.range(2) != 0;
    if (open) window.Command(res::kCmdCheck);
    CCheckDlg* check = open ? window.checkWindow() : nullptr;
    if (open && (check == nullptr || !check->report().computed)) {
        state.SkipWithError("the check window shows no check");
        return;
    }
#if ZAVERIN_BENCH_WIDGETS
    QWidget* client = nullptr;
    if (check != nullptr) {
        if (auto* view = dynamic_cast<platform::qt::DialogWindow*>(check->view())) {
            client = view->client();
        }
    }
    QImage image;
    if (client != nullptr) image = QImage(client->size(), QImage::Format_ARGB32_Premultiplied);
#endif
    const int count = window.ListGetCount(res::kComboCore);
    int pick = 0;
    int points = 0;
    for (auto _ : state) {
        pick = (pick + 997) % count;
        window.Select(res::kComboCore, pick);
#if ZAVERIN_BENCH_WIDGETS
        if (client != nullptr) client->render(&image);
#endif
        if (check != nullptr) points = static_cast<int>(check->report().points.size());
        benchmark::DoNotOptimize(window.results().N1.data());
    }
    state.counters["listed"] = count;
    state.counters["points"] = points;
}

void ScaleArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"one_shape", "widgets"});
    for (int64_t widgets = 0; widgets <= ZAVERIN_BENCH_WIDGETS; ++widgets) {
        for (int64_t spread : {kAllShapes, kOneShape}) b->Args({spread, widgets});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StartupOn10000Cores)->Apply(ScaleArgs);
BENCHMARK(BM_ShapeChangeIn10000Cores)->Apply(ScaleArgs);
BENCHMARK(BM_CoreSelectionIn10000Cores)->Apply(ScaleArgs);
BENCHMARK(BM_AddCoreTo10000Cores)->Apply(ScaleArgs);
BENCHMARK(BM_CheckRefreshIn10000Cores)->Apply([](benchmark::internal::Benchmark* b) {
    b->ArgNames({"one_shape", "widgets", "check_open"});
    for (int64_t widgets = 0; widgets <= ZAVERIN_BENCH_WIDGETS; ++widgets) {
        for (int64_t open : {0, 1}) b->Args({kAllShapes, widgets, open});
    }
    b->Unit(benchmark::kMillisecond);
});

}  // namespace
