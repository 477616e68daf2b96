// The working folder's lock: one writer at a time across every program that writes there, a
// writer that cannot have it says so and changes nothing, and the folder keeps no lock file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "support/temp_folder.h"

namespace zaverin {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// Each file system opens the lock file on its own, as two programs do: their locks exclude each
// other even within one process.
TEST(FolderLock, OneWriterAtATimeAndABusyFolderChangesNothing) {
    TempFolder folder;
    folder.Write("Zaverin.ini", "old");
    DiskFileSystem holder(folder.path());
    DiskFileSystem other(folder.path());
    other.SetLockWait(200ms);
    {
        const FolderLock held = holder.LockFolder("Zaverin.ini");
        EXPECT_TRUE(holder.folderLocked());
        {
            const FolderLock again = holder.LockFolder("BaseCores.txt");  // only counts
            WriteTextFile(holder, "Zaverin.ini", "mine");                 // and once more
        }
        EXPECT_TRUE(holder.folderLocked()) << "the inner holds do not let go of the lock";
        try {
            WriteTextFile(other, "Zaverin.ini", "theirs");
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.fileName(), "Zaverin.ini");
            EXPECT_EQ(std::string(error.what()),
                      "Файл «Zaverin.ini» не изменён: другая программа (другое окно Zaverin или "
                      "zaverin-cli) записывает файлы в этой папке дольше 0.2 с. Повторите позже.");
        }
        EXPECT_EQ(folder.Read("Zaverin.ini"), "mine");
        EXPECT_FALSE(other.folderLocked());
    }
    EXPECT_FALSE(holder.folderLocked());
    WriteTextFile(other, "Zaverin.ini", "theirs");
    EXPECT_EQ(folder.Read("Zaverin.ini"), "theirs");
    // The lock file lives only while the lock is held: the pickers and the start-up's cleaning
    // of temporary files never meet it.
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"Zaverin.ini"});
}

// Two writers that each read a number, add one and write it back, at the same time: with the
// lock held across the read and the write no addition is lost.
TEST(FolderLock, ReadModifyReplaceUnderTheLockLosesNoAddition) {
    TempFolder folder;
    folder.Write("Count.txt", "0");
    constexpr int kRounds = 100;
    auto writer = [&] {
        DiskFileSystem fs(folder.path());
        for (int i = 0; i < kRounds; ++i) {
            const FolderLock lock = fs.LockFolder("Count.txt");
            const int count = std::stoi(fs.ReadFile("Count.txt").value_or("0"));
            WriteTextFile(fs, "Count.txt", std::to_string(count + 1));
        }
    };
    std::thread first(writer);
    std::thread second(writer);
    first.join();
    second.join();
    EXPECT_EQ(folder.Read("Count.txt"), std::to_string(2 * kRounds));
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"Count.txt"});
}

// Where no lock file can be made, nothing is written: said as the write itself would say it. A
// link or a folder under the lock file's name is never followed or taken.
TEST(FolderLock, RefusedWhereNoLockFileCanBeMade) {
    TempFolder folder;
    TempFolder elsewhere;
    {
        DiskFileSystem missing(folder.path() / "none");
        try {
            WriteTextFile(missing, "Zaverin.ini", "x");
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Не удалось записать файл «Zaverin.ini»: папка не найдена. Файл на диске не "
                      "изменён.");
        }
    }
    std::filesystem::create_symlink(elsewhere.path() / "taken",
                                    folder.path() / kFolderLockFileName);
    DiskFileSystem fs(folder.path());
    EXPECT_THROW(WriteTextFile(fs, "Zaverin.ini", "x"), FileError);
    EXPECT_TRUE(elsewhere.Entries().empty()) << "the link is not followed";
    std::filesystem::remove(folder.path() / kFolderLockFileName);
    std::filesystem::create_directory(folder.path() / kFolderLockFileName);
    EXPECT_THROW(WriteTextFile(fs, "Zaverin.ini", "x"), FileError);
    EXPECT_EQ(folder.Entries(), std::set<std::string>{kFolderLockFileName});
    EXPECT_FALSE(fs.folderLocked());
}

// A lock file that a writer killed while holding the lock left behind holds no lock: the next
// writer takes it and removes it.
TEST(FolderLock, ALeftLockFileIsTakenOver) {
    TempFolder folder;
    folder.Write(kFolderLockFileName, "");
    DiskFileSystem fs(folder.path());
    fs.SetLockWait(200ms);
    WriteTextFile(fs, "Zaverin.ini", "x");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"Zaverin.ini"});
}

// The file system in memory stands for a folder whose lock another program holds, and tells
// which writes were made without the lock.
TEST(FolderLock, InMemory) {
    MemoryFileSystem fs;
    fs.files["Zaverin.ini"] = "old";
    fs.lockedElsewhere = true;
    EXPECT_THROW(WriteTextFile(fs, "Zaverin.ini", "new"), FileError);
    EXPECT_EQ(fs.files["Zaverin.ini"], "old");
    fs.lockedElsewhere = false;
    WriteTextFile(fs, "Zaverin.ini", "new");
    EXPECT_TRUE(fs.unlockedWrites.empty());
    fs.ReplaceFile("Design.sav", "x");
    fs.RemoveFile("Design.sav");
    EXPECT_EQ(fs.unlockedWrites, (std::vector<std::string>{"Design.sav", "Design.sav"}));
}

TEST(DiskFiles, ExistsForAnythingUnderTheNameAndRemovesFiles) {
    TempFolder folder;
    folder.Write("M1 Maker.txt", "x");
    std::filesystem::create_symlink(folder.path() / "nowhere", folder.path() / "Link.txt");
    std::filesystem::create_directory(folder.path() / "Folder.txt");
    ASSERT_EQ(::mkfifo((folder.path() / "Pipe.txt").c_str(), 0644), 0);
    DiskFileSystem fs(folder.path());
    for (const char* name : {"M1 Maker.txt", "Link.txt", "Folder.txt", "Pipe.txt"}) {
        EXPECT_TRUE(fs.Exists(name)) << name;
    }
    EXPECT_FALSE(fs.Exists("None.txt"));
    fs.RemoveFile("M1 Maker.txt");
    EXPECT_FALSE(fs.Exists("M1 Maker.txt"));
    fs.RemoveFile("M1 Maker.txt");  // already gone: nothing to take back
    try {
        fs.RemoveFile("Folder.txt");
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Не удалось удалить файл «Folder.txt»: под этим именем находится папка.");
    }
}

}  // namespace
}  // namespace zaverin
