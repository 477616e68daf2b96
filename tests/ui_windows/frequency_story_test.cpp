// The design's frequencies told together in the check window: the calculation's Fmin, the
// controller's mark, the exact range at each supply, the ZVS boundary, and why they differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/format.h"
#include "support/text_split.h"
#include "text/catalogue.h"
#include "ui/check_dlg.h"
#include "ui/frequency_story.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

TEST(FrequencyStory, OneLineForEachFrequencyAndWhyTheyDiffer) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = testing::OpenCheck(main);
    const analysis::CheckReport& r = check.report();
    const analysis::SiFha fha = main->results().plot;
    const std::string story = FrequencyStoryText(r, main->results().plot, fha);
    const std::vector<std::string> lines = testing::LinesWithoutCr(story);
    ASSERT_EQ(lines.size(), 7u) << story;
    // The calculation's Fmin as the main window shows it.
    EXPECT_NE(lines[0].find("Fmin расчета = " + main->results().Fmin + " кГц"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(FormatFixed(fha.mark_Hz / 1e3, 2)), std::string::npos) << lines[1];
    // The exact ranges: from the table's full-load row to its lightest load, per supply.
    for (int s = 0; s < 3; ++s) {
        const analysis::OperatingPoint& full = r.points[static_cast<std::size_t>(3 * s)];
        const analysis::OperatingPoint& light = r.points[static_cast<std::size_t>(3 * s + 2)];
        EXPECT_EQ(
            lines[static_cast<std::size_t>(2 + s)],
            text::Fill(text::kFreqRange, {FormatFixed(full.U, 0), FormatFixed(full.f_Hz / 1e3, 2),
                                          FormatFixed(light.f_Hz / 1e3, 2), "10"}));
    }
    EXPECT_NE(lines[5].find(FormatFixed(r.zvs_boundary_Hz / 1e3, 2)), std::string::npos);
    EXPECT_NE(lines[5].find(FormatFixed(r.zvs_advised_Hz / 1e3, 2)), std::string::npos);
    EXPECT_EQ(lines[6], text::kFreqWhy.get());
    // The window says it before its findings.
    EXPECT_EQ(check.FindingsText().rfind(story, 0), 0u);
    // Nothing to tell without a check.
    EXPECT_EQ(FrequencyStoryText({}, {}, {}), "");
}

}  // namespace
}  // namespace zaverin
