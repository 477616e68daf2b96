#include "support/tank_oracle.h"

#include <algorithm>
#include <cmath>

namespace zaverin::testing {

using analysis::Tank;
using analysis::TankState;

OracleRun IntegratePeriod(const Tank& t, TankState x, double f, int steps, OffBand off) {
    const double T = 1 / f, h = T / steps;
    const double k = t.Lm / (t.Lr + t.Lm);
    const bool transition = analysis::HasTransition(t);
    double charge = 0, i2 = 0;
    // The switch node: after each turn-off a capacitor Cnode until the next gate, clamped at the
    // rails by the body diodes; else held at the rail of the conducting transistor.
    double vs = transition ? -t.U1 : t.U1;
    bool turnedOn = false;
    double vsAtTurnOn = t.U1;
    for (int s = 0; s < steps; ++s) {
        const double time = s * h;
        const bool firstHalf = s < steps / 2;
        const double rail = firstHalf ? t.U1 : -t.U1;
        const double sinceTurnOff = firstHalf ? time : time - 0.5 * T;
        const bool dead = transition && sinceTurnOff < t.dead;
        if (transition && firstHalf && !dead && !turnedOn) {
            turnedOn = true;
            vsAtTurnOn = vs;
        }
        if (!dead) vs = rail;
        const double d = x.iLr - x.iLm;
        const double tol = off.relative == 0
                               ? off.absolute
                               : off.absolute + off.relative * (std::abs(x.iLr) + std::abs(x.iLm));
        char mode = d > tol ? 'P' : d < -tol ? 'N' : 'O';
        if (mode == 'O') {
            const double vp = k * (vs - x.vCr);
            if (vp >= t.Vclamp) mode = 'P';
            if (vp <= -t.Vclamp) mode = 'N';
        }
        // The node's state (appended as a fourth variable while it is free).
        struct Y {
            TankState x;
            double vs;
        };
        auto deriv = [&](const Y& y) {
            const double vp = mode == 'P'   ? t.Vclamp
                              : mode == 'N' ? -t.Vclamp
                                            : k * (y.vs - y.x.vCr);
            const double di = (y.vs - y.x.vCr - vp) / t.Lr;
            double dvs = 0;
            if (dead) {
                // A diode at a rail takes the current that would drive the node past it.
                const bool held = (y.vs >= t.U1 && y.x.iLr < 0) || (y.vs <= -t.U1 && y.x.iLr > 0);
                dvs = held ? 0 : -y.x.iLr / t.Cnode;
            }
            return Y{TankState{di, y.x.iLr / t.Cr, mode == 'O' ? di : vp / t.Lm}, dvs};
        };
        auto add = [](const Y& a, const Y& b, double c) {
            return Y{TankState{a.x.iLr + c * b.x.iLr, a.x.vCr + c * b.x.vCr, a.x.iLm + c * b.x.iLm},
                     a.vs + c * b.vs};
        };
        const Y y0{x, vs};
        const Y k1 = deriv(y0), k2 = deriv(add(y0, k1, h / 2)), k3 = deriv(add(y0, k2, h / 2)),
                k4 = deriv(add(y0, k3, h));
        Y y = add(y0, k1, h / 6);
        y = add(y, k2, h / 3);
        y = add(y, k3, h / 3);
        y = add(y, k4, h / 6);
        vs = std::clamp(y.vs, -t.U1, t.U1);
        // A conducting rectifier stops where its current would change sign.
        const double dy = y.x.iLr - y.x.iLm;
        if ((mode == 'P' && dy < 0) || (mode == 'N' && dy > 0)) y.x.iLm = y.x.iLr;
        charge += 0.5 * (std::abs(d) + std::abs(y.x.iLr - y.x.iLm)) * h;
        i2 += 0.5 * (x.iLr * x.iLr + y.x.iLr * y.x.iLr) * h;
        x = y.x;
    }
    return {x, t.n * charge / T, std::sqrt(i2 / T), vsAtTurnOn};
}

}  // namespace zaverin::testing
