// A plain fixed-step (RK4) integration of the resonant tank over one period, the rectifier state
// decided anew at every step from the currents and the primary voltage: slow and only
// first-order accurate at the rectifier's edges, but independent of every closed form, event
// search and Newton shooting of the model. The oracle the steady states are checked against.
#pragma once

#include "analysis/tank_model.h"

namespace zaverin::testing {

// Within what |iLr - iLm| the rectifier counts as off at the start of a step: absolute (A) plus
// relative to |iLr| + |iLm|.
struct OffBand {
    double absolute = 0;
    double relative = 0;
};

struct OracleRun {
    analysis::TankState end;  // the state after one period
    double current = 0;       // average of n |iLr - iLm|, A
    double ILr_rms = 0;       // A
    // The switch node (about the supply's middle) as the high side's gate turns on, V.
    double vsAtTurnOn = 0;
};

// One period 1/f from x in `steps` steps (the first half driven at +U1, the second at -U1; with a
// transition in the tank, each half begins with the dead time, the switch node swinging on Cnode
// between the rails and clamped there).
OracleRun IntegratePeriod(const analysis::Tank& t, analysis::TankState x, double f, int steps,
                          OffBand off);

}  // namespace zaverin::testing
