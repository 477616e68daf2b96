// zaverin-cli: the main window's start-up and calculation, headless, on the command line.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "report/document.h"

namespace zaverin::cli {

// Exit statuses.
inline constexpr int kExitComputed = 0;
inline constexpr int kExitUsage = 2;    // bad usage, or a file that cannot be read
inline constexpr int kExitStopped = 3;  // the calculation stopped, or no core could be selected

// Writes a report as a PDF file, replacing it in one step; throws std::runtime_error with a
// message for the user when it cannot.
using ReportPdfWriter = std::function<void(const report::Document&, const std::string& file)>;

// Runs the command line with its arguments (without the program name). Results go to `out`,
// message boxes and diagnostics to `err`. Never writes a file except the outputs of plot, spice
// and report. A report as PDF is written with `pdf`; without one, zaverin-plot (which has a PDF
// writer) is run with the same arguments.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const ReportPdfWriter& pdf = {});

}  // namespace zaverin::cli
