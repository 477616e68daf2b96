// The disk layer's system calls with faults on request: the real calls, except that an armed
// fault makes its step fail (returning -1 with the fault's errno) until it is disarmed, as a full
// disk stays full. The one fault-injecting file layer of the tests.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "persist/file_system.h"

namespace zaverin::testing {

// The steps of the disk layer that can fail.
enum class FaultStep {
    TargetProtected,  // the file to replace is write-protected (its write access is refused)
    OpenTemporary,    // creating the temporary file of a replacement
    Write,            // every write of the temporary file
    WriteNothing,     // a write of the temporary file that reports no byte written (errno 0)
    ShortWrite,       // a write of the temporary file cut short, then failing ones
    Fsync,            // flushing the temporary file to the disk
    Close,            // closing it (the descriptor is released, the close reports the error)
    Rename,           // renaming it over the target
    OpenExisting,     // every open of an existing file, as without read permission
    OpenReadWrite,    // every open for reading and writing
    Read,             // every read
};

const char* StepName(FaultStep step);
// The name of an errno value a fault reports ("ENOSPC", ...; 0 is "none").
const char* ErrorName(int error);

struct Fault {
    Fault() = default;
    Fault(FaultStep step, int error, std::string pathEnd = {})
        : step(step), error(error), pathEnd(std::move(pathEnd)) {}

    FaultStep step = FaultStep::Write;
    int error = ENOSPC;  // what the failing call reports (a write of no byte reports none)
    // TargetProtected: only a path ending in this is protected (empty: every file).
    std::string pathEnd;
    // This many replacements go through whole before the fault strikes: a command that writes
    // several files fails at a later one.
    int spare = 0;
};

class FaultyCalls : public SystemCalls {
  public:
    FaultyCalls() = default;
    explicit FaultyCalls(Fault fault) : fault_(std::move(fault)) {}

    void Arm(Fault fault) {
        fault_ = std::move(fault);
        renamed_ = 0;
    }
    void Disarm() { fault_.reset(); }
    bool armed() const { return fault_.has_value(); }
    // Writes of the temporary file that take at most this many bytes each (0: as many as asked),
    // every other one interrupted by a signal before it wrote anything, as a slow or busy disk may
    // do.
    void Trickle(std::size_t bytes) { trickle_ = bytes; }
    // How many calls the fault has made fail so far.
    int hits() const { return hits_; }

    int Open(const std::string& path, int flags, mode_t mode) override;
    ssize_t Read(int fd, void* buffer, std::size_t count) override;
    ssize_t Write(int fd, const void* data, std::size_t count) override;
    int Fsync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Access(const std::string& path, int mode) override;

  private:
    // Whether the armed fault is at `step` (counted as a hit).
    bool Strikes(FaultStep step);
    int Fail() const;

    std::optional<Fault> fault_;
    int renamed_ = 0;  // replacements completed since the fault was armed
    int hits_ = 0;
    int temporary_ = -1;
    bool cutShort_ = false;
    std::size_t trickle_ = 0;
    bool interrupted_ = false;
};

}  // namespace zaverin::testing
