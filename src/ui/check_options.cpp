/*
 * Holds one row per check input, each with its limits, default window text, messages, a member
 * pointer to its text in CheckSettings, and get/set functions into analysis::CheckOptions. Window
 * texts pass through ReadWindowText, which takes a comma or a point before the decimals and, for a
 * list, several numbers. It checks them in window units and divides by the row's scale.
 * Command-line values pass through TakeCommandLineValue, with point decimals and comma-separated
 * lists. Both end in WithinLimits, and the options change only once every value of the input has
 * passed.
 */
#include "ui/check_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "resource.h"
#include "text/catalogue.h"

namespace zaverin {

namespace {

using analysis::CheckOptions;

// Row order is the order TakeWindowTexts reads the fields, and so decides which refused field it
// reports first. Limits are in the option's own unit. Only loads has windowScale 100, so the
// window shows the fractions 1, 0.5 and 0.1 as "100; 50; 10" and its limits as 0 to 200. Rows with
// above -1e-300 let zero pass the strict "above" test while refusing negatives such as -0.1. Only
// loads takes more than one value. The four tolerance rows neither own a flag nor are shown.
const auto kTable = std::to_array<CheckOption>({
    {
        .key = "coss",
        .unit = "pF",
        .above = 0,
        .atMost = 100000,
        .maxCount = 1,
        .defaultText = "200",
        .label = text::kCheckCossLabel,
        .control = res::kEditCheckCoss,
        .windowScale = 1,
        .windowProblem = text::kCheckBadCoss,
        .text = &CheckSettings::coss,
        .cliMissing = text::kCliCossNeedsValue,
        .cliNotNumber = text::kCliCossNeedsValue,
        .cliOutOfRange = text::kCliCossOutOfRange,
        .shown = true,
        .decimals = 0,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.cossPf}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.cossPf = v.at(0); },
    },
    {
        .key = "loads",
        .unit = "",
        .above = 0,
        .atMost = 2,
        .maxCount = 5,
        .defaultText = "100; 50; 10",
        .label = text::kCheckLoadsLabel,
        .control = res::kEditCheckLoads,
        .windowScale = 100,
        .windowProblem = text::kCheckBadLoads,
        .text = &CheckSettings::loads,
        .cliMissing = text::kCliLoadsNeedValue,
        .cliNotNumber = text::kCliLoadsNotNumbers,
        .cliOutOfRange = text::kCliLoadsOutOfRange,
        .shown = false,
        .decimals = 0,
        .get = [](const CheckOptions& o) { return o.loads; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.loads = v; },
    },
    {
        .key = "ambient",
        .unit = "C",
        .above = -60,
        .atMost = 150,
        .maxCount = 1,
        .defaultText = "40",
        .label = text::kCheckAmbientLabel,
        .control = res::kEditCheckAmbient,
        .windowScale = 1,
        .windowProblem = text::kCheckBadAmbient,
        .text = &CheckSettings::ambient,
        .cliMissing = text::kCliAmbientNeedsValue,
        .cliNotNumber = text::kCliAmbientNeedsValue,
        .cliOutOfRange = text::kCliAmbientOutOfRange,
        .shown = true,
        .decimals = 1,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.ambientC}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.ambientC = v.at(0); },
    },
    {
        .key = "tmax",
        .unit = "C",
        .above = 0,
        .atMost = 200,
        .maxCount = 1,
        .defaultText = "100",
        .label = text::kCheckTmaxLabel,
        .control = res::kEditCheckTmax,
        .windowScale = 1,
        .windowProblem = text::kCheckBadTmax,
        .text = &CheckSettings::tmax,
        .cliMissing = text::kCliTmaxNeedsValue,
        .cliNotNumber = text::kCliTmaxNeedsValue,
        .cliOutOfRange = text::kCliTmaxOutOfRange,
        .shown = true,
        .decimals = 1,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.tmaxC}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.tmaxC = v.at(0); },
    },
    {
        .key = "insulation",
        .unit = "mm",
        .above = -1e-300,
        .atMost = 5,
        .maxCount = 1,
        .defaultText = "0.1",
        .label = text::kCheckInsulationLabel,
        .control = res::kEditCheckInsulation,
        .windowScale = 1,
        .windowProblem = text::kCheckBadInsulation,
        .text = &CheckSettings::insulation,
        .cliMissing = text::kCliInsulationNeedsValue,
        .cliNotNumber = text::kCliInsulationNeedsValue,
        .cliOutOfRange = text::kCliInsulationOutOfRange,
        .shown = true,
        .decimals = 3,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.insulationMm}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.insulationMm = v.at(0); },
    },
    {
        .key = "packing",
        .unit = "",
        .above = 0,
        .atMost = 1,
        .maxCount = 1,
        .defaultText = "0.85",
        .label = text::kCheckPackingLabel,
        .control = res::kEditCheckPacking,
        .windowScale = 1,
        .windowProblem = text::kCheckBadPacking,
        .text = &CheckSettings::packing,
        .cliMissing = text::kCliPackingNeedsValue,
        .cliNotNumber = text::kCliPackingNeedsValue,
        .cliOutOfRange = text::kCliPackingOutOfRange,
        .shown = true,
        .decimals = 2,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.packing}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.packing = v.at(0); },
    },
    {
        .key = "tol_Lr",
        .unit = "pct",
        .above = -1e-300,
        .atMost = 50,
        .maxCount = 1,
        .defaultText = "10",
        .label = text::kCheckTolLrLabel,
        .control = res::kEditCheckTolLr,
        .windowScale = 1,
        .windowProblem = text::kCheckBadTolerance,
        .text = &CheckSettings::tolLr,
        .cliMissing = text::kCliTolerancesNeedValue,
        .cliNotNumber = text::kCliTolerancesOutOfRange,
        .cliOutOfRange = text::kCliTolerancesOutOfRange,
        .shown = false,
        .decimals = 1,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.tolLr}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.tolLr = v.at(0); },
        .ownFlag = false,
    },
    {
        .key = "tol_Lm",
        .unit = "pct",
        .above = -1e-300,
        .atMost = 50,
        .maxCount = 1,
        .defaultText = "10",
        .label = text::kCheckTolLmLabel,
        .control = res::kEditCheckTolLm,
        .windowScale = 1,
        .windowProblem = text::kCheckBadTolerance,
        .text = &CheckSettings::tolLm,
        .cliMissing = text::kCliTolerancesNeedValue,
        .cliNotNumber = text::kCliTolerancesOutOfRange,
        .cliOutOfRange = text::kCliTolerancesOutOfRange,
        .shown = false,
        .decimals = 1,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.tolLm}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.tolLm = v.at(0); },
        .ownFlag = false,
    },
    {
        .key = "tol_Cr",
        .unit = "pct",
        .above = -1e-300,
        .atMost = 50,
        .maxCount = 1,
        .defaultText = "5",
        .label = text::kCheckTolCrLabel,
        .control = res::kEditCheckTolCr,
        .windowScale = 1,
        .windowProblem = text::kCheckBadTolerance,
        .text = &CheckSettings::tolCr,
        .cliMissing = text::kCliTolerancesNeedValue,
        .cliNotNumber = text::kCliTolerancesOutOfRange,
        .cliOutOfRange = text::kCliTolerancesOutOfRange,
        .shown = false,
        .decimals = 1,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.tolCr}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.tolCr = v.at(0); },
        .ownFlag = false,
    },
    {
        .key = "tol_Coss",
        .unit = "pct",
        .above = -1e-300,
        .atMost = 50,
        .maxCount = 1,
        .defaultText = "20",
        .label = text::kCheckTolCossLabel,
        .control = res::kEditCheckTolCoss,
        .windowScale = 1,
        .windowProblem = text::kCheckBadTolerance,
        .text = &CheckSettings::tolCoss,
        .cliMissing = text::kCliTolerancesNeedValue,
        .cliNotNumber = text::kCliTolerancesOutOfRange,
        .cliOutOfRange = text::kCliTolerancesOutOfRange,
        .shown = false,
        .decimals = 1,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.tolCoss}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.tolCoss = v.at(0); },
        .ownFlag = false,
    },
    {
        .key = "fratio",
        .unit = "",
        .above = 1,
        .atMost = 100,
        .maxCount = 1,
        .defaultText = "2.5",
        .label = text::kCheckFratioLabel,
        .control = res::kEditCheckFratio,
        .windowScale = 1,
        .windowProblem = text::kCheckBadFratio,
        .text = &CheckSettings::fratio,
        .cliMissing = text::kCliFratioNeedsValue,
        .cliNotNumber = text::kCliFratioNeedsValue,
        .cliOutOfRange = text::kCliFratioOutOfRange,
        .shown = false,
        .decimals = 2,
        .get = [](const CheckOptions& o) { return std::vector<double>{o.rangeRatio}; },
        .set = [](CheckOptions& o, const std::vector<double>& v) { o.rangeRatio = v.at(0); },
    },
});

// A limit as the messages show it: the shortest decimal without an exponent that reads back as it.
std::string Shortest(double v) {
    // to_chars with a format but no precision gives the shortest text that reads back exactly,
    // such as 0.85 or 200. Fixed notation of the largest doubles needs over 300 digits, hence the
    // size.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, r.ptr);
}

// A number as the window's fields take it: the whole text, spaces around it allowed, a comma or a
// point before the decimals, finite.
std::optional<double> WindowNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::string s(text);
    // "0,85" becomes 0.85. A text with two marks, such as "1,2,3", stops parsing at the second
    // point and is refused by the end check.
    std::replace(s.begin(), s.end(), ',', '.');
    double v = 0;
    // from_chars refuses a leading plus, and the "inf" or "nan" it accepts is refused by the
    // isfinite test.
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A number as the command line takes it: the whole text, with a point, finite.
std::optional<double> CommandLineNumber(std::string_view text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Unlike the window, this trims no spaces and takes no comma as a decimal mark.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// For example, "coss" with unit "pF" gives "coss_pF", and "loads" stays "loads".
std::string CheckOption::Name() const {
    std::string name(key);
    if (!unit.empty()) name.append("_").append(unit);
    return name;
}

std::span<const CheckOption> CheckOptionsTable() {
    return kTable;
}

// A linear search over the small table; an unknown key throws instead of returning a row.
const CheckOption& FindCheckOption(std::string_view key) {
    for (const CheckOption& option : kTable) {
        if (option.key == key) return option;
    }
    throw std::out_of_range("no check option " + std::string(key));
}

// The limits are multiplied by scale, so loads in the window (scale 100) accepts 150 and refuses
// 250 or 0. An empty list fails, as does any NaN, since its comparisons are false.
bool WithinLimits(const CheckOption& option, const std::vector<double>& values, double scale) {
    if (values.empty() || values.size() > option.maxCount) return false;
    return std::all_of(values.begin(), values.end(), [&](double v) {
        return v > option.above * scale && v <= option.atMost * scale;
    });
}

CheckSettings DefaultCheckSettings() {
    CheckSettings settings;
    for (const CheckOption& option : kTable) settings.*option.text = option.defaultText;
    return settings;
}

// The defaults go through the same reading as a user's texts. A refused default would leave the
// options as constructed.
CheckOptions DefaultCheckOptions() {
    CheckOptions options;
    TakeWindowTexts(DefaultCheckSettings(), options);
    return options;
}

std::optional<std::vector<double>> ReadWindowText(const CheckOption& option,
                                                  std::string_view text) {
    std::vector<double> values;
    // A single-number option reads the whole text as one number, so "40 50" is refused.
    if (option.maxCount == 1) {
        const std::optional<double> v = WindowNumber(text);
        if (!v) return std::nullopt;
        values.push_back(*v);
    } else {
        std::string token;
        bool ok = true;
        // Empty tokens are skipped, so "100;;50" and trailing separators are accepted. After one
        // bad token, ok stays false and no later token is added.
        auto flush = [&] {
            if (token.empty()) return;
            const std::optional<double> v = WindowNumber(token);
            token.clear();
            if (!v) ok = false;
            if (ok) values.push_back(*v);
        };
        for (char c : text) {
            if (c == ';' || c == ' ' || c == '\t') {
                flush();
            } else {
                token += c;
            }
        }
        flush();
        if (!ok) return std::nullopt;
    }
    // Checked in window units before converting: "100; 50; 10" passes against 0 to 200, then
    // divides to 1, 0.5 and 0.1.
    if (!WithinLimits(option, values, option.windowScale)) return std::nullopt;
    for (double& v : values) v /= option.windowScale;
    return values;
}

// The message shows the limits in window units along with the default text; for loads that is 0,
// 200 and "100; 50; 10".
std::string WindowProblem(const CheckOption& option) {
    return text::Fill(option.windowProblem,
                      {Shortest(option.above * option.windowScale),
                       Shortest(option.atMost * option.windowScale), option.defaultText});
}

const CheckOption* TakeWindowTexts(const CheckSettings& texts, CheckOptions& options) {
    // Works on a copy, so a refused text leaves options untouched. The pointer returned points
    // into the static table.
    CheckOptions taken = options;
    for (const CheckOption& option : kTable) {
        const std::optional<std::vector<double>> values =
            ReadWindowText(option, texts.*option.text);
        if (!values) return &option;
        option.set(taken, *values);
    }
    options = taken;
    return nullptr;
}

std::string TakeCommandLineValue(const CheckOption& option, const std::optional<std::string>& value,
                                 CheckOptions& options) {
    if (!value) return std::string(option.cliMissing);
    std::vector<double> values;
    std::string_view rest = *value;
    while (true) {
        // A single-number option reads the whole value, so "1,2" is refused as not a number.
        const std::size_t comma = option.maxCount == 1 ? std::string_view::npos : rest.find(',');
        const std::optional<double> v = CommandLineNumber(rest.substr(0, comma));
        // An empty piece, as in "1,,0.5" or a trailing comma, is refused here. So is a value at or
        // below the lower limit, which gets the not-a-number message rather than the range one.
        if (!v || !(*v > option.above)) return text::Fill(option.cliNotNumber, {*value});
        values.push_back(*v);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // Scale 1: the command line uses the option's own unit, so loads takes 0.5, not 50, and
    // refuses more than five values.
    if (!WithinLimits(option, values)) {
        return text::Fill(option.cliOutOfRange,
                          {*value, Shortest(option.above), Shortest(option.atMost),
                           std::to_string(option.maxCount)});
    }
    // Written only after every value has passed, so any returned message leaves options unchanged.
    option.set(options, values);
    return {};
}

}  // namespace zaverin
