#include "analysis/tank_sensitivity.h"

#include <cmath>

namespace zaverin::analysis {

ZMatrix Identity() {
    ZMatrix m{};
    for (int k = 0; k < kZ; ++k) m[k][k] = 1;
    return m;
}

namespace {

// acc = a acc in the columns that are read (iLr, vCr, iLm, Vclamp) and every row but Vclamp's,
// each entry the sum of its row's nonzero terms in the order of the columns: a term skipped for
// a zero in `a`.
void AccumulateSkippingZeros(const ZMatrix& a, ZMatrix& acc) {
    ZMatrix m = acc;
    for (int r = 0; r < kZ; ++r) {
        if (r == kZc) continue;
        double si = 0, sv = 0, sm = 0, sc = 0;
        for (int k = 0; k < kZ; ++k) {
            const double v = a[r][k];
            if (v == 0) continue;
            si += v * acc[k][kZi];
            sv += v * acc[k][kZv];
            sm += v * acc[k][kZm];
            sc += v * acc[k][kZc];
        }
        m[r][kZi] = si;
        m[r][kZv] = sv;
        m[r][kZm] = sm;
        m[r][kZc] = sc;
    }
    acc = m;
}

}  // namespace

void Accumulate(const ZMatrix& a, ZMatrix& acc) {
    // Every term taken: a zero of `a` times a finite entry adds a zero, which leaves each sum
    // (started at +0) as it was, bit for bit; only where a sum is no number (an overflow) are
    // the zeros' terms skipped instead. (The columns of q and the node come along: six columns
    // go faster than four.)
    ZMatrix m;
    double check = 0;
    for (int r = 0; r < kZ; ++r) {
        std::array<double, kZ> sum{};
        for (int k = 0; k < kZ; ++k) {
            const double v = a[r][k];
            for (int c = 0; c < kZ; ++c) sum[c] += v * acc[k][c];
        }
        m[r] = sum;
        check += sum[kZi] + sum[kZv] + sum[kZm] + sum[kZc];
    }
    if (check - check != 0) {
        AccumulateSkippingZeros(a, acc);
        return;
    }
    m[kZc] = acc[kZc];
    acc = m;
}

void AccumulateTransition(const Tank& tank, Mode mode, const ModeSolution& m, double tau, double c,
                          double s, ZMatrix& acc) {
    if (m.swing) {
        Accumulate(Transition(tank, mode, m, tau, c, s), acc);
        return;
    }
    // The rows of Transition's matrix with the node held, their terms in the order of the
    // columns (each sum started at +0, as the product's; a zero coefficient's term adds a zero
    // where acc is finite): q's and Vclamp's rows are unit rows, the node's is zero.
    const ZMatrix before = acc;
    const auto& i = before[kZi];
    const auto& v = before[kZv];
    const auto& lm = before[kZm];
    const auto& q = before[kZq];
    const auto& ck = before[kZc];
    const double ii = c, iv = -s / m.Z, vi = m.Z * s, vv = c;
    double check = 0;
    if (mode == Mode::Off) {
        for (int k = 0; k < kZ; ++k) {
            acc[kZi][k] = 0.0 + ii * i[k] + iv * v[k];
            acc[kZv][k] = 0.0 + vi * i[k] + vv * v[k];
            acc[kZm][k] = acc[kZi][k];
            acc[kZs][k] = 0;
            check += acc[kZi][k] + acc[kZv][k];
        }
    } else {
        const double sg = Sign(mode);
        const double ic = -sg * s / m.Z, vc = -sg * (1 - c), mc = sg * tau / tank.Lm;
        const double qi = sg * tank.Cr * m.Z * s, qv = sg * tank.Cr * (c - 1), qm = -sg * tau;
        const double qc = -tank.Cr * (1 - c) - 0.5 * tau * tau / tank.Lm;
        for (int k = 0; k < kZ; ++k) {
            acc[kZi][k] = 0.0 + ii * i[k] + iv * v[k] + ic * ck[k];
            acc[kZv][k] = 0.0 + vi * i[k] + vv * v[k] + vc * ck[k];
            acc[kZm][k] = 0.0 + lm[k] + mc * ck[k];
            acc[kZq][k] = 0.0 + qi * i[k] + qv * v[k] + qm * lm[k] + q[k] + qc * ck[k];
            acc[kZs][k] = 0;
            check += acc[kZi][k] + acc[kZv][k] + acc[kZm][k] + acc[kZq][k];
        }
    }
    // An overflow: the product itself, which skips the zeros' terms.
    if (check - check != 0) {
        acc = before;
        Accumulate(Transition(tank, mode, m, tau, c, s), acc);
    }
}

double Sign(Mode mode) {
    return mode == Mode::Positive ? 1.0 : -1.0;
}

ZMatrix Transition(const Tank& tank, Mode mode, const ModeSolution& m, double tau) {
    return Transition(tank, mode, m, tau, std::cos(m.w * tau), std::sin(m.w * tau));
}

ZMatrix Transition(const Tank& tank, Mode mode, const ModeSolution& m, double tau, double c,
                   double s) {
    ZMatrix p = Identity();
    if (m.swing) {
        // v = vCr - vSw moves by dv = (E - v0)(1 - c) + Z i0 s; vCr takes a dv, vSw -b dv.
        const double sg = mode == Mode::Off ? 0.0 : Sign(mode);
        const double Ceq = m.a * tank.Cr;
        const std::array<double, kZ> dv = {m.Z * s, -(1 - c), 0, 0, -sg * (1 - c), 1 - c};
        p[kZi] = {c, -s / m.Z, 0, 0, -sg * s / m.Z, s / m.Z};
        for (int k = 0; k < kZ; ++k) {
            p[kZv][k] = (k == kZv ? 1 : 0) + m.a * dv[k];
            p[kZs][k] = (k == kZs ? 1 : 0) - m.b * dv[k];
        }
        if (mode == Mode::Off) {
            p[kZm] = p[kZi];  // iLm follows iLr
            return p;
        }
        p[kZm][kZc] = sg * tau / tank.Lm;
        // q = sg (Ceq dv - iLm0 tau - slope tau^2 / 2).
        for (int k = 0; k < kZ; ++k) p[kZq][k] = (k == kZq ? 1 : 0) + sg * Ceq * dv[k];
        p[kZq][kZm] = -sg * tau;
        p[kZq][kZc] -= 0.5 * tau * tau / tank.Lm;
        return p;
    }
    // The node is held: its voltage is no longer free.
    p[kZs][kZs] = 0;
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

std::array<double, kZ> Rate(const Tank& tank, Mode mode, Node node, const TankState& x) {
    std::array<double, kZ> r{};
    r[kZv] = x.iLr / tank.Cr;
    if (node == Node::Swing) {
        r[kZs] = -x.iLr / tank.Cnode;
        const double v = x.vCr - x.vSw;
        if (mode == Mode::Off) {
            r[kZi] = -v / (tank.Lr + tank.Lm);
            r[kZm] = r[kZi];
            return r;
        }
        const double sg = Sign(mode);
        r[kZi] = (-sg * tank.Vclamp - v) / tank.Lr;
        r[kZm] = sg * tank.Vclamp / tank.Lm;
        r[kZq] = sg * (x.iLr - x.iLm);
        return r;
    }
    const double V = NodeVoltage(tank, node);
    if (mode == Mode::Off) {
        r[kZi] = (V - x.vCr) / (tank.Lr + tank.Lm);
        r[kZm] = r[kZi];
        return r;
    }
    const double sg = Sign(mode);
    r[kZi] = (V - sg * tank.Vclamp - x.vCr) / tank.Lr;
    r[kZm] = sg * tank.Vclamp / tank.Lm;
    r[kZq] = sg * (x.iLr - x.iLm);
    return r;
}

ZMatrix ResetToOff() {
    ZMatrix h = Identity();
    h[kZm] = {1, 0, 0, 0, 0, 0};
    return h;
}

ZMatrix HoldNode() {
    ZMatrix h = Identity();
    h[kZs][kZs] = 0;
    return h;
}

std::array<double, kZ> RectifierEventGradient(const Tank& tank, Mode from, Mode to, Node node) {
    std::array<double, kZ> g{};
    if (from == Mode::Off) {
        // The primary voltage k (vSw - vCr) reaching the clamp.
        const double k = tank.Lm / (tank.Lr + tank.Lm);
        g[kZv] = to == Mode::Positive ? k : -k;
        g[kZc] = 1;
        if (node == Node::Swing) g[kZs] = -g[kZv];
    } else {
        g[kZi] = 1;
        g[kZm] = -1;
    }
    return g;
}

std::array<double, kZ> NodeEventGradient(Node from) {
    std::array<double, kZ> g{};
    if (from == Node::Swing) {
        g[kZs] = 1;  // the node arriving at a rail
    } else {
        g[kZi] = 1;  // the diode's current reversing
    }
    return g;
}

ZMatrix Saltation(const std::array<double, kZ>& g, const std::array<double, kZ>& fa,
                  const std::array<double, kZ>& fb, const ZMatrix& h) {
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
