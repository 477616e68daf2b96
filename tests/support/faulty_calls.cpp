/*
 * Wraps each SystemCalls call so that an armed Fault makes its step return -1 with the fault's
 * errno, counting each such failure in hits_. An open with O_CREAT marks its descriptor as the
 * temporary file of a replacement. Write, Fsync and Close fault only on that descriptor, and Close
 * forgets it. A successful Rename counts a finished replacement, and a fault strikes only once
 * that count reaches its spare. Trickle separately slows and interrupts writes of the temporary
 * file.
 */
#include "support/faulty_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zaverin::testing {

const char* StepName(FaultStep step) {
    switch (step) {
        case FaultStep::TargetProtected:
            return "TargetProtected";
        case FaultStep::OpenTemporary:
            return "OpenTemporary";
        case FaultStep::Write:
            return "Write";
        case FaultStep::WriteNothing:
            return "WriteNothing";
        case FaultStep::ShortWrite:
            return "ShortWrite";
        case FaultStep::Fsync:
            return "Fsync";
        case FaultStep::Close:
            return "Close";
        case FaultStep::Rename:
            return "Rename";
        case FaultStep::OpenExisting:
            return "OpenExisting";
        case FaultStep::OpenReadWrite:
            return "OpenReadWrite";
        case FaultStep::Read:
            return "Read";
    }
    // Reached only for a value outside the enumerators listed above.
    return "?";
}

const char* ErrorName(int error) {
    switch (error) {
        case ENOSPC:
            return "ENOSPC";
        case EACCES:
            return "EACCES";
        case EROFS:
            return "EROFS";
        case EIO:
            return "EIO";
        case 0:
            return "none";
        default:
            // Any errno but the four named, including EINTR, reads as "other".
            return "other";
    }
}

// An open without O_CREAT counts as an open of an existing file. One with O_CREAT counts as the
// creation of the temporary file.
int FaultyCalls::Open(const std::string& path, int flags, mode_t mode) {
    if ((flags & O_CREAT) == 0) {
        if (Strikes(FaultStep::OpenExisting)) return Fail();
        // Only O_RDWR opens meet this fault; an O_RDONLY open still goes through.
        if ((flags & O_ACCMODE) == O_RDWR && Strikes(FaultStep::OpenReadWrite)) return Fail();
        return SystemCalls::Open(path, flags, mode);
    }
    if (Strikes(FaultStep::OpenTemporary)) return Fail();
    const int fd = SystemCalls::Open(path, flags, mode);
    temporary_ = fd;
    // Reset for each new temporary file, so a ShortWrite fault cuts one write short per file.
    cutShort_ = false;
    return fd;
}

ssize_t FaultyCalls::Read(int fd, void* buffer, std::size_t count) {
    if (Strikes(FaultStep::Read)) return Fail();
    return SystemCalls::Read(fd, buffer, count);
}

ssize_t FaultyCalls::Write(int fd, const void* data, std::size_t count) {
    // Nothing faults until renamed_ reaches spare: with spare 1 the first replacement is written
    // whole and the second file's writes fail.
    if (fd == temporary_ && fault_ && renamed_ >= fault_->spare) {
        const FaultStep step = fault_->step;
        // The first write of at least 2 bytes on a file writes half, so 9 bytes write 4. Every
        // later write fails, and a 1-byte first write fails at once.
        if (step == FaultStep::ShortWrite && !cutShort_ && count >= 2) {
            cutShort_ = true;
            return SystemCalls::Write(fd, data, count / 2);
        }
        if (step == FaultStep::Write || step == FaultStep::ShortWrite) {
            ++hits_;
            return Fail();
        }
        if (step == FaultStep::WriteNothing) {
            ++hits_;
            // Returns 0 without touching errno.
            return 0;
        }
    }
    // The calls alternate: the first gets EINTR, the next writes at most trickle_ bytes, then
    // EINTR again. interrupted_ carries on from one file to the next.
    if (fd == temporary_ && trickle_ > 0) {
        interrupted_ = !interrupted_;
        if (interrupted_) {
            errno = EINTR;
            return -1;
        }
        return SystemCalls::Write(fd, data, std::min(count, trickle_));
    }
    return SystemCalls::Write(fd, data, count);
}

int FaultyCalls::Fsync(int fd) {
    if (fd == temporary_ && Strikes(FaultStep::Fsync)) return Fail();
    return SystemCalls::Fsync(fd);
}

int FaultyCalls::Close(int fd) {
    // The real close comes first, so the descriptor is released even when the Close fault then
    // reports failure.
    const int result = SystemCalls::Close(fd);
    if (fd == temporary_) {
        // Forgotten so that a later descriptor reusing this number does not count as the temporary
        // file.
        temporary_ = -1;
        if (Strikes(FaultStep::Close)) return Fail();
    }
    return result;
}

int FaultyCalls::Rename(const std::string& from, const std::string& to) {
    // Fails before renaming, so the temporary file keeps its own name.
    if (Strikes(FaultStep::Rename)) return Fail();
    const int result = SystemCalls::Rename(from, to);
    // Only successful renames count toward the fault's spare.
    if (result == 0) ++renamed_;
    return result;
}

int FaultyCalls::Access(const std::string& path, int mode) {
    // Only write-access checks can fail. An empty pathEnd matches every path, and "a/b.txt"
    // matches a pathEnd of "b.txt".
    if ((mode & W_OK) != 0 && fault_ && fault_->step == FaultStep::TargetProtected) {
        const std::string& end = fault_->pathEnd;
        const bool matches = path.size() >= end.size() &&
                             path.compare(path.size() - end.size(), std::string::npos, end) == 0;
        if (matches && Strikes(FaultStep::TargetProtected)) return Fail();
    }
    return SystemCalls::Access(path, mode);
}

bool FaultyCalls::Strikes(FaultStep step) {
    // A call counts as a hit only when it is made to fail.
    if (!fault_ || fault_->step != step || renamed_ < fault_->spare) return false;
    ++hits_;
    return true;
}

int FaultyCalls::Fail() const {
    errno = fault_ ? fault_->error : EIO;
    return -1;
}

}  // namespace zaverin::testing
