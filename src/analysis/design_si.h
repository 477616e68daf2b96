// The designed converter as the analyses take it: the calculation's numbers in SI units. The
// calculation works in its own units (kHz, us, uH, nF, mm, mm^2, cm^3); this is the one place
// where they become hertz, seconds, henries, farads and metres, so that no analysis converts a
// unit of its own.
#pragma once

#include "calc/design.h"

namespace zaverin::analysis {

// The first-harmonic transfer characteristic the calculation drew (its k = Lm/Lr, Q and Fr), and
// the controller's mark on it (its peak).
struct SiFha {
    SiFha() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): the calculation's numbers convert here.
    SiFha(const PlotNumbers& plot);

    double k = 0;  // kLlast
    double Q = 0;  // Qmax
    double Fr_Hz = 0;
    bool markFound = false;
    // The mark as the transfer characteristic computes it (its normalised peak times Fr), then
    // converted: so it reads back as the transfer characteristic shows it.
    double mark_Hz = 0;
    // The calculation's minimum frequency (its normalised Fmin times Fr), as the main window and
    // the transfer characteristic show it.
    double fmin_Hz = 0;
};

struct SiDesign {
    SiDesign() = default;
    // Every analysis takes the calculation's numbers through this conversion.
    // NOLINTNEXTLINE(google-explicit-constructor): the calculation's numbers convert here.
    SiDesign(const DesignNumbers& numbers);

    bool computed = false;  // a calculation ran to its end
    // Whether the numbers of the design are finite as the calculation left them (an input that is
    // no number leaves NaN): those of the circuit (supplies, output, Fr, dead time, turns, Lm, Lr,
    // Cr), and those together with the core's and the windings' (Ae, Ve, Bm, ko, kfill, Iprim,
    // the skin diameter).
    bool circuitFinite = false;
    bool finite = false;
    // A tank the model can solve: positive elements, turns, turns ratio, supply and output.
    bool solvable = false;

    int vypr1 = 0;  // 0 single-polarity centre tap, 1 two-polarity centre tap, 2 bridge
    double Umin = 0, Unom = 0, Umax = 0;  // supply, V
    double Unas = 0;                      // transistor drop, V
    double U2_1 = 0, I2_1 = 0;            // rated output, V and A
    double Ud = 0;                        // diode drop, V
    double Fr_Hz = 0;                     // series resonance
    double dtime_s = 0;                   // dead time
    double nTarget = 0;                   // turns ratio the calculation aimed at
    double N1 = 0, N2 = 0;
    double n = 0;  // N1 / N2
    double Lm_H = 0, Lr_H = 0, Cr_F = 0;
    double N1Ae_m2 = 0;  // primary turns times the core's effective area
    // The core's volume in the unit of the material's loss table (mW/cm^3): the core loss is the
    // calculation's own figure, taken in the table's units.
    double Ve_cm3 = 0;
    double Bm = 0;                        // peak flux density the design allows, T
    double ko = 0, kfill = 0;             // window fill allowed and reached
    double Iprim = 0;                     // designed primary RMS current, A
    double skinDiameter_m = 0;            // twice the skin depth at Fr
    double strand1_m = 0, strand2_m = 0;  // chosen strand diameters (0 without a wire table)
    double strands1 = 0, strands2 = 0;    // their counts
    double strandOuter1_m = 0, strandOuter2_m = 0;  // over their insulation (0: not known)
    bool dropFromRds = false;  // the transistor drop Unas is Rds times the designed current
    double Rds_ohm = 0;
};

}  // namespace zaverin::analysis
