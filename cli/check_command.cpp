#include "check_command.h"

#include <array>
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

// The names --tolerances and --corner give the elements, in the order of analysis::Element, and
// the options' rows of their tolerances.
constexpr std::array<std::string_view, analysis::kElements> kElementNames = {"Lr", "Lm", "Cr",
                                                                             "Coss"};
constexpr std::array<std::string_view, analysis::kElements> kToleranceKeys = {"tol_Lr", "tol_Lm",
                                                                              "tol_Cr", "tol_Coss"};

// Calls `take` with each "NAME=VALUE" of a comma-separated list, the element's index and the
// value's text; false for an unknown name, a missing "=", or when `take` refuses.
template <typename Take>
bool ForEachElement(std::string_view list, Take take) {
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) return false;
        std::size_t e = 0;
        while (e < kElementNames.size() && kElementNames[e] != item.substr(0, eq)) ++e;
        if (e == kElementNames.size() || !take(e, item.substr(eq + 1))) return false;
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

// --corner Lr=+1,Lm=-1,Cr=0,Coss=1: each element's end, -1, 0 or +1 (0 where not named).
std::optional<analysis::Corner> ReadCorner(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    analysis::Corner corner;
    const bool ok = ForEachElement(*value, [&](std::size_t e, std::string_view sign) {
        if (sign == "-1") {
            corner.sign[e] = -1;
        } else if (sign == "0" || sign == "+0" || sign == "-0") {
            corner.sign[e] = 0;
        } else if (sign == "1" || sign == "+1") {
            corner.sign[e] = 1;
        } else {
            return false;
        }
        return true;
    });
    if (!ok) return std::nullopt;
    return corner;
}

}  // namespace

// --tolerances Lr=10,Lm=10,Cr=5,Coss=20 (the elements not named keep theirs) or off.
std::string TakeTolerances(const std::optional<std::string>& value, analysis::CheckOptions& o) {
    if (!value) return text::kCliTolerancesNeedValue.str();
    if (*value == "off") {
        o.corners = false;
        return {};
    }
    analysis::CheckOptions taken = o;
    const bool ok = ForEachElement(*value, [&](std::size_t e, std::string_view number) {
        double v = 0;
        const char* end = number.data() + number.size();
        const auto [ptr, ec] = std::from_chars(number.data(), end, v);
        const CheckOption& option = FindCheckOption(kToleranceKeys[e]);
        if (number.empty() || ec != std::errc() || ptr != end || !WithinLimits(option, {v})) {
            return false;
        }
        option.set(taken, {v});
        return true;
    });
    if (!ok) {
        const CheckOption& option = FindCheckOption(kToleranceKeys[0]);
        return text::Fill(text::kCliTolerancesOutOfRange,
                          {*value, "0", std::to_string(static_cast<int>(option.atMost))});
    }
    o = taken;
    o.corners = true;
    return {};
}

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
        if (!option.ownFlag) continue;
        if (a.size() > 2 && a.compare(0, 2, "--") == 0 && a.compare(2, a.npos, option.key) == 0) {
            return TakeCommandLineValue(option, value(), o.check);
        }
    }
    if (auto taken = TakeOwnValueFlag(
            a, i + 1 < args.size() ? std::optional(args[i + 1]) : std::nullopt, o.own)) {
        if (i + 1 < args.size()) ++i;
        return taken;
    }
    if (a == "--own") {
        const auto v = value();
        if (!v || *v != "off") return text::kCliOwnNeedsOff;
        o.ownFileOff = true;
        return "";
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
    if (a == "--tolerances") return TakeTolerances(value(), o.check);
    if (command == "spice" && a == "--corner") {
        const std::optional<analysis::Corner> corner = ReadCorner(value());
        if (!corner) return text::kCliCornerNeedsValue.str();
        o.corner = corner;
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
    const analysis::CheckWithCorners checked =
        analysis::RunCheckWithCorners(design, results.plot, material, o.check, losses);
    const analysis::CheckReport& report = checked.check;
    if (!report.computed && status == kExitComputed) {
        err << "zaverin-cli: " << text::kCliNotNumbers << '\n';
        status = kExitStopped;
    }
    if (o.json) {
        printCalcJson(out, [&](std::ostream& s) {
            s << ",\"check\":";
            WriteCheckJson(s, report, checked.corners);
            if (o.own.Any()) WriteOwnValuesJson(s, o.own, design, o.ownFile);
        });
    } else {
        if (o.own.Any() && report.computed) {
            if (!o.ownFile.empty()) out << text::Fill(text::kCliOwnFromFile, {o.ownFile}) << '\n';
            out << OwnValuesLine(o.own, design) << '\n';
        }
        WriteCheckText(out, report, checked.corners);
    }
    return status;
}

}  // namespace zaverin::cli
