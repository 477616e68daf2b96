#include "refdata/data_update.h"

#include <map>
#include <optional>
#include <set>

#include "persist/sha256.h"
#include "persist/windows1251.h"
#include "refdata/core_database.h"
#include "text/catalogue.h"

namespace zaverin {

namespace {

std::string Joined(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) {
        if (!list.empty()) list += ", ";
        list += item;
    }
    return list;
}

// The records of a core database text: each "[" name "]" head with the text from it up to the
// next "[" (or the end).
struct CoreRecordText {
    std::string name;
    std::string_view text;
};

std::vector<CoreRecordText> CoreRecordsOf(std::string_view text) {
    std::vector<CoreRecordText> records;
    for (std::size_t open = text.find('['); open != std::string_view::npos;) {
        const std::size_t close = text.find(']', open + 1);
        if (close == std::string_view::npos) break;
        const std::size_t next = text.find('[', open + 1);
        if (next != std::string_view::npos && next < close) {
            open = next;  // "[" without its "]" before the next head: not a head
            continue;
        }
        records.push_back({std::string(text.substr(open + 1, close - open - 1)),
                           text.substr(open, next == std::string_view::npos ? next : next - open)});
        open = next;
    }
    return records;
}

// The record list of the working folder, by name.
std::map<std::string, std::string> RecordedVersions(FileSystem& working) {
    std::map<std::string, std::string> recorded;
    if (const std::optional<std::string> text = working.ReadFile(kShippedRecordFileName)) {
        for (ChecksumLine& line : ParseChecksumList(*text)) {
            recorded[std::move(line.name)] = std::move(line.sha256);
        }
    }
    return recorded;
}

void WriteRecordedVersions(FileSystem& working, const std::map<std::string, std::string>& versions,
                           const std::string& before) {
    std::vector<ChecksumLine> lines;
    for (const auto& [name, sha256] : versions) lines.push_back({sha256, name});
    const std::string text = ChecksumListText(lines);
    if (text != before) working.ReplaceFile(kShippedRecordFileName, text);
}

}  // namespace

std::string DataUpdate::Message() const {
    std::string message;
    if (!written.empty()) message = text::Fill(text::kDataUpdateKept, {Joined(written)});
    if (!coresAdded.empty()) {
        if (!message.empty()) message += "\n\n";
        message += text::Fill(text::kDataUpdateCores, {kCoreDatabaseFileName, Joined(coresAdded)});
    }
    return message;
}

CoresAppended AppendMissingCores(std::string_view user, std::string_view shipped) {
    CoresAppended result{std::string(user), {}};
    // Names and texts are compared as the program reads them: decoded from the file's encoding.
    const std::string shippedText = DecodeFileText(shipped);
    std::string userText = DecodeFileText(user);
    const bool userInUtf8 = userText != DecodeWindows1251(user);
    std::set<std::string> present;
    for (const CoreRecordText& record : CoreRecordsOf(userText)) present.insert(record.name);
    for (const CoreRecordText& record : CoreRecordsOf(shippedText)) {
        if (record.name.empty() || !present.insert(record.name).second) continue;
        std::string appended = WithRecordAppended(userText, record.text);
        // The database finds a core's values after the first occurrence of its name: that must
        // be the record's own head, or the core would show another core's values.
        const std::size_t head = appended.size() - record.text.size();
        if (appended.find(record.name) != head + 1) continue;
        std::string bytes;
        try {
            bytes = userInUtf8 ? appended : EncodeWindows1251(appended, kCoreDatabaseFileName);
        } catch (const EncodingError&) {
            continue;  // a shipped UTF-8 name without a Windows-1251 form: left to the .new file
        }
        // Windows-1251 bytes that happen to be valid UTF-8 throughout are read as UTF-8: the
        // name would read back as other letters ("РќРљ" as "НК"), and the core could be neither
        // selected nor deleted. Such a record is left to the .new file too.
        if (!userInUtf8 && DecodeFileText(bytes) != appended) continue;
        userText = std::move(appended);
        result.bytes = std::move(bytes);
        result.names.push_back(record.name);
    }
    return result;
}

DataUpdate UpdateWorkingFolder(FileSystem& working, FileSystem& installed,
                               std::string_view manifest, std::string_view history) {
    std::map<std::string, std::set<std::string>, std::less<>> shippedBefore;
    for (const ChecksumLine& line : ParseChecksumList(history)) {
        shippedBefore[line.name].insert(line.sha256);
    }
    // Every file is read, compared and replaced under the working folder's lock, as every
    // read-modify-replace of a shared file is: another window or zaverin-cli adding a core
    // meanwhile is neither lost nor given an old version. The core database names the wait.
    const FolderLock lock = working.LockFolder(kCoreDatabaseFileName);
    const std::string recordText = working.ReadFile(kShippedRecordFileName).value_or("");
    std::map<std::string, std::string> recorded = RecordedVersions(working);

    DataUpdate update;
    try {
        for (const ChecksumLine& line : ParseChecksumList(manifest)) {
            const std::optional<std::string> mine = working.ReadFile(line.name);
            // A version dealt with before is not offered again; a missing file always returns.
            const auto given = recorded.find(line.name);
            if (mine && given != recorded.end() && given->second == line.sha256) continue;
            const std::optional<std::string> shipped = installed.ReadFile(line.name);
            if (!shipped || Sha256Hex(*shipped) != line.sha256) continue;
            if (!mine) {
                working.ReplaceFile(line.name, *shipped);
                update.copied.push_back(line.name);
            } else if (*mine != *shipped) {
                const auto versions = shippedBefore.find(line.name);
                if (versions != shippedBefore.end() && versions->second.count(Sha256Hex(*mine))) {
                    working.ReplaceFile(line.name, *shipped);
                    update.replaced.push_back(line.name);
                } else {
                    const std::string newName = line.name + std::string(kNewVersionSuffix);
                    if (working.ReadFile(newName) != shipped)
                        working.ReplaceFile(newName, *shipped);
                    update.written.push_back(newName);
                    if (line.name == kCoreDatabaseFileName) {
                        CoresAppended cores = AppendMissingCores(*mine, *shipped);
                        if (!cores.names.empty()) {
                            working.ReplaceFile(line.name, cores.bytes);
                            update.coresAdded = std::move(cores.names);
                        }
                    }
                }
            }
            recorded[line.name] = line.sha256;
        }
    } catch (const FileError&) {
        try {
            WriteRecordedVersions(working, recorded, recordText);
        } catch (const FileError&) {
            // The first failure is the one to report.
        }
        throw;
    }
    WriteRecordedVersions(working, recorded, recordText);
    return update;
}

}  // namespace zaverin
