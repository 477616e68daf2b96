// Inputs on which the search for a rectifier state's end never ended (found by the random design
// set: a design whose calculation leaves Lr not a number gives a NaN frequency): a half-period
// that is not a finite positive time, a tank without a finite resonant period, a half-period of
// absurdly many resonant periods. Each now gives no steady state, at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/analysis_fixtures.h"
#include "analysis/check.h"
#include "analysis/operating_point.h"
#include "analysis/spice_netlist.h"
#include "analysis/tank_model.h"

namespace zaverin::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SolverFaults, NoHalfPeriodOrNoResonantPeriodGivesNoWave) {
    const Tank tank = DesignTank(SimulatedDesign(), 260);
    const TankState x0 = FirstHarmonicGuess(tank, 70e3);
    for (double half : {kNaN, kInf, 0.0, -1e-6, 1.0}) {
        EXPECT_FALSE(Propagate(tank, x0, half).ok) << half;
    }
    Tank noPeriod = tank;
    noPeriod.Lr = 0;  // the conducting states resonate infinitely fast
    EXPECT_FALSE(Propagate(noPeriod, x0, 0.5 / 70e3).ok);
    Tank lrNaN = tank;
    lrNaN.Lr = kNaN;
    EXPECT_FALSE(Propagate(lrNaN, x0, 0.5 / 70e3).ok);
    // The ordinary case still propagates.
    EXPECT_TRUE(Propagate(tank, x0, 0.5 / 70e3).ok);
}

TEST(SolverFaults, SearchesOverATankWithoutNumbersEnd) {
    Tank tank = DesignTank(SimulatedDesign(), 260);
    EXPECT_FALSE(SolveSteadyState(tank, kNaN).ok);
    EXPECT_FALSE(SolveAtLoad(tank, 0.8, 2.7, kNaN).ok);
    tank.Lr = kNaN;  // as the calculation leaves some designs
    const PeakAndBoundary pb = FindPeakAndZvsBoundary(tank, 0.8, 2.7, 100e3);
    EXPECT_FALSE(pb.peakFound);
    EXPECT_FALSE(FindOperatingFrequency(tank, 9, 100e3).reached);
}

// Found by fuzz_spice_netlist: a dead time that is not a number was written as "nan".
TEST(NetlistFaults, ANumberThatIsNotFiniteWritesNoNetlist) {
    EXPECT_TRUE(WriteSpiceNetlist(SimulatedDesign(), {}).ok);
    for (double DesignNumbers::*field :
         {&DesignNumbers::dtime, &DesignNumbers::Unas, &DesignNumbers::Ud, &DesignNumbers::U2_1}) {
        DesignNumbers d = SimulatedDesign();
        d.*field = kNaN;
        NetlistProblem problem = NetlistProblem::None;
        const Netlist n = WriteSpiceNetlist(d, {}, &problem);
        EXPECT_FALSE(n.ok);
        EXPECT_EQ(problem, NetlistProblem::NotComputed);
        EXPECT_TRUE(n.text.empty());
    }
    NetlistRequest rq;
    rq.cossPf = kInf;
    EXPECT_FALSE(WriteSpiceNetlist(SimulatedDesign(), rq).ok);
}

}  // namespace
}  // namespace zaverin::analysis
