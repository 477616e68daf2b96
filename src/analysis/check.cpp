#include "analysis/check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/gain_at_load.h"
#include "analysis/operating_frequency.h"
#include "calc/core_loss.h"

namespace zaverin::analysis {

namespace {

constexpr double kKilo = 1e3, kPico = 1e-12;
constexpr double kTurnsTolerance = 0.02;
constexpr double kCurrentTolerance = 0.05;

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

double SupplyVoltage(const SiDesign& d, SupplyLevel level) {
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

double RectifierDrop(const SiDesign& d) {
    return d.vypr1 == 2 ? 2 * d.Ud : d.Ud;
}

double RectifiedCurrent(const SiDesign& d, double load) {
    return load * d.I2_1 * (d.vypr1 == 1 ? 2 : 1);
}

double LoadResistance(const SiDesign& d, double load) {
    return d.U2_1 / RectifiedCurrent(d, load);
}

Tank DesignTank(const SiDesign& d, double U) {
    Tank t;
    t.U1 = U * 0.5 - d.Unas;
    t.Lr = d.Lr_H;
    t.Cr = d.Cr_F;
    t.Lm = d.Lm_H;
    t.n = d.n;
    t.Vclamp = t.n * (d.U2_1 + RectifierDrop(d));
    return t;
}

namespace {

// Fills the measured values of a point from its steady state.
void Describe(OperatingPoint& p, const SiDesign& d, const MaterialData& material, const Tank& tank,
              const SteadyState& s, double cossPf) {
    p.reached = true;
    p.f_Hz = s.f;
    p.M = tank.Vclamp / tank.U1;
    const WaveMeasures w = Measure(tank, s);
    p.mode = w.mode;
    // The high-side switch turns off at the end of the positive half-period (the low side
    // mirrors it), when the tank current is -iLr(0). The swing takes a small part of the dead time
    // and of a resonant period, so the tank current hardly changes while it charges and
    // discharges the two output capacitances.
    p.i_off_A = -s.x0.iLr;
    p.q_dead_C = p.i_off_A * d.dtime_s;
    const double needed = 2 * cossPf * kPico * p.U;
    p.zvs = p.i_off_A > 0 && p.q_dead_C >= needed;
    p.zvsMargin = needed > 0 ? p.q_dead_C / needed : std::numeric_limits<double>::infinity();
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
    p.B_peak_T = tank.Lm * w.ILm_peak / d.N1Ae_m2;
    const CoreLossResult loss = CoreLoss(material, p.f_Hz / kKilo, p.B_peak_T, d.Ve_cm3);
    // A loss beyond what a number holds (the table extrapolated far past its flux and
    // frequency) is as unknown as one without a table.
    p.Pcore_W = loss.valid && std::isfinite(loss.Pcore) ? loss.Pcore
                                                        : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

OperatingPoint FindPoint(const SiDesign& d, const MaterialData& material, SupplyLevel level,
                         double load, double cossPf) {
    OperatingPoint p;
    p.supply = level;
    p.U = SupplyVoltage(d, level);
    p.load = load;
    if (!d.solvable || !(load > 0) || !(p.U * 0.5 - d.Unas > 0)) return p;
    const Tank tank = DesignTank(d, p.U);
    const FrequencySolution s = FindOperatingFrequency(tank, RectifiedCurrent(d, load), d.Fr_Hz);
    if (!s.reached) return p;
    Describe(p, d, material, tank, s.state, cossPf);
    // A supply or capacitance near the largest number makes the squares of the currents
    // overflow: such a point has no numbers to report.
    for (double v : {p.f_Hz, p.M, p.i_off_A, p.q_dead_C, p.ILr_rms_A, p.ILr_peak_A, p.ILm_peak_A,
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

CheckReport RunCheck(const SiDesign& d, const SiFha& fha, const MaterialData& material,
                     const CheckOptions& options) {
    using Q = Quantity;
    CheckReport r;
    r.options = options;
    if (!d.computed) return r;
    if (!d.finite || !d.solvable) {
        r.findings.push_back({FindingCode::NotANumber, -1, {}});
        return r;
    }
    r.computed = true;
    r.n = d.n;
    r.n_target = d.nTarget;

    const double MminExact = r.n * (d.U2_1 + RectifierDrop(d)) / (d.Umax * 0.5 - d.Unas);
    if (std::abs(r.n / r.n_target - 1) > kTurnsTolerance) {
        r.findings.push_back({FindingCode::TurnsRatio,
                              -1,
                              {{Q::TurnsRatio, r.n},
                               {Q::DesignedTurnsRatio, r.n_target},
                               {Q::TurnsRatioDeviation, r.n / r.n_target - 1},
                               {Q::GainNeeded, MminExact}}});
    }
    if (MminExact > 1) {
        r.findings.push_back({FindingCode::NoResonance,
                              -1,
                              {{Q::GainNeeded, MminExact}, {Q::ResonantFrequency, d.Fr_Hz}}});
    }

    // Each point is searched for on its own, as FindPoint does (the netlist's point and the
    // check's are the same): a search started from the load before it can end elsewhere.
    for (SupplyLevel level : {SupplyLevel::Min, SupplyLevel::Nom, SupplyLevel::Max}) {
        for (double load : options.loads) {
            r.points.push_back(FindPoint(d, material, level, load, options.cossPf));
        }
    }

    const Tank full = DesignTank(d, d.Umin);
    const PeakAndBoundary pb =
        FindPeakAndZvsBoundary(full, RectifierDrop(d), LoadResistance(d, 1), d.Fr_Hz);
    // A supply near the largest number leaves a gain that is no number or none at all.
    r.peakFound = pb.peakFound && std::isfinite(pb.peakM) && pb.peakM > 0 &&
                  std::isfinite(pb.peakF) && pb.peakF > 0;
    r.peak_M = pb.peakM;
    r.peak_f_Hz = pb.peakF;
    r.zvsBoundaryFound =
        pb.zvsBoundary.has_value() && std::isfinite(*pb.zvsBoundary) && *pb.zvsBoundary > 0;
    if (r.zvsBoundaryFound) r.zvs_boundary_Hz = *pb.zvsBoundary;

    // The controller's mark of the transfer characteristic.
    if (fha.markFound && r.zvsBoundaryFound && fha.mark_Hz < r.zvs_boundary_Hz) {
        r.findings.push_back(
            {FindingCode::ControllerMarkCapacitive,
             -1,
             {{Q::MarkFrequency, fha.mark_Hz}, {Q::BoundaryFrequency, r.zvs_boundary_Hz}}});
    }

    const int count = static_cast<int>(r.points.size());
    for (int k = 0; k < count; ++k) {
        if (!r.points[k].reached) r.findings.push_back({FindingCode::Unreachable, k, {}});
    }
    for (int k = 0; k < count; ++k) {
        const OperatingPoint& p = r.points[k];
        if (p.reached && !p.zvs) {
            r.findings.push_back({FindingCode::ZvsLost, k, {{Q::TurnOffCurrent, p.i_off_A}}});
        }
    }
    for (int k = 0; k < count; ++k) {
        const OperatingPoint& p = r.points[k];
        if (p.reached && p.B_peak_T > d.Bm) {
            r.findings.push_back({FindingCode::FluxOver,
                                  k,
                                  {{Q::FluxDensity, p.B_peak_T}, {Q::FluxDensityLimit, d.Bm}}});
        }
    }
    if (d.kfill > d.ko) {
        r.findings.push_back(
            {FindingCode::FillOver, -1, {{Q::WindowFill, d.kfill}, {Q::WindowFillLimit, d.ko}}});
    }
    int winding = 1;
    for (double strand : {d.strand1_m, d.strand2_m}) {
        if (strand > d.skinDiameter_m) {
            r.findings.push_back({FindingCode::WireOverSkin,
                                  -1,
                                  {{Q::Winding, static_cast<double>(winding)},
                                   {Q::StrandDiameter, strand},
                                   {Q::SkinDiameter, d.skinDiameter_m}}});
        }
        ++winding;
    }
    int worst = -1;
    for (int k = 0; k < count; ++k) {
        const OperatingPoint& p = r.points[k];
        if (p.reached && (worst < 0 || p.ILr_rms_A > r.points[worst].ILr_rms_A)) worst = k;
    }
    if (worst >= 0 && r.points[worst].ILr_rms_A > d.Iprim * (1 + kCurrentTolerance)) {
        r.findings.push_back({FindingCode::CurrentOverDesign,
                              worst,
                              {{Q::PrimaryCurrent, r.points[worst].ILr_rms_A},
                               {Q::DesignedPrimaryCurrent, d.Iprim}}});
    }
    return r;
}

std::vector<GainSample> GainCurve(const SiDesign& d, SupplyLevel level, double load, double from_Hz,
                                  double to_Hz, int count) {
    std::vector<GainSample> out;
    if (count <= 0 || !d.computed || !d.finite || !d.solvable || !(load > 0)) return out;
    const Tank tank = DesignTank(d, SupplyVoltage(d, level));
    const double R = LoadResistance(d, load);
    out.reserve(static_cast<std::size_t>(count));
    LoadSolution last;
    for (int k = 0; k < count; ++k) {
        GainSample g;
        g.f_Hz = count == 1 ? from_Hz : from_Hz + (to_Hz - from_Hz) * k / (count - 1);
        if (g.f_Hz > 0) {
            LoadSolution s =
                SolveAtLoad(tank, RectifierDrop(d), R, g.f_Hz, last.ok ? &last : nullptr);
            if (!s.ok && last.ok) s = SolveAtLoad(tank, RectifierDrop(d), R, g.f_Hz);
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
