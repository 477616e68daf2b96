// The dialog templates as the window layer reads them, and the conversion of dialog units.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "templates.h"

namespace zaverin::platform {
namespace {

using res::ControlKind;

bool Intersect(const res::DluRect& a, const res::DluRect& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

TEST(Templates, EveryDialogIsConsistent) {
    const std::set<int> expectedIds = {100, 102, 139, 140, 141, 142, 148, 149, 150, 151};
    std::set<int> ids;
    for (const res::DialogTemplate* d : res::AllDialogs()) {
        SCOPED_TRACE(d->id);
        ids.insert(d->id);
        EXPECT_EQ(res::FindDialog(d->id), d);
        EXPECT_EQ(d->fontFace, "MS Shell Dlg");
        EXPECT_EQ(d->pointSize, 8);

        std::set<int> controlIds;
        int defaults = 0;
        for (const res::ControlTemplate& c : d->controls) {
            SCOPED_TRACE(c.id);
            if (c.id != res::kNoId) {
                EXPECT_TRUE(controlIds.insert(c.id).second) << "duplicate";
            }
            EXPECT_GE(c.rect.x, 0);
            EXPECT_GE(c.rect.y, 0);
            EXPECT_LE(c.rect.x + c.rect.cx, d->cx);
            EXPECT_LE(c.rect.y + c.rect.cy, d->cy);
            if (c.style & res::style::kDefault) {
                ++defaults;
                EXPECT_EQ(c.id, res::kIdOk);
            }
            // Radio buttons are reached with the mouse, not the Tab key.
            if (c.kind == ControlKind::RadioButton) {
                EXPECT_FALSE(c.style & res::style::kTabStop);
            }
            if (c.kind == ControlKind::Picture || c.kind == ControlKind::Icon) {
                EXPECT_FALSE(res::PictureFile(c.resource).empty());
            }
        }
        EXPECT_EQ(defaults, 1);

        // The tab order holds exactly the tab stops, each once.
        std::set<int> tabStops;
        for (const res::ControlTemplate& c : d->controls) {
            if (c.style & res::style::kTabStop) tabStops.insert(c.id);
        }
        const std::set<int> inOrder(d->tabOrder.begin(), d->tabOrder.end());
        EXPECT_EQ(inOrder.size(), d->tabOrder.size());
        EXPECT_EQ(inOrder, tabStops);
        EXPECT_EQ(d->tabOrder.front(), res::kIdOk);  // the focus after opening
    }
    EXPECT_EQ(ids, expectedIds);
    EXPECT_EQ(res::FindDialog(143), nullptr);
}

TEST(Templates, MainWindowRadioGroupsGiveThePositionsOfTheFields) {
    ScriptedHost host;
    Dialog main(host, res::kMainDialog);
    const std::vector<std::pair<int, std::vector<int>>> groups = {
        {res::kRadioTL494, {1074, 1075}}, {res::kRadioUnas, {1129, 1130}},
        {res::kRadioDc, {1095, 1096}},    {res::kRadioRect0, {1059, 1060, 1061}},
        {res::kRadioGap, {1076, 1077}},   {res::kRadioShapeE, {1082, 1062, 1099, 1101, 1148, 1103}},
    };
    std::size_t radios = 0;
    for (const auto& [first, members] : groups) {
        SCOPED_TRACE(first);
        EXPECT_EQ(main.RadioGroup(first), members);
        radios += members.size();
    }
    const auto& controls = main.Controls();
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(
                  controls.begin(), controls.end(),
                  [](const Control& c) { return c.kind() == ControlKind::RadioButton; })),
              radios);
}

TEST(Templates, MainWindowControlsDoNotOverlap) {
    const res::DialogTemplate& d = *res::FindDialog(res::kMainDialog);
    // The label of the desired diameters reaches one unit into the check box below it.
    const std::set<std::pair<std::string_view, int>> known = {
        {"Диаметр провода (желаемый)", res::kCheckUseDiameters}};
    const res::DluRect picture{490, 33, 100, 72};
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        const res::ControlTemplate& a = d.controls[i];
        if (a.kind == ControlKind::GroupBox) continue;
        SCOPED_TRACE(std::string(a.text) + " " + std::to_string(a.id));
        EXPECT_FALSE(Intersect(a.rect, picture)) << "covers the core picture";
        for (std::size_t j = i + 1; j < d.controls.size(); ++j) {
            const res::ControlTemplate& b = d.controls[j];
            if (b.kind == ControlKind::GroupBox || !Intersect(a.rect, b.rect)) continue;
            const bool allowed = known.count({a.text, b.id}) || known.count({b.text, a.id});
            EXPECT_TRUE(allowed) << "overlaps " << b.text << " " << b.id;
        }
    }
}

TEST(Templates, PicturesAndMenu) {
    const std::pair<int, const char*> pictures[] = {
        {128, "icon.svg"},
        {129, "e_core.svg"},
        {130, "e_core_dims.svg"},
        {131, "ei_core.svg"},
        {132, "ei_core_dims.svg"},
        {133, "round_leg_core.svg"},
        {134, "round_leg_core_dims.svg"},
        {135, "ring_core.svg"},
        {136, "ring_core_dims.svg"},
        {137, "complex_core.svg"},
        {138, "complex_core.svg"},
        {147, "schematic.svg"},
    };
    for (const auto& [id, file] : pictures) {
        SCOPED_TRACE(id);
        EXPECT_EQ(res::PictureFile(id), file);
    }
    EXPECT_EQ(res::PictureFile(139), "");
    // In English the schematic is labelled in English; every other picture is the same.
    res::UseLanguage(text::Language::English);
    for (const auto& [id, file] : pictures) {
        SCOPED_TRACE(id);
        EXPECT_EQ(res::PictureFile(id), id == res::kPictureSchematic ? "schematic_en.svg" : file);
        EXPECT_EQ(platform::PictureFile(id), res::PictureFile(id));
    }
    res::UseLanguage(text::Language::Russian);

    const res::MenuTemplate* menu = res::FindMenu(res::kMainMenu);
    ASSERT_NE(menu, nullptr);
    std::vector<int> commands;
    for (const res::MenuItem& item : menu->items) commands.push_back(item.command);
    EXPECT_EQ(commands, (std::vector<int>{32773, 32774, 32775, 32780, 57670, 32771, 57664}));
    EXPECT_EQ(res::FindDialog(res::kMainDialog)->menu, res::kMainMenu);
}

TEST(DialogUnits, MapEachEdgeLikeTheClassicFramework) {
    struct Row {
        const char* name;
        DialogUnits units;
        res::DluRect dlu;
        Rect px;
    };
    const Row rows[] = {
        {"core picture, classic font", {6, 13}, {490, 33, 100, 72}, {735, 54, 885, 171}},
        {"core picture, DejaVu Sans 8", {7, 13}, {490, 33, 100, 72}, {858, 54, 1033, 171}},
        {"core picture, Liberation Sans 8", {6, 12}, {490, 33, 100, 72}, {735, 50, 885, 158}},
        {"schematic, classic font", {6, 13}, {80, 20, 243, 169}, {120, 33, 485, 307}},
        {"main window, classic font", {6, 13}, {0, 0, 680, 324}, {0, 0, 1020, 527}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MapDialogRect(r.dlu, r.units), r.px);
    }
    // The core picture is exactly the pictures' 150 x 117 pixels at the classic font.
    const Rect pic = MapDialogRect({490, 33, 100, 72}, {});
    EXPECT_EQ(pic.Width(), 150);
    EXPECT_EQ(pic.Height(), 117);

    EXPECT_EQ(BaseUnitsFromFont(312, 13), (DialogUnits{6, 13}));  // 312 / 26 = 12
    EXPECT_EQ(BaseUnitsFromFont(364, 13), (DialogUnits{7, 13}));
    EXPECT_EQ(BaseUnitsFromFont(338, 12), (DialogUnits{7, 12}));  // 13 rounds up
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(5, 7, 0), 0);
}

}  // namespace
}  // namespace zaverin::platform

namespace zaverin {
namespace {

std::string PictureText(const char* file) {
    std::ifstream in(std::filesystem::path(ZAVERIN_SOURCE_DIR) / "res" / "pictures" / file,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The labels of a picture, in order, and the picture with every label emptied.
std::pair<std::vector<std::string>, std::string> SplitLabels(std::string svg) {
    std::vector<std::string> labels;
    for (std::size_t at = svg.find("<text"); at != std::string::npos;
         at = svg.find("<text", at + 1)) {
        const std::size_t start = svg.find('>', at) + 1;
        const std::size_t end = svg.find("</text>", start);
        labels.push_back(svg.substr(start, end - start));
        svg.erase(start, end - start);
    }
    return {labels, svg};
}

TEST(Templates, TheEnglishSchematicIsTheSameDrawingWithEnglishLabels) {
    const auto [russian, drawing] = SplitLabels(PictureText("schematic.svg"));
    const auto [english, englishDrawing] = SplitLabels(PictureText("schematic_en.svg"));
    ASSERT_FALSE(russian.empty());
    EXPECT_EQ(englishDrawing, drawing);
    ASSERT_EQ(english.size(), russian.size());
    for (std::size_t i = 0; i < russian.size(); ++i) {
        SCOPED_TRACE(russian[i]);
        // Only the supply and the load had Russian words; the part names are Latin in both.
        const bool cyrillic = russian[i].find("\xd0") != std::string::npos ||
                              russian[i].find('\xd1') != std::string::npos;
        EXPECT_EQ(english[i] != russian[i], cyrillic) << english[i];
        EXPECT_EQ(english[i].find('\xd0'), std::string::npos) << english[i];
        EXPECT_EQ(english[i].find('\xd1'), std::string::npos) << english[i];
    }
    EXPECT_EQ(english, (std::vector<std::string>{"+ Vin", "− Vin", "C2", "C3", "VT1", "VT2", "Cr",
                                                 "Trr", "VD1", "VD2", "C1", "RL"}));
}

}  // namespace
}  // namespace zaverin
