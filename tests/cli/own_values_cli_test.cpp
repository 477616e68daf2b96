// zaverin-cli check and spice with a designer's own values (--turns, --gap, --al, --lm, --lr) and
// the waveforms of a point (--waveform SUPPLY,LOAD -o FILE): the same numbers as the check window
// with the same values, and the flags' messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "analysis/own_values.h"
#include "analysis/waveforms.h"
#include "calc/format.h"
#include "cli_test_support.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "text/catalogue.h"
#include "ui/check_dlg.h"
#include "ui/waveform_view.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {
namespace {

using cli_test::DataFolder;
using cli_test::RunCli;

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CommandLineOwnValues, TheCheckRunsWithThemAsTheWindowDoes) {
    DataFolder data;
    const std::string dir = data.path().string();
    const cli_test::RunResult plain = RunCli({"--dir", dir, "check"});
    const cli_test::RunResult own =
        RunCli({"--dir", dir, "check", "--turns", "20:3", "--lr", "70"});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out.rfind("Проверка со своими значениями: N1 = 20, N2 = 3, Lr (", 0), 0u)
        << own.out.substr(0, 200);
    EXPECT_EQ(own.Value("n"), "6.667");
    EXPECT_NE(plain.Value("n"), own.Value("n"));

    // The window with the same own values shows the same table.
    DiskFileSystem files(data.path());
    platform::ScriptedHost host;
    CZaverinDlg main(host, files);
    main.Create();
    main.Command(res::kCmdCheck);
    CCheckDlg& check = *main.checkWindow();
    check.Type(res::kEditOwnN1, "20");
    check.Type(res::kEditOwnN2, "3");
    check.Type(res::kEditOwnLr, "70");
    check.Click(res::kBtnOwnApply);
    ASSERT_TRUE(host.messages().empty());
    EXPECT_EQ(check.checkedDesign().Lr, 70);
    const std::string table = own.out.substr(own.out.find("supply\tU\t"));
    std::istringstream rows(table);
    std::string line;
    std::getline(rows, line);
    for (const analysis::OperatingPoint& p : check.report().points) {
        ASSERT_TRUE(std::getline(rows, line));
        std::istringstream cells(line);
        std::string supply, U, load, f;
        cells >> supply >> U >> load >> f;
        EXPECT_EQ(f, FormatFixed(p.f_Hz / 1e3, 2)) << line;
    }

    const cli_test::RunResult json = RunCli({"--dir", dir, "check", "--gap", "0.8", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find(R"("own":{"N1":0,"N2":0,"gap_mm":0.8,"AL_nH":0,"Lm_uH":0,"Lr_uH":0,)"
                            R"("applied":{"N1":28,)"),
              std::string::npos)
        << json.out.substr(json.out.size() > 400 ? json.out.size() - 400 : 0);
}

TEST(CommandLineOwnValues, TheFlagsSayWhatTheyNeed) {
    DataFolder data;
    const std::string dir = data.path().string();
    struct Row {
        std::vector<std::string> flags;
        const text::Text& message;
    };
    const Row rows[] = {
        {{"--turns", "20"}, text::kCliTurnsNeedPair},
        {{"--turns", "20:0"}, text::kCliTurnsNeedPair},
        {{"--turns", "20.5:3"}, text::kCliTurnsNeedPair},
        {{"--turns"}, text::kCliTurnsNeedPair},
        {{"--gap", "-1"}, text::kCliGapNeedsValue},
        {{"--gap", "25"}, text::kCliGapNeedsValue},
        {{"--al", "x"}, text::kCliAlNeedsValue},
        {{"--lm", "0"}, text::kCliLmNeedsValue},
        {{"--lr"}, text::kCliLrNeedsValue},
        {{"--gap", "0.5", "--al", "200"}, text::kOwnGapAndAl},
        {{"--al", "200", "--lm", "300"}, text::kOwnLmAndCore},
        {{"--waveform", "low,1", "-o", "w.csv"}, text::kCliWaveformNeedsPoint},
        {{"--waveform", "min", "-o", "w.csv"}, text::kCliWaveformNeedsPoint},
        {{"--waveform", "min,1"}, text::kCliWaveformNeedsFile},
        {{"--waveform", "min,1", "-o", "w.txt"}, text::kCliWaveformNeedsFile},
        {{"-o", "w.csv"}, text::kCliWaveformNeedsFile},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"--dir", dir, "check"};
        args.insert(args.end(), row.flags.begin(), row.flags.end());
        SCOPED_TRACE(args.back());
        const cli_test::RunResult r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        const std::string first = r.err.substr(0, r.err.find('\n'));
        EXPECT_NE(first.find(std::string(row.message).substr(0, 20)), std::string::npos) << first;
    }
}

TEST(CommandLineOwnValues, TheWaveformsOfAPointAsCsv) {
    DataFolder data;
    const std::string dir = data.path().string();
    const std::filesystem::path csv = data.path() / "w.csv";
    const cli_test::RunResult r = RunCli(
        {"--dir", dir, "check", "--turns", "20:3", "--waveform", "nom,0.5", "-o", csv.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    const std::string written = Read(csv);
    EXPECT_EQ(written.rfind("t_us,ILr_A,ILm_A,UCr_V,Unode_V,Isec_A,gate\n", 0), 0u);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 401);

    // A point the converter cannot reach: no file, the calculation's stop status.
    const std::filesystem::path none = data.path() / "none.csv";
    const cli_test::RunResult far =
        RunCli({"--dir", dir, "check", "--waveform", "min,50", "-o", none.string()});
    EXPECT_EQ(far.status, 3);
    EXPECT_NE(far.err.find(text::kCliNoOperatingPoint.get()), std::string::npos) << far.err;
    EXPECT_FALSE(std::filesystem::exists(none));
}

}  // namespace
}  // namespace zaverin
