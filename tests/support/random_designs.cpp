#include "support/random_designs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "support/design_fixtures.h"
#include "support/reference_data.h"

namespace zaverin::random_designs {

namespace {

// Uniform in [0, 1) from the generator's raw bits (the same on every standard library).
double Uniform(std::mt19937_64& g) {
    return static_cast<double>(g() >> 11) * 0x1.0p-53;
}

double LogUniform(std::mt19937_64& g, double lo, double hi) {
    return lo * std::exp(Uniform(g) * std::log(hi / lo));
}

std::string Text(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", v);
    return buffer;
}

// Cores of the shipped database by power: Ae, An, le (mm, mm^2), mu.
struct CoreData {
    const char *Ae, *An, *le, *mu;
    double Ve;  // cm^3
};

const CoreData& CoreFor(double P) {
    static const CoreData kCores[] = {
        {"51.84", "76.25", "57.8", "1649", 51.84 * 57.8 / 1000},       // E 25/13/7
        {"97.21", "150.04", "79.3", "1687", 97.21 * 79.3 / 1000},      // ETD 34/17/11
        {"211.18", "299.74", "114.9", "1922", 211.18 * 114.9 / 1000},  // ETD 49/25/16
        {"536.90", "457.42", "146.9", "1720", 536.90 * 146.9 / 1000},  // E 65/32/27
    };
    return kCores[P < 100 ? 0 : P < 400 ? 1 : P < 1200 ? 2 : 3];
}

}  // namespace

Design Make(int seed, const MaterialData& material) {
    std::mt19937_64 g(0x5eed0000ULL + static_cast<std::uint64_t>(seed));
    Design d;
    d.seed = seed;
    d.P = LogUniform(g, 20, 3000);
    d.Umin = LogUniform(g, 20, 600);
    d.Umax = std::min(800.0, d.Umin * (1 + 0.5 * Uniform(g)));
    d.Fr = LogUniform(g, 20, 500);
    d.kL = 2 + 13 * Uniform(g);
    d.vypr1 = static_cast<int>(g() % 3);
    const double U2 = LogUniform(g, 5, 400);

    DesignInputs in;
    in.Fr = Text(d.Fr);
    in.kL = Text(d.kL);
    in.Umin = Text(d.Umin);
    in.Umax = Text(d.Umax);
    in.Unom = Text(0.5 * (d.Umin + d.Umax));
    in.U2_1 = Text(U2);
    in.I2_1 = Text(d.P / U2);
    in.vypr1 = d.vypr1;
    // A dead time of a twentieth of the period at most, and a transistor drop given directly.
    in.dtime = Text(std::min(0.5, 50 / d.Fr));
    in.rds = 0;
    in.Unas = "0.5";
    const CoreData& core = CoreFor(d.P);
    in.Ae = core.Ae;
    in.An = core.An;
    in.le = core.le;
    in.mu = core.mu;
    in.Ve = Text(core.Ve);

    const testing::CalculatedDesign calculated =
        testing::Calculate(in, material, testing::StandardWires());
    d.numbers = calculated.numbers;
    d.plot = calculated.plot;
    return d;
}

}  // namespace zaverin::random_designs
