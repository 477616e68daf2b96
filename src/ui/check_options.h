// The check's options table: one row per input of the check (key, unit, range, default, label),
// read by the check window (its fields and messages), ZaverinCheck.ini (its keys), the command
// line (its flags and messages) and JSON (its names), with one validation. A new option of the
// check is a member of analysis::CheckOptions and a row here.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/check.h"
#include "persist/check_settings.h"
#include "text/text.h"

namespace zaverin {

struct CheckOption {
    // ZaverinCheck.ini's key; the command line's flag is "--" and the key.
    std::string_view key;
    // The unit of the values: JSON and the command line's text name the value "<key>_<unit>".
    // Empty for a fraction of the rated output current.
    std::string_view unit;
    // Every value lies above `above` and at most at `atMost`, and there are one to maxCount of
    // them (1: the option is one number).
    double above = 0;
    double atMost = 0;
    std::size_t maxCount = 1;
    // The window's text when neither the user nor the file gave one.
    std::string_view defaultText;
    const text::Text& label;  // the window's label of its field

    // The window: the field, what it shows for a value of 1 (100 for percent), and the message for
    // a text it refuses (filled with the limits and the default, in the window's units).
    int control = 0;
    double windowScale = 1;
    const text::Text& windowProblem;
    std::string CheckSettings::*text;  // where the window and ZaverinCheck.ini keep the text

    // The command line: the messages for the flag without a value, for a value that is not a
    // number above the lower limit, and for values beyond the limits.
    const text::Text& cliMissing;
    const text::Text& cliNotNumber;
    const text::Text& cliOutOfRange;
    // Whether JSON and the command line's text show the value (as "<key>_<unit>"), and with how
    // many decimals the text does.
    bool shown = false;
    int decimals = 0;

    // The option's place among the check's options.
    std::vector<double> (*get)(const analysis::CheckOptions&) = nullptr;
    void (*set)(analysis::CheckOptions&, const std::vector<double>&) = nullptr;
    // Whether "--<key>" is the option's flag (the tolerances share one, --tolerances).
    bool ownFlag = true;

    // "<key>_<unit>", or the key of a value without a unit.
    std::string Name() const;
};

// Every option of the check, in the order the window reads and the command line prints them.
std::span<const CheckOption> CheckOptionsTable();
// The row of a key (which must be in the table).
const CheckOption& FindCheckOption(std::string_view key);

// The one validation: one to maxCount values, each above the lower and at most the upper limit,
// the limits taken `scale` times (the window's percent, or 1).
bool WithinLimits(const CheckOption& option, const std::vector<double>& values, double scale = 1);

// The window's texts, ZaverinCheck.ini's defaults and the options they give.
CheckSettings DefaultCheckSettings();
analysis::CheckOptions DefaultCheckOptions();

// The values of a window's text in the option's unit: a number, or for a list numbers separated by
// semicolons, spaces or tabs, each with a comma or a point before its decimals; nothing when the
// text is refused.
std::optional<std::vector<double>> ReadWindowText(const CheckOption& option, std::string_view text);
// The window's message for a refused text of the option.
std::string WindowProblem(const CheckOption& option);
// Takes every text of the window into options, all or nothing: the first option whose text is
// refused, or nullptr when all were taken.
const CheckOption* TakeWindowTexts(const CheckSettings& texts, analysis::CheckOptions& options);

// The command line's value of the option's flag (nothing: the flag ended the arguments) into
// options: "" when taken, else the message. Numbers with a point; a list separated by commas.
std::string TakeCommandLineValue(const CheckOption& option, const std::optional<std::string>& value,
                                 analysis::CheckOptions& options);

}  // namespace zaverin
