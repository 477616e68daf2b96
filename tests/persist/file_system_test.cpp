#include "persist/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <limits>
#include <set>
#include <string>

#include "support/faulty_calls.h"
#include "support/temp_folder.h"

namespace zaverin {
namespace {

using testing::Fault;
using testing::FaultStep;
using testing::FaultyCalls;
using testing::TempFolder;

const std::string kOld = "[INI_DATA]\r\ncore\t= E 40/16/12\r\n";
const std::string kNew(200000, 'x');

TEST(AtomicReplace, AFailureAtAnyStepLeavesTheOldFileWholeAndNoTemporaryFile) {
    struct Row {
        const char* name;
        FaultStep step;
        bool fileExisted;
    } rows[] = {
        {"creating the temporary file", FaultStep::OpenTemporary, true},
        {"the first write", FaultStep::Write, true},
        {"a write cut short, then failing", FaultStep::ShortWrite, true},
        {"flushing to the disk", FaultStep::Fsync, true},
        {"closing", FaultStep::Close, true},
        {"renaming over the target", FaultStep::Rename, true},
        {"renaming, when there was no file yet", FaultStep::Rename, false},
        {"a write cut short, when there was no file yet", FaultStep::ShortWrite, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        if (row.fileExisted) folder.Write("Design.sav", kOld);
        FaultyCalls calls(Fault{row.step, ENOSPC});
        DiskFileSystem fs(folder.path(), &calls);
        try {
            fs.ReplaceFile("Design.sav", kNew);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.fileName(), "Design.sav");
            EXPECT_EQ(std::string(e.what()),
                      "Не удалось записать файл «Design.sav»: на диске нет места. Файл на диске "
                      "не изменён.");
        }
        if (row.fileExisted) {
            EXPECT_EQ(folder.Entries(), std::set<std::string>{"Design.sav"});
            EXPECT_EQ(folder.Read("Design.sav"), kOld);
        } else {
            EXPECT_TRUE(folder.Entries().empty());
        }
    }
}

TEST(AtomicReplace, WritesNewAndReplacedFilesWholeKeepingPermissions) {
    TempFolder folder;
    DiskFileSystem fs(folder.path());
    fs.ReplaceFile("Zaverin.ini", kOld);
    EXPECT_EQ(folder.Read("Zaverin.ini"), kOld);

    std::filesystem::permissions(folder.path() / "Zaverin.ini",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read);
    fs.ReplaceFile("Zaverin.ini", kNew);
    EXPECT_EQ(folder.Read("Zaverin.ini"), kNew);
    EXPECT_EQ(std::filesystem::status(folder.path() / "Zaverin.ini").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    fs.ReplaceFile("Zaverin.ini", "");
    EXPECT_EQ(folder.Read("Zaverin.ini"), "");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"Zaverin.ini"});
}

TEST(AtomicReplace, RefusesWhereNothingCanBeWritten) {
    // A folder that is a regular file stops every write, even for root.
    TempFolder folder;
    folder.Write("plain", "not a folder");
    DiskFileSystem inFile(folder.path() / "plain");
    EXPECT_THROW(inFile.ReplaceFile("Design.sav", kOld), FileError);
    EXPECT_EQ(folder.Read("plain"), "not a folder");

    // A write-protected design file stays as it is.
    folder.Write("Design.sav", kOld);
    // Every file write-protected, as permission bits would make it for a user other than root.
    FaultyCalls calls(Fault{FaultStep::TargetProtected, EACCES});
    DiskFileSystem protectedFs(folder.path(), &calls);
    try {
        protectedFs.ReplaceFile("Design.sav", kNew);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("«Design.sav» защищён от записи"), std::string::npos);
    }
    EXPECT_EQ(folder.Read("Design.sav"), kOld);
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Design.sav", "plain"}));
}

TEST(DiskRead, ReadsWholeFilesAndTellsMissingFromUnreadable) {
    TempFolder folder;
    const std::string bytes("Mat1 = N87\r\n\0tail\xC0\xFF", 20);
    folder.Write("Materials.txt", bytes);
    DiskFileSystem fs(folder.path());

    EXPECT_EQ(fs.ReadFile("Materials.txt"), bytes);
    EXPECT_EQ(fs.ReadFile("Missing.txt"), std::nullopt);
    EXPECT_EQ(fs.ReadFile("Missing/Wire.txt"), std::nullopt);

    FaultyCalls calls(Fault{FaultStep::Read, EIO});
    DiskFileSystem failing(folder.path(), &calls);
    // Every open of an existing file fails, as without read permission for a user other than root.
    FaultyCalls unreadableCalls(Fault{FaultStep::OpenExisting, EACCES});
    DiskFileSystem unreadable(folder.path(), &unreadableCalls);
    struct Row {
        const char* name;
        DiskFileSystem* fs;
        const char* message;
    } rows[] = {
        {"a read that fails", &failing,
         "Ошибка чтения файла «Materials.txt»: ошибка ввода-вывода."},
        {"a file without read permission", &unreadable,
         "Ошибка чтения файла «Materials.txt»: нет прав доступа."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.fs->ReadFile("Materials.txt");
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.fileName(), "Materials.txt");
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

// A named pipe, a device or a folder under a data file's name is refused at once as "not a
// regular file": opening a pipe for reading would otherwise wait for a writer for ever.
TEST(DiskRead, RefusesWhatIsNoRegularFileWithoutWaiting) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder.path() / "Pipe.txt").c_str(), 0644), 0);
    std::filesystem::create_directory(folder.path() / "Folder.txt");
    std::filesystem::create_symlink("/dev/null", folder.path() / "Device.txt");
    DiskFileSystem fs(folder.path());
    for (const char* name : {"Pipe.txt", "Folder.txt", "Device.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs.CanOpenForRead(name));
        EXPECT_FALSE(fs.CanOpenForReadWrite(name));
        try {
            fs.ReadFile(name);
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "Файл «" + std::string(name) +
                                                 "» не удается прочитать: это не обычный файл "
                                                 "(папка, канал или устройство).");
        }
    }
}

// Through a symbolic link the file it points to is replaced, keeping its permission bits; the
// link stays a link, and every other link to the same file sees the new content.
TEST(AtomicReplace, ReplacesTheFileALinkPointsTo) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "shared");
    folder.Write("shared/BaseCores.txt", kOld);
    ::chmod((folder.path() / "shared/BaseCores.txt").c_str(), 0640);
    std::filesystem::create_symlink("shared/BaseCores.txt", folder.path() / "BaseCores.txt");
    std::filesystem::create_symlink("BaseCores.txt", folder.path() / "Chain.txt");
    DiskFileSystem fs(folder.path());
    for (const char* name : {"BaseCores.txt", "Chain.txt"}) {
        SCOPED_TRACE(name);
        const std::string bytes = std::string("new content of ") + name;
        fs.ReplaceFile(name, bytes);
        EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "BaseCores.txt"));
        EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "Chain.txt"));
        EXPECT_EQ(folder.Read("shared/BaseCores.txt"), bytes);
        struct stat status {};
        ASSERT_EQ(::stat((folder.path() / "shared/BaseCores.txt").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"BaseCores.txt", "Chain.txt", "shared"}));
    EXPECT_EQ(std::filesystem::directory_iterator(folder.path() / "shared")->path().filename(),
              "BaseCores.txt");
}

TEST(TemporaryFiles, KnowsOnlyTheNamesTheAtomicReplaceMakes) {
    EXPECT_EQ(TemporaryFileProcess(".zaverin-123-4.tmp"), 123);
    for (const char* name : {"zaverin-123-4.tmp", ".zaverin-123.tmp", ".zaverin--4.tmp",
                             ".zaverin-12a-4.tmp", ".zaverin-123-4.tmp.bak", ".zaverin-0-1.tmp",
                             ".zaverin-123-.tmp", "Zaverin.ini", ".zaverin-1-2-3.tmp"}) {
        EXPECT_EQ(TemporaryFileProcess(name), std::nullopt) << name;
    }
}

// Start-up removes what a replace killed halfway left behind, and only that: a file of a process
// that may still be writing it stays.
TEST(TemporaryFiles, StaleOnesAreRemovedAndNothingElse) {
    TempFolder folder;
    const std::string gone = std::to_string(std::numeric_limits<int>::max());  // never a pid
    const std::string alive = std::to_string(::getpid());
    const auto hoursAgo = [&](const std::string& name, int hours) {
        folder.Write(name, "partial");
        std::filesystem::last_write_time(
            folder.path() / name,
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours));
    };
    hoursAgo(".zaverin-" + gone + "-1.tmp", 1);       // process gone, quiet for an hour: stale
    folder.Write(".zaverin-" + gone + "-2.tmp", "");  // process gone, written just now: kept
    hoursAgo(".zaverin-" + alive + "-3.tmp", 1);      // its process runs: kept
    hoursAgo(".zaverin-" + alive + "-4.tmp", 25);     // unchanged for a day: stale
    hoursAgo("zaverin-" + gone + "-5.tmp", 48);       // not a name the replace makes: kept
    hoursAgo(".zaverin-" + gone + "-6.tmp.sav", 48);
    std::filesystem::create_directory(folder.path() / (".zaverin-" + gone + "-7.tmp"));
    std::filesystem::last_write_time(
        folder.path() / (".zaverin-" + gone + "-7.tmp"),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    DiskFileSystem(folder.path()).RemoveStaleTemporaryFiles();
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{
                                    ".zaverin-" + gone + "-2.tmp", ".zaverin-" + alive + "-3.tmp",
                                    "zaverin-" + gone + "-5.tmp", ".zaverin-" + gone + "-6.tmp.sav",
                                    ".zaverin-" + gone + "-7.tmp"}));
}

TEST(DiskRead, RefusesAFileBeyondTheSizeBound) {
    TempFolder folder;
    { std::ofstream(folder.path() / "BaseCores.txt") << ""; }
    std::filesystem::resize_file(folder.path() / "BaseCores.txt", kMaxFileSize + 1);  // sparse
    DiskFileSystem fs(folder.path());
    try {
        fs.ReadFile("BaseCores.txt");
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Файл «BaseCores.txt» слишком велик (67108865 байт): допускается не более 64 "
                  "МБ.");
    }
    std::filesystem::resize_file(folder.path() / "BaseCores.txt", kMaxFileSize);
    EXPECT_EQ(fs.ReadFile("BaseCores.txt")->size(), kMaxFileSize);
}

TEST(DiskOpen, TellsWhatCanBeOpenedForReadingAndForWriting) {
    TempFolder folder;
    folder.Write("BaseCores.txt", "[E 20 N87]\r\n");
    std::filesystem::create_directory(folder.path() / "Folder.txt");
    DiskFileSystem fs(folder.path());
    FaultyCalls calls(Fault{FaultStep::OpenReadWrite, EACCES});
    DiskFileSystem readOnly(folder.path(), &calls);
    struct Row {
        const char* name;
        DiskFileSystem* fs;
        const char* file;
        bool read, readWrite;
    } rows[] = {
        {"a file", &fs, "BaseCores.txt", true, true},
        {"a missing file", &fs, "Missing.txt", false, false},
        {"a folder", &fs, "Folder.txt", false, false},
        {"a file that refuses writing", &readOnly, "BaseCores.txt", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.fs->CanOpenForRead(row.file), row.read);
        EXPECT_EQ(row.fs->CanOpenForReadWrite(row.file), row.readWrite);
    }
}

TEST(DiskList, ListsOrdinaryFilesByExtensionIgnoringCase) {
    TempFolder folder;
    for (const char* name : {"b.sav", "A.SAV", "Zaverin.ini", "x.save", "notes.txt", ".sav"}) {
        folder.Write(name, "");
    }
    std::filesystem::create_directory(folder.path() / "folder.sav");
    DiskFileSystem fs(folder.path());
    EXPECT_EQ(fs.ListFiles("*.sav"), (std::vector<std::string>{".sav", "A.SAV", "b.sav"}));
    EXPECT_EQ(fs.ListFiles("*.ini"), std::vector<std::string>{"Zaverin.ini"});
    EXPECT_TRUE(DiskFileSystem(folder.path() / "missing").ListFiles("*.sav").empty());
}

}  // namespace
}  // namespace zaverin
