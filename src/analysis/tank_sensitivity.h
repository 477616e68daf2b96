// The exact derivatives of the tank's half-period (see HalfWaveSensitivity): the transition
// matrix of each rectifier state's closed form and the saltation matrix at each change of state.
// Used by the half-period's propagation; not for use outside the tank model.
#pragma once

#include <array>

#include "analysis/tank_closed_form.h"
#include "analysis/tank_model.h"

namespace zaverin::analysis {

ZMatrix Identity();
ZMatrix Product(const ZMatrix& a, const ZMatrix& b);

// +1 in forward conduction, -1 otherwise.
double Sign(Mode mode);

// d z(tau) / d z(0) within one state.
ZMatrix Transition(const Tank& tank, Mode mode, const ModeSolution& m, double tau);

// dz/dt in a state.
std::array<double, kZ> Rate(const Tank& tank, Mode mode, const TankState& x);

// Sets iLm to iLr: the rectifier stops conducting (or starts the half-period off).
ZMatrix ResetToOff();

// The saltation matrix of a change of state `from` -> `to` at state x (before the reset `h`).
ZMatrix Saltation(const Tank& tank, Mode from, Mode to, const TankState& before,
                  const TankState& after, const ZMatrix& h);

}  // namespace zaverin::analysis
