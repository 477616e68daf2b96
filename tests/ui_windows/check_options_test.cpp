// The check's options table: what the window, its file and the command line read of it, and the
// one validation they share.
#include "ui/check_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/check_settings.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "ui/check_dlg.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

// The window's fields, their labels, the file's keys and the defaults are the table's.
TEST(CheckOptionsTable, IsWhatTheWindowAndItsFileHold) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    main->Command(res::kCmdCheck);
    ASSERT_NE(main->checkWindow(), nullptr);
    const CCheckDlg& check = *main->checkWindow();
    const std::vector<platform::Control>& controls = check.Controls();

    const CheckSettings defaults = DefaultCheckSettings();
    EXPECT_TRUE(defaults == CheckSettings{}) << "the file's own defaults are the table's";
    const analysis::CheckOptions options = DefaultCheckOptions();
    EXPECT_EQ(options.cossPf, analysis::CheckOptions{}.cossPf);
    EXPECT_EQ(options.loads, analysis::CheckOptions{}.loads);

    std::string file = "[CHECK_DATA]\r\n";
    for (const CheckOption& option : CheckOptionsTable()) {
        SCOPED_TRACE(std::string(option.key));
        EXPECT_EQ(defaults.*option.text, option.defaultText);
        EXPECT_EQ(check.GetDlgItemText(option.control), option.defaultText);
        file += std::string(option.key) + "\t= " + std::string(option.defaultText) + "\r\n";
        // The field follows its label.
        std::size_t at = 0;
        while (at < controls.size() && controls[at].id() != option.control) ++at;
        ASSERT_TRUE(at > 0 && at < controls.size());
        EXPECT_EQ(controls[at - 1].Template().text, option.label.get());
    }
    // Whether the tolerance corners are computed is the window's check box, ticked at first.
    EXPECT_EQ(check.IsDlgButtonChecked(res::kCheckCheckCorners), 1);
    EXPECT_TRUE(check.options().corners);
    EXPECT_FALSE(options.corners) << "the command line's corners are off unless asked for";
    file += "corners\t= 1\r\n";
    EXPECT_EQ(CheckSettingsText(defaults), file) << "the file's keys are the table's, in its order";
}

// Whatever the window refuses for an input, the command line refuses too, and what one takes the
// other takes as the same values: the limits are the table's, in the window's percent and in the
// command line's fractions alike.
TEST(CheckOptionsTable, TheWindowAndTheCommandLineShareTheLimits) {
    struct Row {
        const char* key;
        const char* window;       // the window's text
        const char* commandLine;  // the command line's value
        bool taken;
    };
    const Row rows[] = {
        {"coss", "200", "200", true},
        {"coss", "100000", "100000", true},
        {"coss", "0,5", "0.5", true},
        {"coss", "100000,01", "100000.01", false},
        {"coss", "1e308", "1e308", false},
        {"coss", "0", "0", false},
        {"coss", "-5", "-5", false},
        {"coss", "1e999", "1e999", false},
        {"coss", "nan", "nan", false},
        {"loads", "100; 50; 10", "1,0.5,0.1", true},
        {"loads", "200", "2", true},
        {"loads", "0,5", "0.005", true},
        {"loads", "200,5", "2.005", false},
        {"loads", "1e300", "1e300", false},
        {"loads", "10 20 30 40 50", "0.1,0.2,0.3,0.4,0.5", true},
        {"loads", "10 20 30 40 50 60", "0.1,0.2,0.3,0.4,0.5,0.6", false},
        {"loads", "0", "0", false},
        {"loads", "", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + ": «" + row.window + "», «" + row.commandLine + "»");
        const CheckOption& option = FindCheckOption(row.key);
        const std::optional<std::vector<double>> window = ReadWindowText(option, row.window);
        analysis::CheckOptions typed;
        const std::string problem = TakeCommandLineValue(option, row.commandLine, typed);
        EXPECT_EQ(window.has_value(), row.taken);
        EXPECT_EQ(problem.empty(), row.taken) << problem;
        if (window && problem.empty()) {
            const std::vector<double> taken = option.get(typed);
            ASSERT_EQ(window->size(), taken.size());
            for (std::size_t k = 0; k < taken.size(); ++k) {
                EXPECT_DOUBLE_EQ((*window)[k], taken[k]);
            }
        }
    }
}

// 10,000 loads of 1e300: refused at once with the limits in the message, as the window refuses
// more than five loads or one above 200 %.
TEST(CheckOptionsTable, TheCommandLineSaysWhichLimitAValueBreaks) {
    std::string many;
    for (int k = 0; k < 10000; ++k) many += k ? ",1e300" : "1e300";
    analysis::CheckOptions typed;
    const std::string problem = TakeCommandLineValue(FindCheckOption("loads"), many, typed);
    EXPECT_NE(problem.find("5"), std::string::npos) << problem.substr(0, 200);
    EXPECT_NE(problem.find(" 2"), std::string::npos) << problem.substr(0, 200);
    EXPECT_EQ(typed.loads, analysis::CheckOptions{}.loads) << "nothing taken";

    EXPECT_EQ(TakeCommandLineValue(FindCheckOption("coss"), "1e308", typed),
              "после --coss нужна емкость в пФ больше 0 и не больше 100000, а не «1e308»");
    EXPECT_EQ(TakeCommandLineValue(FindCheckOption("coss"), std::nullopt, typed),
              "после --coss нужна емкость в пФ, положительное число");
    EXPECT_EQ(typed.cossPf, 200);
}

}  // namespace
}  // namespace zaverin
