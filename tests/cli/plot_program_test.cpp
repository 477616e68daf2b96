// `zaverin-cli plot` and zaverin-plot: the numbers reach the drawing program exactly, a broken
// command line between them is refused, and what zaverin-plot says and its status come back.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "cli_app.h"
#include "plot_program.h"

namespace zaverin::cli {
namespace {

namespace fs = std::filesystem;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares the six numbers by their bit patterns rather than with ==, so -0.0 differs from 0.0 and
// only an exact round trip passes; the order is kLlast, Qmax, fnMin, fnMinFinal, Mmin, Fr.
std::vector<std::uint64_t> Bits(const PlotNumbers& n) {
    return {std::bit_cast<std::uint64_t>(n.kLlast), std::bit_cast<std::uint64_t>(n.Qmax),
            std::bit_cast<std::uint64_t>(n.fnMin),  std::bit_cast<std::uint64_t>(n.fnMinFinal),
            std::bit_cast<std::uint64_t>(n.Mmin),   std::bit_cast<std::uint64_t>(n.Fr)};
}

// Each request is turned into an argument list by PlotProgramArguments and parsed back by
// ParsePlotProgramArguments. The numbers must keep every bit, and the output name and size must
// come back unchanged, even a Cyrillic name with a space, an output named "-o" and the size "x".
TEST(PlotProgram, NumbersReachTheDrawingProgramBitForBit) {
    struct Row {
        const char* name;
        PlotRequest request;
    };
    // The third row holds the largest double, the smallest denormal, -0.0 and both infinities, so
    // a text form that drops digits or the sign would fail.
    const Row rows[] = {
        {"a design's numbers", {{5, 0.5, 0.6, 0.62, 0.9, 100}, "curve.svg", ""}},
        {"numbers with no short decimal form",
         {{0.1 + 0.2, 1.0 / 3, 2.0 / 3, 0.561234567890123, 1e-7, 99.99999999999999},
          "кривая один.png",
          "1050x496"}},
        {"extremes",
         {{std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), -0.0,
           kInf, -kInf, std::numeric_limits<double>::min()},
          "-o",
          "x"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> args = PlotProgramArguments(row.request);
        const std::optional<PlotRequest> back = ParsePlotProgramArguments(args);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(Bits(back->numbers), Bits(row.request.numbers));
        EXPECT_EQ(back->output, row.request.output);
        EXPECT_EQ(back->size, row.request.size);
    }
    // Not a number is still not a number on the other side.
    PlotRequest nan{{std::numeric_limits<double>::quiet_NaN(), 1, 1, 1, 1, 1}, "a.svg", ""};
    const std::optional<PlotRequest> back = ParsePlotProgramArguments(PlotProgramArguments(nan));
    ASSERT_TRUE(back.has_value());
    // A NaN is the only value unequal to itself, so this checks that a NaN came back without
    // asking for its exact bits.
    EXPECT_NE(back->numbers.kLlast, back->numbers.kLlast);
}

// Every list here must be refused: no arguments, -o without a value or with an empty one, another
// spelling of -o, a sixth number with a letter, a comma, a leading space or nothing in it, --size
// without a value or with an empty one, and an unknown option.
TEST(PlotProgram, RefusesAnyOtherCommandLine) {
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"1", "2", "3", "4", "5", "6", "-o"},
        {"1", "2", "3", "4", "5", "6", "-o", ""},
        {"1", "2", "3", "4", "5", "6", "--out", "a.svg"},
        {"1", "2", "3", "4", "5", "x", "-o", "a.svg"},
        {"1", "2", "3", "4", "5", "6,5", "-o", "a.svg"},
        {"1", "2", "3", "4", "5", " 6", "-o", "a.svg"},
        {"1", "2", "3", "4", "5", "", "-o", "a.svg"},
        {"1", "2", "3", "4", "5", "6", "-o", "a.svg", "--size"},
        {"1", "2", "3", "4", "5", "6", "-o", "a.svg", "--size", ""},
        {"1", "2", "3", "4", "5", "6", "-o", "a.svg", "--dpi", "96"},
    };
    for (const auto& args : rows) {
        std::string line;
        // Brackets around each argument make empty and space-padded arguments visible in the
        // failure message.
        for (const std::string& a : args) line += "[" + a + "]";
        EXPECT_FALSE(ParsePlotProgramArguments(args).has_value()) << line;
    }
}

TEST(PlotProgram, MissingDrawingProgramIsBadUsage) {
    std::ostringstream err;
    const PlotRequest request{{5, 0.5, 0.6, 0.62, 0.9, 100}, "curve.svg", ""};
    EXPECT_EQ(RunPlotProgram("/nonexistent/zaverin-plot", request, err), kExitUsage);
    // The message is checked in its Russian wording and must name the path that was tried.
    EXPECT_NE(err.str().find("команда plot недоступна"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("/nonexistent/zaverin-plot"), std::string::npos) << err.str();
}

// Builds a prefix with bin and libexec/zaverin in the temp directory, then checks PlotProgramFor's
// preference: an executable in libexec wins over one beside zaverin-cli, and a libexec file
// without execute permission is skipped.
TEST(PlotProgram, FoundInstalledInLibexecOrBesideTheCommandLine) {
    const fs::path prefix = fs::temp_directory_path() / "zaverin-plot-program-find";
    // Cleared first so that files left by an interrupted earlier run cannot change which program
    // is found.
    fs::remove_all(prefix);
    const fs::path bin = prefix / "bin", libexec = prefix / "libexec" / "zaverin";
    fs::create_directories(bin);
    fs::create_directories(libexec);
    const auto program = [](const fs::path& path, fs::perms perms) {
        // The script only has to exist with the given permissions; it is never run here.
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, perms);
    };
    const fs::perms runnable = fs::perms::owner_all;
    // Beside the command line only, as in a build folder.
    program(bin / "zaverin-plot", runnable);
    EXPECT_EQ(PlotProgramFor(bin / "zaverin-cli"), bin / "zaverin-plot");
    // Installed: the helper in libexec, not on the PATH.
    program(libexec / "zaverin-plot", runnable);
    EXPECT_EQ(PlotProgramFor(bin / "zaverin-cli"), libexec / "zaverin-plot");
    // One in libexec that cannot be run is passed over.
    fs::permissions(libexec / "zaverin-plot", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(PlotProgramFor(bin / "zaverin-cli"), bin / "zaverin-plot");
    // Neither: the place beside it, which the error message names.
    fs::remove(bin / "zaverin-plot");
    EXPECT_EQ(PlotProgramFor(bin / "zaverin-cli"), bin / "zaverin-plot");
    // An empty path for the command line gives an empty path back.
    EXPECT_EQ(PlotProgramFor(fs::path()), fs::path());
    fs::remove_all(prefix);
}

#ifdef ZAVERIN_CLI_PLOT
// Runs the real zaverin-plot. Its refusal of a .txt output comes back as kExitUsage with its
// message, and an .svg at 300x200 gives status 0, nothing on err and a nonempty file.
TEST(PlotProgram, WhatTheDrawingProgramSaysComesBackWithItsStatus) {
    const fs::path program = PlotProgramOfThisOne();
    ASSERT_TRUE(fs::exists(program)) << program;
    const fs::path dir = fs::temp_directory_path() / "zaverin-plot-program-test";
    fs::remove_all(dir);
    fs::create_directories(dir);

    std::ostringstream err;
    PlotRequest request{{5, 0.5, 0.6, 0.62, 0.9, 100}, (dir / "curve.txt").string(), ""};
    EXPECT_EQ(RunPlotProgram(program, request, err), kExitUsage);
    EXPECT_NE(err.str().find("должен оканчиваться на .svg или .png"), std::string::npos)
        << err.str();

    // Cleared so that the empty-err check below sees only the second run.
    err.str("");
    request.output = (dir / "curve.svg").string();
    request.size = "300x200";
    EXPECT_EQ(RunPlotProgram(program, request, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_GT(fs::file_size(request.output), 0u);
    fs::remove_all(dir);
}
#endif

}  // namespace
}  // namespace zaverin::cli
