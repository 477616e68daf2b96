/*
 * Reads the shipped data folder into a MemoryFileSystem, copies it into a fresh TempFolder reached
 * through FaultyCalls, and reads that folder back so tests can compare its bytes and find
 * temporary files left behind.
 */
#include "support/shipped_data.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zaverin::testing {

std::string ShippedDataFolder() {
    // ZAVERIN_SOURCE_DIR comes from the build as a string literal.
    return std::string(ZAVERIN_SOURCE_DIR) + "/data";
}

MemoryFileSystem ShippedData() {
    MemoryFileSystem fs;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedDataFolder())) {
        // Subfolders and other entries that are not ordinary files are skipped. Files are read in
        // binary, so their line ends stay as they are.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        fs.files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return fs;
}

// Members start in declaration order, so folder and calls exist before fs takes the folder's path
// and the address of calls.
ShippedDataOnDisk::ShippedDataOnDisk() : fs(folder.path(), &calls) {
    for (const auto& [name, bytes] : ShippedData().files) folder.Write(name, bytes);
}

std::map<std::string, std::string> ShippedDataOnDisk::Contents() const {
    std::map<std::string, std::string> contents;
    for (const std::string& name : folder.Entries()) {
        contents[name] = std::filesystem::is_regular_file(folder.path() / name)
                             ? folder.Read(name)
                             : std::string("<not a file>");
    }
    return contents;
}

std::vector<std::string> ShippedDataOnDisk::Leftovers() const {
    std::vector<std::string> names;
    for (const std::string& name : folder.Entries()) {
        // ".zaverin-PID-N.tmp"; the folder's record of the shipped data is no temporary file.
        const bool temporary = name.rfind(".zaverin-", 0) == 0 && name.size() > 4 &&
                               name.compare(name.size() - 4, 4, ".tmp") == 0;
        if (temporary) names.push_back(name);
    }
    return names;
}

}  // namespace zaverin::testing
