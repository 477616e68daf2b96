// The menu commands that open the auxiliary windows, and the help window's text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persist/windows1251.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "templates.h"
#include "text/catalogue.h"
#include "text/text.h"
#include "ui/aux_dialogs.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

// This is the caption and text the host records when ReadMe.txt is absent; several tests expect
// it.
const platform::MessageRecord kHelpMissing{
    "Ошибка!", "В папке с программой отсутствует файл \"ReadMe.txt\".\nПомощь не загружена"};

TEST(AuxWindows, EachMenuCommandOpensItsWindowAndLeavesTheMainWindowAlone) {
    struct Row {
        const char* name;
        // 0 has no command of its own; the row presses F1 instead.
        int command;  // 0: the F1 key
        int dialog;
    };
    const Row rows[] = {
        {"plot", res::kCmdTransferPlot, res::kPlotDialog},
        {"help", res::kCmdHelp, res::kHelpDialog},
        {"help by F1", 0, res::kHelpDialog},
        {"schematic", res::kCmdSchematic, res::kSchematicDialog},
        {"about", res::kCmdAbout, res::kAboutDialog},
    };
    // One file system serves every row. Each row starts a fresh main window, so no state carries
    // over between rows.
    MemoryFileSystem fs = testing::ShippedData();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::StartedWindow main(fs);
        const DesignInputs before = main->inputs();
        const int calculations = main->calculationCount();
        bool shown = false;
        // The handler runs when the dialog with this id opens modally. It marks the dialog as
        // shown and closes it with Escape.
        main.host.OnModal(row.dialog, [&shown](platform::Dialog& d) {
            shown = true;
            d.Key(platform::KeyCode::Escape);
        });
        if (row.command != 0) {
            main->Command(row.command);
        } else {
            main->Key(platform::KeyCode::F1);
        }
        EXPECT_TRUE(shown);
        // modalRuns() lists the ids of the modal dialogs run, so exactly one dialog, this row's,
        // must have opened.
        EXPECT_EQ(main.host.modalRuns(), std::vector<int>{row.dialog});
        EXPECT_TRUE(main.host.messages().empty());
        EXPECT_EQ(main->calculationCount(), calculations);
        // Fr serves as a sample input that must not change.
        EXPECT_EQ(main->inputs().Fr, before.Fr);
        EXPECT_FALSE(main->ended());
    }
}

TEST(HelpWindow, ShowsTheFileAsItStandsWhenOpened) {
    struct Row {
        const char* name;
        // nullopt removes ReadMe.txt; an empty string keeps the file with no content.
        std::optional<std::string> file;  // none: no "ReadMe.txt"
        bool opens;
        std::string shown;
        // This is the default for rows with no message of their own; rows that open ignore it.
        platform::MessageRecord message = kHelpMissing;  // the one box of a refused file
    };
    // This is the display expected for the 15000-letter row, whose file ends in Windows-1251 bytes
    // that are converted rather than copied.
    const std::string big = std::string(15000, 'a') + "\r\nконец";
    const platform::MessageRecord zeroBytes{
        "Ошибка!",
        "Файл «ReadMe.txt» не является текстовым: в нем есть нулевые байты. Его данные не "
        "прочитаны."};
    const platform::MessageRecord tooLarge{
        "Ошибка!",
        "Файл ReadMe.txt слишком велик (4194305 байт): справка показывает не более 4 МБ текста."};
    // Rows with zero bytes build their strings with an explicit length, since the constructor that
    // takes only a const char* would stop at the first zero. std::string("\0rest", 5) keeps all 5
    // bytes. The UTF-16 row starts with the little-endian byte order mark FF FE.
    const Row rows[] = {
        {"missing file", std::nullopt, false, ""},
        {"empty file", std::string(), true, ""},
        {"zero byte first", std::string("\0rest", 5), false, "", zeroBytes},
        {"zero byte further in", std::string("Zaverin\r\n\0hidden\r\n", 18), false, "", zeroBytes},
        {"UTF-16",
         std::string("\xff\xfeZ\0a\0", 6),
         false,
         "",
         {"Ошибка!",
          "Файл «ReadMe.txt» сохранен в кодировке UTF-16, а не как текст Windows-1251: его данные "
          "не прочитаны."}},
        {"Windows-1251 text", std::string("\xcf\xee\xec\xee\xf9\xfc\r\n"), true, "Помощь\r\n"},
        {"longer than the old buffer, shown whole",
         std::string(15000, 'a') + "\r\n\xea\xee\xed\xe5\xf6", true, big},
        {"the largest help text, on one line", std::string(kMaxHelpFileSize, 'a'), true,
         std::string(kMaxHelpFileSize, 'a')},
        {"beyond the largest", std::string(kMaxHelpFileSize + 1, 'a'), false, "", tooLarge},
    };
    MemoryFileSystem fs = testing::ShippedData();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // ReadMe.txt is set or removed before the window starts. The file system is shared, so
        // each row overwrites the last row's file.
        if (row.file) {
            fs.files["ReadMe.txt"] = *row.file;
        } else {
            fs.files.erase("ReadMe.txt");
        }
        testing::StartedWindow main(fs);
        std::optional<std::string> shown;
        // The handler takes the edit's text and closes the dialog with OK. shown stays empty when
        // the dialog never opens.
        main.host.OnModal(res::kHelpDialog, [&shown](platform::Dialog& d) {
            shown = d.GetDlgItemText(res::kEditHelpText);
            d.Click(platform::kIdOk);
        });
        main->Command(res::kCmdHelp);

        EXPECT_EQ(shown.has_value(), row.opens);
        // Texts up to 100 characters are compared directly. Longer ones are compared by size, then
        // by == inside EXPECT_TRUE, so a failure does not print megabytes of text.
        if (shown && row.shown.size() <= 100) {
            EXPECT_EQ(*shown, row.shown);
        } else if (shown) {
            // Without printing the long text.
            EXPECT_EQ(shown->size(), row.shown.size());
            EXPECT_TRUE(*shown == row.shown);
        }
        // A refused file gives exactly one message box; an opened one gives none.
        EXPECT_EQ(main.host.messages(), row.opens
                                            ? std::vector<platform::MessageRecord>{}
                                            : std::vector<platform::MessageRecord>{row.message});
        // No dialog may be left open after the command.
        EXPECT_TRUE(main.host.leftOpen().empty());
        EXPECT_FALSE(main->ended());
    }
}

TEST(HelpWindow, ReadsTheFileAfreshEachTime) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    std::vector<std::string> shown;
    main.host.OnModal(res::kHelpDialog, [&shown](platform::Dialog& d) {
        shown.push_back(d.GetDlgItemText(res::kEditHelpText));
        d.Click(platform::kIdOk);
    });

    // The file changes between the openings of one window, so each text shown must come from a new
    // read.
    fs.files["ReadMe.txt"] = "first";
    main->Command(res::kCmdHelp);
    fs.files["ReadMe.txt"] = "second";
    main->Key(platform::KeyCode::F1);
    fs.files.erase("ReadMe.txt");
    main->Command(res::kCmdHelp);
    fs.files["ReadMe.txt"] = "back";
    main->Command(res::kCmdHelp);

    // The opening with no file shows no dialog, so only three texts are recorded, and the one
    // message is the missing-file box.
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "back"}));
    EXPECT_EQ(main.host.messages(), std::vector<platform::MessageRecord>{kHelpMissing});
}

// In English the help window shows ReadMe.en.txt, the shipped English help, and the Russian file
// is left alone; without the English file it says so in English.
TEST(HelpWindow, EnglishShowsTheEnglishFile) {
    MemoryFileSystem fs = testing::ShippedData();
    ASSERT_TRUE(fs.files.count("ReadMe.en.txt"));
    // The language is global: it is set back to Russian after the block so later tests are not
    // affected. The block ends the window before the switch back.
    res::UseLanguage(text::Language::English);
    {
        testing::StartedWindow main(fs);
        std::vector<std::string> shown;
        main.host.OnModal(res::kHelpDialog, [&shown](platform::Dialog& d) {
            shown.push_back(d.GetDlgItemText(res::kEditHelpText));
            d.Click(platform::kIdOk);
        });
        main->Command(res::kCmdHelp);
        // With the English file gone and a Russian file present, the second opening must refuse
        // rather than show the Russian text.
        fs.files["ReadMe.txt"] = "Помощь";
        fs.files.erase("ReadMe.en.txt");
        main->Command(res::kCmdHelp);
        ASSERT_EQ(shown.size(), 1u);
        // The expected text comes from a fresh copy of the shipped data, since fs was changed
        // above.
        EXPECT_EQ(shown[0], HelpTextOf(testing::ShippedData().files["ReadMe.en.txt"]));
        EXPECT_NE(shown[0].find("Resonant frequency, kHz"), std::string::npos);
        EXPECT_EQ(main.host.messages(),
                  (std::vector<platform::MessageRecord>{
                      {"Error!",
                       "The program's folder has no file \"ReadMe.en.txt\".\nHelp is "
                       "not loaded"}}));
    }
    res::UseLanguage(text::Language::Russian);
}

// Ctrl+F asks for a word and selects its occurrences one after the other, letter case ignored,
// wrapping at the end; F3 goes on with the same word; a word that is not there is said so.
TEST(HelpWindow, FindsAWordAndTheNextOccurrencesWrapping) {
    MemoryFileSystem fs = testing::ShippedData();
    // The word appears three times, each with different letter case. The file stores the text
    // converted to Windows-1251.
    const std::string text = "Запас ZVS.\r\nЗАПАС по току.\r\nЕще запас.";
    fs.files["ReadMe.txt"] = EncodeWindows1251(text, "ReadMe.txt");
    testing::StartedWindow main(fs);
    std::vector<std::pair<std::size_t, std::size_t>> selections;
    // This records the help edit's current selection as start and end.
    const auto selected = [&selections](platform::Dialog& help) {
        selections.push_back(help.GetSel(res::kEditHelpText));
    };
    // The search dialog's handler is registered inside the help handler, before the key that opens
    // it.
    main.host.OnModal(res::kHelpDialog, [&](platform::Dialog& help) {
        // The search opens on Ctrl+F; "Далее" (and Enter) find, and it stays open.
        main.host.OnModal(res::kHelpFindDialog, [&](platform::Dialog& find) {
            find.Type(res::kEditHelpFind, "запас");
            find.Click(platform::kIdOk);
            selected(help);
            // Enter finds the next match as OK does, and the dialog stays open until Escape.
            find.Key(platform::KeyCode::Enter);
            selected(help);
            EXPECT_FALSE(find.ended());
            find.Key(platform::KeyCode::Escape);
        });
        help.Key(platform::KeyCode::Find);
        // F3 in the help text: the third, then the first again.
        help.Key(platform::KeyCode::F3);
        selected(help);
        help.Key(platform::KeyCode::F3);
        selected(help);
        // Another word starts from the beginning; one that is not there is said so.
        main.host.OnModal(res::kHelpFindDialog, [&](platform::Dialog& find) {
            // The search field comes back filled with the last word.
            EXPECT_EQ(find.GetDlgItemText(res::kEditHelpFind), "запас");  // the last word
            find.Type(res::kEditHelpFind, "zvs");
            find.Click(platform::kIdOk);
            selected(help);
            find.Type(res::kEditHelpFind, "Coss");
            find.Click(platform::kIdOk);
            // A word that is not found leaves the selection as it was and gives a message box.
            selected(help);  // unchanged
            find.CloseBox();
        });
        help.Key(platform::KeyCode::Find);
        help.Click(platform::kIdOk);
    });
    main->Command(res::kCmdHelp);

    // Selections are compared in the units of std::string offsets into text, so a word's length is
    // its size(), not its count of letters.
    const std::size_t first = 0;
    const std::size_t second = text.find("ЗАПАС");
    const std::size_t third = text.find("запас");
    const std::size_t word = std::string("запас").size();
    const std::size_t zvs = text.find("ZVS");
    EXPECT_EQ(selections, (std::vector<std::pair<std::size_t, std::size_t>>{{first, first + word},
                                                                            {second, second + word},
                                                                            {third, third + word},
                                                                            {first, first + word},
                                                                            {zvs, zvs + 3},
                                                                            {zvs, zvs + 3}}));
    // Only the word that was not found produces a message.
    EXPECT_EQ(main.host.messages(),
              (std::vector<platform::MessageRecord>{{std::string(text::kHelpFindCaption),
                                                     text::Fill(text::kHelpNotFound, {"Coss"})}}));
    EXPECT_TRUE(main.host.leftOpen().empty());
}

// F3 before any word asks for one, as Ctrl+F does.
TEST(HelpWindow, F3WithoutAWordOpensTheSearch) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    bool asked = false;
    main.host.OnModal(res::kHelpDialog, [&](platform::Dialog& help) {
        // F3 with no earlier word opens the search dialog; Escape closes it without a search, and
        // no message box appears.
        main.host.OnModal(res::kHelpFindDialog, [&](platform::Dialog& find) {
            asked = true;
            find.Key(platform::KeyCode::Escape);
        });
        help.Key(platform::KeyCode::F3);
        help.Click(platform::kIdOk);
    });
    main->Command(res::kCmdHelp);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(main.host.messages().empty());
}

}  // namespace
}  // namespace zaverin
