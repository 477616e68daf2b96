#include "persist/working_folder.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zaverin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(WorkingFolder, HomeFolderFromTheEnvironment) {
    EXPECT_EQ(HomeWorkingFolder("/z", "/home/u"), fs::path("/z"));
    EXPECT_EQ(HomeWorkingFolder("", "/home/u"), fs::path("/home/u/Zaverin"));
    EXPECT_EQ(HomeWorkingFolder(nullptr, "/home/u"), fs::path("/home/u/Zaverin"));
    EXPECT_EQ(HomeWorkingFolder(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(HomeWorkingFolder(nullptr, ""), std::nullopt);
}

TEST(WorkingFolder, AFolderWithDataFilesIsUsedAsItIs) {
    TempFolder current, home, data;
    data.Write("BaseCores.txt", "shipped");
    data.Write("Wire.txt", "shipped");
    for (const char* name : {"BaseCores.txt", "Materials.txt"}) {
        TempFolder here;
        here.Write(name, "mine");
        const WorkingFolderChoice choice =
            ChooseWorkingFolder(here.path(), home.path() / "Zaverin", data.path());
        EXPECT_EQ(choice.folder, here.path()) << name;
        EXPECT_TRUE(choice.copied.empty());
        EXPECT_FALSE(choice.home) << "a folder of the user's own: never updated";
        EXPECT_FALSE(fs::exists(home.path() / "Zaverin")) << "nothing made elsewhere";
    }
}

TEST(WorkingFolder, FirstStartFillsTheHomeFolderAndNeverOverwrites) {
    TempFolder current, home, data;
    data.Write("BaseCores.txt", "shipped cores");
    data.Write("Materials.txt", "shipped list");
    data.Write("ReadMe.txt", "shipped help");
    fs::create_directories(data.path() / "folder");
    // A hidden file (a repository's .gitattributes) is no data file.
    data.Write(".gitattributes", "* -text");
    current.Write("BaseCores.txt.bak", "not a data file by name");
    const fs::path work = home.path() / "Zaverin";

    WorkingFolderChoice first = ChooseWorkingFolder(current.path(), work, data.path());
    EXPECT_EQ(first.folder, work);
    EXPECT_TRUE(first.home);
    EXPECT_EQ(first.copied.size(), 3u);
    EXPECT_FALSE(fs::exists(work / "folder"));
    EXPECT_FALSE(fs::exists(work / ".gitattributes"));

    // The user edits a file and deletes another; a new data file arrives with an update.
    std::ofstream(work / "BaseCores.txt", std::ios::binary) << "my cores";
    fs::remove(work / "ReadMe.txt");
    data.Write("Wire.txt", "new wires");
    WorkingFolderChoice second = ChooseWorkingFolder(current.path(), work, data.path());
    EXPECT_EQ(second.copied, (std::vector<std::string>{"ReadMe.txt", "Wire.txt"}))
        << "only what is missing";
    auto read = [&](const char* name) {
        std::ifstream in(work / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read("BaseCores.txt"), "my cores");
    EXPECT_EQ(read("Wire.txt"), "new wires");
    for (const fs::directory_entry& e : fs::directory_iterator(work)) {
        EXPECT_EQ(e.path().filename().string().rfind(".zaverin-copy-", 0), std::string::npos)
            << "no partial copy left";
    }
}

TEST(WorkingFolder, WithoutDataOrHome) {
    TempFolder current, home;
    const WorkingFolderChoice choice =
        ChooseWorkingFolder(current.path(), home.path() / "a" / "b", std::nullopt);
    EXPECT_TRUE(fs::is_directory(home.path() / "a" / "b"));
    EXPECT_THROW(ChooseWorkingFolder(current.path(), std::nullopt, std::nullopt),
                 std::runtime_error);
    // A file where the folder should be: the failure is reported, not ignored.
    std::ofstream(home.path() / "file") << "x";
    TempFolder data;
    data.Write("BaseCores.txt", "x");
    EXPECT_THROW(ChooseWorkingFolder(current.path(), home.path() / "file", data.path()),
                 fs::filesystem_error);
}

TEST(WorkingFolder, CommandLineReadsWithoutWriting) {
    TempFolder current, home, data;
    data.Write("Materials.txt", "x");
    const fs::path work = home.path() / "Zaverin";
    EXPECT_EQ(ChooseDataFolderReadOnly(current.path(), work, data.path()), data.path());
    EXPECT_FALSE(fs::exists(work));
    fs::create_directories(work);
    std::ofstream(work / "Materials.txt") << "x";
    EXPECT_EQ(ChooseDataFolderReadOnly(current.path(), work, data.path()), work);
    current.Write("BaseCores.txt", "x");
    EXPECT_EQ(ChooseDataFolderReadOnly(current.path(), work, data.path()), current.path());
    TempFolder empty;
    EXPECT_EQ(ChooseDataFolderReadOnly(empty.path(), std::nullopt, std::nullopt), std::nullopt);
}

TEST(WorkingFolder, InstalledDataBesideTheProgram) {
    TempFolder prefix, built;
    fs::create_directories(prefix.path() / "bin");
    const fs::path exe = prefix.path() / "bin" / "zaverin";
    EXPECT_EQ(InstalledDataFolder(exe, built.path()), std::nullopt);
    built.Write("BaseCores.txt", "x");
    EXPECT_EQ(InstalledDataFolder(exe, built.path()), built.path());
    const fs::path installed = prefix.path() / "share" / "zaverin" / "data";
    fs::create_directories(installed);
    std::ofstream(installed / "BaseCores.txt") << "x";
    EXPECT_EQ(InstalledDataFolder(exe, built.path()), installed);
}

}  // namespace
}  // namespace zaverin
