#include "analysis/check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/findings.h"
#include "analysis/operating_point.h"
#include "calc/core_loss.h"
#include "transfer/transfer_plot.h"

namespace zaverin::analysis {

namespace {

constexpr double kMicro = 1e-6, kNano = 1e-9, kKilo = 1e3, kPico = 1e-12;
constexpr double kTurnsTolerance = 0.02;
constexpr double kCurrentTolerance = 0.05;

bool AllFinite(const DesignNumbers& d) {
    for (double v : {d.Umin, d.Unom,  d.Umax, d.Unas, d.U2_1,  d.I2_1,  d.Ud,
                     d.Fr,   d.dtime, d.N1,   d.N2,   d.Lm,    d.Lr,    d.Cr,
                     d.Ae,   d.Ve,    d.Bm,   d.ko,   d.kfill, d.Iprim, d.skinDiameter}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// A tank that the model can solve: positive elements, turns and supply.
bool Solvable(const DesignNumbers& d) {
    // The turns' ratio too: one of 1e-314 over 1e60 turns is no ratio.
    return d.Lm > 0 && d.Lr > 0 && d.Cr > 0 && d.N1 > 0 && d.N2 > 0 && d.N1 / d.N2 > 0 &&
           std::isfinite(d.N1 / d.N2) && d.Fr > 0 && d.Umin * 0.5 - d.Unas > 0 && d.U2_1 > 0 &&
           d.I2_1 > 0;
}

double TurnsRatio(const DesignNumbers& d) {
    return d.N1 / d.N2;
}

}  // namespace

const char* SupplyKey(SupplyLevel level) {
    switch (level) {
        case SupplyLevel::Min:
            return "min";
        case SupplyLevel::Nom:
            return "nom";
        case SupplyLevel::Max:
            return "max";
    }
    return "";
}

double SupplyVoltage(const DesignNumbers& d, SupplyLevel level) {
    switch (level) {
        case SupplyLevel::Min:
            return d.Umin;
        case SupplyLevel::Nom:
            return d.Unom;
        case SupplyLevel::Max:
            return d.Umax;
    }
    return 0;
}

double RectifierDrop(const DesignNumbers& d) {
    return d.vypr1 == 2 ? 2 * d.Ud : d.Ud;
}

double RectifiedCurrent(const DesignNumbers& d, double load) {
    return load * d.I2_1 * (d.vypr1 == 1 ? 2 : 1);
}

double LoadResistance(const DesignNumbers& d, double load) {
    return d.U2_1 / RectifiedCurrent(d, load);
}

Tank DesignTank(const DesignNumbers& d, double U) {
    Tank t;
    t.U1 = U * 0.5 - d.Unas;
    t.Lr = d.Lr * kMicro;
    t.Cr = d.Cr * kNano;
    t.Lm = d.Lm * kMicro;
    t.n = TurnsRatio(d);
    t.Vclamp = t.n * (d.U2_1 + RectifierDrop(d));
    return t;
}

namespace {

// Fills the measured values of a point from its steady state.
void Describe(OperatingPoint& p, const DesignNumbers& d, const MaterialData& material,
              const Tank& tank, const SteadyState& s, double cossPf) {
    p.reached = true;
    p.f_kHz = s.f / kKilo;
    p.M = tank.Vclamp / tank.U1;
    const WaveMeasures w = Measure(tank, s);
    p.mode = w.mode;
    // The high-side switch turns off at the end of the positive half-period (the low side
    // mirrors it), when the tank current is -iLr(0). The swing takes a small part of the dead time
    // and of a resonant period, so the tank current hardly changes while it charges and
    // discharges the two output capacitances.
    p.i_off_A = -s.x0.iLr;
    p.q_dead_C = p.i_off_A * d.dtime * kMicro;
    p.zvs = p.i_off_A > 0 && p.q_dead_C >= 2 * cossPf * kPico * p.U;
    p.ILr_rms_A = w.ILr_rms;
    p.ILr_peak_A = w.ILr_peak;
    p.ILm_peak_A = w.ILm_peak;
    p.UCr_peak_V = w.UCr_peak;
    // Iload_rms is n|iLr - iLm|, the current of one winding that conducts all the time.
    switch (d.vypr1) {
        case 0:  // each half conducts every other half-period
            p.Isec_rms_A = w.Iload_rms / std::sqrt(2.0);
            p.Idiode_rms_A = p.Isec_rms_A;
            break;
        case 1:  // the whole winding of the two halves in series carries half the current
            p.Isec_rms_A = w.Iload_rms / 2;
            p.Idiode_rms_A = p.Isec_rms_A / std::sqrt(2.0);
            break;
        default:
            p.Isec_rms_A = w.Iload_rms;
            p.Idiode_rms_A = w.Iload_rms / std::sqrt(2.0);
            break;
    }
    p.B_peak_T = tank.Lm * w.ILm_peak / (d.N1 * d.Ae * kMicro);
    const CoreLossResult loss = CoreLoss(material, p.f_kHz, p.B_peak_T, d.Ve);
    // A loss beyond what a number holds (the table extrapolated far past its flux and
    // frequency) is as unknown as one without a table.
    p.Pcore_W = loss.valid && std::isfinite(loss.Pcore) ? loss.Pcore
                                                        : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

OperatingPoint FindPoint(const DesignNumbers& d, const MaterialData& material, SupplyLevel level,
                         double load, double cossPf) {
    OperatingPoint p;
    p.supply = level;
    p.U = SupplyVoltage(d, level);
    p.load = load;
    if (!Solvable(d) || !(load > 0) || !(p.U * 0.5 - d.Unas > 0)) return p;
    const Tank tank = DesignTank(d, p.U);
    const FrequencySolution s =
        FindOperatingFrequency(tank, RectifiedCurrent(d, load), d.Fr * kKilo);
    if (!s.reached) return p;
    Describe(p, d, material, tank, s.state, cossPf);
    // A supply or capacitance near the largest number makes the squares of the currents
    // overflow: such a point has no numbers to report.
    for (double v : {p.f_kHz, p.M, p.i_off_A, p.q_dead_C, p.ILr_rms_A, p.ILr_peak_A, p.ILm_peak_A,
                     p.UCr_peak_V, p.Isec_rms_A, p.Idiode_rms_A, p.B_peak_T}) {
        if (!std::isfinite(v)) {
            OperatingPoint none;
            none.supply = p.supply;
            none.U = p.U;
            none.load = p.load;
            return none;
        }
    }
    return p;
}

CheckReport RunCheck(const DesignNumbers& d, const PlotNumbers& plot, const MaterialData& material,
                     const CheckOptions& options) {
    CheckReport r;
    r.coss_pF = options.cossPf;
    if (!d.computed) return r;
    if (!AllFinite(d) || !Solvable(d)) {
        r.findings.push_back(NotANumberFinding());
        return r;
    }
    r.computed = true;
    r.n = TurnsRatio(d);
    r.n_target = d.nTarget;

    const double MminExact = r.n * (d.U2_1 + RectifierDrop(d)) / (d.Umax * 0.5 - d.Unas);
    if (std::abs(r.n / r.n_target - 1) > kTurnsTolerance) {
        r.findings.push_back(TurnsRatioFinding(r.n, r.n_target, MminExact));
    }
    if (MminExact > 1) r.findings.push_back(NoResonanceFinding(MminExact, d.Fr));

    // Each point is searched for on its own, as FindPoint does (the netlist's point and the
    // check's are the same): a search started from the load before it can end elsewhere.
    for (SupplyLevel level : {SupplyLevel::Min, SupplyLevel::Nom, SupplyLevel::Max}) {
        for (double load : options.loads) {
            r.points.push_back(FindPoint(d, material, level, load, options.cossPf));
        }
    }

    const Tank full = DesignTank(d, d.Umin);
    const PeakAndBoundary pb =
        FindPeakAndZvsBoundary(full, RectifierDrop(d), LoadResistance(d, 1), d.Fr * kKilo);
    // A supply near the largest number leaves a gain that is no number or none at all.
    r.peakFound = pb.peakFound && std::isfinite(pb.peakM) && pb.peakM > 0 &&
                  std::isfinite(pb.peakF) && pb.peakF > 0;
    r.peak_M = pb.peakM;
    r.peak_f_kHz = pb.peakF / kKilo;
    r.zvsBoundaryFound =
        pb.zvsBoundary.has_value() && std::isfinite(*pb.zvsBoundary) && *pb.zvsBoundary > 0;
    if (r.zvsBoundaryFound) r.zvs_boundary_kHz = *pb.zvsBoundary / kKilo;

    // The controller's mark of the transfer characteristic.
    const PeakScan mark = FindPeak(plot.kLlast, plot.Qmax);
    if (mark.found && r.zvsBoundaryFound && mark.fnPeak * plot.Fr < r.zvs_boundary_kHz) {
        r.findings.push_back(ControllerMarkFinding(mark.fnPeak * plot.Fr, r.zvs_boundary_kHz));
    }

    for (const OperatingPoint& p : r.points) {
        if (!p.reached) r.findings.push_back(UnreachableFinding(p));
    }
    for (const OperatingPoint& p : r.points) {
        if (p.reached && !p.zvs) r.findings.push_back(ZvsLostFinding(p));
    }
    for (const OperatingPoint& p : r.points) {
        if (p.reached && p.B_peak_T > d.Bm) r.findings.push_back(FluxOverFinding(p, d.Bm));
    }
    if (d.kfill > d.ko) r.findings.push_back(FillOverFinding(d.kfill, d.ko));
    if (d.strand1 > d.skinDiameter) {
        r.findings.push_back(WireOverSkinFinding(true, d.strand1, d.skinDiameter));
    }
    if (d.strand2 > d.skinDiameter) {
        r.findings.push_back(WireOverSkinFinding(false, d.strand2, d.skinDiameter));
    }
    const OperatingPoint* worst = nullptr;
    for (const OperatingPoint& p : r.points) {
        if (p.reached && (!worst || p.ILr_rms_A > worst->ILr_rms_A)) worst = &p;
    }
    if (worst && worst->ILr_rms_A > d.Iprim * (1 + kCurrentTolerance)) {
        r.findings.push_back(CurrentOverDesignFinding(*worst, d.Iprim));
    }
    return r;
}

std::vector<GainSample> GainCurve(const DesignNumbers& d, SupplyLevel level, double load,
                                  double fromKHz, double toKHz, int count) {
    std::vector<GainSample> out;
    if (count <= 0 || !d.computed || !AllFinite(d) || !Solvable(d) || !(load > 0)) return out;
    const Tank tank = DesignTank(d, SupplyVoltage(d, level));
    const double R = LoadResistance(d, load);
    out.reserve(static_cast<std::size_t>(count));
    LoadSolution last;
    for (int k = 0; k < count; ++k) {
        GainSample g;
        g.f_kHz = count == 1 ? fromKHz : fromKHz + (toKHz - fromKHz) * k / (count - 1);
        if (g.f_kHz > 0) {
            LoadSolution s =
                SolveAtLoad(tank, RectifierDrop(d), R, g.f_kHz * kKilo, last.ok ? &last : nullptr);
            if (!s.ok && last.ok) s = SolveAtLoad(tank, RectifierDrop(d), R, g.f_kHz * kKilo);
            // (A supply near the largest number leaves a gain that is no number or none.)
            if (s.ok && std::isfinite(s.M) && s.M > 0 && std::isfinite(s.Vout) && s.Vout > 0) {
                g.ok = true;
                g.M = s.M;
                g.Vout = s.Vout;
                g.zvsSign = -s.state.x0.iLr > 0;
                last = s;
            }
        }
        out.push_back(g);
    }
    return out;
}

}  // namespace zaverin::analysis
