// The check's exact figures against a circuit simulator: ngspice runs the netlists that the
// command line's spice command writes, and the operating frequency, the tank current, the
// zero-voltage-switching verdict and the gain at a load must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/check.h"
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
    for (const char* key : {"iout", "vout", "ilr_rms", "vsw_hi_on", "vsw_lo_on"}) {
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
    const analysis::Tank tank = analysis::DesignTank(d, U);
    const double drop = analysis::RectifierDrop(d);
    const analysis::OperatingPoint p = analysis::FindPoint(d, calc.material, level, 1, 200);
    ASSERT_TRUE(p.reached);
    TempFolder folder;

    // The operating point: the simulated current, brought to the rated output voltage, gives
    // the frequency at which the simulated converter delivers the load.
    auto sim = Simulate(design, folder, "op", {"--supply", design.supply});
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
    EXPECT_NEAR(fSim / f, 1, 0.01) << "simulated " << fSim / 1e3 << " kHz, exact " << p.f_Hz / 1e3;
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
    EXPECT_NEAR(sim["ilr_rms"] / ILrAtSim, 1, 0.02)
        << "simulated " << sim["ilr_rms"] << " A delivering " << o.I << " A, exact " << ILrAtSim
        << " A there (" << p.ILr_rms_A << " A at the rated current)";
    const bool zvsSim =
        sim["vsw_hi_on"] >= U - d.Unas - 0.02 * U && sim["vsw_lo_on"] <= d.Unas + 0.02 * U;
    EXPECT_EQ(zvsSim, p.zvs) << "switch node at turn-on " << sim["vsw_hi_on"] << " V and "
                             << sim["vsw_lo_on"] << " V";

    // The gain at full load at five frequencies on the inductive side, up to above resonance.
    const analysis::PeakAndBoundary pb = analysis::FindPeakAndZvsBoundary(
        analysis::DesignTank(d, U), drop, analysis::LoadResistance(d, 1), d.Fr * 1e3);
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
                          {"--supply", design.supply, "--f", khz});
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

INSTANTIATE_TEST_SUITE_P(Designs, AgainstNgspice,
                         ::testing::Values(Design{"ShippedDefault", {}, "min"},
                                           Design{
                                               "CentreTap300W12V", {"U2_1=12", "I2_1=25"}, "min"},
                                           Design{"Bridge", {"vypr1=2"}, "min"},
                                           // At maximum supply the gain needed is nearest 1.
                                           Design{"NearResonance", {}, "max"},
                                           // A wide supply range: far below resonance at its
                                           // minimum.
                                           Design{"FarBelowResonance", {"Umin=200"}, "min"}),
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
                d, SupplyLevel::Min, 1, std::stod(khz) * 1e3, std::stod(khz) * 1e3, 1);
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
