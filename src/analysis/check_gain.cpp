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

std::vector<ExactGainPoint> SampleExact(const SiDesign& d, double load, double cossPf, double from,
                                        double to, int samples) {
    std::vector<ExactGainPoint> out;
    if (samples < 2) return out;
    const Tank tank = DesignTank(d, d.Umin, cossPf);
    const double drop = RectifierDrop(d);
    const double R = LoadResistance(d, load);
    out.reserve(static_cast<std::size_t>(samples));
    LoadSolution last;
    // The solutions of the samples just above while they follow one another (`run` of them, up
    // to three): the start state and the output are extrapolated from them (the samples are
    // evenly spaced in ln f), so that Newton's method needs a step or two.
    std::array<LoadSolution, 3> recent;
    int newest = 0, run = 0;
    const auto back = [&](int j) -> const LoadSolution& {
        return recent[static_cast<std::size_t>((newest - j + 3) % 3)];
    };
    // From the top of the range down: above resonance the solution is plain, and each
    // frequency starts from the ones above it.
    for (int k = samples - 1; k >= 0; --k) {
        ExactGainPoint g;
        g.f_Hz = from * std::pow(to / from, static_cast<double>(k) / (samples - 1));
        LoadSolution s;
        if (run >= 2) {
            const auto extrapolate = [&](auto member) {
                const double y0 = member(back(0)), y1 = member(back(1));
                return run >= 3 ? 3 * y0 - 3 * y1 + member(back(2)) : 2 * y0 - y1;
            };
            LoadSolution guess;
            guess.ok = true;
            guess.Vout = extrapolate([](const LoadSolution& l) { return l.Vout; });
            guess.state.x0.iLr = extrapolate([](const LoadSolution& l) { return l.state.x0.iLr; });
            guess.state.x0.vCr = extrapolate([](const LoadSolution& l) { return l.state.x0.vCr; });
            guess.state.x0.iLm = extrapolate([](const LoadSolution& l) { return l.state.x0.iLm; });
            if (guess.Vout > 0) {
                s = SolveAtLoad(tank, drop, R, g.f_Hz, &guess, kPlotTolerance, false);
            }
        }
        if (!s.ok)
            s = SolveAtLoad(tank, drop, R, g.f_Hz, last.ok ? &last : nullptr, kPlotTolerance);
        if (!s.ok && last.ok) s = SolveAtLoad(tank, drop, R, g.f_Hz, nullptr, kPlotTolerance);
        if (s.ok && std::isfinite(s.M)) {
            g.ok = true;
            g.M = s.M;
            last = s;
            newest = (newest + 1) % 3;
            recent[static_cast<std::size_t>(newest)] = s;
            run = std::min(run + 1, 3);
        } else {
            run = 0;
        }
        out.push_back(g);
    }
    std::reverse(out.begin(), out.end());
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
