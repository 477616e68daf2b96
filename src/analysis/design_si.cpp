#include "analysis/design_si.h"

#include <cmath>
#include <initializer_list>

#include "transfer/transfer_plot.h"

namespace zaverin::analysis {

namespace {

constexpr double kMicro = 1e-6, kNano = 1e-9, kKilo = 1e3, kMilli = 1e-3;

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

SiFha::SiFha(const PlotNumbers& plot) : k(plot.kLlast), Q(plot.Qmax), Fr_Hz(plot.Fr * kKilo) {
    const PeakScan peak = FindPeak(k, Q);
    markFound = peak.found;
    mark_Hz = peak.fnPeak * plot.Fr * kKilo;
    fmin_Hz = plot.fnMin * plot.Fr * kKilo;
}

SiDesign::SiDesign(const DesignNumbers& d) {
    computed = d.computed;
    // Judged on the numbers as the calculation left them: a finite number can overflow on its way
    // into another unit, and that is the analysis's to meet, not a number that was never one.
    circuitFinite = AllFinite({d.Umin, d.Unom, d.Umax, d.Unas, d.U2_1, d.I2_1, d.Ud, d.Fr, d.dtime,
                               d.N1, d.N2, d.Lm, d.Lr, d.Cr});
    finite = circuitFinite && AllFinite({d.Ae, d.Ve, d.Bm, d.ko, d.kfill, d.Iprim, d.skinDiameter});
    // The turns' ratio too: one of 1e-314 over 1e60 turns is no ratio.
    solvable = d.Lm > 0 && d.Lr > 0 && d.Cr > 0 && d.N1 > 0 && d.N2 > 0 && d.N1 / d.N2 > 0 &&
               std::isfinite(d.N1 / d.N2) && d.Fr > 0 && d.Umin * 0.5 - d.Unas > 0 && d.U2_1 > 0 &&
               d.I2_1 > 0;

    vypr1 = d.vypr1;
    Umin = d.Umin;
    Unom = d.Unom;
    Umax = d.Umax;
    Unas = d.Unas;
    U2_1 = d.U2_1;
    I2_1 = d.I2_1;
    Ud = d.Ud;
    Fr_Hz = d.Fr * kKilo;
    dtime_s = d.dtime * kMicro;
    nTarget = d.nTarget;
    N1 = d.N1;
    N2 = d.N2;
    n = d.N1 / d.N2;
    Lm_H = d.Lm * kMicro;
    Lr_H = d.Lr * kMicro;
    Cr_F = d.Cr * kNano;
    N1Ae_m2 = d.N1 * d.Ae * kMicro;
    Ve_cm3 = d.Ve;
    Bm = d.Bm;
    ko = d.ko;
    kfill = d.kfill;
    Iprim = d.Iprim;
    skinDiameter_m = d.skinDiameter * kMilli;
    strand1_m = d.strand1 * kMilli;
    strand2_m = d.strand2 * kMilli;
    strands1 = d.strands1;
    strands2 = d.strands2;
    strandOuter1_m = d.outer1 * kMilli;
    strandOuter2_m = d.outer2 * kMilli;
    dropFromRds = d.dropFromRds;
    Rds_ohm = d.Rds;
}

}  // namespace zaverin::analysis
