// The resonant tank of the half-bridge as it really runs: a square wave of +-U1 drives Lr and Cr
// in series into the primary, Lm lies across the primary of an ideal transformer, and the
// rectifier clamps the primary at +-Vclamp while it conducts. Each rectifier state is a linear
// circuit with a closed-form solution; the periodic steady state is found by Newton shooting on
// the half-wave symmetry x(T/2) = -x(0) (steady_state.h), and the waveform is measured in
// wave_measures.h. This header holds the circuit and one half-period's propagation. SI units
// throughout.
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
};

struct TankState {
    double iLr = 0;  // A
    double vCr = 0;  // V
    double iLm = 0;  // A
};

// Rectifier state: conducting forwards (primary at +Vclamp), off (Lm carries the tank current),
// conducting backwards (-Vclamp).
enum class Mode : char { Positive = 'P', Off = 'O', Negative = 'N' };

struct Segment {
    Mode mode = Mode::Off;
    double t0 = 0;  // s, from the start of the positive half-period
    double t1 = 0;
    TankState x0;  // state at t0
};

inline constexpr int kMaxSegments = 32;

// One positive half-period (input at +U1) from a given state.
struct HalfWave {
    bool ok = false;  // false when the rectifier changed state more often than kMaxSegments
    int count = 0;
    std::array<Segment, kMaxSegments> segments{};
    TankState end;
};

// Derivatives of one half-period, for Newton's method: the augmented state z = (iLr, vCr, iLm,
// q, Vclamp), q the charge through the primary
// of the rectifier (the integral of |iLr - iLm|), Vclamp carried as a constant. Each rectifier
// state is linear in z, so the map over a state is affine with the transition matrix of its closed
// form; at a change of state the event time moves with the start, which the saltation matrix
// accounts for.
inline constexpr int kZ = 5;
enum ZIndex : int { kZi = 0, kZv = 1, kZm = 2, kZq = 3, kZc = 4 };
using ZMatrix = std::array<std::array<double, kZ>, kZ>;
struct HalfWaveSensitivity {
    ZMatrix dz{};                    // d z(end) / d z(0), z(0) with q = 0
    std::array<double, kZ> dHalf{};  // d z(end) / d (length of the half-period)
    double charge = 0;               // q at the end, C
};

HalfWave Propagate(const Tank& tank, const TankState& x0, double half,
                   HalfWaveSensitivity* sensitivity = nullptr);

// The state at time t within a segment (t0 <= t <= t1).
TankState StateAt(const Tank& tank, const Segment& segment, double t);

// Current through the ideal transformer's primary, iLr - iLm, at time t of a segment.
double PrimaryLoadCurrent(const Tank& tank, const Segment& segment, double t);

// Primary voltage (across Lm) at time t of a segment: what the core's flux follows.
double PrimaryVoltage(const Tank& tank, const Segment& segment, double t);

}  // namespace zaverin::analysis
