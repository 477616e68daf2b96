// The shipped data brought into a working folder: untouched copies follow the new version, the
// user's changes are kept with the new version beside them, the core database gains the shipped
// cores it lacks, each version is dealt with once, and a failed write leaves every file whole.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "persist/checksum_list.h"
#include "persist/file_system.h"
#include "persist/sha256.h"
#include "refdata/data_update.h"
#include "text/text.h"

namespace zaverin {
namespace {

// Core records as the database writes them (Windows-1251, CR LF).
std::string Core(const std::string& name, const std::string& Ae) {
    return "[" + name + "]\r\nAe = " + Ae + "\r\nAn = 100\r\nle = 50\r\nmu = 1800\r\n\r\n";
}

const std::string kWire1 = "[WIRE]\r\nd1 = 0.1\r\n";
const std::string kWire2 = "[WIRE]\r\nd1 = 0.1\r\nd2 = 0.2\r\n";
const std::string kCores1 = Core("E 20/10/6 N87", "32") + Core("E 25/13/7 N87", "52");
// The new version: a value corrected, a core added, one with a Cyrillic name (Windows-1251).
const std::string kCores2 = Core("E 20/10/6 N87", "32.1") + Core("E 25/13/7 N87", "52") +
                            Core("ETD 29/16/10 N87", "76") +
                            Core(
                                "R 10/6/4 2500\xcd\xcc\xd1"
                                "1",
                                "7.8");

std::string Line(const std::string& bytes, const std::string& name) {
    return Sha256Hex(bytes) + "  " + name + "\n";
}

// The installed data of version 2 with its manifest and the history of versions 1 and 2.
struct Shipped {
    MemoryFileSystem installed;
    std::string manifest, history;
    Shipped() {
        installed.files = {{"Wire.txt", kWire2}, {"BaseCores.txt", kCores2}};
        manifest = Line(kCores2, "BaseCores.txt") + Line(kWire2, "Wire.txt");
        history = "# oldest first\n" + Line(kWire1, "Wire.txt") + Line(kCores1, "BaseCores.txt") +
                  Line(kWire2, "Wire.txt") + Line(kCores2, "BaseCores.txt");
    }
    DataUpdate Into(FileSystem& working) {
        return UpdateWorkingFolder(working, installed, manifest, history);
    }
};

TEST(DataUpdate, EachFileFollowsTheShippedVersionUnlessTheUserChangedIt) {
    const std::string myWire = "[WIRE]\r\nd1 = 0.12\r\n";
    const std::string myCores = Core("E 20/10/6 N87", "33") + Core("My core", "10");
    struct Row {
        const char* name;
        std::map<std::string, std::string> before;  // the working folder
        std::map<std::string, std::string> after;   // its data files afterwards
        std::vector<std::string> copied = {}, replaced = {}, written = {}, coresAdded = {};
    };
    const Row rows[] = {
        {"a new folder gets every file",
         {},
         {{"BaseCores.txt", kCores2}, {"Wire.txt", kWire2}},
         {"BaseCores.txt", "Wire.txt"}},
        {"an earlier version nobody changed is replaced",
         {{"BaseCores.txt", kCores1}, {"Wire.txt", kWire1}},
         {{"BaseCores.txt", kCores2}, {"Wire.txt", kWire2}},
         {},
         {"BaseCores.txt", "Wire.txt"}},
        {"the shipped version stays as it is",
         {{"BaseCores.txt", kCores2}, {"Wire.txt", kWire2}},
         {{"BaseCores.txt", kCores2}, {"Wire.txt", kWire2}}},
        {"a file the user changed is kept, the new version beside it",
         {{"BaseCores.txt", kCores2}, {"Wire.txt", myWire}},
         {{"BaseCores.txt", kCores2}, {"Wire.txt", myWire}, {"Wire.txt.new", kWire2}},
         {},
         {},
         {"Wire.txt.new"}},
        {"the user's database keeps its records and gains the shipped cores it lacks, at its end",
         {{"BaseCores.txt", myCores}, {"Wire.txt", kWire2}},
         {{"BaseCores.txt", myCores + Core("E 25/13/7 N87", "52") + Core("ETD 29/16/10 N87", "76") +
                                Core("R 10/6/4 2500\xcd\xcc\xd1"
                                     "1",
                                     "7.8")},
          {"BaseCores.txt.new", kCores2},
          {"Wire.txt", kWire2}},
         {},
         {},
         {"BaseCores.txt.new"},
         {"E 25/13/7 N87", "ETD 29/16/10 N87", "R 10/6/4 2500НМС1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Shipped shipped;
        MemoryFileSystem working;
        working.files = row.before;
        const DataUpdate update = shipped.Into(working);
        EXPECT_EQ(update.copied, row.copied);
        EXPECT_EQ(update.replaced, row.replaced);
        EXPECT_EQ(update.written, row.written);
        EXPECT_EQ(update.coresAdded, row.coresAdded);
        EXPECT_TRUE(working.unlockedWrites.empty()) << "written without the folder's lock";
        std::map<std::string, std::string> data = working.files;
        // The folder records the version it was given of every shipped file.
        EXPECT_EQ(data[kShippedRecordFileName], shipped.manifest);
        data.erase(kShippedRecordFileName);
        EXPECT_EQ(data, row.after);
    }
}

TEST(DataUpdate, OneMessageNamesTheNewVersionsAndTheCoresAdded) {
    DataUpdate update;
    EXPECT_EQ(update.Message(), "");
    update.copied = {"Wire.txt"};
    update.replaced = {"BaseCores.txt"};
    EXPECT_EQ(update.Message(), "") << "nothing of the user's was touched";
    update.written = {"BaseCores.txt.new", "Wire.txt.new"};
    update.coresAdded = {"ETD 29/16/10 N87", "R 10/6/4 2500НМС1"};
    EXPECT_EQ(update.Message(),
              "Установлена новая версия данных программы. Измененные вами файлы оставлены как "
              "есть, а их новые версии записаны рядом: BaseCores.txt.new, Wire.txt.new.\n\n"
              "В конец базы данных сердечников BaseCores.txt добавлены сердечники новой версии "
              "данных: ETD 29/16/10 N87, R 10/6/4 2500НМС1.");
    text::SetLanguage(text::Language::English);
    update.written = {"Wire.txt.new"};
    update.coresAdded.clear();
    EXPECT_EQ(update.Message(),
              "A new version of the program's data is installed. The files you changed are kept "
              "as they are; their new versions are written beside them: Wire.txt.new.");
    text::SetLanguage(text::Language::Russian);
}

TEST(DataUpdate, EachVersionIsDealtWithOnce) {
    Shipped shipped;
    MemoryFileSystem working;
    const std::string myCores = Core("My core", "10");
    working.files = {{"BaseCores.txt", myCores}, {"Wire.txt", "mine"}};
    EXPECT_FALSE(shipped.Into(working).Message().empty());

    // The user reads the message, removes the new versions and a core that came with them.
    working.files.erase("BaseCores.txt.new");
    working.files.erase("Wire.txt.new");
    std::string cores = working.files["BaseCores.txt"];
    cores.erase(cores.find("[ETD 29/16/10 N87]"), Core("ETD 29/16/10 N87", "76").size());
    working.files["BaseCores.txt"] = cores;
    const std::map<std::string, std::string> decided = working.files;
    const DataUpdate again = shipped.Into(working);
    EXPECT_EQ(again.Message(), "");
    EXPECT_EQ(working.files, decided) << "the same version is not offered again";

    // A data file the user deleted comes back, as the program needs it.
    working.files.erase("Wire.txt");
    EXPECT_EQ(shipped.Into(working).copied, std::vector<std::string>{"Wire.txt"});
    EXPECT_EQ(working.files["Wire.txt"], kWire2);

    // The next version is offered again: the user's copy is still not one that was shipped.
    const std::string kCores3 = kCores2 + Core("E 30/15/7 N87", "60");
    shipped.installed.files["BaseCores.txt"] = kCores3;
    shipped.manifest = Line(kCores3, "BaseCores.txt") + Line(kWire2, "Wire.txt");
    shipped.history += Line(kCores3, "BaseCores.txt");
    const DataUpdate next = shipped.Into(working);
    EXPECT_EQ(next.written, std::vector<std::string>{"BaseCores.txt.new"});
    // The core the user deleted comes with the new version as any core the database lacks.
    EXPECT_EQ(next.coresAdded, (std::vector<std::string>{"ETD 29/16/10 N87", "E 30/15/7 N87"}));
}

TEST(DataUpdate, AnInstalledFileThatIsNotWhatWasShippedIsLeftAlone) {
    Shipped shipped;
    shipped.installed.files["Wire.txt"] = "damaged";
    shipped.installed.files.erase("BaseCores.txt");
    MemoryFileSystem working;
    working.files = {{"Wire.txt", kWire1}};
    const DataUpdate update = shipped.Into(working);
    EXPECT_TRUE(update.copied.empty());
    EXPECT_TRUE(update.replaced.empty());
    EXPECT_EQ(working.files["Wire.txt"], kWire1);
    EXPECT_EQ(working.files.count("BaseCores.txt"), 0u);
    // Neither version is recorded as given: a good installation later is followed.
    EXPECT_EQ(working.files.count(kShippedRecordFileName), 0u);
}

TEST(DataUpdate, AFailedWriteLeavesTheFileWholeAndRecordsWhatWasDone) {
    Shipped shipped;
    MemoryFileSystem working;
    working.files = {{"BaseCores.txt", kCores1}, {"Wire.txt", kWire1}};
    working.readOnly = {"Wire.txt"};
    EXPECT_THROW(shipped.Into(working), FileError);
    EXPECT_EQ(working.files["Wire.txt"], kWire1);
    EXPECT_EQ(working.files["BaseCores.txt"], kCores2) << "replaced before the failure";
    EXPECT_EQ(working.files[kShippedRecordFileName], Line(kCores2, "BaseCores.txt"));

    // Once the file can be written, the update finishes what it could not do.
    working.readOnly.clear();
    EXPECT_EQ(shipped.Into(working).replaced, std::vector<std::string>{"Wire.txt"});
    EXPECT_EQ(working.files["Wire.txt"], kWire2);
}

TEST(DataUpdate, AFolderAnotherProgramKeepsLockedIsLeftAsItIs) {
    Shipped shipped;
    MemoryFileSystem working;
    working.files = {{"BaseCores.txt", kCores1}, {"Wire.txt", "mine"}};
    working.lockedElsewhere = true;
    const std::map<std::string, std::string> before = working.files;
    try {
        shipped.Into(working);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.fileName(), "BaseCores.txt");
    }
    EXPECT_EQ(working.files, before);
}

TEST(DataUpdate, ShippedCoresAreAppendedInTheDatabasesOwnEncodingAndOnlyWhereTheyReadBack) {
    struct Row {
        const char* name;
        std::string user, shipped;
        std::string after;
        std::vector<std::string> names;
    };
    const std::string russian = Core(
        "R 10/6/4 2500\xcd\xcc\xd1"
        "1",
        "7.8");  // Windows-1251
    const std::string russianUtf8 = Core("R 10/6/4 2500НМС1", "7.8");
    const std::string mine = Core("Мой E 16 N87", "20");  // a UTF-8 editor saved the file
    const Row rows[] = {
        {"Windows-1251 to Windows-1251",
         Core("A", "1"),
         Core("A", "2") + russian,
         Core("A", "1") + russian,
         {"R 10/6/4 2500НМС1"}},
        {"into a database a UTF-8 editor saved",
         mine,
         russian,
         mine + russianUtf8,
         {"R 10/6/4 2500НМС1"}},
        {"a last line without its end is ended first",
         "[A]\r\nAe = 1",
         Core("B", "2"),
         "[A]\r\nAe = 1\r\n" + Core("B", "2"),
         {"B"}},
        // "E 20/10/6" occurs earlier in the user's "E 20/10/6 N87 old": that core's values
        // would be shown for it.
        {"a name found earlier in the user's text is not appended",
         Core("E 20/10/6 N87 old", "1"),
         Core("E 20/10/6", "2") + Core("Core C", "3"),
         Core("E 20/10/6 N87 old", "1") + Core("Core C", "3"),
         {"Core C"}},
        {"nothing to add", Core("A", "1"), Core("A", "2"), Core("A", "1"), {}},
        // The shipped file in Windows-1251 (its comment no UTF-8) holds "РќРљ 1", whose bytes
        // are the UTF-8 of "НК": appended to a database of plain letters, the whole file would be
        // valid UTF-8 and read as such, the name as "НК 1". Left to the .new file.
        {"a name whose bytes would make the database UTF-8 is not appended",
         Core("A", "1"),
         "; \xd1\xe5\xf0\xe4\xe5\xf7\xed\xe8\xea\xe8\r\n" + Core("\xd0\x9d\xd0\x9a 1", "2") +
             Core("B", "3"),
         Core("A", "1") + Core("B", "3"),
         {"B"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CoresAppended result = AppendMissingCores(row.user, row.shipped);
        EXPECT_EQ(result.bytes, row.after);
        EXPECT_EQ(result.names, row.names);
    }
}

}  // namespace
}  // namespace zaverin
