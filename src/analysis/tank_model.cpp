#include "analysis/tank_model.h"

#include <cmath>

#include "analysis/tank_closed_form.h"
#include "analysis/tank_sensitivity.h"

namespace zaverin::analysis {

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

}  // namespace zaverin::analysis
