// The check window and `zaverin-cli check --json` show the same numbers: every cell of the
// window's table is the JSON's value at the table's precision, and the findings are the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calc/format.h"
#include "cli_app.h"
#include "persist/file_system.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "support/text_split.h"
#include "ui/check_dlg.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {
namespace {

// The flat objects of a JSON array, each as its keys' raw values (strings without quotes).
std::vector<std::map<std::string, std::string>> Objects(const std::string& array) {
    std::vector<std::map<std::string, std::string>> objects;
    static const std::regex object(R"(\{([^{}]*)\})");
    static const std::regex member(R"re("([^"]+)":("((?:[^"\\]|\\.)*)"|[^,]*))re");
    for (auto o = std::sregex_iterator(array.begin(), array.end(), object);
         o != std::sregex_iterator(); ++o) {
        const std::string body = (*o)[1];
        std::map<std::string, std::string> values;
        for (auto m = std::sregex_iterator(body.begin(), body.end(), member);
             m != std::sregex_iterator(); ++m) {
            values[(*m)[1]] = (*m)[3].matched ? (*m)[3].str() : (*m)[2].str();
        }
        objects.push_back(std::move(values));
    }
    return objects;
}

// The text of `"key":[ ... ]` in a JSON document (arrays inside it included).
std::string ArrayOf(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":[");
    if (at == std::string::npos) return {};
    const std::size_t start = json.find('[', at);
    int depth = 0;
    std::size_t end = start;
    for (; end < json.size(); ++end) {
        if (json[end] == '[') ++depth;
        if (json[end] == ']' && --depth == 0) break;
    }
    return json.substr(start, end - start + 1);
}

std::string Fixed(const std::string& json, int precision) {
    return FormatFixed(std::stod(json), precision);
}

TEST(CheckWindowAndCommandLine, ShowTheSameNumbers) {
    struct Row {
        const char* name;
        std::vector<std::string> set;   // --set KEY=VALUE
        std::string coss, loads;        // the window's inputs
        std::string cossArg, loadsArg;  // the command line's
    };
    const Row rows[] = {
        {"shipped design, default inputs", {}, "200", "100; 50; 10", "200", "1,0.5,0.1"},
        {"12 V bridge, other inputs",
         {"U2_1=12", "I2_1=20", "vypr1=2"},
         "470",
         "100; 30",
         "470",
         "1,0.3"},
        {"a load out of reach", {}, "200", "100; 200", "200", "1,2"},
    };
    const std::string dir = std::string(ZAVERIN_SOURCE_DIR) + "/data";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = {"--dir", dir, "check"};
        StartupOptions startup;
        startup.designFile.clear();
        for (const std::string& s : row.set) {
            args.push_back("--set");
            args.push_back(s);
            const std::size_t eq = s.find('=');
            startup.overrides.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        }
        // The window checks the tolerance corners at first; the command line when asked to.
        for (const std::string& a :
             {std::string("--coss"), row.cossArg, std::string("--loads"), row.loadsArg,
              std::string("--tolerances"), std::string("Lr=10,Lm=10,Cr=5,Coss=20"),
              std::string("--json")}) {
            args.push_back(a);
        }
        std::ostringstream out, err;
        ASSERT_EQ(cli::Run(args, out, err), 0) << err.str();
        const std::string json = out.str();

        // The window on a copy of the same folder in memory, opened from the menu.
        MemoryFileSystem fs;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            fs.files[e.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        platform::ScriptedHost host;
        CZaverinDlg main(host, fs, startup);
        main.Create();
        main.Command(res::kCmdCheck);
        ASSERT_NE(main.checkWindow(), nullptr);
        CCheckDlg& typed = *main.checkWindow();
        host.Clear();  // the calculation's own messages, which the command line shows too
        typed.Type(res::kEditCheckCoss, row.coss);
        typed.Type(res::kEditCheckLoads, row.loads);
        typed.Click(res::kBtnCheckApply);
        EXPECT_TRUE(host.messages().empty());

        const auto points = Objects(ArrayOf(json, "points"));
        const std::vector<std::string> lines =
            testing::LinesWithoutCr(CheckTableText(typed.table()));
        ASSERT_EQ(lines.size(), points.size() + 1);
        // Column of the table, JSON key, precision.
        const std::vector<std::pair<std::string, int>> columns = {
            {"", 0},           {"load", -1},     {"f_kHz", 2},      {"M", 3},
            {"zvs", -2},       {"ILr_rms_A", 3}, {"ILm_peak_A", 3}, {"UCr_peak_V", 1},
            {"Isec_rms_A", 3}, {"B_peak_T", 4},  {"Pcore_W", 3}};
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
            std::vector<std::string> cells = testing::Cells(lines[i + 1]);
            SCOPED_TRACE(lines[i + 1]);
            // The point's number, as the plot labels it; then the columns of the command line.
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(cells.front(), std::to_string(i + 1));
            cells.erase(cells.begin());
            const std::string supply = p.at("supply") == "min"   ? "мин. "
                                       : p.at("supply") == "nom" ? "ном. "
                                                                 : "макс. ";
            EXPECT_EQ(cells[0], supply + Fixed(p.at("U"), 0));
            EXPECT_EQ(cells[1], FormatFixed(std::stod(p.at("load")) * 100, 0));
            if (p.at("f_kHz") == "null") {
                EXPECT_EQ(cells.size(), 3u);
                continue;
            }
            // Then the losses: copper, efficiency and temperature.
            ASSERT_EQ(cells.size(), columns.size() + 3);
            if (p.at("runaway") == "true") {
                EXPECT_EQ(cells[13], "разгон");
            } else {
                EXPECT_EQ(cells[12], FormatFixed(std::stod(p.at("eta")) * 100, 1));
                EXPECT_EQ(cells[13], Fixed(p.at("T_core_C"), 1));
            }
            for (std::size_t c = 2; c < columns.size(); ++c) {
                const auto& [key, precision] = columns[c];
                if (precision == -2) {
                    EXPECT_EQ(cells[c].rfind(p.at(key) == "true" ? "да" : "нет", 0), 0u);
                } else {
                    EXPECT_EQ(cells[c], Fixed(p.at(key), precision)) << key;
                }
            }
        }
        // The same findings, each shown in the window.
        const auto warnings = Objects(ArrayOf(json, "warnings"));
        ASSERT_EQ(warnings.size(), typed.report().findings.size());
        for (const auto& w : warnings) {
            EXPECT_NE(typed.FindingsText().find(w.at("text")), std::string::npos) << w.at("code");
        }
    }
}

}  // namespace
}  // namespace zaverin
