// The window program's settings file: its bytes, and reading back what was written.
#include "persist/program_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "persist/check_settings.h"
#include "persist/file_system.h"
#include "support/temp_folder.h"

namespace zaverin {
namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ProgramSettings, WrittenAsKeyedTextAndReadBack) {
    testing::TempFolder folder;
    DiskFileSystem disk(folder.path());
    ProgramSettings read;
    EXPECT_FALSE(ReadProgramSettings(disk, read));  // no file: nothing chosen yet
    EXPECT_EQ(read.lang, "");

    WriteProgramSettings(disk, {"en"});
    EXPECT_EQ(Bytes(folder.path() / kProgramSettingsFileName), "[SETTINGS]\r\nlang\t= en\r\n");
    EXPECT_TRUE(ReadProgramSettings(disk, read));
    EXPECT_EQ(read.lang, "en");

    // A file without the key keeps the value the reader had.
    std::ofstream(folder.path() / kProgramSettingsFileName, std::ios::binary) << "[SETTINGS]\r\n";
    EXPECT_TRUE(ReadProgramSettings(disk, read));
    EXPECT_EQ(read.lang, "en");
}

TEST(ProgramSettings, TheCheckWindowsPlaceIsKeptBesideTheLanguage) {
    MemoryFileSystem fs;
    fs.files[kProgramSettingsFileName] = "[SETTINGS]\r\nlang\t= en\r\n";
    RememberCheckWindow(fs, "10 20 1211 579");
    EXPECT_EQ(fs.files[kProgramSettingsFileName],
              "[SETTINGS]\r\nlang\t= en\r\ncheck_window\t= 10 20 1211 579\r\n");
    EXPECT_TRUE(fs.unlockedWrites.empty()) << "read and written under the folder's lock";
    ProgramSettings read;
    ASSERT_TRUE(ReadProgramSettings(fs, read));
    EXPECT_EQ(read.checkWindow, "10 20 1211 579");
    EXPECT_EQ(read.lang, "en");

    // The language asked for later keeps the place, and the place a later language.
    LanguageChoice choice = ChooseRunLanguage(fs, text::Language::Russian, std::nullopt);
    RememberRunLanguage(fs, choice);
    EXPECT_EQ(fs.files[kProgramSettingsFileName],
              "[SETTINGS]\r\nlang\t= ru\r\ncheck_window\t= 10 20 1211 579\r\n");

    // Another program holding the folder: nothing written, the error names the file.
    fs.lockedElsewhere = true;
    const std::string before = fs.files[kProgramSettingsFileName];
    EXPECT_THROW(RememberCheckWindow(fs, "0 0 800 600"), FileError);
    EXPECT_EQ(fs.files[kProgramSettingsFileName], before);
}

// The run's language: the one asked for, else the environment's, else the one remembered, else
// Russian. Choosing changes nothing, neither the file nor the run's language (the entry point
// makes the choice the run's); remembering writes the file only for a language asked for that it
// does not hold yet.
struct LanguageCase {
    const char* name;
    std::optional<text::Language> asked;
    std::optional<text::Language> environment;
    const char* file;  // nullptr: none
    text::Language chosen;
    const char* fileAfterwards;  // nullptr: still none
};

constexpr auto kRu = text::Language::Russian;
constexpr auto kEn = text::Language::English;
// The blank line at its end goes when the file is written anew.
constexpr const char* kEnglishRemembered = "[SETTINGS]\r\nlang\t= en\r\n\r\n";

const LanguageCase kLanguageCases[] = {
    {"nothing anywhere", std::nullopt, std::nullopt, nullptr, kRu, nullptr},
    {"remembered", std::nullopt, std::nullopt, kEnglishRemembered, kEn, kEnglishRemembered},
    {"environment over remembered, not remembered itself", std::nullopt, kRu, kEnglishRemembered,
     kRu, kEnglishRemembered},
    {"asked over environment, remembered", kEn, kRu, nullptr, kEn, "[SETTINGS]\r\nlang\t= en\r\n"},
    {"asked as remembered, not written again", kEn, std::nullopt, kEnglishRemembered, kEn,
     kEnglishRemembered},
    {"asked over remembered, remembered", kRu, std::nullopt, kEnglishRemembered, kRu,
     "[SETTINGS]\r\nlang\t= ru\r\n"},
};

TEST(RunLanguage, ChosenWithoutBeingSetAndRememberedWhenAsked) {
    ASSERT_EQ(text::CurrentLanguage(), kRu);
    for (const LanguageCase& c : kLanguageCases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem fs;
        if (c.file) fs.files[kProgramSettingsFileName] = c.file;
        const std::map<std::string, std::string> before = fs.files;

        LanguageChoice choice = ChooseRunLanguage(fs, c.asked, c.environment);
        EXPECT_EQ(choice.language, c.chosen);
        EXPECT_EQ(text::CurrentLanguage(), kRu);
        EXPECT_TRUE(fs.files == before);

        RememberRunLanguage(fs, choice);
        EXPECT_EQ(text::CurrentLanguage(), kRu);
        EXPECT_TRUE(choice.readProblem.empty() && choice.writeProblem.empty());
        if (c.fileAfterwards) {
            EXPECT_EQ(fs.files[kProgramSettingsFileName], c.fileAfterwards);
        } else {
            EXPECT_FALSE(fs.files.count(kProgramSettingsFileName));
        }
    }
}

// The program's settings files are refused as every data file is when they hold a zero byte or
// are UTF-16: never silently cut at the zero, never silently taken for the defaults.
TEST(SettingsFiles, ThatAreNoTextAreRefusedWithTheDataFilesMessages) {
    struct Row {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Row rows[] = {
        {"a zero byte", std::string("[SETTINGS]\r\nlang\t= e\0n\r\n", 25),
         "не является текстовым: в нем есть нулевые байты. Его данные не прочитаны."},
        {"UTF-16", std::string("\xFF\xFE[\0S\0", 6),
         "сохранен в кодировке UTF-16, а не как текст Windows-1251: его данные не прочитаны."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs;
        fs.files[kProgramSettingsFileName] = row.bytes;
        fs.files[kCheckSettingsFileName] = row.bytes;
        CheckSettings check{"150", "100"};
        try {
            ReadCheckSettings(fs, check);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("Файл «ZaverinCheck.ini» ") + row.message);
        }
        EXPECT_EQ(check, (CheckSettings{"150", "100"}));

        // The window starts in the language asked for, and says in one message that the file
        // could not be read.
        const LanguageChoice choice = ChooseRunLanguage(fs, std::nullopt, std::nullopt);
        EXPECT_EQ(choice.language, text::Language::Russian);
        EXPECT_EQ(choice.readProblem, std::string("Файл «ZaverinSettings.ini» ") + row.message);
        EXPECT_EQ(choice.Message(), choice.readProblem);
    }
    LanguageChoice both;
    both.readProblem = "read";
    both.writeProblem = "write";
    EXPECT_EQ(both.Message(), "read\n\nwrite");
    EXPECT_EQ(LanguageChoice{}.Message(), "");
}

// A settings file that cannot be read is found before the run has its language; the user is
// told in the language the run then speaks.
TEST(SettingsFiles, ThatCannotBeReadAreToldInTheRunsLanguage) {
    MemoryFileSystem fs;
    fs.files[kProgramSettingsFileName] = std::string("[SETTINGS]\r\nlang\t= e\0n\r\n", 25);
    LanguageChoice choice = ChooseRunLanguage(fs, text::Language::English, std::nullopt);
    text::SetLanguage(choice.language);
    RememberRunLanguage(fs, choice);
    text::SetLanguage(text::Language::Russian);
    EXPECT_EQ(choice.readProblem,
              "File «ZaverinSettings.ini» is not a text file: it holds zero bytes. Its data were "
              "not read.");
}

}  // namespace
}  // namespace zaverin
