// zaverin-cli report: HTML written by zaverin-cli itself, PDF by zaverin-plot running the same
// command line; a calculation that stops writes nothing, and the usage is checked first.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cli_test_support.h"
#include "text/catalogue.h"

namespace zaverin::cli_test {
namespace {

using cli::kExitComputed;
using cli::kExitStopped;
using cli::kExitUsage;

// Reads the whole file in binary. A missing file gives an empty string, so the checks on its start
// fail rather than throw.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Three runs in one data folder. A plain report has the title and an inline svg but no corners
// section. One with --tolerances adds that section. One with Rds=10 stops the calculation, so it
// must exit with kExitStopped and leave no file.
TEST(CommandLineReport, WritesHtmlOfACompletedCalculationOnly) {
    DataFolder data;
    const std::string dir = data.path().string();
    const fs::path html = data.path() / "report.htm";
    const RunResult r = RunCli({"--dir", dir, "report", "--loads", "1,0.2", "-o", html.string()});
    ASSERT_EQ(r.status, kExitComputed) << r.err;
    // The report goes only to the file named by -o; nothing is printed.
    EXPECT_TRUE(r.out.empty());
    const std::string page = ReadAll(html);
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(page.find(text::kReportTitle.str()), std::string::npos);
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_EQ(page.find(text::kReportCorners.str()), std::string::npos) << "corners only if asked";

    const fs::path corners = data.path() / "corners.html";
    const RunResult c = RunCli({"--dir", dir, "report", "--tolerances", "Lr=10,Lm=10,Cr=5,Coss=20",
                                "-o", corners.string()});
    ASSERT_EQ(c.status, kExitComputed) << c.err;
    EXPECT_NE(ReadAll(corners).find(text::kReportCorners.str()), std::string::npos);

    const fs::path stopped = data.path() / "stopped.html";
    const RunResult s = RunCli({"--dir", dir, "report", "--set", "Rds=10", "-o", stopped.string()});
    EXPECT_EQ(s.status, kExitStopped);
    EXPECT_FALSE(fs::exists(stopped));
}

// Each case must exit with kExitUsage. An empty message means only the status is checked, as for
// the negative --coss value.
TEST(CommandLineReport, ChecksItsUsageFirst) {
    DataFolder data;
    const std::string dir = data.path().string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"report"}, text::kCliNoOutput.str()},
        {{"report", "-o", "r.txt"}, text::Fill(text::kReportFileExtension, {"r.txt"})},
        {{"report", "--json", "-o", "r.html"}, text::Fill(text::kCliUnknownArgument, {"--json"})},
        {{"report", "--turns", "20:3", "-o", "r.html"},
         text::Fill(text::kCliUnknownArgument, {"--turns"})},
        {{"report", "--coss", "-5", "-o", "r.html"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--dir", dir};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunCli(args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.status, kExitUsage);
        if (!c.message.empty()) {
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
    }
    // None of the refused runs may leave the r.html they asked for in the data folder.
    EXPECT_EQ(data.Snapshot().count("r.html"), 0u);
}

#ifdef ZAVERIN_CLI_PLOT
// PDF output goes through zaverin-plot, so this test exists only in builds with that program.
// Success means a file that begins with the PDF signature and nothing on err.
TEST(CommandLineReport, WritesPdfThroughThePlotProgram) {
    DataFolder data;
    const fs::path pdf = data.path() / "report.pdf";
    const RunResult r = RunCli({"--dir", data.path().string(), "report", "-o", pdf.string()});
    ASSERT_EQ(r.status, kExitComputed) << r.err;
    EXPECT_TRUE(ReadAll(pdf).starts_with("%PDF-"));
    EXPECT_TRUE(r.err.empty()) << r.err;
}
#endif

}  // namespace
}  // namespace zaverin::cli_test
