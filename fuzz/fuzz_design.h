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
#include "support/reference_data.h"

namespace zaverin::fuzz {

// The typed texts of the inputs, the core data among them.
inline std::array<std::string*, 23> InputTexts(DesignInputs& in) {
    return {&in.Bm,  &in.Fr,    &in.kL,   &in.ki,   &in.dtime, &in.Rds,  &in.Unas, &in.ko,
            &in.j,   &in.Umin,  &in.Unom, &in.Umax, &in.U2_1,  &in.I2_1, &in.Ud,   &in.d11,
            &in.d21, &in.zazor, &in.Ae,   &in.An,   &in.le,    &in.Ve,   &in.mu};
}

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

// The N87 table (the shipped one as it first was), or one with any entries of its loss table
// replaced.
inline MaterialData FuzzLossTable(FuzzedDataProvider& data) {
    MaterialData m = testing::N87();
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
    testing::SetWorkedCore(in);
    for (std::string* text : InputTexts(in)) {
        // Most runs keep most fields, so that the calculation gets to its end.
        if (data.ConsumeProbability<double>() < 0.25) FuzzFieldText(data, *text);
    }
    for (int* index : {&in.dtyes, &in.rds, &in.setevoe, &in.vypr1, &in.yes_al, &in.yes_d}) {
        if (data.ConsumeBool()) *index = ConsumeInt(data, -1, 3);
    }
    FuzzedDesign design;
    design.material = FuzzLossTable(data);
    const WireTable wires = testing::StandardWires();

    DesignResults out;
    testing::SilentPort port;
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
