// The check's presenter: every word and every formatted number of the check, for the window and
// the command line alike. The check (analysis/check.h) gives values in SI units and findings as
// codes and numbers; here they become the findings' sentences with what to change, the summary,
// the table of operating points, the plot's texts, the command line's text and its JSON names.
// A new finding is a code in analysis/findings.h, its sentence in the catalogue and its row in
// this presenter's table of findings (check_presenter.cpp).
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/check.h"
#include "analysis/corners.h"
#include "ui/check_plot.h"

namespace zaverin {

// The finding's code as JSON and the command line's text name it, e.g. "zvs_lost".
std::string_view FindingKey(analysis::FindingCode code);

// The finding's sentence, e.g. "Нет переключения при нулевом напряжении при минимальном питании
// 260 В, нагрузка 100 %, 69.30 кГц: ...".
std::string FindingText(const analysis::Finding& finding, const analysis::CheckReport& report);

// What to change for the finding, in the window after its sentence ("" for none).
std::string FindingAdvice(const analysis::Finding& finding, const analysis::CheckReport& report,
                          const analysis::SiDesign& design);

// The window's list of findings: most serious first, each with its heading ("Внимание! ",
// "Замечание. ") and what to change, separated by empty lines; without a calculation or without
// findings, a sentence that says so.
std::string CheckFindingsText(const analysis::CheckReport& report,
                              const analysis::SiDesign& design);

// The window's line under the table: n, Coss, the ZVS boundary and the peak ("" without a check).
std::string CheckSummaryText(const analysis::CheckReport& report);

// What the temperatures were computed with and what the losses do not count ("" without losses).
std::string LossesNote(const analysis::CheckReport& report);

// The window's findings: CheckFindingsText and, after a check that ran, the losses' note (or
// that the core set `lossSet` has no winding space for them).
std::string CheckWindowFindingsText(const analysis::CheckReport& report,
                                    const analysis::SiDesign& design, std::string_view lossSet);

// The table of operating points as the window shows it.
struct CheckTableRow {
    bool reached = false;
    std::vector<std::string> cells;  // one per column; an unreachable point has the key columns
                                     // only, and a note
    std::vector<bool> worst;         // parallel to cells
    std::string note;                // why a point has no numbers
};

struct CheckTable {
    std::vector<std::string> names, units;  // per column
    std::vector<std::string> tips;          // per column: what it shows (the heading's hint)
    std::vector<bool> wordy;                // per column: words, aligned left (numbers right)
    std::size_t keyColumns = 3;             // the number, the supply and the load: every row
    std::vector<CheckTableRow> rows;
};

// Which quantities of a point the table shows: the window lets the user choose, the command line
// prints them all.
enum class CheckColumns { Main, Switching, Currents, Losses };
inline constexpr CheckColumns kCheckColumnSets[] = {CheckColumns::Main, CheckColumns::Switching,
                                                    CheckColumns::Currents, CheckColumns::Losses};
// The set's name as the window's list shows it.
std::string CheckColumnsName(CheckColumns set);

// Columns: the point's number (as the plot labels it), supply (its name and U), load in %, then
// the set's: Main — f, M, ZVS with its margin, ILr rms, ILm peak, UCr peak, secondary rms, peak
// B, core loss, copper loss, efficiency, temperature; Switching — f, M, the rectifier's mode, ZVS,
// the turn-off current, the voltage at turn-on, the body diode's time; Currents — f, ILr rms and
// peak, ILm peak, UCr peak, secondary and diode rms, peak B; Losses — f, core loss by the table
// and by iGSE, copper loss with Rac/Rdc, switches, rectifier, efficiency, temperature. The worst
// of a column is the highest value, but the smallest ZVS margin and efficiency; columns of words
// and ratios have none; rows that are not reached take no part.
CheckTable BuildCheckTable(const analysis::CheckReport& report,
                           CheckColumns set = CheckColumns::Main);

// The table as text: a header line of "name, unit" and a line per point, cells separated by
// tabs, lines by "\r\n".
std::string CheckTableText(const CheckTable& table);

// The window's worst-case table of the tolerance corners: a row per quantity with its name, its
// worst value, the corner that gives it (each element's end in percent: "-10 +10 -5 +20") and the
// point; and the line of the frequency ranges (nominal and over the corners). Without corners, no
// rows and a line that says so.
struct CornersTable {
    std::vector<std::string> names, units;  // per column
    std::vector<std::vector<std::string>> rows;
    std::string line;
};
CornersTable BuildCornersTable(const analysis::CornerReport& corners);

// The plot's words and the labellers of its numbers.
CheckPlotTexts CheckPlotLabels();

// zaverin-cli check: the findings as "code: sentence" lines, the figures as "name\t= value" and
// the operating points as a table with a header of their JSON names.
void WriteCheckText(std::ostream& out, const analysis::CheckReport& report,
                    const analysis::CornerReport& corners = {});

// zaverin-cli check --json: the object of the check (n, the options, the ZVS boundary, the peak,
// the points, the findings as "warnings").
void WriteCheckJson(std::ostream& out, const analysis::CheckReport& report,
                    const analysis::CornerReport& corners = {});

}  // namespace zaverin
