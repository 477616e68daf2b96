// The check's presenter: every finding the check makes is said in both languages with the numbers
// it carries, under a key of its own.
#include "ui/check_presenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "calc/format.h"
#include "support/design_fixtures.h"
#include "text/text.h"
#include "transfer/transfer_plot.h"

namespace zaverin {
namespace {

using analysis::CheckOptions;
using analysis::CheckReport;
using analysis::Finding;
using analysis::FindingCode;

// A number that is none, as the formats write it ("nan", not inside a word such as "resonant").
bool HasNoNumber(const std::string& text) {
    static const std::regex nan("(^|[^A-Za-z\\x80-\\xff])-?nan($|[^A-Za-z\\x80-\\xff])");
    return std::regex_search(text, nan);
}

// Designs and options between them making every finding the check knows.
std::vector<std::pair<CheckReport, analysis::SiDesign>> ChecksWithEveryFinding() {
    std::vector<std::pair<CheckReport, analysis::SiDesign>> checks;
    auto check = [&](const DesignNumbers& d, const CheckOptions& options) {
        checks.emplace_back(
            analysis::RunCheck(d, testing::SimulatedPlot(), MaterialData{}, options), d);
    };
    // Turns, resonance, the controller's mark, the current and the skin.
    check(testing::SimulatedDesign(), {});
    CheckOptions hard;
    hard.cossPf = 20000;
    hard.loads = {1, 10};
    check(testing::SimulatedDesign(), hard);  // no ZVS, a load out of reach
    DesignNumbers full = testing::SimulatedDesign();
    full.kfill = 0.45;
    full.Bm = 0.05;
    check(full, {});
    DesignNumbers none = testing::SimulatedDesign();
    none.Lr = std::numeric_limits<double>::quiet_NaN();
    check(none, {});
    // The losses' findings, in the E 40/16/12 set's winding space (a high AC factor already).
    auto lossy = [&](double height_m, double Rth, const CheckOptions& options) {
        analysis::LossData data;
        data.spaceKnown = true;
        data.space = {21.0e-3, height_m, 75.3e-3};
        data.Rth_KW = Rth;
        checks.emplace_back(analysis::RunCheck(testing::SimulatedDesign(), testing::SimulatedPlot(),
                                               testing::EarlierDefault().material, options, data),
                            testing::SimulatedDesign());
    };
    CheckOptions hot;
    hot.tmaxC = 60;
    lossy(8.05e-3, 20, hot);   // too hot, a high AC factor
    lossy(1e-3, 20, {});       // windings that do not fit
    lossy(8.05e-3, 1000, {});  // a thermal runaway
    // The tolerance corners' findings on the shipped design, each where some corners cross the
    // line and the nominal design does not.
    const testing::CalculatedDesign& shipped = testing::ShippedDefault();
    auto corners = [&](void (*change)(analysis::SiDesign&, analysis::SiFha&, CheckOptions&)) {
        analysis::SiDesign d = shipped.numbers;
        analysis::SiFha fha = shipped.plot;
        CheckOptions options;
        options.corners = true;
        change(d, fha, options);
        checks.emplace_back(analysis::RunCheckWithCorners(d, fha, shipped.material, options).check,
                            d);
    };
    corners([](analysis::SiDesign&, analysis::SiFha&, CheckOptions& o) { o.tolLm = 30; });
    corners([](analysis::SiDesign&, analysis::SiFha&, CheckOptions& o) { o.loads = {1.8}; });
    corners([](analysis::SiDesign& d, analysis::SiFha&, CheckOptions&) { d.Bm = 0.128; });
    // The mark above the lowest corner and below some corners' boundary.
    corners([](analysis::SiDesign&, analysis::SiFha& fha, CheckOptions&) { fha.mark_Hz = 69e3; });
    corners([](analysis::SiDesign&, analysis::SiFha&, CheckOptions& o) { o.rangeRatio = 1.3; });
    corners([](analysis::SiDesign&, analysis::SiFha&, CheckOptions& o) {
        o.rangeRatio = 1.3;
        o.tolCr = 50;
    });
    return checks;
}

TEST(CheckPresenter, SaysEveryFindingWithItsNumbers) {
    ASSERT_TRUE(HasNoNumber("B = nan Т") && HasNoNumber("(nan)") && !HasNoNumber("resonant"));
    const auto checks = ChecksWithEveryFinding();
    std::map<FindingCode, std::string> keys;
    for (text::Language language : {text::Language::Russian, text::Language::English}) {
        text::SetLanguage(language);
        for (const auto& [report, design] : checks) {
            for (const Finding& f : report.findings) {
                const std::string key(FindingKey(f.code));
                SCOPED_TRACE(key);
                keys[f.code] = key;
                const std::string sentence = FindingText(f, report);
                EXPECT_FALSE(sentence.empty());
                // Every number found its place: no placeholder left, no number missing.
                EXPECT_FALSE(std::regex_search(sentence, std::regex("%[1-9]"))) << sentence;
                EXPECT_FALSE(HasNoNumber(sentence)) << sentence;
                const std::string advice = FindingAdvice(f, report, design);
                EXPECT_FALSE(advice.empty());
                EXPECT_FALSE(HasNoNumber(advice)) << advice;
            }
        }
    }
    text::SetLanguage(text::Language::Russian);
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(FindingCode::Count)) << "every finding made";
    std::set<std::string> distinct;
    for (const auto& [code, key] : keys) distinct.insert(key);
    EXPECT_EQ(distinct.size(), keys.size()) << "each under a key of its own";
}

// Sentences that read their numbers from the point they are about.
TEST(CheckPresenter, NamesThePointAFindingIsAbout) {
    CheckOptions hard;
    hard.cossPf = 20000;
    hard.loads = {1, 10};
    const CheckReport r = analysis::RunCheck(testing::SimulatedDesign(), testing::SimulatedPlot(),
                                             MaterialData{}, hard);
    bool zvs = false, unreachable = false;
    for (const Finding& f : r.findings) {
        if (f.code == FindingCode::ZvsLost && f.point == 0) {
            zvs = true;
            EXPECT_EQ(FindingText(f, r).rfind("Нет переключения при нулевом напряжении при "
                                              "минимальном питании 260 В, нагрузка 100 %, ",
                                              0),
                      0u)
                << FindingText(f, r);
        }
        if (f.code == FindingCode::Unreachable && f.point == 1) {
            unreachable = true;
            EXPECT_NE(FindingText(f, r).find("при минимальном питании 260 В, нагрузка 1000 %:"),
                      std::string::npos)
                << FindingText(f, r);
        }
    }
    EXPECT_TRUE(zvs && unreachable);
}

// The controller's mark is quoted as the transfer characteristic labels it (its peak times Fr in
// kHz, to the hundredth), also where that falls on a half hundredth: the peak lies on a grid of
// thousandths and Fr is typed. The first row is a design whose mark, 47.895 kHz short of a few
// units in the last place, read 47.90 through a conversion that multiplied Fr by 1000 first.
TEST(CheckPresenter, QuotesTheControllerMarkAsTheTransferCharacteristicLabelsIt) {
    PlotNumbers plot;
    plot.kLlast = 12.554105051285902;
    plot.Qmax = 0.1966934466525887;
    plot.Fr = 155;
    std::vector<PlotNumbers> plots = {plot};
    for (double Fr : {155.0, 87.35, 100.0, 123.45, 60.5, 333.3}) {
        for (double k = 3; k < 15; k += 0.7) {
            for (double Q = 0.15; Q < 1; Q += 0.05) plots.push_back({k, Q, 0, 0, 0, Fr});
        }
    }
    CheckReport report;
    for (const PlotNumbers& p : plots) {
        const PeakScan peak = FindPeak(p.kLlast, p.Qmax);
        if (!peak.found) continue;
        const analysis::SiFha fha = p;
        const Finding mark{FindingCode::ControllerMarkCapacitive,
                           -1,
                           {{analysis::Quantity::MarkFrequency, fha.mark_Hz},
                            {analysis::Quantity::BoundaryFrequency, 1e6}}};
        const std::string label = "(" + FormatFixed(peak.fnPeak * p.Fr, 2) + " кГц)";
        EXPECT_NE(FindingText(mark, report).find(label), std::string::npos)
            << p.kLlast << " " << p.Qmax << " " << p.Fr << ": " << FindingText(mark, report);
    }
}

}  // namespace
}  // namespace zaverin
