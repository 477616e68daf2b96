// The check of a converter over arbitrary designs (the calculation over any input texts, at times
// numbers no calculation leaves), any Coss and any list of loads. Every operating point is either
// reached, with finite numbers of a steady state that holds (re-propagated here: the half-period
// ends at minus its start, and the rectified current, integrated here from the waveform, is the
// load asked), or said to be unreachable. The exact gain curve is finite wherever it is solved.
// A run that does not end is caught by libFuzzer's -timeout. With ZAVERIN_FUZZ_DUMP set, each
// run prints the design's numbers and loads to standard error (to see what a slow input is).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/check.h"
#include "analysis/operating_frequency.h"
#include "analysis/tank_model.h"
#include "analysis/wave_measures.h"
#include "fuzz_design.h"

namespace {

using namespace zaverin;
using namespace zaverin::analysis;
using fuzz::Check;

bool Finite(const TankState& x) {
    return std::isfinite(x.iLr) && std::isfinite(x.vCr) && std::isfinite(x.iLm);
}

// The average of n |iLr - iLm| over the half-period by Simpson's rule on each segment: independent
// of the closed-form charge the solver uses.
double IntegratedCurrent(const Tank& tank, const SteadyState& s) {
    constexpr int kSteps = 256;
    double charge = 0;
    for (int k = 0; k < s.wave.count; ++k) {
        const Segment& seg = s.wave.segments[static_cast<std::size_t>(k)];
        const double h = (seg.t1 - seg.t0) / kSteps;
        double sum = 0;
        for (int i = 0; i <= kSteps; ++i) {
            const double w = i == 0 || i == kSteps ? 1 : i % 2 ? 4 : 2;
            sum += w * std::abs(PrimaryLoadCurrent(tank, seg, seg.t0 + i * h));
        }
        charge += sum * h / 3;
    }
    return tank.n * charge * 2 * s.f;
}

void CheckPoint(const DesignNumbers& d, const OperatingPoint& p) {
    Check(p.U == SupplyVoltage(d, p.supply), "a point carries its supply");
    if (!p.reached) return;
    for (double v : {p.f_Hz, p.M, p.i_off_A, p.q_dead_C, p.ILr_rms_A, p.ILr_peak_A, p.ILm_peak_A,
                     p.UCr_peak_V, p.Isec_rms_A, p.Idiode_rms_A, p.B_peak_T}) {
        Check(std::isfinite(v), "a reached point has finite numbers", p.mode);
    }
    Check(!std::isinf(p.Pcore_W), "the core loss is a number or NaN (no table)");
    Check(!p.mode.empty() && p.mode.find_first_not_of("PON") == std::string::npos,
          "the mode is a row of rectifier states", p.mode);
    Check(!p.zvs || p.i_off_A > 0, "zero-voltage switching needs a current of the right sign");
    Check(p.f_Hz > 0 && p.ILr_rms_A >= 0 && p.ILr_peak_A >= p.ILr_rms_A * (1 - 1e-9),
          "rms within peak", p.mode);

    // The same search again (it is deterministic) gives the state itself.
    const Tank tank = DesignTank(d, p.U);
    const double current = RectifiedCurrent(d, p.load);
    const FrequencySolution s = FindOperatingFrequency(tank, current, d.Fr * 1e3);
    Check(s.reached && s.f == p.f_Hz, "the search repeats itself");
    Check(s.f >= 0.3 * d.Fr * 1e3 * (1 - 1e-12) && s.f <= 4 * d.Fr * 1e3 * (1 + 1e-12),
          "the frequency lies in the searched range");
    Check(s.state.ok && s.state.iterations <= 80, "a bounded number of Newton iterations");
    Check(Finite(s.state.x0), "the periodic state is finite");

    // Half-wave symmetry, re-propagated from the state.
    const HalfWave w = Propagate(tank, s.state.x0, 0.5 / s.f);
    Check(w.ok && Finite(w.end), "the half-period propagates");
    const double I = tank.U1 / std::sqrt(tank.Lr / tank.Cr), V = tank.U1;
    const double symmetry = std::max({std::abs(w.end.iLr + s.state.x0.iLr) / I,
                                      std::abs(w.end.vCr + s.state.x0.vCr) / V,
                                      std::abs(w.end.iLm + s.state.x0.iLm) / I});
    Check(symmetry <= 1e-7, "the half-period ends at minus its start", p.mode);

    // The load asked, by the closed form and by integration of the waveform.
    const double closed = OutputCurrent(tank, s.state);
    Check(std::abs(closed - current) <= 1e-3 * current, "the rectified current is the load",
          p.mode);
    // The samples of iLr - iLm carry the round-off of the tank current itself: a load far below it
    // (a fraction like 1e-17 of the rating) is below what the integration resolves.
    const double integrated = IntegratedCurrent(tank, s.state);
    Check(std::abs(integrated - current) <= 2e-3 * current + 1e-9 * tank.n * I,
          "the integrated rectified current is the load", p.mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const fuzz::FuzzedDesign design = fuzz::FuzzDesign(data);
    const DesignNumbers& d = design.numbers;

    CheckOptions options;
    if (data.ConsumeBool()) options.cossPf = fuzz::ConsumeDouble(data);
    if (data.ConsumeBool()) {
        options.loads.clear();
        const int count = data.ConsumeIntegralInRange<int>(0, 5);
        for (int k = 0; k < count; ++k) {
            options.loads.push_back(data.ConsumeBool() ? data.ConsumeFloatingPointInRange(0.0, 3.0)
                                                       : fuzz::ConsumeDouble(data));
        }
    }

    if (std::getenv("ZAVERIN_FUZZ_DUMP")) {
        std::fprintf(stderr,
                     "U %g %g %g, Unas %g, U2 %g, I2 %g, Ud %g, Fr %g, dtime %g, N %g/%g, Lm %g, "
                     "Lr %g, Cr %g, rectifier %d, Coss %g\n",
                     d.Umin, d.Unom, d.Umax, d.Unas, d.U2_1, d.I2_1, d.Ud, d.Fr, d.dtime, d.N1,
                     d.N2, d.Lm, d.Lr, d.Cr, d.vypr1, options.cossPf);
        for (double l : options.loads) std::fprintf(stderr, " load %g\n", l);
    }
    const CheckReport r = RunCheck(d, design.plot, design.material, options);
    if (!d.computed) {
        Check(!r.computed && r.points.empty(), "no check without a calculation");
        return 0;
    }
    if (!r.computed) {
        Check(r.points.empty() && r.findings.size() == 1 &&
                  r.findings[0].code == FindingCode::NotANumber,
              "a check that cannot run says so");
        return 0;
    }
    Check(r.points.size() == 3 * options.loads.size(), "a point for every supply and load");
    Check(std::isfinite(r.n) && r.n > 0, "a finite turns ratio");
    if (r.peakFound) {
        Check(std::isfinite(r.peak_M) && r.peak_M > 0 && std::isfinite(r.peak_f_Hz) &&
                  r.peak_f_Hz > 0,
              "a finite gain peak");
    }
    if (r.zvsBoundaryFound) {
        Check(std::isfinite(r.zvs_boundary_Hz) && r.zvs_boundary_Hz > 0, "a finite boundary");
    }
    std::size_t unreachable = 0;
    for (const OperatingPoint& p : r.points) {
        CheckPoint(d, p);
        if (!p.reached) ++unreachable;
    }
    std::size_t said = 0;
    for (const Finding& f : r.findings) {
        const bool aboutAPoint =
            f.code == FindingCode::ZvsLost || f.code == FindingCode::Unreachable ||
            f.code == FindingCode::FluxOver || f.code == FindingCode::CurrentOverDesign;
        Check(!aboutAPoint || (f.point >= 0 && static_cast<std::size_t>(f.point) < r.points.size()),
              "a finding about a point names one of the check's");
        if (f.code == FindingCode::Unreachable) ++said;
    }
    Check(said == unreachable, "every point out of reach is said so");

    // A few samples of the exact gain curve at full load and minimum supply.
    const double fr = d.Fr * 1e3;
    for (const GainSample& g : GainCurve(d, SupplyLevel::Min, 1, 0.5 * fr, 1.5 * fr, 4)) {
        if (g.ok) {
            Check(std::isfinite(g.M) && g.M > 0 && std::isfinite(g.Vout) && g.Vout > 0,
                  "a solved gain sample is finite");
        }
    }
    return 0;
}
