// What a steady state of the tank measures: the rectified current, the charge and state at a
// time of the half-period, rms and peak values. SI units.
#pragma once

#include "analysis/steady_state.h"

namespace zaverin::analysis {

// Average of n * |iLr - iLm| over the period: the rectified secondary current, A.
double OutputCurrent(const Tank& tank, const SteadyState& s);
// The same for a half-period at frequency f.
double HalfWaveCurrent(const Tank& tank, const HalfWave& wave, double f);

// Charge that flows through Lr from t = 0 to t (t within the half-period), C.
double ChargeUpTo(const Tank& tank, const SteadyState& s, double t);

// The state at time t of the positive half-period.
TankState StateAtTime(const Tank& tank, const SteadyState& s, double t);

struct WaveMeasures {
    double ILr_rms = 0, ILr_peak = 0, ILm_peak = 0, UCr_peak = 0;
    double Iload_rms = 0;  // rms of n * (iLr - iLm), the rectified current before the rectifier
    char mode[kMaxSegments + 1] = {};  // letters of the rectifier states over the positive half
};

WaveMeasures Measure(const Tank& tank, const SteadyState& s);

}  // namespace zaverin::analysis
