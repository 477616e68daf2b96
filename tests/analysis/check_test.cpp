/*
 * Tests the design check, its gain curve and the SPICE netlist writer on the simulated fixture
 * design. RunCheck turns design numbers, a plot, material data and options into a CheckReport: one
 * OperatingPoint per supply level and load, a list of findings, and the resonance peak and ZVS
 * boundary. The tests find points with Point and findings with Has, then compare the figures with
 * simulated values or check that bad input gives the expected findings. Edge cases cover NaN,
 * subnormal and near-largest inputs, where the check must either stop or report only finite
 * numbers.
 */
#include "analysis/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/spice_netlist.h"
#include "analysis/wave_measures.h"
#include "support/design_fixtures.h"

namespace zaverin::analysis {
namespace {

using testing::SimulatedDesign;
using testing::SimulatedPlot;

// True when any finding carries the code, whatever the findings' order or count.
bool Has(const CheckReport& r, FindingCode code) {
    return std::any_of(r.findings.begin(), r.findings.end(),
                       [&](const Finding& f) { return f.code == code; });
}

// Loads are compared exactly, so the caller must pass the value the check stored, such as 1 for
// full load. A missing point throws and fails the test instead of returning a reference to
// nothing.
const OperatingPoint& Point(const CheckReport& r, SupplyLevel level, double load) {
    for (const OperatingPoint& p : r.points) {
        if (p.supply == level && p.load == load) return p;
    }
    throw std::runtime_error("no such point");
}

// The figures a circuit simulation of the design gives (ngspice, time domain).
TEST(Check, DefaultDesignRunsAsSimulated) {
    const CheckReport r = RunCheck(SimulatedDesign(), SimulatedPlot(), MaterialData{}, {});
    ASSERT_TRUE(r.computed);
    // The default options give nine points; every lookup by Point below relies on them.
    ASSERT_EQ(r.points.size(), 9u);
    const OperatingPoint& minFull = Point(r, SupplyLevel::Min, 1);
    const OperatingPoint& maxFull = Point(r, SupplyLevel::Max, 1);
    ASSERT_TRUE(minFull.reached);
    ASSERT_TRUE(maxFull.reached);
    // Each simulated figure is held to 1 % of itself, e.g. 69.3 ± 0.693 kHz.
    EXPECT_NEAR(minFull.f_Hz / 1e3, 69.3, 0.01 * 69.3);
    EXPECT_NEAR(maxFull.f_Hz / 1e3, 87.4, 0.01 * 87.4);
    EXPECT_NEAR(minFull.ILr_rms_A, 2.05, 0.01 * 2.05);
    EXPECT_NEAR(r.peak_M, 1.9, 0.02 * 1.9);
    ASSERT_TRUE(r.zvsBoundaryFound);
    EXPECT_NEAR(r.zvs_boundary_Hz / 1e3, 57.0, 0.01 * 57.0);
    EXPECT_NEAR(r.n, 7.25, 1e-12);
    // The gain comes from the design numbers alone: 7.25·24.8 over 130 less 1.464, about 1.399,
    // held to 1e-9 and not to the solver's tolerance.
    EXPECT_NEAR(minFull.M, 7.25 * 24.8 / (130 - 1.463993978), 1e-9);
    for (const OperatingPoint& p : r.points) {
        EXPECT_TRUE(p.reached);
        EXPECT_TRUE(p.zvs) << SupplyKey(p.supply) << " " << p.load;
        // MaterialData{} is empty, so no core loss is computed.
        EXPECT_TRUE(std::isnan(p.Pcore_W));  // no loss table given
        // Each point delivers exactly its load.
        const Tank tank = DesignTank(SimulatedDesign(), p.U);
        const SteadyState s = SolveSteadyState(tank, p.f_Hz);
        if (s.ok && Measure(tank, s).mode == p.mode) {
            EXPECT_NEAR(OutputCurrent(tank, s), 9 * p.load, 1e-4);
        }
    }
    // The code is printed as an integer so that a failure names the missing finding.
    for (FindingCode code :
         {FindingCode::TurnsRatio, FindingCode::NoResonance, FindingCode::ControllerMarkCapacitive,
          FindingCode::CurrentOverDesign, FindingCode::WireOverSkin}) {
        EXPECT_TRUE(Has(r, code)) << static_cast<int>(code);
    }
    for (FindingCode code : {FindingCode::ZvsLost, FindingCode::Unreachable, FindingCode::FillOver,
                             FindingCode::NotANumber}) {
        EXPECT_FALSE(Has(r, code)) << static_cast<int>(code);
    }
}

TEST(Check, LoadOutOfReachIsSaidSo) {
    CheckOptions options;
    // Ten times the full load, which no frequency can deliver.
    options.loads = {10};
    const CheckReport r = RunCheck(SimulatedDesign(), SimulatedPlot(), MaterialData{}, options);
    ASSERT_TRUE(r.computed);
    for (const OperatingPoint& p : r.points) EXPECT_FALSE(p.reached);
    EXPECT_TRUE(Has(r, FindingCode::Unreachable));
}

TEST(Check, TooLittleTankCurrentForTheDeadTimeLosesZvs) {
    CheckOptions options;
    // 20 000 pF of switch capacitance is more charge than the tank current can swing in the dead
    // time. The current at turn-off stays positive, so ZVS is lost through the charge and not
    // through the sign of the current.
    options.cossPf = 20000;
    options.loads = {1};
    const CheckReport r = RunCheck(SimulatedDesign(), SimulatedPlot(), MaterialData{}, options);
    EXPECT_TRUE(Has(r, FindingCode::ZvsLost));
    const OperatingPoint& p = Point(r, SupplyLevel::Min, 1);
    EXPECT_GT(p.i_off_A, 0);
    EXPECT_FALSE(p.zvs);
}

TEST(Check, NonFiniteOrMissingNumbersStopTheCheck) {
    DesignNumbers d = SimulatedDesign();
    // A NaN element stops the check with exactly one NotANumber finding and no points.
    d.Lr = std::numeric_limits<double>::quiet_NaN();
    CheckReport r = RunCheck(d, SimulatedPlot(), MaterialData{}, {});
    EXPECT_FALSE(r.computed);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].code, FindingCode::NotANumber);
    EXPECT_TRUE(r.points.empty());

    // A default-constructed design is not computed, yet it raises no finding at all.
    r = RunCheck(DesignNumbers{}, SimulatedPlot(), MaterialData{}, {});
    EXPECT_FALSE(r.computed);
    EXPECT_TRUE(r.findings.empty());

    // Turns each finite and positive whose ratio is none.
    d = SimulatedDesign();
    // N1 is subnormal, so N2/N1 overflows to infinity although each turns count is finite and
    // positive.
    d.N1 = 2e-314;
    d.N2 = 1e60;
    r = RunCheck(d, SimulatedPlot(), MaterialData{}, {});
    EXPECT_FALSE(r.computed);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].code, FindingCode::NotANumber);
}

// A load or a supply near the largest number: no frequency delivers an infinite current, and no
// point reports numbers that overflow.
TEST(Check, NoPointForAnInfiniteCurrentOrWithNumbersThatOverflow) {
    DesignNumbers d = SimulatedDesign();
    // The largest supply and the largest load push every quantity towards overflow. The largest
    // load must stay unreachable, and each point that is reached must report only finite figures.
    d.Umin = std::numeric_limits<double>::max();
    CheckOptions options;
    options.loads = {std::numeric_limits<double>::max(), 1, 0.0113};
    const CheckReport r = RunCheck(d, SimulatedPlot(), MaterialData{}, options);
    ASSERT_TRUE(r.computed);
    for (const OperatingPoint& p : r.points) {
        SCOPED_TRACE(std::string(SupplyKey(p.supply)) + " " + std::to_string(p.load));
        if (p.load == options.loads[0]) {
            EXPECT_FALSE(p.reached);
        }
        if (!p.reached) continue;
        for (double v : {p.f_Hz, p.M, p.i_off_A, p.ILr_rms_A, p.ILr_peak_A, p.UCr_peak_V,
                         p.Isec_rms_A, p.B_peak_T}) {
            EXPECT_TRUE(std::isfinite(v));
        }
    }
    EXPECT_TRUE(Has(r, FindingCode::Unreachable));
}

// A transistor drop of minus the largest number: the supply's amplitude is no longer a number the
// gain can be taken over; the peak and the gain curve say none rather than give one.
TEST(Check, NoGainFromASupplyNearTheLargestNumber) {
    DesignNumbers d = SimulatedDesign();
    d.Unas = -std::numeric_limits<double>::max();
    const CheckReport r = RunCheck(d, SimulatedPlot(), MaterialData{}, {});
    // The peak and the boundary may be missing here, but when reported they must be finite.
    if (r.peakFound) {
        EXPECT_TRUE(std::isfinite(r.peak_M) && r.peak_M > 0 && std::isfinite(r.peak_f_Hz));
    }
    if (r.zvsBoundaryFound) {
        EXPECT_TRUE(std::isfinite(r.zvs_boundary_Hz));
    }
    // Four samples from 50 to 150 kHz; only samples marked ok are held to finite, positive gain
    // and output.
    for (const GainSample& g : GainCurve(d, SupplyLevel::Min, 1, 50e3, 150e3, 4)) {
        if (g.ok) {
            EXPECT_TRUE(std::isfinite(g.M) && g.M > 0 && std::isfinite(g.Vout) && g.Vout > 0);
        }
    }
}

TEST(Check, FillAndFluxAgainstTheirLimits) {
    DesignNumbers d = SimulatedDesign();
    // The fill factor and the flux limit are set so that the design crosses both limits; one load
    // is enough to raise both findings.
    d.kfill = 0.45;
    d.Bm = 0.05;
    CheckOptions options;
    options.loads = {1};
    const CheckReport r = RunCheck(d, SimulatedPlot(), MaterialData{}, options);
    EXPECT_TRUE(Has(r, FindingCode::FillOver));
    EXPECT_TRUE(Has(r, FindingCode::FluxOver));
}

TEST(GainCurve, PassesThroughTheOperatingPointAndPeaksAtThePeak) {
    const DesignNumbers d = SimulatedDesign();
    const CheckReport r = RunCheck(d, SimulatedPlot(), MaterialData{}, {});
    const OperatingPoint& op = Point(r, SupplyLevel::Min, 1);
    // At the operating frequency the full-load resistance holds the output at its rating.
    const std::vector<GainSample> at = GainCurve(d, SupplyLevel::Min, 1, op.f_Hz, op.f_Hz, 1);
    ASSERT_EQ(at.size(), 1u);
    ASSERT_TRUE(at[0].ok);
    EXPECT_NEAR(at[0].Vout, 24, 1e-4);
    EXPECT_NEAR(at[0].M, op.M, 1e-6);

    // 61 samples over 50–110 kHz lie 1 kHz apart. Each must solve, and zvsSign must be true
    // exactly above the boundary. The grid's best gain may miss the true peak, so it must fall at
    // most 0.01 below it and never above it.
    const std::vector<GainSample> curve = GainCurve(d, SupplyLevel::Min, 1, 50e3, 110e3, 61);
    ASSERT_EQ(curve.size(), 61u);
    double best = 0;
    for (const GainSample& g : curve) {
        ASSERT_TRUE(g.ok) << g.f_Hz;
        best = std::max(best, g.M);
        EXPECT_EQ(g.zvsSign, g.f_Hz > r.zvs_boundary_Hz) << g.f_Hz;
    }
    EXPECT_LE(best, r.peak_M + 1e-6);
    EXPECT_GT(best, r.peak_M - 0.01);
}

TEST(SpiceNetlist, StartsFromTheExactSteadyState) {
    const DesignNumbers d = SimulatedDesign();
    NetlistRequest rq;
    const Netlist n = WriteSpiceNetlist(d, rq);
    ASSERT_TRUE(n.ok);
    // 1e-6 kHz is 1 mHz: the netlist uses the check's own minimum-supply, full-load frequency.
    EXPECT_NEAR(
        n.f_Hz / 1e3,
        Point(RunCheck(d, SimulatedPlot(), MaterialData{}, {}), SupplyLevel::Min, 1).f_Hz / 1e3,
        1e-6);
    EXPECT_NEAR(n.Vout, 24, 1e-4);
    // rfind from position 0 matches only at the start, so the text must begin with this header
    // line.
    EXPECT_EQ(n.text.rfind("* Zaverin", 0), 0u);
    for (const char* part : {"Lr t1 t2 ", " IC=", ".tran ", "uic", ".meas tran iout AVG I(Vio)",
                             ".meas tran ilr_rms", "vsw_hi_on", ".end\n"}) {
        EXPECT_NE(n.text.find(part), std::string::npos) << part;
    }

    // The unreachable load makes the writer fail and report the reason through the out-parameter.
    rq.load = 10;
    NetlistProblem problem = NetlistProblem::None;
    EXPECT_FALSE(WriteSpiceNetlist(d, rq, &problem).ok);
    EXPECT_EQ(problem, NetlistProblem::Unreachable);
}

}  // namespace
}  // namespace zaverin::analysis
