#include "check_command.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "cli_app.h"
#include "spice_command.h"
#include "text/catalogue.h"
#include "ui/check_presenter.h"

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
    return std::nullopt;
}

int RunAnalysisCommand(const std::string& command, const AnalysisOptions& o,
                       const DesignResults& results, const MaterialData& material,
                       const analysis::LossData& losses, int status,
                       const CalcJsonPrinter& printCalcJson, std::ostream& out, std::ostream& err) {
    if (command == "spice") {
        if (status != 0) return status;
        return RunSpiceCommand(o, results.numbers, err);
    }
    // A calculation that finished with results that are no numbers still gets its finding
    // (not_a_number); one that stopped earlier has nothing to check.
    const analysis::CheckReport report =
        analysis::RunCheck(results.numbers, results.plot, material, o.check, losses);
    if (!report.computed && status == kExitComputed) {
        err << "zaverin-cli: " << text::kCliNotNumbers << '\n';
        status = kExitStopped;
    }
    if (o.json) {
        printCalcJson(out, [&](std::ostream& s) {
            s << ",\"check\":";
            WriteCheckJson(s, report);
        });
    } else {
        WriteCheckText(out, report);
    }
    return status;
}

}  // namespace zaverin::cli
