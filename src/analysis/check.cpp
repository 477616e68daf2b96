#include "analysis/check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/gain_at_load.h"
#include "analysis/operating_frequency.h"
#include "calc/core_loss.h"

namespace zaverin::analysis {

namespace {

constexpr double kKilo = 1e3, kPico = 1e-12, kMilli = 1e-3;
constexpr double kAcFactorLimit = 1.5;
constexpr double kTurnsTolerance = 0.02;
constexpr double kCurrentTolerance = 0.05;
// How far below resonance the converter may run at maximum supply and full load before the
// turns ratio's gain is worth a finding.
constexpr double kBelowResonance = 0.02;
// The margin of the controller's lowest frequency above the ZVS boundary.
constexpr double kControllerMargin = 0.05;

LayoutAllowance Allowance(const CheckOptions& o) {
    return {o.insulationMm * kMilli, o.packing};
}

// The strand diameters of enamelled round wire (IEC 60317's nominal series) the advice on a
// winding's AC factor chooses from, m.
constexpr double kStandardStrands[] = {
    0.05e-3, 0.056e-3, 0.063e-3, 0.071e-3, 0.08e-3,  0.09e-3, 0.1e-3,  0.112e-3, 0.125e-3,
    0.14e-3, 0.16e-3,  0.18e-3,  0.2e-3,   0.224e-3, 0.25e-3, 0.28e-3, 0.315e-3, 0.355e-3,
    0.4e-3,  0.45e-3,  0.5e-3,   0.56e-3,  0.63e-3,  0.71e-3, 0.8e-3,  0.9e-3,   1.0e-3};

// The effective AC factor of a winding for a point's current harmonics at temperature T.
double EffectiveFactor(const WindingLayout& w, const std::vector<double>& harmonics, double f,
                       double T) {
    double sum = 0;
    for (double i : harmonics) sum += i * i;
    const double dc = sum * w.Rdc(T);
    return dc > 0 ? WindingLoss(w, harmonics, f, T) / dc : 1;
}

// The finest change of a winding's strands that keeps its copper and brings its AC factor below
// kAcFactorLimit at the point, with every winding still in the winding space: the largest
// standard strand below the present one that does. False when none does.
bool ProposeStrands(const SiDesign& d, const CheckOptions& o, const WindingSpace& space,
                    int winding, const std::vector<double>& harmonics, double f, double T,
                    double& strands, double& diameter) {
    const bool primary = winding == 0;
    const double d0 = primary ? d.strand1_m : d.strand2_m;
    const double s0 = primary ? d.strands1 : d.strands2;
    const double outer0 = primary ? d.strandOuter1_m : d.strandOuter2_m;
    const double ratio = outer0 > d0 ? outer0 / d0 : 1.1;
    std::vector<double> finer;  // the standard strands below the present one, largest first
    for (auto it = std::rbegin(kStandardStrands); it != std::rend(kStandardStrands); ++it) {
        if (*it < d0 * (1 - 1e-9)) finer.push_back(*it);
    }
    const auto countFor = [&](double dn) { return std::ceil(s0 * d0 * d0 / (dn * dn) - 1e-9); };
    const auto helps = [&](double dn) {
        SiDesign changed = d;
        (primary ? changed.strand1_m : changed.strand2_m) = dn;
        (primary ? changed.strands1 : changed.strands2) = countFor(dn);
        (primary ? changed.strandOuter1_m : changed.strandOuter2_m) = dn * ratio;
        const std::vector<WindingLayout> layout = DesignWindings(changed, space, Allowance(o));
        return !layout.empty() && layout.back().fits &&
               EffectiveFactor(layout[static_cast<std::size_t>(winding)], harmonics, f, T) <
                   kAcFactorLimit;
    };
    // The same copper in finer strands lowers the factor (and the bundle keeps its size, the
    // insulation growing with the strands' number as the copper shrinks with their section): the
    // largest strand that helps is found by bisection.
    std::size_t lo = 0, hi = finer.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (helps(finer[mid])) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    if (lo == finer.size()) return false;
    strands = countFor(finer[lo]);
    diameter = finer[lo];
    return true;
}

// The findings of the losses: a thermal runaway, the hottest point over the limit, windings that
// do not fit, AC factors above the limit.
void LossFindings(CheckReport& r, const SiDesign& d, const CheckOptions& o,
                  const WindingSpace& space) {
    using Q = Quantity;
    if (r.windings.empty()) return;
    const int count = static_cast<int>(r.points.size());
    for (int k = 0; k < count; ++k) {
        if (r.points[k].losses.runaway) {
            r.findings.push_back(
                {FindingCode::ThermalRunaway, k, {{Q::ThermalResistance, r.Rth_KW}}});
            break;
        }
    }
    int hottest = -1;
    for (int k = 0; k < count; ++k) {
        const PointLosses& l = r.points[k].losses;
        if (l.computed && std::isfinite(l.T_core_C) &&
            (hottest < 0 || l.T_core_C > r.points[hottest].losses.T_core_C)) {
            hottest = k;
        }
    }
    if (hottest >= 0 && r.points[hottest].losses.T_core_C > o.tmaxC) {
        r.findings.push_back({FindingCode::TemperatureOver,
                              hottest,
                              {{Q::Temperature, r.points[hottest].losses.T_core_C},
                               {Q::TemperatureLimit, o.tmaxC}}});
    }
    double height = 0;
    int first = -1;
    for (std::size_t w = 0; w < r.windings.size(); ++w) {
        height += r.windings[w].height_m;
        if (!r.windings[w].fits && first < 0) first = static_cast<int>(w);
    }
    if (first >= 0) {
        r.findings.push_back({FindingCode::WindingDoesNotFit,
                              -1,
                              {{Q::Winding, static_cast<double>(std::min(first, 1) + 1)},
                               {Q::WindingHeight, height},
                               {Q::HeightAvailable, space.height_m}}});
    }
    // The primary and the secondary (the halves of a centre tap alike: the worse of them).
    for (int winding : {0, 1}) {
        int worst = -1;
        std::size_t worstIndex = 0;
        for (int k = 0; k < count; ++k) {
            const PointLosses& l = r.points[k].losses;
            if (!l.computed || l.runaway) continue;
            for (int w = winding; w < (winding == 0 ? 1 : l.windings); ++w) {
                const auto i = static_cast<std::size_t>(w);
                if (worst < 0 || l.Rac_Rdc[i] > r.points[worst].losses.Rac_Rdc[worstIndex]) {
                    worst = k;
                    worstIndex = i;
                }
            }
        }
        if (worst < 0) continue;
        const OperatingPoint& p = r.points[worst];
        const double factor = p.losses.Rac_Rdc[worstIndex];
        if (!(factor > kAcFactorLimit)) continue;
        double strands = std::numeric_limits<double>::quiet_NaN(), diameter = strands;
        ProposeStrands(d, o, space, winding,
                       winding == 0 ? p.losses.harmonicsPrimary : p.losses.harmonicsSecondary,
                       p.f_Hz, p.losses.T_core_C, strands, diameter);
        r.findings.push_back({FindingCode::AcFactorHigh,
                              worst,
                              {{Q::Winding, static_cast<double>(winding + 1)},
                               {Q::AcFactor, factor},
                               {Q::StrandCount, winding == 0 ? d.strands1 : d.strands2},
                               {Q::StrandDiameter, winding == 0 ? d.strand1_m : d.strand2_m},
                               {Q::ProposedStrands, strands},
                               {Q::ProposedDiameter, diameter}}});
    }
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

namespace {

// FindPoint, keeping the point's steady state for its losses.
OperatingPoint LocatePoint(const SiDesign& d, const MaterialData& material, SupplyLevel level,
                           double load, double cossPf, SteadyState* state) {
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
    if (state) *state = s.state;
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

}  // namespace

OperatingPoint FindPoint(const SiDesign& d, const MaterialData& material, SupplyLevel level,
                         double load, double cossPf) {
    return LocatePoint(d, material, level, load, cossPf, nullptr);
}

OperatingPoint FindPointAndState(const SiDesign& d, const MaterialData& material, SupplyLevel level,
                                 double load, double cossPf, SteadyState& state) {
    state = SteadyState{};
    OperatingPoint p = LocatePoint(d, material, level, load, cossPf, &state);
    if (!p.reached) state = SteadyState{};
    return p;
}

CheckReport RunCheck(const SiDesign& d, const SiFha& fha, const MaterialData& material,
                     const CheckOptions& options, const LossData& lossData) {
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
    if (lossData.spaceKnown) {
        r.windings = DesignWindings(d, lossData.space, Allowance(options));
        const ThermalResistance rth = ThermalResistanceOf(lossData, d.Ve_cm3);
        r.Rth_KW = rth.Rth_KW;
        r.RthEmpirical = rth.empirical;
        r.coreTemperatureKnown = lossData.temperatureKnown;
    }
    for (SupplyLevel level : {SupplyLevel::Min, SupplyLevel::Nom, SupplyLevel::Max}) {
        for (double load : options.loads) {
            SteadyState state;
            r.points.push_back(LocatePoint(d, material, level, load, options.cossPf, &state));
            OperatingPoint& p = r.points.back();
            if (p.reached && !r.windings.empty()) {
                LossConditions c;
                c.ambient_C = options.ambientC;
                c.Pout_W = d.U2_1 * RectifiedCurrent(d, load);
                c.Prect_W = RectifierDrop(d) * RectifiedCurrent(d, load);
                c.Pcore_table_W = p.Pcore_W;
                c.Bpeak_T = p.B_peak_T;
                p.losses = PointLossesOf(d, material, lossData, r.windings,
                                         DesignTank(d, p.U, options.cossPf), state, c);
            }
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
    // (The tolerance corners' checks do without: the search costs several times the points.)
    const PeakAndBoundary pb =
        options.searchBoundary
            ? FindPeakAndZvsBoundary(full, RectifierDrop(d), LoadResistance(d, 1), d.Fr_Hz)
            : PeakAndBoundary{};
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
    LossFindings(r, d, options, lossData.space);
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
