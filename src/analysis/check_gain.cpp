#include "analysis/check_gain.h"

#include <algorithm>
#include <cmath>

#include "analysis/gain_at_load.h"

namespace zaverin::analysis {

namespace {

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
    // From the top of the range down: above resonance the solution is plain, and each
    // frequency starts from the one above it.
    for (int k = samples - 1; k >= 0; --k) {
        ExactGainPoint g;
        g.f_Hz = from * std::pow(to / from, static_cast<double>(k) / (samples - 1));
        LoadSolution s = SolveAtLoad(tank, drop, R, g.f_Hz, last.ok ? &last : nullptr);
        if (!s.ok && last.ok) s = SolveAtLoad(tank, drop, R, g.f_Hz);
        if (s.ok && std::isfinite(s.M)) {
            g.ok = true;
            g.M = s.M;
            last = s;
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
    for (const OperatingPoint& p : report.points) {
        if (p.reached) data.points.push_back({p.f_Hz, p.M, p.supply, p.load});
    }
    return data;
}

}  // namespace zaverin::analysis
