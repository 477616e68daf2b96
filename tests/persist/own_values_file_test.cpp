// The file of a design's own values: its name beside the design file, its text, and its texts
// read back as written.
#include "persist/own_values_file.h"

#include <gtest/gtest.h>

namespace zaverin {
namespace {

TEST(OwnValuesFile, NamedBesideTheDesignFile) {
    const std::pair<const char*, const char*> rows[] = {
        {"mine.sav", "mine.own"},     {"Zaverin.ini", "Zaverin.own"},
        {"24 В.1.sav", "24 В.1.own"}, {"/home/a.b/design", "/home/a.b/design.own"},
        {"noext", "noext.own"},
    };
    for (const auto& [design, own] : rows) EXPECT_EQ(OwnValuesFileName(design), own) << design;
}

TEST(OwnValuesFile, WrittenAndReadBack) {
    MemoryFileSystem fs;
    const OwnValueTexts texts{"20", "3", "", "250", "", "70,5"};
    WriteOwnValues(fs, "x.own", texts);
    EXPECT_EQ(
        fs.files.at("x.own"),
        "[OWN_DATA]\r\nN1\t= 20\r\nN2\t= 3\r\ngap\t= \r\nal\t= 250\r\nLm\t= \r\nLr\t= 70,5\r\n");
    OwnValueTexts read{"x", "x", "x", "x", "x", "x"};
    ASSERT_TRUE(ReadOwnValues(fs, "x.own", read));
    EXPECT_EQ(read, texts);
    // None there: all empty, as designed.
    EXPECT_FALSE(ReadOwnValues(fs, "y.own", read));
    EXPECT_TRUE(read.Empty());
}

}  // namespace
}  // namespace zaverin
