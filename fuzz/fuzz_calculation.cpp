// The converter calculation over arbitrary input texts, selections, gap curves, material tables
// and wire tables, followed by the plot of its result.
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "calc/calculation.h"
#include "calc/design_fields.h"
#include "calc/messages.h"
#include "fuzz_design.h"
#include "fuzz_support.h"
#include "support/reference_data.h"
#include "transfer/transfer_plot.h"
#include "ui/transfer_plot_labels.h"

namespace {

using namespace zaverin;
using fuzz::Check;

// Stands in for the window. It keeps each message text in order and counts the early pushes, so
// the run below can check how many messages appeared, which came last and whether a push happened.
// Any caption other than the warning caption fails at once.
struct CountingPort : CalcPort {
    std::vector<std::string> texts;
    int pushes = 0;
    void ShowMessage(const std::string& caption, const std::string& text) override {
        Check(caption == kWarningCaption, "every message is a warning", caption);
        texts.push_back(text);
    }
    void PushBeforeStop() override { ++pushes; }
};

// Half the time the N87 table is returned untouched. Otherwise the flux and frequency counts may
// fall anywhere from zero to their maxima, up to 12 loss cells take arbitrary doubles, and mu is
// either 2200 or arbitrary.
MaterialData FuzzMaterial(FuzzedDataProvider& data) {
    MaterialData m = testing::N87();
    if (!data.ConsumeBool()) return m;
    m.fluxCount = data.ConsumeIntegralInRange<int>(0, MaterialData::kMaxFlux);
    m.freqCount = data.ConsumeIntegralInRange<int>(0, MaterialData::kMaxFreq);
    const int changes = data.ConsumeIntegralInRange<int>(0, 12);
    for (int c = 0; c < changes; ++c) {
        const int i = data.ConsumeIntegralInRange<int>(0, MaterialData::kRows - 1);
        const int j = data.ConsumeIntegralInRange<int>(0, MaterialData::kColumns - 1);
        m.lossTable[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
            fuzz::ConsumeDouble(data);
    }
    m.materialMu = data.ConsumeBool() ? 2200 : fuzz::ConsumeDouble(data);
    return m;
}

// The standard table is kept or given a count from zero to capacity and up to 8 arbitrary
// diameters.
WireTable FuzzWires(FuzzedDataProvider& data) {
    WireTable w = testing::StandardWires();
    if (data.ConsumeBool()) {
        w.wireCount = data.ConsumeIntegralInRange<int>(0, WireTable::kCapacity);
        const int changes = data.ConsumeIntegralInRange<int>(0, 8);
        for (int c = 0; c < changes; ++c) {
            const int k = data.ConsumeIntegralInRange<int>(0, WireTable::kCapacity - 1);
            w.d[static_cast<std::size_t>(k)] = fuzz::ConsumeDouble(data);
        }
    }
    // Called on both paths and after the edits, so it sees the final count and diameters.
    w.ComputeAreas();
    return w;
}

// The first primitive must be a fill. Every line end, polyline point and label box corner must lie
// within ±25,000,000 on both axes. Other fills are not bounded.
void CheckPlot(const TransferPlot& plot) {
    constexpr int kLimit = 25'000'000;
    auto inRange = [&](PlotPoint p) { return std::abs(p.x) <= kLimit && std::abs(p.y) <= kLimit; };
    Check(!plot.primitives.empty() && std::holds_alternative<PlotFill>(plot.primitives.front()),
          "the plot starts with its white region");
    for (const PlotPrimitive& primitive : plot.primitives) {
        if (const auto* line = std::get_if<PlotLine>(&primitive)) {
            Check(inRange(line->from) && inRange(line->to), "lines stay within the limits");
        } else if (const auto* poly = std::get_if<PlotPolyline>(&primitive)) {
            for (PlotPoint p : poly->points) Check(inRange(p), "the curve stays within the limits");
        } else if (const auto* label = std::get_if<PlotLabel>(&primitive)) {
            Check(inRange({label->box.left, label->box.top}) &&
                      inRange({label->box.right, label->box.bottom}),
                  "labels stay within the limits");
        }
    }
}

}  // namespace

// The provider is consumed in a fixed order: field texts, selection indices, gap curve, material,
// then wires. Reordering these steps changes what a given input means.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);

    DesignInputs in;
    // Starting from the worked core means untouched fields still describe a working design.
    testing::SetWorkedCore(in);
    for (std::string* text : fuzz::InputTexts(in)) fuzz::FuzzFieldText(data, *text);
    // Each selection is left alone or set to a value from -1 to 3.
    for (int* index : {&in.dtyes, &in.rds, &in.setevoe, &in.vypr1, &in.yes_al, &in.yes_d}) {
        if (data.ConsumeBool()) *index = fuzz::ConsumeInt(data, -1, 3);
    }
    const bool gapCurve = data.ConsumeBool();
    // Without a gap curve, both coefficients stay zero.
    const double k1 = gapCurve ? fuzz::ConsumeDouble(data) : 0;
    const double k2 = gapCurve ? fuzz::ConsumeDouble(data) : 0;
    const MaterialData material = FuzzMaterial(data);
    const WireTable wires = FuzzWires(data);

    DesignResults out;
    CountingPort port;
    const CalcOutcome outcome = RunCalculation(in, out, k1, k2, material, wires, port);

    // Up to kMaxGapCorrections gap messages plus three others; for example, with 5 corrections at
    // most 8 texts.
    Check(port.texts.size() <= static_cast<std::size_t>(kMaxGapCorrections) + 3,
          "a run shows a bounded number of messages");
    // The inputs are read after the run, because the calculation rewrites these texts in place.
    for (const std::string* text : {&in.Bm, &in.Fr, &in.kL, &in.ki, &in.dtime, &in.Rds, &in.Unas,
                                    &in.Umin, &in.Umax, &in.U2_1, &in.I2_1, &in.zazor, &in.Ae}) {
        Check(text->find(',') == std::string::npos, "a converted field shows points", *text);
    }
    // A stopped run has no complete results. It must come from the Rds(on) selection, with exactly
    // one push and the drop warning last, so the later result checks are skipped.
    if (outcome == CalcOutcome::StoppedByDrop) {
        Check(in.rds == 1, "only a drop from Rds(on) stops the run");
        Check(port.pushes == 1 && !port.texts.empty() && port.texts.back() == kDropTooLargeMessage,
              "the drop warning comes last, after the window's push");
        return 0;
    }
    Check(port.pushes == 0, "a completed run pushes nothing early");
    // Each entry holds a pointer to a string member of DesignResults.
    for (const ResultField& field : kResultFields) {
        const std::string& text = out.*field.text;
        Check(text.find(',') == std::string::npos, "results are written with points", text);
    }
    Check(!out.N1.empty() && !out.AL.empty() && !out.Qmax.empty(), "a completed run has results");
    // A wire name is empty exactly when the wire table has no wires, whatever its diameters.
    Check(out.wire1.empty() == (wires.wireCount == 0), "wires are chosen from any table");

    // The plot of this calculation, on a window-sized area with labels of a plausible size.
    const TransferPlot plot = BuildTransferPlot(
        out.plot, 1600, 1000,
        [](const std::string& text) {
            // Labels are 18 units wide per byte and 35 high; for example, a 10-byte label measures
            // 180 × 35.
            return TextSize{static_cast<int>(text.size()) * 18, 35};
        },
        TransferPlotLabels());
    CheckPlot(plot);
    return 0;
}
