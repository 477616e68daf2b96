#include "analysis/gain_at_load.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/newton.h"
#include "analysis/wave_measures.h"
#include "transfer/transfer_plot.h"

namespace zaverin::analysis {

namespace {

constexpr double kPi = 3.141592653589793;

double SeriesResonance(const Tank& tank) {
    return 1 / (2 * kPi * std::sqrt(tank.Lr * tank.Cr));
}

// Brent's method (parabolic steps, golden sections where they fail) for the highest gain in
// [lo, hi] around the best sample, each solve starting from the best state so far.
LoadSolution PeakBetween(const Tank& tank, double drop, double R, double lo, double hi,
                         LoadSolution best) {
    constexpr double kGolden = 0.3819660112501051;
    double a = lo, b = hi;
    double x = best.f, w = x, v = x;
    double fx = -best.M, fw = fx, fv = fx;
    double d = 0, e = 0;
    for (int it = 0; it < 60; ++it) {
        const double xm = 0.5 * (a + b);
        const double tol1 = 3e-8 * std::abs(x), tol2 = 2 * tol1;
        if (std::abs(x - xm) <= tol2 - 0.5 * (b - a)) break;
        bool golden = true;
        if (std::abs(e) > tol1) {
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) p = -p;
            q = std::abs(q);
            const double last = e;
            e = d;
            if (std::abs(p) < std::abs(0.5 * q * last) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = xm - x >= 0 ? tol1 : -tol1;
                golden = false;
            }
        }
        if (golden) {
            e = x >= xm ? a - x : b - x;
            d = kGolden * e;
        }
        const double u = std::abs(d) >= tol1 ? x + d : x + (d >= 0 ? tol1 : -tol1);
        const LoadSolution su = SolveAtLoad(tank, drop, R, u, &best);
        if (!su.ok) break;
        const double fu = -su.M;
        if (fu <= fx) {
            (u >= x ? a : b) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
            best = su;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return best;
}

}  // namespace

namespace {

struct LoadScale {
    double I, V, Vout;
};

}  // namespace

LoadSolution SolveAtLoad(const Tank& base, double drop, double R, double f,
                         const LoadSolution* warm, double tolerance, bool bisect) {
    LoadSolution out;
    out.f = f;
    const double half = 0.5 / f;
    const double n = base.n;
    const LoadScale sc{base.U1 / std::sqrt(base.Lr / base.Cr), std::max(base.U1, 1e-9),
                       std::max(base.U1 / n, 1e-9)};
    auto withOutput = [&](double Vout) {
        Tank t = base;
        t.Vclamp = n * (Vout + drop);
        return t;
    };
    double Vout0 = 0;
    TankState x0;
    if (warm && warm->ok) {
        Vout0 = warm->Vout;
        x0 = warm->state.x0;
    } else {
        const double fr = SeriesResonance(base);
        const double Rac = 8 * n * n * R / kPi / kPi;
        const double M = Gain(f / fr, base.Lm / base.Lr, std::sqrt(base.Lr / base.Cr) / Rac);
        Vout0 = std::max(M * base.U1 / n - drop, 0.05 * sc.Vout);
        x0 = FirstHarmonicGuess(withOutput(Vout0), f);
    }
    const double scale[3] = {sc.I, sc.V, sc.I};
    // The half-period of the latest evaluation and where it started: the solution is normally
    // the last point evaluated, and its half-period the steady state's.
    HalfWave last;
    Vec<4> lastAt{};
    auto residual = [&](const Vec<4>& v, Vec<4>& r, Mat<4>* J) {
        const double Vout = v[3] * sc.Vout;
        if (!(Vout > 0)) return false;
        const Tank t = withOutput(Vout);
        HalfWaveSensitivity sens;
        last = Propagate(t, {v[0] * sc.I, v[1] * sc.V, v[2] * sc.I}, half, J ? &sens : nullptr);
        lastAt = v;
        const HalfWave& w = last;
        if (!w.ok) return false;
        r = {w.end.iLr / sc.I + v[0], w.end.vCr / sc.V + v[1], w.end.iLm / sc.I + v[2],
             (HalfWaveCurrent(t, w, f) - Vout / R) * R / sc.Vout};
        if (J) {
            // The clamp is n (Vout + drop); the current n q 2f.
            const ZMatrix& d = sens.dz;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    (*J)[i][j] = d[i][j] * scale[j] / scale[i] + (i == j ? 1 : 0);
                }
                (*J)[i][3] = d[i][kZc] * n * sc.Vout / scale[i];
            }
            const double perCharge = n * 2 * f * R / sc.Vout;
            for (int j = 0; j < 3; ++j) (*J)[3][j] = d[kZq][j] * scale[j] * perCharge;
            (*J)[3][3] = d[kZq][kZc] * n * sc.Vout * perCharge - 1;
        }
        return true;
    };
    const NewtonResult<4> solved = SolveNewtonWithJacobian<4>(
        residual, {x0.iLr / sc.I, x0.vCr / sc.V, x0.iLm / sc.I, Vout0 / sc.Vout}, tolerance, 40);
    double Vout = 0;
    SteadyState state;
    if (solved.ok) {
        Vout = solved.x[3] * sc.Vout;
        state.f = f;
        state.x0 = {solved.x[0] * sc.I, solved.x[1] * sc.V, solved.x[2] * sc.I};
        state.wave = last.ok && std::memcmp(&lastAt, &solved.x, sizeof lastAt) == 0
                         ? last
                         : Propagate(withOutput(Vout), state.x0, half);
        state.ok = state.wave.ok;
        state.iterations = solved.iterations;
    }
    if (!state.ok && !bisect) return out;
    if (!state.ok) {
        // The current falls as the output rises: close in on the balance one steady state at a
        // time.
        double lo = 0, hi = 8 * sc.Vout;
        SteadyState last;
        for (int it = 0; it < 100 && hi - lo > 1e-12 * sc.Vout; ++it) {
            const double mid = 0.5 * (lo + hi);
            const Tank t = withOutput(mid);
            SteadyState s = SolveSteadyState(t, f, last.ok ? &last.x0 : nullptr);
            if (!s.ok) s = SolveSteadyState(t, f);
            if (!s.ok) return out;
            (OutputCurrent(t, s) > mid / R ? lo : hi) = mid;
            last = s;
        }
        Vout = 0.5 * (lo + hi);
        state = SolveSteadyState(withOutput(Vout), f, last.ok ? &last.x0 : nullptr);
        if (!state.ok) return out;
    }
    out.ok = true;
    out.Vout = Vout;
    out.tank = withOutput(Vout);
    out.M = out.tank.Vclamp / base.U1;
    out.state = state;
    return out;
}

PeakAndBoundary FindPeakAndZvsBoundary(const Tank& tank, double drop, double R, double fr) {
    PeakAndBoundary out;
    const double fp = fr / std::sqrt(1 + tank.Lm / tank.Lr);
    constexpr int kGrid = 40;
    const double uTop = std::log(1.3 * fr), uBottom = std::log(0.85 * fp);
    std::vector<LoadSolution> grid;
    grid.reserve(kGrid);
    for (int k = 0; k < kGrid; ++k) {
        const double u = uTop + (uBottom - uTop) * k / (kGrid - 1);
        const LoadSolution* warm = !grid.empty() && grid.back().ok ? &grid.back() : nullptr;
        LoadSolution s = SolveAtLoad(tank, drop, R, std::exp(u), warm);
        if (!s.ok && warm) s = SolveAtLoad(tank, drop, R, std::exp(u));
        grid.push_back(std::move(s));
    }
    // Signed: positive where the node reaches the rail before the gate turns on (without the
    // node's transition: where the turn-off current has the sign that swings it).
    auto ioff = [](const LoadSolution& s) { return ZvsMeasure(s.tank, s.state.wave); };

    // The boundary: the first frequency from the top where zero-voltage switching stops.
    for (std::size_t k = 1; k < grid.size(); ++k) {
        if (!grid[k].ok || !grid[k - 1].ok) continue;
        if (ioff(grid[k - 1]) > 0 && ioff(grid[k]) <= 0) {
            LoadSolution lo = grid[k], hi = grid[k - 1];  // lo: wrong sign
            double flo = ioff(lo), fhi = ioff(hi);
            int side = 0;
            // (To a ten-millionth: the boundary is reported to ten hertz in 100 kHz.)
            for (int it = 0; it < 60 && hi.f - lo.f > 1e-7 * hi.f; ++it) {
                double f = (flo * hi.f - fhi * lo.f) / (flo - fhi);
                if (!(f > lo.f && f < hi.f)) f = 0.5 * (lo.f + hi.f);
                LoadSolution m = SolveAtLoad(tank, drop, R, f, &hi);
                if (!m.ok) break;
                const double v = ioff(m);
                if (v > 0) {
                    hi = m;
                    fhi = v;
                    if (side == 1) flo *= 0.5;
                    side = 1;
                } else {
                    lo = m;
                    flo = v;
                    if (side == -1) fhi *= 0.5;
                    side = -1;
                }
            }
            out.zvsBoundary = 0.5 * (lo.f + hi.f);
            break;
        }
    }

    // The peak: the best sample, then golden sections between its neighbours.
    int best = -1;
    for (int k = 0; k < kGrid; ++k) {
        if (grid[static_cast<std::size_t>(k)].ok &&
            (best < 0 ||
             grid[static_cast<std::size_t>(k)].M > grid[static_cast<std::size_t>(best)].M)) {
            best = k;
        }
    }
    if (best < 0) return out;
    LoadSolution top = grid[static_cast<std::size_t>(best)];
    const double lo =
        std::exp(uTop + (uBottom - uTop) * std::min(best + 1, kGrid - 1) / (kGrid - 1));
    const double hi = std::exp(uTop + (uBottom - uTop) * std::max(best - 1, 0) / (kGrid - 1));
    top = PeakBetween(tank, drop, R, lo, hi, top);
    out.peakFound = true;
    out.peakM = top.M;
    out.peakF = top.f;
    return out;
}

}  // namespace zaverin::analysis
