#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli_app.h"
#include "persist/working_folder.h"
#include "templates.h"

namespace {

// Without --dir the data come from the current folder when it holds data files, else from the
// user's working folder, else from the data installed with the program: an installed zaverin-cli
// computes in any folder, as the window does. Nothing is written.
void AddDefaultDataFolder(std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dir") return;
        if (a == "--lang") {
            ++i;  // its value
            continue;
        }
        if (a.empty() || a[0] != '-') break;  // the command: --dir comes before it
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (ec || zaverin::HoldsDataFiles(current)) return;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    const auto folder = zaverin::ChooseDataFolderReadOnly(
        current, zaverin::HomeWorkingFolder(std::getenv("ZAVERIN_HOME"), std::getenv("HOME")),
        zaverin::InstalledDataFolder(ec ? fs::path() : executable, fs::path()));
    if (folder) args.insert(args.begin(), {"--dir", folder->string()});
}

}  // namespace

int main(int argc, char** argv) {
    // ZAVERIN_LANG chooses the language; --lang, which Run takes, overrides it.
    zaverin::res::UseLanguage(
        zaverin::text::LanguageFromEnvironment().value_or(zaverin::text::Language::Russian));
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "zaverin-cli " ZAVERIN_VERSION "\n";
        return 0;
    }
    AddDefaultDataFolder(args);
    return zaverin::cli::Run(args, std::cout, std::cerr);
}
