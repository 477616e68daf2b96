#include "analysis/tank_closed_form.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zaverin::analysis {

namespace {

constexpr double kPi = 3.141592653589793;

// Samples of one state at most: a half-period of the lowest frequency searched spans a few
// resonant periods of 24 samples each.
constexpr double kMaxSamples = 16384;

}  // namespace

ModeSolution SolutionOf(const Tank& tank, Mode mode, Node node) {
    ModeSolution m;
    if (node == Node::Swing) {
        // Cr and the node in series: Ceq; the node takes the part Cr / (Cr + Cnode) of a change.
        const double Ceq = tank.Cr * tank.Cnode / (tank.Cr + tank.Cnode);
        m.swing = true;
        m.a = tank.Cnode / (tank.Cr + tank.Cnode);
        m.b = tank.Cr / (tank.Cr + tank.Cnode);
        const double L = mode == Mode::Off ? tank.Lr + tank.Lm : tank.Lr;
        m.w = 1 / std::sqrt(L * Ceq);
        m.Z = std::sqrt(L / Ceq);
        if (mode == Mode::Off) {
            m.E = 0;
            m.off = true;
            return m;
        }
        const double sign = mode == Mode::Positive ? 1.0 : -1.0;
        m.E = -sign * tank.Vclamp;
        m.slope = sign * tank.Vclamp / tank.Lm;
        return m;
    }
    const double V = NodeVoltage(tank, node);
    m.V = V;
    if (mode == Mode::Off) {
        const double L = tank.Lr + tank.Lm;
        m.w = 1 / std::sqrt(L * tank.Cr);
        m.Z = std::sqrt(L / tank.Cr);
        m.E = V;
        m.off = true;
        return m;
    }
    m.w = 1 / std::sqrt(tank.Lr * tank.Cr);
    m.Z = std::sqrt(tank.Lr / tank.Cr);
    const double sign = mode == Mode::Positive ? 1.0 : -1.0;
    m.E = V - sign * tank.Vclamp;
    m.slope = sign * tank.Vclamp / tank.Lm;
    return m;
}

double NodeVoltage(const Tank& tank, Node node) {
    return node == Node::LowDiode ? -tank.U1 : tank.U1;
}

TankState Evolve(const ModeSolution& m, const TankState& x0, double tau) {
    return Evolve(m, x0, tau, std::cos(m.w * tau), std::sin(m.w * tau));
}

TankState Evolve(const ModeSolution& m, const TankState& x0, double tau, double c, double s) {
    TankState x;
    if (m.swing) {
        const double y0 = x0.vCr - x0.vSw;
        const double dy = (m.E - y0) * (1 - c) + m.Z * x0.iLr * s;
        x.iLr = x0.iLr * c + (m.E - y0) / m.Z * s;
        x.vCr = x0.vCr + m.a * dy;
        x.vSw = x0.vSw - m.b * dy;
        x.iLm = m.off ? x.iLr : x0.iLm + m.slope * tau;
        return x;
    }
    x.iLr = x0.iLr * c + (m.E - x0.vCr) / m.Z * s;
    x.vCr = m.E - (m.E - x0.vCr) * c + m.Z * x0.iLr * s;
    x.iLm = m.off ? x.iLr : x0.iLm + m.slope * tau;
    x.vSw = x0.vSw;
    return x;
}

double OffPrimaryVoltage(const Tank& tank, double vNode, double vCr) {
    return tank.Lm / (tank.Lr + tank.Lm) * (vNode - vCr);
}

Mode ModeAtZeroCurrent(const Tank& tank, double vNode, double vCr) {
    const double vp = OffPrimaryVoltage(tank, vNode, vCr);
    if (vp >= tank.Vclamp) return Mode::Positive;
    if (vp <= -tank.Vclamp) return Mode::Negative;
    return Mode::Off;
}

double EndOfMode(const Tank& tank, Mode mode, Node node, const ModeSolution& m, const TankState& x0,
                 double span, SegmentEnd* end) {
    // Within the segment every quantity is A cos(w tau) + B sin(w tau) + C + D tau. The margin of
    // the segment and its rate follow from the sinusoid's phase.
    const double v0 = m.swing ? x0.vCr - x0.vSw : x0.vCr;
    const double b = (m.E - v0) / m.Z;  // iLr = i0 cos + b sin
    const double k = tank.Lm / (tank.Lr + tank.Lm);
    // The node's own margin, where it has one: the distance to the nearer rail while it swings,
    // the diode's current while it is clamped in the dead time.
    auto nodeMargin = [&](double c, double s, double* rate) {
        const double i = x0.iLr * c + b * s;
        const double di = m.w * (b * c - x0.iLr * s);
        switch (node) {
            case Node::Driven:
                break;
            case Node::LowDiode:
                if (rate) *rate = di;
                return i;
            case Node::HighDiode:
                if (rate) *rate = -di;
                return -i;
            case Node::Swing: {
                // vSw = vSw0 - b (v - v0), v = E - Z b' cos + Z i0 sin.
                const double v = m.E - m.Z * b * c + m.Z * x0.iLr * s;
                const double vSw = x0.vSw - m.b * (v - v0);
                const double dvSw = -m.b * m.Z * m.w * (b * s + x0.iLr * c);
                if (tank.U1 - vSw <= vSw + tank.U1) {
                    if (rate) *rate = -dvSw;
                    return tank.U1 - vSw;
                }
                if (rate) *rate = dvSw;
                return vSw + tank.U1;
            }
        }
        return std::numeric_limits<double>::infinity();
    };
    auto rectifierMargin = [&](double c, double s, double tau, double* rate) {
        const double i = x0.iLr * c + b * s;
        const double di = m.w * (b * c - x0.iLr * s);
        switch (mode) {
            case Mode::Positive:
            case Mode::Negative: {
                const double sg = mode == Mode::Positive ? 1.0 : -1.0;
                if (rate) *rate = sg * (di - m.slope);
                return sg * (i - x0.iLm - m.slope * tau);
            }
            case Mode::Off: {
                // vp = k (V - vCr) with the node held at V, vCr = E - (E - v0) cos + Z i0 sin;
                // while it swings vp = -k v, v = vCr - vSw the same sinusoid.
                const double v = m.E - m.Z * b * c + m.Z * x0.iLr * s;
                const double vp = m.swing ? -k * v : k * (m.V - v);
                const double dvp = -k * m.Z * m.w * (b * s + x0.iLr * c);
                if (tank.Vclamp - vp <= tank.Vclamp + vp) {
                    if (rate) *rate = -dvp;
                    return tank.Vclamp - vp;
                }
                if (rate) *rate = dvp;
                return tank.Vclamp + vp;
            }
        }
        return 0.0;
    };
    auto margin = [&](double c, double s, double tau, double* rate) {
        const double r = rectifierMargin(c, s, tau, rate);
        if (node == Node::Driven) return r;
        double nodeRate = 0;
        const double g = nodeMargin(c, s, rate ? &nodeRate : nullptr);
        if (g < r) {
            if (rate) *rate = nodeRate;
            return g;
        }
        return r;
    };
    // The sinusoid at the latest instant evaluated exactly: the end is found there.
    double lastTau = std::numeric_limits<double>::quiet_NaN(), lastC = 1, lastS = 0;
    auto sinusoidAt = [&](double tau, double& c, double& s) {
        if (tau == lastTau) {
            c = lastC;
            s = lastS;
            return;
        }
        c = std::cos(m.w * tau);
        s = std::sin(m.w * tau);
        lastTau = tau;
        lastC = c;
        lastS = s;
    };
    // Why the segment ends at tau (just past a crossing).
    auto reason = [&](double tau) {
        if (!end) return;
        if (node == Node::Driven) {
            *end = SegmentEnd::Rectifier;
            return;
        }
        double c, s;
        sinusoidAt(tau, c, s);
        *end = nodeMargin(c, s, nullptr) < rectifierMargin(c, s, tau, nullptr)
                   ? SegmentEnd::Node
                   : SegmentEnd::Rectifier;
    };
    if (end) *end = SegmentEnd::Span;
    auto exact = [&](double tau, double* rate) {
        double c, s;
        sinusoidAt(tau, c, s);
        return margin(c, s, tau, rate);
    };
    // Sampling at a 24th of the state's own resonant period brackets every crossing of a
    // sinusoid (plus a ramp) except a grazing touch; the samples advance by rotation.
    const double h = std::min(span, 2 * kPi / m.w / 24);
    // A span of more samples than any half-period of the searched frequencies needs (or a state
    // without a finite resonant period, or no finite span) has no end found here: NaN.
    if (!(span / h <= kMaxSamples) || !std::isfinite(m.w))
        return std::numeric_limits<double>::quiet_NaN();
    const double ch = std::cos(m.w * h), sh = std::sin(m.w * h);
    double c = 1, s = 0;
    double a = 0;
    double fa = std::max(margin(1, 0, 0, nullptr), 0.0);
    for (int n = 1;; ++n) {
        const double t = n * h;
        double fb;
        double bEnd;
        if (t >= span) {
            bEnd = span;
            fb = exact(span, nullptr);
        } else {
            const double cn = c * ch - s * sh;
            s = s * ch + c * sh;
            c = cn;
            bEnd = t;
            fb = margin(c, s, t, nullptr);
        }
        if (fb < 0) {
            // Newton's method kept inside the bracket, bisection where it would leave it.
            double lo = a, hi = bEnd;
            double tau = fa / (fa - fb) * (hi - lo) + lo;
            // A segment of the dead time starts on its node's border (the node just off a rail):
            // a margin of zero there is no crossing.
            if (node != Node::Driven && !(tau > lo)) tau = 0.5 * (lo + hi);
            const double tol = 1e-15 * span + 1e-18;
            for (int it = 0; it < 100 && hi - lo > tol; ++it) {
                double rate = 0;
                const double ft = exact(tau, &rate);
                if (ft < 0) {
                    hi = tau;
                } else {
                    lo = tau;
                }
                double next = rate != 0 ? tau - ft / rate : 0.5 * (lo + hi);
                if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
                if (ft == 0 || std::abs(next - tau) <= tol) {
                    // Converged from past the crossing: that point already lies just past it.
                    if (ft < 0) {
                        reason(tau);
                        return tau;
                    }
                    break;
                }
                tau = next;
            }
            // The state ends just past the crossing, where the margin has changed sign: the next
            // state starts from there.
            for (double d = tol; lo + d < hi; d *= 4) {
                if (exact(lo + d, nullptr) < 0) {
                    reason(lo + d);
                    return lo + d;
                }
            }
            reason(hi);
            return hi;
        }
        if (bEnd >= span) return span;
        a = bEnd;
        fa = fb;
    }
}

}  // namespace zaverin::analysis
