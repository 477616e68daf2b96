// Reference data and a recording port shared by the calculation tests.
#pragma once

#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/design.h"
#include "calc/records.h"

namespace zaverin::testing {

struct Message {
    std::string caption;
    std::string text;
    bool operator==(const Message&) const = default;
};

struct RecordingPort : CalcPort {
    std::vector<Message> messages;
    int pushes = 0;
    // Results as they stood when the window was asked to push before the drop warning.
    std::vector<std::size_t> messagesAtPush;
    void ShowMessage(const std::string& caption, const std::string& text) override {
        messages.push_back({caption, text});
    }
    void PushBeforeStop() override {
        ++pushes;
        messagesAtPush.push_back(messages.size());
    }
};

// The standard wires 0.1 ... 2.0 mm.
inline WireTable StandardWires() {
    WireTable w;
    const double d[] = {0.1, 0.2, 0.25, 0.315, 0.4,  0.45, 0.5, 0.56, 0.63, 0.71,
                        0.8, 0.9, 1.0,  1.12,  1.25, 1.4,  1.6, 1.8,  2.0};
    for (double v : d) w.d[w.wireCount++] = v;
    w.ComputeAreas();
    return w;
}

// Three frequencies (25, 100, 200 kHz) by three flux densities (0.1, 0.2, 0.3 T).
inline MaterialData SmallLossTable(double materialMu = 2200) {
    MaterialData m;
    m.materialMu = materialMu;
    m.freqCount = 3;
    m.fluxCount = 3;
    const double flux[] = {0.1, 0.2, 0.3};
    const double freq[] = {25, 100, 200};
    const double loss[3][3] = {{10, 40, 90}, {60, 250, 600}, {150, 600, 1400}};
    for (int i = 0; i < 3; ++i) {
        m.lossTable[0][i + 1] = flux[i];
        m.lossTable[i + 1][0] = freq[i];
        for (int k = 0; k < 3; ++k) m.lossTable[i + 1][k + 1] = loss[i][k];
    }
    return m;
}

// The default inputs with the core of the worked example: Ae 97.1, An 171, le 78.6, mu 1600,
// wires from the desired diameters.
inline DesignInputs WorkedExample() {
    DesignInputs in;
    in.yes_d = 1;
    in.Ae = "97.1";
    in.An = "171";
    in.le = "78.6";
    in.Ve = "7.632";
    in.mu = "1600";
    return in;
}

}  // namespace zaverin::testing
