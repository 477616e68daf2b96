// The waveforms of one operating point over one period, from the closed forms of the tank's
// segments at the point's exact steady state: the resonant current ILr, the magnetising current
// ILm, the resonant capacitor's voltage UCr, the switch node's voltage and the current of one
// secondary winding, with the gates' states (so the turn-off instants and the dead times). SI
// units.
#pragma once

#include <vector>

#include "analysis/check.h"

namespace zaverin::analysis {

// Which transistor's gate is on: the high side, the low side, or neither (the dead time).
enum class Gate : char { High = 'H', Low = 'L', Dead = 'D' };

struct WaveformSample {
    double t_s = 0;
    double iLr_A = 0, iLm_A = 0;
    double vCr_V = 0;
    double vNode_V = 0;  // the switch node over the supply's negative rail
    double iSec_A = 0;   // one secondary winding (one half of a centre tap)
    Gate gate = Gate::Dead;
};

struct PointWaveforms {
    bool ok = false;  // false where the point is not reached
    OperatingPoint point;
    double period_s = 0;
    double dead_s = 0;  // each dead time starts at a turn-off: t = 0 (low side), T/2 (high side)
    std::vector<WaveformSample> samples;  // evenly over one period from the low side's turn-off
};

// The point of that supply and load as the check finds it, and its waveforms in `count` samples.
PointWaveforms WaveformsOf(const SiDesign& design, const MaterialData& material, SupplyLevel level,
                           double load, double cossPf, int count = 400);

}  // namespace zaverin::analysis
