// A seeded set of converter designs over the whole range the program is used for: 20 W to 3 kW,
// supplies of 20 to 800 V, resonant frequencies of 20 to 500 kHz, kL 2 to 15, each of the three
// rectifiers. Each design is what the calculation makes of its inputs, on a core sized for its
// power, with the N87 loss table. Shared by the robustness test and the benchmarks.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "calc/calculation.h"
#include "calc/design.h"
#include "calc/records.h"

namespace zaverin::random_designs {

struct Design {
    int seed = 0;
    double P = 0, Umin = 0, Umax = 0, Fr = 0, kL = 0;  // W, V, V, kHz, -
    int vypr1 = 0;
    DesignNumbers numbers;
    PlotNumbers plot;
};

// The N87 Epcos table of the shipped data.
inline MaterialData N87() {
    MaterialData m;
    constexpr std::array<double, 6> flux = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3};
    constexpr std::array<double, 8> freq = {25, 50, 100, 150, 200, 300, 400, 500};
    constexpr double loss[8][6] = {
        {1.97, 9.98, 27.3, 57, 102, 167},   {4.88, 24.7, 67.4, 141, 253, 413},
        {13, 65.7, 179, 375, 674, 1100},    {23.8, 120, 329, 687, 1230, 2010},
        {37.1, 188, 513, 1070, 1930, 3140}, {70.8, 359, 979, 2050, 3680, 6000},
        {114, 576, 1570, 3290, 5920, 9640}, {166, 840, 2290, 4800, 8620, 14100},
    };
    m.fluxCount = static_cast<int>(flux.size());
    m.freqCount = static_cast<int>(freq.size());
    for (std::size_t j = 0; j < flux.size(); ++j) m.lossTable[0][j + 1] = flux[j];
    for (std::size_t i = 0; i < freq.size(); ++i) {
        m.lossTable[i + 1][0] = freq[i];
        for (std::size_t j = 0; j < flux.size(); ++j) m.lossTable[i + 1][j + 1] = loss[i][j];
    }
    m.Bmax = 0.39;
    m.Bmmax = 0.3;
    m.materialMu = 2200;
    return m;
}

namespace detail {

struct Silent : CalcPort {
    void ShowMessage(const std::string&, const std::string&) override {}
};

// Uniform in [0, 1) from the generator's raw bits (the same on every standard library).
inline double Uniform(std::mt19937_64& g) {
    return static_cast<double>(g() >> 11) * 0x1.0p-53;
}

inline double LogUniform(std::mt19937_64& g, double lo, double hi) {
    return lo * std::exp(Uniform(g) * std::log(hi / lo));
}

inline std::string Text(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", v);
    return buffer;
}

// Cores of the shipped database by power: Ae, An, le (mm, mm^2), mu.
struct CoreData {
    const char *Ae, *An, *le, *mu;
    double Ve;  // cm^3
};

inline const CoreData& CoreFor(double P) {
    static const CoreData kCores[] = {
        {"51.84", "76.25", "57.8", "1649", 51.84 * 57.8 / 1000},       // E 25/13/7
        {"97.21", "150.04", "79.3", "1687", 97.21 * 79.3 / 1000},      // ETD 34/17/11
        {"211.18", "299.74", "114.9", "1922", 211.18 * 114.9 / 1000},  // ETD 49/25/16
        {"536.90", "457.42", "146.9", "1720", 536.90 * 146.9 / 1000},  // E 65/32/27
    };
    return kCores[P < 100 ? 0 : P < 400 ? 1 : P < 1200 ? 2 : 3];
}

}  // namespace detail

// The design of a seed: its inputs and what the calculation leaves (numbers.computed false when
// the calculation stopped before its end).
inline Design Make(int seed, const MaterialData& material) {
    std::mt19937_64 g(0x5eed0000ULL + static_cast<std::uint64_t>(seed));
    Design d;
    d.seed = seed;
    d.P = detail::LogUniform(g, 20, 3000);
    d.Umin = detail::LogUniform(g, 20, 600);
    d.Umax = std::min(800.0, d.Umin * (1 + 0.5 * detail::Uniform(g)));
    d.Fr = detail::LogUniform(g, 20, 500);
    d.kL = 2 + 13 * detail::Uniform(g);
    d.vypr1 = static_cast<int>(g() % 3);
    const double U2 = detail::LogUniform(g, 5, 400);

    DesignInputs in;
    in.Fr = detail::Text(d.Fr);
    in.kL = detail::Text(d.kL);
    in.Umin = detail::Text(d.Umin);
    in.Umax = detail::Text(d.Umax);
    in.Unom = detail::Text(0.5 * (d.Umin + d.Umax));
    in.U2_1 = detail::Text(U2);
    in.I2_1 = detail::Text(d.P / U2);
    in.vypr1 = d.vypr1;
    // A dead time of a twentieth of the period at most, and a transistor drop given directly.
    in.dtime = detail::Text(std::min(0.5, 50 / d.Fr));
    in.rds = 0;
    in.Unas = "0.5";
    const detail::CoreData& core = detail::CoreFor(d.P);
    in.Ae = core.Ae;
    in.An = core.An;
    in.le = core.le;
    in.mu = core.mu;
    in.Ve = detail::Text(core.Ve);

    WireTable wires;
    for (double w : {0.1, 0.2, 0.25, 0.315, 0.4, 0.45, 0.5, 0.56, 0.63, 0.71, 0.8, 0.9, 1.0, 1.12,
                     1.25, 1.4, 1.6, 1.8, 2.0}) {
        wires.d[static_cast<std::size_t>(wires.wireCount++)] = w;
    }
    wires.ComputeAreas();
    DesignResults out;
    detail::Silent port;
    if (RunCalculation(in, out, 0, 0, material, wires, port) == CalcOutcome::Completed) {
        d.numbers = out.numbers;
        d.plot = out.plot;
    }
    return d;
}

}  // namespace zaverin::random_designs
