// Two zaverin-cli programs importing into one working folder at the same time, round after round:
// every core and every material of both reaches the files, listed once, and the folder stays one
// the program starts in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cli_process.h"
#include "cli_test_support.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "refdata/core_database.h"
#include "refdata/materials.h"

namespace zaverin {
namespace {

using namespace cli_test;

constexpr int kRounds = 50;  // of each of the two writers

TEST(ConcurrentWriters, TwoImportLoopsLoseNothing) {
    DataFolder data;
    const auto before = data.Snapshot();
    const std::filesystem::path shapes = data.path() / "rounds_shapes.ndjson";
    const std::filesystem::path materials = data.path() / "rounds_materials.ndjson";
    WriteRoundData(shapes, materials, 2 * kRounds);
    const std::string dir = data.path().string();

    // Writer w imports the cores and materials of rounds w*kRounds+1 .. (w+1)*kRounds, a core
    // and a material each round, every import a program of its own.
    std::vector<int> failures(2, 0);
    auto writer = [&](int w) {
        const std::filesystem::path log = data.path() / ("writer" + std::to_string(w) + ".log");
        for (int n = w * kRounds + 1; n <= (w + 1) * kRounds; ++n) {
            if (RunCliProgram(
                    {"--dir", dir, "import-mas", "--shapes", shapes.string(), "--materials",
                     materials.string(), "--shape", RoundShape(n), "--material", "M1", "--write"},
                    log) != 0) {
                ++failures[w];
            }
            if (RunCliProgram({"--dir", dir, "import-mas", "--materials", materials.string(),
                               "--material", RoundMaterial(n), "--write"},
                              log) != 0) {
                ++failures[w];
            }
        }
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    first.join();
    second.join();
    const auto after = data.Snapshot();
    EXPECT_EQ(failures, (std::vector<int>{0, 0}))
        << after.at("writer0.log") << after.at("writer1.log");

    // The database: the shipped records, then every imported core once.
    DiskFileSystem fs(data.path());
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    EXPECT_EQ(after.at("BaseCores.txt").rfind(before.at("BaseCores.txt"), 0), 0u)
        << "the shipped records stay first and whole";
    int cores = 0;
    for (int n = 1; n <= 2 * kRounds; ++n) {
        const std::string head = "[" + RoundShape(n) + " M1 Maker]";
        const std::size_t at = base.text.find(head);
        EXPECT_NE(at, std::string::npos) << head << " lost";
        if (at != std::string::npos) {
            EXPECT_EQ(base.text.find(head, at + 1), std::string::npos) << head << " twice";
            ++cores;
        }
    }
    EXPECT_EQ(cores, 2 * kRounds);

    // The materials: each listed once, with its file, and the list reads whole.
    const MaterialList list = LoadMaterialList(fs);
    EXPECT_TRUE(list.complete()) << list.message;
    for (int n = 1; n <= 2 * kRounds; ++n) {
        const std::string name = RoundMaterial(n) + " Lab";
        EXPECT_EQ(std::count(list.names.begin(), list.names.end(), name), 1) << name;
        EXPECT_TRUE(fs.CanOpenForRead(MaterialFileName(name))) << name;
    }
    KeyedText listText;
    ASSERT_TRUE(ReadWholeFile(fs, kMaterialsListFileName, OpenMode::ReadOnly, listText));
    EXPECT_EQ(list.names.size(), MaterialNamesOf(listText).size());
    EXPECT_EQ(list.names.size(), 8u + 2 * kRounds);

    // No lock file and no temporary file is left: only what was there and what was added.
    for (const auto& [name, bytes] : after) {
        const bool added = name.rfind("T", 0) == 0 || name.rfind("rounds_", 0) == 0 ||
                           name.rfind("writer", 0) == 0;
        EXPECT_TRUE(before.count(name) > 0 || added) << name;
    }
}

}  // namespace
}  // namespace zaverin
