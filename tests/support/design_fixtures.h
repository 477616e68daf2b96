// Designs as the calculation leaves them, computed by the calculation itself from their inputs
// (never typed in): the numbers the check, the netlist and the plot start from.
#pragma once

#include "analysis/losses.h"
#include "calc/calculation.h"
#include "calc/design.h"

namespace zaverin::testing {

// What one calculation leaves for the check and the plot, and the material it ran with.
struct CalculatedDesign {
    DesignNumbers numbers;
    PlotNumbers plot;
    MaterialData material;
};

// The calculation of `in` (the core data filled in) with that material and those wires; numbers
// stay as they were (computed false) when the run stops before its end.
CalculatedDesign Calculate(DesignInputs in, const MaterialData& material, const WireTable& wires,
                           double k1 = 0, double k2 = 0);

// The shipped default design as the window calculates it at start, from the shipped data: the
// initial inputs (260-330 V, 24 V 9 A, centre tap, 100 kHz) on the E 40/16/12 N87 Epcos core
// (Ae 151.99 mm2), the N87 Epcos material and the wires of "Wire.txt": N1 = 28, the full load at
// minimum supply at 71.7 kHz.
const CalculatedDesign& ShippedDefault();
inline DesignNumbers DefaultDesign() {
    return ShippedDefault().numbers;
}
inline PlotNumbers DefaultPlot() {
    return ShippedDefault().plot;
}

// The same inputs on the earlier E 40/16/12 N87 Epcos record (Ae 149 mm2, An 166 mm2, le 77 mm,
// mu 1357) with the earlier N87 table (N87()) and the wires of "Wire.txt": N1 = 29. The circuit
// simulation's figures (ngspice) and the tests' worked values were taken on it.
const CalculatedDesign& EarlierDefault();
inline DesignNumbers SimulatedDesign() {
    return EarlierDefault().numbers;
}
inline PlotNumbers SimulatedPlot() {
    return EarlierDefault().plot;
}

// The loss data of the shipped design's core: the E 40/16/12 set's winding space and the maker's
// thermal resistance (CoreGeometry.txt), N87's temperature coefficients (LossTemperature.txt).
analysis::LossData ShippedDefaultLossData();

}  // namespace zaverin::testing
