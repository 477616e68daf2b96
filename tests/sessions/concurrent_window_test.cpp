// The window adds cores by data while zaverin-cli, a program of its own, imports cores into the
// same folder round after round: no addition of either is lost, and after each add the window
// shows its own core selected, read back from the file as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_process.h"
#include "persist/windows1251.h"
#include "resource.h"
#include "session_support.h"

namespace zaverin {
namespace {

namespace id = res;
using testing::CoreHeads;
using testing::ShippedDataOnDisk;
using testing::StartedWindow;

constexpr int kImports = 40;
constexpr int kLeastAdds = 10;

TEST(ConcurrentWriters, TheWindowBesideAnImportLoopLosesNothing) {
    ShippedDataOnDisk data;
    const std::filesystem::path shapes = data.folder.path() / "rounds_shapes.ndjson";
    const std::filesystem::path materials = data.folder.path() / "rounds_materials.ndjson";
    cli_test::WriteRoundData(shapes, materials, kImports);
    StartedWindow w(data.fs);
    ASSERT_TRUE(w.host.errors().empty());

    std::atomic<bool> done = false;
    int failed = 0;
    std::thread importer([&] {
        const std::filesystem::path log = data.folder.path() / "import.log";
        for (int n = 1; n <= kImports; ++n) {
            if (cli_test::RunCliProgram(
                    {"--dir", data.folder.path().string(), "import-mas", "--shapes",
                     shapes.string(), "--materials", materials.string(), "--shape",
                     cli_test::RoundShape(n), "--material", "M1", "--write"},
                    log) != 0) {
                ++failed;
            }
        }
        done = true;
    });

    // The window adds while the loop runs, and a few more after it when it was quicker.
    std::vector<std::string> added;
    for (int k = 1; (!done || static_cast<int>(added.size()) < kLeastAdds) && k <= 200; ++k) {
        const std::string name = "R 51/31/" + std::to_string(k) + " N87 Epcos";
        SCOPED_TRACE(name);
        w.host.Clear();
        w->Click(id::kRadioShapeR);
        w->Click(id::kCheckAddByData);
        w->Type(id::kComboCore, "R 51/31/" + std::to_string(k));
        w->Type(id::kEditAe, std::to_string(100 + k));
        w->Type(id::kEditAn, "300");
        w->Type(id::kEditLe, "120");
        w->Type(id::kEditMu, "2000");
        w->Click(id::kBtnAddToBase);
        ASSERT_TRUE(w.host.errors().empty()) << w.host.errors()[0];
        added.push_back(name);
        // Its own core is selected and shows its own data, and the file holds it now.
        EXPECT_EQ(w->ListGetText(id::kComboCore, w->ListGetCurSel(id::kComboCore)), name);
        EXPECT_EQ(w->GetDlgItemText(id::kEditAe), std::to_string(100 + k));
        const std::vector<std::string> heads =
            CoreHeads(DecodeWindows1251(data.folder.Read("BaseCores.txt")));
        EXPECT_EQ(std::count(heads.begin(), heads.end(), name), 1);
    }
    importer.join();
    EXPECT_EQ(failed, 0) << data.folder.Read("import.log");

    const std::vector<std::string> heads =
        CoreHeads(DecodeWindows1251(data.folder.Read("BaseCores.txt")));
    for (const std::string& name : added) {
        EXPECT_EQ(std::count(heads.begin(), heads.end(), name), 1) << name << " of the window";
    }
    for (int n = 1; n <= kImports; ++n) {
        const std::string name = cli_test::RoundShape(n) + " M1 Maker";
        EXPECT_EQ(std::count(heads.begin(), heads.end(), name), 1) << name << " of the import";
    }
    // The window's list, rebuilt from the file at its last add, holds the imported rings too.
    EXPECT_GE(w->ListGetCount(id::kComboCore), static_cast<int>(added.size()));
    EXPECT_TRUE(data.Leftovers().empty());
}

}  // namespace
}  // namespace zaverin
