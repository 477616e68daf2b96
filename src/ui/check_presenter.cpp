/*
 * Turns a check report and its corner report into what the user reads: finding sentences with
 * advice, a one-line summary, a points table with the worst cell of each column marked, a corners
 * table, plot labels, tab-separated command-line text and JSON. Each finding's wording comes from
 * kFindingWords, which is indexed directly by FindingCode; a compile-time check keeps one row per
 * code, in the codes' order. Each table column is one kPointColumns row, and the bits in its sets
 * field pick the column sets that show it. WriteCheckJson and WriteCheckText walk the same report,
 * and both delegate to point and corner writers that share kElementNames and kCornerQuantityWords.
 * The report holds SI values, which are scaled to kHz, mm, µs or ns only when printed.
 */
#include "ui/check_presenter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "analysis/corners.h"
#include "analysis/finding_advice.h"
#include "calc/format.h"
#include "text/catalogue.h"
#include "ui/check_options.h"
#include "ui/json_out.h"

namespace zaverin {

namespace {

using analysis::CheckReport;
using analysis::Finding;
using analysis::FindingCode;
using analysis::OperatingPoint;
using analysis::SiDesign;
using analysis::SupplyLevel;
using Q = analysis::Quantity;
using text::Fill;

// The units the check is shown in, from its SI values: each back by the factor it came with.
constexpr double kKilo = 1e3;    // Hz to kHz
constexpr double kMilli = 1e-3;  // m to mm
constexpr double kMicro = 1e-6;  // s to µs
constexpr double kNano = 1e-9;   // s to ns

// Every number in this file goes through this wrapper, so each call chooses its own decimals.
std::string Fixed(double v, int precision) {
    return FormatFixed(v, precision);
}

// Divides by kKilo, e.g. 69300 Hz becomes 69.3 kHz.
double KiloHertz(double hertz) {
    return hertz / kKilo;
}

// Divides by kMilli, e.g. 0.0005 m becomes 0.5 mm.
double Millimetres(double metres) {
    return metres / kMilli;
}

// The load in percent: whole, or with one decimal.
std::string Percent(double load) {
    // Compares the scaled value with its rounding exactly: a load of 0.5 gives 50 with no
    // decimals, and 0.125 gives 12.5 with one decimal.
    return Fixed(load * 100, load * 100 == std::round(load * 100) ? 0 : 1);
}

// Supply named as the findings say it: "минимальном", "номинальном", "максимальном".
std::string_view SupplyWord(SupplyLevel level) {
    // Each enumerator returns its own catalogue word; the empty view below is reached only by a
    // value outside the three levels.
    switch (level) {
        case SupplyLevel::Min:
            return text::kSupplyMin;
        case SupplyLevel::Nom:
            return text::kSupplyNom;
        case SupplyLevel::Max:
            return text::kSupplyMax;
    }
    return {};
}

// Supply named as the table says it: "мин.", "ном.", "макс.".
std::string_view SupplyName(SupplyLevel level) {
    switch (level) {
        case SupplyLevel::Min:
            return text::kCheckSupplyMin;
        case SupplyLevel::Nom:
            return text::kCheckSupplyNom;
        case SupplyLevel::Max:
            return text::kCheckSupplyMax;
    }
    return {};
}

// "при минимальном питании 260 В, нагрузка 100 %, 69.30 кГц"
std::string Where(const OperatingPoint& p, bool withFrequency) {
    // The voltage and the load are both printed with no decimals here, unlike Percent. With
    // withFrequency set, the whole phrase and the point's frequency in kHz with two decimals are
    // passed on to kWhereFrequency.
    std::string s =
        Fill(text::kWhere, {SupplyWord(p.supply), Fixed(p.U, 0), Fixed(p.load * 100, 0)});
    if (withFrequency) s = Fill(text::kWhereFrequency, {s, Fixed(KiloHertz(p.f_Hz), 2)});
    return s;
}

// A finding stores its point as an index into r.points. at() throws std::out_of_range past the
// end, and a negative index converts to a huge size_t, which also throws.
const OperatingPoint& PointOf(const Finding& f, const CheckReport& r) {
    return r.points.at(static_cast<std::size_t>(f.point));
}

// Joins the nearest turn pairs from the analysis with "; ". Each pair shows N1, N2, the ratio with
// three decimals and the deviation in percent with one decimal. A '+' is prefixed only to a
// positive deviation, so 0.021 prints as "+2.1" and zero gets no sign. An empty list yields the
// no-pairs advice instead.
std::string TurnsPairsText(const SiDesign& d, const CheckReport& r) {
    const std::vector<analysis::TurnsPair> pairs = analysis::NearestTurnsPairs(d, r);
    if (pairs.empty()) return text::kAdviceNoTurnsPairs.str();
    std::string list;
    for (const analysis::TurnsPair& p : pairs) {
        if (!list.empty()) list += "; ";
        const std::string sign = p.deviation > 0 ? "+" : "";
        // A flux that is NaN or infinite switches to the template that has no flux figure.
        if (std::isfinite(p.B_peak_T)) {
            list +=
                Fill(text::kTurnsPair, {std::to_string(p.N1), std::to_string(p.N2), Fixed(p.n, 3),
                                        sign + Fixed(p.deviation * 100, 1), Fixed(p.B_peak_T, 3)});
        } else {
            list +=
                Fill(text::kTurnsPairNoFlux, {std::to_string(p.N1), std::to_string(p.N2),
                                              Fixed(p.n, 3), sign + Fixed(p.deviation * 100, 1)});
        }
    }
    return Fill(text::kAdviceTurnsPairs, {list});
}

// A tolerance in percent as the corners show it: whole, or with one decimal.
std::string TolerancePercent(double v) {
    // Whole tolerances lose their decimals and the others keep one: 10 gives "10" and 2.5 gives
    // "2.5".
    return Fixed(v, v == std::round(v) ? 0 : 1);
}

// An element's end in a corner, in percent: "-10", "+20", "0".
std::string CornerEnd(int sign, double tolerance) {
    // An element held at its nominal value (sign 0), or one with no tolerance, prints "0".
    // Otherwise the sign comes first: -1 with 10 gives "-10", and +1 with 2.5 gives "+2.5".
    if (sign == 0 || tolerance == 0) return "0";
    return (sign > 0 ? "+" : "-") + TolerancePercent(tolerance);
}

// One tolerance per element, in the order Lr, Lm, Cr, Coss that kElementNames and the corner signs
// also use.
std::array<double, analysis::kElements> Tolerances(const analysis::CheckOptions& o) {
    return analysis::TolerancesOf(o);
}

// "Lr -10 %, Lm +10 %, Cr -5 %, Coss +20 %"
std::string CornerText(const analysis::Corner& c,
                       const std::array<double, analysis::kElements>& t) {
    // One end is built per entry of c.sign, and exactly four are passed on, so the corner needs at
    // least four signs.
    std::vector<std::string> ends;
    for (std::size_t e = 0; e < c.sign.size(); ++e) ends.push_back(CornerEnd(c.sign[e], t[e]));
    return Fill(text::kCornerFormat, {ends[0], ends[1], ends[2], ends[3]});
}

// The corner a finding names.
std::string FindingCorner(const Finding& f, const CheckReport& r) {
    // The finding carries each element's sign as a double quantity. Casting to int truncates it,
    // so the stored values are expected to be whole: -1, 0 or +1. The tolerances come from the
    // report's options, not from a corner report.
    analysis::Corner c;
    c.sign = {static_cast<int>(f[Q::CornerLr]), static_cast<int>(f[Q::CornerLm]),
              static_cast<int>(f[Q::CornerCr]), static_cast<int>(f[Q::CornerCoss])};
    return CornerText(c, Tolerances(r.options));
}

// The indices 0 to 3 match the tolerance array and the corner sign order. DrivingElement values
// and the JSON keys index into this array.
constexpr std::string_view kElementNames[] = {"Lr", "Lm", "Cr", "Coss"};

// The quantities of the corners' worst values: their JSON key, the window's name, the factor from
// SI to the shown unit and the decimals.
struct CornerQuantityWords {
    analysis::CornerQuantity quantity;
    std::string_view key;
    // A reference to a catalogue constant, so the table holds no copies of the text.
    const text::Text& name;
    // Multiplies the SI value: 1e-3 turns Hz into kHz, and 1 leaves amperes, volts, tesla, watts
    // and degrees as they are.
    double scale;
    int decimals;
};

// Rows are looked up through Worst(q.quantity), so their order only sets the order of the rows in
// the corners table, the text output and the JSON "worst" object.
constexpr CornerQuantityWords kCornerQuantityWords[] = {
    {analysis::CornerQuantity::FrequencyLow, "f_min_kHz", text::kCornersFLow, 1e-3, 2},
    {analysis::CornerQuantity::FrequencyHigh, "f_max_kHz", text::kCornersFHigh, 1e-3, 2},
    {analysis::CornerQuantity::ZvsMargin, "zvs_margin", text::kCornersZvsMargin, 1, 2},
    {analysis::CornerQuantity::ILrRms, "ILr_rms_A", text::kCornersILrRms, 1, 3},
    {analysis::CornerQuantity::ILrPeak, "ILr_peak_A", text::kCornersILrPeak, 1, 3},
    {analysis::CornerQuantity::ILmPeak, "ILm_peak_A", text::kCornersILmPeak, 1, 3},
    {analysis::CornerQuantity::UCrPeak, "UCr_peak_V", text::kCornersUCrPeak, 1, 1},
    {analysis::CornerQuantity::IsecRms, "Isec_rms_A", text::kCornersIsecRms, 1, 3},
    {analysis::CornerQuantity::FluxDensity, "B_peak_T", text::kCornersBPeak, 1, 4},
    {analysis::CornerQuantity::Pcore, "Pcore_W", text::kCornersPcore, 1, 3},
    {analysis::CornerQuantity::Pcu, "Pcu_W", text::kCornersPcu, 1, 3},
    {analysis::CornerQuantity::PcoreIgse, "Pcore_igse_W", text::kCornersPcoreIgse, 1, 3},
    {analysis::CornerQuantity::Efficiency, "eta", text::kCornersEta, 1, 4},
    {analysis::CornerQuantity::Temperature, "T_core_C", text::kCornersTcore, 1, 1},
};
// Only the count is checked, so a quantity listed twice while another is left out would still
// compile.
static_assert(std::size(kCornerQuantityWords) == analysis::kCornerQuantities);

// The words of a finding: its key, its sentence and what to change.
struct FindingWords {
    FindingCode code;
    std::string_view key;
    std::string (*sentence)(const Finding&, const CheckReport&);
    std::string (*advice)(const Finding&, const CheckReport&, const SiDesign&);
};

// WordsOf indexes this array by the numeric value of a code, so row k must hold code k. A new
// FindingCode needs its row at the same position, or the static_assert further down fails.
constexpr FindingWords kFindingWords[] = {
    {FindingCode::NotANumber, "not_a_number",
     [](const Finding&, const CheckReport&) { return text::kNotANumberFinding.str(); },
     [](const Finding&, const CheckReport&, const SiDesign&) {
         return text::kAdviceNotANumber.str();
     }},
    {FindingCode::ZvsLost, "zvs_lost",
     [](const Finding& f, const CheckReport& r) {
         // Too little current for the swing where a longer dead time would let the node arrive;
         // else the current has the wrong sign at the turn-off or reverses before the rail.
         const double current = f[Q::TurnOffCurrent];
         // Worked case: DeadTimeNeeded NaN with a turn-off current of 0.4 A picks "reverses"; the
         // same with -0.2 A picks "wrong sign". Any finite DeadTimeNeeded picks "too little
         // current", whatever the sign of the current.
         const text::Text& why = std::isfinite(f[Q::DeadTimeNeeded]) ? text::kZvsTooLittleCurrent
                                 : current > 0                       ? text::kZvsCurrentReverses
                                                                     : text::kZvsWrongSign;
         return Fill(text::kZvsLostFinding,
                     {Where(PointOf(f, r), true), Fill(why, {Fixed(current, 3)}),
                      Fixed(f[Q::VoltageAtTurnOn], 0)});
     },
     [](const Finding& f, const CheckReport& r, const SiDesign&) {
         // Dead time is stored in seconds, so 3.5e-7 s divided by kMicro prints as 0.35 µs. The
         // Coss in pF is taken from the options the check ran with.
         const double dead = f[Q::DeadTimeNeeded];
         if (std::isfinite(dead)) {
             return Fill(text::kAdviceZvsLostDeadTime,
                         {Fixed(dead / kMicro, 2), Fixed(r.options.cossPf, 0)});
         }
         return Fill(text::kAdviceZvsLost, {Fixed(r.options.cossPf, 0)});
     }},
    {FindingCode::Unreachable, "unreachable",
     [](const Finding& f, const CheckReport& r) {
         return Fill(text::kUnreachableFinding, {Where(PointOf(f, r), false)});
     },
     [](const Finding&, const CheckReport&, const SiDesign&) {
         return text::kAdviceUnreachable.str();
     }},
    {FindingCode::ThermalRunaway, "thermal_runaway",
     [](const Finding& f, const CheckReport& r) {
         return Fill(text::kThermalRunawayFinding,
                     {Where(PointOf(f, r), true), Fixed(f[Q::ThermalResistance], 1)});
     },
     [](const Finding&, const CheckReport&, const SiDesign&) {
         return text::kAdviceThermalRunaway.str();
     }},
    {FindingCode::ControllerMarkCapacitive, "controller_mark_capacitive",
     [](const Finding& f, const CheckReport&) {
         return Fill(text::kControllerMarkFinding, {Fixed(KiloHertz(f[Q::MarkFrequency]), 2),
                                                    Fixed(KiloHertz(f[Q::BoundaryFrequency]), 2)});
     },
     [](const Finding& f, const CheckReport&, const SiDesign&) {
         return Fill(text::kAdviceControllerMark, {Fixed(KiloHertz(f[Q::BoundaryFrequency]), 2),
                                                   Fixed(KiloHertz(f[Q::AdvisedFrequency]), 1)});
     }},
    {FindingCode::NoResonance, "no_resonance",
     [](const Finding& f, const CheckReport&) {
         // When the operating frequency is not finite, the finding only states the gain needed and
         // the resonance. Otherwise it also says how far below resonance the point runs: fr 100
         // kHz and at 80 kHz give (1 − 0.8) × 100 = 20.0 %.
         const double fr = f[Q::ResonantFrequency], at = f[Q::OperatingFrequency];
         if (!std::isfinite(at)) {
             return Fill(text::kNoResonanceFinding,
                         {Fixed(f[Q::GainNeeded], 3), Fixed(KiloHertz(fr), 1)});
         }
         return Fill(text::kNoResonanceBelowFinding,
                     {Fixed(f[Q::GainNeeded], 3), Fixed(KiloHertz(fr), 1), Fixed(KiloHertz(at), 2),
                      Fixed((1 - at / fr) * 100, 1)});
     },
     [](const Finding&, const CheckReport&, const SiDesign& d) {
         // The advice quotes the design's target turns ratio with three decimals.
         return Fill(text::kAdviceNoResonance, {Fixed(d.nTarget, 3)});
     }},
    {FindingCode::TemperatureOver, "temperature_over",
     [](const Finding& f, const CheckReport& r) {
         return Fill(text::kTemperatureOverFinding,
                     {Fixed(f[Q::Temperature], 1), Where(PointOf(f, r), true),
                      Fixed(f[Q::TemperatureLimit], 1)});
     },
     [](const Finding& f, const CheckReport& r, const SiDesign&) {
         // Quotes the total copper loss and the IGSE core loss of the finding's point. A
         // non-finite core loss is replaced by the no-data text.
         const analysis::PointLosses& l = PointOf(f, r).losses;
         return Fill(text::kAdviceTemperatureOver,
                     {Fixed(l.Pcu_total(), 2), std::isfinite(l.Pcore_igse_W)
                                                   ? Fixed(l.Pcore_igse_W, 2)
                                                   : text::kCheckNoLossData.str()});
     }},
    {FindingCode::WindingDoesNotFit, "winding_does_not_fit",
     [](const Finding& f, const CheckReport&) {
         // The winding quantity equal to 1 names the primary; any other value names the secondary.
         // Both heights are converted from metres to mm.
         return Fill(
             text::kWindingDoesNotFitFinding,
             {Fixed(Millimetres(f[Q::WindingHeight]), 2),
              Fixed(Millimetres(f[Q::HeightAvailable]), 2),
              f[Q::Winding] == 1 ? text::kPrimaryWindingName : text::kSecondaryWindingName});
     },
     [](const Finding&, const CheckReport&, const SiDesign&) {
         return text::kAdviceWindingDoesNotFit.str();
     }},
    {FindingCode::CornerZvsLost, "corner_zvs_lost",
     [](const Finding& f, const CheckReport& r) {
         // The corner count is a double in the finding and is printed with no decimals.
         return Fill(text::kCornerZvsLostFinding,
                     {Where(PointOf(f, r), false), FindingCorner(f, r),
                      Fixed(KiloHertz(f[Q::OperatingFrequency]), 2), Fixed(f[Q::ZvsMargin], 2),
                      Fixed(f[Q::VoltageAtTurnOn], 0), Fixed(f[Q::CornerCount], 0)});
     },
     [](const Finding&, const CheckReport& r, const SiDesign&) {
         return Fill(text::kAdviceCornerZvsLost,
                     {Fixed(r.options.cossPf, 0), TolerancePercent(r.options.tolCoss)});
     }},
    {FindingCode::CornerUnreachable, "corner_unreachable",
     [](const Finding& f, const CheckReport& r) {
         return Fill(
             text::kCornerUnreachableFinding,
             {Where(PointOf(f, r), false), FindingCorner(f, r), Fixed(f[Q::CornerCount], 0)});
     },
     [](const Finding&, const CheckReport&, const SiDesign&) {
         return text::kAdviceCornerUnreachable.str();
     }},
    {FindingCode::CornerControllerMark, "corner_controller_mark",
     [](const Finding& f, const CheckReport& r) {
         // A finite LowestFrequency means the controller mark lies below the lowest frequency the
         // corners reach. Otherwise the mark is on the capacitive side of the boundary, and that
         // variant has no operating point in it.
         if (std::isfinite(f[Q::LowestFrequency])) {
             return Fill(text::kCornerMarkLowFinding,
                         {Fixed(KiloHertz(f[Q::MarkFrequency]), 2),
                          Fixed(KiloHertz(f[Q::LowestFrequency]), 2), Where(PointOf(f, r), false),
                          FindingCorner(f, r)});
         }
         return Fill(text::kCornerMarkCapacitiveFinding,
                     {Fixed(KiloHertz(f[Q::MarkFrequency]), 2), FindingCorner(f, r),
                      Fixed(KiloHertz(f[Q::BoundaryFrequency]), 2)});
     },
     [](const Finding& f, const CheckReport&, const SiDesign&) {
         if (std::isfinite(f[Q::LowestFrequency])) {
             return Fill(text::kAdviceCornerMarkLow, {Fixed(KiloHertz(f[Q::LowestFrequency]), 2)});
         }
         // Advises 5 % above the boundary, e.g. 60.00 kHz becomes 63.0 kHz.
         return Fill(text::kAdviceCornerMarkCapacitive,
                     {Fixed(KiloHertz(f[Q::BoundaryFrequency]) * 1.05, 1)});
     }},
    {FindingCode::CornerFluxOver, "corner_flux_over",
     [](const Finding& f, const CheckReport& r) {
         // The point's phrase is built without a frequency, and the finding's own
         // OperatingFrequency is then added through kWhereFrequency, so the frequency shown is not
         // the point's f_Hz.
         return Fill(text::kCornerFluxOverFinding,
                     {Fixed(f[Q::FluxDensity], 3),
                      Fill(text::kWhereFrequency, {Where(PointOf(f, r), false),
                                                   Fixed(KiloHertz(f[Q::OperatingFrequency]), 2)}),
                      FindingCorner(f, r), Fixed(f[Q::FluxDensityLimit], 3)});
     },
     [](const Finding&, const CheckReport&, const SiDesign&) {
         return text::kAdviceFluxOver.str();
     }},
    {FindingCode::FluxOver, "flux_over",
     [](const Finding& f, const CheckReport& r) {
         return Fill(text::kFluxOverFinding,
                     {Fixed(f[Q::FluxDensity], 3), Where(PointOf(f, r), true),
                      Fixed(f[Q::FluxDensityLimit], 3)});
     },
     [](const Finding&, const CheckReport&, const SiDesign&) {
         return text::kAdviceFluxOver.str();
     }},
    {FindingCode::CurrentOverDesign, "current_over_design",
     [](const Finding& f, const CheckReport& r) {
         return Fill(text::kCurrentOverDesignFinding,
                     {Fixed(f[Q::PrimaryCurrent], 3), Where(PointOf(f, r), true),
                      Fixed(f[Q::DesignedPrimaryCurrent], 3)});
     },
     [](const Finding& f, const CheckReport&, const SiDesign&) {
         return Fill(text::kAdviceCurrent, {Fixed(f[Q::PrimaryCurrent], 2)});
     }},
    {FindingCode::TurnsRatio, "turns_ratio",
     [](const Finding& f, const CheckReport&) {
         // The deviation is a fraction, so 0.034 prints as 3.4 %.
         return Fill(text::kTurnsRatioFinding,
                     {Fixed(f[Q::TurnsRatio], 3), Fixed(f[Q::DesignedTurnsRatio], 3),
                      Fixed(f[Q::TurnsRatioDeviation] * 100, 1), Fixed(f[Q::GainNeeded], 3)});
     },
     [](const Finding&, const CheckReport& r, const SiDesign& d) { return TurnsPairsText(d, r); }},
    {FindingCode::FillOver, "fill_over",
     [](const Finding& f, const CheckReport&) {
         return Fill(text::kFillOverFinding,
                     {Fixed(f[Q::WindowFill], 3), Fixed(f[Q::WindowFillLimit], 3)});
     },
     [](const Finding&, const CheckReport&, const SiDesign&) {
         return text::kAdviceFillOver.str();
     }},
    {FindingCode::WireOverSkin, "wire_over_skin",
     [](const Finding& f, const CheckReport&) {
         // The strand diameter goes through DiameterText, while the skin diameter is printed with
         // three decimals; both are converted to mm first.
         return Fill(text::kWireOverSkinFinding,
                     {f[Q::Winding] == 1 ? text::kPrimaryWinding : text::kSecondaryWinding,
                      DiameterText(Millimetres(f[Q::StrandDiameter])),
                      Fixed(Millimetres(f[Q::SkinDiameter]), 3),
                      Fixed(KiloHertz(f[Q::OperatingFrequency]), 2)});
     },
     [](const Finding& f, const CheckReport&, const SiDesign&) {
         return Fill(text::kAdviceSkin, {Fixed(Millimetres(f[Q::SkinDiameter]), 3)});
     }},
    {FindingCode::AcFactorHigh, "ac_factor_high",
     [](const Finding& f, const CheckReport& r) {
         return Fill(
             text::kAcFactorHighFinding,
             {f[Q::Winding] == 1 ? text::kPrimaryWinding : text::kSecondaryWinding,
              Fixed(f[Q::AcFactor], 2), Where(PointOf(f, r), true), Fixed(f[Q::StrandCount], 0),
              DiameterText(Millimetres(f[Q::StrandDiameter]))});
     },
     [](const Finding& f, const CheckReport&, const SiDesign&) {
         // A non-finite ProposedStrands means no stranding was proposed, and the fixed advice text
         // is used.
         if (!std::isfinite(f[Q::ProposedStrands])) return text::kAdviceAcFactorNone.str();
         return Fill(text::kAdviceAcFactor, {Fixed(f[Q::ProposedStrands], 0),
                                             DiameterText(Millimetres(f[Q::ProposedDiameter]))});
     }},
    {FindingCode::FrequencyRangeWide, "frequency_range_wide",
     [](const Finding& f, const CheckReport&) {
         // A value from 0 to kElements − 1 names the element that drives the range. Any other
         // value means the supply drives it.
         const int driver = static_cast<int>(f[Q::DrivingElement]);
         const std::string why =
             driver >= 0 && driver < analysis::kElements
                 ? Fill(text::kRangeDrivenByElement,
                        {std::string(kElementNames[static_cast<std::size_t>(driver)])})
                 : text::kRangeDrivenBySupply.str();
         // The nominal ratio prints "-" when it is not finite.
         const double nominal = f[Q::NominalFrequencyRatio];
         return Fill(text::kFrequencyRangeWideFinding,
                     {Fixed(KiloHertz(f[Q::LowestFrequency]), 2),
                      Fixed(KiloHertz(f[Q::HighestFrequency]), 2), Fixed(f[Q::FrequencyRatio], 2),
                      Fixed(f[Q::FrequencyRatioLimit], 2),
                      std::isfinite(nominal) ? Fixed(nominal, 2) : std::string("-"), why});
     },
     [](const Finding& f, const CheckReport& r, const SiDesign&) {
         const int driver = static_cast<int>(f[Q::DrivingElement]);
         // Out-of-range values get the supply advice, mirroring the sentence above. Otherwise the
         // advice quotes the driving element's tolerance from the options.
         if (driver < 0 || driver >= analysis::kElements) return text::kAdviceRangeSupply.str();
         const std::size_t e = static_cast<std::size_t>(driver);
         return Fill(text::kAdviceRangeElement,
                     {std::string(kElementNames[e]), TolerancePercent(Tolerances(r.options)[e])});
     }},
};

// The winding's key in JSON and the command line's text: "primary", "secondary", or the halves of
// a centre tap "secondary_1", "secondary_2".
std::string WindingKey(const CheckReport& r, std::size_t w) {
    // Index 0 is always the primary. With exactly two windings the second is plain "secondary";
    // with more, index w becomes "secondary_w", so three windings give secondary_1 and
    // secondary_2.
    if (w == 0) return "primary";
    if (r.windings.size() == 2) return "secondary";
    return "secondary_" + std::to_string(w);
}

// The loss columns of a point in the command line's text: per winding lists, then the figures.
std::string LossCells(const analysis::PointLosses& l) {
    // Always returns seven tab-separated cells, matching the header's Pcu_W, Rac_Rdc,
    // Pcore_igse_W, P_switch_W, P_rect_W, eta and T_core_C. That is why an uncomputed point gets
    // seven dashes.
    if (!l.computed) return "-\t-\t-\t-\t-\t-\t-";
    std::string pcu, ratio;
    // Per-winding values share one cell, separated by commas, e.g. "1.234,0.567" for two windings.
    // A non-finite entry becomes "-".
    for (int w = 0; w < l.windings; ++w) {
        const auto k = static_cast<std::size_t>(w);
        if (w) {
            pcu += ',';
            ratio += ',';
        }
        pcu += std::isfinite(l.Pcu_W[k]) ? Fixed(l.Pcu_W[k], 3) : "-";
        ratio += std::isfinite(l.Rac_Rdc[k]) ? Fixed(l.Rac_Rdc[k], 2) : "-";
    }
    const auto cell = [](double v, int decimals) {
        return std::isfinite(v) ? Fixed(v, decimals) : std::string("-");
    };
    // A runaway point prints "runaway" in place of its core temperature.
    return pcu + '\t' + ratio + '\t' + cell(l.Pcore_igse_W, 3) + '\t' + cell(l.P_switch_W, 3) +
           '\t' + cell(l.P_rect_W, 3) + '\t' + cell(l.eta, 4) + '\t' +
           (l.runaway ? "runaway" : cell(l.T_core_C, 1));
}

// Evaluated at compile time: the number of rows must equal FindingCode::Count, and row k must
// carry code k.
constexpr bool OneRowPerCodeInOrder() {
    if (std::size(kFindingWords) != static_cast<std::size_t>(FindingCode::Count)) return false;
    for (std::size_t k = 0; k < std::size(kFindingWords); ++k) {
        if (static_cast<std::size_t>(kFindingWords[k].code) != k) return false;
    }
    return true;
}
static_assert(OneRowPerCodeInOrder(), "every finding code has its row, in the codes' order");

// Codes at or past the table's end, FindingCode::Count included, throw std::out_of_range instead
// of indexing past the array.
const FindingWords& WordsOf(FindingCode code) {
    const auto k = static_cast<std::size_t>(code);
    if (k >= std::size(kFindingWords)) throw std::out_of_range("not a finding code");
    return kFindingWords[k];
}

}  // namespace

std::string_view FindingKey(FindingCode code) {
    return WordsOf(code).key;
}

std::string FindingText(const Finding& finding, const CheckReport& report) {
    return WordsOf(finding.code).sentence(finding, report);
}

std::string FindingAdvice(const Finding& finding, const CheckReport& report,
                          const SiDesign& design) {
    return WordsOf(finding.code).advice(finding, report, design);
}

// With no calculation and no findings, the text says nothing was calculated. Findings that exist
// without a calculation, such as not_a_number, are still listed. Findings are sorted most serious
// first and separated by a blank CRLF line. Each starts with the warning or note label chosen by
// its severity. The advice goes on the next line after the what-to-change label, and only when it
// is not empty.
std::string CheckFindingsText(const CheckReport& report, const SiDesign& design) {
    if (!report.computed && report.findings.empty()) return text::kCheckNoCalculation.str();
    if (report.findings.empty()) return text::kCheckNoFindings.str();
    std::string text;
    for (const Finding& f : analysis::MostSeriousFirst(report.findings)) {
        if (!text.empty()) text += "\r\n\r\n";
        text += analysis::SeverityOf(f.code) == analysis::Severity::Warning ? text::kCheckWarning
                                                                            : text::kCheckNote;
        text += FindingText(f, report);
        const std::string advice = FindingAdvice(f, report, design);
        if (!advice.empty()) text += "\r\n" + text::kCheckWhatToChange + advice;
    }
    return text;
}

// Empty when nothing was computed. A ZVS boundary or a gain peak that was not found gets its
// not-found text instead of a number.
std::string CheckSummaryText(const CheckReport& r) {
    if (!r.computed) return {};
    const std::string boundary =
        r.zvsBoundaryFound ? Fill(text::kCheckKiloHertz, {Fixed(KiloHertz(r.zvs_boundary_Hz), 2)})
                           : text::kCheckNotFoundF.str();
    const std::string peak =
        r.peakFound ? Fill(text::kCheckPeak, {Fixed(r.peak_M, 3), Fixed(KiloHertz(r.peak_f_Hz), 2)})
                    : text::kCheckNotFoundM.str();
    return Fill(text::kCheckSummary,
                {Fixed(r.n, 3), Fixed(r.n_target, 3), Fixed(r.options.cossPf, 0), boundary, peak});
}

// Empty without windings. The thermal resistance is printed with one decimal, under the empirical
// or the maker wording according to RthEmpirical.
std::string LossesNote(const CheckReport& r) {
    if (r.windings.empty()) return {};
    const std::string rth = Fill(r.RthEmpirical ? text::kCheckRthEmpirical : text::kCheckRthMaker,
                                 {Fixed(r.Rth_KW, 1)});
    return rth + " " + text::kCheckLossesNotCounted.str();
}

// An uncomputed report gets only the findings. Otherwise a blank line follows, then either the
// no-winding-space note naming lossSet (when there are no windings) or the losses note.
std::string CheckWindowFindingsText(const CheckReport& r, const SiDesign& design,
                                    std::string_view lossSet) {
    std::string findings = CheckFindingsText(r, design);
    if (!r.computed) return findings;
    const std::string note = r.windings.empty()
                                 ? Fill(text::kCheckNoWindingSpace, {std::string(lossSet)})
                                 : LossesNote(r);
    return findings + "\r\n\r\n" + note;
}

namespace {

// One column of the points' table past the key columns: its heading, its hint, the sets that show
// it, and its cell and worst value of a reached point (NaN: no worst; the highest is the worst).
struct PointColumn {
    const text::Text& name;
    const text::Text* unit;  // nullptr: none
    const text::Text& tip;
    // One bit per CheckColumns value, built by Sets.
    unsigned sets;  // a bit per CheckColumns
    // Copied into CheckTable::wordy for that column.
    bool wordy;
    std::string (*cell)(const OperatingPoint&);
    double (*worst)(const OperatingPoint&);
};

// NaN fails the isfinite test in BuildCheckTable, so a column that returns it is never marked.
constexpr double kNoWorst = std::numeric_limits<double>::quiet_NaN();

// Loss figures are shown only when they were computed and the point did not run away thermally.
bool LossesShown(const analysis::PointLosses& l) {
    return l.computed && !l.runaway;
}

std::string LossCell(const analysis::PointLosses& l, double v, int decimals) {
    return LossesShown(l) && std::isfinite(v) ? Fixed(v, decimals) : text::kCheckNoLossData.str();
}

double LossWorst(const analysis::PointLosses& l, double v) {
    return LossesShown(l) && std::isfinite(v) ? v : kNoWorst;
}

using C = CheckColumns;

// Sets bit number equal to each enumerator's value, so every CheckColumns value must be smaller
// than the bit width of unsigned.
constexpr unsigned Sets(std::initializer_list<CheckColumns> sets) {
    unsigned bits = 0;
    for (CheckColumns c : sets) bits |= 1u << static_cast<unsigned>(c);
    return bits;
}
// Array order is the order of the columns in the table. A column shows in a set only when that
// set's bit is in its sets field.
const PointColumn kPointColumns[] = {
    {text::kColF, &text::kUnitKilohertz, text::kTipF,
     Sets({C::Main, C::Switching, C::Currents, C::Losses}), false,
     [](const OperatingPoint& p) { return Fixed(KiloHertz(p.f_Hz), 2); },
     [](const OperatingPoint& p) { return KiloHertz(p.f_Hz); }},
    {text::kColM, nullptr, text::kTipM, Sets({C::Main, C::Switching}), false,
     [](const OperatingPoint& p) { return Fixed(p.M, 3); },
     [](const OperatingPoint& p) { return p.M; }},
    {text::kColMode, nullptr, text::kTipMode, Sets({C::Switching}), true,
     [](const OperatingPoint& p) { return p.mode; },
     [](const OperatingPoint&) { return kNoWorst; }},
    {text::kColZvs, &text::kUnitMargin, text::kTipZvs, Sets({C::Main, C::Switching}), false,
     [](const OperatingPoint& p) {
         // Margins 1.5 and 0.8 give worst values -1.5 and -0.8, so the 0.8 row is marked. A
         // non-positive turn-off current prints the wrong-sign text and ranks as worst.
         return p.i_off_A > 0
                    ? (p.zvs ? text::kCheckYes : text::kCheckNo) + " ×" + Fixed(p.zvsMargin, 1)
                    : text::kCheckWrongSign.str();
     },
     [](const OperatingPoint& p) { return p.i_off_A > 0 ? -p.zvsMargin : 1e300; }},
    {text::kColIoff, &text::kUnitAmpere, text::kTipIoff, Sets({C::Switching}), false,
     [](const OperatingPoint& p) { return Fixed(p.i_off_A, 3); },
     [](const OperatingPoint&) { return kNoWorst; }},
    {text::kColVon, &text::kUnitVolt, text::kTipVon, Sets({C::Switching}), false,
     [](const OperatingPoint& p) { return Fixed(p.v_on_V, 1); },
     [](const OperatingPoint& p) { return p.v_on_V; }},
    {text::kColZvsTime, &text::kUnitNanosecond, text::kTipZvsTime, Sets({C::Switching}), false,
     [](const OperatingPoint& p) {
         // Shown in whole nanoseconds, with "-" when the time is not finite. The column never
         // marks a worst.
         return std::isfinite(p.zvs_time_s) ? Fixed(p.zvs_time_s / kNano, 0) : std::string("-");
     },
     [](const OperatingPoint&) { return kNoWorst; }},
    {text::kColILr, &text::kUnitRmsAmpere, text::kTipILr, Sets({C::Main, C::Currents}), false,
     [](const OperatingPoint& p) { return Fixed(p.ILr_rms_A, 3); },
     [](const OperatingPoint& p) { return p.ILr_rms_A; }},
    {text::kColILr, &text::kUnitPeakAmpere, text::kTipILrPeak, Sets({C::Currents}), false,
     [](const OperatingPoint& p) { return Fixed(p.ILr_peak_A, 3); },
     [](const OperatingPoint& p) { return p.ILr_peak_A; }},
    {text::kColILm, &text::kUnitPeakAmpere, text::kTipILm, Sets({C::Main, C::Currents}), false,
     [](const OperatingPoint& p) { return Fixed(p.ILm_peak_A, 3); },
     [](const OperatingPoint& p) { return p.ILm_peak_A; }},
    {text::kColUCr, &text::kUnitPeakVolt, text::kTipUCr, Sets({C::Main, C::Currents}), false,
     [](const OperatingPoint& p) { return Fixed(p.UCr_peak_V, 1); },
     [](const OperatingPoint& p) { return p.UCr_peak_V; }},
    {text::kColIsec, &text::kUnitRmsAmpere, text::kTipIsec, Sets({C::Main, C::Currents}), false,
     [](const OperatingPoint& p) { return Fixed(p.Isec_rms_A, 3); },
     [](const OperatingPoint& p) { return p.Isec_rms_A; }},
    {text::kColIdiode, &text::kUnitRmsAmpere, text::kTipIdiode, Sets({C::Currents}), false,
     [](const OperatingPoint& p) { return Fixed(p.Idiode_rms_A, 3); },
     [](const OperatingPoint& p) { return p.Idiode_rms_A; }},
    {text::kColB, &text::kUnitPeakTesla, text::kTipB, Sets({C::Main, C::Currents}), false,
     [](const OperatingPoint& p) { return Fixed(p.B_peak_T, 4); },
     [](const OperatingPoint& p) { return p.B_peak_T; }},
    {text::kColPcore, &text::kUnitWatt, text::kTipPcore, Sets({C::Main, C::Losses}), false,
     [](const OperatingPoint& p) {
         // A non-finite core loss prints the no-data text. Its worst value stays NaN, so that row
         // is skipped when the worst is chosen.
         return std::isfinite(p.Pcore_W) ? Fixed(p.Pcore_W, 3) : text::kCheckNoLossData.str();
     },
     [](const OperatingPoint& p) { return p.Pcore_W; }},
    {text::kColPcoreIgse, &text::kUnitWatt, text::kTipPcoreIgse, Sets({C::Losses}), false,
     [](const OperatingPoint& p) { return LossCell(p.losses, p.losses.Pcore_igse_W, 3); },
     [](const OperatingPoint& p) { return LossWorst(p.losses, p.losses.Pcore_igse_W); }},
    {text::kColPcu, &text::kUnitWatt, text::kTipPcu, Sets({C::Main, C::Losses}), false,
     [](const OperatingPoint& p) { return LossCell(p.losses, p.losses.Pcu_total(), 2); },
     [](const OperatingPoint& p) { return LossWorst(p.losses, p.losses.Pcu_total()); }},
    {text::kColRacRdc, nullptr, text::kTipRacRdc, Sets({C::Losses}), false,
     [](const OperatingPoint& p) {
         // Ratios per winding, separated by ", ". This column never marks a worst.
         const analysis::PointLosses& l = p.losses;
         if (!LossesShown(l)) return text::kCheckNoLossData.str();
         std::string ratios;
         for (int w = 0; w < l.windings; ++w) {
             const double v = l.Rac_Rdc[static_cast<std::size_t>(w)];
             if (w) ratios += ", ";
             ratios += std::isfinite(v) ? Fixed(v, 2) : std::string("-");
         }
         return ratios;
     },
     [](const OperatingPoint&) { return kNoWorst; }},
    {text::kColPswitch, &text::kUnitWatt, text::kTipPswitch, Sets({C::Losses}), false,
     [](const OperatingPoint& p) { return LossCell(p.losses, p.losses.P_switch_W, 3); },
     [](const OperatingPoint& p) { return LossWorst(p.losses, p.losses.P_switch_W); }},
    {text::kColPrect, &text::kUnitWatt, text::kTipPrect, Sets({C::Losses}), false,
     [](const OperatingPoint& p) { return LossCell(p.losses, p.losses.P_rect_W, 3); },
     [](const OperatingPoint& p) { return LossWorst(p.losses, p.losses.P_rect_W); }},
    {text::kColEta, &text::kUnitPercent, text::kTipEta, Sets({C::Main, C::Losses}), false,
     [](const OperatingPoint& p) {
         // Efficiency is a fraction shown in percent: 0.9634 prints as 96.3. The worst function
         // negates it so that the lowest efficiency ranks highest.
         return LossesShown(p.losses) && std::isfinite(p.losses.eta) ? Fixed(p.losses.eta * 100, 1)
                                                                     : text::kCheckNoLossData.str();
     },
     [](const OperatingPoint& p) {
         return LossesShown(p.losses) && std::isfinite(p.losses.eta) ? -p.losses.eta : kNoWorst;
     }},
    {text::kColTcore, &text::kUnitCelsius, text::kTipT, Sets({C::Main, C::Losses}), false,
     [](const OperatingPoint& p) {
         const analysis::PointLosses& l = p.losses;
         // A runaway point shows the runaway text and ranks above every finite temperature through
         // 1e300. Any other point without shown losses has no worst value.
         return LossesShown(l) ? Fixed(l.T_core_C, 1)
                : l.runaway    ? text::kCheckRunaway.str()
                               : text::kCheckNoLossData.str();
     },
     [](const OperatingPoint& p) {
         const analysis::PointLosses& l = p.losses;
         return l.runaway ? 1e300 : LossesShown(l) ? l.T_core_C : kNoWorst;
     }},
};

// Tests the column's bit for the given set, as laid out by Sets.
bool InSet(const PointColumn& c, CheckColumns set) {
    return (c.sets & (1u << static_cast<unsigned>(set))) != 0;
}

}  // namespace

// Any value outside the four sets yields an empty string.
std::string CheckColumnsName(CheckColumns set) {
    switch (set) {
        case CheckColumns::Main:
            return text::kCheckColumnsMain.str();
        case CheckColumns::Switching:
            return text::kCheckColumnsZvs.str();
        case CheckColumns::Currents:
            return text::kCheckColumnsCurrents.str();
        case CheckColumns::Losses:
            return text::kCheckColumnsLosses.str();
    }
    return {};
}

// The three key headings added before the loop must number exactly t.keyColumns. Worst values are
// indexed from keyColumns, and the worst hint is added only to headings past them.
CheckTable BuildCheckTable(const CheckReport& report, CheckColumns set) {
    // Two header lines per column: its name and its unit.
    CheckTable t;
    auto heading = [&t](const text::Text& name, const text::Text* unit, const text::Text& tip,
                        bool wordy) {
        t.names.emplace_back(name);
        t.units.emplace_back(unit ? unit->str() : std::string());
        std::string hint = tip.str();
        // Checked after the push, so the worst hint goes to every heading past the key columns.
        if (t.names.size() > t.keyColumns) hint += "\n" + text::kTipWorst.str();
        t.tips.push_back(std::move(hint));
        t.wordy.push_back(wordy);
    };
    heading(text::kColNumber, nullptr, text::kTipNumber, false);
    heading(text::kColSupply, &text::kUnitVolt, text::kTipSupply, true);
    heading(text::kColLoad, &text::kUnitPercent, text::kTipLoad, false);
    // Pointers into the static column array, in the same order as the headings just added.
    std::vector<const PointColumn*> shown;
    for (const PointColumn& c : kPointColumns) {
        if (!InSet(c, set)) continue;
        shown.push_back(&c);
        heading(c.name, c.unit, c.tip, c.wordy);
    }
    const std::size_t columns = t.names.size();
    // The values the worst is judged by, per column; NaN where a column has none.
    std::vector<std::vector<double>> values;
    // Row numbers start at 1. An unreachable row holds only the three key cells plus a note. Its
    // worst flags are sized to its own cells, so it is never marked.
    for (std::size_t r = 0; r < report.points.size(); ++r) {
        const OperatingPoint& p = report.points[r];
        CheckTableRow row;
        row.reached = p.reached;
        row.cells.push_back(std::to_string(r + 1));
        row.cells.push_back(std::string(SupplyName(p.supply)) + " " + Fixed(p.U, 0));
        row.cells.push_back(Percent(p.load));
        std::vector<double> v(columns, kNoWorst);
        if (!p.reached) {
            row.note = text::kCheckUnreachable.str();
        } else {
            for (std::size_t c = 0; c < shown.size(); ++c) {
                row.cells.push_back(shown[c]->cell(p));
                // Column c of the shown set sits at keyColumns + c in the values. Key columns keep
                // NaN.
                v[t.keyColumns + c] = shown[c]->worst(p);
            }
        }
        row.worst.assign(row.cells.size(), false);
        values.push_back(std::move(v));
        t.rows.push_back(std::move(row));
    }
    // Picks the highest finite value among reached rows, keeping the first row on a tie because
    // the comparison is strict. Values 2, 5, 5 mark the second row. Values 3, 3, 3 across three
    // reached rows mark none, since differ stays false.
    for (std::size_t c = t.keyColumns; c < columns; ++c) {
        int worst = -1;
        bool differ = false;  // a column of one value throughout has no worst
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const double v = values[r][c];
            if (!t.rows[r].reached || !std::isfinite(v)) continue;
            if (worst >= 0 && v != values[static_cast<std::size_t>(worst)][c]) differ = true;
            if (worst < 0 || v > values[static_cast<std::size_t>(worst)][c]) {
                worst = static_cast<int>(r);
            }
        }
        // Counts reached rows whether or not their value is finite. A lone reached row with a
        // finite value is therefore still marked, although nothing else differs.
        const std::size_t counted = static_cast<std::size_t>(std::count_if(
            t.rows.begin(), t.rows.end(), [&](const auto& row) { return row.reached; }));
        if (worst >= 0 && (differ || counted == 1)) {
            t.rows[static_cast<std::size_t>(worst)].worst[c] = true;
        }
    }
    return t;
}

// The header holds "name, unit" per column, or the bare name when the unit is empty. Unreachable
// rows end with their note after the key cells. Lines end in CRLF.
std::string CheckTableText(const CheckTable& t) {
    std::string text;
    for (std::size_t c = 0; c < t.names.size(); ++c) {
        if (c) text += '\t';
        text += t.names[c];
        if (!t.units[c].empty()) text += ", " + t.units[c];
    }
    text += "\r\n";
    for (const CheckTableRow& row : t.rows) {
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            if (c) text += '\t';
            text += row.cells[c];
        }
        if (!row.reached) text += "\t" + row.note;
        text += "\r\n";
    }
    return text;
}

// Four columns: quantity, value, corner and point. An uncomputed report gets only the not-computed
// line. The range line needs both ranges found, and its last figure is fHigh / fLow, e.g. 120 kHz
// over 60 kHz gives 2.00.
CornersTable BuildCornersTable(const analysis::CornerReport& c) {
    CornersTable t;
    t.names = {text::kCornersWorstColQuantity.str(), text::kCornersWorstColValue.str(),
               text::kCornersWorstColCorner.str(), text::kCornersWorstColPoint.str()};
    t.units = {std::string(), std::string(), text::kCornersWorstColCornerUnit.str(), std::string()};
    if (!c.computed) {
        t.line = text::kCornersNotComputed.str();
        return t;
    }
    if (c.rangeFound && c.nominalRangeFound) {
        t.line = Fill(text::kCornersRange,
                      {Fixed(KiloHertz(c.nominalLow_Hz), 2), Fixed(KiloHertz(c.nominalHigh_Hz), 2),
                       Fixed(KiloHertz(c.fLow_Hz), 2), Fixed(KiloHertz(c.fHigh_Hz), 2),
                       Fixed(c.fHigh_Hz / c.fLow_Hz, 2)});
    }
    for (const CornerQuantityWords& q : kCornerQuantityWords) {
        const analysis::CornerWorst& w = c.Worst(q.quantity);
        if (!w.found) continue;
        const OperatingPoint& p = c.PointOf(w);
        // The efficiency override comes after the scaled value, and the runaway test runs last, so
        // a non-finite value shows the runaway text for every quantity.
        std::string value = Fixed(w.value * q.scale, q.decimals);
        if (q.quantity == analysis::CornerQuantity::Efficiency) value = Fixed(w.value * 100, 1);
        if (!std::isfinite(w.value)) value = text::kCheckRunaway.str();
        const analysis::Corner& corner = c.corners[static_cast<std::size_t>(w.corner)].corner;
        std::string ends;
        // The ends are separated by spaces and use the corner report's own tolerances, not the
        // check options.
        for (std::size_t e = 0; e < corner.sign.size(); ++e) {
            if (e) ends += ' ';
            ends += CornerEnd(corner.sign[e], c.tolerances[e]);
        }
        t.rows.push_back({q.name.str(), std::move(value), std::move(ends),
                          Fill(text::kCornersPointFormat,
                               {SupplyName(p.supply), Fixed(p.U, 0), Percent(p.load)})});
    }
    return t;
}

CheckPlotTexts CheckPlotLabels() {
    CheckPlotTexts t;
    t.gainAxis = text::kCheckGainAxis;
    t.frequencyAxis = text::kCheckFrequencyAxis;
    t.fhaLegend = text::kCheckFhaLegend;
    t.fullLegend = text::kCheckFullLegend;
    t.pointsLegend = text::kCheckPointsLegend;
    t.capacitiveLegend = text::kCheckCapacitiveLegend;
    t.cornerLegend = text::kCheckCornerBandLegend;
    t.gainTick = [](double M) { return Fixed(M, 1); };
    // Below 10 kHz a tick keeps one decimal: 5500 Hz gives "5.5", while 65000 Hz gives "65".
    t.frequencyTick = [](double f) {
        const double kHz = KiloHertz(f);
        return Fixed(kHz, kHz < 10 ? 1 : 0);
    };
    t.lightLegend = [](double load) {
        return text::kCheckLightLegendPrefix + Percent(load) + " %";
    };
    t.zvsLegend = [](double f) {
        return text::kCheckZvsLegendPrefix + Fixed(KiloHertz(f), 1) + text::kCheckKHzSuffix;
    };
    t.controllerMark = [](double f) {
        return text::kCheckControllerPrefix + Fixed(KiloHertz(f), 2) + text::kCheckKHzSuffix;
    };
    t.minFullPoint = [](double f) {
        return text::kCheckMinFullPointPrefix + Fixed(KiloHertz(f), 1) + text::kCheckKHzSuffix;
    };
    t.controllerLegend = text::kCheckControllerLegend;
    t.fminLegend = [](double f) {
        return text::kCheckFminLegendPrefix + Fixed(KiloHertz(f), 1) + text::kCheckKHzSuffix;
    };
    // Turns zero-based row indices into the table's 1-based numbers joined by commas, e.g. {0, 2}
    // gives "1,3".
    t.pointRows = [](const std::vector<std::size_t>& rows) {
        std::string numbers;
        for (std::size_t row : rows) {
            if (!numbers.empty()) numbers += ",";
            numbers += std::to_string(row + 1);
        }
        return numbers;
    };
    return t;
}

namespace {

// The corners as the command line's text shows them: the tolerances, the frequency ranges and the
// worst of each quantity with its corner (each element's end, -1 or +1) and point.
void WriteCornersText(std::ostream& out, const analysis::CornerReport& c) {
    out << "tolerances_pct\t= ";
    for (std::size_t e = 0; e < c.tolerances.size(); ++e) {
        out << (e ? "," : "") << kElementNames[e] << '=' << TolerancePercent(c.tolerances[e]);
    }
    auto range = [&](bool found, double lo, double hi) {
        if (!found) return std::string("-");
        return Fixed(KiloHertz(lo), 2) + "," + Fixed(KiloHertz(hi), 2);
    };
    out << "\nnominal_f_range_kHz\t= "
        << range(c.nominalRangeFound, c.nominalLow_Hz, c.nominalHigh_Hz)
        << "\ncorners_f_range_kHz\t= " << range(c.rangeFound, c.fLow_Hz, c.fHigh_Hz)
        << "\nf_ratio_limit\t= " << Fixed(c.rangeRatioLimit, 2) << '\n';
    out << "worst\tvalue\tLr\tLm\tCr\tCoss\tsupply\tU\tload\n";
    for (const CornerQuantityWords& q : kCornerQuantityWords) {
        const analysis::CornerWorst& w = c.Worst(q.quantity);
        out << q.key;
        if (!w.found) {
            out << "\t-\n";
            continue;
        }
        const OperatingPoint& p = c.PointOf(w);
        // A non-finite worst value prints "runaway". Efficiency here stays a fraction scaled by 1,
        // unlike the window's percent.
        out << '\t'
            << (std::isfinite(w.value) ? Fixed(w.value * q.scale, q.decimals)
                                       : std::string("runaway"));
        for (int sign : c.corners[static_cast<std::size_t>(w.corner)].corner.sign) {
            out << '\t' << (sign > 0 ? "+1" : sign < 0 ? "-1" : "0");
        }
        out << '\t' << analysis::SupplyKey(p.supply) << '\t' << Fixed(p.U, 1) << '\t'
            << Fixed(p.load, 2) << '\n';
    }
}

}  // namespace

// Findings come first, in the report's own order rather than by severity, and they are written
// even when nothing was computed. The writer stops there in that case. Otherwise it adds the
// ratios, each shown option, the ZVS and peak figures, the thermal resistance when there are
// windings, one line per point, the windings, and the corners when they were computed.
void WriteCheckText(std::ostream& out, const CheckReport& r, const analysis::CornerReport& c) {
    for (const Finding& f : r.findings) {
        out << FindingKey(f.code) << ": " << FindingText(f, r) << '\n';
    }
    if (!r.computed) return;
    out << "n\t= " << Fixed(r.n, 3) << "\nn_target\t= " << Fixed(r.n_target, 3);
    // Options that are not shown are skipped. A multi-valued option prints its values separated by
    // commas, each with the option's decimals.
    for (const CheckOption& option : CheckOptionsTable()) {
        if (!option.shown) continue;
        out << '\n' << option.Name() << "\t= ";
        const std::vector<double> values = option.get(r.options);
        for (std::size_t k = 0; k < values.size(); ++k) {
            out << (k ? "," : "") << Fixed(values[k], option.decimals);
        }
    }
    // The advised frequency is gated by zvsBoundaryFound, the same flag as the boundary.
    out << "\nzvs_boundary_kHz\t= "
        << (r.zvsBoundaryFound ? Fixed(KiloHertz(r.zvs_boundary_Hz), 2) : "-")
        << "\nzvs_advised_kHz\t= "
        << (r.zvsBoundaryFound ? Fixed(KiloHertz(r.zvs_advised_Hz), 2) : "-")
        << "\npeak_M\t= " << (r.peakFound ? Fixed(r.peak_M, 3) : "-")
        << "\npeak_f_kHz\t= " << (r.peakFound ? Fixed(KiloHertz(r.peak_f_Hz), 2) : "-") << '\n';
    // Windings present means losses were laid out, and only then are the Rth lines and the
    // windings table written.
    const bool losses = !r.windings.empty();
    if (losses) {
        out << "Rth_KW\t= " << Fixed(r.Rth_KW, 2)
            << "\nRth_source\t= " << (r.RthEmpirical ? "empirical" : "maker") << '\n';
    }
    out << "supply\tU\tload\tf_kHz\tM\tmode\tzvs\ti_off_A\tv_on_V\tzvs_time_ns\tILr_rms_A"
           "\tILr_peak_A\tILm_peak_A\tUCr_peak_V\tIsec_rms_A\tIdiode_rms_A\tB_peak_T\tPcore_W"
           "\tPcu_W\tRac_Rdc\tPcore_igse_W\tP_switch_W\tP_rect_W\teta\tT_core_C\n";
    for (const OperatingPoint& p : r.points) {
        out << analysis::SupplyKey(p.supply) << '\t' << Fixed(p.U, 1) << '\t' << Fixed(p.load, 2);
        // An unreachable point keeps its three key cells and a single "unreachable" cell in place
        // of the other columns.
        if (!p.reached) {
            out << "\tunreachable\n";
            continue;
        }
        out << '\t' << Fixed(KiloHertz(p.f_Hz), 2) << '\t' << Fixed(p.M, 3) << '\t' << p.mode
            << '\t' << (p.zvs ? "yes" : "no") << '\t' << Fixed(p.i_off_A, 3) << '\t'
            << Fixed(p.v_on_V, 1) << '\t'
            << (std::isfinite(p.zvs_time_s) ? Fixed(p.zvs_time_s / kNano, 0) : "-") << '\t'
            << Fixed(p.ILr_rms_A, 3) << '\t' << Fixed(p.ILr_peak_A, 3) << '\t'
            << Fixed(p.ILm_peak_A, 3) << '\t' << Fixed(p.UCr_peak_V, 1) << '\t'
            << Fixed(p.Isec_rms_A, 3) << '\t' << Fixed(p.Idiode_rms_A, 3) << '\t'
            << Fixed(p.B_peak_T, 4) << '\t'
            << (std::isfinite(p.Pcore_W) ? Fixed(p.Pcore_W, 3) : "-") << '\t' << LossCells(p.losses)
            << '\n';
    }
    if (losses) {
        out << "winding\tturns\tstrands\td_mm\tlayers\tRdc_mOhm\tfits\n";
        for (std::size_t w = 0; w < r.windings.size(); ++w) {
            const analysis::WindingLayout& l = r.windings[w];
            // The diameter goes through DiameterText in mm, and the DC resistance at 20 °C is
            // shown in milliohms with two decimals.
            out << WindingKey(r, w) << '\t' << Fixed(l.turns, 0) << '\t' << Fixed(l.strands, 0)
                << '\t' << DiameterText(Millimetres(l.d_m)) << '\t' << Fixed(l.layers, 0) << '\t'
                << Fixed(l.Rdc20_ohm * 1e3, 2) << '\t' << (l.fits ? "yes" : "no") << '\n';
        }
        out << "losses_note\t= " << LossesNote(r) << '\n';
    }
    if (c.computed) WriteCornersText(out, c);
}

namespace {

// The keys of a point of the check, inside its braces.
void WritePointJson(std::ostream& out, const OperatingPoint& p) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto key = [&](std::string_view name) {
        JsonString(out, name);
        out << ':';
    };
    key("supply");
    JsonString(out, analysis::SupplyKey(p.supply));
    out << ',';
    key("U");
    JsonNumber(out, p.U);
    out << ',';
    key("load");
    JsonNumber(out, p.load);
    auto number = [&](std::string_view name, double v) {
        out << ',';
        key(name);
        JsonNumber(out, p.reached ? v : nan);
    };
    number("f_kHz", KiloHertz(p.f_Hz));
    number("M", p.M);
    out << ',';
    key("mode");
    if (p.reached) {
        JsonString(out, p.mode);
    } else {
        out << "null";
    }
    out << ',';
    key("zvs");
    out << (p.reached ? (p.zvs ? "true" : "false") : "null");
    number("i_off_A", p.i_off_A);
    number("v_on_V", p.v_on_V);
    // A non-finite ZVS time stays non-finite after the division and is passed to JsonNumber as it
    // is.
    number("zvs_time_ns", p.zvs_time_s / kNano);
    number("ILr_rms_A", p.ILr_rms_A);
    number("ILr_peak_A", p.ILr_peak_A);
    number("ILm_peak_A", p.ILm_peak_A);
    number("UCr_peak_V", p.UCr_peak_V);
    number("Isec_rms_A", p.Isec_rms_A);
    number("Idiode_rms_A", p.Idiode_rms_A);
    number("B_peak_T", p.B_peak_T);
    number("Pcore_W", p.Pcore_W);
    const analysis::PointLosses& l = p.losses;
    // Loss fields need a reached point whose losses were computed. A runaway point still writes
    // its loss numbers, with runaway set to true.
    const bool have = p.reached && l.computed;
    // Writes one entry per winding in l.windings, or null when there are no losses for the point.
    auto list = [&](std::string_view name, const std::array<double, analysis::kMaxWindings>& v) {
        out << ',';
        key(name);
        if (!have) {
            out << "null";
            return;
        }
        out << '[';
        for (int w = 0; w < l.windings; ++w) {
            if (w) out << ',';
            JsonNumber(out, v[static_cast<std::size_t>(w)]);
        }
        out << ']';
    };
    list("Pcu_W", l.Pcu_W);
    list("Rac_Rdc", l.Rac_Rdc);
    // Goes through number, so an unreached point yields NaN even when have would allow the value.
    auto loss = [&](std::string_view name, double v) { number(name, have ? v : nan); };
    loss("Pcore_igse_W", l.Pcore_igse_W);
    loss("P_switch_W", l.P_switch_W);
    loss("P_rect_W", l.P_rect_W);
    loss("eta", l.eta);
    loss("T_core_C", l.T_core_C);
    out << ',';
    key("runaway");
    out << (have ? (l.runaway ? "true" : "false") : "null");
}

// One key per element name, holding the integer sign (-1, 0 or +1) of that element in the corner.
void WriteCornerJson(std::ostream& out, const analysis::Corner& corner) {
    out << '{';
    for (std::size_t e = 0; e < corner.sign.size(); ++e) {
        if (e) out << ',';
        JsonString(out, kElementNames[e]);
        out << ':' << corner.sign[e];
    }
    out << '}';
}

// "corners": the tolerances, the frequency range, the worst of each quantity with its corner and
// point, and every corner's points.
void WriteCornersJson(std::ostream& out, const analysis::CornerReport& c) {
    auto key = [&](std::string_view name) {
        JsonString(out, name);
        out << ':';
    };
    out << '{';
    key("tolerances");
    out << '{';
    for (std::size_t e = 0; e < c.tolerances.size(); ++e) {
        if (e) out << ',';
        key(kElementNames[e]);
        JsonNumber(out, c.tolerances[e]);
    }
    out << "},";
    key("f_ratio_limit");
    JsonNumber(out, c.rangeRatioLimit);
    out << ',';
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto range = [&](std::string_view name, bool found, double lo, double hi) {
        key(name);
        out << '[';
        JsonNumber(out, found ? KiloHertz(lo) : nan);
        out << ',';
        JsonNumber(out, found ? KiloHertz(hi) : nan);
        out << ']';
    };
    range("f_range_kHz", c.rangeFound, c.fLow_Hz, c.fHigh_Hz);
    out << ',';
    range("nominal_f_range_kHz", c.nominalRangeFound, c.nominalLow_Hz, c.nominalHigh_Hz);
    out << ',';
    key("worst");
    out << '{';
    bool first = true;
    // The first flag keeps commas between entries only, and it is reset before the points array
    // reuses it.
    for (const CornerQuantityWords& q : kCornerQuantityWords) {
        if (!first) out << ',';
        first = false;
        key(q.key);
        const analysis::CornerWorst& w = c.Worst(q.quantity);
        if (!w.found) {
            out << "null";
            continue;
        }
        const OperatingPoint& p = c.PointOf(w);
        out << '{';
        key("value");
        JsonNumber(out, w.value * q.scale);
        out << ',';
        key("corner");
        WriteCornerJson(out, c.corners[static_cast<std::size_t>(w.corner)].corner);
        out << ',';
        key("supply");
        JsonString(out, analysis::SupplyKey(p.supply));
        out << ',';
        key("U");
        JsonNumber(out, p.U);
        out << ',';
        key("load");
        JsonNumber(out, p.load);
        out << '}';
    }
    out << "},";
    key("points");
    out << '[';
    first = true;
    for (const analysis::CornerCheck& corner : c.corners) {
        for (const OperatingPoint& p : corner.report.points) {
            if (!first) out << ',';
            first = false;
            out << '{';
            key("corner");
            WriteCornerJson(out, corner.corner);
            out << ',';
            WritePointJson(out, p);
            out << '}';
        }
    }
    out << "]}";
}

}  // namespace

// One object per check. n and n_target are NaN when nothing was computed. Options with maxCount 1
// write a single number, NaN when empty, and the others write arrays. Without windings, Rth_KW is
// NaN and Rth_empirical is null. Warnings keep the report's order and carry their key and sentence
// but no advice. "corners" is added only when the corner report was computed.
void WriteCheckJson(std::ostream& out, const CheckReport& r, const analysis::CornerReport& c) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto key = [&](std::string_view name) {
        JsonString(out, name);
        out << ':';
    };
    out << '{';
    key("n");
    JsonNumber(out, r.computed ? r.n : nan);
    out << ',';
    key("n_target");
    JsonNumber(out, r.computed ? r.n_target : nan);
    for (const CheckOption& option : CheckOptionsTable()) {
        if (!option.shown) continue;
        out << ',';
        key(option.Name());
        const std::vector<double> values = option.get(r.options);
        if (option.maxCount == 1) {
            JsonNumber(out, values.empty() ? nan : values[0]);
            continue;
        }
        out << '[';
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (k) out << ',';
            JsonNumber(out, values[k]);
        }
        out << ']';
    }
    out << ',';
    key("zvs_boundary_kHz");
    JsonNumber(out, r.zvsBoundaryFound ? KiloHertz(r.zvs_boundary_Hz) : nan);
    out << ',';
    key("zvs_advised_kHz");
    JsonNumber(out, r.zvsBoundaryFound ? KiloHertz(r.zvs_advised_Hz) : nan);
    out << ',';
    key("peak");
    out << '{';
    key("M");
    JsonNumber(out, r.peakFound ? r.peak_M : nan);
    out << ',';
    key("f_kHz");
    JsonNumber(out, r.peakFound ? KiloHertz(r.peak_f_Hz) : nan);
    out << "},";
    key("points");
    out << '[';
    for (std::size_t k = 0; k < r.points.size(); ++k) {
        if (k) out << ',';
        out << '{';
        WritePointJson(out, r.points[k]);
        out << '}';
    }
    out << "],";
    key("windings");
    out << '[';
    for (std::size_t w = 0; w < r.windings.size(); ++w) {
        const analysis::WindingLayout& l = r.windings[w];
        if (w) out << ',';
        out << '{';
        key("name");
        JsonString(out, WindingKey(r, w));
        out << ',';
        key("turns");
        JsonNumber(out, l.turns);
        out << ',';
        key("strands");
        JsonNumber(out, l.strands);
        out << ',';
        key("d_mm");
        JsonNumber(out, Millimetres(l.d_m));
        out << ',';
        key("layers");
        JsonNumber(out, l.layers);
        out << ',';
        key("Rdc_mOhm");
        JsonNumber(out, l.Rdc20_ohm * 1e3);
        out << ',';
        key("fits");
        out << (l.fits ? "true" : "false");
        out << '}';
    }
    out << "],";
    key("Rth_KW");
    JsonNumber(out, r.windings.empty() ? nan : r.Rth_KW);
    out << ',';
    key("Rth_empirical");
    out << (r.windings.empty() ? "null" : (r.RthEmpirical ? "true" : "false"));
    out << ',';
    key("not_counted");
    // A fixed list of loss sources the figures leave out, written the same way for every report.
    out << "[\"switch_turn_off\",\"resonant_inductor\",\"resonant_capacitor\",\"drivers\"],";
    key("warnings");
    out << '[';
    for (std::size_t k = 0; k < r.findings.size(); ++k) {
        if (k) out << ',';
        out << '{';
        key("code");
        JsonString(out, FindingKey(r.findings[k].code));
        out << ',';
        key("text");
        JsonString(out, FindingText(r.findings[k], r));
        out << '}';
    }
    out << ']';
    if (c.computed) {
        out << ',';
        JsonString(out, "corners");
        out << ':';
        WriteCornersJson(out, c);
    }
    out << '}';
}

}  // namespace zaverin
