// A SPICE netlist of the designed converter for ngspice (and other SPICE programs): the
// half-bridge with its dead time, output capacitances and body diodes, the resonant tank, the
// transformer with the design's turns, the rectifier, the output capacitor and the load. Initial
// conditions come from the exact steady state (with the switch node's swing in the dead time);
// the run lasts long enough for what the simulator's circuit differs in to settle through the
// output capacitor, and measures two windows to show it has.
#pragma once

#include <string>

#include "analysis/check.h"

namespace zaverin::analysis {

// The netlist's options, in the units the command line takes them.
struct NetlistRequest {
    SupplyLevel supply = SupplyLevel::Min;
    double load = 1;   // fraction of the rated current
    double f_kHz = 0;  // 0: the operating frequency of that supply and load
    double cossPf = 200;
    // Simulated switching periods at least (more where the output's settling needs): near
    // resonance the output and the tank ring together for a hundred periods or more.
    int cycles = 200;
    int measuredCycles = 10;  // the last ones, over which the .meas lines average
};

struct Netlist {
    bool ok = false;
    std::string text;
    double f_Hz = 0;  // the frequency written
    double U = 0;     // supply, V
    double Vout = 0;  // output voltage the exact solution settles at, V
    double R = 0;     // load resistance of one output, ohm
};

// Why there is no netlist; the netlist's presenter (ui/netlist_presenter.h) words it. NotComputed:
// no finished calculation, or numbers that are not finite; Unreachable: no frequency delivers the
// load; NoSolution: no steady state at the frequency asked; Unsuitable: a finished calculation
// whose numbers describe no circuit to simulate (no output voltage or current, a negative Coss, a
// dead time as long as half the period).
enum class NetlistProblem { None, NotComputed, Unreachable, NoSolution, Unsuitable };

// The netlist text with a "*" title line, the circuit, .tran and .meas lines and .end.
// Measurements: iout (and ioutn for the two-polarity rectifier) the rectified current, iout_prev
// the same over the window before and drift their relative difference, vout (voutn), ilr_rms the
// tank current, vsw_hi_on and vsw_lo_on the switch node just before each transistor turns on,
// ilr_off the tank current as the low side turns off.
Netlist WriteSpiceNetlist(const SiDesign& design, const NetlistRequest& request,
                          NetlistProblem* problem = nullptr);

}  // namespace zaverin::analysis
