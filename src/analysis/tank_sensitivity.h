// The exact derivatives of the tank's half-period (see HalfWaveSensitivity): the transition
// matrix of each rectifier state's closed form and the saltation matrix at each change of state.
// Used by the half-period's propagation; not for use outside the tank model.
#pragma once

#include <array>

#include "analysis/tank_closed_form.h"
#include "analysis/tank_model.h"

namespace zaverin::analysis {

ZMatrix Identity();
// acc = a acc for the half-period's accumulated derivatives, `a` a segment's transition matrix
// or an event's saltation matrix, which all keep Vclamp's row the unit row: the same sums as
// the product's, Vclamp's row left as it is.
void Accumulate(const ZMatrix& a, ZMatrix& acc);

// acc = Transition(tank, mode, m, tau, c, s) acc, the same sums with only the nonzero terms of
// a segment with the node held (the most of a half-period).
void AccumulateTransition(const Tank& tank, Mode mode, const ModeSolution& m, double tau, double c,
                          double s, ZMatrix& acc);

// +1 in forward conduction, -1 otherwise.
double Sign(Mode mode);

// d z(tau) / d z(0) within one segment.
ZMatrix Transition(const Tank& tank, Mode mode, const ModeSolution& m, double tau);
// The same with c = cos(w tau) and s = sin(w tau) already at hand.
ZMatrix Transition(const Tank& tank, Mode mode, const ModeSolution& m, double tau, double c,
                   double s);

// dz/dt in a segment.
std::array<double, kZ> Rate(const Tank& tank, Mode mode, Node node, const TankState& x);

// Sets iLm to iLr: the rectifier stops conducting (or starts the half-period off).
ZMatrix ResetToOff();
// Holds the node at a rail: its voltage no longer depends on the start.
ZMatrix HoldNode();

// The gradients of the event functions (their signs do not matter): the rectifier changing state
// from `from` to `to` with the node in `node`; the node arriving at a rail (from a swing) or its
// diode's current reversing (from a clamp).
std::array<double, kZ> RectifierEventGradient(const Tank& tank, Mode from, Mode to, Node node);
std::array<double, kZ> NodeEventGradient(Node from);

// The saltation matrix of an event with gradient g, rates fa before and fb after it, and the reset
// h applied at it.
ZMatrix Saltation(const std::array<double, kZ>& g, const std::array<double, kZ>& fa,
                  const std::array<double, kZ>& fb, const ZMatrix& h);

}  // namespace zaverin::analysis
