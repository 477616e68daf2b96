// The check window: opened from the menu beside the main window, it shows the check of the last
// calculation, follows every calculation while open, keeps its inputs in "ZaverinCheck.ini" and
// copies its table as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/check.h"
#include "analysis/finding_advice.h"
#include "calc/format.h"
#include "persist/check_settings.h"
#include "persist/design_file.h"
#include "persist/windows1251.h"
#include "platform/recording_painter.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "support/text_split.h"
#include "ui/check_dlg.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

using platform::kIdCancel;
using testing::Cells;
using testing::LinesWithoutCr;

using testing::OpenCheck;

TEST(CheckWindow, OpensBesideTheMainWindowOnTheLastCalculation) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    const int calculations = main->calculationCount();
    CCheckDlg& check = OpenCheck(main);

    // Modeless: the main window goes on, nothing was calculated again.
    EXPECT_EQ(main.host.modelessRuns(), std::vector<int>{res::kCheckDialog});
    EXPECT_TRUE(main.host.modalRuns().empty());
    EXPECT_TRUE(check.created());
    EXPECT_FALSE(check.ended());
    EXPECT_FALSE(main->ended());
    EXPECT_EQ(main->calculationCount(), calculations);
    EXPECT_TRUE(main.host.messages().empty());

    // The default inputs and the shipped design's check: the controller's mark lies in the
    // capacitive region, and at minimum supply and full load the converter runs well above the
    // first-harmonic minimum frequency.
    EXPECT_EQ(check.GetDlgItemText(res::kEditCheckCoss), "200");
    EXPECT_EQ(check.GetDlgItemText(res::kEditCheckLoads), "100; 50; 10");
    const analysis::CheckReport& r = check.report();
    ASSERT_TRUE(r.computed);
    ASSERT_EQ(r.points.size(), 9u);
    // (71.7 kHz on the shipped data, the first-harmonic minimum frequency being 60.6 kHz; ngspice
    // agrees within 1 %.)
    EXPECT_NEAR(r.points[0].f_Hz / 1e3, 71.7, 0.7);
    const std::string findings = check.FindingsText();
    EXPECT_NE(findings.find("Частота контроллера не менее"), std::string::npos);
    EXPECT_NE(findings.find("емкостная область"), std::string::npos);
    const std::vector<std::string> rows = LinesWithoutCr(CheckTableText(check.table()));
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(Cells(rows[1])[0], "1");
    EXPECT_EQ(Cells(rows[1])[1], "мин. 260");
    EXPECT_EQ(Cells(rows[1])[3], FormatFixed(r.points[0].f_Hz / 1e3, 2));

    // A second command brings the open window forward instead of opening another.
    main->Command(res::kCmdCheck);
    EXPECT_EQ(main->checkWindow(), &check);
    EXPECT_EQ(main.host.broughtToFront(), std::vector<int>{res::kCheckDialog});
    EXPECT_EQ(main.host.modelessRuns().size(), 1u);

    // Closed with Escape, it opens anew.
    check.Key(platform::KeyCode::Escape);
    EXPECT_TRUE(check.ended());
    main->Command(res::kCmdCheck);
    EXPECT_EQ(main.host.modelessRuns().size(), 2u);
    ASSERT_NE(main->checkWindow(), nullptr);
    EXPECT_FALSE(main->checkWindow()->ended());
}

TEST(CheckWindow, FollowsEveryCalculationWhileOpen) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    const double before = check.report().points[0].f_Hz;

    // A typed input alone changes nothing; the calculation does.
    main->Type(res::kEditU2_1, "12");
    EXPECT_EQ(check.report().points[0].f_Hz, before);
    main.host.Clear();
    main->Key(platform::KeyCode::Enter);
    ASSERT_TRUE(main->lastCalculationCompleted());
    EXPECT_NE(check.report().points[0].f_Hz, before);
    EXPECT_EQ(check.report().n, main->results().numbers.N1 / main->results().numbers.N2);
    // The window is repainted with the new numbers.
    ASSERT_FALSE(main.host.repaints().empty());
    EXPECT_EQ(main.host.repaints().back().dialogId, res::kCheckDialog);

    // Once closed it is left alone.
    check.CloseBox();
    const analysis::CheckReport closed = check.report();
    main->Type(res::kEditU2_1, "24");
    main->Key(platform::KeyCode::Enter);
    EXPECT_EQ(check.report().points[0].f_Hz, closed.points[0].f_Hz);
}

TEST(CheckWindow, FindingsComeMostSeriousFirstEachWithWhatToChange) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    // Too large a transistor capacitance loses zero-voltage switching everywhere (and its slow
    // swing in the dead time lowers the flux a little: B ≈ 0.099 T at 33:5).
    check.Type(res::kEditCheckCoss, "20000");
    check.Click(res::kBtnCheckApply);
    const analysis::CheckReport& r = check.report();
    const std::vector<analysis::Finding> ordered = analysis::MostSeriousFirst(r.findings);
    ASSERT_FALSE(ordered.empty());
    EXPECT_EQ(FindingKey(ordered.front().code), "zvs_lost");

    const std::string text = check.FindingsText();
    std::size_t at = 0;
    for (const analysis::Finding& f : ordered) {
        SCOPED_TRACE(FindingKey(f.code));
        const std::string sentence = FindingText(f, r);
        const std::size_t found = text.find(sentence, at);
        ASSERT_NE(found, std::string::npos);
        const std::string heading = analysis::SeverityOf(f.code) == analysis::Severity::Warning
                                        ? "Внимание! "
                                        : "Замечание. ";
        EXPECT_EQ(text.compare(found - heading.size(), heading.size(), heading), 0);
        at = found + sentence.size();
        EXPECT_EQ(text.compare(at, 2 + 25, "\r\nЧто изменить: "), 0);
    }
    // The turns: the nearest pairs that keep n within 2 % of 6.594 and the flux under Bm.
    EXPECT_NE(text.find("пары витков N1:N2 с n в пределах 2 % от расчетного и индукцией не выше "
                        "Bm: 33:5 (n = 6.600, +0.1 %, B ≈ 0.099 Т); 39:6 (n = 6.500, -1.4 %"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Coss (сейчас 20000 пФ)"), std::string::npos);
}

TEST(CheckWindow, KeepsItsInputsInItsOwnFile) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    const std::string design = fs.files.count("Zaverin.ini") ? fs.files["Zaverin.ini"] : "";
    CCheckDlg& check = OpenCheck(main);
    // Opening writes nothing.
    EXPECT_EQ(fs.files.count(kCheckSettingsFileName), 0u);

    check.Type(res::kEditCheckCoss, "350,5");
    check.Type(res::kEditCheckLoads, "120;  75 25");
    check.Key(platform::KeyCode::Enter);
    EXPECT_TRUE(main.host.messages().empty());
    EXPECT_DOUBLE_EQ(check.options().cossPf, 350.5);
    EXPECT_EQ(check.options().loads, (std::vector<double>{1.2, 0.75, 0.25}));
    EXPECT_EQ(check.report().points.size(), 9u);
    EXPECT_EQ(fs.files[kCheckSettingsFileName],
              "[CHECK_DATA]\r\ncoss\t= 350,5\r\nloads\t= 120;  75 25\r\nambient\t= 40\r\ntmax\t= "
              "100\r\ninsulation\t= 0.1\r\npacking\t= 0.85\r\ntol_Lr\t= 10\r\ntol_Lm\t= "
              "10\r\ntol_Cr\t= 5\r\ntol_Coss\t= 20\r\nfratio\t= 2.5\r\ncorners\t= 1\r\n");
    EXPECT_EQ(fs.files.count("Zaverin.ini") ? fs.files["Zaverin.ini"] : "", design);

    // Refused inputs: a message, the last good options stay and nothing is written.
    struct Row {
        const char* coss;
        const char* loads;
        const char* message;
    };
    const Row refused[] = {
        {"0", "100", "Coss"},
        {"abc", "100", "Coss"},
        {"1e9", "100", "Coss"},
        {"200", "", "Нагрузки"},
        {"200", "100; 0", "Нагрузки"},
        {"200", "250", "Нагрузки"},
        {"200", "10 20 30 40 50 60", "Нагрузки"},
        {"200", "nan", "Нагрузки"},
    };
    for (const Row& row : refused) {
        SCOPED_TRACE(std::string(row.coss) + " / " + row.loads);
        main.host.Clear();
        check.Type(res::kEditCheckCoss, row.coss);
        check.Type(res::kEditCheckLoads, row.loads);
        check.Click(res::kBtnCheckApply);
        ASSERT_EQ(main.host.messages().size(), 1u);
        EXPECT_EQ(main.host.messages()[0].caption, "Внимание!");
        EXPECT_EQ(main.host.messages()[0].text.rfind(row.message, 0), 0u);
        EXPECT_DOUBLE_EQ(check.options().cossPf, 350.5);
        EXPECT_EQ(
            fs.files[kCheckSettingsFileName],
            "[CHECK_DATA]\r\ncoss\t= 350,5\r\nloads\t= 120;  75 25\r\nambient\t= 40\r\ntmax\t= "
            "100\r\ninsulation\t= 0.1\r\npacking\t= 0.85\r\ntol_Lr\t= 10\r\ntol_Lm\t= "
            "10\r\ntol_Cr\t= 5\r\ntol_Coss\t= 20\r\nfratio\t= 2.5\r\ncorners\t= 1\r\n");
    }

    // The next window starts from the file.
    check.CloseBox();
    CCheckDlg& again = OpenCheck(main);
    EXPECT_EQ(again.GetDlgItemText(res::kEditCheckCoss), "350,5");
    EXPECT_DOUBLE_EQ(again.options().cossPf, 350.5);
    EXPECT_EQ(again.options().loads, (std::vector<double>{1.2, 0.75, 0.25}));
}

TEST(CheckWindow, ABadOrUnwritableFileLeavesTheWindowWorking) {
    MemoryFileSystem fs = testing::ShippedData();
    // Not a number in the file: the default options, with the message.
    fs.files[kCheckSettingsFileName] = "[CHECK_DATA]\r\ncoss\t= x\r\nloads\t= 100\r\n";
    fs.readOnly.insert(kCheckSettingsFileName);
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    ASSERT_EQ(main.host.messages().size(), 1u);
    EXPECT_EQ(main.host.messages()[0].text.rfind("Coss", 0), 0u);
    EXPECT_DOUBLE_EQ(check.options().cossPf, 200);
    EXPECT_TRUE(check.report().computed);

    // A write that fails is reported; the check is made all the same and the file stays whole.
    main.host.Clear();
    check.Type(res::kEditCheckCoss, "300");
    check.Click(res::kBtnCheckApply);
    EXPECT_EQ(main.host.errors().size(), 1u);
    EXPECT_DOUBLE_EQ(check.report().options.cossPf, 300);
    EXPECT_EQ(fs.files[kCheckSettingsFileName], "[CHECK_DATA]\r\ncoss\t= x\r\nloads\t= 100\r\n");
    EXPECT_FALSE(check.ended());
}

TEST(CheckWindow, ContextMenuCopiesTheTableAndThePlot) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    check.Type(res::kEditCheckLoads, "100; 300");  // 300 % is out of reach
    check.Type(res::kEditCheckLoads, "100; 200");
    check.Click(res::kBtnCheckApply);
    check.Command(kCmdCopyCheckTable);
    const std::vector<std::string> lines = LinesWithoutCr(main.host.clipboardText());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0],
              "№\tПитание, В\tНагр., %\tf, кГц\tM\tZVS, запас\tILr, действ., А\tILm, пик, "
              "А\tUCr, пик, В\tIвтор, действ., А\tB, пик, Т\tPсерд, Вт\tPмеди, Вт\tКПД, %\tT, °C");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = Cells(lines[i]);
        const analysis::OperatingPoint& p = check.report().points[i - 1];
        SCOPED_TRACE(lines[i]);
        if (p.reached) {
            EXPECT_EQ(cells.size(), 15u);
        } else {
            EXPECT_EQ(cells, (std::vector<std::string>{std::to_string(i), cells[1], "200",
                                                       "недостижимо: нужное усиление выше пика"}));
        }
    }
    // The host without a clipboard for pictures says so.
    check.Command(kCmdCopyCheckPlot);
    ASSERT_EQ(main.host.messages().size(), 1u);
    EXPECT_EQ(main.host.messages()[0].caption, "Ошибка!");
    const platform::Drawing drawing = check.PlotDrawing();
    EXPECT_EQ(drawing.width, check.PlotArea().Width());
    EXPECT_EQ(drawing.height, check.PlotArea().Height());
}

// A design loaded while a core is being added takes its material without a calculation (the core
// list is not touched). The check window still shows the last calculation, with the material
// that calculation used, whether it was open then or is opened afterwards.
TEST(CheckWindow, ShowsTheLastCalculationWithItsOwnMaterial) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    ASSERT_EQ(main->inputs().mater, "N87 Epcos");
    const analysis::CheckReport calculated =
        analysis::RunCheck(main->results().numbers, main->results().plot, main->material(), {});
    DesignInputs other = main->inputs();
    other.mater = "3C90 Ferroxcube";
    fs.files["other.sav"] = EncodeWindows1251(DesignFileText(other), "other.sav");

    main->Click(res::kCheckAddByData);
    const int calculations = main->calculationCount();
    main.host.OnModal(res::kOpenPickerDialog, [](platform::Dialog& d) {
        for (int i = 0; i < d.ListGetCount(res::kListFiles); ++i) {
            if (d.ListGetText(res::kListFiles, i) == "other.sav") d.Select(res::kListFiles, i);
        }
        d.Click(platform::kIdOk);
    });
    main->Click(res::kBtnLoad);
    ASSERT_EQ(main->inputs().mater, "3C90 Ferroxcube")
        << (main.host.messages().empty() ? "" : main.host.messages()[0].text);
    ASSERT_EQ(main->calculationCount(), calculations) << "the load calculated after all";

    CCheckDlg& check = OpenCheck(main);
    ASSERT_EQ(check.report().points.size(), calculated.points.size());
    for (std::size_t i = 0; i < calculated.points.size(); ++i) {
        EXPECT_EQ(check.report().points[i].Pcore_W, calculated.points[i].Pcore_W) << i;
    }
    // The next calculation takes the new material.
    main->Click(res::kCheckAddByData);
    main->Click(platform::kIdOk);
    const analysis::CheckReport recalculated = analysis::RunCheck(
        main->results().numbers, main->results().plot, main->material(), check.options());
    EXPECT_EQ(check.report().points[0].Pcore_W, recalculated.points[0].Pcore_W);
    EXPECT_NE(check.report().points[0].Pcore_W, calculated.points[0].Pcore_W);
}

TEST(CheckWindow, PaintsTheTableAndThePlotInTheirAreas) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    platform::RecordingPainter painter;
    check.Paint(painter);
    const platform::Rect client =
        check.MapDialogRect({0, 0, check.Template().cx, check.Template().cy});
    const platform::Rect table = check.TableArea();
    const platform::Rect plot = check.PlotArea();
    EXPECT_LE(table.right, plot.left);
    EXPECT_LE(plot.right, client.right);
    // Every control keeps clear of both areas.
    for (const platform::Control& c : check.Controls()) {
        const platform::Rect r = check.MapDialogRect(c.Template().rect);
        for (const platform::Rect& area : {table, plot}) {
            const bool apart = r.right <= area.left || r.left >= area.right ||
                               r.bottom <= area.top || r.top >= area.bottom;
            EXPECT_TRUE(apart) << c.id() << " " << c.Template().text;
        }
    }
    // The operating points' texts are painted.
    bool found = false;
    for (const platform::PaintOp& op : painter.ops()) {
        if (op.kind != platform::PaintOp::Kind::Text) continue;
        if (op.text == FormatFixed(check.report().points[0].f_Hz / 1e3, 2)) {
            found = true;
            EXPECT_GE(op.rect.left, table.left);
            EXPECT_LE(op.rect.right, table.right);
        }
    }
    EXPECT_TRUE(found);
}

// A settings file with a zero byte or in UTF-16 is refused with the message every data file gets,
// shown once; the window opens on its default inputs instead of a value cut at the zero.
TEST(CheckWindow, ASettingsFileThatIsNoTextIsReportedAndTheDefaultsUsed) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> rows[] = {
        {"[CHECK_DATA]\r\ncoss\t= 35"s + '\0' + "0\r\nloads\t= 100\r\n",
         "Файл «ZaverinCheck.ini» не является текстовым: в нем есть нулевые байты. Его данные не "
         "прочитаны."},
        {"\xFF\xFE["s + '\0' + 'C' + '\0',
         "Файл «ZaverinCheck.ini» сохранен в кодировке UTF-16, а не как текст Windows-1251: его "
         "данные не прочитаны."},
    };
    for (const auto& [bytes, message] : rows) {
        MemoryFileSystem fs = testing::ShippedData();
        fs.files[kCheckSettingsFileName] = bytes;
        testing::StartedWindow main(fs);
        CCheckDlg& check = OpenCheck(main);
        EXPECT_EQ(main.host.errors(), std::vector<std::string>{message});
        EXPECT_EQ(check.GetDlgItemText(res::kEditCheckCoss), CheckSettings{}.coss);
        EXPECT_EQ(check.GetDlgItemText(res::kEditCheckLoads), CheckSettings{}.loads);
        EXPECT_EQ(fs.files[kCheckSettingsFileName], bytes) << "opening writes nothing";
    }
}

// Every quantity the command line prints of a point is a column of one of the table's sets, with
// its unit; the list over the table chooses the set; each heading explains its column when the
// pointer rests on it.
TEST(CheckWindow, TheTableSaysEveryQuantityAndItsHeadingsExplainThem) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    const analysis::CheckReport& r = check.report();
    ASSERT_TRUE(r.computed);
    ASSERT_FALSE(r.windings.empty()) << "the shipped design's losses";

    // Each command-line column: its key, and the heading and unit that show it.
    struct Quantity {
        const char* key;
        const char* name;
        const char* unit;
    };
    const Quantity quantities[] = {
        {"f_kHz", "f", "кГц"},
        {"M", "M", ""},
        {"mode", "Режим", ""},
        {"zvs", "ZVS", "запас"},
        {"i_off_A", "Iвыкл", "А"},
        {"v_on_V", "Uвкл", "В"},
        {"zvs_time_ns", "tZVS", "нс"},
        {"ILr_rms_A", "ILr", "действ., А"},
        {"ILr_peak_A", "ILr", "пик, А"},
        {"ILm_peak_A", "ILm", "пик, А"},
        {"UCr_peak_V", "UCr", "пик, В"},
        {"Isec_rms_A", "Iвтор", "действ., А"},
        {"Idiode_rms_A", "Iдиода", "действ., А"},
        {"B_peak_T", "B", "пик, Т"},
        {"Pcore_W", "Pсерд", "Вт"},
        {"Pcu_W", "Pмеди", "Вт"},
        {"Rac_Rdc", "Rac/Rdc", ""},
        {"Pcore_igse_W", "Pсерд iGSE", "Вт"},
        {"P_switch_W", "Pключей", "Вт"},
        {"P_rect_W", "Pвыпр", "Вт"},
        {"eta", "КПД", "%"},
        {"T_core_C", "T", "°C"},
    };
    std::vector<std::string> seen;
    const std::size_t sets = std::size(kCheckColumnSets);
    ASSERT_EQ(static_cast<std::size_t>(check.Item(res::kComboCheckColumns).list().Count()), sets);
    for (std::size_t set = 0; set < sets; ++set) {
        check.Select(res::kComboCheckColumns, static_cast<int>(set));
        ASSERT_EQ(check.columns(), kCheckColumnSets[set]);
        const CheckTable& t = check.table();
        SCOPED_TRACE(CheckColumnsName(check.columns()));
        ASSERT_EQ(t.tips.size(), t.names.size());
        EXPECT_EQ(t.names[0], "№");
        for (const Quantity& q : quantities) {
            for (std::size_t c = 0; c < t.names.size(); ++c) {
                if (t.names[c] == q.name && t.units[c] == q.unit) seen.push_back(q.key);
            }
        }
        // The cells of a few columns are the point's own numbers.
        for (std::size_t c = 0; c < t.names.size(); ++c) {
            for (std::size_t row = 0; row < r.points.size(); ++row) {
                const analysis::OperatingPoint& p = r.points[row];
                const std::vector<std::string>& cells = t.rows[row].cells;
                ASSERT_TRUE(p.reached);
                ASSERT_EQ(cells.size(), t.names.size());
                EXPECT_EQ(cells[0], std::to_string(row + 1));
                if (t.names[c] == "Режим") {
                    EXPECT_EQ(cells[c], p.mode);
                }
                if (t.names[c] == "Iвыкл") {
                    EXPECT_EQ(cells[c], FormatFixed(p.i_off_A, 3));
                }
                if (t.names[c] == "Pключей") {
                    EXPECT_EQ(cells[c], FormatFixed(p.losses.P_switch_W, 3));
                }
                if (t.names[c] == "ILr" && t.units[c] == "пик, А") {
                    EXPECT_EQ(cells[c], FormatFixed(p.ILr_peak_A, 3));
                }
            }
        }

        // Painted, each heading carries its explanation, left to right over the table.
        platform::RecordingPainter painter;
        check.Paint(painter);
        const std::vector<platform::AreaHint>& hints = check.Hints().areaTools();
        ASSERT_EQ(hints.size(), t.names.size());
        const platform::Rect table = check.TableArea();
        for (std::size_t c = 0; c < hints.size(); ++c) {
            const platform::Rect& a = hints[c].area;
            EXPECT_EQ(hints[c].text, t.tips[c]);
            EXPECT_FALSE(hints[c].text.empty());
            // (Whether the columns fit the table's width depends on the font: the headless
            // painter's measure is not the window's.)
            EXPECT_TRUE(a.left >= table.left && a.right > a.left && a.top == table.top &&
                        a.bottom < table.bottom)
                << c;
            if (c > 0) {
                EXPECT_EQ(a.left, hints[c - 1].area.right);
            }
            EXPECT_EQ(check.Hints().TextAt((a.left + a.right) / 2, (a.top + a.bottom) / 2),
                      t.tips[c]);
        }
        // Below the headings, among the numbers, no hint.
        EXPECT_TRUE(check.Hints().TextAt(table.left + 5, table.bottom - 5).empty());
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), std::size(quantities));

    // The ZVS margin explained as the program computes it.
    check.Select(res::kComboCheckColumns, 0);
    const CheckTable& t = check.table();
    const auto zvs = std::find(t.names.begin(), t.names.end(), "ZVS");
    ASSERT_NE(zvs, t.names.end());
    const std::string& tip = t.tips[static_cast<std::size_t>(zvs - t.names.begin())];
    EXPECT_NE(tip.find("мертвое время"), std::string::npos) << tip;
    EXPECT_NE(tip.find("до шины"), std::string::npos) << tip;

    // The chosen set stays through the next calculation.
    check.Select(res::kComboCheckColumns, 3);
    main->Key(platform::KeyCode::Enter);
    EXPECT_EQ(check.columns(), CheckColumns::Losses);
    EXPECT_NE(std::find(check.table().names.begin(), check.table().names.end(), "Pвыпр"),
              check.table().names.end());
}

}  // namespace
}  // namespace zaverin
