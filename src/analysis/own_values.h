// A designer's own values tried on the designed converter: whole turns, a gap or an inductance
// factor of the core, or the inductances themselves, put over the calculation's before the check
// (and the netlist) runs. In the units a designer types them (turns, mm, nH/turn^2, uH), as the
// check's options are; zero means "as designed".
#pragma once

#include "calc/design.h"

namespace zaverin::analysis {

struct OwnValues {
    double N1 = 0, N2 = 0;  // whole turns of the primary and of each secondary
    double gap_mm = 0;      // the core's gap
    double AL_nH = 0;       // or its inductance factor, nH/turn^2
    double Lm_uH = 0;       // or the magnetising inductance itself
    double Lr_uH = 0;       // the resonant inductance
    bool Any() const {
        return N1 > 0 || N2 > 0 || gap_mm > 0 || AL_nH > 0 || Lm_uH > 0 || Lr_uH > 0;
    }
    friend bool operator==(const OwnValues&, const OwnValues&) = default;
};

// What makes a set of own values contradict itself: a gap and an AL both given, or Lm given with
// either (Lm is what they give).
enum class OwnValuesConflict { None, GapAndAl, LmAndCore };
OwnValuesConflict ConflictOf(const OwnValues& own);

// The inductance factor of the core with the own gap or AL (uH/turn^2), as the calculation
// computes it from the core's gap curve or the material's permeability; the design's without
// either.
double OwnInductanceFactor(const DesignNumbers& design, const OwnValues& own);

// The design with the own values put over the calculation's numbers: the turns (and so n, the
// flux density the core sees and the window fill of the same wires), Lm from the turns and the
// inductance factor (or as given), Lr as given. Cr, the supplies, the output, the timing and the
// wires stay as designed; so does the turns ratio the design aimed at, against which the check
// judges the one tried. A design that did not compute is returned as it is.
DesignNumbers WithOwnValues(DesignNumbers design, const OwnValues& own);

// The kinds of own values: the turns, how Lm comes about (a gap, an AL or Lm itself: one choice),
// and Lr. Whether a set gives a value of each kind.
bool GivesTurns(const OwnValues& own);
bool GivesMagnetising(const OwnValues& own);
bool GivesLr(const OwnValues& own);

// Values given now put over values kept before, kind by kind: a kind given replaces the kept
// values of that kind (a given AL the kept gap too).
OwnValues OwnValuesOver(const OwnValues& kept, const OwnValues& given);

}  // namespace zaverin::analysis
