// The own values as the window's fields show them read back as the values they show: a value
// the fields took is never shown as a text they refuse.
#include "ui/own_values_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace zaverin {
namespace {

using analysis::OwnValues;

// A value below the fourth decimal was shown as "0", which the field refuses ("Lm and Lr are
// positive numbers"), so the check window's own values and their file could not be read back.
TEST(OwnValuesInput, ShownValuesReadBack) {
    struct Row {
        double value;
        const char* shown;
    };
    for (const Row& r :
         {Row{28, "28"}, Row{0.35, "0.35"}, Row{0.0001, "0.0001"}, Row{0.00004, "4e-05"},
          Row{1e-300, "1e-300"}, Row{123.45678, "123.4568"}}) {
        SCOPED_TRACE(r.shown);
        OwnValues own;
        own.gap_mm = std::min(r.value, kMaxOwnGapMm);
        own.Lr_uH = r.value;
        const OwnValueTexts texts = OwnValueTextsOf(own);
        EXPECT_EQ(texts.Lr, r.shown);
        std::string problem;
        const std::optional<OwnValues> back = ReadOwnValueTexts(texts, problem);
        ASSERT_TRUE(back) << problem;
        EXPECT_GT(back->Lr_uH, 0);
        EXPECT_GT(back->gap_mm, 0);
        EXPECT_EQ(OwnValueTextsOf(*back), texts);
    }
}

}  // namespace
}  // namespace zaverin
