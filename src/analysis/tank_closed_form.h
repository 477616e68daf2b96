// The closed-form solution of one rectifier state of the tank (an LC circuit driven by a constant
// voltage, with Lm either in series or across a held primary) and the instant the state ends.
// Shared by the half-period's propagation and the waveform's measures; not for use outside the
// tank model.
#pragma once

#include "analysis/tank_model.h"

namespace zaverin::analysis {

// The closed-form solution of one rectifier state: i and v of an LC circuit (angular frequency
// w, impedance Z) driven by E, and iLm either equal to i (off) or a ramp of the given slope.
struct ModeSolution {
    double w = 0, Z = 0, E = 0, slope = 0;
    bool off = false;
};

ModeSolution SolutionOf(const Tank& tank, Mode mode);

// The state tau seconds after x0 within one rectifier state.
TankState Evolve(const ModeSolution& m, const TankState& x0, double tau);

// Primary voltage (across Lm) while the rectifier is off.
double OffPrimaryVoltage(const Tank& tank, double vCr);

// The state that follows an Off interval or starts the half-period with the rectifier current at
// zero: the primary voltage the off circuit would have decides.
Mode ModeAtZeroCurrent(const Tank& tank, double vCr);

// Time (relative to the segment's start) at which the state ends, or `span` when it lasts; NaN
// where no end can be found (a span far longer than any searched half-period).
double EndOfMode(const Tank& tank, Mode mode, const ModeSolution& m, const TankState& x0,
                 double span);

}  // namespace zaverin::analysis
