#include "check_command.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "cli_app.h"
#include "spice_command.h"
#include "text/catalogue.h"
#include "ui/check_presenter.h"
#include "ui/json_out.h"
#include "ui/own_values_input.h"
#include "ui/waveform_view.h"
#include "waveform_command.h"

namespace zaverin::cli {

namespace {

// A finite positive number written with a point; nullopt for anything else.
std::optional<double> PositiveNumber(std::string_view text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v) || !(v > 0)) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<std::string> ParseAnalysisOption(const std::string& command,
                                               const std::vector<std::string>& args, std::size_t& i,
                                               AnalysisOptions& o) {
    if (!IsAnalysisCommand(command)) return std::nullopt;
    const std::string& a = args[i];
    auto value = [&]() -> std::optional<std::string> {
        if (i + 1 >= args.size()) return std::nullopt;
        return args[++i];
    };
    // The check's options table gives the check its flags and spice its Coss.
    for (const CheckOption& option : CheckOptionsTable()) {
        if (command == "spice" && option.key != "coss") continue;
        if (a.size() > 2 && a.compare(0, 2, "--") == 0 && a.compare(2, a.npos, option.key) == 0) {
            return TakeCommandLineValue(option, value(), o.check);
        }
    }
    if (auto taken = TakeOwnValueFlag(
            a, i + 1 < args.size() ? std::optional(args[i + 1]) : std::nullopt, o.own)) {
        if (i + 1 < args.size()) ++i;
        return taken;
    }
    if (command == "check" && a == "--waveform") {
        const auto v = value();
        const std::size_t comma = v ? v->find(',') : std::string::npos;
        if (comma == std::string::npos) return text::kCliWaveformNeedsPoint;
        const std::string level = v->substr(0, comma);
        if (level == "min") {
            o.waveSupply = analysis::SupplyLevel::Min;
        } else if (level == "nom") {
            o.waveSupply = analysis::SupplyLevel::Nom;
        } else if (level == "max") {
            o.waveSupply = analysis::SupplyLevel::Max;
        } else {
            return text::kCliWaveformNeedsPoint;
        }
        const auto load = PositiveNumber(std::string_view(*v).substr(comma + 1));
        if (!load) return text::kCliWaveformNeedsPoint;
        o.waveLoad = *load;
        o.waveform = true;
        return "";
    }
    if (command == "check" && a == "-o") {
        const auto v = value();
        if (!v) return text::kCliWaveformNeedsFile;
        o.output = *v;
        return "";
    }
    if (command == "check" && a == "--json") {
        o.json = true;
        return "";
    }
    if (command == "spice" && a == "--supply") {
        const auto v = value();
        if (v && *v == "min") {
            o.supply = analysis::SupplyLevel::Min;
        } else if (v && *v == "nom") {
            o.supply = analysis::SupplyLevel::Nom;
        } else if (v && *v == "max") {
            o.supply = analysis::SupplyLevel::Max;
        } else {
            return text::kCliSupplyNeedsLevel;
        }
        return "";
    }
    if (command == "spice" && a == "--load") {
        const auto v = value();
        const auto load = v ? PositiveNumber(*v) : std::nullopt;
        if (!load) return text::kCliLoadNeedsValue;
        o.load = *load;
        return "";
    }
    if (command == "spice" && a == "--f") {
        const auto v = value();
        const auto f = v ? PositiveNumber(*v) : std::nullopt;
        if (!f) return text::kCliFNeedsValue;
        o.f_kHz = *f;
        return "";
    }
    if (command == "spice" && a == "-o") {
        const auto v = value();
        if (!v) return text::kCliOutputNeedsCir;
        o.output = *v;
        return "";
    }
    return std::nullopt;
}

std::optional<std::string> AnalysisOptionsProblem(const std::string& command,
                                                  const AnalysisOptions& o) {
    if (command == "spice" && o.output.empty()) return text::kCliNoOutput;
    if (command == "check" && o.waveform != !o.output.empty()) return text::kCliWaveformNeedsFile;
    if (command == "check" && o.waveform && WaveformFileOf(o.output) == WaveformFile::Unknown) {
        return text::kCliWaveformNeedsFile;
    }
    if (const std::string conflict = OwnValuesConflictText(ConflictOf(o.own)); !conflict.empty()) {
        return conflict;
    }
    return std::nullopt;
}

int RunAnalysisCommand(const std::string& command, const AnalysisOptions& o,
                       const DesignResults& results, const MaterialData& material,
                       const analysis::LossData& losses, int status,
                       const CalcJsonPrinter& printCalcJson, std::ostream& out, std::ostream& err) {
    // The designer's own values go over the design's before anything runs on it.
    const DesignNumbers design = analysis::WithOwnValues(results.numbers, o.own);
    if (command == "spice") {
        if (status != 0) return status;
        return RunSpiceCommand(o, design, err);
    }
    if (o.waveform) {
        if (status != 0) return status;
        return RunWaveformCommand(o, design, material, err);
    }
    // A calculation that finished with results that are no numbers still gets its finding
    // (not_a_number); one that stopped earlier has nothing to check.
    const analysis::CheckReport report =
        analysis::RunCheck(design, results.plot, material, o.check, losses);
    if (!report.computed && status == kExitComputed) {
        err << "zaverin-cli: " << text::kCliNotNumbers << '\n';
        status = kExitStopped;
    }
    if (o.json) {
        printCalcJson(out, [&](std::ostream& s) {
            s << ",\"check\":";
            WriteCheckJson(s, report);
            if (o.own.Any()) WriteOwnValuesJson(s, o.own, design);
        });
    } else {
        if (o.own.Any() && report.computed) out << OwnValuesLine(o.own, design) << '\n';
        WriteCheckText(out, report);
    }
    return status;
}

}  // namespace zaverin::cli
