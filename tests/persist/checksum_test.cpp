// The checksums the shipped data are known by: SHA-256 as sha256sum prints it, and the lists of
// files with their checksums in sha256sum's form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/checksum_list.h"
#include "persist/sha256.h"

namespace zaverin {
namespace {

TEST(Sha256, DigestsAsSha256sumPrintsThem) {
    struct Row {
        const char* name;
        std::string bytes;
        const char* digest;
    };
    // The standard's examples, and lengths around the padding's edges (55, 56 and 64 bytes
    // need one block, two blocks and two blocks).
    const Row rows[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"55 bytes", std::string(55, 'a'),
         "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {"56 bytes", std::string(56, 'a'),
         "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {"64 bytes", std::string(64, 'a'),
         "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {"a million", std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"bytes above 127 and zeros", std::string("\xff\x00\x80\xd0\x9f", 5),
         "5af90e0d4e168d6ef4e4d8c187691dadb36944ff9756131ac525cedd2c72866a"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Sha256Hex(row.bytes), row.digest);
    }
}

TEST(ChecksumList, ReadsWhatSha256sumWritesAndLeavesOutTheRest) {
    const std::string a(64, 'a'), b(64, 'b');
    const std::string text =
        "# a comment\n"
        "\n" +
        a + "  BaseCores.txt\n" +                       // text mode
        std::string(64, 'B') + " *N87 Epcos.txt\r\n" +  // binary, CR LF
        a + "  2500НМС1.txt\n" +                        // a name in UTF-8
        a + " Wire.txt\n" +                             // one space only
        a.substr(1) + "  short.txt\n" +                 // 63 digits
        std::string(63, 'a') + "g  notHex.txt\n" +      //
        a + "  ../outside.txt\n" +                      // not a bare name
        a + "  \n" +                                    // no name
        b + "  last line without its end";
    EXPECT_EQ(ParseChecksumList(text), (std::vector<ChecksumLine>{
                                           {a, "BaseCores.txt"},
                                           {b, "N87 Epcos.txt"},
                                           {a, "2500НМС1.txt"},
                                           {b, "last line without its end"},
                                       }));
    const std::vector<ChecksumLine> lines = {{a, "Wire.txt"}, {b, "ReadMe.txt"}};
    EXPECT_EQ(ChecksumListText(lines), a + "  Wire.txt\n" + b + "  ReadMe.txt\n");
    EXPECT_EQ(ParseChecksumList(ChecksumListText(lines)), lines);
}

}  // namespace
}  // namespace zaverin
