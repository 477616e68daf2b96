/*
 * Fills the calculation's wire and material structures from literal numbers, so designs can be
 * built without reading any data file.
 */
#include "support/reference_data.h"

#include <array>
#include <cstddef>

namespace zaverin::testing {

WireTable StandardWires() {
    WireTable w;
    constexpr double d[] = {0.1, 0.2, 0.25, 0.315, 0.4,  0.45, 0.5, 0.56, 0.63, 0.71,
                            0.8, 0.9, 1.0,  1.12,  1.25, 1.4,  1.6, 1.8,  2.0};
    // wireCount grows as each diameter goes in and ends at 19. ComputeAreas then works from the
    // filled diameters.
    for (double v : d) w.d[static_cast<std::size_t>(w.wireCount++)] = v;
    w.ComputeAreas();
    return w;
}

MaterialData SmallLossTable(double materialMu) {
    MaterialData m;
    m.materialMu = materialMu;
    m.freqCount = 3;
    m.fluxCount = 3;
    const double flux[] = {0.1, 0.2, 0.3};
    const double freq[] = {25, 100, 200};
    const double loss[3][3] = {{10, 40, 90}, {60, 250, 600}, {150, 600, 1400}};
    // Row 0 holds the flux densities from column 1 on, and column 0 holds the frequencies from row
    // 1 on. For example, lossTable[2][3] is 600 at 100 kHz and 0.3 T.
    for (std::size_t i = 0; i < 3; ++i) {
        m.lossTable[0][i + 1] = flux[i];
        m.lossTable[i + 1][0] = freq[i];
        for (std::size_t k = 0; k < 3; ++k) m.lossTable[i + 1][k + 1] = loss[i][k];
    }
    return m;
}

MaterialData N87() {
    MaterialData m;
    constexpr std::array<double, 6> flux = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3};
    constexpr std::array<double, 8> freq = {25, 50, 100, 150, 200, 300, 400, 500};
    constexpr double loss[8][6] = {
        {1.97, 9.98, 27.3, 57, 102, 167},   {4.88, 24.7, 67.4, 141, 253, 413},
        {13, 65.7, 179, 375, 674, 1100},    {23.8, 120, 329, 687, 1230, 2010},
        {37.1, 188, 513, 1070, 1930, 3140}, {70.8, 359, 979, 2050, 3680, 6000},
        {114, 576, 1570, 3290, 5920, 9640}, {166, 840, 2290, 4800, 8620, 14100},
    };
    // The counts come from the array sizes: 6 flux densities and 8 frequencies.
    m.fluxCount = static_cast<int>(flux.size());
    m.freqCount = static_cast<int>(freq.size());
    for (std::size_t j = 0; j < flux.size(); ++j) m.lossTable[0][j + 1] = flux[j];
    for (std::size_t i = 0; i < freq.size(); ++i) {
        m.lossTable[i + 1][0] = freq[i];
        for (std::size_t j = 0; j < flux.size(); ++j) m.lossTable[i + 1][j + 1] = loss[i][j];
    }
    // Set only here. SmallLossTable leaves Bmax and Bmmax as MaterialData sets them by default.
    m.Bmax = 0.39;
    m.Bmmax = 0.3;
    m.materialMu = 2200;
    return m;
}

void SetWorkedCore(DesignInputs& in) {
    // Given as text, as the inputs hold everything that is typed in.
    in.Ae = "97.1";
    in.An = "171";
    in.le = "78.6";
    in.Ve = "7.632";
    in.mu = "1600";
}

DesignInputs WorkedExample() {
    DesignInputs in;
    in.yes_d = 1;
    SetWorkedCore(in);
    return in;
}

}  // namespace zaverin::testing
