#include "analysis/own_values.h"

#include <numbers>

namespace zaverin::analysis {

namespace {

// Copper of the windings as the calculation counts it for the window fill, mm^2: every turn of the
// primary and of each secondary (two halves but for the bridge) with its strands.
double CopperArea(const DesignNumbers& d, double N1, double N2) {
    constexpr double quarterPi = std::numbers::pi / 4;
    const double primary = N1 * quarterPi * d.strand1 * d.strand1 * d.strands1;
    double secondary = N2 * quarterPi * d.strand2 * d.strand2 * d.strands2;
    if (d.vypr1 < 2) secondary *= 2;
    return primary + secondary;
}

}  // namespace

OwnValuesConflict ConflictOf(const OwnValues& own) {
    if (own.gap_mm > 0 && own.AL_nH > 0) return OwnValuesConflict::GapAndAl;
    if (own.Lm_uH > 0 && (own.gap_mm > 0 || own.AL_nH > 0)) return OwnValuesConflict::LmAndCore;
    return OwnValuesConflict::None;
}

double OwnInductanceFactor(const DesignNumbers& d, const OwnValues& own) {
    if (own.AL_nH > 0) return CoreAL(d.core, own.AL_nH, true).AL;
    if (own.gap_mm > 0) return CoreAL(d.core, own.gap_mm, false).AL;
    return d.AL;
}

DesignNumbers WithOwnValues(DesignNumbers d, const OwnValues& own) {
    if (!d.computed || !own.Any()) return d;
    const double N1 = own.N1 > 0 ? own.N1 : d.N1;
    const double N2 = own.N2 > 0 ? own.N2 : d.N2;
    const double AL = OwnInductanceFactor(d, own);
    const bool magnetisingChanged = N1 != d.N1 || own.gap_mm > 0 || own.AL_nH > 0;
    if (own.Lm_uH > 0) {
        d.Lm = own.Lm_uH;
    } else if (magnetisingChanged) {
        d.Lm = N1 * AL * N1;
    }
    if (own.Lr_uH > 0) d.Lr = own.Lr_uH;
    // The same wires on other turns fill the window in proportion to their copper.
    const double copper = CopperArea(d, d.N1, d.N2);
    if (copper > 0 && d.kfill > 0) d.kfill *= CopperArea(d, N1, N2) / copper;
    d.N1 = N1;
    d.N2 = N2;
    d.AL = AL;
    return d;
}

bool GivesTurns(const OwnValues& own) {
    return own.N1 > 0 || own.N2 > 0;
}

bool GivesMagnetising(const OwnValues& own) {
    return own.gap_mm > 0 || own.AL_nH > 0 || own.Lm_uH > 0;
}

bool GivesLr(const OwnValues& own) {
    return own.Lr_uH > 0;
}

OwnValues OwnValuesOver(const OwnValues& kept, const OwnValues& given) {
    OwnValues own = kept;
    if (GivesTurns(given)) {
        own.N1 = given.N1;
        own.N2 = given.N2;
    }
    if (GivesMagnetising(given)) {
        own.gap_mm = given.gap_mm;
        own.AL_nH = given.AL_nH;
        own.Lm_uH = given.Lm_uH;
    }
    if (GivesLr(given)) own.Lr_uH = given.Lr_uH;
    return own;
}

}  // namespace zaverin::analysis
