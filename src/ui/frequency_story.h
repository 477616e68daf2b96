// The frequencies of one design told together: the calculation's first-harmonic minimum (Fmin),
// the controller's mark on its gain curve, the exact operating range at each supply from full
// to the lightest load, and the zero-voltage-switching boundary with the lowest frequency to
// give the controller, one line each, and why they differ.
#pragma once

#include <string>

#include "analysis/check.h"
#include "calc/design.h"

namespace zaverin {

// Lines separated by "\r\n"; "" without a check that ran.
std::string FrequencyStoryText(const analysis::CheckReport& report, const PlotNumbers& plot,
                               const analysis::SiFha& fha);

}  // namespace zaverin
