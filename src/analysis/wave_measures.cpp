#include "analysis/wave_measures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "analysis/tank_closed_form.h"

namespace zaverin::analysis {

namespace {

constexpr double kPi = 3.141592653589793;

// Integral of the rectifier current iLr - iLm over a conducting segment k, closed form: the
// charge through Lr is Cr times the change of vCr; iLm is a ramp. vCr at the segment's end is
// where the next segment starts (no change of state moves it) or the half-period's end.
double LoadCharge(const Tank& tank, const HalfWave& wave, int k) {
    const Segment& seg = wave.segments[static_cast<std::size_t>(k)];
    if (seg.mode == Mode::Off) return 0;
    const double tau = seg.t1 - seg.t0;
    const double vEnd =
        k + 1 < wave.count ? wave.segments[static_cast<std::size_t>(k + 1)].x0.vCr : wave.end.vCr;
    const double slope = (seg.mode == Mode::Positive ? 1.0 : -1.0) * tank.Vclamp / tank.Lm;
    return tank.Cr * (vEnd - seg.x0.vCr) - (seg.x0.iLm * tau + 0.5 * slope * tau * tau);
}

// Gauss-Legendre nodes and weights on [-1, 1], 10 points: exact for the smooth closed-form
// waveforms of one segment to far below the accuracy wanted.
constexpr std::array<double, 5> kGaussX = {0.1488743389816312, 0.4333953941292472,
                                           0.6794095682990244, 0.8650633666889845,
                                           0.9739065285171717};
constexpr std::array<double, 5> kGaussW = {0.2955242247147529, 0.2692667193099963,
                                           0.2190863790010238, 0.1494513491505806,
                                           0.0666713443086881};

// The integrals of the squares of iLr and, with `load`, of iLr - iLm over [a, b] of a segment
// whose state at time t `at` gives: each node's state serves both.
template <typename F>
std::pair<double, double> IntegrateSquares(double a, double b, bool load, F at) {
    // Two panels per segment keep even a segment of half a resonant period well resolved.
    double sumI = 0, sumD = 0;
    const double mid = 0.5 * (a + b);
    for (const auto& [lo, hi] : {std::pair{a, mid}, std::pair{mid, b}}) {
        const double c = 0.5 * (lo + hi), r = 0.5 * (hi - lo);
        for (std::size_t k = 0; k < kGaussX.size(); ++k) {
            const TankState x1 = at(c - r * kGaussX[k]), x2 = at(c + r * kGaussX[k]);
            sumI += kGaussW[k] * r * (x1.iLr * x1.iLr + x2.iLr * x2.iLr);
            if (load) {
                const double d1 = x1.iLr - x1.iLm, d2 = x2.iLr - x2.iLm;
                sumD += kGaussW[k] * r * (d1 * d1 + d2 * d2);
            }
        }
    }
    return {sumI, sumD};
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
        charge += std::abs(LoadCharge(tank, wave, k));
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
        const ModeSolution sol = SolutionOf(tank, seg.mode, seg.node);
        const double span = seg.t1 - seg.t0;
        auto at = [&](double t) { return Evolve(sol, seg.x0, t - seg.t0); };
        const auto [squaresI, squaresD] =
            IntegrateSquares(seg.t0, seg.t1, seg.mode != Mode::Off, at);
        sumI2 += squaresI;
        if (seg.mode != Mode::Off) sumD2 += squaresD;
        // While the node swings, vCr moves by the part a of the change of vCr - vSw.
        const double dv = sol.swing ? sol.E - (seg.x0.vCr - seg.x0.vSw) : sol.E - seg.x0.vCr;
        m.ILr_peak = std::max(m.ILr_peak, SinusoidPeak(seg.x0.iLr, dv / sol.Z, 0, sol.w, span));
        m.UCr_peak = std::max(
            m.UCr_peak, sol.swing ? SinusoidPeak(-sol.a * dv, sol.a * sol.Z * seg.x0.iLr,
                                                 seg.x0.vCr + sol.a * dv, sol.w, span)
                                  : SinusoidPeak(-dv, sol.Z * seg.x0.iLr, sol.E, sol.w, span));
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
