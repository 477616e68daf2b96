// The check's exact figures against a circuit simulator: ngspice runs the netlists that the
// command line's spice command writes, and the operating frequency, the tank current, the
// zero-voltage-switching verdict and the gain at a load must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/check.h"
#include "analysis/corners.h"
#include "analysis/gain_at_load.h"
#include "analysis/operating_frequency.h"
#include "analysis/wave_measures.h"
#include "cli_app.h"
#include "persist/file_system.h"
#include "platform/console_host.h"
#include "support/temp_folder.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {
namespace {

namespace fs = std::filesystem;
using analysis::SupplyLevel;
using testing::TempFolder;

bool HaveNgspice() {
    return std::system("command -v ngspice > /dev/null 2>&1") == 0;
}

const std::string kData = std::string(ZAVERIN_SOURCE_DIR) + "/data";

struct Design {
    const char* name;
    std::vector<std::string> sets;  // KEY=VALUE over the initial values
    const char* supply;             // supply of the operating point simulated
    double cossPf = 200;            // each transistor's output capacitance
};

// The calculation as the command line runs it, for the model's own numbers.
struct Calculated {
    DesignNumbers numbers;
    MaterialData material;
};

Calculated Calculate(const Design& design) {
    DiskFileSystem files(kData);
    StartupOptions startup;
    startup.designFile.clear();
    for (const std::string& s : design.sets) {
        const std::size_t eq = s.find('=');
        startup.overrides.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    }
    std::ostringstream messages;
    platform::ConsoleHost host(messages);
    CZaverinDlg dlg(host, files, startup);
    dlg.Create();
    return {dlg.results().numbers, dlg.material()};
}

// Writes the netlist with zaverin-cli spice and runs ngspice -b on it; the .meas values.
std::map<std::string, double> Simulate(const Design& design, const TempFolder& folder,
                                       const std::string& name,
                                       const std::vector<std::string>& options) {
    const std::string netlist = (folder.path() / (name + ".cir")).string();
    std::vector<std::string> args = {"--dir", kData, "spice"};
    for (const std::string& s : design.sets) {
        args.push_back("--set");
        args.push_back(s);
    }
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("-o");
    args.push_back(netlist);
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run(args, out, err), 0) << err.str();
    const std::string log = (folder.path() / (name + ".log")).string();
    std::system(("ngspice -b '" + netlist + "' > '" + log + "' 2>&1").c_str());
    std::ifstream in(log);
    std::map<std::string, double> values;
    const std::regex line(R"(^(\w+)\s*=\s*([-+0-9.eE]+))");
    std::string text;
    while (std::getline(in, text)) {
        std::smatch m;
        if (std::regex_search(text, m, line)) values[m[1]] = std::stod(m[2]);
    }
    for (const char* key :
         {"iout", "iout_prev", "drift", "vout", "ilr_rms", "vsw_hi_on", "vsw_lo_on", "ilr_off"}) {
        EXPECT_TRUE(values.count(key)) << name << ": ngspice gave no " << key << "; see " << log;
    }
    return values;
}

// The rectified current and output voltage of the equivalent single output.
struct Output {
    double I, V;
};

Output EquivalentOutput(const DesignNumbers& d, std::map<std::string, double>& m) {
    if (d.vypr1 == 1) return {m["iout"] + m["ioutn"], 0.5 * (m["vout"] - m["voutn"])};
    return {m["iout"], m["vout"]};
}

class AgainstNgspice : public ::testing::TestWithParam<Design> {};

TEST_P(AgainstNgspice, OperatingPointAndGain) {
    if (!HaveNgspice())
        GTEST_SKIP() << "ngspice is not installed: the simulator comparison is skipped";
    const Design& design = GetParam();
    const Calculated calc = Calculate(design);
    const DesignNumbers& d = calc.numbers;
    ASSERT_TRUE(d.computed);
    const SupplyLevel level = std::string(design.supply) == "max"   ? SupplyLevel::Max
                              : std::string(design.supply) == "nom" ? SupplyLevel::Nom
                                                                    : SupplyLevel::Min;
    const double U = analysis::SupplyVoltage(d, level);
    const analysis::Tank tank = analysis::DesignTank(d, U, design.cossPf);
    const double drop = analysis::RectifierDrop(d);
    const analysis::OperatingPoint p =
        analysis::FindPoint(d, calc.material, level, 1, design.cossPf);
    ASSERT_TRUE(p.reached);
    TempFolder folder;

    // The operating point: the simulated current, brought to the rated output voltage, gives
    // the frequency at which the simulated converter delivers the load.
    char coss[32];
    std::snprintf(coss, sizeof coss, "%g", design.cossPf);
    auto sim = Simulate(design, folder, "op", {"--supply", design.supply, "--coss", coss});
    // The run has settled: its last two windows deliver the same current within 0.5 % (the
    // current moves some thirty times as much as the frequency: 0.02 % of it).
    EXPECT_LT(std::abs(sim["drift"]), 5e-3) << "not settled";
    const Output o = EquivalentOutput(d, sim);
    const double f = p.f_Hz;
    const analysis::SteadyState at =
        analysis::FindOperatingFrequency(tank, analysis::RectifiedCurrent(d, 1), d.Fr * 1e3).state;
    ASSERT_TRUE(at.ok);
    analysis::FrequencySlope atSlope;
    ASSERT_TRUE(analysis::SlopeInFrequency(tank, at, atSlope));
    const double dIdV = atSlope.dIdClamp * tank.n;
    const double dIdf = atSlope.dI;
    const double Irated = o.I + dIdV * (d.U2_1 - o.V);
    const double fSim = f + (analysis::RectifiedCurrent(d, 1) - Irated) / dIdf;
    EXPECT_NEAR(fSim / f, 1, 0.005) << "simulated " << fSim / 1e3 << " kHz, exact " << p.f_Hz / 1e3;
    // The tank current at the operating condition the simulated converter runs at: the same
    // frequency and the current it delivers. At a fixed frequency that current moves some thirty
    // times as much as the drive or the clamp (a 0.1 % difference in either, from a diode's knee
    // or the switch node's swing, moves it by 3 %), so the exact model is brought to it: its
    // clamp moved until it delivers the simulated current.
    analysis::Tank simTank = tank;
    analysis::SteadyState simState = at;
    for (int k = 0; k < 20; ++k) {
        analysis::FrequencySlope slope;
        ASSERT_TRUE(analysis::SlopeInFrequency(simTank, simState, slope));
        const double gap = o.I - analysis::OutputCurrent(simTank, simState);
        if (std::abs(gap) < 1e-6 * o.I) break;
        simTank.Vclamp += gap / slope.dIdClamp;
        simState = analysis::SolveSteadyState(simTank, f, &simState.x0);
        ASSERT_TRUE(simState.ok) << "no exact steady state at the simulated current " << o.I;
    }
    ASSERT_NEAR(analysis::OutputCurrent(simTank, simState) / o.I, 1, 1e-4);
    const double ILrAtSim = analysis::Measure(simTank, simState).ILr_rms;
    EXPECT_NEAR(sim["ilr_rms"] / ILrAtSim, 1, 0.01)
        << "simulated " << sim["ilr_rms"] << " A delivering " << o.I << " A, exact " << ILrAtSim
        << " A there (" << p.ILr_rms_A << " A at the rated current)";
    // The turn-off current (the low side's, -iLr(0) by the half-wave symmetry the high side's).
    const double ioffAtSim = -simState.x0.iLr;
    EXPECT_NEAR(-sim["ilr_off"] / ioffAtSim, 1, 0.03)
        << "simulated " << -sim["ilr_off"] << " A at the turn-off, exact " << ioffAtSim << " A";
    // Zero-voltage switching and the voltage left across the transistor at its turn-on.
    const double vLeftSim = U - d.Unas - sim["vsw_hi_on"];
    const bool zvsSim = vLeftSim <= 0.02 * U && sim["vsw_lo_on"] <= d.Unas + 0.02 * U;
    EXPECT_EQ(zvsSim, p.zvs) << "switch node at turn-on " << sim["vsw_hi_on"] << " V and "
                             << sim["vsw_lo_on"] << " V";
    // The figures, for the test's XML report (--gtest_output=xml).
    char figures[256];
    std::snprintf(figures, sizeof figures,
                  "f %+.3f %%, ILr rms %+.3f %%, turn-off current %+.2f %%, left at turn-on %.1f V "
                  "(exact %.1f V), drift %+.4f %%",
                  (fSim / f - 1) * 100, (sim["ilr_rms"] / ILrAtSim - 1) * 100,
                  (-sim["ilr_off"] / ioffAtSim - 1) * 100, vLeftSim, simState.wave.vLeft,
                  sim["drift"] * 100);
    RecordProperty("figures", figures);
    EXPECT_NEAR(vLeftSim, simState.wave.vLeft, 0.05 * U)
        << "left at the turn-on: simulated " << vLeftSim << " V, exact " << simState.wave.vLeft
        << " V (" << p.v_on_V << " V at the rated current)";

    // The gain at full load at five frequencies on the inductive side, up to above resonance.
    const analysis::PeakAndBoundary pb =
        analysis::FindPeakAndZvsBoundary(tank, drop, analysis::LoadResistance(d, 1), d.Fr * 1e3);
    const double fLow = 1.08 * std::max(pb.peakF, pb.zvsBoundary.value_or(0));
    const double fHigh = 1.2 * d.Fr * 1e3;
    for (int k = 0; k < 5; ++k) {
        const double fk = fLow * std::pow(fHigh / fLow, k / 4.0);
        const analysis::LoadSolution exact =
            analysis::SolveAtLoad(tank, drop, analysis::LoadResistance(d, 1), fk);
        ASSERT_TRUE(exact.ok);
        char khz[32];
        std::snprintf(khz, sizeof khz, "%.4f", fk / 1e3);
        auto g = Simulate(design, folder, "gain" + std::to_string(k),
                          {"--supply", design.supply, "--f", khz, "--coss", coss});
        // (Away from the operating point, near and above resonance, the averages of the last two
        // windows still differ by one or two per cent: the gain over the last one is held to 1 %.)
        const Output s = EquivalentOutput(d, g);
        analysis::FrequencySlope exactSlope;
        ASSERT_TRUE(analysis::SlopeInFrequency(exact.tank, exact.state, exactSlope));
        const double slope = exactSlope.dIdClamp * tank.n;
        // Where the simulated converter's current meets the load line.
        const double R = analysis::LoadResistance(d, 1);
        const double Vsim = (s.I - slope * s.V) / (1 / R - slope);
        const double Msim = tank.n * (Vsim + drop) / tank.U1;
        EXPECT_NEAR(Msim / exact.M, 1, 0.01)
            << khz << " kHz: simulated gain " << Msim << ", exact " << exact.M;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, AgainstNgspice,
    ::testing::Values(
        Design{"ShippedDefault", {}, "min"},
        Design{"CentreTap300W12V", {"U2_1=12", "I2_1=25"}, "min"},
        Design{"Bridge", {"vypr1=2"}, "min"},
        // At maximum supply the gain needed is nearest 1.
        Design{"NearResonance", {}, "max"},
        // A wide supply range: far below resonance at its
        // minimum.
        Design{"FarBelowResonance", {"Umin=200"}, "min"},
        // A long dead time with a large Coss (+-15 V), where the switch node's swing takes a
        // tenth of the half period, and 250 kHz.
        Design{"LongDeadTimeLargeCoss", {"vypr1=1", "U2_1=15", "I2_1=5", "dtime=0.8"}, "min", 1200},
        Design{"At250kHz",
               {"Fr=250", "core=PQ 26/20 PC40 TDK", "mater=PC40 TDK", "U2_1=12", "I2_1=8",
                "dtime=0.2"},
               "min",
               80}),
    [](const auto& info) { return std::string(info.param.name); });

// Below the zero-voltage-switching boundary each transistor turns on into its charged output
// capacitance. ngspice used to stop there with "Timestep too small" (the switch's resistance fell
// its last decades within femtoseconds); the run now ends, and its switch node shows the hard
// switching that the exact turn-off current predicts.
TEST(NgspiceRuns, HardSwitchingBelowTheZvsBoundary) {
    if (!HaveNgspice())
        GTEST_SKIP() << "ngspice is not installed: the simulator comparison is skipped";
    TempFolder folder;
    for (const Design& design :
         {Design{"CentreTap", {}, "min"}, Design{"Bridge", {"vypr1=2"}, "min"}}) {
        const Calculated calc = Calculate(design);
        const DesignNumbers& d = calc.numbers;
        ASSERT_TRUE(d.computed);
        for (const char* khz : {"45", "52"}) {
            const std::vector<analysis::GainSample> exact = analysis::GainCurve(
                d, SupplyLevel::Min, 1, std::stod(khz) * 1e3, std::stod(khz) * 1e3, 1, 200);
            ASSERT_TRUE(exact.size() == 1 && exact[0].ok) << design.name << " " << khz;
            EXPECT_FALSE(exact[0].zvsSign) << design.name << " " << khz << " kHz";
            auto sim = Simulate(design, folder, std::string(design.name) + khz,
                                {"--supply", "min", "--f", khz});
            const double U = analysis::SupplyVoltage(d, SupplyLevel::Min);
            EXPECT_LT(sim["vsw_hi_on"], U - d.Unas - 0.02 * U) << design.name << " " << khz;
            EXPECT_GT(sim["vsw_lo_on"], d.Unas + 0.02 * U) << design.name << " " << khz;
        }
    }
}

// Ideal switches (no on-state drop) put a rail at 0 V beside a body diode: ngspice stopped there
// with "Timestep too small" after a dozen periods; the run now ends with every measurement, and
// the operating point still meets the exact one.
TEST(NgspiceRuns, NoOnStateDrop) {
    if (!HaveNgspice())
        GTEST_SKIP() << "ngspice is not installed: the simulator comparison is skipped";
    TempFolder folder;
    const Design design{"NoDrop", {"rds=0", "Unas=0"}, "min"};
    const Calculated calc = Calculate(design);
    ASSERT_TRUE(calc.numbers.computed);
    ASSERT_EQ(calc.numbers.Unas, 0);
    const analysis::OperatingPoint p =
        analysis::FindPoint(calc.numbers, calc.material, SupplyLevel::Min, 1, 200);
    ASSERT_TRUE(p.reached);
    auto sim = Simulate(design, folder, "nodrop", {"--supply", "min"});
    EXPECT_NEAR(sim["iout"] / analysis::RectifiedCurrent(calc.numbers, 1), 1, 0.1);
}

}  // namespace
}  // namespace zaverin

namespace zaverin {
namespace {

// The tolerance corners against ngspice: the netlist of a corner (spice --corner) delivers its
// load at the corner's operating frequency within 1 % and with its tank current within 2 %, for
// the corners of the lowest and the highest frequency and of the smallest ZVS margin.
struct CornerDesign {
    const char* name;
    std::vector<std::string> sets;
};

class CornersAgainstNgspice : public ::testing::TestWithParam<CornerDesign> {};

TEST_P(CornersAgainstNgspice, WorstCornersRunAsSimulated) {
    if (!HaveNgspice())
        GTEST_SKIP() << "ngspice is not installed: the simulator comparison is skipped";
    const CornerDesign& param = GetParam();
    const Design design{param.name, param.sets, "min"};
    const Calculated calc = Calculate(design);
    ASSERT_TRUE(calc.numbers.computed);
    analysis::CheckOptions options;
    options.corners = true;
    // (The controller's mark plays no part in the points compared.)
    const analysis::CheckWithCorners checked =
        analysis::RunCheckWithCorners(calc.numbers, analysis::SiFha{}, calc.material, options);
    const analysis::CornerReport& corners = checked.corners;
    ASSERT_TRUE(corners.computed);
    TempFolder folder;
    std::string figures;
    for (analysis::CornerQuantity q :
         {analysis::CornerQuantity::FrequencyLow, analysis::CornerQuantity::FrequencyHigh,
          analysis::CornerQuantity::ZvsMargin}) {
        const analysis::CornerWorst& w = corners.Worst(q);
        ASSERT_TRUE(w.found);
        const analysis::Corner& corner = corners.corners[static_cast<std::size_t>(w.corner)].corner;
        const analysis::OperatingPoint& p = corners.PointOf(w);
        const analysis::SiDesign d = analysis::CornerDesign(calc.numbers, options, corner);
        const double coss = analysis::CornerCossPf(options, corner);
        std::string name = "corner";
        std::string sign;
        const char* names[] = {"Lr", "Lm", "Cr", "Coss"};
        for (std::size_t e = 0; e < corner.sign.size(); ++e) {
            sign += std::string(e ? "," : "") + names[e] + "=" + std::to_string(corner.sign[e]);
            name += corner.sign[e] > 0 ? "p" : "m";
        }
        name += std::string("_") + analysis::SupplyKey(p.supply);
        SCOPED_TRACE(name + " load " + std::to_string(p.load));
        char load[32];
        std::snprintf(load, sizeof load, "%g", p.load);
        auto sim = Simulate(design, folder, name,
                            {"--supply", analysis::SupplyKey(p.supply), "--load", load, "--corner",
                             sign, "--tolerances", "Lr=10,Lm=10,Cr=5,Coss=20"});
        EXPECT_LT(std::abs(sim["drift"]), 5e-3) << "not settled";
        // The frequency at which the simulated converter delivers the corner's load into its
        // rated output, from the simulated current and the exact slopes (as for the nominal).
        const analysis::Tank tank = analysis::DesignTank(d, p.U, coss);
        const double I = analysis::RectifiedCurrent(d, p.load);
        const analysis::SteadyState at = analysis::FindOperatingFrequency(tank, I, d.Fr_Hz).state;
        ASSERT_TRUE(at.ok);
        EXPECT_EQ(at.f, p.f_Hz) << "the corner's point is the check's";
        analysis::FrequencySlope slope;
        ASSERT_TRUE(analysis::SlopeInFrequency(tank, at, slope));
        const Output o = EquivalentOutput(calc.numbers, sim);
        const double Irated = o.I + slope.dIdClamp * tank.n * (d.U2_1 - o.V);
        const double fSim = p.f_Hz + (I - Irated) / slope.dI;
        EXPECT_NEAR(fSim / p.f_Hz, 1, 0.01)
            << "simulated " << fSim / 1e3 << " kHz, exact " << p.f_Hz / 1e3;
        // The tank current where the exact model delivers the simulated current at the same
        // frequency (its clamp moved to it).
        analysis::Tank simTank = tank;
        analysis::SteadyState simState = at;
        for (int k = 0; k < 20; ++k) {
            analysis::FrequencySlope s;
            ASSERT_TRUE(analysis::SlopeInFrequency(simTank, simState, s));
            const double gap = o.I - analysis::OutputCurrent(simTank, simState);
            if (std::abs(gap) < 1e-6 * o.I) break;
            simTank.Vclamp += gap / s.dIdClamp;
            simState = analysis::SolveSteadyState(simTank, p.f_Hz, &simState.x0);
            ASSERT_TRUE(simState.ok);
        }
        const double ILr = analysis::Measure(simTank, simState).ILr_rms;
        EXPECT_NEAR(sim["ilr_rms"] / ILr, 1, 0.02)
            << "simulated " << sim["ilr_rms"] << " A, exact " << ILr << " A";
        char line[200];
        std::snprintf(line, sizeof line, "%s%s load %g: f %+.3f %%, ILr rms %+.3f %%",
                      figures.empty() ? "" : "; ", name.c_str(), p.load, (fSim / p.f_Hz - 1) * 100,
                      (sim["ilr_rms"] / ILr - 1) * 100);
        figures += line;
    }
    RecordProperty("figures", figures);
    std::printf("%s: %s\n", param.name, figures.c_str());
}

INSTANTIATE_TEST_SUITE_P(Designs, CornersAgainstNgspice,
                         ::testing::Values(CornerDesign{"ShippedDefault", {}},
                                           CornerDesign{"Bridge", {"vypr1=2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zaverin
