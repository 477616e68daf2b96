// The window program's settings file: its bytes, and reading back what was written.
#include "persist/program_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "persist/check_settings.h"
#include "persist/file_system.h"
#include "temp_folder.h"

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

}  // namespace
}  // namespace zaverin
