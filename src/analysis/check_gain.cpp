#include "analysis/check_gain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/gain_at_load.h"

namespace zaverin::analysis {

namespace {

// The curves are drawn: balanced to a millionth of the tank's own current and voltage, their
// gain lies far below a pixel of the exact one on any plot this program draws.
constexpr double kPlotTolerance = 1e-6;

bool PositiveFinite(double v) {
    return std::isfinite(v) && v > 0;
}

// A sample of a curve: the exact solution where one was solved, else the cubic through its
// neighbours (its state kept as the start of a solution nearby).
struct Sample {
    bool solved = false;  // exact
    bool filled = false;  // interpolated
    LoadSolution s;
};

// How far the cubic through four evenly spaced samples may lie from the chord of the middle two
// (`kFillBend`), and the parabolas through either three from each other (`kFillSkew`), in gain,
// for the sample between them to be taken from the cubic. The plot's gain axis reaches 1.5 at
// least: over a wide set of designs the samples so taken lie within a fifth of a pixel of the
// solved ones on a plot 250 pixels high.
constexpr double kFillBend = 2e-3;
constexpr double kFillSkew = 5e-4;

// The value halfway between y1 and y2 on the cubic through y0..y3 (evenly spaced).
double MidCubic(double y0, double y1, double y2, double y3) {
    return (-y0 + 9 * y1 + 9 * y2 - y3) / 16;
}

std::vector<ExactGainPoint> SampleExact(const SiDesign& d, double load, double cossPf, double from,
                                        double to, int samples) {
    std::vector<ExactGainPoint> out;
    if (samples < 2) return out;
    const Tank tank = DesignTank(d, d.Umin, cossPf);
    const double drop = RectifierDrop(d);
    const double R = LoadResistance(d, load);
    const auto frequency = [&](int k) {
        return from * std::pow(to / from, static_cast<double>(k) / (samples - 1));
    };
    std::vector<Sample> grid(static_cast<std::size_t>(samples));
    const auto at = [&](int k) -> Sample& { return grid[static_cast<std::size_t>(k)]; };
    // Every `stride`-th sample is solved first; the ones between are solved or, where the curve
    // bends little, taken from the cubic through their neighbours.
    int stride = 1;
    while (stride < 4 && (samples - 1) % (2 * stride) == 0) stride *= 2;

    const auto solve = [&](int k, const LoadSolution* guess, const LoadSolution* near) {
        const double f = frequency(k);
        LoadSolution s;
        if (guess != nullptr && guess->Vout > 0) {
            s = SolveAtLoad(tank, drop, R, f, guess, kPlotTolerance, false);
        }
        if (!s.ok) s = SolveAtLoad(tank, drop, R, f, near, kPlotTolerance);
        if (!s.ok && near != nullptr) s = SolveAtLoad(tank, drop, R, f, nullptr, kPlotTolerance);
        Sample& g = at(k);
        g.solved = s.ok && std::isfinite(s.M);
        if (g.solved) g.s = std::move(s);
    };

    // The solutions of the coarse samples just above while they follow one another (`run` of
    // them, up to three): the start state and the output are extrapolated from them (the samples
    // are evenly spaced in ln f), so that Newton's method needs a step or two. From the top of
    // the range down: above resonance the solution is plain, and each frequency starts from the
    // ones above it.
    std::array<int, 3> recent{};
    int newest = 0, run = 0;
    const LoadSolution* last = nullptr;
    const auto back = [&](int j) -> const LoadSolution& {
        return at(recent[static_cast<std::size_t>((newest - j + 3) % 3)]).s;
    };
    for (int k = samples - 1; k >= 0; k -= stride) {
        LoadSolution guess;
        const LoadSolution* start = nullptr;
        if (run >= 2) {
            const auto extrapolate = [&](auto member) {
                const double y0 = member(back(0)), y1 = member(back(1));
                return run >= 3 ? 3 * y0 - 3 * y1 + member(back(2)) : 2 * y0 - y1;
            };
            guess.ok = true;
            guess.Vout = extrapolate([](const LoadSolution& l) { return l.Vout; });
            guess.state.x0.iLr = extrapolate([](const LoadSolution& l) { return l.state.x0.iLr; });
            guess.state.x0.vCr = extrapolate([](const LoadSolution& l) { return l.state.x0.vCr; });
            guess.state.x0.iLm = extrapolate([](const LoadSolution& l) { return l.state.x0.iLm; });
            start = &guess;
        }
        solve(k, start, last);
        if (at(k).solved) {
            last = &at(k).s;
            newest = (newest + 1) % 3;
            recent[static_cast<std::size_t>(newest)] = k;
            run = std::min(run + 1, 3);
        } else {
            run = 0;
        }
    }

    // Halving the spacing down to every sample: each new sample lies halfway between two known
    // ones, with known ones beyond them at the same spacing where the range and the solutions
    // allow.
    for (int h = stride / 2; h >= 1; h /= 2) {
        for (int k = samples - 1 - h; k > 0; k -= 2 * h) {
            const int i1 = k + h, i2 = k - h;  // the neighbours above and below
            const int i0 = k + 3 * h, i3 = k - 3 * h;
            const bool n1 = at(i1).solved || at(i1).filled, n2 = at(i2).solved || at(i2).filled;
            const bool outer = i0 < samples && i3 >= 0 && (at(i0).solved || at(i0).filled) &&
                               (at(i3).solved || at(i3).filled);
            if (n1 && n2 && outer) {
                const LoadSolution &s0 = at(i0).s, &s1 = at(i1).s, &s2 = at(i2).s, &s3 = at(i3).s;
                const auto cubic = [&](auto member) {
                    return MidCubic(member(s0), member(s1), member(s2), member(s3));
                };
                LoadSolution mid;
                mid.ok = true;
                mid.f = frequency(k);
                mid.M = cubic([](const LoadSolution& l) { return l.M; });
                mid.Vout = cubic([](const LoadSolution& l) { return l.Vout; });
                mid.state.x0.iLr = cubic([](const LoadSolution& l) { return l.state.x0.iLr; });
                mid.state.x0.vCr = cubic([](const LoadSolution& l) { return l.state.x0.vCr; });
                mid.state.x0.iLm = cubic([](const LoadSolution& l) { return l.state.x0.iLm; });
                // The bend, and how far the parabolas through either three disagree there (a
                // change of the rectifier's conduction between them bends the curve sharply).
                const double bend = std::abs(mid.M - 0.5 * (s1.M + s2.M));
                const double skew = std::abs(-s0.M + 3 * s1.M - 3 * s2.M + s3.M) / 8;
                if (bend <= kFillBend && skew <= kFillSkew && std::isfinite(mid.M)) {
                    at(k).filled = true;
                    at(k).s = mid;
                    continue;
                }
                solve(k, &mid, at(i1).solved ? &at(i1).s : nullptr);
            } else {
                solve(k, nullptr, n1 && at(i1).solved ? &at(i1).s : nullptr);
            }
        }
    }

    out.reserve(static_cast<std::size_t>(samples));
    for (int k = 0; k < samples; ++k) {
        ExactGainPoint g;
        g.f_Hz = frequency(k);
        if (at(k).solved || at(k).filled) {
            g.ok = true;
            g.M = at(k).s.M;
        }
        out.push_back(g);
    }
    return out;
}

}  // namespace

CheckGainData SampleCheckGain(const SiDesign& d, const SiFha& fha, const CheckReport& report,
                              const CheckOptions& options, int samples) {
    CheckGainData data;
    data.fha = fha;
    if (!report.computed || !PositiveFinite(d.Fr_Hz)) return data;
    data.fFrom_Hz = 0.3 * d.Fr_Hz;
    data.fTo_Hz = 2 * d.Fr_Hz;
    data.full = SampleExact(d, 1, options.cossPf, data.fFrom_Hz, data.fTo_Hz, samples);
    double lightest = 1;
    for (double load : options.loads) {
        if (load > 0 && load < lightest) lightest = load;
    }
    if (lightest < 1) {
        data.lightLoad = lightest;
        data.light = SampleExact(d, lightest, options.cossPf, data.fFrom_Hz, data.fTo_Hz, samples);
    }
    data.zvsBoundaryFound = report.zvsBoundaryFound;
    data.zvs_boundary_Hz = report.zvs_boundary_Hz;
    for (std::size_t row = 0; row < report.points.size(); ++row) {
        const OperatingPoint& p = report.points[row];
        if (p.reached) data.points.push_back({p.f_Hz, p.M, p.supply, p.load, row});
    }
    return data;
}

}  // namespace zaverin::analysis
