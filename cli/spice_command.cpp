#include "spice_command.h"

#include <exception>

#include "analysis/spice_netlist.h"
#include "cli_app.h"
#include "persist/file_system.h"
#include "text/catalogue.h"

namespace zaverin::cli {

int RunSpiceCommand(const AnalysisOptions& o, const DesignNumbers& numbers, std::ostream& err) {
    analysis::NetlistRequest request;
    request.supply = o.supply;
    request.load = o.load;
    request.f_kHz = o.f_kHz;
    request.cossPf = o.cossPf;
    analysis::NetlistProblem problem = analysis::NetlistProblem::None;
    const analysis::Netlist netlist = analysis::WriteSpiceNetlist(numbers, request, &problem);
    if (!netlist.ok) {
        switch (problem) {
            case analysis::NetlistProblem::Unreachable:
                err << "zaverin-cli: " << text::kCliNoOperatingPoint << '\n';
                break;
            case analysis::NetlistProblem::NoSolution:
                err << "zaverin-cli: " << text::kCliNoSteadyState << '\n';
                break;
            default:
                err << "zaverin-cli: " << text::kCliNoNetlist << '\n';
                break;
        }
        return kExitStopped;
    }
    try {
        DiskFileSystem disk;
        disk.ReplaceFile(o.output, netlist.text);
    } catch (const std::exception& e) {
        err << "zaverin-cli: " << text::Escaped(e.what()) << '\n';
        return kExitUsage;
    }
    return kExitComputed;
}

}  // namespace zaverin::cli
