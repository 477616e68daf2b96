#include "ui/own_values_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "calc/format.h"
#include "text/catalogue.h"
#include "ui/json_out.h"

namespace zaverin {

namespace {

using analysis::OwnValues;
using analysis::OwnValuesConflict;

std::string Limit(double v) {
    return FormatFixed(v, 0);
}

// A field's number: the whole text, spaces around it allowed, a comma or a point before the
// decimals. Empty text: 0, as designed. Nothing for another text or a number outside (0, atMost].
std::optional<double> FieldNumber(std::string_view text, double atMost, bool whole) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return 0.0;
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', '.');
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    if (!(v > 0) || v > atMost || (whole && v != std::trunc(v))) return std::nullopt;
    return v;
}

// A command line's number: the whole text with a point, within (0, atMost].
std::optional<double> FlagNumber(std::string_view text, double atMost, bool whole) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    if (!(v > 0) || v > atMost || (whole && v != std::trunc(v))) return std::nullopt;
    return v;
}

std::string Shown(double v) {
    if (!(v > 0)) return {};
    // Whole numbers without decimals, others with as many as they need (up to four).
    std::string s = FormatFixed(v, 4);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A value below the fourth decimal keeps its own digits: "0" would be refused when the field
    // or the file is read again.
    if (s == "0") {
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        s.assign(buffer, r.ptr);
    }
    return s;
}

}  // namespace

std::optional<OwnValues> ReadOwnValueTexts(const OwnValueTexts& t, std::string& problem) {
    OwnValues own;
    const std::optional<double> n1 = FieldNumber(t.N1, kMaxOwnTurns, true);
    const std::optional<double> n2 = FieldNumber(t.N2, kMaxOwnTurns, true);
    if (!n1 || !n2) {
        problem = text::Fill(text::kOwnBadTurns, {Limit(kMaxOwnTurns)});
        return std::nullopt;
    }
    const std::optional<double> gap = FieldNumber(t.gap, kMaxOwnGapMm, false);
    if (!gap) {
        problem = text::Fill(text::kOwnBadGap, {Limit(kMaxOwnGapMm)});
        return std::nullopt;
    }
    const std::optional<double> al = FieldNumber(t.al, kMaxOwnAlNh, false);
    if (!al) {
        problem = text::Fill(text::kOwnBadAl, {Limit(kMaxOwnAlNh)});
        return std::nullopt;
    }
    const std::optional<double> lm = FieldNumber(t.Lm, kMaxOwnInductanceUh, false);
    const std::optional<double> lr = FieldNumber(t.Lr, kMaxOwnInductanceUh, false);
    if (!lm || !lr) {
        problem = text::Fill(text::kOwnBadInductance, {Limit(kMaxOwnInductanceUh)});
        return std::nullopt;
    }
    own = {*n1, *n2, *gap, *al, *lm, *lr};
    problem = OwnValuesConflictText(ConflictOf(own));
    if (!problem.empty()) return std::nullopt;
    return own;
}

OwnValueTexts OwnValueTextsOf(const OwnValues& own) {
    return {Shown(own.N1),    Shown(own.N2),    Shown(own.gap_mm),
            Shown(own.AL_nH), Shown(own.Lm_uH), Shown(own.Lr_uH)};
}

std::string OwnValuesConflictText(OwnValuesConflict conflict) {
    switch (conflict) {
        case OwnValuesConflict::None:
            return {};
        case OwnValuesConflict::GapAndAl:
            return std::string(text::kOwnGapAndAl);
        case OwnValuesConflict::LmAndCore:
            return std::string(text::kOwnLmAndCore);
    }
    return {};
}

std::string OwnValuesLine(const OwnValues& own, const DesignNumbers& d) {
    if (!own.Any()) return {};
    std::string items;
    const auto add = [&](const std::string& item) {
        if (!items.empty()) items += ", ";
        items += item;
    };
    if (own.N1 > 0) add("N1 = " + Shown(own.N1));
    if (own.N2 > 0) add("N2 = " + Shown(own.N2));
    if (own.gap_mm > 0) add(text::Fill(text::kOwnGapItem, {Shown(own.gap_mm)}));
    if (own.AL_nH > 0) add(text::Fill(text::kOwnAlItem, {Shown(own.AL_nH)}));
    if (own.Lm_uH > 0) add("Lm");
    if (own.Lr_uH > 0) add("Lr");
    return text::Fill(text::kOwnValuesInUse, {items, FormatFixed(d.Lm, 1), FormatFixed(d.Lr, 1),
                                              FormatFixed(d.N1 / d.N2, 3)});
}

void WriteOwnValuesJson(std::ostream& out, const OwnValues& own, const DesignNumbers& d,
                        std::string_view file) {
    const std::pair<const char*, double> given[] = {{"N1", own.N1},         {"N2", own.N2},
                                                    {"gap_mm", own.gap_mm}, {"AL_nH", own.AL_nH},
                                                    {"Lm_uH", own.Lm_uH},   {"Lr_uH", own.Lr_uH}};
    const std::pair<const char*, double> applied[] = {
        {"N1", d.N1}, {"N2", d.N2}, {"Lm_uH", d.Lm}, {"Lr_uH", d.Lr}, {"n", d.N1 / d.N2}};
    const auto object = [&out](const auto& pairs) {
        out << '{';
        bool first = true;
        for (const auto& [key, value] : pairs) {
            if (!first) out << ',';
            first = false;
            JsonString(out, key);
            out << ':';
            JsonNumber(out, value);
        }
    };
    out << ",\"own\":";
    object(given);
    out << ",\"applied\":";
    object(applied);
    out << '}';
    if (!file.empty()) {
        out << ",\"file\":";
        JsonString(out, file);
    }
    out << '}';
}

std::optional<std::string> TakeOwnValueFlag(std::string_view flag,
                                            const std::optional<std::string>& value,
                                            OwnValues& own) {
    if (flag == "--turns") {
        const std::string_view v = value ? std::string_view(*value) : std::string_view();
        const std::size_t colon = v.find(':');
        const std::optional<double> n1 =
            colon == v.npos ? std::nullopt : FlagNumber(v.substr(0, colon), kMaxOwnTurns, true);
        const std::optional<double> n2 =
            colon == v.npos ? std::nullopt : FlagNumber(v.substr(colon + 1), kMaxOwnTurns, true);
        if (!n1 || !n2) return text::Fill(text::kCliTurnsNeedPair, {Limit(kMaxOwnTurns)});
        own.N1 = *n1;
        own.N2 = *n2;
        return "";
    }
    struct Row {
        std::string_view flag;
        double atMost;
        const text::Text& message;
        double OwnValues::*member;
    };
    const Row rows[] = {{"--gap", kMaxOwnGapMm, text::kCliGapNeedsValue, &OwnValues::gap_mm},
                        {"--al", kMaxOwnAlNh, text::kCliAlNeedsValue, &OwnValues::AL_nH},
                        {"--lm", kMaxOwnInductanceUh, text::kCliLmNeedsValue, &OwnValues::Lm_uH},
                        {"--lr", kMaxOwnInductanceUh, text::kCliLrNeedsValue, &OwnValues::Lr_uH}};
    for (const Row& row : rows) {
        if (flag != row.flag) continue;
        const std::optional<double> v =
            value ? FlagNumber(*value, row.atMost, false) : std::nullopt;
        if (!v) return text::Fill(row.message, {Limit(row.atMost)});
        own.*row.member = *v;
        return "";
    }
    return std::nullopt;
}

}  // namespace zaverin
