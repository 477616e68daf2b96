// Invariants of the check's reports shared by the fuzz programs: every number of a point a finite
// number or said to be unknown, losses that are not negative, and two reports equal bit for bit.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "analysis/check.h"
#include "fuzz_support.h"

namespace zaverin::fuzz {

// What an R_ac/R_dc may lose to rounding against the exact value.
inline constexpr double kRounding = 1e-9;

// False only for an infinity. A NaN counts as an unknown value.
inline bool FiniteOrUnknown(double x) {
    return std::isfinite(x) || std::isnan(x);
}

// Accepts NaN or a finite value of at least zero. -0.0 passes because it compares equal to 0,
// while infinities and negatives fail.
inline bool LossOrUnknown(double x) {
    return std::isnan(x) || (std::isfinite(x) && x >= 0);
}

// The losses of a reached point.
inline void CheckPointLosses(const analysis::OperatingPoint& p,
                             const analysis::CheckOptions& options) {
    using analysis::kMaxWindings;
    using analysis::kRunawayCelsius;
    const analysis::PointLosses& l = p.losses;
    // Losses that were not computed carry nothing to check.
    if (!l.computed) return;
    // The winding count also bounds the indices into the per-winding arrays in the loop below.
    Check(l.windings >= 1 && l.windings <= kMaxWindings, "a point's losses name their windings");
    for (int w = 0; w < l.windings; ++w) {
        const auto k = static_cast<std::size_t>(w);
        Check(LossOrUnknown(l.Pcu_W[k]), "a winding's copper loss is not negative",
              std::to_string(l.Pcu_W[k]));
        // A ratio may fall below 1 only by rounding: 0.9999999995 passes, 0.999999998 fails.
        Check(std::isnan(l.Rac_Rdc[k]) ||
                  (std::isfinite(l.Rac_Rdc[k]) && l.Rac_Rdc[k] >= 1 - kRounding),
              "R_ac is at least R_dc", std::to_string(l.Rac_Rdc[k]));
        // Unlike the losses, a current may not be unknown.
        Check(std::isfinite(l.Irms_A[k]) && l.Irms_A[k] >= 0,
              "a winding's rms current is a number");
    }
    Check(LossOrUnknown(l.Pcore_igse_W), "the core loss is not negative",
          std::to_string(l.Pcore_igse_W));
    Check(LossOrUnknown(l.P_switch_W), "the switches' loss is not negative",
          std::to_string(l.P_switch_W));
    Check(LossOrUnknown(l.P_rect_W), "the rectifier's loss is not negative",
          std::to_string(l.P_rect_W));
    // NaN fails both comparisons, so it needs its own test; an infinity fails the upper bound.
    Check(std::isnan(l.eta) || (l.eta >= 0 && l.eta <= 1), "the efficiency is a share or unknown",
          std::to_string(l.eta));
    Check(FiniteOrUnknown(l.Rth_KW), "the thermal resistance is a number or unknown");
    // A runaway must leave the temperature NaN. A settled, known temperature must lie between just
    // under the ambient and kRunawayCelsius.
    if (l.runaway) {
        Check(std::isnan(l.T_core_C), "a runaway has no temperature");
    } else {
        Check(FiniteOrUnknown(l.T_core_C), "the temperature is a number or unknown",
              std::to_string(l.T_core_C));
        if (std::isfinite(l.T_core_C)) {
            // Allows 0.1 of slack: with an ambient of 40, 39.95 passes and 39.85 fails.
            Check(l.T_core_C >= options.ambientC - 0.1, "the transformer is not below the ambient",
                  std::to_string(l.T_core_C));
            Check(l.T_core_C < kRunawayCelsius, "a settled temperature is below the runaway");
        }
    }
    // No harmonic may be unknown.
    for (double h : l.harmonicsPrimary) Check(std::isfinite(h) && h >= 0, "a harmonic's rms");
    for (double h : l.harmonicsSecondary) Check(std::isfinite(h) && h >= 0, "a harmonic's rms");
}

// The numbers of a reached point: finite, or unknown where the point says it may be.
inline void CheckPointNumbers(const analysis::OperatingPoint& p) {
    // A point that was not reached is skipped entirely.
    if (!p.reached) return;
    for (double x :
         {p.U, p.load, p.f_Hz, p.M, p.i_off_A, p.q_dead_C, p.v_on_V, p.ILr_rms_A, p.ILr_peak_A,
          p.ILm_peak_A, p.UCr_peak_V, p.Isec_rms_A, p.Idiode_rms_A, p.B_peak_T}) {
        Check(std::isfinite(x), "a reached point's figure is a number", std::to_string(x));
    }
    // The margin may be +infinity but not NaN or negative.
    Check(!std::isnan(p.zvsMargin) && p.zvsMargin >= 0, "the ZVS margin is a number",
          std::to_string(p.zvsMargin));
    // These three may be NaN, but not infinite.
    for (double x : {p.zvs_time_s, p.deadNeeded_s, p.Pcore_W}) {
        Check(FiniteOrUnknown(x), "a point's figure is a number or unknown", std::to_string(x));
    }
}

// Bit for bit: the same bits, NaN of any payload counting as one.
inline bool Same(double a, double b) {
    // NaN equals NaN whatever its sign or payload. Every other pair must match bit for bit, so 0.0
    // and -0.0 differ even though == treats them as equal.
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The failure text shows both values.
inline void CheckSame(double a, double b, const char* what) {
    Check(Same(a, b), what, std::to_string(a) + " against " + std::to_string(b));
}

inline void CheckSameLosses(const analysis::PointLosses& a, const analysis::PointLosses& b) {
    // The flags are compared before any number.
    Check(a.computed == b.computed && a.windings == b.windings && a.runaway == b.runaway &&
              a.RthEmpirical == b.RthEmpirical,
          "the same losses are computed");
    for (std::size_t k = 0; k < a.Pcu_W.size(); ++k) {
        CheckSame(a.Pcu_W[k], b.Pcu_W[k], "the same copper loss");
        CheckSame(a.Rac_Rdc[k], b.Rac_Rdc[k], "the same R_ac/R_dc");
        CheckSame(a.Irms_A[k], b.Irms_A[k], "the same winding current");
    }
    CheckSame(a.Pcore_igse_W, b.Pcore_igse_W, "the same core loss");
    CheckSame(a.P_switch_W, b.P_switch_W, "the same switches' loss");
    CheckSame(a.P_rect_W, b.P_rect_W, "the same rectifier's loss");
    CheckSame(a.P_out_W, b.P_out_W, "the same output");
    CheckSame(a.eta, b.eta, "the same efficiency");
    CheckSame(a.T_core_C, b.T_core_C, "the same temperature");
    CheckSame(a.Rth_KW, b.Rth_KW, "the same thermal resistance");
    // The sizes are compared before the element loops walk the harmonics.
    Check(a.harmonicsPrimary.size() == b.harmonicsPrimary.size() &&
              a.harmonicsSecondary.size() == b.harmonicsSecondary.size(),
          "the same harmonics");
    for (std::size_t k = 0; k < a.harmonicsPrimary.size(); ++k) {
        CheckSame(a.harmonicsPrimary[k], b.harmonicsPrimary[k], "the same primary harmonic");
    }
    for (std::size_t k = 0; k < a.harmonicsSecondary.size(); ++k) {
        CheckSame(a.harmonicsSecondary[k], b.harmonicsSecondary[k], "the same secondary harmonic");
    }
}

// Supply, reach, transition, mode and ZVS must agree exactly. Both modes appear in the failure
// text.
inline void CheckSamePoint(const analysis::OperatingPoint& a, const analysis::OperatingPoint& b) {
    Check(a.supply == b.supply && a.reached == b.reached && a.transition == b.transition &&
              a.mode == b.mode && a.zvs == b.zvs,
          "the same point", a.mode + " against " + b.mode);
    CheckSame(a.U, b.U, "the same supply");
    CheckSame(a.load, b.load, "the same load");
    CheckSame(a.f_Hz, b.f_Hz, "the same frequency");
    CheckSame(a.M, b.M, "the same gain");
    CheckSame(a.i_off_A, b.i_off_A, "the same turn-off current");
    CheckSame(a.q_dead_C, b.q_dead_C, "the same dead-time charge");
    CheckSame(a.zvsMargin, b.zvsMargin, "the same ZVS margin");
    CheckSame(a.v_on_V, b.v_on_V, "the same turn-on voltage");
    CheckSame(a.zvs_time_s, b.zvs_time_s, "the same body diode time");
    CheckSame(a.deadNeeded_s, b.deadNeeded_s, "the same dead time needed");
    CheckSame(a.ILr_rms_A, b.ILr_rms_A, "the same tank rms current");
    CheckSame(a.ILr_peak_A, b.ILr_peak_A, "the same tank peak current");
    CheckSame(a.ILm_peak_A, b.ILm_peak_A, "the same magnetising peak current");
    CheckSame(a.UCr_peak_V, b.UCr_peak_V, "the same capacitor voltage");
    CheckSame(a.Isec_rms_A, b.Isec_rms_A, "the same secondary current");
    CheckSame(a.Idiode_rms_A, b.Idiode_rms_A, "the same diode current");
    CheckSame(a.B_peak_T, b.B_peak_T, "the same flux density");
    CheckSame(a.Pcore_W, b.Pcore_W, "the same table core loss");
    CheckSameLosses(a.losses, b.losses);
}

// Two check reports equal in every number and finding (their options aside).
inline void CheckSameReport(const analysis::CheckReport& a, const analysis::CheckReport& b) {
    // The flags come first, then the scalars, then the points in order. After that come the
    // findings, compared by code, point and each quantity with its number, and then the windings.
    // Options are not compared.
    Check(a.computed == b.computed && a.zvsBoundaryFound == b.zvsBoundaryFound &&
              a.peakFound == b.peakFound && a.RthEmpirical == b.RthEmpirical &&
              a.coreTemperatureKnown == b.coreTemperatureKnown,
          "the same report");
    CheckSame(a.n, b.n, "the same turns ratio");
    CheckSame(a.n_target, b.n_target, "the same aimed turns ratio");
    CheckSame(a.zvs_boundary_Hz, b.zvs_boundary_Hz, "the same ZVS boundary");
    CheckSame(a.zvs_advised_Hz, b.zvs_advised_Hz, "the same advised frequency");
    CheckSame(a.peak_M, b.peak_M, "the same peak gain");
    CheckSame(a.peak_f_Hz, b.peak_f_Hz, "the same peak frequency");
    CheckSame(a.Rth_KW, b.Rth_KW, "the same thermal resistance");
    Check(a.points.size() == b.points.size(), "the same points");
    for (std::size_t k = 0; k < a.points.size(); ++k) CheckSamePoint(a.points[k], b.points[k]);
    Check(a.findings.size() == b.findings.size(), "the same findings");
    for (std::size_t k = 0; k < a.findings.size(); ++k) {
        const analysis::Finding &x = a.findings[k], &y = b.findings[k];
        // A finding's numbers must match in count before they are compared one by one.
        Check(x.code == y.code && x.point == y.point && x.numbers.size() == y.numbers.size(),
              "the same finding");
        for (std::size_t j = 0; j < x.numbers.size(); ++j) {
            Check(x.numbers[j].quantity == y.numbers[j].quantity, "the same finding's quantity");
            CheckSame(x.numbers[j].value, y.numbers[j].value, "the same finding's number");
        }
    }
    Check(a.windings.size() == b.windings.size(), "the same windings");
    for (std::size_t k = 0; k < a.windings.size(); ++k) {
        const analysis::WindingLayout &x = a.windings[k], &y = b.windings[k];
        Check(x.fits == y.fits, "the same fit");
        // A braced list gives a single element type, so every listed member must be a double
        // member of WindingLayout. A member of another type would not compile here.
        for (auto member :
             {&analysis::WindingLayout::turns, &analysis::WindingLayout::strands,
              &analysis::WindingLayout::d_m, &analysis::WindingLayout::bundle_m,
              &analysis::WindingLayout::turnsPerLayer, &analysis::WindingLayout::layers,
              &analysis::WindingLayout::strandLayers, &analysis::WindingLayout::porosity,
              &analysis::WindingLayout::height_m, &analysis::WindingLayout::meanTurn_m,
              &analysis::WindingLayout::Rdc20_ohm}) {
            CheckSame(x.*member, y.*member, "the same winding");
        }
    }
}

}  // namespace zaverin::fuzz
