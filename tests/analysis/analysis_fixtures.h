#pragma once

#include "calc/design.h"

namespace zaverin::analysis {

// The shipped default design as its calculation leaves it (E 40/16/12 with Ae 151.99 mm2, N87,
// 260-330 V, 24 V 9 A, centre tap), in the calculation's units: N1 = 28, the full load at minimum
// supply at 71.7 kHz.
inline DesignNumbers DefaultDesign() {
    DesignNumbers d;
    d.computed = true;
    d.vypr1 = 0;
    d.Umin = 260;
    d.Unom = 300;
    d.Umax = 330;
    d.Unas = 1.463993978;
    d.U2_1 = 24;
    d.I2_1 = 9;
    d.Ud = 0.8;
    d.Fr = 100;
    d.dtime = 0.5;
    d.nTarget = (165 - 1.463993978) / 24.8;
    d.N1 = 28;
    d.N2 = 4;
    d.Lm = 316.6055187;
    d.Lr = 83.03139129;
    d.Cr = 30.50689085;
    d.Ae = 151.99;
    d.Ve = 11.718;
    d.Bm = 0.12;
    d.ko = 0.3;
    d.kfill = 0.1815405693;
    d.Iprim = 1.725953807;
    d.skinDiameter = 2 * 2.0871 / 10;
    d.strand1 = 0.4;
    d.strand2 = 0.45;
    return d;
}

inline PlotNumbers DefaultPlot() {
    PlotNumbers p;
    p.kLlast = 3.813153029;
    p.Qmax = 0.4766797363;
    p.Fr = 100;
    return p;
}

// The same design on the earlier E 40/16/12 numbers (Ae 149 mm2, Ve 11.473 cm3): N1 = 29. The
// circuit simulation's figures (ngspice) and the tests' worked values were taken on it.
inline DesignNumbers SimulatedDesign() {
    DesignNumbers d = DefaultDesign();
    d.N1 = 29;
    d.Lm = 325.3049164;
    d.Lr = 83.71618648;
    d.Cr = 30.25734565;
    d.Ae = 149;
    d.Ve = 11.473;
    d.kfill = 0.150;
    d.Iprim = 1.690;
    return d;
}

inline PlotNumbers SimulatedPlot() {
    PlotNumbers p;
    p.kLlast = 3.886;
    p.Qmax = 0.448;
    p.Fr = 100;
    return p;
}

}  // namespace zaverin::analysis
