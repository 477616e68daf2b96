// The core adviser's words and numbers as the window and zaverin-cli show them: the table's
// headings and cells, each row's reason, the summary, the text table and the JSON rows.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/advise.h"

namespace zaverin {

// The sort named on the command line: "loss", "temperature", "volume", "eta".
std::optional<analysis::AdviseSort> ParseAdviseSort(std::string_view key);

// The columns of the adviser's table, in order.
enum class AdviseColumn { Core, Feasible, FRange, Loss, Temperature, Volume, Eta, Reason, Count };

std::vector<std::string> AdviseHeadings();

// The cells of a row, one per column.
std::vector<std::string> AdviseCells(const analysis::AdviseRow& row,
                                     const analysis::AdviseCore& core);

// Why a row's core is not feasible, in words; empty for a feasible one.
std::string AdviseReasonText(const analysis::AdviseRow& row);

// The reason's key in JSON ("zvs_lost", ...), empty for a feasible core.
std::string_view AdviseReasonKey(analysis::AdviseReason reason);

// "n of m cores are feasible."
std::string AdviseSummaryText(std::span<const analysis::AdviseRow> rows);

// zaverin-cli advise: a heading line and a line per row (cells separated by tabs), then the
// summary. Rows as ranked; `count` of them at most.
void WriteAdviseText(std::ostream& out, std::span<const analysis::AdviseRow> rows,
                     std::span<const analysis::AdviseCore> cores, std::size_t count);

// zaverin-cli advise --json: {"sort": ..., "cores": [ {"core", "feasible", "reason",
// "reason_text", "f_range_kHz": [lo, hi], "P_transformer_W", "T_core_C", "Ve_cm3", "eta", ...} ],
// "feasible": n, "total": m}.
void WriteAdviseJson(std::ostream& out, std::span<const analysis::AdviseRow> rows,
                     std::span<const analysis::AdviseCore> cores, std::size_t count,
                     std::string_view sortKey);

}  // namespace zaverin
