// zaverin-cli check and spice: how the designed converter will actually run, as a table or JSON,
// and its SPICE netlist.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/check.h"
#include "analysis/corners.h"
#include "analysis/own_values.h"
#include "calc/design.h"
#include "calc/records.h"
#include "ui/check_options.h"

namespace zaverin::cli {

struct AnalysisOptions {
    analysis::CheckOptions check = DefaultCheckOptions();  // spice takes its Coss from here too
    bool json = false;
    analysis::SupplyLevel supply = analysis::SupplyLevel::Min;
    double load = 1;
    double f_kHz = 0;  // 0: the operating point
    // spice --corner: the netlist of a tolerance corner (with the tolerances of --tolerances).
    std::optional<analysis::Corner> corner;
    std::string output;
    // The designer's own turns, gap or AL and inductances, put over the design's (check, spice).
    analysis::OwnValues own;
    // --own off: the own values kept beside a design named on the command line are not read.
    bool ownFileOff = false;
    // The file beside the design the own values were read from ("" for none).
    std::string ownFile;
    // check --waveform SUPPLY,LOAD: the waveforms of that point into `output` (CSV, SVG or PNG).
    bool waveform = false;
    analysis::SupplyLevel waveSupply = analysis::SupplyLevel::Min;
    double waveLoad = 1;
};

inline bool IsAnalysisCommand(const std::string& command) {
    return command == "check" || command == "spice";
}

// When args[i] is an option of `command` (check or spice), consumes it and its value and
// returns "" (or a problem); returns nullopt when it is not such an option.
// --tolerances Lr=10,Lm=10,Cr=5,Coss=20 (the elements not named keep theirs) or off into the
// options: "" when taken, else the message.
std::string TakeTolerances(const std::optional<std::string>& value, analysis::CheckOptions& o);

std::optional<std::string> ParseAnalysisOption(const std::string& command,
                                               const std::vector<std::string>& args, std::size_t& i,
                                               AnalysisOptions& o);

// A problem with the options as a whole (spice needs -o), or nullopt.
std::optional<std::string> AnalysisOptionsProblem(const std::string& command,
                                                  const AnalysisOptions& o);

// Writes the object that `calc --json` prints, with `extra` called just before its closing brace.
using CalcJsonPrinter =
    std::function<void(std::ostream&, const std::function<void(std::ostream&)>&)>;

// Runs check or spice after the calculation. `status` is the calculation's exit status; a
// calculation that did not finish gives its status and nothing more.
// `losses` holds the core set's winding space and thermal data for the check's losses.
int RunAnalysisCommand(const std::string& command, const AnalysisOptions& o,
                       const DesignResults& results, const MaterialData& material,
                       const analysis::LossData& losses, int status,
                       const CalcJsonPrinter& printCalcJson, std::ostream& out, std::ostream& err);

}  // namespace zaverin::cli
