#include "persist/working_folder.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace zaverin {

namespace fs = std::filesystem;

bool HoldsDataFiles(const fs::path& folder) {
    std::error_code ec;
    for (const char* name : {"BaseCores.txt", "Materials.txt"}) {
        if (fs::is_regular_file(folder / name, ec)) return true;
    }
    return false;
}

std::optional<fs::path> HomeWorkingFolder(const char* zaverinHome, const char* home) {
    if (zaverinHome && *zaverinHome) return fs::path(zaverinHome);
    if (home && *home) return fs::path(home) / "Zaverin";
    return std::nullopt;
}

std::optional<fs::path> InstalledDataFolder(const fs::path& executable, const fs::path& builtIn) {
    std::error_code ec;
    if (!executable.empty()) {
        const fs::path installed =
            executable.parent_path().parent_path() / "share" / "zaverin" / "data";
        if (HoldsDataFiles(installed)) return installed;
    }
    if (!builtIn.empty() && HoldsDataFiles(builtIn)) return builtIn;
    return std::nullopt;
}

ShippedLists ShippedListsBeside(const fs::path& data) {
    const fs::path share = data.parent_path();
    return {share / kShippedManifestFileName, share / kShippedHistoryFileName};
}

std::vector<std::string> FillWorkingFolder(const fs::path& folder, const fs::path& data) {
    fs::create_directories(folder);
    std::vector<fs::directory_entry> entries(fs::directory_iterator(data), {});
    std::sort(entries.begin(), entries.end());  // a reproducible order of copies and report
    std::vector<std::string> copied;
    for (const fs::directory_entry& entry : entries) {
        std::error_code ec;
        if (!entry.is_regular_file(ec)) continue;
        const fs::path name = entry.path().filename();
        if (name.string().starts_with('.')) continue;
        const fs::path target = folder / name;
        // symlink_status: a dangling link or a folder under the name still counts as the user's.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        const fs::path partial = folder / (".zaverin-copy-" + name.string());
        fs::copy_file(entry.path(), partial, fs::copy_options::overwrite_existing);
        fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::others_read);
        fs::rename(partial, target);
        copied.push_back(name.string());
    }
    return copied;
}

WorkingFolderChoice ChooseWorkingFolder(const fs::path& current,
                                        const std::optional<fs::path>& homeFolder,
                                        const std::optional<fs::path>& data) {
    if (HoldsDataFiles(current)) return {current, {}};
    if (!homeFolder) {
        throw std::runtime_error("no home folder: set HOME or ZAVERIN_HOME");
    }
    WorkingFolderChoice choice{*homeFolder, {}, true};
    if (data) {
        choice.copied = FillWorkingFolder(*homeFolder, *data);
    } else {
        fs::create_directories(*homeFolder);
    }
    return choice;
}

std::optional<fs::path> ChooseDataFolderReadOnly(const fs::path& current,
                                                 const std::optional<fs::path>& homeFolder,
                                                 const std::optional<fs::path>& data) {
    if (HoldsDataFiles(current)) return current;
    if (homeFolder && HoldsDataFiles(*homeFolder)) return homeFolder;
    return data;
}

}  // namespace zaverin
