// A designer's own values for the check as the window's fields, its files and the command line
// give them: read, checked against their limits and each other, and worded. Empty means "as
// designed".
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "analysis/own_values.h"
#include "persist/own_values_file.h"

namespace zaverin {

// The largest values taken: whole turns, a gap (mm), an AL (nH/turn^2), Lm or Lr (uH).
inline constexpr double kMaxOwnTurns = 10000;
inline constexpr double kMaxOwnGapMm = 20;
inline constexpr double kMaxOwnAlNh = 1000000;
inline constexpr double kMaxOwnInductanceUh = 1000000;

// The texts as values: nothing, with the message in `problem`, when one is no number within its
// limits (a comma or a point before the decimals) or the values contradict each other.
std::optional<analysis::OwnValues> ReadOwnValueTexts(const OwnValueTexts& texts,
                                                     std::string& problem);

// The values as the window's fields show them (empty for "as designed").
OwnValueTexts OwnValueTextsOf(const analysis::OwnValues& own);

// The message for values that contradict each other ("" for none).
std::string OwnValuesConflictText(analysis::OwnValuesConflict conflict);

// The line that says which own values the check ran with and the Lm, Lr and n they give ("" when
// none are set).
std::string OwnValuesLine(const analysis::OwnValues& own, const DesignNumbers& applied);

// JSON: ',"own":{…}' with the values given (0: as designed), what the check ran with
// ("applied": N1, N2, Lm, Lr, n) and, when they were read from one, the file ("file").
void WriteOwnValuesJson(std::ostream& out, const analysis::OwnValues& own,
                        const DesignNumbers& applied, std::string_view file = {});

// A command-line flag of the own values (--turns N1:N2, --gap MM, --al NH, --lm UH, --lr UH)
// with its value (nothing: the flag ended the arguments): nullopt when `flag` is none of them,
// "" when taken, else the message.
std::optional<std::string> TakeOwnValueFlag(std::string_view flag,
                                            const std::optional<std::string>& value,
                                            analysis::OwnValues& own);

}  // namespace zaverin
