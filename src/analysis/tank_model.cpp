#include "analysis/tank_model.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <optional>

#include "analysis/newton.h"

namespace zaverin::analysis {

namespace {

constexpr double kPi = 3.141592653589793;

// The closed-form solution of one rectifier state: i and v of an LC circuit (angular frequency
// w, impedance Z) driven by E, and iLm either equal to i (off) or a ramp of the given slope.
struct ModeSolution {
    double w = 0, Z = 0, E = 0, slope = 0;
    bool off = false;
};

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

// The state that follows an Off interval or starts the half-period with the rectifier current at
// zero: the primary voltage the off circuit would have decides.
Mode ModeAtZeroCurrent(const Tank& tank, double vCr) {
    const double vp = OffPrimaryVoltage(tank, vCr);
    if (vp >= tank.Vclamp) return Mode::Positive;
    if (vp <= -tank.Vclamp) return Mode::Negative;
    return Mode::Off;
}

// Samples of one state at most: a half-period of the lowest frequency searched spans a few
// resonant periods of 24 samples each.
constexpr double kMaxSamples = 16384;

// Time (relative to the segment's start) at which the state ends, or `span` when it lasts.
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

ZMatrix Identity() {
    ZMatrix m{};
    for (int k = 0; k < kZ; ++k) m[k][k] = 1;
    return m;
}

ZMatrix Product(const ZMatrix& a, const ZMatrix& b) {
    ZMatrix m{};
    for (int r = 0; r < kZ; ++r) {
        for (int k = 0; k < kZ; ++k) {
            const double v = a[r][k];
            if (v == 0) continue;
            for (int c = 0; c < kZ; ++c) m[r][c] += v * b[k][c];
        }
    }
    return m;
}

double Sign(Mode mode) {
    return mode == Mode::Positive ? 1.0 : -1.0;
}

// d z(tau) / d z(0) within one state.
ZMatrix Transition(const Tank& tank, Mode mode, const ModeSolution& m, double tau) {
    const double c = std::cos(m.w * tau), s = std::sin(m.w * tau);
    ZMatrix p = Identity();
    p[kZi][kZi] = c;
    p[kZi][kZv] = -s / m.Z;
    p[kZv][kZi] = m.Z * s;
    p[kZv][kZv] = c;
    if (mode == Mode::Off) {
        p[kZm] = p[kZi];  // iLm follows iLr
        return p;
    }
    const double sg = Sign(mode);
    p[kZi][kZc] = -sg * s / m.Z;
    p[kZv][kZc] = -sg * (1 - c);
    p[kZm][kZc] = sg * tau / tank.Lm;
    p[kZq][kZi] = sg * tank.Cr * m.Z * s;
    p[kZq][kZv] = sg * tank.Cr * (c - 1);
    p[kZq][kZm] = -sg * tau;
    p[kZq][kZc] = -tank.Cr * (1 - c) - 0.5 * tau * tau / tank.Lm;
    return p;
}

// dz/dt in a state.
std::array<double, kZ> Rate(const Tank& tank, Mode mode, const TankState& x) {
    std::array<double, kZ> r{};
    r[kZv] = x.iLr / tank.Cr;
    if (mode == Mode::Off) {
        r[kZi] = (tank.U1 - x.vCr) / (tank.Lr + tank.Lm);
        r[kZm] = r[kZi];
        return r;
    }
    const double sg = Sign(mode);
    r[kZi] = (tank.U1 - sg * tank.Vclamp - x.vCr) / tank.Lr;
    r[kZm] = sg * tank.Vclamp / tank.Lm;
    r[kZq] = sg * (x.iLr - x.iLm);
    return r;
}

// Sets iLm to iLr: the rectifier stops conducting (or starts the half-period off).
ZMatrix ResetToOff() {
    ZMatrix h = Identity();
    h[kZm] = {1, 0, 0, 0, 0};
    return h;
}

// The saltation matrix of a change of state `from` -> `to` at state x (before the reset `h`).
ZMatrix Saltation(const Tank& tank, Mode from, Mode to, const TankState& before,
                  const TankState& after, const ZMatrix& h) {
    // Gradient of the event function (its sign does not matter).
    std::array<double, kZ> g{};
    if (from == Mode::Off) {
        const double k = tank.Lm / (tank.Lr + tank.Lm);
        g[kZv] = to == Mode::Positive ? k : -k;
        g[kZc] = 1;
    } else {
        g[kZi] = 1;
        g[kZm] = -1;
    }
    const std::array<double, kZ> fa = Rate(tank, from, before);
    const std::array<double, kZ> fb = Rate(tank, to, after);
    double gf = 0;
    for (int k = 0; k < kZ; ++k) gf += g[k] * fa[k];
    ZMatrix s = h;
    if (gf == 0) return s;
    for (int r = 0; r < kZ; ++r) {
        double hfa = 0;
        for (int k = 0; k < kZ; ++k) hfa += h[r][k] * fa[k];
        const double d = (fb[r] - hfa) / gf;
        for (int c = 0; c < kZ; ++c) s[r][c] += d * g[c];
    }
    return s;
}

}  // namespace

HalfWave Propagate(const Tank& tank, const TankState& start, double half,
                   HalfWaveSensitivity* sensitivity) {
    HalfWave wave;
    if (!(half > 0 && std::isfinite(half))) return wave;
    TankState x = start;
    const double d = x.iLr - x.iLm;
    const double tol = 1e-13 * (std::abs(x.iLr) + std::abs(x.iLm));
    Mode mode;
    if (d > tol) {
        mode = Mode::Positive;
    } else if (d < -tol) {
        mode = Mode::Negative;
    } else {
        mode = ModeAtZeroCurrent(tank, x.vCr);
        if (mode == Mode::Off) x.iLm = x.iLr;
    }
    ZMatrix acc = mode == Mode::Off ? ResetToOff() : Identity();
    double charge = 0;
    double t = 0;
    while (true) {
        if (wave.count == kMaxSegments) return wave;
        const ModeSolution m = SolutionOf(tank, mode);
        const double tau = EndOfMode(tank, mode, m, x, half - t);
        if (!(tau >= 0)) return wave;
        Segment& seg = wave.segments[static_cast<std::size_t>(wave.count++)];
        seg.mode = mode;
        seg.t0 = t;
        seg.x0 = x;
        const double t1 = tau >= half - t ? half : t + tau;
        seg.t1 = t1;
        const TankState before = x;
        x = Evolve(m, x, t1 - t);
        if (sensitivity) {
            acc = Product(Transition(tank, mode, m, t1 - t), acc);
            if (mode != Mode::Off) {
                const double tauSeg = t1 - t;
                charge += Sign(mode) * (tank.Cr * (x.vCr - before.vCr) -
                                        (before.iLm * tauSeg + 0.5 * m.slope * tauSeg * tauSeg));
            }
        }
        t = t1;
        if (t >= half) break;
        const Mode previous = mode;
        const TankState atEvent = x;
        if (mode == Mode::Off) {
            const double vp = OffPrimaryVoltage(tank, x.vCr);
            mode = vp > 0 ? Mode::Positive : Mode::Negative;
        } else {
            x.iLm = x.iLr;  // the rectifier current has reached zero
            mode = ModeAtZeroCurrent(tank, x.vCr);
            if (mode == seg.mode) mode = Mode::Off;  // a grazing touch ends in the off state
        }
        if (sensitivity) {
            acc = Product(Saltation(tank, previous, mode, atEvent, x,
                                    previous == Mode::Off ? Identity() : ResetToOff()),
                          acc);
        }
    }
    wave.end = x;
    wave.ok = true;
    if (sensitivity) {
        sensitivity->dz = acc;
        sensitivity->dHalf = Rate(tank, mode, x);
        sensitivity->charge = charge;
    }
    return wave;
}

TankState StateAt(const Tank& tank, const Segment& segment, double t) {
    return Evolve(SolutionOf(tank, segment.mode), segment.x0, t - segment.t0);
}

double PrimaryLoadCurrent(const Tank& tank, const Segment& segment, double t) {
    if (segment.mode == Mode::Off) return 0;
    const TankState x = StateAt(tank, segment, t);
    return x.iLr - x.iLm;
}

double PrimaryVoltage(const Tank& tank, const Segment& segment, double t) {
    switch (segment.mode) {
        case Mode::Positive:
            return tank.Vclamp;
        case Mode::Negative:
            return -tank.Vclamp;
        case Mode::Off:
            return OffPrimaryVoltage(tank, StateAt(tank, segment, t).vCr);
    }
    return 0;
}

TankState FirstHarmonicGuess(const Tank& tank, double f) {
    using C = std::complex<double>;
    const double w = 2 * kPi * f;
    const double X = w * tank.Lr - 1 / (w * tank.Cr);
    const double Vin = 4 * tank.U1 / kPi;
    const double Vp1 = 4 * tank.Vclamp / kPi;
    const double A = Vp1 * (1 + X / (w * tank.Lm));
    C Ir, Im;
    if (Vin * Vin > A * A) {
        const double Xs = std::abs(X) > 1e-3 * std::sqrt(tank.Lr / tank.Cr)
                              ? X
                              : std::copysign(1e-3 * std::sqrt(tank.Lr / tank.Cr), X);
        const double I = std::sqrt(Vin * Vin - A * A) / std::abs(Xs);
        const C rot = Vin / C(A, Xs * I);  // e^{j phi} of the primary voltage
        const C Vp = Vp1 * rot;
        Im = Vp / C(0, w * tank.Lm);
        Ir = Im + I * rot;
    } else {
        // The rectifier never conducts: Lr + Lm and Cr in series.
        const double Xo = w * (tank.Lr + tank.Lm) - 1 / (w * tank.Cr);
        Ir = Vin / C(0, Xo);
        Im = Ir;
    }
    const C Vc = Ir / C(0, w * tank.Cr);
    // Signals are Im(phasor * e^{jwt}) with the input's fundamental as sin(wt).
    return TankState{Ir.imag(), Vc.imag(), Im.imag()};
}

TankState FirstHarmonicGuessAtLoad(const Tank& tank, double f, double Rac) {
    using C = std::complex<double>;
    const double w = 2 * kPi * f;
    const C Xm(0, w * tank.Lm);
    const C Zp = Xm * Rac / (Xm + Rac);
    const C Zs(0, w * tank.Lr - 1 / (w * tank.Cr));
    const C Ir = 4 * tank.U1 / kPi / (Zs + Zp);
    const C Im = Ir * Zp / Xm;
    const C Vc = Ir / C(0, w * tank.Cr);
    return TankState{Ir.imag(), Vc.imag(), Im.imag()};
}

namespace {

struct Scale {
    double I, V;
};

Scale ScaleOf(const Tank& tank) {
    const double V = std::max(tank.U1, 1e-9);
    return {V / std::sqrt(tank.Lr / tank.Cr), V};
}

}  // namespace

SteadyState SolveSteadyState(const Tank& tank, double f, const TankState* guess) {
    SteadyState s;
    s.f = f;
    const double half = 0.5 / f;
    const Scale sc = ScaleOf(tank);
    const TankState g = guess ? *guess : FirstHarmonicGuess(tank, f);
    const double scale[3] = {sc.I, sc.V, sc.I};
    // The half-period of the latest evaluation, kept: the solution is the last point evaluated,
    // and its half-period (with its derivatives) is the steady state's.
    HalfWave last;
    TankState lastStart;
    HalfWaveSensitivity lastSens;
    bool lastSensed = false;
    auto propagate = [&](const TankState& x, bool sensed) -> const HalfWave& {
        last = Propagate(tank, x, half, sensed ? &lastSens : nullptr);
        lastStart = x;
        lastSensed = sensed && last.ok;
        return last;
    };
    auto full = [&](const TankState& x, Vec<3>& r, Mat<3>* J = nullptr) {
        const HalfWave& w = propagate(x, J != nullptr);
        if (!w.ok) return false;
        r = {(w.end.iLr + x.iLr) / sc.I, (w.end.vCr + x.vCr) / sc.V, (w.end.iLm + x.iLm) / sc.I};
        if (J) {
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    (*J)[i][j] = lastSens.dz[i][j] * scale[j] / scale[i] + (i == j ? 1 : 0);
                }
            }
        }
        return true;
    };
    // Where the rectifier is off at the end of the half-period, the symmetric state starts with
    // no rectifier current, iLm = iLr, exactly on the border between forward and backward
    // conduction; the residual has a kink there that slows Newton down or stops it. Solving with
    // iLm = iLr imposed removes the kink.
    auto solveOff = [&](const TankState& from) -> std::optional<TankState> {
        auto residual = [&](const Vec<2>& v, Vec<2>& r, Mat<2>* J) {
            const HalfWave& w = propagate({v[0] * sc.I, v[1] * sc.V, v[0] * sc.I}, J != nullptr);
            if (!w.ok) return false;
            r = {w.end.iLr / sc.I + v[0], w.end.vCr / sc.V + v[1]};
            if (J) {
                const ZMatrix& d = lastSens.dz;
                *J = {Vec<2>{d[kZi][kZi] + d[kZi][kZm] + 1, d[kZi][kZv] * sc.V / sc.I},
                      Vec<2>{(d[kZv][kZi] + d[kZv][kZm]) * sc.I / sc.V, d[kZv][kZv] + 1}};
            }
            return true;
        };
        const NewtonResult<2> solved = SolveNewtonWithJacobian<2>(
            residual, {from.iLr / sc.I, from.vCr / sc.V}, 1e-11, 40, false);
        s.iterations += solved.iterations;
        if (!solved.ok) return std::nullopt;
        const TankState x{solved.x[0] * sc.I, solved.x[1] * sc.V, solved.x[0] * sc.I};
        if (!(last.ok && lastStart.iLr == x.iLr && lastStart.vCr == x.vCr &&
              lastStart.iLm == x.iLm)) {
            propagate(x, false);
        }
        const HalfWave& w = last;
        if (!w.ok) return std::nullopt;
        const Vec<3> r = {(w.end.iLr + x.iLr) / sc.I, (w.end.vCr + x.vCr) / sc.V,
                          (w.end.iLm + x.iLm) / sc.I};
        if (MaxNorm(r) > 1e-9) return std::nullopt;
        return x;
    };
    auto solveFull = [&](const TankState& from) -> std::optional<TankState> {
        auto residual = [&](const Vec<3>& v, Vec<3>& r, Mat<3>* J) {
            return full({v[0] * sc.I, v[1] * sc.V, v[2] * sc.I}, r, J);
        };
        const NewtonResult<3> solved = SolveNewtonWithJacobian<3>(
            residual, {from.iLr / sc.I, from.vCr / sc.V, from.iLm / sc.I}, 1e-11, 40, false);
        s.iterations += solved.iterations;
        if (!solved.ok) return std::nullopt;
        return TankState{solved.x[0] * sc.I, solved.x[1] * sc.V, solved.x[2] * sc.I};
    };
    const bool startsOff =
        std::abs(g.iLr - g.iLm) <= 1e-9 * (std::abs(g.iLr) + std::abs(g.iLm) + sc.I);
    // Newton's method with the exact derivatives from the guess, in the form the guess suggests,
    // then in the other. (Differences do no better where both stall: the searches that call
    // this try another guess or another frequency instead.)
    std::optional<TankState> x = startsOff ? solveOff(g) : solveFull(g);
    if (!x) x = startsOff ? solveFull(g) : solveOff(g);
    if (!x) return s;
    s.x0 = *x;
    if (last.ok && lastStart.iLr == s.x0.iLr && lastStart.vCr == s.x0.vCr &&
        lastStart.iLm == s.x0.iLm) {
        s.wave = last;
        if (lastSensed) {
            s.sensitivity = lastSens;
            s.sensed = true;
        }
    } else {
        s.wave = Propagate(tank, s.x0, half);
    }
    s.ok = s.wave.ok;
    return s;
}

bool SlopeInFrequency(const Tank& tank, const SteadyState& s, FrequencySlope& slope) {
    if (!s.ok) return false;
    const double half = 0.5 / s.f;
    HalfWaveSensitivity computed;
    if (!s.sensed && !Propagate(tank, s.x0, half, &computed).ok) return false;
    const HalfWaveSensitivity& sens = s.sensed ? s.sensitivity : computed;
    const ZMatrix& d = sens.dz;
    // The symmetry x(end) + x0 = 0 holds as the half-period changes: (D + I) dx0 = -dz/dhalf. A
    // steady state that starts with no rectifier current keeps iLm = iLr at the start.
    const double scaleI = std::max(tank.U1, 1e-9) / std::sqrt(tank.Lr / tank.Cr);
    const bool startsOff =
        std::abs(s.x0.iLr - s.x0.iLm) <= 1e-9 * (std::abs(s.x0.iLr) + std::abs(s.x0.iLm) + scaleI);
    TankState dx, dc;
    if (startsOff) {
        Mat<2> A = {Vec<2>{d[kZi][kZi] + d[kZi][kZm] + 1, d[kZi][kZv]},
                    Vec<2>{d[kZv][kZi] + d[kZv][kZm], d[kZv][kZv] + 1}};
        Vec<2> b = {-sens.dHalf[kZi], -sens.dHalf[kZv]};
        Vec<2> c = {-d[kZi][kZc], -d[kZv][kZc]};
        if (!SolveLinear<2>(A, b) || !SolveLinear<2>(A, c)) return false;
        dx = {b[0], b[1], b[0]};
        dc = {c[0], c[1], c[0]};
    } else {
        Mat<3> A{};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) A[i][j] = d[i][j] + (i == j ? 1 : 0);
        }
        Vec<3> b = {-sens.dHalf[kZi], -sens.dHalf[kZv], -sens.dHalf[kZm]};
        Vec<3> c = {-d[kZi][kZc], -d[kZv][kZc], -d[kZm][kZc]};
        if (!SolveLinear<3>(A, b) || !SolveLinear<3>(A, c)) return false;
        dx = {b[0], b[1], b[2]};
        dc = {c[0], c[1], c[2]};
    }
    const double dq =
        d[kZq][kZi] * dx.iLr + d[kZq][kZv] * dx.vCr + d[kZq][kZm] * dx.iLm + sens.dHalf[kZq];
    // I = n q / half, half = 1 / (2 f).
    const double dIdHalf = tank.n * (dq / half - sens.charge / (half * half));
    const double dHalfDf = -half / s.f;
    slope.dx0 = {dx.iLr * dHalfDf, dx.vCr * dHalfDf, dx.iLm * dHalfDf};
    slope.dI = dIdHalf * dHalfDf;
    const double dqc =
        d[kZq][kZi] * dc.iLr + d[kZq][kZv] * dc.vCr + d[kZq][kZm] * dc.iLm + d[kZq][kZc];
    slope.dIdClamp = tank.n * dqc / half;
    return std::isfinite(slope.dI);
}

namespace {

// Integral of the rectifier current iLr - iLm over a conducting segment, closed form: the charge
// through Lr is Cr times the change of vCr; iLm is a ramp.
double LoadCharge(const Tank& tank, const Segment& seg) {
    if (seg.mode == Mode::Off) return 0;
    const double tau = seg.t1 - seg.t0;
    const TankState end = StateAt(tank, seg, seg.t1);
    const double slope = (seg.mode == Mode::Positive ? 1.0 : -1.0) * tank.Vclamp / tank.Lm;
    return tank.Cr * (end.vCr - seg.x0.vCr) - (seg.x0.iLm * tau + 0.5 * slope * tau * tau);
}

// Gauss-Legendre nodes and weights on [-1, 1], 10 points: exact for the smooth closed-form
// waveforms of one segment to far below the accuracy wanted.
constexpr std::array<double, 5> kGaussX = {0.1488743389816312, 0.4333953941292472,
                                           0.6794095682990244, 0.8650633666889845,
                                           0.9739065285171717};
constexpr std::array<double, 5> kGaussW = {0.2955242247147529, 0.2692667193099963,
                                           0.2190863790010238, 0.1494513491505806,
                                           0.0666713443086881};

template <typename F>
double Integrate(double a, double b, F f) {
    // Two panels per segment keep even a segment of half a resonant period well resolved.
    double sum = 0;
    const double mid = 0.5 * (a + b);
    for (const auto& [lo, hi] : {std::pair{a, mid}, std::pair{mid, b}}) {
        const double c = 0.5 * (lo + hi), r = 0.5 * (hi - lo);
        for (std::size_t k = 0; k < kGaussX.size(); ++k) {
            sum += kGaussW[k] * r * (f(c - r * kGaussX[k]) + f(c + r * kGaussX[k]));
        }
    }
    return sum;
}

// Largest |A cos(w tau) + B sin(w tau) + E| for tau in [0, span].
double SinusoidPeak(double A, double B, double E, double w, double span) {
    auto value = [&](double tau) {
        return std::abs(A * std::cos(w * tau) + B * std::sin(w * tau) + E);
    };
    double peak = std::max(value(0), value(span));
    const double phase = std::atan2(B, A);
    // Stationary points at w*tau = phase + k*pi.
    for (int k = -1; k < 64; ++k) {
        const double tau = (phase + k * kPi) / w;
        if (tau > span) break;
        if (tau > 0) peak = std::max(peak, value(tau));
    }
    return peak;
}

}  // namespace

double HalfWaveCurrent(const Tank& tank, const HalfWave& wave, double f) {
    double charge = 0;
    for (int k = 0; k < wave.count; ++k) {
        charge += std::abs(LoadCharge(tank, wave.segments[static_cast<std::size_t>(k)]));
    }
    return tank.n * charge * 2 * f;
}

double OutputCurrent(const Tank& tank, const SteadyState& s) {
    return HalfWaveCurrent(tank, s.wave, s.f);
}

TankState StateAtTime(const Tank& tank, const SteadyState& s, double t) {
    for (int k = 0; k < s.wave.count; ++k) {
        const Segment& seg = s.wave.segments[static_cast<std::size_t>(k)];
        if (t <= seg.t1 || k + 1 == s.wave.count) return StateAt(tank, seg, std::min(t, seg.t1));
    }
    return s.x0;
}

double ChargeUpTo(const Tank& tank, const SteadyState& s, double t) {
    return tank.Cr * (StateAtTime(tank, s, t).vCr - s.x0.vCr);
}

WaveMeasures Measure(const Tank& tank, const SteadyState& s) {
    WaveMeasures m;
    double sumI2 = 0, sumD2 = 0;
    for (int k = 0; k < s.wave.count; ++k) {
        const Segment& seg = s.wave.segments[static_cast<std::size_t>(k)];
        m.mode[k] = static_cast<char>(seg.mode);
        const ModeSolution sol = SolutionOf(tank, seg.mode);
        const double span = seg.t1 - seg.t0;
        auto at = [&](double t) { return Evolve(sol, seg.x0, t - seg.t0); };
        sumI2 += Integrate(seg.t0, seg.t1, [&](double t) {
            const double i = at(t).iLr;
            return i * i;
        });
        if (seg.mode != Mode::Off) {
            sumD2 += Integrate(seg.t0, seg.t1, [&](double t) {
                const TankState x = at(t);
                return (x.iLr - x.iLm) * (x.iLr - x.iLm);
            });
        }
        const double dv = sol.E - seg.x0.vCr;
        m.ILr_peak = std::max(m.ILr_peak, SinusoidPeak(seg.x0.iLr, dv / sol.Z, 0, sol.w, span));
        m.UCr_peak =
            std::max(m.UCr_peak, SinusoidPeak(-dv, sol.Z * seg.x0.iLr, sol.E, sol.w, span));
        if (seg.mode == Mode::Off) {
            m.ILm_peak = std::max(m.ILm_peak, SinusoidPeak(seg.x0.iLr, dv / sol.Z, 0, sol.w, span));
        } else {
            m.ILm_peak = std::max({m.ILm_peak, std::abs(seg.x0.iLm), std::abs(at(seg.t1).iLm)});
        }
    }
    // Compress repeated letters (a grazing touch can split one state in two).
    char* out = m.mode;
    for (const char* p = m.mode; *p; ++p) {
        if (out == m.mode || out[-1] != *p) *out++ = *p;
    }
    *out = 0;
    const double half = 0.5 / s.f;
    m.ILr_rms = std::sqrt(sumI2 / half);
    m.Iload_rms = tank.n * std::sqrt(sumD2 / half);
    return m;
}

}  // namespace zaverin::analysis
