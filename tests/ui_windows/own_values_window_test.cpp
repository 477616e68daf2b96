// The check window's own values: a turn pair of the findings put in with one selection and
// checked again, a gap or AL through the core's gap model, typed values refused with their
// message, and the values kept beside the design (Zaverin.own, X.own beside X.sav) through save
// and load.
#include <gtest/gtest.h>

#include <string>

#include "calc/gap.h"
#include "persist/check_settings.h"
#include "persist/own_values_file.h"
#include "persist/windows1251.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "ui/check_dlg.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

using testing::OpenCheck;

// The shipped design with so large a Coss that its findings propose turn pairs.
TEST(OwnValuesWindow, ATurnPairOfTheFindingsIsAppliedWithOneSelection) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    const DesignNumbers designed = main->results().numbers;
    // Turns whose ratio is off the target make the findings propose pairs.
    check.Type(res::kEditOwnN1, std::to_string(static_cast<int>(designed.N1) + 3));
    check.Click(res::kBtnOwnApply);
    ASSERT_TRUE(main.host.messages().empty());
    ASSERT_FALSE(check.turnsPairs().empty());
    EXPECT_EQ(check.GetDlgItemText(res::kComboOwnPairs), "");
    const analysis::TurnsPair pair = check.turnsPairs().front();

    check.Select(res::kComboOwnPairs, 0);
    EXPECT_EQ(check.GetDlgItemText(res::kEditOwnN1), std::to_string(pair.N1));
    EXPECT_EQ(check.GetDlgItemText(res::kEditOwnN2), std::to_string(pair.N2));
    // Checked again on those turns, said first in the findings, and kept.
    EXPECT_EQ(check.checkedDesign().N1, pair.N1);
    EXPECT_EQ(check.checkedDesign().N2, pair.N2);
    EXPECT_DOUBLE_EQ(check.report().n, static_cast<double>(pair.N1) / pair.N2);
    EXPECT_EQ(check.FindingsText().rfind(
                  "Проверка со своими значениями: N1 = " + std::to_string(pair.N1) +
                      ", N2 = " + std::to_string(pair.N2),
                  0),
              0u)
        << check.FindingsText();
    const std::string kept = DecodeWindows1251(fs.files.at(kCurrentOwnValuesFile));
    EXPECT_NE(kept.find("N1\t= " + std::to_string(pair.N1) + "\r\n"), std::string::npos) << kept;
    // The main window's design is untouched.
    EXPECT_EQ(main->results().numbers.N1, designed.N1);
    EXPECT_TRUE(main.host.messages().empty());
}

// An apply refused for its own values takes none of the other inputs either: the check keeps
// running with the inputs it shows and its file keeps, also after the next calculation.
TEST(OwnValuesWindow, ARefusedOwnValueLeavesTheOtherInputsUntaken) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    const analysis::CheckOptions before = check.options();
    ASSERT_NE(before.cossPf, 1575);
    check.Type(res::kEditCheckCoss, "1575");
    check.Type(res::kEditCheckTolLr, "3");
    check.Type(res::kEditOwnN1, "abc");
    check.Click(res::kBtnCheckApply);
    ASSERT_EQ(main.host.messages().size(), 1u);
    EXPECT_DOUBLE_EQ(check.options().cossPf, before.cossPf);
    EXPECT_DOUBLE_EQ(check.options().tolLr, before.tolLr);
    EXPECT_EQ(fs.files.count(kCheckSettingsFileName), 0u);

    main.host.Clear();
    main->Click(res::kIdOk);
    EXPECT_DOUBLE_EQ(check.report().options.cossPf, before.cossPf)
        << "the next calculation is checked with the inputs shown";
    EXPECT_DOUBLE_EQ(check.corners().tolerances[0], before.tolLr);

    // Once the own value is mended, the apply takes them all.
    check.Type(res::kEditOwnN1, "");
    check.Click(res::kBtnCheckApply);
    EXPECT_DOUBLE_EQ(check.options().cossPf, 1575);
    EXPECT_DOUBLE_EQ(check.report().options.cossPf, 1575);
}

TEST(OwnValuesWindow, AGapGivesLmThroughTheCoresGapModel) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    const DesignNumbers d = main->results().numbers;
    check.Type(res::kEditOwnGap, "1,2");
    check.Click(res::kBtnOwnApply);
    ASSERT_TRUE(main.host.messages().empty());
    EXPECT_NEAR(check.checkedDesign().Lm, d.N1 * d.N1 * CoreAL(d.core, 1.2, false).AL, 1e-9);
    EXPECT_EQ(check.checkedDesign().Lr, d.Lr);
    // Emptied, the design is checked as calculated again.
    check.Type(res::kEditOwnGap, "");
    check.Click(res::kBtnOwnApply);
    EXPECT_EQ(check.checkedDesign().Lm, d.Lm);
    EXPECT_EQ(check.FindingsText().find("Проверка со своими значениями"), std::string::npos);
}

TEST(OwnValuesWindow, RefusedTextsSayWhyAndChangeNothing) {
    struct Row {
        const char* name;
        int field;
        const char* text;
        int other;
        const char* otherText;
        const char* message;
    };
    const Row rows[] = {
        {"turns not whole", res::kEditOwnN1, "20.5", 0, "", "Витки N1 и N2 — целые числа"},
        {"turns zero", res::kEditOwnN2, "0", 0, "", "Витки N1 и N2 — целые числа"},
        {"gap not a number", res::kEditOwnGap, "мало", 0, "", "Зазор — положительное число"},
        {"AL too large", res::kEditOwnAl, "2000000", 0, "", "AL — положительное число"},
        {"Lr negative", res::kEditOwnLr, "-3", 0, "", "Lm и Lr — положительные"},
        {"gap and AL", res::kEditOwnGap, "0.5", res::kEditOwnAl, "200", "либо зазор, либо AL"},
        {"Lm and gap", res::kEditOwnLm, "300", res::kEditOwnGap, "0.5", "Lm задается либо сам"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = testing::ShippedData();
        testing::StartedWindow main(fs);
        CCheckDlg& check = OpenCheck(main);
        const double before = check.report().points[0].f_Hz;
        check.Type(row.field, row.text);
        if (row.other != 0) check.Type(row.other, row.otherText);
        check.Click(res::kBtnOwnApply);
        ASSERT_EQ(main.host.messages().size(), 1u);
        EXPECT_NE(main.host.messages()[0].text.find(row.message), std::string::npos)
            << main.host.messages()[0].text;
        EXPECT_EQ(check.report().points[0].f_Hz, before);
        EXPECT_FALSE(fs.files.contains(kCurrentOwnValuesFile));
    }
}

TEST(OwnValuesWindow, KeptBesideTheSavedDesignAndBroughtBackWithIt) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    CCheckDlg& check = OpenCheck(main);
    check.Type(res::kEditOwnN1, "30");
    check.Type(res::kEditOwnN2, "4");
    check.Click(res::kBtnOwnApply);
    main.host.OnModal(res::kSavePickerDialog, [](platform::Dialog& d) {
        d.Type(res::kEditSaveName, "mine");
        d.Click(platform::kIdOk);
    });
    main->Click(res::kBtnSave);
    ASSERT_TRUE(fs.files.contains("mine.sav"));
    ASSERT_TRUE(fs.files.contains("mine.own"));
    EXPECT_NE(fs.files.at("mine.own").find("N1\t= 30\r\nN2\t= 4\r\n"), std::string::npos);

    // Another design without own values: the row empties and the check is the calculation's.
    fs.files["other.sav"] = fs.files.at("mine.sav");
    std::string pick = "other.sav";
    main.host.OnModal(res::kOpenPickerDialog, [&pick](platform::Dialog& d) {
        d.DoubleClick(res::kListFiles, d.ListFindString(res::kListFiles, -1, pick));
    });
    main->Click(res::kBtnLoad);
    EXPECT_EQ(check.GetDlgItemText(res::kEditOwnN1), "");
    EXPECT_EQ(check.checkedDesign().N1, main->results().numbers.N1);
    EXPECT_FALSE(fs.files.contains("other.own"));

    // The first again: its own values come back with it.
    pick = "mine.sav";
    main->Click(res::kBtnLoad);
    EXPECT_EQ(check.GetDlgItemText(res::kEditOwnN1), "30");
    EXPECT_EQ(check.GetDlgItemText(res::kEditOwnN2), "4");
    EXPECT_EQ(check.checkedDesign().N1, 30);
    EXPECT_TRUE(main.host.errors().empty());

    // A window opened later starts with them too.
    check.Key(platform::KeyCode::Escape);
    CCheckDlg& again = OpenCheck(main);
    EXPECT_EQ(again.GetDlgItemText(res::kEditOwnN1), "30");
    EXPECT_EQ(again.checkedDesign().N1, 30);
}

}  // namespace
}  // namespace zaverin
