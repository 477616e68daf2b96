// The check of a design: how the converter that the calculation designed will actually run at
// its supplies and loads, with the findings a designer must not miss. Takes the design in SI units
// and the check's options, returns values in SI units and findings as codes and numbers; the
// check's presenter (ui/check_presenter.h) words and formats them for the window and the command
// line.
#pragma once

#include <string>
#include <vector>

#include "analysis/design_si.h"
#include "analysis/findings.h"
#include "analysis/losses.h"
#include "analysis/wave_measures.h"
#include "calc/records.h"

namespace zaverin::analysis {

enum class SupplyLevel { Min, Nom, Max };

// "min", "nom", "max": the key of a supply level (the command line's, JSON's and the netlist's).
const char* SupplyKey(SupplyLevel level);

// The inputs of the check, in the units of its options table (ui/check_options.h), which reads,
// checks and converts them; these defaults are that table's.
struct CheckOptions {
    double cossPf = 200;                        // output capacitance of one transistor, pF
    std::vector<double> loads = {1, 0.5, 0.1};  // fractions of the rated output current
    double ambientC = 40;                       // ambient temperature, degrees C
    double tmaxC = 100;                         // the temperature the transformer may reach
    double insulationMm = 0.1;                  // insulation over every layer of a winding, mm
    double packing = 0.85;                      // share of the winding breadth a layer's turns take
    // Tolerance corners (analysis/corners.h): whether they are computed, each element's tolerance
    // in +- percent, and the ratio of the highest to the lowest operating frequency over the
    // corners above which the range is a finding.
    bool corners = false;
    double tolLr = 10, tolLm = 10, tolCr = 5, tolCoss = 20;
    double rangeRatio = 2.5;
    // Whether the check searches the gain peak and the ZVS boundary at full load and minimum
    // supply (and the advised frequency above it): not for each tolerance corner.
    bool searchBoundary = true;
};

struct OperatingPoint {
    SupplyLevel supply = SupplyLevel::Min;
    double U = 0;     // supply, V
    double load = 0;  // fraction of the rated current
    bool reached = false;
    // The rest holds only when reached.
    // Whether the point includes the switch node's transition in the dead time (false without a
    // dead time or Coss).
    bool transition = false;
    double f_Hz = 0;
    double M = 0;      // n * (U2 + diode drops) / U1
    std::string mode;  // rectifier states over a positive half-period, e.g. "PO", "PN"
    // Zero-voltage switching: the switch node has reached the rail (its body diode conducts)
    // when the gate of the transistor turns on.
    bool zvs = false;
    double i_off_A = 0;   // tank current at the turn-off instant (positive helps the swing)
    double q_dead_C = 0;  // charge of that current over the dead time
    // The ZVS margin: the dead time over the time the node took to reach the rail (from 1 up
    // zero-voltage switching holds); without it, the part of the swing done when the gate turned
    // on (below 1). Infinite without a capacitance to swing. (Without the node's transition, a dead
    // time or Coss of 0: q_dead_C over the charge 2 Coss U, with a current of the right sign.)
    double zvsMargin = 0;
    double v_on_V = 0;  // voltage left across the transistor when its gate turns on (0 with ZVS)
    // With ZVS: how long the body diode has conducted when the gate turns on, s; NaN without.
    double zvs_time_s = 0;
    // Without ZVS: the dead time in which the node would reach the rail, where a longer one helps
    // (the current still lifts the node when the gate turns on); NaN where it does not.
    double deadNeeded_s = 0;
    double ILr_rms_A = 0, ILr_peak_A = 0, ILm_peak_A = 0, UCr_peak_V = 0;
    double Isec_rms_A = 0;    // each secondary winding (each half of a centre tap)
    double Idiode_rms_A = 0;  // each diode
    double B_peak_T = 0;
    double Pcore_W = 0;  // NaN when the material's loss table cannot be read
    // Losses, efficiency and temperature (computed only with the core set's winding space).
    PointLosses losses;
};

struct CheckReport {
    bool computed = false;  // false without a finished calculation or with non-finite numbers
    double n = 0, n_target = 0;
    CheckOptions options;  // the options the check ran with
    bool zvsBoundaryFound = false;
    double zvs_boundary_Hz = 0;
    // The lowest frequency to advise the controller: 5 % above the boundary, or higher where the
    // transistors do not switch at zero voltage there (at minimum supply and full load).
    double zvs_advised_Hz = 0;
    bool peakFound = false;
    double peak_M = 0, peak_f_Hz = 0;
    std::vector<OperatingPoint> points;
    std::vector<Finding> findings;
    // The windings as laid out for the losses (empty without the core set's winding space).
    std::vector<WindingLayout> windings;
    double Rth_KW = 0;  // the thermal resistance the temperatures were computed with
    bool RthEmpirical = false;
    bool coreTemperatureKnown = false;  // the material's loss has its temperature coefficients
};

// The whole check: the operating points for every supply and load, the zero-voltage-switching
// boundary and the gain peak at full load and minimum supply, and the findings.
// With the core set's winding space and thermal data (`losses`), also the losses, efficiency and
// temperature of every point and their findings.
CheckReport RunCheck(const SiDesign& design, const SiFha& fha, const MaterialData& material,
                     const CheckOptions& options, const LossData& losses = {});

// The tank of the design at a supply voltage (V) with the output held at its rated voltage, with
// the switch node's transition in the dead time where the transistors' Coss (pF) is given (0:
// the ideal square wave).
Tank DesignTank(const SiDesign& design, double U, double cossPf = 0);
// Diode drop in the output current's path (two diodes in a bridge), V.
double RectifierDrop(const SiDesign& design);
// The rectified current of the equivalent single output at a load fraction (both outputs'
// together for the two-polarity centre tap), A.
double RectifiedCurrent(const SiDesign& design, double load);
double SupplyVoltage(const SiDesign& design, SupplyLevel level);
// The load resistance of the equivalent single output at a load fraction, ohm.
double LoadResistance(const SiDesign& design, double load);

// One operating point (for the command line's netlist and for benchmarks).
OperatingPoint FindPoint(const SiDesign& design, const MaterialData& material, SupplyLevel level,
                         double load, double cossPf);
// The same with the point's steady state (state.ok false where the point is not reached), for
// the waveforms of a point.
OperatingPoint FindPointAndState(const SiDesign& design, const MaterialData& material,
                                 SupplyLevel level, double load, double cossPf, SteadyState& state);

// The exact gain at a load over a frequency range, for plotting: `count` frequencies spaced
// evenly from from_Hz to to_Hz.
struct GainSample {
    double f_Hz = 0;
    bool ok = false;
    double M = 0;
    double Vout = 0;       // output voltage, V
    bool zvsSign = false;  // zero-voltage switching (the node at the rail at the turn-on)
};
std::vector<GainSample> GainCurve(const SiDesign& design, SupplyLevel level, double load,
                                  double from_Hz, double to_Hz, int count, double cossPf);

}  // namespace zaverin::analysis
