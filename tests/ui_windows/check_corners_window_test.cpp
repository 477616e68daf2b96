// The check window's tolerance corners: their inputs, the worst values under the table, the band of
// their frequencies on the plot, and the check box that turns them off.
#include <gtest/gtest.h>

#include <string>

#include "calc/format.h"
#include "persist/check_settings.h"
#include "platform/recording_painter.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "text/catalogue.h"
#include "ui/check_corners.h"
#include "ui/check_dlg.h"
#include "ui/check_plot.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

using testing::OpenCheck;

bool Painted(const platform::RecordingPainter& painter, const std::string& text,
             const platform::Rect& area) {
    for (const platform::PaintOp& op : painter.ops()) {
        if (op.kind == platform::PaintOp::Kind::Text && op.text == text &&
            op.rect.left >= area.left && op.rect.right <= area.right && op.rect.top >= area.top &&
            op.rect.bottom <= area.bottom) {
            return true;
        }
    }
    return false;
}

bool Filled(const platform::RecordingPainter& painter, Rgb color) {
    for (const platform::PaintOp& op : painter.ops()) {
        if (op.kind == platform::PaintOp::Kind::Fill &&
            op.color == platform::Color{color.red, color.green, color.blue}) {
            return true;
        }
    }
    return false;
}

TEST(CheckWindowCorners, WorstValuesUnderTheTableAndTheirBandOnThePlot) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    const analysis::CornerReport& corners = check.corners();
    ASSERT_TRUE(corners.computed);
    EXPECT_EQ(check.GetDlgItemText(res::kEditCheckTolLr), "10");
    EXPECT_EQ(check.GetDlgItemText(res::kEditCheckTolCoss), "20");
    EXPECT_EQ(check.GetDlgItemText(res::kEditCheckFratio), "2.5");

    // A row per quantity; the lowest frequency at full load and minimum supply, where Lr and Cr
    // are at their plus ends.
    const CornersTable& table = check.cornersTable();
    ASSERT_EQ(table.rows.size(), 14u);
    EXPECT_EQ(table.rows[0],
              (std::vector<std::string>{"f мин., кГц", FormatFixed(corners.fLow_Hz / 1e3, 2),
                                        "+10 +10 +5 -20", "мин. 260, 100 %"}));
    EXPECT_EQ(check.GetDlgItemText(res::kTextCheckCornersLabel), table.line);
    EXPECT_NE(table.line.find(FormatFixed(corners.fHigh_Hz / 1e3, 2)), std::string::npos);
    // Painted in the area under the table, in two halves (that they fit with the real fonts is
    // the Qt test's).
    platform::RecordingPainter painter;
    check.Paint(painter);
    EXPECT_TRUE(Painted(painter, "+10 +10 +5 -20", check.CornersArea()));
    EXPECT_TRUE(Painted(painter, "T, °C", check.CornersArea())) << "the last row, right half";
    // The band of the corners' frequencies on the plot, with its legend.
    EXPECT_TRUE(check.gain().cornerRangeFound);
    EXPECT_EQ(check.gain().cornerLow_Hz, corners.fLow_Hz);
    EXPECT_TRUE(Filled(painter, kCornerBandColor));
    bool legend = false;
    for (const platform::PaintOp& op : painter.ops()) {
        legend = legend || op.text == text::kCheckCornerBandLegend.str();
    }
    EXPECT_TRUE(legend);

    // Off: no corners, no band, the label says so, and the file keeps the choice.
    check.CheckDlgButton(res::kCheckCheckCorners, 0);
    check.Click(res::kBtnCheckApply);
    EXPECT_FALSE(check.corners().computed);
    EXPECT_TRUE(check.cornersTable().rows.empty());
    EXPECT_FALSE(check.gain().cornerRangeFound);
    EXPECT_EQ(check.GetDlgItemText(res::kTextCheckCornersLabel), text::kCornersNotComputed.str());
    EXPECT_NE(fs.files[kCheckSettingsFileName].find("\r\ncorners\t= 0\r\n"), std::string::npos);
    platform::RecordingPainter off;
    check.Paint(off);
    EXPECT_FALSE(Filled(off, kCornerBandColor));
    CCheckDlg& again = (check.CloseBox(), OpenCheck(main));
    EXPECT_EQ(again.IsDlgButtonChecked(res::kCheckCheckCorners), 0);
    EXPECT_FALSE(again.corners().computed);
}

TEST(CheckWindowCorners, TolerancesAreTakenOrRefused) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    check.Type(res::kEditCheckTolLm, "30");
    check.Type(res::kEditCheckFratio, "1,3");
    check.Click(res::kBtnCheckApply);
    EXPECT_TRUE(main.host.messages().empty());
    EXPECT_EQ(check.options().tolLm, 30);
    EXPECT_EQ(check.options().rangeRatio, 1.3);
    EXPECT_EQ(check.corners().tolerances[1], 30);
    // The corners' findings among the others.
    EXPECT_NE(check.FindingsText().find("в углу допусков"), std::string::npos);
    for (const char* refused : {"60", "-1", "x"}) {
        SCOPED_TRACE(refused);
        main.host.Clear();
        check.Type(res::kEditCheckTolCr, refused);
        check.Click(res::kBtnCheckApply);
        ASSERT_EQ(main.host.messages().size(), 1u);
        EXPECT_EQ(main.host.messages()[0].text.rfind("Допуск", 0), 0u);
        EXPECT_EQ(check.options().tolCr, 5);
    }
}

}  // namespace
}  // namespace zaverin
