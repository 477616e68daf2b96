// Reference data the tests, benchmarks and fuzz programs build designs from: the standard wires,
// two material tables and the core of the worked example, as plain numbers that need no file.
#pragma once

#include <string>

#include "calc/calculation.h"
#include "calc/design.h"

namespace zaverin::testing {

// The standard wires 0.1 ... 2.0 mm (bare diameters; copper areas computed).
WireTable StandardWires();

// Three frequencies (25, 100, 200 kHz) by three flux densities (0.1, 0.2, 0.3 T).
MaterialData SmallLossTable(double materialMu = 2200);

// The N87 Epcos table as the shipped "N87 Epcos.txt" first held it (8 frequencies of 25 to
// 500 kHz by 6 flux densities of 0.05 to 0.3 T, mu 2200).
MaterialData N87();

// The core of the worked example: Ae 97.1 mm^2, An 171 mm^2, le 78.6 mm, Ve 7.632 cm^3, mu 1600.
void SetWorkedCore(DesignInputs& in);

// The default inputs with the core of the worked example, wires from the desired diameters.
DesignInputs WorkedExample();

// A calculation's port that shows nothing.
struct SilentPort : CalcPort {
    void ShowMessage(const std::string&, const std::string&) override {}
};

}  // namespace zaverin::testing
