// The netlist's presenter: the words of the SPICE netlist's outcome. The netlist itself
// (analysis/spice_netlist.h) is a file for a simulator, in its own syntax, and holds no words for
// the user.
#pragma once

#include <string>

#include "analysis/spice_netlist.h"

namespace zaverin {

// Why no netlist was written, for zaverin-cli spice.
std::string NetlistProblemText(analysis::NetlistProblem problem);

}  // namespace zaverin
