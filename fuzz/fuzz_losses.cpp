// The losses and the temperature over any design, winding space, thermal data and check options:
// Dowell's factor at any layer thickness, windings of no strand or of a billion, windings that do
// not fit, no thermal resistance, any ambient (absolute zero among them), thermal runaways. Every
// figure is a finite number or said to be unknown (NaN); no loss is negative, no winding's AC
// resistance below its DC resistance.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/check.h"
#include "analysis/losses.h"
#include "analysis/winding_loss.h"
#include "fuzz_check.h"
#include "fuzz_design.h"
#include "fuzz_support.h"
#include "support/design_fixtures.h"

namespace {

using namespace zaverin;
using namespace zaverin::analysis;
using fuzz::Check;
using fuzz::FiniteOrUnknown;
using fuzz::kRounding;
using fuzz::LossOrUnknown;

// Mostly a value near `typical`, at times any value.
double Around(FuzzedDataProvider& data, double typical) {
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return typical;
        case 1:
            return typical * data.ConsumeFloatingPointInRange(0.01, 100.0);
        default:
            return fuzz::ConsumeDouble(data);
    }
}

// A strand count: none, one, a billion, or any.
double ConsumeStrands(FuzzedDataProvider& data, double designed) {
    static constexpr double kCounts[] = {0, 1, 2, 7, 1e9, 0.5, 1.5};
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return designed;
        case 1:
            return data.PickValueInArray(kCounts);
        case 2:
            return static_cast<double>(data.ConsumeIntegralInRange<int>(0, 5000));
        default:
            return fuzz::ConsumeDouble(data);
    }
}

// An ambient temperature: the usual ones, absolute zero, or any.
double ConsumeAmbient(FuzzedDataProvider& data) {
    static constexpr double kAmbients[] = {40, 25, -40, -60, 85, 150, -273, -273.15, 199, 300};
    return data.ConsumeBool() ? data.PickValueInArray(kAmbients) : Around(data, 40);
}

// Dowell's factor alone, from a thousandth of a skin depth to any thickness, at any layer count.
void CheckDowell(FuzzedDataProvider& data) {
    const double Delta = data.ConsumeBool()
                             ? std::pow(10.0, data.ConsumeFloatingPointInRange(-6.0, 8.0))
                             : fuzz::ConsumeDouble(data);
    const double m =
        data.ConsumeBool() ? data.ConsumeFloatingPointInRange(1.0, 1e4) : fuzz::ConsumeDouble(data);
    const double F = DowellFactor(Delta, m);
    if (std::isfinite(Delta) && Delta > 0 && std::isfinite(m) && m >= 1 && m < 1e100) {
        Check(std::isfinite(F) || F == std::numeric_limits<double>::infinity(),
              "Dowell's factor is a number", std::to_string(Delta) + " " + std::to_string(m));
        Check(F >= 1 - kRounding, "Dowell's factor is at least 1",
              std::to_string(Delta) + " " + std::to_string(m) + " -> " + std::to_string(F));
    }
}

// The winding of any wires in any space, and its loss for any harmonics.
void CheckWindings(FuzzedDataProvider& data, const LossData& shipped) {
    std::vector<WindingWire> wires(static_cast<std::size_t>(data.ConsumeIntegralInRange(1, 3)));
    for (WindingWire& w : wires) {
        w.turns =
            data.ConsumeBool() ? data.ConsumeIntegralInRange(0, 300) : fuzz::ConsumeDouble(data);
        w.strands = ConsumeStrands(data, 1);
        w.d_m = Around(data, 0.5e-3);
        w.outer_m = data.ConsumeBool() ? w.d_m * 1.08 : fuzz::ConsumeDouble(data);
    }
    WindingSpace space = shipped.space;
    if (data.ConsumeBool()) space.breadth_m = Around(data, space.breadth_m);
    if (data.ConsumeBool()) space.height_m = Around(data, space.height_m);
    if (data.ConsumeBool()) space.meanTurn_m = Around(data, space.meanTurn_m);
    LayoutAllowance allowance;
    if (data.ConsumeBool()) allowance.insulation_m = Around(data, allowance.insulation_m);
    if (data.ConsumeBool()) allowance.packing = Around(data, allowance.packing);
    const std::vector<WindingLayout> layouts = LayOutWindings(wires, space, allowance);
    Check(layouts.empty() || layouts.size() == wires.size(), "every winding is laid out or none");

    std::vector<double> rms(static_cast<std::size_t>(data.ConsumeIntegralInRange(0, 65)));
    for (double& i : rms)
        i = data.ConsumeBool() ? data.ConsumeFloatingPointInRange(0.0, 50.0) : 0.0;
    const double f = Around(data, 100e3);
    // A temperature a winding can have: from absolute zero up to where its insulation would burn
    // many times over (the check asks for no other).
    const double celsius = std::clamp(ConsumeAmbient(data), -273.15, 1000.0);
    for (const WindingLayout& l : layouts) {
        Check(l.turnsPerLayer >= 1 && l.layers >= 1 && l.strandLayers >= 1,
              "a laid-out winding has a layer",
              std::to_string(l.turnsPerLayer) + " " + std::to_string(l.layers) + " " +
                  std::to_string(l.strandLayers));
        Check(std::isfinite(l.Rdc20_ohm) && l.Rdc20_ohm > 0,
              "a winding's DC resistance is positive", std::to_string(l.Rdc20_ohm));
        const double dc = l.Rdc(celsius);
        Check(FiniteOrUnknown(dc), "a winding's DC resistance is a number or unknown");
        if (std::isfinite(f) && f > 0 && f < 1e12) {
            const double factor = l.AcFactor(f, celsius);
            Check(std::isnan(factor) || factor >= 1 - kRounding, "R_ac is at least R_dc",
                  std::to_string(factor));
        }
        if (std::isfinite(f) && f > 0 && f < 1e9) {
            const double loss = WindingLoss(l, rms, f, celsius);
            Check(LossOrUnknown(loss), "a winding's loss is not negative", std::to_string(loss));
        }
    }
}

// The temperature of any loss curve: a settled one, none below the runaway limit, a loss that
// turns negative or no number.
void CheckFixedPoint(FuzzedDataProvider& data) {
    const double a = fuzz::ConsumeDouble(data), b = fuzz::ConsumeDouble(data);
    const double ambient = ConsumeAmbient(data);
    const double Rth = data.ConsumeBool() ? data.ConsumeFloatingPointInRange(0.0, 100.0)
                                          : fuzz::ConsumeDouble(data);
    int calls = 0;
    const double T = FixedPointTemperature(
        [&](double t) {
            ++calls;
            return a * std::exp(b * (t - 100) / 100);
        },
        ambient, Rth);
    Check(calls < 1000, "the temperature is found in a bounded number of steps");
    Check(FiniteOrUnknown(T), "the temperature is a number or unknown");
}

LossData FuzzLossData(FuzzedDataProvider& data, const LossData& shipped) {
    LossData d = shipped;
    d.spaceKnown = data.ConsumeProbability<double>() < 0.9;
    if (data.ConsumeBool()) d.space.breadth_m = Around(data, d.space.breadth_m);
    if (data.ConsumeBool()) d.space.height_m = Around(data, d.space.height_m);
    if (data.ConsumeBool()) d.space.meanTurn_m = Around(data, d.space.meanTurn_m);
    if (data.ConsumeBool()) {
        static constexpr double kRth[] = {0, -1, 1e-9, 1e9};
        d.Rth_KW = data.ConsumeBool() ? data.PickValueInArray(kRth) : Around(data, d.Rth_KW);
    }
    d.temperatureKnown = data.ConsumeBool() ? d.temperatureKnown : data.ConsumeBool();
    if (data.ConsumeBool()) {
        for (double* c : {&d.ct0, &d.ct1, &d.ct2}) {
            if (data.ConsumeBool()) *c = Around(data, *c);
        }
    } else if (data.ConsumeBool()) {
        // Fits a file may hold: ct(100) > 0, but below zero between 75 and 85 degrees C, or
        // falling without end, or no parabola at all.
        static constexpr double kFits[][3] = {
            {6375, 160, 1}, {3, 0.02, 0}, {1, 0, 0}, {0.5, -0.01, 0}, {1e-300, 0, 1e-300}};
        const auto& fit = kFits[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kFits) - 1)];
        d.temperatureKnown = true;
        d.ct0 = fit[0];
        d.ct1 = fit[1];
        d.ct2 = fit[2];
    }
    return d;
}

CheckOptions FuzzOptions(FuzzedDataProvider& data) {
    CheckOptions o;
    if (data.ConsumeBool()) o.cossPf = Around(data, o.cossPf);
    if (data.ConsumeBool()) {
        o.loads.assign(static_cast<std::size_t>(data.ConsumeIntegralInRange(1, 3)), 1.0);
        for (double& load : o.loads) {
            load =
                data.ConsumeBool() ? data.ConsumeFloatingPointInRange(0.01, 1.0) : Around(data, 1);
        }
    } else {
        o.loads = {1};
    }
    o.ambientC = data.ConsumeBool() ? o.ambientC : ConsumeAmbient(data);
    if (data.ConsumeBool()) o.tmaxC = Around(data, o.tmaxC);
    if (data.ConsumeBool()) o.insulationMm = Around(data, o.insulationMm);
    if (data.ConsumeBool()) o.packing = Around(data, o.packing);
    o.searchBoundary = data.ConsumeProbability<double>() < 0.2;
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const LossData shipped = testing::ShippedDefaultLossData();
    FuzzedDataProvider data(bytes, size);

    switch (data.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
            CheckDowell(data);
            return 0;
        case 1:
            CheckWindings(data, shipped);
            return 0;
        case 2:
            CheckFixedPoint(data);
            return 0;
        default:
            break;
    }

    const fuzz::FuzzedDesign design = fuzz::FuzzDesign(data);
    SiDesign si(design.numbers);
    if (data.ConsumeBool()) si.strands1 = ConsumeStrands(data, si.strands1);
    if (data.ConsumeBool()) si.strands2 = ConsumeStrands(data, si.strands2);
    if (data.ConsumeBool()) si.strand1_m = Around(data, si.strand1_m);
    if (data.ConsumeBool()) si.strandOuter2_m = Around(data, si.strandOuter2_m);
    const LossData losses = FuzzLossData(data, shipped);
    const CheckOptions options = FuzzOptions(data);

    const CheckReport report = RunCheck(si, design.plot, design.material, options, losses);
    if (!report.computed) return 0;
    Check(FiniteOrUnknown(report.Rth_KW), "the thermal resistance is a number or unknown");
    for (const WindingLayout& w : report.windings) {
        Check(std::isfinite(w.Rdc20_ohm) && w.Rdc20_ohm > 0, "a winding's DC resistance");
        Check(std::isfinite(w.height_m) && w.height_m > 0, "a winding's height");
    }
    for (const OperatingPoint& p : report.points) {
        if (p.reached) fuzz::CheckPointLosses(p, options);
    }
    return 0;
}
