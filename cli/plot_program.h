// `zaverin-cli plot` hands the drawing to zaverin-plot, a helper program that draws with the
// window's Qt painter, so that zaverin-cli itself never loads Qt. This is the command line between
// the two, and the running of zaverin-plot.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/design.h"

namespace zaverin::cli {

inline constexpr const char* kPlotProgramName = "zaverin-plot";

// What zaverin-plot draws and where: the plot's numbers, the picture file and its size ("WxH" in
// pixels, empty for the plot window's drawing area).
struct PlotRequest {
    PlotNumbers numbers;
    std::string output;
    std::string size;
};

// The arguments of zaverin-plot (without the program name): the six numbers in the order of
// PlotNumbers, each written so that it reads back as the very same double, then -o FILE and, when
// a size is given, --size WxH.
std::vector<std::string> PlotProgramArguments(const PlotRequest& request);
// The request those arguments make; nullopt for anything else.
std::optional<PlotRequest> ParsePlotProgramArguments(const std::vector<std::string>& args);

// The zaverin-plot of the program `program` (a path to zaverin-cli): the installed one in
// <prefix>/libexec/zaverin beside <prefix>/bin when it is there and can be run, otherwise the one
// in the program's own folder (as a build folder has it). Empty for an empty path.
std::filesystem::path PlotProgramFor(const std::filesystem::path& program);
// PlotProgramFor the running program; empty when its path cannot be known.
std::filesystem::path PlotProgramOfThisOne();

// Runs `program` with the request and waits for it: its standard error is copied to `err`, and
// its exit status returned (2, with the reason on `err`, when it cannot be run or does not end by
// itself).
int RunPlotProgram(const std::filesystem::path& program, const PlotRequest& request,
                   std::ostream& err);
// Runs `program` with the arguments as RunPlotProgram does.
int RunDrawingProgram(const std::filesystem::path& program, std::vector<std::string> args,
                      std::ostream& err);

// zaverin-plot's first argument when it writes a design report as PDF: the arguments after it
// are zaverin-cli's own (a `report` command line), which it runs with its PDF writer.
inline constexpr const char* kReportPdfArgument = "--report-pdf";

}  // namespace zaverin::cli
