/*
 * Turns the adviser's rows into words and numbers: the cells of the window's list, the reason
 * text, the summary line, and the command line's tab-separated table and JSON object. Each row
 * reaches its core through its index into the cores passed alongside, so rows and cores must come
 * from the same run. AdviseCells serves both the window and the text table, so both show the same
 * cells.
 */
#include "ui/advise_presenter.h"

#include <algorithm>
#include <cmath>

#include "calc/format.h"
#include "text/catalogue.h"
#include "ui/json_out.h"

namespace zaverin {

namespace {

using analysis::AdviseReason;
using analysis::AdviseRow;
using text::Fill;

// A non-finite value, such as the NaN of a row not computed, shows the unknown mark instead of
// digits.
std::string Number(double v, int precision) {
    if (!std::isfinite(v)) return std::string(text::kAdviseUnknown.get());
    return FormatFixed(v, precision);
}

// Names the supply level and the load of the operating point the reason refers to.
std::string PointText(const AdviseRow& row) {
    const char* supply = row.reasonSupply == analysis::SupplyLevel::Min   ? "Umin"
                         : row.reasonSupply == analysis::SupplyLevel::Nom ? "Unom"
                                                                          : "Umax";
    // A load of 0.5 gives 50, printed with no decimals; 0.125 gives 12.5, printed with one.
    const double percent = row.reasonLoad * 100;
    return Fill(text::kAdvisePoint,
                {supply, FormatFixed(percent, percent == std::round(percent) ? 0 : 1)});
}

struct ReasonEntry {
    AdviseReason reason;
    std::string_view key;
};
// None maps to the empty key, so a feasible row has an empty reason in JSON.
constexpr ReasonEntry kReasonKeys[] = {
    {AdviseReason::None, ""},
    {AdviseReason::NoMaterial, "no_material"},
    {AdviseReason::Stopped, "stopped"},
    {AdviseReason::NotANumber, "not_a_number"},
    {AdviseReason::Unreachable, "unreachable"},
    {AdviseReason::ZvsLost, "zvs_lost"},
    {AdviseReason::FluxOver, "flux_over"},
    {AdviseReason::FillOver, "fill_over"},
    {AdviseReason::ThermalRunaway, "thermal_runaway"},
    {AdviseReason::TemperatureOver, "temperature_over"},
    {AdviseReason::CornerUnreachable, "corner_unreachable"},
    {AdviseReason::CornerZvsLost, "corner_zvs_lost"},
};

}  // namespace

// A key must match exactly, case included; anything else gives nullopt for the caller to reject.
std::optional<analysis::AdviseSort> ParseAdviseSort(std::string_view key) {
    using analysis::AdviseSort;
    if (key == "loss") return AdviseSort::Loss;
    if (key == "temperature") return AdviseSort::Temperature;
    if (key == "volume") return AdviseSort::Volume;
    if (key == "eta") return AdviseSort::Eta;
    return std::nullopt;
}

std::vector<std::string> AdviseHeadings() {
    return {std::string(text::kAdviseColCore.get()),   std::string(text::kAdviseColFeasible.get()),
            std::string(text::kAdviseColFrange.get()), std::string(text::kAdviseColLoss.get()),
            std::string(text::kAdviseColTemp.get()),   std::string(text::kAdviseColVolume.get()),
            std::string(text::kAdviseColEta.get()),    std::string(text::kAdviseColReason.get())};
}

std::string_view AdviseReasonKey(AdviseReason reason) {
    // This is a linear search, and a reason missing from the table also gives the empty key.
    for (const ReasonEntry& e : kReasonKeys) {
        if (e.reason == reason) return e.key;
    }
    return "";
}

std::string AdviseReasonText(const AdviseRow& row) {
    // A row that was not computed says so, whatever its reason field holds.
    if (!row.computed) return std::string(text::kAdviseNotComputed.get());
    switch (row.reason) {
        case AdviseReason::None:
            return "";
        case AdviseReason::NoMaterial:
            return std::string(text::kAdviseReasonNoMaterial.get());
        case AdviseReason::Stopped: {
            // The calculation's own warning, on one line.
            std::string why = row.messages.empty() ? std::string() : row.messages.back().second;
            std::replace(why.begin(), why.end(), '\n', ' ');
            return Fill(text::kAdviseReasonStopped, {why});
        }
        case AdviseReason::NotANumber:
            return std::string(text::kAdviseReasonNotANumber.get());
        case AdviseReason::Unreachable:
            return Fill(text::kAdviseReasonUnreachable, {PointText(row)});
        case AdviseReason::ZvsLost:
            return Fill(text::kAdviseReasonZvsLost, {PointText(row)});
        case AdviseReason::FluxOver:
            return Fill(text::kAdviseReasonFluxOver, {PointText(row)});
        case AdviseReason::FillOver:
            return std::string(text::kAdviseReasonFillOver.get());
        case AdviseReason::ThermalRunaway:
            return std::string(text::kAdviseReasonRunaway.get());
        case AdviseReason::TemperatureOver:
            return std::string(text::kAdviseReasonTempOver.get());
        case AdviseReason::CornerUnreachable:
            return Fill(text::kAdviseReasonCornerUnreachable, {PointText(row)});
        case AdviseReason::CornerZvsLost:
            return Fill(text::kAdviseReasonCornerZvsLost, {PointText(row)});
    }
    // This is reached only by a reason value the switch does not name.
    return "";
}

std::vector<std::string> AdviseCells(const AdviseRow& row, const analysis::AdviseCore& core) {
    std::vector<std::string> cells;
    cells.push_back(core.name);
    // There is one cell per AdviseColumn, in the enum's order. The window's tab stops and its
    // sorting go by column index, so the count and order must follow the enum.
    cells.emplace_back(!row.computed  ? text::kAdviseUnknown.get()
                       : row.feasible ? text::kAdviseYes.get()
                                      : text::kAdviseNo.get());
    // Hz are shown as kHz: 95000 and 105000 give "95.0–105.0". If either end is unknown, the whole
    // cell is unknown.
    if (std::isfinite(row.fLow_Hz) && std::isfinite(row.fHigh_Hz)) {
        cells.push_back(FormatFixed(row.fLow_Hz / 1e3, 1) + "–" +
                        FormatFixed(row.fHigh_Hz / 1e3, 1));
    } else {
        cells.emplace_back(text::kAdviseUnknown.get());
    }
    cells.push_back(Number(row.P_transformer_W, 2));
    cells.push_back(Number(row.T_core_C, 1));
    cells.push_back(Number(row.Ve_cm3, 3));
    // Efficiency is shown as a percentage: 0.9734 gives 97.34.
    cells.push_back(Number(row.eta * 100, 2));
    cells.push_back(AdviseReasonText(row));
    return cells;
}

std::string AdviseSummaryText(std::span<const AdviseRow> rows) {
    const auto feasible = std::count_if(
        rows.begin(), rows.end(), [](const AdviseRow& r) { return r.computed && r.feasible; });
    return Fill(text::kAdviseSummary, {std::to_string(feasible), std::to_string(rows.size())});
}

void WriteAdviseText(std::ostream& out, std::span<const AdviseRow> rows,
                     std::span<const analysis::AdviseCore> cores, std::size_t count) {
    const std::vector<std::string> headings = AdviseHeadings();
    for (std::size_t c = 0; c < headings.size(); ++c) out << (c ? "\t" : "") << headings[c];
    out << '\n';
    // count limits only the lines written; the summary below still counts every row.
    for (std::size_t i = 0; i < rows.size() && i < count; ++i) {
        const std::vector<std::string> cells = AdviseCells(rows[i], cores[rows[i].index]);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Cells are escaped, while headings are written as they are.
            out << (c ? "\t" : "") << text::Escaped(cells[c]);
        }
        out << '\n';
    }
    out << AdviseSummaryText(rows) << '\n';
}

void WriteAdviseJson(std::ostream& out, std::span<const AdviseRow> rows,
                     std::span<const analysis::AdviseCore> cores, std::size_t count,
                     std::string_view sortKey) {
    // Both helpers write the comma before their key, which relies on "core" always being the first
    // key of each object.
    auto number = [&](const char* key, double v) {
        out << ',';
        JsonString(out, key);
        out << ':';
        JsonNumber(out, v);
    };
    auto string = [&](const char* key, std::string_view v) {
        out << ',';
        JsonString(out, key);
        out << ':';
        JsonString(out, v);
    };
    out << "{\"sort\":";
    JsonString(out, sortKey);
    out << ",\"cores\":[";
    for (std::size_t i = 0; i < rows.size() && i < count; ++i) {
        const AdviseRow& row = rows[i];
        const analysis::AdviseCore& core = cores[row.index];
        out << (i ? ",{" : "{") << "\"core\":";
        JsonString(out, core.name);
        string("material", core.material);
        out << ",\"computed\":" << (row.computed ? "true" : "false");
        // A row that was not computed is written as not feasible.
        out << ",\"feasible\":" << (row.computed && row.feasible ? "true" : "false");
        string("reason", AdviseReasonKey(row.reason));
        string("reason_text", AdviseReasonText(row));
        out << ",\"f_range_kHz\":[";
        JsonNumber(out, row.fLow_Hz / 1e3);
        out << ',';
        JsonNumber(out, row.fHigh_Hz / 1e3);
        out << ']';
        number("P_transformer_W", row.P_transformer_W);
        number("T_core_C", row.T_core_C);
        number("Ve_cm3", row.Ve_cm3);
        number("eta", row.eta);
        number("B_peak_T", row.B_peak_T);
        number("N1", row.N1);
        number("N2", row.N2);
        number("kfill", row.kfill);
        string("zazor", row.zazor);
        out << ",\"losses_computed\":" << (row.lossesComputed ? "true" : "false");
        out << ",\"messages\":[";
        for (std::size_t m = 0; m < row.messages.size(); ++m) {
            out << (m ? ",{" : "{") << "\"caption\":";
            JsonString(out, row.messages[m].first);
            out << ",\"text\":";
            JsonString(out, row.messages[m].second);
            out << '}';
        }
        out << "]}";
    }
    // The counts cover all rows, not only the first count written, so "total" can exceed the
    // number of objects in "cores".
    const auto feasible = std::count_if(
        rows.begin(), rows.end(), [](const AdviseRow& r) { return r.computed && r.feasible; });
    out << "],\"feasible\":" << feasible << ",\"total\":" << rows.size() << "}\n";
}

}  // namespace zaverin
