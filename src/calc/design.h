// The values of one design as the main window shows them: inputs, core data and results,
// all held as texts; numbers exist only while a command runs.
#pragma once

#include <string>

#include "calc/gap.h"

namespace zaverin {

struct DesignInputs {
    // Typed inputs, named by their design-file keys.
    std::string Bm = "0,12";
    std::string Fr = "100";
    std::string kL = "5";
    std::string ki = "0,45";
    std::string dtime = "0,5";
    std::string Rds = "0,85";
    std::string Unas = "1";
    std::string ko = "0,3";
    std::string j = "5";
    std::string Umin = "260";
    std::string Unom = "300";
    std::string Umax = "330";
    std::string U2_1 = "24";
    std::string I2_1 = "9";
    std::string Ud = "0,8";
    std::string d11 = "0,63";
    std::string d21 = "0,63";
    std::string zazor = "0.5";

    // Data of the selected core (empty until a core is chosen).
    std::string Ae, An, le, Ve, mu;

    // Core dimensions A, B, C, D, H, h, I, used only when a core is added by dimensions.
    std::string dimA, dimB, dimC, dimD, dimH, dimh, dimI;

    // Selections: radio groups as the zero-based position, -1 when none is selected.
    int dtyes = 1;    // 1: dead time given, duty cycle derived
    int rds = 1;      // 1: transistor drop from Rds(on)
    int setevoe = 0;  // 1: the supply values are mains voltages
    int vypr1 = 0;    // 0 single-polarity centre tap, 1 two-polarity centre tap, 2 bridge
    int yes_al = 0;   // 1: zazor is an inductance factor in nH/turn^2, 0: a gap in mm
    int shape = 3;    // 0 E, 1 EI, 2 ER, 3 ETD, 4 R, 5 other
    int yes_d = 0;    // 1: wires chosen from the desired diameters (automatic until loaded)

    std::string core;                 // name of the selected core
    std::string mater = "N87 Epcos";  // name of the selected material
};

// Numbers of the last calculation that the transfer characteristic is drawn from.
struct PlotNumbers {
    double kLlast = 0;
    double Qmax = 0;
    double fnMin = 0;
    double fnMinFinal = 0;
    double Mmin = 0;
    double Fr = 0;
};

// Numbers of the last completed calculation that the check of the converter starts from, in the
// calculation's own units (V, A, kHz, us, uH, nF, mm, mm^2, cm^3, T). computed stays false until a
// calculation has run to its end.
struct DesignNumbers {
    bool computed = false;
    int vypr1 = 0;
    double Umin = 0, Unom = 0, Umax = 0;  // supply, mains scaling applied
    double Unas = 0;                      // transistor drop used
    double U2_1 = 0, I2_1 = 0, Ud = 0;
    double Fr = 0;
    double dtime = 0;    // dead time, given or derived
    double nTarget = 0;  // turns ratio the calculation aimed at, U1max/U2
    double N1 = 0, N2 = 0;
    double Lm = 0, Lr = 0, Cr = 0;
    double Ae = 0, Ve = 0, Bm = 0;
    double ko = 0, kfill = 0;
    double Iprim = 0;
    double skinDiameter = 0;            // twice the skin depth at Fr
    double strand1 = 0, strand2 = 0;    // chosen strand diameters (0 without a wire table)
    double strands1 = 0, strands2 = 0;  // and their counts
    double outer1 = 0, outer2 = 0;      // the strands' diameters over their insulation, mm
    bool dropFromRds = false;           // the transistor drop was taken from Rds
    double Rds = 0;                     // ohm
    // The core's magnetic model as the calculation used it (gap curve, or the material's
    // permeability with fringing) and the inductance factor it settled on, uH/turn^2: the turns,
    // gap or AL a designer tries instead are computed with them.
    GapCore core;
    double AL = 0;
};

struct DesignResults {
    std::string zazor_req, AL, Bcalc, Pcore, Pgab, Pload, N1, N2, wire1, wire2, kfill;
    std::string Lm, Lm_unit, Lr, Lr_unit, LmLr, LmLr_unit;
    std::string kLres, Cr, Fmin, Qmax, dskin;
    PlotNumbers plot;
    DesignNumbers numbers;
};

}  // namespace zaverin
