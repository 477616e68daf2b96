// zaverin-cli check and spice: the printed table, the JSON layout, the exit statuses and the
// netlist file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_app.h"
#include "cli_test_support.h"
#include "support/text_split.h"
#include "templates.h"

namespace zaverin {
namespace {

namespace fs = std::filesystem;
using namespace cli_test;
using Json = nlohmann::ordered_json;

std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const std::vector<std::string> kPointKeys = {
    "supply",     "U",          "load",         "f_kHz",        "M",         "mode",
    "zvs",        "i_off_A",    "v_on_V",       "zvs_time_ns",  "ILr_rms_A", "ILr_peak_A",
    "ILm_peak_A", "UCr_peak_V", "Isec_rms_A",   "Idiode_rms_A", "B_peak_T",  "Pcore_W",
    "Pcu_W",      "Rac_Rdc",    "Pcore_igse_W", "P_switch_W",   "P_rect_W",  "eta",
    "T_core_C",   "runaway"};

TEST(CommandLineCheck, PrintsTheFindingsAndATableOfOperatingPoints) {
    DataFolder data;
    const auto before = data.Snapshot();
    RunResult r = RunCli({"--dir", data.path().string(), "check"});
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    EXPECT_EQ(data.Snapshot(), before) << "check writes nothing";
    for (const char* key : {"n", "n_target", "coss_pF", "zvs_boundary_kHz", "zvs_advised_kHz",
                            "peak_M", "peak_f_kHz"}) {
        EXPECT_NE(r.Value(key), "<absent>") << key;
    }
    EXPECT_EQ(r.Value("coss_pF"), "200");

    const std::vector<std::string> lines = testing::Lines(r.out);
    std::size_t header = 0;
    while (header < lines.size() && lines[header].rfind("supply\t", 0) != 0) ++header;
    ASSERT_LT(header, lines.size()) << r.out;
    EXPECT_EQ(lines[header],
              "supply\tU\tload\tf_kHz\tM\tmode\tzvs\ti_off_A\tv_on_V\tzvs_time_ns\tILr_rms_A"
              "\tILr_peak_A\tILm_peak_A\tUCr_peak_V\tIsec_rms_A\tIdiode_rms_A\tB_peak_T\tPcore_W"
              "\tPcu_W\tRac_Rdc\tPcore_igse_W\tP_switch_W\tP_rect_W\teta\tT_core_C");
    // Three supplies by three loads, in that order, each row as many cells as the header.
    const char* supplies[] = {"min", "nom", "max"};
    const char* loads[] = {"1.00", "0.50", "0.10"};
    // Then the windings (the primary and the centre tap's two halves) and the note on the losses.
    ASSERT_EQ(lines.size(), header + 15) << r.out;
    for (int k = 0; k < 9; ++k) {
        const std::string& row = lines[header + 1 + static_cast<std::size_t>(k)];
        SCOPED_TRACE(row);
        const std::vector<std::string> cells = testing::Cells(row);
        ASSERT_EQ(cells.size(), 25u);
        // A loss per winding, and a temperature between the ambient and 200 degrees C.
        EXPECT_EQ(testing::Cells(cells[18], ',').size(), 3u);
        EXPECT_GT(std::stod(cells[24]), 40);
        EXPECT_LT(std::stod(cells[24]), 200);
        EXPECT_EQ(cells[0], supplies[k / 3]);
        EXPECT_EQ(cells[2], loads[k % 3]);
        EXPECT_TRUE(cells[6] == "yes" || cells[6] == "no");
        // ZVS leaves no voltage at the turn-on and has a margin in time; without, the reverse.
        EXPECT_EQ(cells[8] == "0.0", cells[6] == "yes") << cells[8];
        EXPECT_EQ(cells[9] != "-", cells[6] == "yes") << cells[9];
    }
    EXPECT_EQ(lines[header + 10], "winding\tturns\tstrands\td_mm\tlayers\tRdc_mOhm\tfits");
    EXPECT_EQ(lines[header + 11].substr(0, 11), "primary\t28\t");
    EXPECT_EQ(lines[header + 12].substr(0, 12), "secondary_1\t");
    EXPECT_EQ(lines[header + 14].rfind("losses_note\t= Rth = 20.0 К/Вт", 0), 0u)
        << lines[header + 14];
    for (const char* key : {"ambient_C", "tmax_C", "insulation_mm", "packing", "Rth_KW"}) {
        EXPECT_NE(r.Value(key), "<absent>") << key;
    }
    EXPECT_EQ(r.Value("Rth_source"), "maker");
    // Every line before the numbers is a finding "code: text".
    for (std::size_t k = 0; k < lines.size() && lines[k].rfind("n\t= ", 0) != 0; ++k) {
        EXPECT_NE(lines[k].find(": "), std::string::npos) << lines[k];
    }
}

TEST(CommandLineCheck, JsonHoldsTheCalculationAndTheCheck) {
    DataFolder data;
    const std::string dir = data.path().string();
    RunResult calc = RunCli({"--dir", dir, "calc", "--json"});
    RunResult r = RunCli({"--dir", dir, "check", "--json", "--coss", "150"});
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    const Json all = Json::parse(r.out);
    const Json calcJson = Json::parse(calc.out);
    // Everything calc --json holds, as it holds it, and the check after it.
    std::vector<std::string> topKeys = KeysOf(calcJson);
    topKeys.push_back("check");
    EXPECT_EQ(KeysOf(all), topKeys);
    for (const auto& item : calcJson.items())
        EXPECT_EQ(all[item.key()], item.value()) << item.key();

    const Json& check = all["check"];
    EXPECT_EQ(KeysOf(check),
              (std::vector<std::string>{"n", "n_target", "coss_pF", "ambient_C", "tmax_C",
                                        "insulation_mm", "packing", "zvs_boundary_kHz",
                                        "zvs_advised_kHz", "peak", "points", "windings", "Rth_KW",
                                        "Rth_empirical", "not_counted", "warnings"}));
    EXPECT_EQ(check["ambient_C"], 40);
    EXPECT_EQ(check["Rth_KW"], 20);  // the E 40/16/12 set's figure in CoreGeometry.txt
    EXPECT_EQ(check["Rth_empirical"], false);
    ASSERT_EQ(check["windings"].size(), 3u);
    for (const Json& w : check["windings"]) {
        EXPECT_EQ(KeysOf(w), (std::vector<std::string>{"name", "turns", "strands", "d_mm", "layers",
                                                       "Rdc_mOhm", "fits"}));
    }
    EXPECT_EQ(check["windings"][0]["name"], "primary");
    EXPECT_EQ(check["windings"][0]["turns"], 28);
    EXPECT_EQ(check["coss_pF"], 150);
    EXPECT_TRUE(check["n"].is_number());
    EXPECT_TRUE(check["zvs_boundary_kHz"].is_number());
    EXPECT_EQ(KeysOf(check["peak"]), (std::vector<std::string>{"M", "f_kHz"}));
    EXPECT_GT(check["peak"]["M"].get<double>(), 1);
    ASSERT_EQ(check["points"].size(), 9u);
    for (const Json& p : check["points"]) {
        SCOPED_TRACE(p.dump());
        EXPECT_EQ(KeysOf(p), kPointKeys);
        EXPECT_TRUE(p["f_kHz"].is_number());
        EXPECT_TRUE(p["zvs"].is_boolean());
        EXPECT_TRUE(p["mode"].is_string());
        EXPECT_EQ(p["Pcu_W"].size(), 3u);
        EXPECT_EQ(p["Rac_Rdc"].size(), 3u);
        EXPECT_GT(p["eta"].get<double>(), 0.5);
        EXPECT_LT(p["eta"].get<double>(), 1);
        EXPECT_EQ(p["runaway"], false);
    }
    EXPECT_EQ(check["points"][0]["supply"], "min");
    EXPECT_EQ(check["points"][8]["supply"], "max");
    EXPECT_EQ(check["points"][4]["load"], 0.5);
    for (const Json& w : check["warnings"]) {
        EXPECT_EQ(KeysOf(w), (std::vector<std::string>{"code", "text"}));
    }
}

TEST(CommandLineCheck, AnUnreachableLoadHasNoFrequency) {
    DataFolder data;
    // 200 %, the most a load can be, is out of reach at minimum supply.
    RunResult r = RunCli({"--dir", data.path().string(), "check", "--json", "--loads", "1,0.5,2"});
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    const Json check = Json::parse(r.out)["check"];
    ASSERT_EQ(check["points"].size(), 9u);
    for (const Json& p : check["points"]) {
        SCOPED_TRACE(p.dump());
        EXPECT_EQ(KeysOf(p), kPointKeys) << "an unreachable point keeps every key";
        if (p["load"] == 2 && p["supply"] == "min") {
            EXPECT_TRUE(p["f_kHz"].is_null());
            EXPECT_TRUE(p["M"].is_null());
            EXPECT_TRUE(p["zvs"].is_null());
        } else {
            EXPECT_TRUE(p["f_kHz"].is_number());
        }
    }
    bool unreachable = false;
    for (const Json& w : check["warnings"]) unreachable |= w["code"] == "unreachable";
    EXPECT_TRUE(unreachable) << check["warnings"].dump();

    RunResult text = RunCli({"--dir", data.path().string(), "check", "--loads", "2"});
    EXPECT_EQ(text.status, cli::kExitComputed);
    EXPECT_NE(text.out.find("min\t"), std::string::npos);
    EXPECT_NE(text.out.find("\tunreachable\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("unreachable: "), std::string::npos) << text.out;
}

TEST(CommandLineCheck, ExitStatuses) {
    DataFolder data;
    const std::string dir = data.path().string();
    const std::string netlist = (data.path() / "out.cir").string();
    std::string manyLoads = "1e300";
    for (int k = 1; k < 10000; ++k) manyLoads += ",1e300";
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* err;  // a part of standard error, or "" for none expected
    };
    const std::vector<Row> rows = {
        {"check", {"--dir", dir, "check"}, cli::kExitComputed, ""},
        {"a zero frequency",
         {"--dir", dir, "check", "--json", "--set", "Fr=0"},
         cli::kExitStopped,
         "Fr = «0»"},
        {"a calculation that stopped",
         {"--dir", dir, "check", "--set", "Rds=10"},
         cli::kExitStopped,
         "расчет остановлен"},
        {"no capacitance", {"--dir", dir, "check", "--coss", "abc"}, cli::kExitUsage, "--coss"},
        {"a negative capacitance",
         {"--dir", dir, "check", "--coss", "-5"},
         cli::kExitUsage,
         "--coss"},
        {"--coss at the end", {"--dir", dir, "check", "--coss"}, cli::kExitUsage, "--coss"},
        {"empty loads", {"--dir", dir, "check", "--loads", ""}, cli::kExitUsage, "«»"},
        {"a load that is no number",
         {"--dir", dir, "check", "--loads", "1,x"},
         cli::kExitUsage,
         "«1,x»"},
        {"a trailing comma", {"--dir", dir, "check", "--loads", "1,"}, cli::kExitUsage, "«1,»"},
        {"a zero load", {"--dir", dir, "check", "--loads", "0"}, cli::kExitUsage, "«0»"},
        {"--loads at the end", {"--dir", dir, "check", "--loads"}, cli::kExitUsage, "--loads"},
        {"an ambient below the limit",
         {"--dir", dir, "check", "--ambient", "-100"},
         cli::kExitUsage,
         "--ambient"},
        {"an allowed temperature above 200",
         {"--dir", dir, "check", "--tmax", "250"},
         cli::kExitUsage,
         "не больше 200, а не «250»"},
        {"a negative insulation",
         {"--dir", dir, "check", "--insulation", "-0.1"},
         cli::kExitUsage,
         "--insulation"},
        {"a packing above 1",
         {"--dir", dir, "check", "--packing", "1.2"},
         cli::kExitUsage,
         "не больше 1, а не «1.2»"},
        {"no insulation is an insulation",
         {"--dir", dir, "check", "--insulation", "0"},
         cli::kExitComputed,
         ""},
        {"--tmax to spice",
         {"--dir", dir, "spice", "--tmax", "90", "-o", netlist},
         cli::kExitUsage,
         "--tmax"},
        // Refused as the check window refuses them: the limits of the check's options table.
        {"a capacitance above the limit",
         {"--dir", dir, "check", "--coss", "1e308"},
         cli::kExitUsage,
         "не больше 100000, а не «1e308»"},
        {"a load above 200 %",
         {"--dir", dir, "check", "--loads", "1,2.5"},
         cli::kExitUsage,
         "не больше 2, а не «1,2.5»"},
        {"more than five loads",
         {"--dir", dir, "check", "--loads", "1,0.5,0.1,0.2,0.3,0.4"},
         cli::kExitUsage,
         "от одной до 5 долей"},
        {"ten thousand loads of 1e300",
         {"--dir", dir, "check", "--loads", manyLoads},
         cli::kExitUsage,
         "от одной до 5 долей"},
        {"spice, a capacitance above the limit",
         {"--dir", dir, "spice", "--coss", "100001", "-o", netlist},
         cli::kExitUsage,
         "не больше 100000, а не «100001»"},
        {"a spice option to check",
         {"--dir", dir, "check", "--supply", "min"},
         cli::kExitUsage,
         "--supply"},
        {"a check option to spice",
         {"--dir", dir, "spice", "--json", "-o", netlist},
         cli::kExitUsage,
         "--json"},
        {"spice without output", {"--dir", dir, "spice"}, cli::kExitUsage, "-o"},
        {"spice, -o at the end", {"--dir", dir, "spice", "-o"}, cli::kExitUsage, "-o"},
        {"an unknown supply",
         {"--dir", dir, "spice", "--supply", "mid", "-o", netlist},
         cli::kExitUsage,
         "--supply"},
        {"a load that is no number",
         {"--dir", dir, "spice", "--load", "half", "-o", netlist},
         cli::kExitUsage,
         "--load"},
        {"a zero frequency",
         {"--dir", dir, "spice", "--f", "0", "-o", netlist},
         cli::kExitUsage,
         "--f"},
        {"a frequency with a comma",
         {"--dir", dir, "spice", "--f", "70,5", "-o", netlist},
         cli::kExitUsage,
         "--f"},
        {"a capacitance that is no number",
         {"--dir", dir, "spice", "--coss", "1e999", "-o", netlist},
         cli::kExitUsage,
         "--coss"},
        {"an unreachable load",
         {"--dir", dir, "spice", "--load", "10", "-o", netlist},
         cli::kExitStopped,
         "рабочей точки нет"},
        {"a calculation that stopped",
         {"--dir", dir, "spice", "--set", "Rds=10", "-o", netlist},
         cli::kExitStopped,
         ""},
        {"a folder that does not exist",
         {"--dir", dir, "spice", "-o", (data.path() / "none" / "x.cir").string()},
         cli::kExitUsage,
         ""},
        {"tolerances that are no numbers",
         {"--dir", dir, "check", "--tolerances", "Lr=x"},
         cli::kExitUsage,
         "не больше 50, а не «Lr=x»"},
        {"a tolerance above 50 %",
         {"--dir", dir, "check", "--tolerances", "Lr=10,Lm=60"},
         cli::kExitUsage,
         "«Lr=10,Lm=60»"},
        {"a negative tolerance",
         {"--dir", dir, "check", "--tolerances", "Cr=-5"},
         cli::kExitUsage,
         "«Cr=-5»"},
        {"an element the corners do not know",
         {"--dir", dir, "check", "--tolerances", "Rds=10"},
         cli::kExitUsage,
         "«Rds=10»"},
        {"a tolerance without its element",
         {"--dir", dir, "check", "--tolerances", "10"},
         cli::kExitUsage,
         "«10»"},
        {"--tolerances at the end",
         {"--dir", dir, "check", "--tolerances"},
         cli::kExitUsage,
         "--tolerances"},
        {"a frequency ratio of 1",
         {"--dir", dir, "check", "--fratio", "1"},
         cli::kExitUsage,
         "--fratio"},
        {"a corner beyond an end",
         {"--dir", dir, "spice", "--corner", "Lr=2", "-o", netlist},
         cli::kExitUsage,
         "--corner"},
        {"a corner without its element",
         {"--dir", dir, "spice", "--corner", "+1", "-o", netlist},
         cli::kExitUsage,
         "--corner"},
        {"--corner is spice's",
         {"--dir", dir, "check", "--corner", "Lr=1"},
         cli::kExitUsage,
         "--corner"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunResult r = RunCli(row.args);
        EXPECT_EQ(r.status, row.status) << r.err;
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(netlist)) << "no netlist unless spice succeeds";
    }
}

// A calculation whose results are no numbers: status 3, and the check says why.
TEST(CommandLineCheck, ResultsThatAreNoNumbersGiveTheFinding) {
    DataFolder data;
    RunResult r = RunCli({"--dir", data.path().string(), "check", "--json", "--set", "Fr=0"});
    EXPECT_EQ(r.status, cli::kExitStopped);
    const Json check = Json::parse(r.out)["check"];
    ASSERT_EQ(check["warnings"].size(), 1u) << r.out;
    EXPECT_EQ(check["warnings"][0]["code"], "not_a_number");
    EXPECT_TRUE(check["points"].empty());
    EXPECT_TRUE(check["n"].is_null());

    RunResult text = RunCli({"--dir", data.path().string(), "check", "--set", "Fr=0"});
    EXPECT_EQ(text.status, cli::kExitStopped);
    EXPECT_EQ(text.out.rfind("not_a_number: ", 0), 0u) << text.out;
}

TEST(CommandLineSpice, WritesTheNetlistOfTheDesignedConverter) {
    DataFolder data;
    const std::string dir = data.path().string();
    struct Row {
        const char* name;
        std::vector<std::string> options;
        std::vector<const char*> parts;  // texts the netlist holds
    };
    const std::vector<Row> rows = {
        {"the default operating point",
         {},
         {"min supply", "load 100 %", "Coss 200 pF", "\nVbus bus 0 DC ", "\nLr t1 t2 ",
          "\nCr t2 p ", "\nLm p 0 ", "\nCout", "\nRload", ".model DRECT", "\n.tran "}},
        {"maximum supply, half load, a chosen frequency",
         {"--supply", "max", "--load", "0.5", "--f", "90", "--coss", "330"},
         {"max supply", "load 50 %, 90 kHz", "Coss 330 pF", "\nLr t1 t2 "}},
    };
    const bool ngspice = std::system("command -v ngspice >/dev/null 2>&1") == 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = data.path() / "converter.cir";
        std::vector<std::string> args = {"--dir", dir, "spice", "-o", file.string()};
        args.insert(args.end(), row.options.begin(), row.options.end());
        RunResult r = RunCli(args);
        ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
        EXPECT_EQ(r.out, "");
        const std::string text = ReadFile(file);
        for (const char* part : row.parts) EXPECT_NE(text.find(part), std::string::npos) << part;
        EXPECT_NE(text.find(".end"), std::string::npos);

        if (!ngspice) continue;
        // ngspice reads the netlist and starts from its initial conditions without a complaint;
        // the run over many periods and its measurements are the validation's (tests/spice).
        const fs::path circuit = data.path() / "circuit.cir";
        {
            std::ofstream out(circuit, std::ios::binary);
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) {
                if (line == ".end") out << ".tran 1n 4n uic\n.print tran v(sw) i(Vilr)\n";
                if (line.rfind(".tran", 0) != 0 && line.rfind(".meas", 0) != 0) out << line << '\n';
            }
        }
        const fs::path log = data.path() / "parse.log";
        const std::string command =
            "ngspice -b '" + circuit.string() + "' >'" + log.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
        const std::string said = ReadFile(log);
        EXPECT_NE(said.find("Transient Analysis"), std::string::npos) << said;
        for (const char* complaint : {"rror", "arning", "nknown", "unrecognized"}) {
            EXPECT_EQ(said.find(complaint), std::string::npos) << said;
        }
        fs::remove(file);
    }
    if (!ngspice) GTEST_SKIP() << "ngspice is not installed: the netlists were not parsed";
}

// check --tolerances: the corners beside the nominal check, which stays as it is; off or without
// the option, the output of the check alone.
TEST(CommandLineCheckCorners, TheWorstOfTheCornersBesideTheCheck) {
    DataFolder data;
    const std::string dir = data.path().string();
    const RunResult plain = RunCli({"--dir", dir, "check"});
    ASSERT_EQ(plain.status, cli::kExitComputed) << plain.err;
    const RunResult off =
        RunCli({"--dir", dir, "check", "--tolerances", "Lr=20", "--tolerances", "off"});
    EXPECT_EQ(off.out, plain.out);
    const RunResult r = RunCli({"--dir", dir, "check", "--tolerances", "Lr=10,Lm=10,Cr=5,Coss=20"});
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    // The shipped design keeps every corner regulating and switching softly: the check's own
    // lines, then the corners'.
    ASSERT_EQ(r.out.rfind(plain.out, 0), 0u) << r.out;
    EXPECT_EQ(r.Value("tolerances_pct"), "Lr=10,Lm=10,Cr=5,Coss=20");
    EXPECT_EQ(r.Value("f_ratio_limit"), "2.50");
    const std::vector<std::string> lines = testing::Lines(r.out.substr(plain.out.size()));
    std::size_t header = 0;
    while (header < lines.size() && lines[header].rfind("worst\t", 0) != 0) ++header;
    ASSERT_LT(header, lines.size());
    EXPECT_EQ(lines[header], "worst\tvalue\tLr\tLm\tCr\tCoss\tsupply\tU\tload");
    ASSERT_EQ(lines.size(), header + 15);
    const std::vector<std::string> low = testing::Cells(lines[header + 1]);
    // The lowest frequency: full load at minimum supply, the resonance at its lowest.
    EXPECT_EQ(low, (std::vector<std::string>{"f_min_kHz", low[1], "+1", "+1", "+1", "-1", "min",
                                             "260.0", "1.00"}));
    const std::vector<std::string> range = testing::Cells(r.Value("corners_f_range_kHz"), ',');
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0], low[1]);
    for (std::size_t k = header + 1; k < lines.size(); ++k) {
        EXPECT_EQ(testing::Cells(lines[k]).size(), 9u) << lines[k];
    }
}

TEST(CommandLineCheckCorners, JsonOfEveryCorner) {
    DataFolder data;
    const std::string dir = data.path().string();
    const RunResult plain = RunCli({"--dir", dir, "check", "--json"});
    const RunResult r =
        RunCli({"--dir", dir, "check", "--json", "--tolerances", "Lm=15", "--fratio", "1.2"});
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    const Json nominal = Json::parse(plain.out)["check"];
    const Json check = Json::parse(r.out)["check"];
    // The nominal points are the check's, unchanged.
    EXPECT_EQ(check["points"], nominal["points"]);
    ASSERT_TRUE(check.contains("corners"));
    EXPECT_FALSE(nominal.contains("corners"));
    const Json& c = check["corners"];
    EXPECT_EQ(KeysOf(c), (std::vector<std::string>{"tolerances", "f_ratio_limit", "f_range_kHz",
                                                   "nominal_f_range_kHz", "worst", "points"}));
    // The tolerances not named keep their defaults.
    EXPECT_EQ(c["tolerances"], Json::parse(R"({"Lr":10,"Lm":15,"Cr":5,"Coss":20})"));
    EXPECT_EQ(c["f_ratio_limit"], 1.2);
    ASSERT_EQ(c["points"].size(), 16u * 9u);
    std::vector<std::string> keys = {"corner"};
    keys.insert(keys.end(), kPointKeys.begin(), kPointKeys.end());
    double lowest = 1e300, highest = 0, hottest = 0;
    for (const Json& p : c["points"]) {
        EXPECT_EQ(KeysOf(p), keys);
        lowest = std::min(lowest, p["f_kHz"].get<double>());
        highest = std::max(highest, p["f_kHz"].get<double>());
        hottest = std::max(hottest, p["T_core_C"].get<double>());
    }
    EXPECT_EQ(c["f_range_kHz"], Json::array({lowest, highest}));
    const Json& worst = c["worst"];
    EXPECT_EQ(worst["f_min_kHz"]["value"], lowest);
    EXPECT_EQ(worst["T_core_C"]["value"], hottest);
    // The worst names a point of the list: its corner, supply and load.
    bool named = false;
    for (const Json& p : c["points"]) {
        named = named || (p["corner"] == worst["f_min_kHz"]["corner"] &&
                          p["supply"] == worst["f_min_kHz"]["supply"] &&
                          p["load"] == worst["f_min_kHz"]["load"] && p["f_kHz"] == lowest);
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(KeysOf(worst["f_min_kHz"]),
              (std::vector<std::string>{"value", "corner", "supply", "U", "load"}));
    EXPECT_EQ(KeysOf(worst["f_min_kHz"]["corner"]),
              (std::vector<std::string>{"Lr", "Lm", "Cr", "Coss"}));
    // A ratio of 1.2 is exceeded: the finding says so among the check's warnings.
    bool wide = false;
    for (const Json& w : check["warnings"]) wide = wide || w["code"] == "frequency_range_wide";
    EXPECT_TRUE(wide);
}

// spice --corner: the netlist of the corner's elements, each at its end of its tolerance.
TEST(CommandLineSpice, TheNetlistOfATolerancesCorner) {
    DataFolder data;
    const std::string dir = data.path().string();
    const fs::path file = data.path() / "corner.cir";
    auto element = [](const std::string& text, const std::string& prefix) {
        const std::size_t at = text.find("\n" + prefix);
        EXPECT_NE(at, std::string::npos) << prefix;
        return std::stod(text.substr(at + 1 + prefix.size()));
    };
    ASSERT_EQ(RunCli({"--dir", dir, "spice", "--f", "80", "-o", file.string()}).status, 0);
    const std::string nominal = ReadFile(file);
    const RunResult r = RunCli({"--dir", dir, "spice", "--f", "80", "--tolerances", "Cr=4",
                                "--corner", "Lr=+1,Lm=-1,Cr=1,Coss=1", "-o", file.string()});
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    const std::string corner = ReadFile(file);
    EXPECT_NEAR(element(corner, "Lr t1 t2 ") / element(nominal, "Lr t1 t2 "), 1.10, 2e-5);
    EXPECT_NEAR(element(corner, "Lm p 0 ") / element(nominal, "Lm p 0 "), 0.90, 2e-5);
    EXPECT_NEAR(element(corner, "Cr t2 p ") / element(nominal, "Cr t2 p "), 1.04, 2e-5);
    EXPECT_NE(corner.find("Coss 240 pF"), std::string::npos);
    // The elements not named stay nominal.
    ASSERT_EQ(RunCli({"--dir", dir, "spice", "--f", "80", "--corner", "Lr=-1", "-o", file.string()})
                  .status,
              0);
    const std::string lr = ReadFile(file);
    EXPECT_NEAR(element(lr, "Lm p 0 ") / element(nominal, "Lm p 0 "), 1, 1e-9);
    EXPECT_NE(lr.find("Coss 200 pF"), std::string::npos);
}
}  // namespace
}  // namespace zaverin

namespace zaverin {
namespace {

using namespace cli_test;
using Json = nlohmann::ordered_json;

// The losses take the set's thermal resistance from CoreGeometry.txt, an empirical one where the
// maker gives none, and none at all without the set's winding space.
TEST(CommandLineCheckLosses, ThermalDataFromTheCoreSet) {
    DataFolder data;
    const std::string dir = data.path().string();
    {
        SCOPED_TRACE("ETD 34/17/11: no maker's Rth");
        RunResult r =
            RunCli({"--dir", dir, "check", "--json", "--set", "core=ETD 34/17/11 N87 Epcos"});
        ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
        const Json check = Json::parse(r.out)["check"];
        EXPECT_EQ(check["Rth_empirical"], true);
        const double Ve = std::stod(Json::parse(r.out)["inputs"]["Ve"].get<std::string>());
        EXPECT_NEAR(check["Rth_KW"].get<double>(), 53 * std::pow(Ve, -0.54), 1e-9);
        RunResult text =
            RunCli({"--dir", dir, "--lang", "en", "check", "--set", "core=ETD 34/17/11 N87 Epcos"});
        res::UseLanguage(text::Language::Russian);  // the language is the process's
        EXPECT_EQ(text.Value("Rth_source"), "empirical");
        EXPECT_NE(text.out.find("from the empirical formula 53·Ve^−0.54"), std::string::npos);
    }
    {
        SCOPED_TRACE("no geometry file");
        fs::remove(data.path() / "CoreGeometry.txt");
        RunResult r = RunCli({"--dir", dir, "check", "--json"});
        ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
        EXPECT_NE(r.err.find("нет размеров каркаса"), std::string::npos) << r.err;
        const Json check = Json::parse(r.out)["check"];
        EXPECT_TRUE(check["windings"].empty());
        EXPECT_TRUE(check["Rth_KW"].is_null());
        for (const Json& p : check["points"]) {
            EXPECT_TRUE(p["Pcu_W"].is_null());
            EXPECT_TRUE(p["T_core_C"].is_null());
        }
        RunResult text = RunCli({"--dir", dir, "check"});
        EXPECT_EQ(text.Value("Rth_KW"), "<absent>");
    }
}

}  // namespace
}  // namespace zaverin
