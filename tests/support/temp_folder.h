// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace zaverin::testing {

// Creates a uniquely named folder under the system temporary directory and removes it, with
// everything inside, when destroyed; Write, Read and Entries work on entries by name within it.
class TempFolder {
  public:
    TempFolder() {
        // The process id and a counter keep folders distinct within one process and between
        // concurrent test processes.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("zaverin-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Clears a folder left behind by an earlier process that had the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing.
        std::filesystem::remove_all(path_, ignored);
    }
    // Not copyable, so no two objects remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when Write returns.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        // A missing file reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names of everything in the folder, hidden files included.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace zaverin::testing
