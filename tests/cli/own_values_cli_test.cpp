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
#include "persist/design_file.h"
#include "persist/own_values_file.h"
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

// A design saved as the window saves it ("mine.sav", the initial values), with the own values
// kept beside it in "mine.own" as the window keeps them.
std::string SaveDesignWithOwnValues(const DataFolder& data, const OwnValueTexts& own) {
    DiskFileSystem files(data.path());
    platform::ScriptedHost host;
    CZaverinDlg main(host, files);
    main.Create();
    WriteDesignFile(files, "mine.sav", main.inputs());
    if (!own.Empty()) WriteOwnValues(files, "mine.own", own);
    return (data.path() / "mine.sav").string();
}

// The lines from the operating points' header on.
std::string PointsOf(const std::string& out) {
    const std::size_t at = out.find("supply\tU\t");
    return at == std::string::npos ? std::string() : out.substr(at);
}

TEST(CommandLineOwnValues, TheValuesKeptBesideADesignAreReadAndSaidSo) {
    DataFolder data;
    const std::string dir = data.path().string();
    OwnValueTexts kept;
    kept.N1 = "20";
    kept.N2 = "3";
    const std::string design = SaveDesignWithOwnValues(data, kept);
    const std::string shownFile = OwnValuesFileName(design);

    const cli_test::RunResult fromFile = RunCli({"--dir", dir, "check", design});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out.rfind(text::Fill(text::kCliOwnFromFile, {shownFile}) + "\n", 0), 0u)
        << fromFile.out.substr(0, 300);
    EXPECT_EQ(fromFile.Value("n"), "6.667");
    // The same check as with the values given as flags.
    const cli_test::RunResult flags =
        RunCli({"--dir", dir, "check", design, "--own", "off", "--turns", "20:3"});
    ASSERT_EQ(flags.status, 0) << flags.err;
    EXPECT_EQ(flags.out.find(text::Fill(text::kCliOwnFromFile, {shownFile})), std::string::npos);
    EXPECT_EQ(PointsOf(fromFile.out), PointsOf(flags.out));
    EXPECT_FALSE(PointsOf(flags.out).empty());

    // --own off: the design as designed, no word of own values.
    const cli_test::RunResult off = RunCli({"--dir", dir, "check", design, "--own", "off"});
    const cli_test::RunResult plain = RunCli({"--dir", dir, "check"});
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.out, plain.out);

    // spice reads them too: the netlist with the file's turns is the one with the flags'.
    const std::string fromFileCir = (data.path() / "file.cir").string();
    const std::string flagsCir = (data.path() / "flags.cir").string();
    ASSERT_EQ(RunCli({"--dir", dir, "spice", design, "-o", fromFileCir}).status, 0);
    ASSERT_EQ(
        RunCli({"--dir", dir, "spice", design, "--own", "off", "--turns", "20:3", "-o", flagsCir})
            .status,
        0);
    EXPECT_EQ(Read(fromFileCir), Read(flagsCir));
    const std::string plainCir = (data.path() / "plain.cir").string();
    ASSERT_EQ(RunCli({"--dir", dir, "spice", design, "--own", "off", "-o", plainCir}).status, 0);
    EXPECT_NE(Read(fromFileCir), Read(plainCir));
}

TEST(CommandLineOwnValues, FlagsGoOverTheKeptValuesOfTheirKind) {
    DataFolder data;
    const std::string dir = data.path().string();
    OwnValueTexts kept;
    kept.N1 = "20";
    kept.N2 = "3";
    kept.gap = "0.8";
    kept.Lr = "70";
    const std::string design = SaveDesignWithOwnValues(data, kept);
    struct Row {
        std::vector<std::string> flags;
        std::string given;  // the JSON of the values the check ran with
    };
    const Row rows[] = {
        // The kept gap gives way to an AL given (no conflict of gap and AL).
        {{"--al", "200"}, R"("own":{"N1":20,"N2":3,"gap_mm":0,"AL_nH":200,"Lm_uH":0,"Lr_uH":70,)"},
        // Given Lm replaces the kept gap as well; the kept Lr stays.
        {{"--lm", "300"}, R"("own":{"N1":20,"N2":3,"gap_mm":0,"AL_nH":0,"Lm_uH":300,"Lr_uH":70,)"},
        {{"--turns", "26:4", "--lr", "50"},
         R"("own":{"N1":26,"N2":4,"gap_mm":0.8,"AL_nH":0,"Lm_uH":0,"Lr_uH":50,)"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"--dir", dir, "check", design, "--json"};
        args.insert(args.end(), row.flags.begin(), row.flags.end());
        SCOPED_TRACE(row.flags.front());
        const cli_test::RunResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(row.given), std::string::npos)
            << r.out.substr(r.out.size() > 400 ? r.out.size() - 400 : 0);
        EXPECT_NE(r.out.find(R"(,"file":)"), std::string::npos);
    }
}

TEST(CommandLineOwnValues, KeptValuesThatCannotBeTakenStopTheCommand) {
    DataFolder data;
    const std::string dir = data.path().string();
    OwnValueTexts kept;
    kept.gap = "0.5";
    kept.al = "200";  // a gap and an AL: which one?
    const std::string design = SaveDesignWithOwnValues(data, kept);
    const cli_test::RunResult r = RunCli({"--dir", dir, "check", design});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(OwnValuesFileName(design)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(text::kOwnGapAndAl.get()), std::string::npos) << r.err;
    // A value given on the command line settles it: the kept gap and AL give way to it.
    EXPECT_EQ(RunCli({"--dir", dir, "check", design, "--gap", "0.6"}).status, 0);
    // Left unread, the design checks.
    EXPECT_EQ(RunCli({"--dir", dir, "check", design, "--own", "off"}).status, 0);

    const cli_test::RunResult on = RunCli({"--dir", dir, "check", design, "--own", "on"});
    EXPECT_EQ(on.status, 2);
    EXPECT_NE(on.err.find(text::kCliOwnNeedsOff.get()), std::string::npos) << on.err;
}

}  // namespace
}  // namespace zaverin
