// Where the program works: the folder whose data files it reads and where it keeps its designs.
// A folder that already holds data files is used as it is; otherwise the program works in its
// own folder in the user's home, filled from the data installed with the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zaverin {

// Whether `folder` holds the program's data files (the core database or the materials list as
// ordinary files).
bool HoldsDataFiles(const std::filesystem::path& folder);

// The working folder used when the current one holds no data: $ZAVERIN_HOME when set and not
// empty, otherwise ~/Zaverin. nullopt when neither that variable nor HOME is set.
std::optional<std::filesystem::path> HomeWorkingFolder(const char* zaverinHome, const char* home);

// The folder of the data shipped with the program: <prefix>/share/zaverin/data beside the
// executable's <prefix>/bin, else `builtIn` (the source tree's data of a program run from its
// build folder) when it holds data files. nullopt when neither exists.
std::optional<std::filesystem::path> InstalledDataFolder(const std::filesystem::path& executable,
                                                         const std::filesystem::path& builtIn);

// The lists that describe the installed data, beside its folder in <prefix>/share/zaverin: the
// manifest (each shipped file with its checksum) and the history (the checksums of every version
// of them ever shipped). See UpdateWorkingFolder.
struct ShippedLists {
    std::filesystem::path manifest;
    std::filesystem::path history;
};
inline constexpr const char* kShippedManifestFileName = "data.sha256";
inline constexpr const char* kShippedHistoryFileName = "data-history.sha256";
ShippedLists ShippedListsBeside(const std::filesystem::path& data);

struct WorkingFolderChoice {
    std::filesystem::path folder;
    std::vector<std::string> copied;  // data files copied into it, by name
    bool home = false;                // the home working folder, kept up with the shipped data
};

// Creates `folder` when needed and copies into it every ordinary file of `data` that it does not
// already hold (a file there under that name, whatever it holds, is never replaced here). Hidden
// files (a name starting with ".") are no data files and are not copied. Each copy is written
// beside its final name and renamed into place, so an interrupted copy never leaves a partial
// data file. Throws std::filesystem::filesystem_error when the folder cannot be made or a file
// cannot be copied.
std::vector<std::string> FillWorkingFolder(const std::filesystem::path& folder,
                                           const std::filesystem::path& data);

// The whole choice for the window program: `current` when it holds data files; else the home
// working folder, filled from `data` (when known). Throws as FillWorkingFolder does, and
// std::runtime_error when there is no home folder to work in.
WorkingFolderChoice ChooseWorkingFolder(const std::filesystem::path& current,
                                        const std::optional<std::filesystem::path>& homeFolder,
                                        const std::optional<std::filesystem::path>& data);

// The data folder for the command line, which never writes: `current` when it holds data files,
// else the home working folder when it does, else the installed data. nullopt: none of them.
std::optional<std::filesystem::path> ChooseDataFolderReadOnly(
    const std::filesystem::path& current, const std::optional<std::filesystem::path>& homeFolder,
    const std::optional<std::filesystem::path>& data);

}  // namespace zaverin
