// zaverin-cli check --waveform SUPPLY,LOAD -o FILE: the waveforms of one operating point as a CSV
// table (written here) or a picture (SVG or PNG, drawn by zaverin-plot).
#pragma once

#include <ostream>

#include "calc/design.h"
#include "calc/records.h"
#include "check_command.h"

namespace zaverin::cli {

// Returns 0 when the file was written, 3 when the point is not reached, 2 when the file cannot
// be written.
int RunWaveformCommand(const AnalysisOptions& o, const DesignNumbers& design,
                       const MaterialData& material, std::ostream& err);

}  // namespace zaverin::cli
