// A seeded set of converter designs over the whole range the program is used for: 20 W to 3 kW,
// supplies of 20 to 800 V, resonant frequencies of 20 to 500 kHz, kL 2 to 15, each of the three
// rectifiers. Each design is what the calculation makes of its inputs, on a core sized for its
// power, with a loss table (N87() of reference_data.h). Shared by the robustness test and the
// benchmarks.
#pragma once

#include "calc/calculation.h"
#include "calc/design.h"

namespace zaverin::random_designs {

struct Design {
    int seed = 0;
    double P = 0, Umin = 0, Umax = 0, Fr = 0, kL = 0;  // W, V, V, kHz, -
    int vypr1 = 0;
    DesignNumbers numbers;
    PlotNumbers plot;
};

// The design of a seed: its inputs and what the calculation leaves (numbers.computed false when
// the calculation stopped before its end).
Design Make(int seed, const MaterialData& material);

}  // namespace zaverin::random_designs
