#include "analysis/operating_frequency.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "analysis/newton.h"
#include "analysis/wave_measures.h"
#include "transfer/transfer_plot.h"

namespace zaverin::analysis {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kLowestFn = 0.3;
constexpr double kHighestFn = 4.0;

// The first-harmonic resistance that the rectifier with its held output presents at a current.
double LoadRac(const Tank& tank, double current) {
    return 8 * tank.n * tank.Vclamp / current / kPi / kPi;
}

// First-harmonic frequency (Hz) at which the tank gives the gain Vclamp/U1 into the current: the
// starting point of the exact search.
double FirstHarmonicFrequency(const Tank& tank, double current, double fr) {
    const double k = tank.Lm / tank.Lr;
    const double Rac = LoadRac(tank, current);
    const double Q = std::sqrt(tank.Lr / tank.Cr) / Rac;
    const double M = tank.Vclamp / tank.U1;
    double hi = kHighestFn;
    double gHi = Gain(hi, k, Q);
    if (gHi >= M) return hi * fr;
    for (double fn = hi * 0.98; fn > kLowestFn; fn *= 0.98) {
        const double g = Gain(fn, k, Q);
        if (g >= M) {
            double lo = fn;
            for (int it = 0; it < 40; ++it) {
                const double mid = 0.5 * (lo + hi);
                (Gain(mid, k, Q) >= M ? lo : hi) = mid;
            }
            return 0.5 * (lo + hi) * fr;
        }
        if (g < gHi) return hi * fr;  // past the peak without reaching the gain
        hi = fn;
        gHi = g;
    }
    return kLowestFn * fr;
}

struct Sample {
    bool ok = false;
    double u = 0;  // ln f
    double g = 0;  // rectified current minus the wanted one
    SteadyState state;
};

Sample Evaluate(const Tank& tank, double current, double u, const SteadyState* warm) {
    Sample s;
    s.u = u;
    const double f = std::exp(u);
    if (warm && warm->ok) s.state = SolveSteadyState(tank, f, &warm->x0);
    if (!s.state.ok) {
        const TankState guess = FirstHarmonicGuessAtLoad(tank, f, LoadRac(tank, current));
        s.state = SolveSteadyState(tank, f, &guess);
    }
    if (!s.state.ok) s.state = SolveSteadyState(tank, f);
    if (!s.state.ok) return s;
    s.ok = true;
    s.g = OutputCurrent(tank, s.state) - current;
    return s;
}

FrequencySolution Solution(const Sample& s) {
    FrequencySolution out;
    out.reached = true;
    out.f = std::exp(s.u);
    out.state = s.state;
    return out;
}

// Closes in on the crossing in [lo, hi] (lo: too much current, hi: too little) by the Illinois
// method, each solve starting from the nearer side's state.
FrequencySolution Refine(const Tank& tank, double current, Sample lo, Sample hi) {
    int side = 0;
    double glo = lo.g, ghi = hi.g;
    for (int it = 0; it < 80; ++it) {
        if (hi.u - lo.u < 1e-11) break;
        double u = (glo * hi.u - ghi * lo.u) / (glo - ghi);
        if (!(u > lo.u && u < hi.u)) u = 0.5 * (lo.u + hi.u);
        const Sample& near = u - lo.u < hi.u - u ? lo : hi;
        Sample m = Evaluate(tank, current, u, &near.state);
        // No steady state there from the nearer side's: try closer to it.
        for (int retreat = 0; retreat < 6 && !m.ok; ++retreat) {
            u = 0.5 * (u + near.u);
            m = Evaluate(tank, current, u, &near.state);
        }
        if (!m.ok) break;
        if (std::abs(m.g) <= 1e-9 * current) return Solution(m);
        if (m.g > 0) {
            lo = m;
            glo = m.g;
            if (side == 1) ghi *= 0.5;
            side = 1;
        } else {
            hi = m;
            ghi = m.g;
            if (side == -1) glo *= 0.5;
            side = -1;
        }
    }
    const Sample& best = std::abs(lo.g) < std::abs(hi.g) ? lo : hi;
    // A jump of the current between two states that lie closer than the precision wanted.
    if (std::abs(best.g) <= 1e-3 * current) return Solution(best);
    return {};
}

// Newton's method on the steady state and ln f together, the delivered current as the fourth
// condition, from a guess of both: where the current rises almost vertically as the frequency
// falls, the frequency still moves smoothly with the current. Succeeds only on a falling branch
// within the searched range; nullopt leaves the answer to the searches below.
std::optional<FrequencySolution> SolveForCurrent(const Tank& tank, double current, double fr,
                                                 double f0, const TankState& x0) {
    const double uMin = std::log(kLowestFn * fr), uMax = std::log(kHighestFn * fr);
    const double sI = std::max(tank.U1, 1e-9) / std::sqrt(tank.Lr / tank.Cr);
    const double sV = std::max(tank.U1, 1e-9);
    const double n = tank.n;
    // The half-period of the latest evaluation: the solution is the last point evaluated.
    HalfWave last;
    HalfWaveSensitivity lastSens;
    TankState lastStart;
    double lastU = 0;
    bool lastSensed = false;
    auto propagate = [&](const TankState& x, double u, bool sensed) -> const HalfWave& {
        last = Propagate(tank, x, 0.5 * std::exp(-u), sensed ? &lastSens : nullptr);
        lastStart = x;
        lastU = u;
        lastSensed = sensed && last.ok;
        return last;
    };
    // The current condition's row: I = n q / half, half = exp(-u) / 2.
    auto currentRow = [&](double half, const HalfWaveSensitivity& d, double* row, int columns,
                          bool off) {
        const double perCharge = n / half / current;
        if (off) {
            row[0] = (d.dz[kZq][kZi] + d.dz[kZq][kZm]) * sI * perCharge;
            row[1] = d.dz[kZq][kZv] * sV * perCharge;
        } else {
            row[0] = d.dz[kZq][kZi] * sI * perCharge;
            row[1] = d.dz[kZq][kZv] * sV * perCharge;
            row[2] = d.dz[kZq][kZm] * sI * perCharge;
        }
        row[columns - 1] = -n * (d.dHalf[kZq] - d.charge / half) / current;
    };
    auto solveOff = [&](const TankState& from) -> std::optional<double> {
        auto residual = [&](const Vec<3>& v, Vec<3>& r, Mat<3>* J) {
            if (!(v[2] >= uMin && v[2] <= uMax)) return false;
            const double half = 0.5 * std::exp(-v[2]);
            const HalfWave& w = propagate({v[0] * sI, v[1] * sV, v[0] * sI}, v[2], J != nullptr);
            if (!w.ok) return false;
            r = {w.end.iLr / sI + v[0], w.end.vCr / sV + v[1],
                 HalfWaveCurrent(tank, w, 0.5 / half) / current - 1};
            if (J) {
                const ZMatrix& d = lastSens.dz;
                (*J)[0] = {d[kZi][kZi] + d[kZi][kZm] + 1, d[kZi][kZv] * sV / sI,
                           -half * lastSens.dHalf[kZi] / sI};
                (*J)[1] = {(d[kZv][kZi] + d[kZv][kZm]) * sI / sV, d[kZv][kZv] + 1,
                           -half * lastSens.dHalf[kZv] / sV};
                currentRow(half, lastSens, (*J)[2].data(), 3, true);
            }
            return true;
        };
        const NewtonResult<3> solved = SolveNewtonWithJacobian<3>(
            residual, {from.iLr / sI, from.vCr / sV, std::log(f0)}, 1e-11, 30, false);
        if (!solved.ok) return std::nullopt;
        return solved.x[2];
    };
    auto solveFull = [&](const TankState& from) -> std::optional<double> {
        auto residual = [&](const Vec<4>& v, Vec<4>& r, Mat<4>* J) {
            if (!(v[3] >= uMin && v[3] <= uMax)) return false;
            const double half = 0.5 * std::exp(-v[3]);
            const TankState x{v[0] * sI, v[1] * sV, v[2] * sI};
            const HalfWave& w = propagate(x, v[3], J != nullptr);
            if (!w.ok) return false;
            r = {(w.end.iLr + x.iLr) / sI, (w.end.vCr + x.vCr) / sV, (w.end.iLm + x.iLm) / sI,
                 HalfWaveCurrent(tank, w, 0.5 / half) / current - 1};
            if (J) {
                const ZMatrix& d = lastSens.dz;
                const double scale[3] = {sI, sV, sI};
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) {
                        (*J)[i][j] = d[i][j] * scale[j] / scale[i] + (i == j ? 1 : 0);
                    }
                    (*J)[i][3] = -half * lastSens.dHalf[i] / scale[i];
                }
                currentRow(half, lastSens, (*J)[3].data(), 4, false);
            }
            return true;
        };
        const NewtonResult<4> solved = SolveNewtonWithJacobian<4>(
            residual, {from.iLr / sI, from.vCr / sV, from.iLm / sI, std::log(f0)}, 1e-11, 30,
            false);
        if (!solved.ok) return std::nullopt;
        return solved.x[3];
    };
    if (!(f0 > 0) || !std::isfinite(f0)) return std::nullopt;
    f0 = std::clamp(f0, kLowestFn * fr, kHighestFn * fr);
    const bool startsOff =
        std::abs(x0.iLr - x0.iLm) <= 1e-9 * (std::abs(x0.iLr) + std::abs(x0.iLm) + sI);
    std::optional<double> u = startsOff ? solveOff(x0) : solveFull(x0);
    if (!u) u = startsOff ? solveFull(x0) : solveOff(x0);
    if (!u || lastU != *u || !last.ok) return std::nullopt;
    SteadyState state;
    state.f = std::exp(*u);
    state.x0 = lastStart;
    state.wave = last;
    state.ok = true;
    if (lastSensed) {
        state.sensed = true;
        state.sensitivity = lastSens;
    }
    // The symmetry in full, where it was solved with no rectifier current at the start.
    const TankState& e = state.wave.end;
    const Vec<3> r = {(e.iLr + state.x0.iLr) / sI, (e.vCr + state.x0.vCr) / sV,
                      (e.iLm + state.x0.iLm) / sI};
    if (MaxNorm(r) > 1e-9) return std::nullopt;
    if (std::abs(OutputCurrent(tank, state) - current) > 1e-9 * current) return std::nullopt;
    // On the falling branch: above the gain peak.
    FrequencySlope slope;
    if (!SlopeInFrequency(tank, state, slope) || !(slope.dI < 0)) return std::nullopt;
    FrequencySolution out;
    out.reached = true;
    out.f = state.f;
    out.state = std::move(state);
    return out;
}

// Newton's method in ln f from the first-harmonic estimate, with the exact slope of the current
// and each steady state predicted from the last, kept inside the bracket found so far (the
// current's curve bends sharply where the rectifier stops conducting). Succeeds only on a falling
// branch; nullopt leaves the answer to the scan.
std::optional<FrequencySolution> NewtonSearch(const Tank& tank, double current, double fr) {
    const double uMin = std::log(kLowestFn * fr), uMax = std::log(kHighestFn * fr);
    Sample a =
        Evaluate(tank, current, std::log(FirstHarmonicFrequency(tank, current, fr)), nullptr);
    std::optional<Sample> lo, hi;  // too much current (lower f), too little (higher f)
    for (int it = 0; it < 40 && a.ok; ++it) {
        FrequencySlope slope;
        const bool sloped = SlopeInFrequency(tank, a.state, slope);
        const double f = std::exp(a.u);
        const double dIdu = sloped ? slope.dI * f : std::nan("");
        if (sloped && dIdu < 0 && std::abs(a.g) <= 1e-9 * current) return Solution(a);
        if (a.g > 0 && !(dIdu < 0) && !hi) {
            // Below the peak (or on it): the operating point lies higher.
            lo.reset();
        } else if (a.g > 0) {
            lo = a;
        } else {
            if (!(dIdu < 0) && !(a.g > -current)) {
                hi = a;  // above the last conduction: no slope to follow
            } else if (!(dIdu < 0)) {
                return std::nullopt;  // rising current below the peak, or the peak itself
            } else {
                hi = a;
            }
        }
        double u = dIdu < 0 ? a.u + std::clamp(-a.g / dIdu, -0.08, 0.08) : std::nan("");
        if (!std::isfinite(u)) u = a.g > 0 ? a.u + 0.1 : a.u - 0.1;
        const Sample* from = &a;
        if (lo && hi && !(u > lo->u && u < hi->u)) {
            u = 0.5 * (lo->u + hi->u);
            from = u - lo->u < hi->u - u ? &*lo : &*hi;
        }
        u = std::clamp(u, uMin, uMax);
        if (u == a.u || (lo && hi && hi->u - lo->u < 1e-12)) return std::nullopt;
        SteadyState predicted = from->state;
        if (from == &a && sloped) {
            const double df = std::exp(u) - f;
            predicted.x0 = {a.state.x0.iLr + slope.dx0.iLr * df,
                            a.state.x0.vCr + slope.dx0.vCr * df,
                            a.state.x0.iLm + slope.dx0.iLm * df};
        }
        Sample next = Evaluate(tank, current, u, &predicted);
        // No steady state found from there: a shorter step from the last one.
        for (int retreat = 0; retreat < 4 && !next.ok; ++retreat) {
            u = 0.5 * (u + a.u);
            next = Evaluate(tank, current, u, &a.state);
        }
        a = std::move(next);
    }
    return std::nullopt;
}

// The secant method in ln f from the first-harmonic estimate; succeeds only on a falling branch.
std::optional<FrequencySolution> QuickSearch(const Tank& tank, double current, double fr) {
    const double uMin = std::log(kLowestFn * fr), uMax = std::log(kHighestFn * fr);
    Sample a =
        Evaluate(tank, current, std::log(FirstHarmonicFrequency(tank, current, fr)), nullptr);
    if (!a.ok) return std::nullopt;
    Sample b =
        Evaluate(tank, current, std::clamp(a.u + (a.g > 0 ? 0.02 : -0.02), uMin, uMax), &a.state);
    if (!b.ok) return std::nullopt;
    for (int it = 0; it < 30; ++it) {
        if (std::abs(b.g) <= 1e-9 * current) return Solution(b);
        const double slope = (b.g - a.g) / (b.u - a.u);
        if (!(slope < 0)) return std::nullopt;
        const double du = std::clamp(-b.g / slope, -0.2, 0.2);
        const double u = std::clamp(b.u + du, uMin, uMax);
        if (u == b.u) return std::nullopt;
        Sample c = Evaluate(tank, current, u, &b.state);
        if (!c.ok) return std::nullopt;
        a = std::move(b);
        b = std::move(c);
        if (std::abs(b.u - a.u) < 1e-12) break;
    }
    if (std::abs(b.g) <= 1e-6 * current && (b.g - a.g) / (b.u - a.u) < 0) return Solution(b);
    return std::nullopt;
}

}  // namespace

FrequencySolution FindOperatingFrequency(const Tank& tank, double current, double fr) {
    // An infinite current (a load fraction near the largest number) would pass every comparison
    // of the current delivered with it, each then as far off as the tolerance allows.
    if (!(current > 0 && std::isfinite(current)) || !(fr > 0 && std::isfinite(fr))) return {};
    const double f0 = FirstHarmonicFrequency(tank, current, fr);
    const TankState x0 = FirstHarmonicGuessAtLoad(tank, f0, LoadRac(tank, current));
    if (auto direct = SolveForCurrent(tank, current, fr, f0, x0)) return *direct;
    if (auto quick = NewtonSearch(tank, current, fr)) return *quick;
    if (auto quick = QuickSearch(tank, current, fr)) return *quick;

    // From the top down on a grid: the first crossing from too little current to enough. Points
    // where no steady state is found (near a fold of the current's curve) are passed over.
    constexpr int kGrid = 64;
    const double uTop = std::log(kHighestFn * fr), uBottom = std::log(kLowestFn * fr);
    std::vector<Sample> grid;
    grid.reserve(kGrid);
    const Sample* above = nullptr;
    const Sample* best = nullptr;
    for (int k = 0; k < kGrid; ++k) {
        const double u = uTop + (uBottom - uTop) * k / (kGrid - 1);
        grid.push_back(Evaluate(tank, current, u, above ? &above->state : nullptr));
        const Sample& now = grid.back();
        if (!now.ok) continue;
        if (!above && now.g >= 0) return {};  // even the highest frequency gives too much
        if (above && now.g >= 0) return Refine(tank, current, now, *above);
        if (!best || now.g > best->g) best = &now;
        above = &now;
    }
    if (!best) return {};
    // No grid point reaches the current: look once more around the highest one.
    const double step = (uTop - uBottom) / (kGrid - 1);
    // Within the searched range: the highest sample may be the lowest or the highest frequency.
    double lo = std::max(best->u - step, uBottom), hi = std::min(best->u + step, uTop);
    const double hi0 = hi;
    Sample top = *best;
    // Golden sections: each narrowing keeps one of the two inner samples.
    const double r = 0.5 * (3 - std::sqrt(5.0));
    Sample s1 = Evaluate(tank, current, lo + r * (hi - lo), &top.state);
    Sample s2 = Evaluate(tank, current, hi - r * (hi - lo), &top.state);
    for (int it = 0; it < 30; ++it) {
        if (!s1.ok || !s2.ok) break;
        if (s1.g > top.g) top = s1;
        if (s2.g > top.g) top = s2;
        if (top.g >= 0) {
            const Sample upper = Evaluate(tank, current, hi0, &top.state);
            if (upper.ok && upper.g < 0) return Refine(tank, current, top, upper);
            return {};
        }
        if (s1.g > s2.g) {
            hi = s2.u;
            s2 = std::move(s1);
            s1 = Evaluate(tank, current, lo + r * (hi - lo), &top.state);
        } else {
            lo = s1.u;
            s1 = std::move(s2);
            s2 = Evaluate(tank, current, hi - r * (hi - lo), &top.state);
        }
    }
    return {};
}

}  // namespace zaverin::analysis
