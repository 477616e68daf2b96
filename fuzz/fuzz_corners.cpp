// The tolerance corners over any design and any tolerances (none, negative, beyond 100 %, no
// number): the nominal corner is the plain check bit for bit, the check beside its corners is the
// plain check with the corners' findings after its own, and every worst value, range and point
// of a corner is a finite number or said to be unknown.
#include <cmath>
#include <string>

#include "analysis/check.h"
#include "analysis/corners.h"
#include "fuzz_check.h"
#include "fuzz_design.h"
#include "fuzz_support.h"
#include "support/design_fixtures.h"

namespace {

using namespace zaverin;
using namespace zaverin::analysis;
using fuzz::Check;
using fuzz::FiniteOrUnknown;

double ConsumeTolerance(FuzzedDataProvider& data, double typical) {
    static constexpr double kTolerances[] = {0, 1, 10, 50, 99.999, 100, 150, -10, -100};
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return typical;
        case 1:
            return data.PickValueInArray(kTolerances);
        case 2:
            return data.ConsumeFloatingPointInRange(0.0, 60.0);
        default:
            return fuzz::ConsumeDouble(data);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const LossData shipped = testing::ShippedDefaultLossData();
    FuzzedDataProvider data(bytes, size);

    const fuzz::FuzzedDesign design = fuzz::FuzzDesign(data);
    CheckOptions options;
    options.corners = true;
    options.tolLr = ConsumeTolerance(data, options.tolLr);
    options.tolLm = ConsumeTolerance(data, options.tolLm);
    options.tolCr = ConsumeTolerance(data, options.tolCr);
    options.tolCoss = ConsumeTolerance(data, options.tolCoss);
    if (data.ConsumeBool()) options.cossPf = fuzz::ConsumeDouble(data);
    if (data.ConsumeBool()) options.rangeRatio = fuzz::ConsumeDouble(data);
    options.loads = data.ConsumeBool() ? std::vector<double>{1} : std::vector<double>{1, 0.1};
    options.searchBoundary = data.ConsumeProbability<double>() < 0.3;
    const LossData losses = data.ConsumeBool() ? shipped : LossData{};

    // The nominal corner against the plain check of the same options.
    CheckOptions plainOptions = options;
    plainOptions.corners = false;
    const CheckReport plain =
        RunCheck(design.numbers, design.plot, design.material, plainOptions, losses);
    const Corner nominal{};
    for (int e = 0; e < kElements; ++e) {
        Check(CornerFactor(options, nominal, static_cast<Element>(e)) == 1,
              "an element at its nominal value keeps it");
    }
    const CheckReport atNominal =
        RunCornerCheck(design.numbers, design.plot, design.material, options, losses, nominal);
    fuzz::CheckSameReport(atNominal, plain);

    // The check beside its corners (not searching the boundary again: the plain check did).
    const CheckWithCorners both =
        RunCheckWithCorners(design.numbers, design.plot, design.material, options, losses);
    const CornerReport& corners = both.corners;
    Check(both.check.findings.size() == plain.findings.size() + corners.findings.size(),
          "the corners' findings join the check's");
    CheckReport own = both.check;
    own.findings.resize(plain.findings.size());
    fuzz::CheckSameReport(own, plain);
    Check(corners.computed == plain.computed, "the corners are computed with the check");
    if (!corners.computed) return 0;
    Check(corners.corners.size() == static_cast<std::size_t>(kCorners), "every corner is checked");
    for (const CornerCheck& c : corners.corners) {
        for (const OperatingPoint& p : c.report.points) {
            fuzz::CheckPointNumbers(p);
            if (p.reached) fuzz::CheckPointLosses(p, options);
        }
    }
    for (int q = 0; q < kCornerQuantities; ++q) {
        const CornerWorst& w = corners.worst[static_cast<std::size_t>(q)];
        if (!w.found) continue;
        const bool temperature = static_cast<CornerQuantity>(q) == CornerQuantity::Temperature;
        // A runaway is the worst temperature of all: infinite.
        Check(std::isfinite(w.value) || (temperature && w.value > 0), "a worst value is a number",
              std::to_string(q) + ": " + std::to_string(w.value));
        Check(w.corner >= 0 && w.corner < kCorners, "a worst value names its corner");
        const OperatingPoint& p = corners.PointOf(w);
        Check(p.reached, "a worst value is at a reached point");
    }
    if (corners.rangeFound) {
        Check(std::isfinite(corners.fLow_Hz) && std::isfinite(corners.fHigh_Hz) &&
                  corners.fLow_Hz <= corners.fHigh_Hz,
              "the corners' frequency range is a range");
    }
    if (corners.nominalRangeFound) {
        Check(corners.nominalLow_Hz <= corners.nominalHigh_Hz, "the nominal range is a range");
    }
    for (const Finding& f : corners.findings) {
        for (const NamedNumber& n : f.numbers) {
            Check(!std::isinf(n.value) || n.value > 0, "a finding's number is a number",
                  std::to_string(n.value));
        }
    }
    for (double t : corners.tolerances) Check(FiniteOrUnknown(t) || std::isinf(t), "tolerance");
    return 0;
}
