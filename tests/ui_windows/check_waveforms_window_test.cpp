// The check window's chosen point: a click on a row of the table shows its waveforms where the
// plot was and a click on them brings the plot back; the context menu saves them (CSV as the
// command line writes it, a picture through the host) and the point's SPICE netlist.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "analysis/spice_netlist.h"
#include "platform/recording_painter.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "text/catalogue.h"
#include "ui/check_dlg.h"
#include "ui/ui_fixtures.h"
#include "ui/waveform_view.h"

namespace zaverin {
namespace {

using testing::OpenCheck;

// Clicks the middle of the table's row (0: the first operating point) after a paint.
void ClickRow(CCheckDlg& check, int row) {
    platform::RecordingPainter painter;
    check.Paint(painter);
    const platform::Rect table = check.TableArea();
    check.ClientClick(table.left + 5, table.top + 1);  // the header: nothing
    ASSERT_EQ(check.chosenPoint(), -1);
    // Find the row by clicking downwards until the point is chosen.
    for (int y = table.top; y < table.bottom; ++y) {
        check.ClientClick(table.left + 5, y);
        if (check.chosenPoint() == row) return;
    }
    FAIL() << "no row " << row;
}

TEST(CheckWaveformsWindow, ARowShowsItsPointsWaveformsAndThePlotComesBack) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    ClickRow(check, 4);
    const analysis::OperatingPoint& p = check.report().points[4];
    ASSERT_TRUE(check.waveforms().ok);
    EXPECT_EQ(check.waveforms().point.supply, p.supply);
    EXPECT_EQ(check.waveforms().point.load, p.load);
    EXPECT_DOUBLE_EQ(check.waveforms().point.f_Hz, p.f_Hz);
    EXPECT_EQ(check.GetDlgItemText(res::kTextCheckGainLabel), text::kCheckGainOrWave.get());
    // The picture of the plot's place is the waveforms now.
    platform::RecordingPainter painter;
    check.Paint(painter);
    const std::string title = text::Fill(text::kWaveTitle, {"300", "50", ""});
    const auto titled =
        std::any_of(painter.ops().begin(), painter.ops().end(), [&](const auto& op) {
            return op.kind == platform::PaintOp::Kind::Text &&
                   op.text.rfind(title.substr(0, title.size() - 7), 0) == 0;
        });
    EXPECT_TRUE(titled) << title;
    // Another calculation keeps the point and follows it.
    main->Type(res::kEditU2_1, "12");
    main->Key(platform::KeyCode::Enter);
    EXPECT_EQ(check.chosenPoint(), 4);
    EXPECT_DOUBLE_EQ(check.waveforms().point.f_Hz, check.report().points[4].f_Hz);
    // A click on the waveforms: the gain plot again.
    const platform::Rect plot = check.PlotArea();
    check.ClientClick((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
    EXPECT_EQ(check.chosenPoint(), -1);
    EXPECT_EQ(check.GetDlgItemText(res::kTextCheckGainLabel), text::kCheckGainLabel.get());
}

TEST(CheckWaveformsWindow, SavesTheWaveformsAndTheNetlistOfTheChosenPoint) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    // Without a chosen point both say how to choose one.
    check.Command(kCmdSaveNetlist);
    check.Command(kCmdSaveWaveformsAs);
    ASSERT_EQ(main.host.messages().size(), 2u);
    EXPECT_EQ(main.host.messages()[0].text, text::kCheckChoosePoint.get());
    main.host.Clear();

    ClickRow(check, 0);
    main.host.QueueSaveFile("waves.csv");
    check.Command(kCmdSaveWaveformsAs);
    std::ostringstream expected;
    WriteWaveformCsv(expected, check.waveforms());
    ASSERT_TRUE(fs.files.contains("waves.csv"));
    EXPECT_EQ(fs.files.at("waves.csv"), expected.str());
    EXPECT_EQ(fs.files.at("waves.csv").rfind("t_us,ILr_A,ILm_A,UCr_V,Unode_V,Isec_A,gate\n", 0),
              0u);

    main.host.QueueSaveFile("waves.svg");
    check.Command(kCmdSaveWaveformsAs);
    ASSERT_TRUE(main.host.drawingsWritten().contains("waves.svg"));
    EXPECT_EQ(main.host.drawingsWritten().at("waves.svg").width, check.PlotArea().Width());

    main.host.QueueSaveFile("point.cir");
    check.Command(kCmdSaveNetlist);
    analysis::NetlistRequest request;
    request.cossPf = check.options().cossPf;
    const analysis::Netlist netlist =
        analysis::WriteSpiceNetlist(check.checkedDesign(), request, nullptr);
    ASSERT_TRUE(netlist.ok);
    EXPECT_EQ(fs.files.at("point.cir"), netlist.text);
    // Cancelled: nothing written.
    check.Command(kCmdSaveNetlist);
    EXPECT_EQ(main.host.saveFileSuggestions().back(), text::kNetlistFileName.get());
    EXPECT_TRUE(main.host.messages().empty());
}

}  // namespace
}  // namespace zaverin
