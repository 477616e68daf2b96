// The data update over any manifest, history, installed files and working folder: the checksum
// lists read back as they are written, each shipped file ends as the update says (copied,
// replaced, kept with its ".new" beside it, the core database with the shipped cores it lacked
// appended), nothing else changes, and a second update changes nothing. The cores appended to
// any database read back each as its own record.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "persist/checksum_list.h"
#include "persist/file_system.h"
#include "persist/sha256.h"
#include "persist/windows1251.h"
#include "refdata/core_database.h"
#include "refdata/data_update.h"

namespace {

using namespace zaverin;
using fuzz::Check;

std::string ConsumeFileName(FuzzedDataProvider& data) {
    static constexpr const char* kNames[] = {kCoreDatabaseFileName, "N87 Epcos.txt", "Wire.txt",
                                             "Materials.txt", "a"};
    if (data.ConsumeProbability<double>() < 0.9) return data.PickValueInArray(kNames);
    // Not a ".new" name: no installation ships a file beside its own new version.
    std::string name = data.ConsumeRandomLengthString(12);
    if (name.ends_with(kNewVersionSuffix)) name += "x";
    return name;
}

std::string ConsumeBytes(FuzzedDataProvider& data) {
    static constexpr const char* kTexts[] = {"",
                                             "[E 40/16/12 N87 Epcos]\r\nAe = 151.99\r\n",
                                             "[R 20/10/7 N87 Epcos]\r\nAe = 33.6\r\n",
                                             "[E 40/16/12 N87 Epcos]\r\nAe = 1\r\n[X]\r\n",
                                             "\xC0\xC1 [\xD4]\r\n",
                                             "[]\r\n"};
    if (data.ConsumeBool()) return data.PickValueInArray(kTexts);
    return data.ConsumeRandomLengthString(200);
}

void CheckLists(const std::string& text) {
    const std::vector<ChecksumLine> lines = ParseChecksumList(text);
    for (const ChecksumLine& line : lines) {
        Check(line.sha256.size() == 64, "a checksum has 64 digits", line.sha256);
        Check(line.sha256.find_first_not_of("0123456789abcdef") == std::string::npos,
              "a checksum is lower-case hexadecimal", line.sha256);
        Check(!line.name.empty() && line.name != "." && line.name != ".." &&
                  line.name.find('/') == std::string::npos,
              "a listed name is a bare file name", line.name);
    }
    Check(ParseChecksumList(ChecksumListText(lines)) == lines, "a written list reads back",
          ChecksumListText(lines));
}

// The cores appended to `user` each read back as a record of its own after the database before.
void CheckAppended(const std::string& user, const CoresAppended& once) {
    if (once.names.empty()) {
        Check(once.bytes == user, "nothing appended: the database is as it was");
        return;
    }
    const std::string before = DecodeFileText(user);
    const std::string after = DecodeFileText(once.bytes);
    Check(after.rfind(before, 0) == 0, "appended cores keep the database before them");
    for (const std::string& name : once.names) {
        const std::size_t head = after.find("[" + name + "]");
        Check(head != std::string::npos && head >= before.size(),
              "an appended core is a record of its own", name);
        Check(after.find(name) == head + 1, "an appended core's name is found at its own head",
              name);
    }
}

void CheckAppendedCores(const std::string& user, const std::string& shipped) {
    const CoresAppended once = AppendMissingCores(user, shipped);
    CheckAppended(user, once);
    // Appended again: no core twice. (A record left out because its bytes alone would have made
    // the file UTF-8 may follow once other records have made it Windows-1251 for good.)
    const CoresAppended twice = AppendMissingCores(once.bytes, shipped);
    CheckAppended(once.bytes, twice);
    for (const std::string& name : twice.names) {
        Check(std::find(once.names.begin(), once.names.end(), name) == once.names.end(),
              "no core is appended twice", name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const int mode = data.ConsumeIntegralInRange(0, 3);
    if (mode == 0) {
        CheckLists(data.ConsumeRemainingBytesAsString());
        return 0;
    }
    if (mode == 1) {
        const std::string user = fuzz::TextPart(data.ConsumeRandomLengthString(size));
        CheckAppendedCores(user, fuzz::TextPart(data.ConsumeRemainingBytesAsString()));
        return 0;
    }

    // The installed files, their manifest (with lines of any kind among them), the history of
    // earlier versions, and a working folder holding any of these or the user's own bytes.
    MemoryFileSystem installed, working;
    std::string manifest, history;
    std::map<std::string, std::string> earlier;
    const int files = data.ConsumeIntegralInRange(0, 4);
    for (int k = 0; k < files; ++k) {
        const std::string name = ConsumeFileName(data);
        const std::string shipped = ConsumeBytes(data);
        installed.files[name] = shipped;
        const bool listed = data.ConsumeProbability<double>() < 0.9;
        const bool matching = data.ConsumeProbability<double>() < 0.9;
        if (listed) {
            manifest += ChecksumListText({{Sha256Hex(matching ? shipped : shipped + "x"), name}});
        }
        if (data.ConsumeBool()) {
            earlier[name] = ConsumeBytes(data);
            history += ChecksumListText({{Sha256Hex(earlier[name]), name}});
        }
        switch (data.ConsumeIntegralInRange(0, 3)) {
            case 0:
                break;  // missing
            case 1:
                working.files[name] = shipped;
                break;
            case 2:
                working.files[name] = earlier.count(name) ? earlier[name] : ConsumeBytes(data);
                break;
            default:
                working.files[name] = ConsumeBytes(data);
        }
    }
    if (data.ConsumeBool()) manifest += data.ConsumeRandomLengthString(80);
    if (data.ConsumeBool()) history += data.ConsumeRandomLengthString(80);
    if (data.ConsumeBool())
        working.files[kShippedRecordFileName] = data.ConsumeRandomLengthString(80);
    working.files["untouched"] = "mine";

    const std::map<std::string, std::string> before = working.files;
    DataUpdate update;
    try {
        update = UpdateWorkingFolder(working, installed, manifest, history);
    } catch (const FileError&) {
        return 0;  // a name the memory folder cannot hold
    }
    (void)update.Message();
    Check(working.unlockedWrites.empty(), "the update writes under the folder's lock");
    Check(working.files.at("untouched") == "mine", "a file of no list stays");
    const std::vector<ChecksumLine> lines = ParseChecksumList(manifest);
    const auto asShipped = [&](const ChecksumLine& line) {
        const auto shipped = installed.files.find(line.name);
        return shipped != installed.files.end() && Sha256Hex(shipped->second) == line.sha256;
    };
    for (const ChecksumLine& line : lines) {
        const bool anyAsShipped =
            std::any_of(lines.begin(), lines.end(),
                        [&](const ChecksumLine& l) { return l.name == line.name && asShipped(l); });
        if (!anyAsShipped) {
            const auto was = before.find(line.name);
            const auto is = working.files.find(line.name);
            Check((was == before.end()) == (is == working.files.end()) &&
                      (was == before.end() || was->second == is->second),
                  "a file not as shipped leaves the folder's alone", line.name);
            continue;
        }
        Check(working.files.count(line.name) == 1, "every shipped file is in the folder",
              line.name);
    }
    for (const std::string& name : update.copied) {
        Check(before.count(name) == 0 && working.files.at(name) == installed.files.at(name),
              "a missing file is copied", name);
    }
    for (const std::string& name : update.replaced) {
        Check(working.files.at(name) == installed.files.at(name), "an old version is replaced",
              name);
    }
    for (const std::string& newName : update.written) {
        const std::string name = newName.substr(0, newName.size() - kNewVersionSuffix.size());
        Check(working.files.at(newName) == installed.files.at(name),
              "the new version is written beside", newName);
        if (name != kCoreDatabaseFileName || update.coresAdded.empty()) {
            Check(working.files.at(name) == before.at(name), "a file the user changed is kept",
                  name);
        }
    }
    const std::vector<ChecksumLine> record = ParseChecksumList(
        working.files.count(kShippedRecordFileName) ? working.files.at(kShippedRecordFileName)
                                                    : std::string());
    Check(ParseChecksumList(ChecksumListText(record)) == record, "the record reads back");

    // Everything dealt with: a second update changes nothing.
    const std::map<std::string, std::string> once = working.files;
    const DataUpdate again = UpdateWorkingFolder(working, installed, manifest, history);
    Check(again.copied.empty() && again.replaced.empty() && again.written.empty() &&
              again.coresAdded.empty(),
          "a second update has nothing to do");
    Check(working.files == once, "a second update changes no file");
    return 0;
}
