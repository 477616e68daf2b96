// The data installed with the program brought into the user's working folder at start: a file
// the user never changed follows the installed version, a file the user changed is kept and the
// new version written beside it, and the core database gains the shipped cores it lacks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "persist/checksum_list.h"
#include "persist/file_system.h"

namespace zaverin {

// The working folder's record of the shipped version of each data file it has been given, so
// that a version is dealt with once: a file the user changed is not offered the same version again
// at every start, and shipped cores the user deleted do not come back.
inline constexpr const char* kShippedRecordFileName = ".zaverin-shipped.sha256";

// The suffix of the new version written beside a file the user changed.
inline constexpr std::string_view kNewVersionSuffix = ".new";

// What the update did.
struct DataUpdate {
    std::vector<std::string> copied;      // missing from the working folder: copied into it
    std::vector<std::string> replaced;    // still an earlier shipped version: replaced
    std::vector<std::string> written;     // "<name>.new" beside a file the user changed
    std::vector<std::string> coresAdded;  // shipped cores appended to the user's core database

    // The one message for the user: the new versions written beside the files the user changed,
    // and the cores added to the database; empty when there is nothing to tell (files copied or
    // replaced are not told: the user never changed them).
    std::string Message() const;
};

// Brings the shipped data into the working folder `working`. `installed` holds the shipped files
// by bare name; `manifest` lists them with their checksums (a file whose bytes do not match its
// line, or that is missing, is left alone: the installation is not what was shipped); `history`
// lists every version of every file ever shipped. For each file of the manifest whose version the
// working folder's record does not already hold:
// - missing from the working folder: copied;
// - equal to the shipped file: nothing to do;
// - equal to a version the history lists for its name: replaced by the shipped file;
// - otherwise (the user changed it): kept, and the shipped file written as "<name>.new"; the core
//   database also gains, at its end, each shipped record whose name it lacks, in its own encoding
//   (Windows-1251, or UTF-8 when the user's editor saved it so), unless the record would not read
//   back as its own (its name found earlier in the user's text).
// All of it holds the working folder's lock (FileSystem::LockFolder); a folder another program
// keeps locked for longer than the wait throws FileError with nothing changed. Every write is the
// file layer's atomic replace. The record is written last; when a write fails, the record of the
// files dealt with before it is still written (when it can be) and the FileError is thrown.
DataUpdate UpdateWorkingFolder(FileSystem& working, FileSystem& installed,
                               std::string_view manifest, std::string_view history);

// The shipped core database's records, appended to the user's database `user` (bytes as on disk)
// for each name the user's lacks. Returns the new bytes and the names appended, in the shipped
// order.
struct CoresAppended {
    std::string bytes;
    std::vector<std::string> names;
};
CoresAppended AppendMissingCores(std::string_view user, std::string_view shipped);

}  // namespace zaverin
