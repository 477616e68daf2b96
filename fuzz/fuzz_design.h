// A design for the check and the netlist, drawn from the fuzzer's bytes: the calculation run over
// any input texts (the way the window and the command line obtain their numbers), then at times a
// few of its numbers replaced by any value (the check takes plain numbers and must stand them).
#pragma once

#include <array>
#include <charconv>
#include <iterator>
#include <string>

#include "calc/calculation.h"
#include "calc/design.h"
#include "calc/records.h"
#include "fuzz_support.h"

namespace zaverin::fuzz {

struct SilentPort : CalcPort {
    void ShowMessage(const std::string&, const std::string&) override {}
};

// A field's text: as it was, any bytes, or the text of any number (with a comma at times).
inline void FuzzFieldText(FuzzedDataProvider& data, std::string& text) {
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return;
        case 1:
            text = data.ConsumeRandomLengthString(12);
            return;
        default: {
            char buffer[64];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, ConsumeDouble(data));
            text.assign(buffer, r.ptr);
            if (data.ConsumeBool()) {
                const std::size_t point = text.find('.');
                if (point != std::string::npos) text[point] = ',';
            }
        }
    }
}

// The N87 table of the shipped data.
inline MaterialData ShippedN87() {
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

// The shipped material, or one with any entries of its loss table replaced.
inline MaterialData FuzzLossTable(FuzzedDataProvider& data) {
    MaterialData m = ShippedN87();
    if (!data.ConsumeBool()) return m;
    const int changes = data.ConsumeIntegralInRange<int>(0, 6);
    for (int c = 0; c < changes; ++c) {
        const int i = data.ConsumeIntegralInRange<int>(0, MaterialData::kRows - 1);
        const int j = data.ConsumeIntegralInRange<int>(0, MaterialData::kColumns - 1);
        m.lossTable[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = ConsumeDouble(data);
    }
    return m;
}

struct FuzzedDesign {
    DesignNumbers numbers;
    PlotNumbers plot;
    MaterialData material;
};

// The calculation over fuzzed input texts and selections with the standard wire table.
inline FuzzedDesign FuzzDesign(FuzzedDataProvider& data) {
    DesignInputs in;
    in.Ae = "97.1";
    in.An = "171";
    in.le = "78.6";
    in.Ve = "7.632";
    in.mu = "1600";
    for (std::string* text :
         {&in.Bm,  &in.Fr,    &in.kL,   &in.ki,   &in.dtime, &in.Rds,  &in.Unas, &in.ko,
          &in.j,   &in.Umin,  &in.Unom, &in.Umax, &in.U2_1,  &in.I2_1, &in.Ud,   &in.d11,
          &in.d21, &in.zazor, &in.Ae,   &in.An,   &in.le,    &in.Ve,   &in.mu}) {
        // Most runs keep most fields, so that the calculation gets to its end.
        if (data.ConsumeProbability<double>() < 0.25) FuzzFieldText(data, *text);
    }
    for (int* index : {&in.dtyes, &in.rds, &in.setevoe, &in.vypr1, &in.yes_al, &in.yes_d}) {
        if (data.ConsumeBool()) *index = ConsumeInt(data, -1, 3);
    }
    FuzzedDesign design;
    design.material = FuzzLossTable(data);
    WireTable wires;
    constexpr double standard[] = {0.1, 0.2, 0.25, 0.315, 0.4,  0.45, 0.5, 0.56, 0.63, 0.71,
                                   0.8, 0.9, 1.0,  1.12,  1.25, 1.4,  1.6, 1.8,  2.0};
    for (double d : standard) wires.d[static_cast<std::size_t>(wires.wireCount++)] = d;
    wires.ComputeAreas();

    DesignResults out;
    SilentPort port;
    RunCalculation(in, out, 0, 0, design.material, wires, port);
    design.numbers = out.numbers;
    design.plot = out.plot;

    // At times a few numbers as no calculation leaves them (not when the bytes have run out: the
    // provider then gives 0 for every probability, and short inputs would all lose their Umin).
    if (data.ConsumeProbability<double>() >= 0.8) {
        DesignNumbers& d = design.numbers;
        double* const fields[] = {&d.Umin, &d.Unom, &d.Umax,  &d.Unas, &d.U2_1, &d.I2_1,
                                  &d.Ud,   &d.Fr,   &d.dtime, &d.N1,   &d.N2,   &d.Lm,
                                  &d.Lr,   &d.Cr,   &d.Ae,    &d.Ve,   &d.Bm};
        const int changes = data.ConsumeIntegralInRange<int>(1, 3);
        for (int c = 0; c < changes; ++c) {
            double* field =
                fields[data.ConsumeIntegralInRange<std::size_t>(0, std::size(fields) - 1)];
            // Mostly a moderate change of the value the calculation left, sometimes any value.
            *field = data.ConsumeBool() ? *field * data.ConsumeFloatingPointInRange(0.1, 10.0)
                                        : ConsumeDouble(data);
        }
        if (data.ConsumeBool()) d.vypr1 = ConsumeInt(data, -1, 3);
    }
    return design;
}

}  // namespace zaverin::fuzz
