#include "spice_command.h"

#include <exception>

#include "analysis/corners.h"
#include "analysis/spice_netlist.h"
#include "cli_app.h"
#include "persist/file_system.h"
#include "ui/netlist_presenter.h"

namespace zaverin::cli {

int RunSpiceCommand(const AnalysisOptions& o, const DesignNumbers& numbers, std::ostream& err) {
    analysis::NetlistRequest request;
    request.supply = o.supply;
    request.load = o.load;
    request.f_kHz = o.f_kHz;
    request.cossPf = o.check.cossPf;
    analysis::SiDesign design = numbers;
    // A tolerance corner: the design's Lr, Lm, Cr and Coss at that corner's ends.
    if (o.corner) {
        design = analysis::CornerDesign(design, o.check, *o.corner);
        request.cossPf = analysis::CornerCossPf(o.check, *o.corner);
    }
    analysis::NetlistProblem problem = analysis::NetlistProblem::None;
    const analysis::Netlist netlist = analysis::WriteSpiceNetlist(design, request, &problem);
    if (!netlist.ok) {
        err << "zaverin-cli: " << NetlistProblemText(problem) << '\n';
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
