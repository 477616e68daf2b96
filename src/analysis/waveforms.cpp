/*
 * Samples one switching period at count evenly spaced times: the solved steady state's positive
 * half-wave is evaluated at each time folded into it, and negated in the negative half by its
 * symmetry.
 */
#include "analysis/waveforms.h"

#include <algorithm>
#include <cstddef>

namespace zaverin::analysis {

PointWaveforms WaveformsOf(const SiDesign& d, const MaterialData& material, SupplyLevel level,
                           double load, double cossPf, int count) {
    PointWaveforms out;
    SteadyState s;
    out.point = FindPointAndState(d, material, level, load, cossPf, s);
    // A failed solve or fewer than two samples returns without setting ok or adding samples.
    if (!out.point.reached || !s.ok || s.wave.count <= 0 || !(s.f > 0) || count < 2) return out;
    const Tank tank = DesignTank(d, out.point.U, cossPf);
    out.ok = true;
    out.period_s = 1 / s.f;
    out.dead_s = HasTransition(tank) ? tank.dead : 0;
    const double half = out.period_s / 2;
    const double rail = out.point.U / 2;
    out.samples.reserve(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        const double t = out.period_s * j / count;
        // The negative half-period mirrors the positive one.
        const bool negative = t >= half;
        const double local = negative ? t - half : t;
        // Times past the last segment's end fall to the last segment.
        int seg = 0;
        while (seg + 1 < s.wave.count &&
               local > s.wave.segments[static_cast<std::size_t>(seg)].t1) {
            ++seg;
        }
        const Segment& segment = s.wave.segments[static_cast<std::size_t>(seg)];
        const TankState x = StateAt(tank, segment, std::clamp(local, segment.t0, segment.t1));
        const double sign = negative ? -1 : 1;
        WaveformSample w;
        w.t_s = t;
        w.iLr_A = sign * x.iLr;
        w.iLm_A = sign * x.iLm;
        w.vCr_V = sign * x.vCr;
        // vSw is relative to the supply's middle; adding U/2 refers the node to the low rail.
        w.vNode_V = rail + sign * x.vSw;
        const double primary = tank.n * (w.iLr_A - w.iLm_A);
        // A vypr1 of 0 keeps only positive current, 1 halves it, and any other value passes it
        // whole.
        w.iSec_A = d.vypr1 == 0 ? std::max(primary, 0.0) : d.vypr1 == 1 ? primary / 2 : primary;
        // With no transition dead_s is 0, so no sample is Dead.
        w.gate = local < out.dead_s ? Gate::Dead : negative ? Gate::Low : Gate::High;
        out.samples.push_back(w);
    }
    return out;
}

}  // namespace zaverin::analysis
