// The core adviser over the shipped data: progress, cancel, the material a core's name names.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>

#include "analysis/advise.h"
#include "refdata/core_database.h"
#include "refdata/materials.h"
#include "refdata/wire_table.h"
#include "support/shipped_data.h"
#include "ui/advise_cores.h"

namespace zaverin {
namespace {

struct Shipped {
    MemoryFileSystem fs = testing::ShippedData();
    KeyedText base;
    WireTable wires;
    AdviseCores prepared;
    Shipped() {
        LoadCoreDatabase(fs, base);
        wires = LoadWireTable(fs).table;
        prepared = PrepareAdviseCores(fs, base, DesignInputs{}, LoadMaterialList(fs).names);
    }
};

TEST(AdviseCores, EveryListedCoreOnceWithTheMaterialItsNameNames) {
    Shipped s;
    ASSERT_EQ(s.prepared.cores.size(), 68u);
    std::set<std::string> names;
    for (const analysis::AdviseCore& core : s.prepared.cores) {
        EXPECT_TRUE(names.insert(core.name).second) << core.name;
        EXPECT_NE(core.materialData, nullptr) << core.name;
        EXPECT_EQ(core.inputs.mater, core.material);
        EXPECT_EQ(core.inputs.core, core.name);
        EXPECT_FALSE(core.inputs.Ae.empty()) << core.name;
    }
    const std::vector<std::string> materials = {"N87 Epcos", "N97 Epcos", "3C90 Ferroxcube"};
    EXPECT_EQ(MaterialOfCore("ETD 34/17/11 N97 Epcos", materials), "N97 Epcos");
    EXPECT_EQ(MaterialOfCore("E 42/21/15 3C90 Ferroxcube", materials), "3C90 Ferroxcube");
    EXPECT_EQ(MaterialOfCore("E 42/21/15 N49", materials), "");
}

TEST(Advise, ReportsProgressForEveryCoreAndStopsWhenCancelled) {
    Shipped s;
    std::mutex m;
    std::set<std::size_t> reported;
    analysis::AdviseRun run;
    run.threads = 2;
    run.progress = [&](std::size_t done, std::size_t total) {
        std::lock_guard lock(m);
        EXPECT_EQ(total, s.prepared.cores.size());
        reported.insert(done);
    };
    const auto rows = analysis::Advise(s.prepared.cores, s.wires, run);
    EXPECT_EQ(reported.size(), s.prepared.cores.size());
    EXPECT_EQ(*reported.rbegin(), s.prepared.cores.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].index, i);
        EXPECT_TRUE(rows[i].computed);
    }

    // Cancelled after the third core: the rest are not computed and rank last.
    std::atomic<bool> cancel{false};
    run.threads = 1;
    run.cancel = &cancel;
    run.progress = [&](std::size_t done, std::size_t) {
        if (done == 3) cancel = true;
    };
    auto partial = analysis::Advise(s.prepared.cores, s.wires, run);
    const auto computed =
        std::count_if(partial.begin(), partial.end(), [](const auto& r) { return r.computed; });
    EXPECT_EQ(computed, 3);
    analysis::RankRows(partial, analysis::AdviseSort::Loss);
    EXPECT_TRUE(
        std::all_of(partial.begin() + 3, partial.end(), [](const auto& r) { return !r.computed; }));
}

}  // namespace
}  // namespace zaverin
