// `zaverin-cli plot` hands the drawing to zaverin-plot, a helper program that draws with the
// window's Qt painter, so that zaverin-cli itself never loads Qt. This is the command line between
// the two, and the running of zaverin-plot.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/waveforms.h"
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

// The waveforms of a point for zaverin-plot to draw (zaverin-cli check --waveform): the arguments
// "--waveform U LOAD F_HZ PERIOD_S DEAD_S", a "t,iLr,iLm,vCr,vNode,iSec,G" argument per sample
// (numbers that read back as the same doubles) and -o FILE; and back. The point's other figures
// are not carried.
std::vector<std::string> WaveformProgramArguments(const analysis::PointWaveforms& waves,
                                                  const std::string& output);
std::optional<std::pair<analysis::PointWaveforms, std::string>> ParseWaveformProgramArguments(
    const std::vector<std::string>& args);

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
// The same with any arguments (without the program name).
int RunHelperProgram(const std::filesystem::path& program, std::vector<std::string> args,
                     std::ostream& err);

// zaverin-plot's first argument when it writes a design report as PDF: the arguments after it
// are zaverin-cli's own (a `report` command line), which it runs with its PDF writer.
inline constexpr const char* kReportPdfArgument = "--report-pdf";

}  // namespace zaverin::cli
