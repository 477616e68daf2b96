#include "waveform_command.h"

#include <exception>
#include <sstream>

#include "analysis/waveforms.h"
#include "cli_app.h"
#include "persist/file_system.h"
#include "plot_program.h"
#include "text/catalogue.h"
#include "ui/waveform_view.h"

namespace zaverin::cli {

int RunWaveformCommand(const AnalysisOptions& o, const DesignNumbers& design,
                       const MaterialData& material, std::ostream& err) {
    const analysis::PointWaveforms waves =
        analysis::WaveformsOf(design, material, o.waveSupply, o.waveLoad, o.check.cossPf);
    if (!waves.ok) {
        err << "zaverin-cli: " << text::kCliNoOperatingPoint << '\n';
        return kExitStopped;
    }
    if (WaveformFileOf(o.output) != WaveformFile::Csv) {
        return RunHelperProgram(PlotProgramOfThisOne(), WaveformProgramArguments(waves, o.output),
                                err);
    }
    std::ostringstream csv;
    WriteWaveformCsv(csv, waves);
    try {
        DiskFileSystem disk;
        disk.ReplaceFile(o.output, csv.str());
    } catch (const std::exception& e) {
        err << "zaverin-cli: " << text::Escaped(e.what()) << '\n';
        return kExitUsage;
    }
    return kExitComputed;
}

}  // namespace zaverin::cli
