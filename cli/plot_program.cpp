#include "plot_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "cli_app.h"
#include "text/catalogue.h"

extern char** environ;

namespace zaverin::cli {

namespace {

std::string Shortest(double v) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

std::optional<double> Number(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

}  // namespace

std::vector<std::string> PlotProgramArguments(const PlotRequest& request) {
    const PlotNumbers& n = request.numbers;
    std::vector<std::string> args{Shortest(n.kLlast),
                                  Shortest(n.Qmax),
                                  Shortest(n.fnMin),
                                  Shortest(n.fnMinFinal),
                                  Shortest(n.Mmin),
                                  Shortest(n.Fr),
                                  "-o",
                                  request.output};
    if (!request.size.empty()) {
        args.emplace_back("--size");
        args.push_back(request.size);
    }
    return args;
}

std::optional<PlotRequest> ParsePlotProgramArguments(const std::vector<std::string>& args) {
    if (args.size() != 8 && args.size() != 10) return std::nullopt;
    PlotRequest request;
    double* const numbers[] = {&request.numbers.kLlast, &request.numbers.Qmax,
                               &request.numbers.fnMin,  &request.numbers.fnMinFinal,
                               &request.numbers.Mmin,   &request.numbers.Fr};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        const std::optional<double> v = Number(args[i]);
        if (!v) return std::nullopt;
        *numbers[i] = *v;
    }
    if (args[6] != "-o" || args[7].empty()) return std::nullopt;
    request.output = args[7];
    if (args.size() == 10) {
        if (args[8] != "--size" || args[9].empty()) return std::nullopt;
        request.size = args[9];
    }
    return request;
}

std::filesystem::path PlotProgramFor(const std::filesystem::path& program) {
    if (program.empty()) return {};
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path installed =
        folder.parent_path() / "libexec" / "zaverin" / kPlotProgramName;
    if (::access(installed.c_str(), X_OK) == 0) return installed;
    return folder / kPlotProgramName;
}

std::filesystem::path PlotProgramOfThisOne() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return PlotProgramFor(self);
}

int RunPlotProgram(const std::filesystem::path& program, const PlotRequest& request,
                   std::ostream& err) {
    return RunDrawingProgram(program, PlotProgramArguments(request), err);
}

int RunDrawingProgram(const std::filesystem::path& program, std::vector<std::string> args,
                      std::ostream& err) {
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        err << "zaverin-cli: "
            << text::Fill(text::kCliNoPlotProgram,
                          {program.empty() ? std::string(kPlotProgramName) : program.string()})
            << '\n';
        return kExitUsage;
    }
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        err << "zaverin-cli: " << std::strerror(errno) << '\n';
        return kExitUsage;
    }
    Descriptor readEnd(fds[0]), writeEnd(fds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDERR_FILENO);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    writeEnd.Close();
    if (spawned != 0) {
        err << "zaverin-cli: " << text::Fill(text::kCliCannotStart, {program.string()}) << ": "
            << std::strerror(spawned) << '\n';
        return kExitUsage;
    }

    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = ::read(readEnd.get(), buffer.data(), buffer.size());
        if (got > 0) {
            err.write(buffer.data(), got);
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            err << "zaverin-cli: " << std::strerror(errno) << '\n';
            return kExitUsage;
        }
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    err << "zaverin-cli: "
        << text::Fill(text::kCliKilled, {program.string(), std::to_string(WTERMSIG(status))})
        << '\n';
    return kExitUsage;
}

}  // namespace zaverin::cli
