// What the findings advise: the order of seriousness and the nearest turns pairs.
#include "analysis/finding_advice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/check.h"
#include "support/design_fixtures.h"

namespace zaverin::analysis {
namespace {

using testing::SimulatedDesign;
using testing::SimulatedPlot;

TEST(FindingAdvice, MostSeriousFirstAndTheNearestTurns) {
    // Told apart by their points: a, b, ... f.
    const std::vector<Finding> findings = {{FindingCode::WireOverSkin, 'a', {}},
                                           {FindingCode::TurnsRatio, 'b', {}},
                                           {FindingCode::ControllerMarkCapacitive, 'c', {}},
                                           {FindingCode::ZvsLost, 'd', {}},
                                           {FindingCode::Unreachable, 'e', {}},
                                           {FindingCode::ZvsLost, 'f', {}}};
    std::string order;
    for (const Finding& f : MostSeriousFirst(findings)) order += static_cast<char>(f.point);
    EXPECT_EQ(order, "dfecba");
    EXPECT_EQ(SeverityOf(FindingCode::FluxOver), Severity::Warning);
    EXPECT_EQ(SeverityOf(FindingCode::TurnsRatio), Severity::Note);

    const CheckReport report = RunCheck(SimulatedDesign(), SimulatedPlot(), MaterialData{}, {});
    const std::vector<TurnsPair> pairs = NearestTurnsPairs(SimulatedDesign(), report);
    ASSERT_FALSE(pairs.empty());
    for (const TurnsPair& p : pairs) {
        EXPECT_LE(std::abs(p.deviation), 0.02);
        EXPECT_LE(p.B_peak_T, SimulatedDesign().Bm);
    }
    // 26:4 keeps the ratio but not the flux; 33:5 keeps both and is the nearest.
    EXPECT_EQ(pairs.front().N1, 33);
    EXPECT_EQ(pairs.front().N2, 5);
}

}  // namespace
}  // namespace zaverin::analysis
