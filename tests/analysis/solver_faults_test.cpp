// Inputs on which the search for a rectifier state's end never ended (found by the random design
// set: a design whose calculation leaves Lr not a number gives a NaN frequency): a half-period
// that is not a finite positive time, a tank without a finite resonant period, a half-period of
// absurdly many resonant periods. Each now gives no steady state, at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/check.h"
#include "analysis/gain_at_load.h"
#include "analysis/operating_frequency.h"
#include "analysis/spice_netlist.h"
#include "analysis/tank_model.h"
#include "support/design_fixtures.h"

namespace zaverin::analysis {
namespace {

using testing::DefaultDesign;
using testing::SimulatedDesign;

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

// Found by fuzz_spice_netlist: designs whose numbers describe no circuit to simulate. No output
// voltage made the load resistance 0 and the diodes' series drop "-inf"; a dead time of half the
// period or more (or below zero) wrote gate pulses of negative width and .meas instants past the
// end of the run; a negative Coss is no capacitance.
TEST(NetlistFaults, ADesignWithoutACircuitToSimulateWritesNoNetlist) {
    struct Case {
        const char* what;
        double DesignNumbers::*field;
        double value;
        NetlistProblem problem;
    };
    const Case cases[] = {
        {"no output voltage", &DesignNumbers::U2_1, 0, NetlistProblem::Unsuitable},
        {"a negative output voltage", &DesignNumbers::U2_1, -24, NetlistProblem::Unsuitable},
        {"no output current", &DesignNumbers::I2_1, 0, NetlistProblem::Unsuitable},
        {"a dead time longer than half the period", &DesignNumbers::dtime, 8,
         NetlistProblem::Unsuitable},
        {"a negative dead time", &DesignNumbers::dtime, -0.5, NetlistProblem::Unsuitable},
    };
    for (const Case& c : cases) {
        DesignNumbers d = DefaultDesign();
        d.*c.field = c.value;
        NetlistProblem problem = NetlistProblem::None;
        const Netlist n = WriteSpiceNetlist(d, {}, &problem);
        EXPECT_FALSE(n.ok) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
        EXPECT_TRUE(n.text.empty()) << c.what;
    }
    // A dead time that fits only at a lower frequency: the frequency asked for decides.
    NetlistRequest rq;
    rq.f_kHz = 900;  // half a period 0.56 us, the dead time 0.5 us of it
    EXPECT_TRUE(WriteSpiceNetlist(DefaultDesign(), rq).ok);
    rq.f_kHz = 1100;  // half a period 0.45 us
    EXPECT_FALSE(WriteSpiceNetlist(DefaultDesign(), rq).ok);
    NetlistRequest negativeCoss;
    negativeCoss.cossPf = -1764;
    NetlistProblem problem = NetlistProblem::None;
    EXPECT_FALSE(WriteSpiceNetlist(DefaultDesign(), negativeCoss, &problem).ok);
    EXPECT_EQ(problem, NetlistProblem::Unsuitable);
    // Zero dead time still drives the bridge.
    DesignNumbers noDead = DefaultDesign();
    noDead.dtime = 0;
    EXPECT_TRUE(WriteSpiceNetlist(noDead, {}).ok);
}

}  // namespace
}  // namespace zaverin::analysis
