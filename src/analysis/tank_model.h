// The resonant tank of the half-bridge as it really runs: the switch node drives Lr and Cr in
// series into the primary, Lm lies across the primary of an ideal transformer, and the rectifier
// clamps the primary at +-Vclamp while it conducts. While a transistor conducts the node sits at
// +-U1 (about the supply's middle); in the dead time after each turn-off both are off, and the node
// is the two transistors' output capacitances (Cnode) in the tank's loop, swinging between the
// rails and clamped there by the body diodes until the next gate turns on (a node that has not
// arrived jumps to the rail then: hard switching). Each segment (a rectifier state with a node
// state) is a linear circuit with a closed-form solution; the periodic steady state is found by
// Newton shooting on the half-wave symmetry x(T/2) = -x(0) (steady_state.h), and the waveform is
// measured in wave_measures.h. This header holds the circuit and one half-period's propagation. SI
// units throughout.
#pragma once

#include <array>

namespace zaverin::analysis {

struct Tank {
    double U1 = 0;      // amplitude of the square wave, V
    double Lr = 0;      // H
    double Cr = 0;      // F
    double Lm = 0;      // H
    double n = 1;       // turns ratio N1/N2 (of one winding half for a centre tap)
    double Vclamp = 0;  // primary voltage while the rectifier conducts: n * (U2 + diode drops), V
    // The dead time after each turn-off (s) and the switch node's capacitance meanwhile (F: both
    // transistors' Coss, which charge and discharge together). With either zero the node is the
    // ideal square wave of +-U1.
    double dead = 0;
    double Cnode = 0;
};

// Whether the tank has the switch node's transition in its dead time.
inline bool HasTransition(const Tank& tank) {
    return tank.dead > 0 && tank.Cnode > 0;
}

struct TankState {
    double iLr = 0;  // A
    double vCr = 0;  // V
    double iLm = 0;  // A
    // The switch node about the supply's middle, V: -U1 at the start of the positive half-period
    // (the low side has just turned off), +U1 once the high side conducts. The propagation sets
    // it; a start state's is not read.
    double vSw = 0;
};

// Rectifier state: conducting forwards (primary at +Vclamp), off (Lm carries the tank current),
// conducting backwards (-Vclamp).
enum class Mode : char { Positive = 'P', Off = 'O', Negative = 'N' };

// The switch node's state: driven to +U1 by the high side after its gate has turned on; in the
// dead time clamped at -U1 by the low side's body diode, swinging freely on Cnode, or clamped at
// +U1 by the high side's body diode.
enum class Node : char { Driven = 'D', LowDiode = 'L', Swing = 'S', HighDiode = 'H' };

struct Segment {
    Mode mode = Mode::Off;
    Node node = Node::Driven;
    double t0 = 0;  // s, from the start of the positive half-period
    double t1 = 0;
    TankState x0;  // state at t0
};

inline constexpr int kMaxSegments = 32;

// One positive half-period (the high side's turn-off transition, then its conduction) from a
// given state.
struct HalfWave {
    bool ok = false;  // false when the segments outnumber kMaxSegments (or the dead time fills it)
    int count = 0;
    std::array<Segment, kMaxSegments> segments{};
    TankState end;
    // The high side's turn-on (only with a transition): where the node was when its gate turned
    // on, the voltage then left across it (0 with zero-voltage switching), and when the node last
    // arrived at the upper rail (s from the start; NaN when it is not there at the turn-on).
    Node atTurnOn = Node::Driven;
    double vLeft = 0;
    double tRail = 0;
};

// Derivatives of one half-period, for Newton's method: the augmented state z = (iLr, vCr, iLm,
// q, Vclamp, vSw), q the charge through the primary of the rectifier (the integral of
// |iLr - iLm|), Vclamp carried as a constant, vSw the switch node (which moves only while it
// swings). Each segment is linear in z, so the map over it is affine with the transition matrix of
// its closed form; at a change of state the event time moves with the start, which the saltation
// matrix accounts for. The gate's turn-on is at a fixed time: it only resets the node.
inline constexpr int kZ = 6;
enum ZIndex : int { kZi = 0, kZv = 1, kZm = 2, kZq = 3, kZc = 4, kZs = 5 };
using ZMatrix = std::array<std::array<double, kZ>, kZ>;
struct HalfWaveSensitivity {
    // d z(end) / d z(0), z(0) with q = 0; the column of the node is zero (the propagation sets
    // the node at the start itself).
    ZMatrix dz{};
    std::array<double, kZ> dHalf{};  // d z(end) / d (length of the half-period)
    double charge = 0;               // q at the end, C
};

HalfWave Propagate(const Tank& tank, const TankState& x0, double half,
                   HalfWaveSensitivity* sensitivity = nullptr);

// The state at time t within a segment (t0 <= t <= t1).
TankState StateAt(const Tank& tank, const Segment& segment, double t);

// Current through the ideal transformer's primary, iLr - iLm, at time t of a segment.
double PrimaryLoadCurrent(const Tank& tank, const Segment& segment, double t);

// Zero-voltage switching as the switch node shows it, signed: with the node at the rail when the
// gate turns on, the part of the dead time left after its arrival (0 to 1); without, minus the
// voltage left across the transistor as a part of the supply's swing 2 U1 (-1 to 0). Without a
// transition, the turn-off current -iLr(0) (A): positive where it has the sign that swings the
// node.
double ZvsMeasure(const Tank& tank, const HalfWave& wave);

// The dead time (s) in which the node would reach the rail from this half-period's start: where
// the node still swings towards the rail at the turn-on, a longer dead time helps; NaN where it
// does not (the tank current reverses before the node arrives, or no transition).
double DeadTimeNeeded(const Tank& tank, const HalfWave& wave, const TankState& start);

// Primary voltage (across Lm) at time t of a segment: what the core's flux follows.
double PrimaryVoltage(const Tank& tank, const Segment& segment, double t);

}  // namespace zaverin::analysis
