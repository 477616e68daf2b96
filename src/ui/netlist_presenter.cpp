#include "ui/netlist_presenter.h"

#include "text/catalogue.h"

namespace zaverin {

std::string NetlistProblemText(analysis::NetlistProblem problem) {
    switch (problem) {
        case analysis::NetlistProblem::Unreachable:
            return text::kCliNoOperatingPoint;
        case analysis::NetlistProblem::NoSolution:
            return text::kCliNoSteadyState;
        default:
            return text::kCliNoNetlist;
    }
}

}  // namespace zaverin
