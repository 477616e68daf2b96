// The check of a design: how the converter that the calculation designed will actually run at
// its supplies and loads, with the findings a designer must not miss. Takes the calculation's
// numbers, returns plain values; the window and the command line format them.
#pragma once

#include <string>
#include <vector>

#include "analysis/tank_model.h"
#include "calc/design.h"
#include "calc/records.h"

namespace zaverin::analysis {

enum class SupplyLevel { Min, Nom, Max };

// "min", "nom", "max".
const char* SupplyKey(SupplyLevel level);

struct CheckOptions {
    double cossPf = 200;                        // output capacitance of one transistor, pF
    std::vector<double> loads = {1, 0.5, 0.1};  // fractions of the rated output current
};

struct OperatingPoint {
    SupplyLevel supply = SupplyLevel::Min;
    double U = 0;     // supply, V
    double load = 0;  // fraction of the rated current
    bool reached = false;
    // The rest holds only when reached.
    double f_kHz = 0;
    double M = 0;      // n * (U2 + diode drops) / U1
    std::string mode;  // rectifier states over a positive half-period, e.g. "PO", "PN"
    bool zvs = false;
    double i_off_A = 0;   // tank current at the turn-off instant (positive helps the swing)
    double q_dead_C = 0;  // charge of that current over the dead time
    double ILr_rms_A = 0, ILr_peak_A = 0, ILm_peak_A = 0, UCr_peak_V = 0;
    double Isec_rms_A = 0;    // each secondary winding (each half of a centre tap)
    double Idiode_rms_A = 0;  // each diode
    double B_peak_T = 0;
    double Pcore_W = 0;  // NaN when the material's loss table cannot be read
};

struct Finding {
    std::string code;
    std::string text;
};

struct CheckReport {
    bool computed = false;  // false without a finished calculation or with non-finite numbers
    double n = 0, n_target = 0;
    double coss_pF = 0;
    bool zvsBoundaryFound = false;
    double zvs_boundary_kHz = 0;
    bool peakFound = false;
    double peak_M = 0, peak_f_kHz = 0;
    std::vector<OperatingPoint> points;
    std::vector<Finding> findings;
};

// The whole check: the operating points for every supply and load, the zero-voltage-switching
// boundary and the gain peak at full load and minimum supply, and the findings.
CheckReport RunCheck(const DesignNumbers& design, const PlotNumbers& plot,
                     const MaterialData& material, const CheckOptions& options);

// The tank of the design at a supply voltage (V) with the output held at its rated voltage.
Tank DesignTank(const DesignNumbers& design, double U);
// Diode drop in the output current's path (two diodes in a bridge), V.
double RectifierDrop(const DesignNumbers& design);
// The rectified current of the equivalent single output at a load fraction (both outputs'
// together for the two-polarity centre tap), A.
double RectifiedCurrent(const DesignNumbers& design, double load);
double SupplyVoltage(const DesignNumbers& design, SupplyLevel level);
// The load resistance of the equivalent single output at a load fraction, ohm.
double LoadResistance(const DesignNumbers& design, double load);

// One operating point (for the command line's netlist and for benchmarks).
OperatingPoint FindPoint(const DesignNumbers& design, const MaterialData& material,
                         SupplyLevel level, double load, double cossPf);

// The exact gain at a load over a frequency range, for plotting: `count` frequencies spaced
// evenly in kHz from fromKHz to toKHz.
struct GainSample {
    double f_kHz = 0;
    bool ok = false;
    double M = 0;
    double Vout = 0;       // output voltage, V
    bool zvsSign = false;  // turn-off current of the right sign
};
std::vector<GainSample> GainCurve(const DesignNumbers& design, SupplyLevel level, double load,
                                  double fromKHz, double toKHz, int count);

}  // namespace zaverin::analysis
