// zaverin-plot: draws the transfer characteristic of numbers that zaverin-cli computed, through
// the same painter as the plot window. `zaverin-cli plot` runs it, so that only drawing loads Qt;
// `zaverin-cli report -o FILE.pdf` runs it to write the report with Qt's PDF writer.
#include <iostream>
#include <string>
#include <vector>

#include "cli_app.h"
#include "platform/qt/drawing_export.h"
#include "platform/qt/report_pdf.h"
#include "plot_command.h"
#include "plot_program.h"
#include "templates.h"
#include "text/catalogue.h"

int main(int argc, char** argv) {
    // zaverin-cli hands its language over in ZAVERIN_LANG.
    zaverin::res::UseLanguage(
        zaverin::text::LanguageFromEnvironment().value_or(zaverin::text::Language::Russian));
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == zaverin::cli::kReportPdfArgument) {
        // zaverin-cli report ... -o FILE.pdf: the same command line, run here with the PDF writer.
        const zaverin::platform::qt::HeadlessGui gui;
        return zaverin::cli::Run(
            {args.begin() + 1, args.end()}, std::cout, std::cerr,
            [](const zaverin::report::Document& document, const std::string& file) {
                zaverin::platform::qt::WriteDocumentPdf(document, file);
            });
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << "zaverin-plot: " << zaverin::text::kPlotProgramUsage << '\n';
        return 0;
    }
    if (!args.empty() && args[0] == "--waveform") {
        const auto waves = zaverin::cli::ParseWaveformProgramArguments(args);
        if (!waves) {
            std::cerr << "zaverin-plot: " << zaverin::text::kPlotProgramUsage << '\n';
            return 2;
        }
        return zaverin::cli::RunWaveformPlot(waves->first, waves->second, std::cerr);
    }
    const auto request = zaverin::cli::ParsePlotProgramArguments(args);
    if (!request) {
        std::cerr << "zaverin-plot: " << zaverin::text::kPlotProgramUsage << '\n';
        return 2;
    }
    return zaverin::cli::RunPlotCommand(request->numbers, request->output, request->size,
                                        std::cerr);
}
