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

ModeSolution SolutionOf(const Tank& tank, Mode mode) {
    ModeSolution m;
    if (mode == Mode::Off) {
        const double L = tank.Lr + tank.Lm;
        m.w = 1 / std::sqrt(L * tank.Cr);
        m.Z = std::sqrt(L / tank.Cr);
        m.E = tank.U1;
        m.off = true;
        return m;
    }
    m.w = 1 / std::sqrt(tank.Lr * tank.Cr);
    m.Z = std::sqrt(tank.Lr / tank.Cr);
    const double sign = mode == Mode::Positive ? 1.0 : -1.0;
    m.E = tank.U1 - sign * tank.Vclamp;
    m.slope = sign * tank.Vclamp / tank.Lm;
    return m;
}

TankState Evolve(const ModeSolution& m, const TankState& x0, double tau) {
    const double c = std::cos(m.w * tau);
    const double s = std::sin(m.w * tau);
    TankState x;
    x.iLr = x0.iLr * c + (m.E - x0.vCr) / m.Z * s;
    x.vCr = m.E - (m.E - x0.vCr) * c + m.Z * x0.iLr * s;
    x.iLm = m.off ? x.iLr : x0.iLm + m.slope * tau;
    return x;
}

double OffPrimaryVoltage(const Tank& tank, double vCr) {
    return tank.Lm / (tank.Lr + tank.Lm) * (tank.U1 - vCr);
}

Mode ModeAtZeroCurrent(const Tank& tank, double vCr) {
    const double vp = OffPrimaryVoltage(tank, vCr);
    if (vp >= tank.Vclamp) return Mode::Positive;
    if (vp <= -tank.Vclamp) return Mode::Negative;
    return Mode::Off;
}

double EndOfMode(const Tank& tank, Mode mode, const ModeSolution& m, const TankState& x0,
                 double span) {
    // Within the state every quantity is A cos(w tau) + B sin(w tau) + C + D tau. The margin of
    // the state and its rate follow from the sinusoid's phase.
    const double b = (m.E - x0.vCr) / m.Z;  // iLr = i0 cos + b sin
    const double k = tank.Lm / (tank.Lr + tank.Lm);
    auto margin = [&](double c, double s, double tau, double* rate) {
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
                // vp = k (U1 - vCr), vCr = E - (E - v0) cos + Z i0 sin.
                const double vCr = m.E - m.Z * b * c + m.Z * x0.iLr * s;
                const double vp = k * (tank.U1 - vCr);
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
    auto exact = [&](double tau, double* rate) {
        return margin(std::cos(m.w * tau), std::sin(m.w * tau), tau, rate);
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
                    if (ft < 0) return tau;
                    break;
                }
                tau = next;
            }
            // The state ends just past the crossing, where the margin has changed sign: the next
            // state starts from there.
            for (double d = tol; lo + d < hi; d *= 4) {
                if (exact(lo + d, nullptr) < 0) return lo + d;
            }
            return hi;
        }
        if (bEnd >= span) return span;
        a = bEnd;
        fa = fb;
    }
}

}  // namespace zaverin::analysis
