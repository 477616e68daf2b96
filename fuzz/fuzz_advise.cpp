// The core adviser over any core database and any material file: each row is what the main window
// gives for that core alone (its selection, the calculation, the check with the losses' data read
// from the folder), whatever the number of threads; the ranking keeps every row once.
//
// Input: a first byte choosing the material whose file is replaced and the check's loads, then
// the database's bytes, then (after a zero byte) the material file's bytes.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "analysis/advise.h"
#include "analysis/check.h"
#include "calc/calculation.h"
#include "fuzz_check.h"
#include "fuzz_support.h"
#include "persist/keyed_text.h"
#include "refdata/core_database.h"
#include "refdata/materials.h"
#include "support/reference_data.h"
#include "support/shipped_data.h"
#include "ui/advise_cores.h"
#include "ui/loss_data.h"

namespace {

using namespace zaverin;
using namespace zaverin::analysis;
using fuzz::Check;
using fuzz::CheckSame;

// Few cores an input: the adviser's rows are independent, and each costs a whole check.
constexpr std::size_t kMaxCores = 3;

struct RecordingPort : CalcPort {
    std::vector<std::pair<std::string, std::string>> messages;
    void ShowMessage(const std::string& caption, const std::string& text) override {
        messages.emplace_back(caption, text);
    }
};

constexpr FindingCode kFailing[] = {FindingCode::NotANumber,     FindingCode::Unreachable,
                                    FindingCode::ZvsLost,        FindingCode::FluxOver,
                                    FindingCode::FillOver,       FindingCode::ThermalRunaway,
                                    FindingCode::TemperatureOver};

// The row the main window's own steps give for the core: its selection, the calculation and
// the check with the losses' data read from the folder.
void CheckRowIsSingleCheck(const AdviseRow& row, const std::string& name, int shape,
                           const KeyedText& base, const DesignInputs& inputs,
                           const std::vector<std::string>& materialNames, MemoryFileSystem& fs,
                           const WireTable& wires, const CheckOptions& options) {
    Check(row.computed, "every row is computed", name);
    const std::string material = MaterialOfCore(name, materialNames);
    MaterialData data;
    bool usable = false;
    if (!material.empty()) {
        try {
            usable = LoadMaterial(fs, material, data);
        } catch (const std::exception&) {
            usable = false;
        }
    }
    if (!usable) {
        Check(!row.feasible && row.reason == AdviseReason::NoMaterial,
              "a core without a usable material is refused for it", name);
        return;
    }
    DesignInputs in = inputs;
    in.shape = shape;
    in.core = name;
    in.mater = material;
    const CoreValues values = ReadCoreValues(base, name);
    in.Ae = values.record.Ae;
    in.An = values.record.An;
    in.le = values.record.le;
    in.mu = values.record.mu;
    in.Ve = values.Ve;
    DesignResults out;
    RecordingPort port;
    const CalcOutcome outcome =
        RunCalculation(in, out, values.record.k1, values.record.k2, data, wires, port);
    Check(row.messages == port.messages, "a row keeps the calculation's messages", name);
    Check(row.zazor == in.zazor, "a row keeps the calculation's gap", name);
    if (outcome != CalcOutcome::Completed) {
        Check(!row.feasible && row.reason == AdviseReason::Stopped, "a stopped core is refused");
        return;
    }
    CheckSame(row.N1, out.numbers.N1, "a row's N1 is the calculation's");
    CheckSame(row.N2, out.numbers.N2, "a row's N2 is the calculation's");
    CheckSame(row.kfill, out.numbers.kfill, "a row's fill is the calculation's");
    CheckSame(row.Ve_cm3, out.numbers.Ve, "a row's volume is the calculation's");
    const LossData losses = ReadLossData(fs, name, material);
    const CheckReport report = RunCheck(out.numbers, out.plot, data, options, losses);
    if (!report.computed) {
        Check(!row.feasible && row.reason == AdviseReason::NotANumber, "an unchecked core");
        return;
    }
    double fLow = NAN, fHigh = NAN, hottest = NAN, worstLoss = NAN, eta = NAN;
    bool lossUnknown = false, temperatureUnknown = false, lossesComputed = false;
    for (const OperatingPoint& p : report.points) {
        if (!p.reached) continue;
        fLow = std::isnan(fLow) ? p.f_Hz : std::min(fLow, p.f_Hz);
        fHigh = std::isnan(fHigh) ? p.f_Hz : std::max(fHigh, p.f_Hz);
        if (!p.losses.computed) continue;
        lossesComputed = true;
        const double P = p.losses.Pcu_total() + p.losses.Pcore_igse_W;
        lossUnknown = lossUnknown || std::isnan(P);
        temperatureUnknown = temperatureUnknown || std::isnan(p.losses.T_core_C);
        worstLoss = std::isnan(worstLoss) ? P : std::max(worstLoss, P);
        hottest = std::isnan(hottest) ? p.losses.T_core_C : std::max(hottest, p.losses.T_core_C);
        if (p.supply == SupplyLevel::Nom && p.load == 1) eta = p.losses.eta;
    }
    CheckSame(row.fLow_Hz, fLow, "a row's lowest frequency is the check's");
    CheckSame(row.fHigh_Hz, fHigh, "a row's highest frequency is the check's");
    Check(row.lossesComputed == lossesComputed, "a row has losses where the check has");
    CheckSame(row.P_transformer_W, lossUnknown ? NAN : worstLoss, "a row's loss is the check's");
    CheckSame(row.T_core_C, temperatureUnknown ? NAN : hottest,
              "a row's temperature is the check's");
    CheckSame(row.eta, eta, "a row's efficiency is the check's");
    bool failing = false;
    for (FindingCode code : kFailing) {
        for (const Finding& f : report.findings) failing = failing || f.code == code;
    }
    Check(row.feasible == !failing, "a core is feasible where its check finds nothing failing",
          name);
    for (double x : {row.fLow_Hz, row.fHigh_Hz, row.P_transformer_W, row.T_core_C, row.eta,
                     row.B_peak_T, row.Ve_cm3, row.N1, row.N2, row.kfill}) {
        Check(fuzz::FiniteOrUnknown(x), "a row's figure is a number or unknown");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const MemoryFileSystem shipped = testing::ShippedData();
    static const WireTable wires = testing::StandardWires();
    static const DesignInputs inputs = testing::WorkedExample();
    if (size < 1) return 0;
    const unsigned choice = bytes[0];
    const std::string rest(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const std::size_t zero = rest.find('\0');

    MemoryFileSystem fs = shipped;
    fs.files[kCoreDatabaseFileName] = fuzz::TextPart(rest.substr(0, zero));
    KeyedText listText;
    Check(ReadWholeFile(fs, kMaterialsListFileName, OpenMode::ReadOnly, listText), "the list");
    const std::vector<std::string> materialNames = MaterialNamesOf(listText);
    if (zero != std::string::npos && !materialNames.empty()) {
        const std::string& replaced = materialNames[choice % materialNames.size()];
        fs.files[MaterialFileName(replaced)] = rest.substr(zero + 1);
    }
    KeyedText base;
    Check(LoadCoreDatabase(fs, base), "an existing database is read");

    CheckOptions options;
    if (choice & 0x40) options.loads = {1};

    AdviseCores prepared = PrepareAdviseCores(fs, base, inputs, materialNames);
    std::vector<AdviseCore>& cores = prepared.cores;
    if (cores.size() > kMaxCores) cores.resize(kMaxCores);
    AdviseRun run;
    run.check = options;
    run.threads = (choice & 0x80) ? 2 : 1;
    std::size_t progressCalls = 0;
    run.progress = [&](std::size_t, std::size_t total) {
        Check(total == cores.size(), "progress counts the cores");
        ++progressCalls;
    };
    const std::vector<AdviseRow> rows = Advise(cores, wires, run);
    Check(rows.size() == cores.size() && progressCalls == cores.size(), "a row for every core");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Check(rows[i].index == i, "rows come in the cores' order");
        CheckRowIsSingleCheck(rows[i], cores[i].name, cores[i].shape, base, inputs, materialNames,
                              fs, wires, options);
    }

    std::vector<AdviseRow> ranked = rows;
    RankRows(ranked, static_cast<AdviseSort>(choice % 4));
    std::vector<bool> seen(rows.size(), false);
    for (const AdviseRow& r : ranked) {
        Check(r.index < rows.size() && !seen[r.index], "the ranking keeps every row once");
        seen[r.index] = true;
    }
    return 0;
}
