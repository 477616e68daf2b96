// The reference records the calculation reads: the selected core, the current material and the
// standard wires. Filled from their files (src/refdata) or by hand; the calculation only reads.
#pragma once

#include <array>
#include <numbers>
#include <string>

namespace zaverin {

struct CoreRecord {
    std::string name;
    std::string Ae, An, le, mu;  // as written in the database
    double k1 = 0;  // gap curve AL[nH/turn^2] = k1 * gap[mm]^k2, used when both are non-zero
    double k2 = 0;
};

struct MaterialData {
    static constexpr int kRows = 20;     // row 0: flux density points, T
    static constexpr int kColumns = 10;  // column 0: frequency points, kHz
    static constexpr int kMaxFlux = kColumns - 1;
    static constexpr int kMaxFreq = kRows - 1;

    // lossTable[i][j]: specific loss in mW/cm^3 at frequency point i and flux point j.
    std::array<std::array<double, kColumns>, kRows> lossTable{};
    int fluxCount = 0;
    int freqCount = 0;
    double Bmax = 0;
    double Bmmax = 0;
    double materialMu = 0;  // permeability of the ungapped ferrite
};

struct WireTable {
    static constexpr int kCapacity = 100;
    int wireCount = 0;
    std::array<double, kCapacity> d{};         // bare diameter, mm, ascending
    std::array<double, kCapacity> diz{};       // diameter over insulation, mm
    std::array<double, kCapacity> wireArea{};  // copper area, mm^2

    void ComputeAreas() {
        for (int k = 0; k < wireCount; ++k) wireArea[k] = d[k] * d[k] * std::numbers::pi * 0.25;
    }
};

}  // namespace zaverin
