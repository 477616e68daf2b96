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
// How far below resonance the converter may run at maximum supply and full load before the
// turns ratio's gain is worth a finding.
constexpr double kBelowResonance = 0.02;
// The margin of the controller's lowest frequency above the ZVS boundary.
constexpr double kControllerMargin = 0.05;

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

Tank DesignTank(const SiDesign& d, double U, double cossPf) {
    Tank t;
    t.U1 = U * 0.5 - d.Unas;
    t.Lr = d.Lr_H;
    t.Cr = d.Cr_F;
    t.Lm = d.Lm_H;
    t.n = d.n;
    t.Vclamp = t.n * (d.U2_1 + RectifierDrop(d));
    t.dead = d.dtime_s;
    t.Cnode = 2 * cossPf * kPico;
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
    // The high side turns off at the end of the positive half-period (the low side mirrors it),
    // when the tank current is -iLr(0).
    p.i_off_A = -s.x0.iLr;
    p.q_dead_C = p.i_off_A * d.dtime_s;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    p.zvs_time_s = nan;
    p.deadNeeded_s = nan;
    if (HasTransition(tank)) {
        // The node's own swing in the dead time: zero-voltage switching when it is at the rail
        // as the gate turns on.
        p.zvs = s.wave.atTurnOn == Node::HighDiode;
        p.v_on_V = s.wave.vLeft;
        if (p.zvs) {
            p.zvs_time_s = tank.dead - s.wave.tRail;
            p.zvsMargin = tank.dead / s.wave.tRail;
        } else {
            p.zvsMargin = 1 - s.wave.vLeft / (2 * tank.U1);
            p.deadNeeded_s = DeadTimeNeeded(tank, s.wave, s.x0);
        }
    } else {
        // No dead time or no capacitance: the node jumps at once, where the current lets it.
        const double needed = 2 * cossPf * kPico * p.U;
        p.zvs = p.i_off_A > 0 && p.q_dead_C >= needed;
        p.zvsMargin = needed > 0 ? p.q_dead_C / needed : std::numeric_limits<double>::infinity();
        p.v_on_V = p.zvs ? 0 : 2 * tank.U1;
        if (p.zvs) p.zvs_time_s = d.dtime_s;
        // Without a dead time, one that lets the turn-off current carry the charge helps.
        if (!p.zvs && p.i_off_A > 0 && needed > 0) p.deadNeeded_s = needed / p.i_off_A;
    }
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

// The lowest frequency to advise for the controller: 5 % above the ZVS boundary, raised in steps
// of 1 % (up to a third) while the node does not reach the rail at the turn-on there.
double AdvisedLowestFrequency(const Tank& tank, double drop, double R, double boundary) {
    double f = boundary * (1 + kControllerMargin);
    LoadSolution last = SolveAtLoad(tank, drop, R, boundary);
    for (int k = 0; k < 30; ++k, f *= 1.01) {
        LoadSolution s = SolveAtLoad(tank, drop, R, f, last.ok ? &last : nullptr);
        if (!s.ok) s = SolveAtLoad(tank, drop, R, f);
        if (!s.ok) continue;
        if (ZvsMeasure(s.tank, s.state.wave) > 0) return f;
        last = s;
    }
    return boundary * (1 + kControllerMargin);
}

}  // namespace

OperatingPoint FindPoint(const SiDesign& d, const MaterialData& material, SupplyLevel level,
                         double load, double cossPf) {
    OperatingPoint p;
    p.supply = level;
    p.U = SupplyVoltage(d, level);
    p.load = load;
    if (!d.solvable || !(load > 0) || !(p.U * 0.5 - d.Unas > 0)) return p;
    const Tank tank = DesignTank(d, p.U, cossPf);
    const FrequencySolution s = FindOperatingFrequency(tank, RectifiedCurrent(d, load), d.Fr_Hz);
    if (!s.reached) return p;
    p.transition = HasTransition(tank);
    Describe(p, d, material, tank, s.state, cossPf);
    // A supply or capacitance near the largest number makes the squares of the currents
    // overflow: such a point has no numbers to report.
    for (double v : {p.f_Hz, p.M, p.i_off_A, p.q_dead_C, p.v_on_V, p.ILr_rms_A, p.ILr_peak_A,
                     p.ILm_peak_A, p.UCr_peak_V, p.Isec_rms_A, p.Idiode_rms_A, p.B_peak_T}) {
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
    // Each point is searched for on its own, as FindPoint does (the netlist's point and the
    // check's are the same): a search started from the load before it can end elsewhere.
    for (SupplyLevel level : {SupplyLevel::Min, SupplyLevel::Nom, SupplyLevel::Max}) {
        for (double load : options.loads) {
            r.points.push_back(FindPoint(d, material, level, load, options.cossPf));
        }
    }
    // Whole turns round n up, so the gain needed at maximum supply is often a little above 1:
    // that matters where the converter then runs clearly below resonance at full load there.
    if (MminExact > 1) {
        OperatingPoint top;
        for (const OperatingPoint& p : r.points) {
            if (p.supply == SupplyLevel::Max && p.load == 1) top = p;
        }
        if (top.load != 1) top = FindPoint(d, material, SupplyLevel::Max, 1, options.cossPf);
        const double f = top.reached ? top.f_Hz : std::numeric_limits<double>::quiet_NaN();
        if (!top.reached || f < (1 - kBelowResonance) * d.Fr_Hz) {
            r.findings.push_back({FindingCode::NoResonance,
                                  -1,
                                  {{Q::GainNeeded, MminExact},
                                   {Q::ResonantFrequency, d.Fr_Hz},
                                   {Q::OperatingFrequency, f}}});
        }
    }

    const Tank full = DesignTank(d, d.Umin, options.cossPf);
    const PeakAndBoundary pb =
        FindPeakAndZvsBoundary(full, RectifierDrop(d), LoadResistance(d, 1), d.Fr_Hz);
    // A supply near the largest number leaves a gain that is no number or none at all.
    r.peakFound = pb.peakFound && std::isfinite(pb.peakM) && pb.peakM > 0 &&
                  std::isfinite(pb.peakF) && pb.peakF > 0;
    r.peak_M = pb.peakM;
    r.peak_f_Hz = pb.peakF;
    r.zvsBoundaryFound =
        pb.zvsBoundary.has_value() && std::isfinite(*pb.zvsBoundary) && *pb.zvsBoundary > 0;
    if (r.zvsBoundaryFound) {
        r.zvs_boundary_Hz = *pb.zvsBoundary;
        r.zvs_advised_Hz =
            AdvisedLowestFrequency(full, RectifierDrop(d), LoadResistance(d, 1), r.zvs_boundary_Hz);
    }

    // The controller's mark of the transfer characteristic.
    if (fha.markFound && r.zvsBoundaryFound && fha.mark_Hz < r.zvs_boundary_Hz) {
        r.findings.push_back({FindingCode::ControllerMarkCapacitive,
                              -1,
                              {{Q::MarkFrequency, fha.mark_Hz},
                               {Q::BoundaryFrequency, r.zvs_boundary_Hz},
                               {Q::AdvisedFrequency, r.zvs_advised_Hz}}});
    }

    const int count = static_cast<int>(r.points.size());
    for (int k = 0; k < count; ++k) {
        if (!r.points[k].reached) r.findings.push_back({FindingCode::Unreachable, k, {}});
    }
    for (int k = 0; k < count; ++k) {
        const OperatingPoint& p = r.points[k];
        if (p.reached && !p.zvs) {
            r.findings.push_back({FindingCode::ZvsLost,
                                  k,
                                  {{Q::TurnOffCurrent, p.i_off_A},
                                   {Q::VoltageAtTurnOn, p.v_on_V},
                                   {Q::DeadTimeNeeded, p.deadNeeded_s}}});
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
    // The skin depth falls as the root of the frequency: the strands are judged at the highest
    // frequency the converter runs at (at the resonant frequency where no point is reached).
    double fTop = 0;
    for (const OperatingPoint& p : r.points) {
        if (p.reached) fTop = std::max(fTop, p.f_Hz);
    }
    if (!(fTop > 0)) fTop = d.Fr_Hz;
    const double skin = d.skinDiameter_m * std::sqrt(d.Fr_Hz / fTop);
    int winding = 1;
    for (double strand : {d.strand1_m, d.strand2_m}) {
        if (strand > skin) {
            r.findings.push_back({FindingCode::WireOverSkin,
                                  -1,
                                  {{Q::Winding, static_cast<double>(winding)},
                                   {Q::StrandDiameter, strand},
                                   {Q::SkinDiameter, skin},
                                   {Q::OperatingFrequency, fTop}}});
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
                                  double to_Hz, int count, double cossPf) {
    std::vector<GainSample> out;
    if (count <= 0 || !d.computed || !d.finite || !d.solvable || !(load > 0)) return out;
    const Tank tank = DesignTank(d, SupplyVoltage(d, level), cossPf);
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
                g.zvsSign = ZvsMeasure(s.tank, s.state.wave) > 0;
                last = s;
            }
        }
        out.push_back(g);
    }
    return out;
}

}  // namespace zaverin::analysis
