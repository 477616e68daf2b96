// The shipped data set ("data" in the source tree), in memory or in a fresh folder on disk whose
// system calls a test can make fail.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "persist/file_system.h"
#include "support/faulty_calls.h"
#include "support/temp_folder.h"

namespace zaverin::testing {

// The folder of the shipped data in the source tree.
std::string ShippedDataFolder();

// Every ordinary file of the shipped data, by name.
MemoryFileSystem ShippedData();

// The shipped data in a fresh folder on disk, reached through system calls that can fail.
struct ShippedDataOnDisk {
    TempFolder folder;
    FaultyCalls calls;
    DiskFileSystem fs;

    ShippedDataOnDisk();

    // Every entry of the folder with its bytes (an entry that is not an ordinary file maps to
    // "<not a file>").
    std::map<std::string, std::string> Contents() const;

    // Temporary files of the atomic replacement left in the folder.
    std::vector<std::string> Leftovers() const;
};

}  // namespace zaverin::testing
