// Tolerance corners: the check of the design with its resonant inductor, magnetising inductance,
// resonant capacitor and the transistors' Coss each at the minus or the plus end of its tolerance
// (2^4 = 16 corners), at every supply and load of the check, each solved exactly as the nominal
// check is (a corner is the check of a design whose elements are scaled). From them: the worst
// value of each quantity with the corner, supply and load that give it, the frequency range the
// controller must cover, and the findings of the corners (which the nominal check does not make).
// SI units; the tolerances in the check's options (percent).
#pragma once

#include <array>
#include <vector>

#include "analysis/check.h"

namespace zaverin::analysis {

// The toleranced elements, in the order corners name them.
enum class Element { Lr, Lm, Cr, Coss };
inline constexpr int kElements = 4;
inline constexpr int kCorners = 16;

// A corner: each element at its minus end (-1), nominal (0) or plus end (+1).
struct Corner {
    std::array<int, kElements> sign{};
    int operator[](Element e) const { return sign[static_cast<std::size_t>(e)]; }
    friend bool operator==(const Corner&, const Corner&) = default;
};

// The 16 corners, every element at one of its ends: the first all at minus, the last all at
// plus, Lr changing slowest and Coss fastest.
std::array<Corner, kCorners> AllCorners();

// The tolerances of the options, percent, in the order of Element.
std::array<double, kElements> TolerancesOf(const CheckOptions& options);

// The factor an element takes in a corner: 1 + sign * tolerance / 100 (exactly 1 at sign 0).
double CornerFactor(const CheckOptions& options, const Corner& corner, Element element);

// The design with the corner's Lr, Lm and Cr (its series resonance, the search's anchor, and the
// skin diameter there follow), and the corner's Coss in pF.
SiDesign CornerDesign(const SiDesign& design, const CheckOptions& options, const Corner& corner);
double CornerCossPf(const CheckOptions& options, const Corner& corner);

// The check of one corner: the whole check (points, losses where `losses` has a winding space,
// ZVS boundary, findings) of the corner's design. The nominal corner (all 0) is the check itself.
// (RunCorners checks the corners without the peak and the boundary: their reports have none.)
CheckReport RunCornerCheck(const SiDesign& design, const SiFha& fha, const MaterialData& material,
                           const CheckOptions& options, const LossData& losses,
                           const Corner& corner);

// The quantities whose worst over the corners is reported.
enum class CornerQuantity {
    FrequencyLow,   // the lowest operating frequency, Hz
    FrequencyHigh,  // the highest operating frequency, Hz
    ZvsMargin,      // the smallest ZVS margin
    ILrRms,         // A
    ILrPeak,        // A
    ILmPeak,        // A
    UCrPeak,        // V
    IsecRms,        // A
    FluxDensity,    // peak, T
    Pcore,          // the loss table's core loss, W
    Pcu,            // every winding's copper loss, W
    PcoreIgse,      // the core loss by iGSE, W
    Efficiency,     // the lowest
    Temperature,    // degrees C; infinite for a thermal runaway
    Count,
};
inline constexpr int kCornerQuantities = static_cast<int>(CornerQuantity::Count);

// Where a worst value is: its corner (an index into CornerReport::corners) and its point (an
// index into that corner's report's points).
struct CornerWorst {
    bool found = false;
    double value = 0;
    int corner = -1;
    int point = -1;
};

struct CornerCheck {
    Corner corner;
    CheckReport report;
};

struct CornerReport {
    bool computed = false;  // false when the corners were not asked for or the check did not run
    std::array<double, kElements> tolerances{};  // percent, in the order of Element
    double rangeRatioLimit = 0;
    std::vector<CornerCheck> corners;  // the 16 corners in the order of AllCorners
    std::array<CornerWorst, kCornerQuantities> worst{};
    // The operating frequencies over every corner's reached points, and over the nominal check's.
    bool rangeFound = false;
    double fLow_Hz = 0, fHigh_Hz = 0;
    bool nominalRangeFound = false;
    double nominalLow_Hz = 0, nominalHigh_Hz = 0;
    // The findings of the corners (the nominal check keeps its own).
    std::vector<Finding> findings;

    const CornerWorst& Worst(CornerQuantity q) const { return worst[static_cast<std::size_t>(q)]; }
    // The point of a worst value (which must be found).
    const OperatingPoint& PointOf(const CornerWorst& w) const;
};

// Every corner of the check with its worst values, its frequency range and its findings; nothing
// (computed false) unless options.corners is set and the nominal check ran.
CornerReport RunCorners(const SiDesign& design, const SiFha& fha, const MaterialData& material,
                        const CheckOptions& options, const LossData& losses,
                        const CheckReport& nominal);

// The nominal check and its corners: the corners' findings join the check's (most serious first
// where they are shown).
struct CheckWithCorners {
    CheckReport check;
    CornerReport corners;
};
CheckWithCorners RunCheckWithCorners(const SiDesign& design, const SiFha& fha,
                                     const MaterialData& material, const CheckOptions& options,
                                     const LossData& losses = {});

}  // namespace zaverin::analysis
