#include "analysis/tank_sensitivity.h"

#include <cmath>

namespace zaverin::analysis {

ZMatrix Identity() {
    ZMatrix m{};
    for (int k = 0; k < kZ; ++k) m[k][k] = 1;
    return m;
}

ZMatrix Product(const ZMatrix& a, const ZMatrix& b) {
    ZMatrix m{};
    for (int r = 0; r < kZ; ++r) {
        for (int k = 0; k < kZ; ++k) {
            const double v = a[r][k];
            if (v == 0) continue;
            for (int c = 0; c < kZ; ++c) m[r][c] += v * b[k][c];
        }
    }
    return m;
}

double Sign(Mode mode) {
    return mode == Mode::Positive ? 1.0 : -1.0;
}

ZMatrix Transition(const Tank& tank, Mode mode, const ModeSolution& m, double tau) {
    const double c = std::cos(m.w * tau), s = std::sin(m.w * tau);
    ZMatrix p = Identity();
    p[kZi][kZi] = c;
    p[kZi][kZv] = -s / m.Z;
    p[kZv][kZi] = m.Z * s;
    p[kZv][kZv] = c;
    if (mode == Mode::Off) {
        p[kZm] = p[kZi];  // iLm follows iLr
        return p;
    }
    const double sg = Sign(mode);
    p[kZi][kZc] = -sg * s / m.Z;
    p[kZv][kZc] = -sg * (1 - c);
    p[kZm][kZc] = sg * tau / tank.Lm;
    p[kZq][kZi] = sg * tank.Cr * m.Z * s;
    p[kZq][kZv] = sg * tank.Cr * (c - 1);
    p[kZq][kZm] = -sg * tau;
    p[kZq][kZc] = -tank.Cr * (1 - c) - 0.5 * tau * tau / tank.Lm;
    return p;
}

std::array<double, kZ> Rate(const Tank& tank, Mode mode, const TankState& x) {
    std::array<double, kZ> r{};
    r[kZv] = x.iLr / tank.Cr;
    if (mode == Mode::Off) {
        r[kZi] = (tank.U1 - x.vCr) / (tank.Lr + tank.Lm);
        r[kZm] = r[kZi];
        return r;
    }
    const double sg = Sign(mode);
    r[kZi] = (tank.U1 - sg * tank.Vclamp - x.vCr) / tank.Lr;
    r[kZm] = sg * tank.Vclamp / tank.Lm;
    r[kZq] = sg * (x.iLr - x.iLm);
    return r;
}

ZMatrix ResetToOff() {
    ZMatrix h = Identity();
    h[kZm] = {1, 0, 0, 0, 0};
    return h;
}

ZMatrix Saltation(const Tank& tank, Mode from, Mode to, const TankState& before,
                  const TankState& after, const ZMatrix& h) {
    // Gradient of the event function (its sign does not matter).
    std::array<double, kZ> g{};
    if (from == Mode::Off) {
        const double k = tank.Lm / (tank.Lr + tank.Lm);
        g[kZv] = to == Mode::Positive ? k : -k;
        g[kZc] = 1;
    } else {
        g[kZi] = 1;
        g[kZm] = -1;
    }
    const std::array<double, kZ> fa = Rate(tank, from, before);
    const std::array<double, kZ> fb = Rate(tank, to, after);
    double gf = 0;
    for (int k = 0; k < kZ; ++k) gf += g[k] * fa[k];
    ZMatrix s = h;
    if (gf == 0) return s;
    for (int r = 0; r < kZ; ++r) {
        double hfa = 0;
        for (int k = 0; k < kZ; ++k) hfa += h[r][k] * fa[k];
        const double d = (fb[r] - hfa) / gf;
        for (int c = 0; c < kZ; ++c) s[r][c] += d * g[c];
    }
    return s;
}

}  // namespace zaverin::analysis
