// The tank into a load resistance: the output voltage it settles at (the exact gain) at a
// frequency, the gain curve's peak and the zero-voltage-switching boundary. SI units.
#pragma once

#include <optional>

#include "analysis/steady_state.h"

namespace zaverin::analysis {

// The output, with the load resistance R on the output voltage and `drop` volts of diodes in
// the current's path, settles where the rectified current equals Vout / R.
struct LoadSolution {
    bool ok = false;
    double f = 0;
    double Vout = 0;  // V, across the load
    double M = 0;     // gain n * (Vout + drop) / U1
    Tank tank;        // with the settled clamp
    SteadyState state;
};

// `tank` gives U1, Lr, Cr, Lm and n; its clamp is ignored. `warm` continues from a nearby solution.
// `tolerance` bounds the residual of the periodic state and the output's balance, each scaled to
// the tank's own current and voltage. Where Newton's method from there fails, the balance is
// found by bisection, one steady state at a time, unless `bisect` is false (no solution then: the
// caller has another start to try).
inline constexpr double kLoadTolerance = 1e-11;
LoadSolution SolveAtLoad(const Tank& tank, double drop, double R, double f,
                         const LoadSolution* warm = nullptr, double tolerance = kLoadTolerance,
                         bool bisect = true);

struct PeakAndBoundary {
    bool peakFound = false;
    double peakM = 0, peakF = 0;  // Hz
    // Frequency below which the switch node no longer reaches the rail before the gate turns on
    // (without the node's transition in the tank: the turn-off current has the wrong sign).
    std::optional<double> zvsBoundary;
};

// Scans the load's gain curve from above resonance down to below the parallel resonance.
PeakAndBoundary FindPeakAndZvsBoundary(const Tank& tank, double drop, double R, double fr);

}  // namespace zaverin::analysis
