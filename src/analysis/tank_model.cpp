#include "analysis/tank_model.h"

#include <cmath>
#include <limits>

#include "analysis/tank_closed_form.h"
#include "analysis/tank_sensitivity.h"

namespace zaverin::analysis {

HalfWave Propagate(const Tank& tank, const TankState& start, double half,
                   HalfWaveSensitivity* sensitivity) {
    HalfWave wave;
    if (!(half > 0 && std::isfinite(half))) return wave;
    // The dead time ends with the high side's gate: a dead time as long as the half-period
    // leaves it no conduction.
    const bool transition = HasTransition(tank);
    if (transition && !(tank.dead < half)) return wave;
    TankState x = start;
    // The node starts at the low rail, where the low side held it; without a transition the
    // high side drives it from the start.
    x.vSw = transition ? -tank.U1 : tank.U1;
    const double d = x.iLr - x.iLm;
    const double tol = 1e-13 * (std::abs(x.iLr) + std::abs(x.iLm));
    Mode mode;
    if (d > tol) {
        mode = Mode::Positive;
    } else if (d < -tol) {
        mode = Mode::Negative;
    } else {
        mode = ModeAtZeroCurrent(tank, x.vSw, x.vCr);
        if (mode == Mode::Off) x.iLm = x.iLr;
    }
    // A tank current out of the node (iLr < 0) lifts it off the low rail at once; into it, the
    // low side's body diode holds it there until the current reverses.
    Node node = !transition ? Node::Driven : x.iLr < 0 ? Node::Swing : Node::LowDiode;
    if (transition) wave.tRail = std::numeric_limits<double>::quiet_NaN();
    ZMatrix acc = mode == Mode::Off ? ResetToOff() : Identity();
    double charge = 0;
    double t = 0;
    while (true) {
        if (wave.count == kMaxSegments) return wave;
        // A segment of the dead time lasts at most until the gate turns on.
        const double until = node == Node::Driven ? half : tank.dead;
        const ModeSolution m = SolutionOf(tank, mode, node);
        SegmentEnd why = SegmentEnd::Span;
        const double tau = EndOfMode(tank, mode, node, m, x, until - t, &why);
        if (!(tau >= 0)) return wave;
        Segment& seg = wave.segments[static_cast<std::size_t>(wave.count++)];
        seg.mode = mode;
        seg.node = node;
        seg.t0 = t;
        seg.x0 = x;
        const double t1 = tau >= until - t ? until : t + tau;
        seg.t1 = t1;
        const TankState before = x;
        const double tauSeg = t1 - t;
        const double c = std::cos(m.w * tauSeg), s = std::sin(m.w * tauSeg);
        x = Evolve(m, x, tauSeg, c, s);
        if (sensitivity) {
            AccumulateTransition(tank, mode, m, tauSeg, c, s, acc);
            if (mode != Mode::Off) {
                charge += Sign(mode) * (tank.Cr * (x.vCr - before.vCr) -
                                        (before.iLm * tauSeg + 0.5 * m.slope * tauSeg * tauSeg));
            }
        }
        t = t1;
        if (t >= until) {
            if (node == Node::Driven) break;
            // The high side's gate turns on: into a node at the rail (its body diode conducting)
            // without loss; else the transistor discharges what is left, and the node jumps.
            wave.atTurnOn = node;
            wave.vLeft = node == Node::HighDiode ? 0 : tank.U1 - x.vSw;
            if (node != Node::HighDiode) wave.tRail = std::numeric_limits<double>::quiet_NaN();
            node = Node::Driven;
            x.vSw = tank.U1;
            if (sensitivity) acc[kZs] = {};  // held: the node no longer depends on the start
            // The node's jump can put the primary's voltage past the clamp at once: the rectifier
            // starts to conduct at that fixed instant.
            if (mode == Mode::Off) mode = ModeAtZeroCurrent(tank, x.vSw, x.vCr);
            continue;
        }
        const Mode previous = mode;
        const Node previousNode = node;
        const TankState atEvent = x;
        ZMatrix h = Identity();
        std::array<double, kZ> g{};
        if (why == SegmentEnd::Node) {
            if (node == Node::Swing) {
                // At a rail its body diode takes the current.
                const bool upper = x.vSw > 0;
                node = upper ? Node::HighDiode : Node::LowDiode;
                x.vSw = upper ? tank.U1 : -tank.U1;
                if (upper) wave.tRail = t;
                h = HoldNode();
            } else {
                node = Node::Swing;  // the diode's current has reversed: the node leaves the rail
            }
            g = NodeEventGradient(previousNode);
        } else {
            const double vNode = node == Node::Swing ? x.vSw : NodeVoltage(tank, node);
            if (mode == Mode::Off) {
                const double vp = OffPrimaryVoltage(tank, vNode, x.vCr);
                mode = vp > 0 ? Mode::Positive : Mode::Negative;
            } else {
                x.iLm = x.iLr;  // the rectifier current has reached zero
                mode = ModeAtZeroCurrent(tank, vNode, x.vCr);
                if (mode == seg.mode) mode = Mode::Off;  // a grazing touch ends in the off state
                h = ResetToOff();
            }
            g = RectifierEventGradient(tank, previous, mode, previousNode);
        }
        if (sensitivity) {
            Accumulate(Saltation(g, Rate(tank, previous, previousNode, atEvent),
                                 Rate(tank, mode, node, x), h),
                       acc);
        }
    }
    wave.end = x;
    wave.ok = true;
    if (sensitivity) {
        sensitivity->dz = acc;
        for (auto& row : sensitivity->dz) row[kZs] = 0;
        sensitivity->dHalf = Rate(tank, mode, Node::Driven, x);
        sensitivity->charge = charge;
    }
    return wave;
}

TankState StateAt(const Tank& tank, const Segment& segment, double t) {
    return Evolve(SolutionOf(tank, segment.mode, segment.node), segment.x0, t - segment.t0);
}

double PrimaryLoadCurrent(const Tank& tank, const Segment& segment, double t) {
    if (segment.mode == Mode::Off) return 0;
    const TankState x = StateAt(tank, segment, t);
    return x.iLr - x.iLm;
}

double ZvsMeasure(const Tank& tank, const HalfWave& wave) {
    if (!HasTransition(tank)) return wave.count > 0 ? -wave.segments[0].x0.iLr : 0;
    if (wave.atTurnOn == Node::HighDiode) return (tank.dead - wave.tRail) / tank.dead;
    return -wave.vLeft / (2 * tank.U1);
}

double DeadTimeNeeded(const Tank& tank, const HalfWave& wave, const TankState& start) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    if (!HasTransition(tank) || !wave.ok || wave.atTurnOn == Node::HighDiode) return none;
    // The node must still be on its way up with the current that lifts it.
    const Segment* last = nullptr;
    for (int k = 0; k < wave.count; ++k) {
        const Segment& seg = wave.segments[static_cast<std::size_t>(k)];
        if (seg.node != Node::Driven) last = &seg;
    }
    if (!last || last->node != Node::Swing || !(StateAt(tank, *last, last->t1).iLr < 0)) {
        return none;
    }
    // The same start with longer dead times, up to most of the half-period: the first where the
    // node arrives at the rail before the gate says when it arrives.
    const double half = wave.segments[static_cast<std::size_t>(wave.count - 1)].t1;
    Tank longer = tank;
    for (double factor = 1.25; factor * tank.dead < 0.9 * half; factor *= 1.25) {
        longer.dead = factor * tank.dead;
        const HalfWave w = Propagate(longer, start, half);
        if (!w.ok) return none;
        if (w.atTurnOn == Node::HighDiode) return w.tRail;
        const Segment* at = nullptr;
        for (int k = 0; k < w.count; ++k) {
            const Segment& seg = w.segments[static_cast<std::size_t>(k)];
            if (seg.node != Node::Driven) at = &seg;
        }
        // The current has reversed before the node arrived.
        if (!at || at->node != Node::Swing || !(StateAt(longer, *at, at->t1).iLr < 0)) {
            return none;
        }
    }
    return none;
}

double PrimaryVoltage(const Tank& tank, const Segment& segment, double t) {
    switch (segment.mode) {
        case Mode::Positive:
            return tank.Vclamp;
        case Mode::Negative:
            return -tank.Vclamp;
        case Mode::Off: {
            // The same current in Lr and Lm: Lm's share of what lies between the node and Cr.
            const TankState x = StateAt(tank, segment, t);
            const double vNode =
                segment.node == Node::Swing ? x.vSw : NodeVoltage(tank, segment.node);
            return OffPrimaryVoltage(tank, vNode, x.vCr);
        }
    }
    return 0;
}

}  // namespace zaverin::analysis
