// The window program's settings file: its bytes, and reading back what was written.
#include "persist/program_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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

}  // namespace
}  // namespace zaverin
