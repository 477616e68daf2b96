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

#include "analysis/analysis_fixtures.h"
#include "text/text.h"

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
            analysis::RunCheck(d, analysis::SimulatedPlot(), MaterialData{}, options), d);
    };
    // Turns, resonance, the controller's mark, the current and the skin.
    check(analysis::SimulatedDesign(), {});
    CheckOptions hard;
    hard.cossPf = 20000;
    hard.loads = {1, 10};
    check(analysis::SimulatedDesign(), hard);  // no ZVS, a load out of reach
    DesignNumbers full = analysis::SimulatedDesign();
    full.kfill = 0.45;
    full.Bm = 0.05;
    check(full, {});
    DesignNumbers none = analysis::SimulatedDesign();
    none.Lr = std::numeric_limits<double>::quiet_NaN();
    check(none, {});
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
    const CheckReport r = analysis::RunCheck(analysis::SimulatedDesign(), analysis::SimulatedPlot(),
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

}  // namespace
}  // namespace zaverin
