// The check window resized: the findings, the table and the plot share the room (the table never
// narrower or lower than designed), every part stays inside the window and clear of the others;
// and the window opens where the user last closed it, however it was closed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persist/program_settings.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "ui/check_dlg.h"
#include "ui/check_layout.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

using platform::Rect;

using testing::OpenCheck;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Apart(const Rect& a, const Rect& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

TEST(CheckWindowLayout, TheDesignedSizeKeepsTheDesignedPlaces) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    EXPECT_EQ(check.GetClientRect(), check.MapDialogRect({0, 0, 692, 438}));
    EXPECT_EQ(check.TableArea(), check.MapDialogRect({7, 140, 448, 150}));
    EXPECT_EQ(check.CornersArea(), check.MapDialogRect({7, 328, 448, 88}));
    EXPECT_EQ(check.PlotArea(), check.MapDialogRect({463, 26, 222, 266}));
    EXPECT_EQ(check.LossesArea(), check.MapDialogRect({463, 296, 222, 90}));
    for (const platform::Control& c : check.Controls()) {
        SCOPED_TRACE(c.id());
        EXPECT_EQ(check.ControlRect(c), check.MapDialogRect(c.Template().rect));
    }
}

TEST(CheckWindowLayout, TheTableAndThePlotShareTheRoom) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    const Rect designed = check.GetClientRect();
    const Rect table = check.TableArea(), plot = check.PlotArea(), losses = check.LossesArea();
    const Rect corners = check.CornersArea();
    const Rect smallest =
        check.MapDialogRect({0, 0, check.Template().minCx, check.Template().minCy});
    struct Row {
        const char* name;
        int width, height;
    };
    const Row rows[] = {
        {"larger", designed.Width() + 500, designed.Height() + 300},
        {"wider only", designed.Width() + 200, designed.Height()},
        {"the smallest", smallest.Width(), smallest.Height()},
        {"narrower, higher", smallest.Width(), designed.Height() + 100},
        {"the designed again", designed.Width(), designed.Height()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        check.Size(row.width, row.height);
        const Rect client = check.GetClientRect();
        EXPECT_EQ(client, (Rect{0, 0, row.width, row.height}));
        const int dw = row.width - designed.Width(), dh = row.height - designed.Height();
        // The table keeps its height and never narrows; the plot takes the rest of the room.
        EXPECT_EQ(check.TableArea().Height(), table.Height());
        EXPECT_GE(check.TableArea().Width(), table.Width());
        EXPECT_EQ(check.TableArea().Width() + check.PlotArea().Width(),
                  table.Width() + plot.Width() + dw);
        // The corners' worst values lie under the table, as wide, as high as designed.
        EXPECT_EQ(check.CornersArea().Height(), corners.Height());
        EXPECT_EQ(check.CornersArea().Width(), check.TableArea().Width());
        EXPECT_EQ(check.PlotArea().Height(), plot.Height() + dh);
        // The losses at the worst point lie under the plot, as wide, as high as designed.
        EXPECT_EQ(check.LossesArea().Width(), check.PlotArea().Width());
        EXPECT_EQ(check.LossesArea().Height(), losses.Height());
        EXPECT_EQ(check.LossesArea().left, check.PlotArea().left);
        if (dw > 0) {
            EXPECT_GT(check.PlotArea().Width(), plot.Width());
        }
        // Everything inside the window and clear of the rest.
        std::vector<Rect> parts = {check.TableArea(), check.PlotArea(), check.LossesArea(),
                                   check.CornersArea()};
        for (const platform::Control& c : check.Controls()) parts.push_back(check.ControlRect(c));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(Inside(parts[i], client));
            for (std::size_t j = 0; j < i; ++j) EXPECT_TRUE(Apart(parts[i], parts[j])) << j;
        }
        // The close button stays in the bottom right corner.
        const Rect close = check.ControlRect(platform::kIdCancel);
        EXPECT_EQ(client.right - close.right,
                  designed.right - check.MapDialogRect({635, 398, 50, 16}).right);
        EXPECT_EQ(client.bottom - close.bottom,
                  designed.bottom - check.MapDialogRect({635, 398, 50, 16}).bottom);
        // The picture of the plot has the plot's size.
        EXPECT_EQ(check.PlotDrawing().width, check.PlotArea().Width());
        EXPECT_EQ(check.PlotDrawing().height, check.PlotArea().Height());
    }
    EXPECT_EQ(check.TableArea(), table);
    EXPECT_EQ(check.PlotArea(), plot);
}

TEST(CheckWindowLayout, OpensWhereItWasLastClosed) {
    MemoryFileSystem fs = testing::ShippedData();
    fs.files["ZaverinSettings.ini"] = "[SETTINGS]\r\nlang\t= en\r\n";
    testing::StartedWindow main(fs);
    OpenCheck(main);
    EXPECT_EQ(main.host.placements().count(res::kCheckDialog), 0u) << "never closed: designed";

    struct Row {
        const char* name;
        std::function<void(CCheckDlg&)> close;
    };
    const Row rows[] = {
        {"its button", [](CCheckDlg& c) { c.Click(platform::kIdCancel); }},
        {"its close box", [](CCheckDlg& c) { c.CloseBox(); }},
        {"Escape", [](CCheckDlg& c) { c.Key(platform::KeyCode::Escape); }},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ++n;
        // The user moves and resizes the open window, then closes it.
        const Rect moved{100 * n, 50 * n, 100 * n + 1300, 50 * n + 700};
        main.host.SetPlacement(res::kCheckDialog, moved);
        CCheckDlg& check = OpenCheck(main);
        main.host.SetPlacement(res::kCheckDialog, moved);
        row.close(check);
        ASSERT_TRUE(check.ended());
        ProgramSettings settings;
        ASSERT_TRUE(ReadProgramSettings(fs, settings));
        EXPECT_EQ(settings.checkWindow, PlacementText(moved));
        EXPECT_EQ(settings.lang, "en") << "the other settings kept";

        // Opened again, the window is put there.
        main.host.SetPlacement(res::kCheckDialog, {0, 0, 1, 1});
        OpenCheck(main);
        EXPECT_EQ(main.host.placements().at(res::kCheckDialog), moved);
        main->checkWindow()->Click(platform::kIdCancel);
    }

    // The program's exit closes an open check window as its own close does.
    const Rect last{7, 8, 1200, 600};
    OpenCheck(main);
    main.host.SetPlacement(res::kCheckDialog, last);
    main->Command(platform::kIdCancel);
    EXPECT_TRUE(main->ended());
    ProgramSettings settings;
    ASSERT_TRUE(ReadProgramSettings(fs, settings));
    EXPECT_EQ(settings.checkWindow, PlacementText(last));
}

TEST(CheckWindowLayout, APlacementIsReadOnlyInItsOwnForm) {
    struct Row {
        const char* text;
        std::optional<Rect> placement;
    };
    const Row rows[] = {
        {"10 20 1211 579", Rect{10, 20, 1221, 599}},
        {"-1920 0 800 600", Rect{-1920, 0, -1120, 600}},  // a screen left of the first
        {" 10  20 1211 579 ", Rect{10, 20, 1221, 599}},
        {"", std::nullopt},
        {"10 20 1211", std::nullopt},
        {"10 20 1211 579 5", std::nullopt},
        {"10 20 0 579", std::nullopt},
        {"10 20 -5 579", std::nullopt},
        {"10,20,1211,579", std::nullopt},
        {"10 20 1211 57x", std::nullopt},
        {"10 20 999999999 579", std::nullopt},
        {"99999999999 20 100 100", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParsePlacement(row.text), row.placement);
        if (row.placement) {
            EXPECT_EQ(ParsePlacement(PlacementText(*row.placement)), row.placement);
        }
    }
}

TEST(CheckWindowLayout, ABesidePlaceOnTheRightElseOnTheLeftElseNone) {
    struct Row {
        const char* name;
        Rect owner, screen;
        std::optional<Rect> place;  // for a window of 400 x 300
    };
    const Row rows[] = {
        {"room on the right", {0, 0, 600, 500}, {0, 0, 1920, 1040}, Rect{612, 0, 1012, 300}},
        {"just room on the right", {0, 0, 1508, 500}, {0, 0, 1920, 1040}, Rect{1520, 0, 1920, 300}},
        {"room on the left only",
         {1300, 100, 1900, 600},
         {0, 0, 1920, 1040},
         Rect{888, 100, 1288, 400}},
        {"no room on either side", {300, 0, 1000, 700}, {0, 0, 1280, 800}, std::nullopt},
        {"raised to stay on the screen",
         {0, 900, 600, 1000},
         {0, 0, 1920, 1040},
         Rect{612, 740, 1012, 1040}},
        {"a screen left of the first",
         {-1900, 0, -1300, 500},
         {-1920, 0, 0, 1080},
         Rect{-1288, 0, -888, 300}},
        {"below a panel at the top",
         {0, 10, 600, 500},
         {0, 32, 1920, 1080},
         Rect{612, 32, 1012, 332}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PlaceBeside(row.owner, 400, 300, row.screen), row.place);
    }
}

TEST(CheckWindowLayout, OpensBesideTheMainWindowNeverOverItWhereTheScreenHasRoom) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    const Rect mainPlace{0, 0, 700, 600};
    main.host.SetPlacement(res::kMainDialog, mainPlace);

    // A wide screen: on the main window's right, at its top, in its designed size.
    main.host.SetScreenArea(Rect{0, 0, 1920, 1040});
    CCheckDlg& check = OpenCheck(main);
    ASSERT_EQ(main.host.placements().count(res::kCheckDialog), 1u);
    const Rect beside = main.host.placements().at(res::kCheckDialog);
    EXPECT_GE(beside.left, mainPlace.right);
    EXPECT_EQ(beside.top, mainPlace.top);
    EXPECT_EQ(beside.Width(), check.GetClientRect().Width());
    EXPECT_EQ(beside.Height(), check.GetClientRect().Height());
    check.Click(platform::kIdCancel);

    // Once closed somewhere, it opens there again (the user's place wins).
    main.host.SetScreenArea(Rect{0, 0, 1280, 800});
    OpenCheck(main);
    EXPECT_EQ(main.host.placements().at(res::kCheckDialog), beside);
    main->checkWindow()->Click(platform::kIdCancel);

    // A screen with no room beside it, and a host without a screen: where the desktop puts it.
    for (const std::optional<Rect>& screen :
         {std::optional<Rect>(Rect{0, 0, 1280, 800}), std::optional<Rect>()}) {
        MemoryFileSystem fresh = testing::ShippedData();
        testing::StartedWindow other(fresh);
        other.host.SetPlacement(res::kMainDialog, mainPlace);
        other.host.SetScreenArea(screen);
        OpenCheck(other);
        EXPECT_EQ(other.host.placements().count(res::kCheckDialog), 0u);
    }
}

}  // namespace
}  // namespace zaverin
