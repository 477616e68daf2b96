// The periodic steady state of the tank at a frequency: the half-wave symmetric solution
// x(T/2) = -x(0) found by Newton shooting with the exact derivatives of the half-period, its
// first-harmonic starting guesses, and how it moves with the frequency. SI units.
#pragma once

#include "analysis/tank_model.h"

namespace zaverin::analysis {

struct SteadyState {
    bool ok = false;
    double f = 0;  // Hz
    TankState x0;  // state at the start of the positive half-period
    HalfWave wave;
    int iterations = 0;
    // The derivatives of `wave` where the solver computed them (else SlopeInFrequency does).
    bool sensed = false;
    HalfWaveSensitivity sensitivity;
};

// First-harmonic estimate of the state at the start of the positive half-period.
TankState FirstHarmonicGuess(const Tank& tank, double f);
// The same with the rectifier and its output seen as the resistance Rac across the primary.
TankState FirstHarmonicGuessAtLoad(const Tank& tank, double f, double Rac);

// The half-wave symmetric steady state at f (Hz), from a guess (the first-harmonic one when null).
SteadyState SolveSteadyState(const Tank& tank, double f, const TankState* guess = nullptr);

// How the steady state moves with the frequency: the derivatives of its start state and of its
// rectified current (OutputCurrent) with respect to f, from the exact derivatives of the
// half-period. False where they are not defined (a singular system).
struct FrequencySlope {
    TankState dx0;        // per Hz
    double dI = 0;        // A per Hz
    double dIdClamp = 0;  // A per volt of Vclamp, at a fixed frequency
};
bool SlopeInFrequency(const Tank& tank, const SteadyState& s, FrequencySlope& slope);

}  // namespace zaverin::analysis
