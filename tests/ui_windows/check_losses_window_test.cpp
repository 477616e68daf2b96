// The check window's losses: the columns of copper loss, efficiency and temperature, the losses at
// the worst point as bars, the note on what the temperatures rest on, the losses' options.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/check.h"
#include "calc/format.h"
#include "persist/check_settings.h"
#include "platform/recording_painter.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "support/text_split.h"
#include "ui/check_dlg.h"
#include "ui/check_losses.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

using testing::Cells;
using testing::LinesWithoutCr;

using testing::OpenCheck;

TEST(CheckWindowLosses, EveryPointHasItsLossesAndTheWorstItsBars) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    const analysis::CheckReport& r = check.report();
    ASSERT_TRUE(r.computed);
    // The shipped design's E 40/16/12 set: its winding space and the maker's 20 K/W.
    ASSERT_EQ(r.windings.size(), 3u);
    EXPECT_DOUBLE_EQ(r.Rth_KW, 20);
    const std::vector<std::string> rows = LinesWithoutCr(CheckTableText(check.table()));
    ASSERT_EQ(rows.size(), 10u);
    const std::vector<std::string> header = Cells(rows[0]);
    ASSERT_EQ(header.size(), 15u);
    EXPECT_EQ(header[12], "Pмеди, Вт");
    EXPECT_EQ(header[13], "КПД, %");
    EXPECT_EQ(header[14], "T, °C");
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const std::vector<std::string> cells = Cells(rows[k]);
        ASSERT_EQ(cells.size(), 15u) << rows[k];
        const analysis::PointLosses& l = r.points[k - 1].losses;
        EXPECT_EQ(cells[14], FormatFixed(l.T_core_C, 1));
        EXPECT_EQ(cells[13], FormatFixed(l.eta * 100, 1));
    }
    // The bars are those of the point that loses most.
    const LossBars& bars = check.lossBars();
    ASSERT_TRUE(bars.shown);
    double most = 0;
    for (const analysis::OperatingPoint& p : r.points) {
        const analysis::PointLosses& l = p.losses;
        most = std::max(most, l.Pcu_total() + l.Pcore_igse_W + l.P_switch_W + l.P_rect_W);
    }
    EXPECT_NEAR(bars.watts[0] + bars.watts[1] + bars.watts[2] + bars.watts[3], most, 1e-12);
    EXPECT_NE(bars.caption.find("260 В, нагрузка 100 %"), std::string::npos) << bars.caption;
    // The findings end with what the temperatures rest on and what is not counted.
    const std::string findings = check.FindingsText();
    EXPECT_NE(findings.find("Rth = 20.0 К/Вт (данные производителя)"), std::string::npos);
    EXPECT_NE(findings.find("Не учтены"), std::string::npos);
    // The bars are painted beside the table and the plot: their names and values.
    platform::RecordingPainter painter;
    check.Paint(painter);
    std::string texts;
    const platform::Rect area = check.LossesArea();
    for (const platform::PaintOp& op : painter.ops()) {
        if (op.kind != platform::PaintOp::Kind::Text) continue;
        if (op.rect.left >= area.left && op.rect.top >= area.top && op.rect.bottom <= area.bottom) {
            texts += op.text + "\n";
        }
    }
    for (const char* word : {"медь", "сердечник", "ключи", "выпрямитель"}) {
        EXPECT_NE(texts.find(word), std::string::npos) << word;
    }
}

TEST(CheckWindowLosses, TheOptionsOfTheLossesAreTakenAndKept) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    EXPECT_EQ(check.GetDlgItemText(res::kEditCheckAmbient), "40");
    EXPECT_EQ(check.GetDlgItemText(res::kEditCheckTmax), "100");
    EXPECT_EQ(check.GetDlgItemText(res::kEditCheckInsulation), "0.1");
    EXPECT_EQ(check.GetDlgItemText(res::kEditCheckPacking), "0.85");
    const double before = check.report().points[0].losses.T_core_C;
    check.Type(res::kEditCheckAmbient, "25");
    check.Type(res::kEditCheckTmax, "50");
    check.Click(res::kBtnCheckApply);
    EXPECT_DOUBLE_EQ(check.options().ambientC, 25);
    const double after = check.report().points[0].losses.T_core_C;
    EXPECT_LT(after, before - 10);
    EXPECT_NE(check.FindingsText().find("выше допустимой 50.0 °C"), std::string::npos);
    CheckSettings kept;
    ASSERT_TRUE(ReadCheckSettings(fs, kept));
    EXPECT_EQ(kept.ambient, "25");
    EXPECT_EQ(kept.tmax, "50");
    // A packing of more than the breadth is refused with its message, and nothing changes.
    check.Type(res::kEditCheckPacking, "1,5");
    check.Click(res::kBtnCheckApply);
    ASSERT_FALSE(main.host.messages().empty());
    EXPECT_NE(main.host.messages().back().text.find("Заполнение слоя"), std::string::npos);
    EXPECT_DOUBLE_EQ(check.options().packing, 0.85);
}

}  // namespace
}  // namespace zaverin
