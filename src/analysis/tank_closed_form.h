// The closed-form solution of one rectifier state of the tank (an LC circuit driven by a constant
// voltage, with Lm either in series or across a held primary) and the instant the state ends.
// Shared by the half-period's propagation, the waveform's measures and the losses' sampling of
// the waveform; not for use outside the analyses of the tank.
#pragma once

#include "analysis/tank_model.h"

namespace zaverin::analysis {

// The closed-form solution of one segment: i and v of an LC circuit (angular frequency w,
// impedance Z) driven by E, and iLm either equal to i (off) or a ramp of the given slope. With the
// node held at V, v is vCr and E is V less the primary's clamp. While the node swings, v is
// vCr - vSw across the series of Cr and Cnode (Ceq) and E the clamp alone; of a change of v, the
// part a = Ceq/Cr falls on Cr and b = Ceq/Cnode on the node (a + b = 1).
struct ModeSolution {
    double w = 0, Z = 0, E = 0, slope = 0;
    bool off = false;
    bool swing = false;
    double a = 1, b = 0;
    double V = 0;  // the node's voltage while held
};

ModeSolution SolutionOf(const Tank& tank, Mode mode, Node node = Node::Driven);

// The node's voltage while it is held in that state (the swing's is its own).
double NodeVoltage(const Tank& tank, Node node);

// The state tau seconds after x0 within one segment.
TankState Evolve(const ModeSolution& m, const TankState& x0, double tau);
// The same with c = cos(w tau) and s = sin(w tau) already at hand.
TankState Evolve(const ModeSolution& m, const TankState& x0, double tau, double c, double s);

// Primary voltage (across Lm) while the rectifier is off, with the node at vNode.
double OffPrimaryVoltage(const Tank& tank, double vNode, double vCr);

// The state that follows an Off interval or starts the half-period with the rectifier current at
// zero: the primary voltage the off circuit would have decides.
Mode ModeAtZeroCurrent(const Tank& tank, double vNode, double vCr);

// What ends a segment: the rectifier changing state, or the node arriving at a rail (swing) or
// its diode's current reversing (a clamp in the dead time).
enum class SegmentEnd { Span, Rectifier, Node };

// Time (relative to the segment's start) at which the segment ends, or `span` when it lasts; NaN
// where no end can be found (a span far longer than any searched half-period). `end` says why.
double EndOfMode(const Tank& tank, Mode mode, Node node, const ModeSolution& m, const TankState& x0,
                 double span, SegmentEnd* end = nullptr);

}  // namespace zaverin::analysis
