/*
 * Tests the design file through a fake file system and a real one. WriteDesignFile writes
 * DesignInputs as an "[INI_DATA]" line followed by "key\t= value" lines in CR LF and Windows-1251.
 * ReadDesignFile reads such a file back and puts the core's name into a separate string.
 * LoadDesignFile wraps the reader for the commands and refuses files that hold no design value.
 * ProposedSaveName and WithSaveExtension build file names. Most tests plant or inspect raw bytes
 * through MemoryFileSystem's files map and readOnly set, and compare whole states through Values
 * so that any key the reader skips shows up.
 */
#include "persist/design_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "persist/keyed_text.h"
#include "persist/windows1251.h"
#include "support/temp_folder.h"
#include "text/text.h"

namespace zaverin {
namespace {

// Every field gets a value that differs from a default-constructed one: a Cyrillic material, comma
// decimals, a negative index and an empty d21. A key the reader leaves alone therefore still
// compares unequal.
DesignInputs SampleInputs() {
    DesignInputs in;
    in.core = "E 40/16/12 N87 Epcos";
    in.mater = "Феррит 2000НМ";
    in.yes_al = 1;
    in.zazor = "160";
    in.Bm = "0,12";
    in.Fr = "100";
    in.kL = "5";
    in.ki = "0,45";
    in.dtime = "0,5";
    in.dtyes = -1;
    in.Rds = "0,85";
    in.Unas = "1";
    in.rds = 1;
    in.ko = "0,3";
    in.j = "5";
    in.Umin = "260";
    in.Unom = "300";
    in.Umax = "330";
    in.setevoe = 0;
    in.U2_1 = "24";
    in.I2_1 = "9";
    in.Ud = "0,8";
    in.vypr1 = 2;
    in.d11 = "0.63";
    in.d21 = "";
    in.yes_d = 1;
    return in;
}

// Every value a design file holds, by key; the core's name as read back goes under "core".
std::vector<std::pair<std::string, std::string>> Values(const DesignInputs& in,
                                                        const std::string& coreToSelect) {
    std::vector<std::pair<std::string, std::string>> values;
    // Walks kDesignFileKeys in their declared order, so two results compare key by key. The reader
    // never sets in.core (see the check after the read below), so the caller passes the core's
    // name separately for the "core" entry.
    for (const DesignFileKey& key : kDesignFileKeys) {
        values.emplace_back(key.key, key.key == "core" ? coreToSelect : DesignValueText(in, key));
    }
    return values;
}

TEST(DesignFile, WritesTheExactBytes) {
    MemoryFileSystem fs;
    WriteDesignFile(fs, "Design.sav", SampleInputs());
    // Keys appear in kDesignFileKeys order and the material is written in Windows-1251. An empty
    // d21 still gets its own line with nothing after "= ".
    EXPECT_EQ(fs.files["Design.sav"],
              "[INI_DATA]\r\n"
              "core\t= E 40/16/12 N87 Epcos\r\n"
              "mater\t= \xD4\xE5\xF0\xF0\xE8\xF2 2000\xCD\xCC\r\n"
              "yes_al\t= 1\r\n"
              "zazor\t= 160\r\n"
              "Bm\t= 0,12\r\n"
              "Fr\t= 100\r\n"
              "kL\t= 5\r\n"
              "ki\t= 0,45\r\n"
              "dtime\t= 0,5\r\n"
              "dtyes\t= -1\r\n"
              "Rds\t= 0,85\r\n"
              "Unas\t= 1\r\n"
              "rds\t= 1\r\n"
              "ko\t= 0,3\r\n"
              "j\t= 5\r\n"
              "Umin\t= 260\r\n"
              "Unom\t= 300\r\n"
              "Umax\t= 330\r\n"
              "setevoe\t= 0\r\n"
              "U2_1\t= 24\r\n"
              "I2_1\t= 9\r\n"
              "Ud\t= 0,8\r\n"
              "vypr1\t= 2\r\n"
              "d11\t= 0.63\r\n"
              "d21\t= \r\n"
              "yes_d\t= 1\r\n");
}

TEST(DesignFile, SavedValuesReadBackExceptOuterSpacesAndWhatFollowsATab) {
    struct Row {
        const char* name;
        std::string DesignInputs::*member;
        std::string written;
        std::string read;
    } rows[] = {
        {"the sample as it is", &DesignInputs::Fr, "100", "100"},
        {"spaces at both ends", &DesignInputs::Fr, "  100 ", "100"},
        {"a TAB inside", &DesignInputs::mater, "N87\tEpcos", "N87"},
        {"an empty core name", &DesignInputs::core, "", ""},
        {"an inner space", &DesignInputs::core, "ETD 34/17/11 N87", "ETD 34/17/11 N87"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesignInputs saved = SampleInputs();
        // A pointer to member lets each row replace one field of the sample before it is written.
        saved.*row.member = row.written;
        MemoryFileSystem fs;
        WriteDesignFile(fs, kAutosaveFileName, saved);

        // Starting from defaults with core set to "kept" shows both that every key is filled from
        // the file and that in.core itself is never touched.
        DesignInputs loaded;  // different values everywhere before the read
        loaded.core = "kept";
        std::string coreToSelect = "before";
        ASSERT_TRUE(ReadDesignFile(fs, kAutosaveFileName, loaded, coreToSelect));
        DesignInputs expected = saved;
        expected.*row.member = row.read;
        // The expected side passes expected.core as the selected core, because the read puts the
        // file's core value into coreToSelect.
        EXPECT_EQ(Values(loaded, coreToSelect), Values(expected, expected.core));
        EXPECT_EQ(loaded.core, "kept") << "the core's name is read apart from core";
    }
}

TEST(DesignFile, ReadsHandWrittenAndDamagedFiles) {
    const std::string lines = "core\t= ETD 34\r\nFr\t= 65\r\nyes_al\t= 1\r\n";
    struct Row {
        const char* name;
        std::string file;
        std::vector<std::pair<std::string, std::string>> expected;  // others: empty or 0
    } rows[] = {
        {"only the marker", "[INI_DATA]\r\n", {}},
        {"an empty file", "", {}},
        {"keys without the marker", lines, {}},
        {"a zero byte before the keys", std::string("[INI_DATA]\r\n\0", 13) + lines, {}},
        {"keys in another order among extra lines",
         "; saved by hand\r\n[INI_DATA]\r\nyes_al\t= 1\r\nextra = 7\r\nFr\t= 65\r\ncore\t= ETD "
         "34\r\n",
         {{"core", "ETD 34"}, {"Fr", "65"}, {"yes_al", "1"}}},
        {"LF-only lines",
         "[INI_DATA]\ncore = ETD 34\nFr = 65\nyes_al = 1",
         {{"core", "ETD 34"}, {"Fr", "65"}, {"yes_al", "1"}}},
        {"indexes by the atoi rule",
         "[INI_DATA]\r\nyes_al\t= -1\r\ndtyes\t= 1.9\r\nrds\t= abc\r\nsetevoe\t=  +1x\r\n",
         {{"yes_al", "-1"}, {"dtyes", "1"}, {"setevoe", "1"}}},
        {"a core name holding the key j",
         "[INI_DATA]\r\ncore\t= E 20 jx\r\nmater\t= N87\r\nj\t= 5\r\n",
         {{"core", "E 20 jx"}, {"mater", "N87"}, {"j", "N87"}}},
        {"Windows-1251 values",
         "[INI_DATA]\r\nmater\t= \xD4\xE5\xF0\xF0\xE8\xF2\r\n",
         {{"mater", "Феррит"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs;
        fs.files["Design.sav"] = row.file;
        DesignInputs loaded = SampleInputs();
        std::string coreToSelect = "before";
        ASSERT_TRUE(ReadDesignFile(fs, "Design.sav", loaded, coreToSelect));
        for (const auto& [key, value] : Values(loaded, coreToSelect)) {
            // Keys a row does not list must be reset rather than kept from the sample. Text keys
            // (FindDesignFileKey(...)->text) come back empty, and index keys come back "0".
            std::string expected = FindDesignFileKey(key)->text ? "" : "0";
            for (const auto& [expectedKey, expectedValue] : row.expected) {
                if (expectedKey == key) expected = expectedValue;
            }
            EXPECT_EQ(value, expected) << key;
        }
    }
}

// The open picker lists every ".ini" file beside the designs. A file in which no design key has
// a value would empty every input: the Load command, the start-up and the command line refuse it
// with one message naming it, and change nothing. The reader itself keeps its rule.
TEST(DesignFile, TheCommandsRefuseAFileInWhichNoDesignKeyHasAValue) {
    // Each row pairs a file with whether it counts as a design. Other sections, an empty file, the
    // marker with only empty values, keys with no marker, and keys after a zero byte are all
    // refused. A single nonempty value is accepted, even "0".
    const std::pair<std::string, bool> rows[] = {
        {"[CHECK_DATA]\r\ncoss\t= 200\r\nloads\t= 100; 50; 10\r\n", false},
        {"[SETTINGS]\r\nlang\t= en\r\n", false},
        {"", false},
        {"[INI_DATA]\r\n", false},
        {"[INI_DATA]\r\ncore\t= \r\nFr\t= \r\n", false},
        {"core\t= ETD 34\r\nFr\t= 65\r\n", false},  // no marker
        {std::string("[INI_DATA]\r\n\0core\t= ETD 34\r\n", 29), false},
        {"[INI_DATA]\r\nFr\t= 65\r\n", true},
        {"[INI_DATA]\r\nyes_al\t= 0\r\n", true},
    };
    for (const auto& [file, design] : rows) {
        SCOPED_TRACE(file);
        MemoryFileSystem fs;
        fs.files["Picked.ini"] = file;
        DesignInputs loaded = SampleInputs();
        std::string coreToSelect = "before";
        if (design) {
            // An accepted file must give exactly what the plain reader gives from the same
            // starting state.
            EXPECT_TRUE(LoadDesignFile(fs, "Picked.ini", loaded, coreToSelect));
            DesignInputs read = SampleInputs();
            std::string readCore = "before";
            ReadDesignFile(fs, "Picked.ini", read, readCore);
            EXPECT_EQ(Values(loaded, coreToSelect), Values(read, readCore));
            continue;
        }
        // A refusal is reported as a FileError carrying the message shown below, not as a false
        // return.
        try {
            LoadDesignFile(fs, "Picked.ini", loaded, coreToSelect);
            ADD_FAILURE() << "not refused";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Файл «Picked.ini» не является файлом исходных данных: после [INI_DATA] в "
                      "нем нет ни одного их значения. Исходные данные не изменены.");
        }
        // After a refusal the inputs and the selected core still hold their sample values.
        EXPECT_EQ(Values(loaded, coreToSelect), Values(SampleInputs(), "before"));
        // The designed reader still takes such a file as empty values.
        EXPECT_TRUE(ReadDesignFile(fs, "Picked.ini", loaded, coreToSelect));
    }
    DesignInputs inputs;
    std::string core;
    MemoryFileSystem empty;
    // A missing file gives false rather than a FileError, so callers can tell "absent" apart from
    // "not a design".
    EXPECT_FALSE(LoadDesignFile(empty, "None.sav", inputs, core));
}

TEST(DesignFile, AMissingFileChangesNothing) {
    MemoryFileSystem fs;
    DesignInputs inputs = SampleInputs();
    std::string coreToSelect = "E 40/16/12";
    // With no file, the reader returns false and leaves both the inputs and the selected core as
    // they were.
    EXPECT_FALSE(ReadDesignFile(fs, kAutosaveFileName, inputs, coreToSelect));
    EXPECT_EQ(Values(inputs, coreToSelect), Values(SampleInputs(), "E 40/16/12"));
}

TEST(DesignFile, AFailedOrRefusedWriteLeavesTheOldFile) {
    MemoryFileSystem fs;
    fs.files["Old.sav"] = "[INI_DATA]\r\ncore\t= E 20\r\n";
    fs.files["Protected.sav"] = "[INI_DATA]\r\n";
    fs.readOnly.insert("Protected.sav");

    DesignInputs foreign = SampleInputs();
    foreign.core = "E 20 日本";
    // Japanese characters have no Windows-1251 form, so the encoding fails and throws before
    // Old.sav is replaced.
    EXPECT_THROW(WriteDesignFile(fs, "Old.sav", foreign), EncodingError);
    // The read-only name makes the fake file system refuse the write. Both files must keep their
    // earlier bytes afterwards.
    EXPECT_THROW(WriteDesignFile(fs, "Protected.sav", SampleInputs()), FileError);
    EXPECT_EQ(fs.files["Old.sav"], "[INI_DATA]\r\ncore\t= E 20\r\n");
    EXPECT_EQ(fs.files["Protected.sav"], "[INI_DATA]\r\n");
}

TEST(DesignFile, SavesAndLoadsOnDisk) {
    testing::TempFolder folder;
    // DiskFileSystem is rooted in a temporary folder, so the test touches only files it creates.
    DiskFileSystem fs(folder.path());
    const DesignInputs saved = SampleInputs();
    const std::string name = ProposedSaveName(saved);
    WriteDesignFile(fs, name, saved);
    // The listing holds only the proposed name, so the write leaves no other ".sav" file in the
    // folder.
    EXPECT_EQ(fs.ListFiles("*.sav"), std::vector<std::string>{name});

    DesignInputs loaded;
    std::string coreToSelect;
    ASSERT_TRUE(ReadDesignFile(fs, name, loaded, coreToSelect));
    // On disk as in memory, the core's name comes back through coreToSelect.
    EXPECT_EQ(Values(loaded, coreToSelect), Values(saved, saved.core));
}

TEST(DesignFile, ProposesASaveNameFromTheInputs) {
    using text::Language;
    // Each row gives the core and the four numbers the name is built from. The name is core, then
    // Fr in kHz, Umax in V, and U2_1 by I2_1 in V and A, then ".sav".
    struct Row {
        Language language;
        const char* core;
        const char* Fr;
        const char* Umax;
        const char* U2_1;
        const char* I2_1;
        const char* name;
    } rows[] = {
        {Language::Russian, "E 40/16/12", "100", "330", "24", "9",
         "E 40x16x12 100кГц, 330В, 24Вх9А.sav"},
        {Language::Russian, "ETD 34/17/11", "65.5", "370", "12", "2.5",
         "ETD 34x17x11 65,5кГц, 370В, 12Вх2,5А.sav"},
        {Language::Russian, "", "100", "330", "24", "9", " 100кГц, 330В, 24Вх9А.sav"},
        {Language::Russian, "ER 9.5/5 N87", "", "", "", "", "ER 9,5x5 N87 кГц, В, ВхА.sav"},
        // English names in English units, with the decimal point an English reader expects.
        {Language::English, "E 40/16/12", "100", "330", "24", "9",
         "E 40x16x12 100kHz, 330V, 24Vx9A.sav"},
        {Language::English, "ETD 34/17/11", "65.5", "370", "12", "2.5",
         "ETD 34x17x11 65.5kHz, 370V, 12Vx2.5A.sav"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The language is global state and chooses the unit letters and the decimal mark.
        text::SetLanguage(row.language);
        DesignInputs in;
        in.core = row.core;
        in.Fr = row.Fr;
        in.Umax = row.Umax;
        in.U2_1 = row.U2_1;
        in.I2_1 = row.I2_1;
        EXPECT_EQ(ProposedSaveName(in), row.name);
    }
    // Puts the language back to Russian so later tests do not inherit English.
    text::SetLanguage(Language::Russian);
}

TEST(DesignFile, AppendsTheSaveExtensionUnlessTheNameHoldsIt) {
    // ".sav" is appended unless the name already contains ".sav" in lower case anywhere. So
    // "a.save" and "x.sav.bak" stay as typed, while "design.SAV" gets the extension added, because
    // the check is case-sensitive.
    const std::pair<const char*, const char*> rows[] = {
        {"", ".sav"},         {"design", "design.sav"}, {"design.SAV", "design.SAV.sav"},
        {"a.save", "a.save"}, {"a.sav", "a.sav"},       {"x.sav.bak", "x.sav.bak"},
    };
    for (const auto& [typed, written] : rows) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(WithSaveExtension(typed), written);
    }
}

}  // namespace
}  // namespace zaverin
