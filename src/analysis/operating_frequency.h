// The frequency at which the tank delivers a load current into the held output: Newton's method
// on the steady state and the frequency together, with a chain of slower searches behind it for
// the curves where it stalls. SI units.
#pragma once

#include "analysis/steady_state.h"

namespace zaverin::analysis {

struct FrequencySolution {
    bool reached = false;
    double f = 0;  // Hz
    SteadyState state;
};

// The frequency on the inductive side of the gain peak at which the rectified current into the
// held output (tank.Vclamp) equals `current`. fr is the series resonant frequency (Hz); the search
// runs from 0.3 fr to 4 fr. Not reached when no frequency there delivers the current.
FrequencySolution FindOperatingFrequency(const Tank& tank, double current, double fr);

}  // namespace zaverin::analysis
