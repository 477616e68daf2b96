// Winding wires: a desired diameter brought to a standard one, and the strand diameter and count
// that carry a winding's current with the skin effect counted.
#pragma once

#include <string>

#include "calc/records.h"

namespace zaverin {

struct WireChoiceResult {
    // The text that replaces the desired diameter's field: points for commas, no trailing zeros,
    // or the chosen standard diameter when it differs from the desired one.
    std::string text;
    // The chosen wire; -1 when the wire table is empty.
    int index = -1;
    // The replacement message, empty when the desired diameter is standard (or was above the
    // largest wire, which is taken without a message).
    std::string message;
};

// Brings a desired diameter (mm, as typed) to the next standard diameter not below it. With an
// empty wire table nothing is chosen and only the text is normalised.
WireChoiceResult WireChoice(const std::string& desired, const WireTable& wires);

// What the winding needs of its wire.
struct StrandNeed {
    double current = 0;  // rms current, A
    double j = 0;        // current density, A/mm^2
    double delta = 0;    // skin depth, mm
    double Askin = 0;    // pi * delta^2, mm^2
};

struct StrandChoice {
    bool found = false;        // false only with an empty wire table
    std::string diameterText;  // DiameterText of the strand's diameter
    double strands = 0;        // a whole number, at least 1 (may be infinite for a zero j)
    double area = 0;           // copper area of one strand, mm^2
};

// yesD: the strand is the wire wireIndex chosen from the desired diameter, and the count covers
// the current with up to 10 % over a whole number of strands. Otherwise automatic: as many strands
// as the skin depth needs, each the next standard diameter that carries its share; when no
// standard wire is large enough, the largest with enough strands to carry the current.
StrandChoice StrandSelect(const WireTable& wires, bool yesD, int wireIndex, const StrandNeed& need);

// "%s x %.0f" of the strand's diameter text and count; empty when no wire was found.
std::string WireText(const StrandChoice& choice);

}  // namespace zaverin
