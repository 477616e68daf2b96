// Operating points of the tank: the frequency that delivers a load current into the held output,
// the output voltage a load resistance settles at (the exact gain), the gain peak and the
// zero-voltage-switching boundary. SI units.
#pragma once

#include <optional>

#include "analysis/tank_model.h"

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
LoadSolution SolveAtLoad(const Tank& tank, double drop, double R, double f,
                         const LoadSolution* warm = nullptr);

struct PeakAndBoundary {
    bool peakFound = false;
    double peakM = 0, peakF = 0;  // Hz
    // Frequency below which the tank current at the turn-off instant has the wrong sign.
    std::optional<double> zvsBoundary;
};

// Scans the load's gain curve from above resonance down to below the parallel resonance.
PeakAndBoundary FindPeakAndZvsBoundary(const Tank& tank, double drop, double R, double fr);

}  // namespace zaverin::analysis
