#include "support/tank_oracle.h"

#include <cmath>

namespace zaverin::testing {

using analysis::Tank;
using analysis::TankState;

OracleRun IntegratePeriod(const Tank& t, TankState x, double f, int steps, OffBand off) {
    const double T = 1 / f, h = T / steps;
    const double k = t.Lm / (t.Lr + t.Lm);
    double charge = 0, i2 = 0;
    for (int s = 0; s < steps; ++s) {
        const double vin = s < steps / 2 ? t.U1 : -t.U1;
        const double d = x.iLr - x.iLm;
        const double tol = off.relative == 0
                               ? off.absolute
                               : off.absolute + off.relative * (std::abs(x.iLr) + std::abs(x.iLm));
        char mode = d > tol ? 'P' : d < -tol ? 'N' : 'O';
        if (mode == 'O') {
            const double vp = k * (vin - x.vCr);
            if (vp >= t.Vclamp) mode = 'P';
            if (vp <= -t.Vclamp) mode = 'N';
        }
        auto deriv = [&](const TankState& y) {
            const double vp = mode == 'P' ? t.Vclamp : mode == 'N' ? -t.Vclamp : k * (vin - y.vCr);
            const double di = (vin - y.vCr - vp) / t.Lr;
            return TankState{di, y.iLr / t.Cr, mode == 'O' ? di : vp / t.Lm};
        };
        auto add = [](const TankState& a, const TankState& b, double c) {
            return TankState{a.iLr + c * b.iLr, a.vCr + c * b.vCr, a.iLm + c * b.iLm};
        };
        const TankState k1 = deriv(x), k2 = deriv(add(x, k1, h / 2)), k3 = deriv(add(x, k2, h / 2)),
                        k4 = deriv(add(x, k3, h));
        TankState y = add(x, k1, h / 6);
        y = add(y, k2, h / 3);
        y = add(y, k3, h / 3);
        y = add(y, k4, h / 6);
        // A conducting rectifier stops where its current would change sign.
        const double dy = y.iLr - y.iLm;
        if ((mode == 'P' && dy < 0) || (mode == 'N' && dy > 0)) y.iLm = y.iLr;
        charge += 0.5 * (std::abs(d) + std::abs(y.iLr - y.iLm)) * h;
        i2 += 0.5 * (x.iLr * x.iLr + y.iLr * y.iLr) * h;
        x = y;
    }
    return {x, t.n * charge / T, std::sqrt(i2 / T)};
}

}  // namespace zaverin::testing
