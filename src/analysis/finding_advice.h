// What a designer does with the findings of the check: which come first, and, for whole turns that
// move the turns ratio, the nearest pairs of turns that keep it.
#pragma once

#include <vector>

#include "analysis/check.h"

namespace zaverin::analysis {

// "Warning" findings mean the converter will not run as designed (no zero-voltage switching,
// a load out of reach, the controller's mark in the capacitive region, no resonance, the flux
// over its limit, non-finite results); "Note" findings ask for a look.
enum class Severity { Warning, Note };

Severity SeverityOf(FindingCode code);

// The findings, most serious first; findings of the same kind keep their order.
std::vector<Finding> MostSeriousFirst(std::vector<Finding> findings);

struct TurnsPair {
    int N1 = 0, N2 = 0;
    double n = 0;          // N1 / N2
    double deviation = 0;  // n / n_target - 1
    double B_peak_T = 0;   // estimated worst peak flux density; NaN when no point was reached
};

// The pairs of whole turns nearest the design's whose ratio stays within 2 % of the target and
// whose worst peak flux density, estimated from the check's worst point (the magnetising
// volt-seconds follow n, the flux density 1/N1), stays within Bm. Nearest first, at most `count`.
std::vector<TurnsPair> NearestTurnsPairs(const SiDesign& design, const CheckReport& report,
                                         int count = 3);

}  // namespace zaverin::analysis
