#include "persist/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <thread>

#include "text/catalogue.h"

namespace zaverin {

namespace {

// The reason of a failed system call, in the user's language for the common cases.
std::string Reason(int error) {
    switch (error) {
        case ENOSPC:
            return text::kReasonNoSpace;
        case EDQUOT:
            return text::kReasonQuota;
        case EACCES:
        case EPERM:
            return text::kReasonAccess;
        case EROFS:
            return text::kReasonReadOnly;
        case ENOENT:
            return text::kReasonNoFolder;
        case ENOTDIR:
            return text::kReasonNotFolder;
        case EISDIR:
            return text::kReasonIsFolder;
        case ENAMETOOLONG:
            return text::kReasonNameTooLong;
        case EIO:
            return text::kReasonIo;
        case 0:
            return text::kReasonInterrupted;
        default:
            return std::strerror(error);
    }
}

[[noreturn]] void ThrowReadError(const std::string& name, int error) {
    throw FileError(name, text::Fill(text::kReadErrorMessage, {name, Reason(error)}));
}

[[noreturn]] void ThrowNotRegular(const std::string& name) {
    throw FileError(name, text::Fill(text::kNotRegularFileMessage, {name}));
}

[[noreturn]] void ThrowWriteError(const std::string& name, int error) {
    throw FileError(name, text::Fill(text::kWriteErrorMessage, {name, Reason(error)}));
}

// The file a path names after following its symbolic links (a bounded number of them, as the
// system does); the path itself when it is no link or a link cannot be read.
std::string ResolveLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) break;
        std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec) break;
        path = (to.is_absolute() ? to : std::filesystem::path(path).parent_path() / to).string();
    }
    return path;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

SystemCalls& RealSystemCalls() {
    static SystemCalls calls;
    return calls;
}

// Seconds as the messages show them: whole ones without decimals.
std::string Seconds(std::chrono::milliseconds wait) {
    const long long ms = wait.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000);
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(ms) / 1000,
                           std::chars_format::fixed, 1);
    return std::string(buffer, r.ptr);
}

}  // namespace

FileError::FileError(std::string fileName, const std::string& message)
    : std::runtime_error(message), fileName_(std::move(fileName)) {}

FileError FolderBusyError(const std::string& fileName, std::chrono::milliseconds waited) {
    return FileError(fileName, text::Fill(text::kFolderBusyMessage, {fileName, Seconds(waited)}));
}

// --- The working folder's lock ----------------------------------------------------------------

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fs_ = other.fs_;
        other.fs_ = nullptr;
    }
    return *this;
}

void FolderLock::Release() noexcept {
    if (fs_ == nullptr) return;
    if (--fs_->lockDepth_ == 0) fs_->ReleaseFolderLock();
    fs_ = nullptr;
}

FolderLock FileSystem::LockFolder(const std::string& fileName) {
    if (lockDepth_ == 0) AcquireFolderLock(fileName);
    ++lockDepth_;
    return FolderLock(this);
}

void FileSystem::RemoveFile(const std::string& name) {
    throw FileError(name, text::Fill(text::kRemoveErrorMessage, {name, Reason(EPERM)}));
}

void CheckFileSize(const std::string& name, std::size_t size) {
    if (size > kMaxFileSize) {
        throw FileError(name, text::Fill(text::kFileTooLargeMessage,
                                         {name, std::to_string(size),
                                          std::to_string(kMaxFileSize / (1024 * 1024))}));
    }
}

void CheckTextContent(const std::string& name, std::string_view bytes) {
    const bool utf16 = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                             (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
    if (utf16) {
        throw FileError(name, text::Fill(text::kUtf16FileMessage, {name}));
    }
    if (bytes.find('\0') != std::string_view::npos) {
        throw FileError(name, text::Fill(text::kBinaryFileMessage, {name}));
    }
}

std::optional<long> TemporaryFileProcess(std::string_view name) {
    constexpr std::string_view kHead = ".zaverin-";
    constexpr std::string_view kTail = ".tmp";
    if (name.size() <= kHead.size() + kTail.size() || name.substr(0, kHead.size()) != kHead ||
        name.substr(name.size() - kTail.size()) != kTail) {
        return std::nullopt;
    }
    const std::string_view middle =
        name.substr(kHead.size(), name.size() - kHead.size() - kTail.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size()) {
        return std::nullopt;
    }
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(middle.substr(0, dash)) || !digits(middle.substr(dash + 1))) return std::nullopt;
    long pid = 0;
    auto r = std::from_chars(middle.data(), middle.data() + dash, pid);
    if (r.ec != std::errc() || pid <= 0) return std::nullopt;
    return pid;
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    if (pattern.empty() || pattern.front() != '*') return name == pattern;
    std::string_view suffix = pattern.substr(1);
    if (name.size() < suffix.size()) return false;
    std::string_view tail = name.substr(name.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// --- The real system calls --------------------------------------------------------------------

int SystemCalls::Open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}
int SystemCalls::Fstat(int fd, struct stat* status) {
    return ::fstat(fd, status);
}
ssize_t SystemCalls::Read(int fd, void* buffer, std::size_t count) {
    return ::read(fd, buffer, count);
}
ssize_t SystemCalls::Write(int fd, const void* data, std::size_t count) {
    return ::write(fd, data, count);
}
int SystemCalls::Fsync(int fd) {
    return ::fsync(fd);
}
int SystemCalls::Close(int fd) {
    return ::close(fd);
}
int SystemCalls::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int SystemCalls::Unlink(const std::string& path) {
    return ::unlink(path.c_str());
}
int SystemCalls::Access(const std::string& path, int mode) {
    return ::access(path.c_str(), mode);
}

// --- Disk -------------------------------------------------------------------------------------

DiskFileSystem::DiskFileSystem(std::filesystem::path folder, SystemCalls* calls)
    : folder_(std::move(folder)), calls_(calls ? calls : &RealSystemCalls()) {}

std::string DiskFileSystem::PathOf(const std::string& name) const {
    return (folder_ / std::filesystem::path(name)).string();
}

bool DiskFileSystem::CanOpen(const std::string& name, int flags) {
    // Non-blocking: opening a named pipe would otherwise wait for a writer for ever.
    int fd = calls_->Open(PathOf(name), flags | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) return false;
    struct stat status {};
    bool regular = calls_->Fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    calls_->Close(fd);
    return regular;
}

bool DiskFileSystem::CanOpenForRead(const std::string& name) {
    return CanOpen(name, O_RDONLY);
}

bool DiskFileSystem::CanOpenForReadWrite(const std::string& name) {
    return CanOpen(name, O_RDWR);
}

std::optional<std::string> DiskFileSystem::ReadFile(const std::string& name) {
    // Non-blocking, so that a named pipe under the name is refused instead of waited on.
    int fd = calls_->Open(PathOf(name), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return std::nullopt;
        if (error == ENXIO || error == EISDIR) ThrowNotRegular(name);
        ThrowReadError(name, error);
    }
    struct FdCloser {
        SystemCalls* calls;
        int fd;
        ~FdCloser() { calls->Close(fd); }
    } closer{calls_, fd};

    struct stat status {};
    if (calls_->Fstat(fd, &status) != 0) ThrowReadError(name, errno);
    // Only ordinary files are data files; a folder, a pipe or a device under the name is none.
    if (!S_ISREG(status.st_mode)) ThrowNotRegular(name);
    CheckFileSize(name, static_cast<std::size_t>(status.st_size));

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = calls_->Read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowReadError(name, errno);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        CheckFileSize(name, bytes.size());  // the file may grow while it is read
    }
    return bytes;
}

void DiskFileSystem::ReplaceFile(const std::string& name, std::string_view bytes) {
    // Through a symbolic link the file it points to is replaced, once resolved: renaming over
    // the link itself would turn it into a file of its own and leave its target unchanged.
    const std::string target = ResolveLinks(PathOf(name));
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();

    // A write-protected file stays protected: replacing it by renaming would bypass that.
    if (calls_->Access(target, F_OK) == 0 && calls_->Access(target, W_OK) != 0) {
        throw FileError(name, text::Fill(text::kWriteProtectedMessage, {name}));
    }

    // The temporary file lies in the target's folder, so the rename never crosses file systems.
    static unsigned counter = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = (folder / (".zaverin-" + std::to_string(::getpid()) + "-" +
                          std::to_string(++counter) + ".tmp"))
                   .string();
        fd = calls_->Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) ThrowWriteError(name, errno);

    auto fail = [&](int error, bool closed) {
        if (!closed) calls_->Close(fd);
        calls_->Unlink(temp);
        ThrowWriteError(name, error);
    };

    // A replaced file keeps its permission bits; a new one gets the process's default.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = calls_->Write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : 0, false);
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (calls_->Fsync(fd) != 0) fail(errno, false);
    if (calls_->Close(fd) != 0) fail(errno, true);
    if (calls_->Rename(temp, target) != 0) fail(errno, true);

    // Make the rename itself durable; the new content is in place whether or not this succeeds.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool DiskFileSystem::Exists(const std::string& name) {
    struct stat status {};
    return ::lstat(PathOf(name).c_str(), &status) == 0;
}

void DiskFileSystem::RemoveFile(const std::string& name) {
    if (calls_->Unlink(PathOf(name)) != 0 && errno != ENOENT) {
        const int error = errno;
        throw FileError(name, text::Fill(text::kRemoveErrorMessage, {name, Reason(error)}));
    }
}

void DiskFileSystem::AcquireFolderLock(const std::string& fileName) {
    // Direct system calls: the lock is no step of a file's replacement, and the calls a test
    // makes fail belong to those steps.
    const std::string path = PathOf(kFolderLockFileName);
    const auto deadline = std::chrono::steady_clock::now() + lockWait_;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        // Never through a symbolic link, never waiting on a pipe under the name.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0 && errno == EACCES) {
            // Another user's lock file in a shared folder can still be locked for reading.
            fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        }
        if (fd < 0) ThrowWriteError(fileName, errno);
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            throw FileError(fileName, text::Fill(text::kNotRegularFileMessage, {path}));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The name must still lead to the file locked: its holder may have removed it in
            // between, and whoever creates it anew locks another file.
            struct stat named {};
            if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
                named.st_ino == held.st_ino) {
                lockFd_ = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR) ThrowWriteError(fileName, error);
        if (std::chrono::steady_clock::now() >= deadline)
            throw FolderBusyError(fileName, lockWait_);
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

void DiskFileSystem::ReleaseFolderLock() noexcept {
    if (lockFd_ < 0) return;
    // Removed while still held: a writer that opened it meanwhile finds it gone and starts over.
    ::unlink(PathOf(kFolderLockFileName).c_str());
    ::close(lockFd_);
    lockFd_ = -1;
}

std::vector<std::string> DiskFileSystem::ListFiles(std::string_view pattern) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder_.empty() ? "." : folder_.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!MatchesFilePattern(name, pattern)) continue;
        struct stat status {};
        if (::stat(PathOf(name).c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            names.push_back(std::move(name));
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

void DiskFileSystem::RemoveStaleTemporaryFiles() {
    constexpr std::time_t kQuietSeconds = 60;
    constexpr std::time_t kDaySeconds = 24 * 60 * 60;
    DIR* dir = ::opendir(folder_.empty() ? "." : folder_.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::optional<long> pid = TemporaryFileProcess(name);
        if (!pid) continue;
        struct stat status {};
        if (::lstat(PathOf(name).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        const std::time_t quiet = now - status.st_mtime;
        const bool processGone =
            *pid > 0 && ::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH;
        if ((processGone && quiet >= kQuietSeconds) || quiet >= kDaySeconds) stale.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : stale) calls_->Unlink(PathOf(name));
}

// --- Memory -----------------------------------------------------------------------------------

std::optional<std::string> MemoryFileSystem::ReadFile(const std::string& name) {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    CheckFileSize(name, it->second.size());
    return it->second;
}

bool MemoryFileSystem::CanOpenForRead(const std::string& name) {
    return files.count(name) > 0;
}

bool MemoryFileSystem::CanOpenForReadWrite(const std::string& name) {
    return files.count(name) > 0 && readOnly.count(name) == 0;
}

void MemoryFileSystem::ReplaceFile(const std::string& name, std::string_view bytes) {
    if (readOnly.count(name) > 0) ThrowWriteError(name, EACCES);
    if (!folderLocked()) unlockedWrites.push_back(name);
    files[name] = std::string(bytes);
}

void MemoryFileSystem::RemoveFile(const std::string& name) {
    if (!folderLocked()) unlockedWrites.push_back(name);
    files.erase(name);
}

void MemoryFileSystem::AcquireFolderLock(const std::string& fileName) {
    if (lockedElsewhere) throw FolderBusyError(fileName, kFolderLockWait);
}

std::vector<std::string> MemoryFileSystem::ListFiles(std::string_view pattern) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        if (MatchesFilePattern(name, pattern)) names.push_back(name);
    }
    return names;
}

}  // namespace zaverin
