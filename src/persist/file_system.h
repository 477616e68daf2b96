// The file layer every data file goes through: whole files read by bare name, rewritten
// atomically, and listed by extension, and the working folder's lock that every program writing
// there holds across a read-modify-replace. Swappable, so tests can put files in memory, make any
// step of a write fail or find the folder locked by another program.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zaverin {

// Files longer than this are refused when read: far beyond any data file of the program, small
// enough that reading one can never exhaust memory.
inline constexpr std::size_t kMaxFileSize = std::size_t{64} * 1024 * 1024;

// A failed read or write of a file. what() is a Russian message for the user; fileName() is the
// bare name of the file concerned.
class FileError : public std::runtime_error {
  public:
    FileError(std::string fileName, const std::string& message);
    const std::string& fileName() const noexcept { return fileName_; }

  private:
    std::string fileName_;
};

// Throws FileError when a file of `size` bytes is beyond kMaxFileSize.
void CheckFileSize(const std::string& name, std::size_t size);

// Throws FileError, naming the file, when its bytes are no Windows-1251 text: a zero byte
// anywhere (binary content, or UTF-16 or UTF-32 text) or a UTF-16 byte-order mark at the start.
// Such a file would otherwise be read as a text cut short at its first zero byte.
void CheckTextContent(const std::string& name, std::string_view bytes);

// The temporary files of the atomic replace are named ".zaverin-<process id>-<number>.tmp".
// Whether `name` is such a name, and the process id it carries.
std::optional<long> TemporaryFileProcess(std::string_view name);

// How long a writer waits for another program to release the working folder's lock before it
// gives up and changes nothing. Every hold is one read-modify-replace of a small file, well under
// a second, so a lock held longer than this belongs to a program that is stuck.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

// The name of the lock file in the working folder. It exists only while a writer holds the lock.
inline constexpr const char* kFolderLockFileName = ".zaverin.lock";

class FileSystem;

// The working folder's lock, held while this object lives (see FileSystem::LockFolder).
class [[nodiscard]] FolderLock {
  public:
    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : fs_(other.fs_) { other.fs_ = nullptr; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

  private:
    friend class FileSystem;
    explicit FolderLock(FileSystem* fs) : fs_(fs) {}
    void Release() noexcept;

    FileSystem* fs_ = nullptr;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Takes the working folder's advisory lock for one read-modify-replace of `fileName`: every
    // instance of the window program and of the command line holds it while it reads a shared file,
    // changes it and writes it back, so that no writer replaces a file with a text read before
    // another writer's change. Held until the returned object goes; taking it again on the same
    // file system while it is held only counts. Throws FileError naming `fileName`, with nothing
    // changed, when another program holds it for longer than the wait.
    FolderLock LockFolder(const std::string& fileName);
    bool folderLocked() const noexcept { return lockDepth_ > 0; }

    // The whole file. nullopt when it does not exist. Throws FileError, naming the file and the
    // reason, when it exists but cannot be read whole: no permission, not a regular file (a
    // folder, a named pipe or a device, never waited on), a read that fails, a file too large.
    virtual std::optional<std::string> ReadFile(const std::string& name) = 0;

    // Whether the file exists and can be opened for reading / for reading and writing.
    virtual bool CanOpenForRead(const std::string& name) = 0;
    virtual bool CanOpenForReadWrite(const std::string& name) = 0;

    // Replaces the file's content with `bytes` as one step: afterwards the file holds either all
    // of the new bytes or, when FileError is thrown, exactly what it held before (or still does
    // not exist). Creates the file when it does not exist.
    virtual void ReplaceFile(const std::string& name, std::string_view bytes) = 0;

    // Names of the ordinary files (no folders) whose names match `pattern`, a "*" followed by a
    // suffix such as ".sav", compared ignoring ASCII letter case. Sorted byte-wise.
    virtual std::vector<std::string> ListFiles(std::string_view pattern) = 0;

    // Whether anything at all is there under the name: a file, a folder, a pipe, a symbolic link
    // (even one that leads nowhere).
    virtual bool Exists(const std::string& name) { return CanOpenForRead(name); }

    // Removes the file, to take back a file this program has just written; one that is not
    // there is no error. Throws FileError when it cannot be removed.
    virtual void RemoveFile(const std::string& name);

    // Removes the temporary files that an atomic replace killed halfway left behind, when no
    // instance of the program can still be writing them. Nothing to do where there are none.
    virtual void RemoveStaleTemporaryFiles() {}

  protected:
    // Takes the lock for its first holder (see LockFolder); nothing to do by default.
    virtual void AcquireFolderLock(const std::string& fileName) { (void)fileName; }
    virtual void ReleaseFolderLock() noexcept {}

  private:
    friend class FolderLock;
    int lockDepth_ = 0;
};

// The error of a writer that found the working folder locked by another program for longer than
// `waited`: nothing was changed.
FileError FolderBusyError(const std::string& fileName, std::chrono::milliseconds waited);

// Whether `name` matches a listing pattern of the form "*<suffix>" (suffix case ignored).
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// The system calls the disk file layer is made of. The disk layer calls nothing else for its
// reads and writes, so a subclass can make any single step fail (returning -1 with errno set).
class SystemCalls {
  public:
    virtual ~SystemCalls() = default;
    virtual int Open(const std::string& path, int flags, mode_t mode);
    virtual int Fstat(int fd, struct stat* status);
    virtual ssize_t Read(int fd, void* buffer, std::size_t count);
    virtual ssize_t Write(int fd, const void* data, std::size_t count);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);
    virtual int Access(const std::string& path, int mode);
};

// The real disk, with every name taken relative to one folder (by default the current working
// directory, as the program has always worked).
class DiskFileSystem : public FileSystem {
  public:
    // `calls` is not owned and must outlive this object; nullptr means the real system calls.
    explicit DiskFileSystem(std::filesystem::path folder = ".", SystemCalls* calls = nullptr);

    std::optional<std::string> ReadFile(const std::string& name) override;
    bool CanOpenForRead(const std::string& name) override;
    bool CanOpenForReadWrite(const std::string& name) override;
    void ReplaceFile(const std::string& name, std::string_view bytes) override;
    std::vector<std::string> ListFiles(std::string_view pattern) override;
    bool Exists(const std::string& name) override;
    void RemoveFile(const std::string& name) override;
    // Removes ".zaverin-<pid>-<n>.tmp" files of the folder (regular files only) that have not
    // changed for a minute and whose process no longer runs, and any such file unchanged for a
    // day (its process id may since have gone to another program). A rewrite takes well under a
    // second and never pauses, so no running instance is writing a file unchanged for a minute.
    void RemoveStaleTemporaryFiles() override;

    const std::filesystem::path& folder() const noexcept { return folder_; }

    // How long LockFolder waits for another program's lock (kFolderLockWait unless set).
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

  protected:
    // flock on ".zaverin.lock" in the folder, tried again every few milliseconds up to the wait.
    // The holder removes the file before it lets go, and a writer that finds the name no longer
    // leads to the file it locked tries again: the folder keeps no lock file between writes.
    void AcquireFolderLock(const std::string& fileName) override;
    void ReleaseFolderLock() noexcept override;

  private:
    std::string PathOf(const std::string& name) const;
    bool CanOpen(const std::string& name, int flags);

    std::filesystem::path folder_;
    SystemCalls* calls_;
    std::chrono::milliseconds lockWait_ = kFolderLockWait;
    int lockFd_ = -1;
};

// Files held in memory, for tests and tools. Names in `readOnly` can be read but neither opened
// for writing nor replaced. With `lockedElsewhere` the folder's lock is taken by another program
// and never released: every LockFolder fails at once.
class MemoryFileSystem : public FileSystem {
  public:
    std::map<std::string, std::string> files;
    std::set<std::string> readOnly;
    bool lockedElsewhere = false;
    // Files replaced or removed while the folder's lock was not held, by name.
    std::vector<std::string> unlockedWrites;

    std::optional<std::string> ReadFile(const std::string& name) override;
    bool CanOpenForRead(const std::string& name) override;
    bool CanOpenForReadWrite(const std::string& name) override;
    void ReplaceFile(const std::string& name, std::string_view bytes) override;
    std::vector<std::string> ListFiles(std::string_view pattern) override;
    bool Exists(const std::string& name) override { return files.count(name) > 0; }
    void RemoveFile(const std::string& name) override;

  protected:
    void AcquireFolderLock(const std::string& fileName) override;
};

}  // namespace zaverin
