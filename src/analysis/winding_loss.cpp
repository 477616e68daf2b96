#include "analysis/winding_loss.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zaverin::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
const double kFoil = std::sqrt(kPi) / 2;  // equivalent foil of a round wire, per diameter
constexpr double kRestShare = 1e-3;       // the loss the harmonics left out may reach
// The part of the factor of the harmonic below a harmonic's factor is sure to reach.
constexpr double kFactorFloor = 0.999;
constexpr double kSmallestDelta = 2e-3;  // layer thickness in skin depths
// Below these thicknesses (in skin depths) Dowell's factor is computed without cancelling terms,
// and by its low-frequency form.
constexpr double kThinLayer = 0.1;
constexpr double kThinnestLayer = 1e-4;
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// In-place radix-2 transform of a power-of-two length, the real and imaginary parts apart: the
// complex products written out as std::complex computes them, so that the results are its own.
void Fft(std::vector<double>& re, std::vector<double>& im) {
    const std::size_t n = re.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    // The twiddles of a stage, each the previous one turned by the stage's angle (the same in
    // every group of the stage).
    std::vector<double> wr(n / 2), wi(n / 2);
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * kPi / static_cast<double>(len);
        const double lr = std::cos(angle), li = std::sin(angle);
        const std::size_t h = len / 2;
        double cr = 1, ci = 0;
        for (std::size_t k = 0; k < h; ++k) {
            wr[k] = cr;
            wi[k] = ci;
            const double nr = cr * lr - ci * li;
            ci = cr * li + ci * lr;
            cr = nr;
        }
        for (std::size_t i = 0; i < n; i += len) {
            for (std::size_t k = 0; k < h; ++k) {
                const double ur = re[i + k], ui = im[i + k];
                const double xr = re[i + k + h], xi = im[i + k + h];
                const double vr = xr * wr[k] - xi * wi[k];
                const double vi = xr * wi[k] + xi * wr[k];
                re[i + k] = ur + vr;
                im[i + k] = ui + vi;
                re[i + k + h] = ur - vr;
                im[i + k + h] = ui - vi;
            }
        }
    }
}

}  // namespace

double CopperResistivity(double celsius) {
    // The straight line reaches zero at -234.5 degrees C; colder, copper keeps its residual
    // resistivity (commercial copper's is about a hundredth of the room-temperature one).
    return std::max(kCopperRho20 * (1 + kCopperAlpha * (celsius - 20)),
                    kCopperRho20 * kCopperResidualShare);
}

double SkinDepth(double f_Hz, double celsius) {
    return std::sqrt(CopperResistivity(celsius) / (kPi * f_Hz * kMu0));
}

double DowellFactor(double Delta, double m) {
    if (!(Delta > 0)) return 1;
    // Thin layers: the formula below takes differences of numbers near 1 whose result is of the
    // order of Delta^2, and loses every digit at a millionth of a skin depth (giving R_ac below
    // R_dc). There the ratios are written without cancelling terms: cosh 2D - cos 2D =
    // 2 (sinh^2 D + sin^2 D), and sinh D - sin D as its series 2 (D^3/3! + D^7/7! + ...); and
    // for the thinnest, Dowell's low-frequency form 1 + (5 m^2 - 1) Delta^4 / 45.
    if (Delta < kThinLayer) {
        if (Delta < kThinnestLayer) return 1 + Delta * Delta * Delta * Delta * (5 * m * m - 1) / 45;
        const double sh = std::sinh(Delta), sn = std::sin(Delta);
        const double zeta1 =
            (std::sinh(2 * Delta) + std::sin(2 * Delta)) / (2 * (sh * sh + sn * sn));
        const double d4 = Delta * Delta * Delta * Delta;
        double series = 0, term = Delta * Delta * Delta / 6;
        for (int k = 3; term > 1e-18 * series; k += 4) {
            series += term;
            term *= d4 / ((k + 1.0) * (k + 2.0) * (k + 3.0) * (k + 4.0));
        }
        const double zeta2 = 2 * series / (std::cosh(Delta) + std::cos(Delta));
        return Delta * (zeta1 + 2.0 / 3.0 * (m * m - 1) * zeta2);
    }
    // Beyond some tens of skin depths the hyperbolic terms overflow; the ratios tend to 1.
    const double D = std::min(Delta, 300.0);
    const double e = std::exp(-2 * D);  // ratios written with exp(-2D) so that nothing overflows
    const double s2 = std::sin(2 * D), c2 = std::cos(2 * D);
    const double s1 = std::sin(D), c1 = std::cos(D);
    const double e1 = std::exp(-D);
    // (sinh 2D + sin 2D)/(cosh 2D - cos 2D) = (1 - e^-4D + 2 e^-2D sin 2D)/(1 + e^-4D - 2 e^-2D cos
    // 2D)
    const double zeta1 = (1 - e * e + 2 * e * s2) / (1 + e * e - 2 * e * c2);
    // (sinh D - sin D)/(cosh D + cos D) = (1 - e^-2D - 2 e^-D sin D)/(1 + e^-2D + 2 e^-D cos D)
    const double zeta2 = (1 - e1 * e1 - 2 * e1 * s1) / (1 + e1 * e1 + 2 * e1 * c1);
    return Delta * (zeta1 + 2.0 / 3.0 * (m * m - 1) * zeta2);
}

double WindingLayout::Rdc(double celsius) const {
    return Rdc20_ohm * CopperResistivity(celsius) / kCopperRho20;
}

double WindingLayout::AcDelta(double f_Hz, double celsius) const {
    return kFoil * d_m / SkinDepth(f_Hz, celsius) * std::sqrt(porosity);
}

double WindingLayout::AcFactor(double f_Hz, double celsius) const {
    if (!(f_Hz > 0)) return 1;
    return DowellFactor(AcDelta(f_Hz, celsius), strandLayers);
}

std::vector<WindingLayout> LayOutWindings(std::span<const WindingWire> wires,
                                          const WindingSpace& space,
                                          const LayoutAllowance& allowance) {
    std::vector<WindingLayout> out;
    const auto positive = [](double x) { return x > 0 && std::isfinite(x); };
    if (!positive(space.breadth_m) || !positive(space.height_m) || !positive(space.meanTurn_m) ||
        !positive(allowance.packing) || !(allowance.insulation_m >= 0) ||
        !std::isfinite(allowance.insulation_m)) {
        return out;
    }
    double below = 0;  // height of the windings under this one
    for (const WindingWire& w : wires) {
        if (!(w.turns >= 1) || !(w.strands >= 1) || !positive(w.d_m) || !std::isfinite(w.turns) ||
            !std::isfinite(w.strands) || !std::isfinite(w.outer_m)) {
            return {};
        }
        WindingLayout l;
        l.turns = w.turns;
        l.strands = w.strands;
        l.d_m = w.d_m;
        const double outer = std::max(w.outer_m, w.d_m);
        l.bundle_m = w.strands == 1 ? outer : outer * std::sqrt(w.strands / kBundleFill);
        l.turnsPerLayer =
            std::max(1.0, std::floor(allowance.packing * space.breadth_m / l.bundle_m));
        // At least one layer, however many turns a layer could hold.
        l.layers = std::max(1.0, std::ceil(w.turns / l.turnsPerLayer));
        l.strandLayers = l.layers * std::sqrt(w.strands);
        const double across = std::min(l.turnsPerLayer, w.turns) * std::sqrt(w.strands);
        l.porosity = std::min(1.0, kFoil * w.d_m * across / space.breadth_m);
        l.height_m = l.layers * (l.bundle_m + allowance.insulation_m);
        // A turn grows by 2 pi for every metre outwards; the space's mean turn lies at half height.
        const double middle = below + l.height_m / 2;
        l.meanTurn_m =
            std::max(space.meanTurn_m + 2 * kPi * (middle - space.height_m / 2), kPi * w.d_m);
        below += l.height_m;
        l.fits = below <= space.height_m;
        const double copper = w.strands * kPi * w.d_m * w.d_m / 4;
        l.Rdc20_ohm = kCopperRho20 * w.turns * l.meanTurn_m / copper;
        // Sizes so far apart that the resistance has no number (a strand whose area underflows,
        // turns beyond any length): nothing to lay out.
        if (!positive(l.Rdc20_ohm) || !std::isfinite(l.height_m)) return {};
        out.push_back(l);
    }
    return out;
}

std::vector<double> HarmonicRms(std::span<const double> samples) {
    const std::size_t n = samples.size();
    std::vector<double> re(samples.begin(), samples.end()), im(n, 0.0);
    Fft(re, im);
    std::vector<double> rms(n / 2 + 1);
    const double scale = 1 / static_cast<double>(n);
    rms[0] = std::abs(re[0]) * scale;
    for (std::size_t k = 1; k < n / 2; ++k) {
        rms[k] = std::sqrt(2.0) * std::hypot(re[k], im[k]) * scale;
    }
    rms[n / 2] = std::abs(re[n / 2]) * scale;  // the one at half the sampling rate
    return rms;
}

double WindingLoss(const WindingLayout& winding, std::span<const double> rms, double f_Hz,
                   double celsius, int* used, std::vector<double>* factors) {
    if (rms.empty()) return 0;
    const double Rdc = winding.Rdc(celsius);
    double rest = 0;
    for (double i : rms) rest += i * i;
    double loss = rms[0] * rms[0] * Rdc;
    rest -= rms[0] * rms[0];
    int last = 0;
    double lower = 1;  // Dowell's factor at the highest harmonic so far
    for (std::size_t k = 1; k < rms.size(); ++k) {
        if (!(rest > 0)) break;
        const bool known = factors && k <= factors->size() && !std::isnan((*factors)[k - 1]);
        // A harmonic without current (the even ones of a half-wave symmetric current) adds
        // nothing; where the current left beyond it is so much that the sum goes on past it with
        // any factor it could have, its factor is not needed. Dowell's factor grows with the
        // frequency from 1 (for at least one layer; its formula keeps its digits from a
        // thousandth of a skin depth): at least the last one's, less a margin.
        if (!known && rms[k] == 0 && winding.strandLayers >= 1 &&
            rest * Rdc * (kFactorFloor * lower) >= kRestShare * loss &&
            winding.AcDelta(static_cast<double>(k) * f_Hz, celsius) >= kSmallestDelta) {
            if (factors && k > factors->size()) factors->push_back(kUnknown);
            last = static_cast<int>(k);
            continue;
        }
        double F = 0;
        if (known) {
            F = (*factors)[k - 1];
            lower = std::max(lower, F);
        } else {
            F = winding.AcFactor(static_cast<double>(k) * f_Hz, celsius);
            lower = std::max(lower, F);
            if (factors && k <= factors->size()) {
                (*factors)[k - 1] = F;
            } else if (factors) {
                factors->push_back(F);
            }
        }
        const double R = Rdc * F;
        if (rest * R < kRestShare * loss) break;
        loss += rms[k] * rms[k] * R;
        rest -= rms[k] * rms[k];
        last = static_cast<int>(k);
    }
    if (used) *used = last;
    return loss;
}

}  // namespace zaverin::analysis
