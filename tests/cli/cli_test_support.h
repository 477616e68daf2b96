// What the command line's tests share: a copy of the shipped data and a run of zaverin-cli.
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_app.h"
#include "support/shipped_data.h"

namespace zaverin::cli_test {

namespace fs = std::filesystem;

// A copy of the shipped data in a folder of its own, removed afterwards.
class DataFolder {
  public:
    const fs::path& path() const { return data_.folder.path(); }

    // Every file's bytes, to prove that nothing was written.
    std::map<std::string, std::string> Snapshot() const { return data_.Contents(); }

  private:
    testing::ShippedDataOnDisk data_;
};

struct RunResult {
    int status;
    std::string out;
    std::string err;

    // The value of a "key\t= value" line, or "<absent>".
    std::string Value(const std::string& key) const {
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind(key + "\t= ", 0) == 0) return line.substr(key.size() + 3);
        }
        return "<absent>";
    }
};

inline RunResult RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = cli::Run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace zaverin::cli_test
