// zaverin-cli run as a program of its own, as a user or a script runs it beside the window: for
// the tests of several programs writing one working folder at once. Also the MAS data files such
// tests import from, one distinct core and material per round.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace zaverin::cli_test {

// zaverin-cli of this build.
inline std::filesystem::path CliProgram() {
    return ZAVERIN_CLI_PROGRAM;
}

// Runs zaverin-cli with `args` to its end; standard output is dropped, standard error appended to
// `log`. The exit status, or -1 when it did not exit by itself.
inline int RunCliProgram(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<std::string> all = {CliProgram().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The name of the ring of round `n` ("R 20/10/<n>") and of the material ("T<n>", made by "Lab").
inline std::string RoundShape(int n) {
    return "R 20/10/" + std::to_string(n);
}
inline std::string RoundMaterial(int n) {
    return "T" + std::to_string(n);
}

// MAS shapes (rings of one height per round) and materials (one per round) for rounds 1..count,
// and the material "M1" the cores are made of.
inline void WriteRoundData(const std::filesystem::path& shapes,
                           const std::filesystem::path& materials, int count) {
    std::ofstream s(shapes, std::ios::binary);
    std::ofstream m(materials, std::ios::binary);
    const std::string material =
        R"(, "permeability": {"initial": [{"temperature": 25, "value": 2000.0}]},)"
        R"( "saturation": [{"magneticFluxDensity": 0.4, "temperature": 100}],)"
        R"( "volumetricLosses": {"default": [{"method": "steinmetz", "ranges": [{"k": 2.0,)"
        R"( "alpha": 1.2, "beta": 2.5, "minimumFrequency": 1, "maximumFrequency": 500000}]}]}})";
    m << R"({"name": "M1", "manufacturerInfo": {"name": "Maker"})" << material << '\n';
    for (int n = 1; n <= count; ++n) {
        s << R"({"type": "standard", "family": "t", "name": ")" << RoundShape(n)
          << R"(", "dimensions": {"A": 0.020, "B": 0.010, "C": )" << 0.001 + n * 0.0001 << "}}\n";
        m << R"({"name": ")" << RoundMaterial(n) << R"(", "manufacturerInfo": {"name": "Lab"})"
          << material << '\n';
    }
}

}  // namespace zaverin::cli_test
