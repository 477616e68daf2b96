// zaverin-cli advise: each row is what calc and check give with that core (and its material)
// selected, the ranking does not depend on the number of threads, and a core the calculation
// cannot design is listed with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_app.h"
#include "cli_test_support.h"

namespace zaverin {
namespace {

using namespace cli_test;
using Json = nlohmann::json;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Num(const Json& v) {
    return v.is_number() ? v.get<double>() : kNaN;
}

const Json* RowOf(const Json& advised, const std::string& core) {
    for (const Json& row : advised["cores"]) {
        if (row["core"] == core) return &row;
    }
    return nullptr;
}

// NaN equals NaN here: a figure that is unknown to both.
void ExpectSame(double advised, double checked, const char* what) {
    if (std::isnan(checked)) {
        EXPECT_TRUE(std::isnan(advised)) << what << ": " << advised;
    } else {
        EXPECT_EQ(advised, checked) << what;
    }
}

class AdviseCommandLine : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        data_ = new DataFolder;
        RunResult r = RunCli({"--dir", data_->path().string(), "advise", "--all", "--json"});
        ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
        advised_ = new Json(Json::parse(r.out));
    }
    static void TearDownTestSuite() {
        delete advised_;
        delete data_;
        advised_ = nullptr;
        data_ = nullptr;
    }
    static DataFolder* data_;
    static Json* advised_;
};
DataFolder* AdviseCommandLine::data_ = nullptr;
Json* AdviseCommandLine::advised_ = nullptr;

// A feasible core, one whose flux is too high at a light load, one whose set has no winding space
// (no losses), one of the "other" shape with another maker's material.
struct CoreCase {
    const char* core;
    const char* material;
};
const CoreCase kCores[] = {
    {"ETD 44/22/15 N97 Epcos", "N97 Epcos"},
    {"E 40/16/12 N87 Epcos", "N87 Epcos"},
    {"E 20/10/6 N87 Epcos", "N87 Epcos"},
    {"PQ 32/20 PC40 TDK", "PC40 TDK"},
};

// The conditions in the order the adviser tests them: its reason is the first the check finds.
const std::vector<std::string> kFailing = {
    "not_a_number",    "unreachable",      "zvs_lost",           "flux_over",      "fill_over",
    "thermal_runaway", "temperature_over", "corner_unreachable", "corner_zvs_lost"};

// The adviser's row of a core against `check` (with the same check options) on that core.
void ExpectRowIsTheCheck(const Json& row, const std::filesystem::path& dir, const CoreCase& c,
                         const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--dir", dir.string(),
                                     "check", "--json",
                                     "--set", std::string("core=") + c.core,
                                     "--set", std::string("mater=") + c.material};
    args.insert(args.end(), options.begin(), options.end());
    RunResult r = RunCli(args);
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    const Json checked = Json::parse(r.out);
    EXPECT_EQ(row["material"], c.material);
    EXPECT_EQ(row["zazor"], checked["inputs"]["zazor"]);
    EXPECT_EQ(Num(row["N1"]), std::stod(checked["results"]["N1"].get<std::string>()));
    EXPECT_EQ(Num(row["Ve_cm3"]), std::stod(checked["inputs"]["Ve"].get<std::string>()));
    // The window shows the fill with three decimals; the row keeps the number.
    EXPECT_NEAR(Num(row["kfill"]), std::stod(checked["results"]["kfill"].get<std::string>()),
                0.0005);

    double fLow = kNaN, fHigh = kNaN, P = kNaN, T = kNaN, eta = kNaN, B = kNaN;
    bool unknownP = false, unknownT = false;
    for (const Json& p : checked["check"]["points"]) {
        if (!p.contains("f_kHz")) continue;  // not reached
        const double f = Num(p["f_kHz"]);
        fLow = std::isnan(fLow) ? f : std::min(fLow, f);
        fHigh = std::isnan(fHigh) ? f : std::max(fHigh, f);
        B = std::isnan(B) ? Num(p["B_peak_T"]) : std::max(B, Num(p["B_peak_T"]));
        if (!p.contains("Pcu_W") || !p["Pcu_W"].is_array()) continue;
        double loss = 0;
        for (const Json& w : p["Pcu_W"]) loss += Num(w);
        loss += Num(p["Pcore_igse_W"]);
        unknownP = unknownP || std::isnan(loss);
        unknownT = unknownT || std::isnan(Num(p["T_core_C"]));
        P = std::isnan(P) ? loss : std::max(P, loss);
        T = std::isnan(T) ? Num(p["T_core_C"]) : std::max(T, Num(p["T_core_C"]));
        if (p["supply"] == "nom" && Num(p["load"]) == 1) eta = Num(p["eta"]);
    }
    if (unknownP) P = kNaN;
    if (unknownT) T = kNaN;
    ExpectSame(Num(row["f_range_kHz"][0]), fLow, "lowest frequency");
    ExpectSame(Num(row["f_range_kHz"][1]), fHigh, "highest frequency");
    ExpectSame(Num(row["B_peak_T"]), B, "peak flux density");
    ExpectSame(Num(row["P_transformer_W"]), P, "transformer loss");
    ExpectSame(Num(row["T_core_C"]), T, "temperature");
    ExpectSame(Num(row["eta"]), eta, "efficiency");

    std::string reason;
    for (const std::string& code : kFailing) {
        for (const Json& w : checked["check"]["warnings"]) {
            if (reason.empty() && w["code"] == code) reason = code;
        }
    }
    EXPECT_EQ(row["reason"], reason);
    EXPECT_EQ(row["feasible"], reason.empty());
}

TEST_F(AdviseCommandLine, EachRowIsWhatCalcAndCheckGiveWithThatCoreSelected) {
    for (const CoreCase& c : kCores) {
        SCOPED_TRACE(c.core);
        const Json* row = RowOf(*advised_, c.core);
        ASSERT_NE(row, nullptr);
        ExpectRowIsTheCheck(*row, data_->path(), c, {});
    }
}

// With wide tolerances some cores lose ZVS in a corner and one cannot reach a point in a corner;
// a core that already fails the nominal check keeps that reason (the corners' come last).
TEST_F(AdviseCommandLine, WithTolerancesEachRowIsWhatTheCheckWithItsCornersGives) {
    const std::vector<std::string> tolerances = {"--tolerances", "Lr=20,Lm=20,Cr=10,Coss=50"};
    std::vector<std::string> args = {"--dir", data_->path().string(), "advise", "--all", "--json"};
    args.insert(args.end(), tolerances.begin(), tolerances.end());
    RunResult r = RunCli(args);
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    const Json advised = Json::parse(r.out);
    const CoreCase cases[] = {
        {"ETD 44/22/15 N97 Epcos", "N97 Epcos"},  // ZVS lost in a corner
        {"PQ 50/50 PC40 TDK", "PC40 TDK"},        // a point out of reach in a corner
        {"E 40/16/12 N87 Epcos", "N87 Epcos"},    // the nominal flux over Bm first
    };
    const char* expected[] = {"corner_zvs_lost", "corner_unreachable", "flux_over"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].core);
        const Json* row = RowOf(advised, cases[i].core);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*row)["reason"], expected[i]);
        EXPECT_FALSE((*row)["reason_text"].get<std::string>().empty());
        ExpectRowIsTheCheck(*row, data_->path(), cases[i], tolerances);
        // The nominal figures do not change with the corners.
        const Json* plain = RowOf(*advised_, cases[i].core);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ((*row)["f_range_kHz"], (*plain)["f_range_kHz"]);
        EXPECT_EQ((*row)["P_transformer_W"], (*plain)["P_transformer_W"]);
    }
    // "off" leaves the corners out again.
    args.back() = "off";
    RunResult off = RunCli(args);
    ASSERT_EQ(off.status, cli::kExitComputed) << off.err;
    EXPECT_EQ(Json::parse(off.out), *advised_);
}

TEST_F(AdviseCommandLine, ListsTheFeasibleFirstEachGroupRankedByTheFigure) {
    for (const char* sort : {"loss", "temperature", "volume", "eta"}) {
        SCOPED_TRACE(sort);
        RunResult r =
            RunCli({"--dir", data_->path().string(), "advise", "--all", "--json", "--sort", sort});
        ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
        const Json rows = Json::parse(r.out)["cores"];
        ASSERT_EQ(rows.size(), (*advised_)["cores"].size());
        const char* key = std::string(sort) == "loss"          ? "P_transformer_W"
                          : std::string(sort) == "temperature" ? "T_core_C"
                          : std::string(sort) == "volume"      ? "Ve_cm3"
                                                               : "eta";
        const double sign = std::string(sort) == "eta" ? -1 : 1;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const Json& a = rows[i - 1];
            const Json& b = rows[i];
            ASSERT_FALSE(!a["feasible"].get<bool>() && b["feasible"].get<bool>()) << i;
            if (a["feasible"] != b["feasible"]) continue;
            const double ka = sign * Num(a[key]), kb = sign * Num(b[key]);
            if (std::isnan(kb)) continue;
            EXPECT_FALSE(std::isnan(ka)) << "an unknown figure ranks last: " << a["core"];
            EXPECT_LE(ka, kb) << a["core"] << " before " << b["core"];
        }
    }
    RunResult top = RunCli({"--dir", data_->path().string(), "advise", "--top", "3", "--json"});
    EXPECT_EQ(Json::parse(top.out)["cores"].size(), 3u);
    EXPECT_EQ(Json::parse(top.out)["total"], (*advised_)["cores"].size());
}

TEST_F(AdviseCommandLine, TheRankingIsTheSameWithOneTwoAndEightThreads) {
    std::vector<std::string> outputs;
    for (const char* threads : {"1", "2", "8"}) {
        RunResult r = RunCli({"--dir", data_->path().string(), "advise", "--all", "--json",
                              "--sort", "temperature", "--threads", threads});
        ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
        outputs.push_back(r.out);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_EQ(outputs[0], outputs[2]);
}

TEST(AdviseCommandLineData, ACoreThatCannotBeDesignedIsListedWithItsReason) {
    DataFolder data;
    {
        // A core without its data (the lookups find nothing after its head) and one whose
        // material is not in the list; Windows-1251 with CR LF like the rest of the file.
        std::ofstream base(data.path() / "BaseCores.txt", std::ios::binary | std::ios::app);
        base << "\r\n[ETD 99/99/99 X99 Nowhere]\r\nAe = 100\r\nAn = 100\r\nle = 80\r\nmu = 2000\r\n"
             << "[ETD 98/98/98 N87 Epcos]\r\nmu = 2000\r\n";
    }
    RunResult r = RunCli({"--dir", data.path().string(), "advise", "--all", "--json"});
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    const Json advised = Json::parse(r.out);
    struct Case {
        const char* core;
        const char* reason;
    };
    for (const Case& c : {Case{"ETD 99/99/99 X99 Nowhere", "no_material"},
                          Case{"ETD 98/98/98 N87 Epcos", "not_a_number"}}) {
        const Json* row = RowOf(advised, c.core);
        ASSERT_NE(row, nullptr) << c.core;
        EXPECT_EQ((*row)["feasible"], false) << c.core;
        EXPECT_EQ((*row)["reason"], c.reason) << c.core;
        EXPECT_FALSE((*row)["reason_text"].get<std::string>().empty()) << c.core;
    }
    EXPECT_EQ(advised["total"], advised["cores"].size());

    // A transistor drop over 5 % of the minimum supply stops the calculation of every core: each
    // is listed with the calculation's own warning.
    RunResult stopped = RunCli({"--dir", data.path().string(), "--lang", "en", "advise", "--all",
                                "--set", "Rds=10", "--json"});
    ASSERT_EQ(stopped.status, cli::kExitComputed) << stopped.err;
    const Json rows = Json::parse(stopped.out)["cores"];
    ASSERT_FALSE(rows.empty());
    for (const Json& row : rows) {
        if (row["reason"] == "no_material") continue;
        EXPECT_EQ(row["reason"], "stopped") << row["core"];
        EXPECT_NE(row["reason_text"].get<std::string>().find("stopped:"), std::string::npos);
        ASSERT_FALSE(row["messages"].empty());
    }
}

TEST(AdviseCommandLineUsage, RefusesBadOptions) {
    DataFolder data;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--sort", "price"},
                                                 {"--sort"},
                                                 {"--top", "0"},
                                                 {"--top", "x"},
                                                 {"--threads", "0"},
                                                 {"--threads"},
                                                 {"--coss", "-1"},
                                                 {"--tolerances", "Lr=80"},
                                                 {"--tolerances"},
                                                 // The tolerances' rows have no flags of their own.
                                                 {"--tol_Lr", "5"}}) {
        std::vector<std::string> all = {"--dir", data.path().string(), "advise"};
        all.insert(all.end(), args.begin(), args.end());
        RunResult r = RunCli(all);
        EXPECT_EQ(r.status, cli::kExitUsage) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
    }
}

TEST(AdviseCommandLineUsage, PrintsATableWithTheSummary) {
    DataFolder data;
    const auto before = data.Snapshot();
    RunResult r = RunCli({"--dir", data.path().string(), "--lang", "en", "advise", "--top", "5"});
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    EXPECT_EQ(data.Snapshot(), before) << "advise writes nothing";
    EXPECT_EQ(r.err, "") << "the start-up's own calculation says nothing";
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[0],
              "Core\tFeasible\tf, kHz\tP transf., W\tT, °C\tVe, cm³\tEfficiency, %\tReason");
    EXPECT_NE(lines[6].find("of 68 cores are feasible."), std::string::npos) << lines[6];
}

}  // namespace
}  // namespace zaverin
