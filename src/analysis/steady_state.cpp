#include "analysis/steady_state.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>

#include "analysis/newton.h"

namespace zaverin::analysis {

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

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

}  // namespace zaverin::analysis
