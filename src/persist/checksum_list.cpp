#include "persist/checksum_list.h"

#include <cctype>
#include <optional>

namespace zaverin {

namespace {

bool IsBareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<ChecksumLine> ParseLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    constexpr std::size_t kDigits = 64;
    if (line.size() < kDigits + 3 || line[kDigits] != ' ') return std::nullopt;
    if (line[kDigits + 1] != ' ' && line[kDigits + 1] != '*') return std::nullopt;
    ChecksumLine entry;
    for (const char c : line.substr(0, kDigits)) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        entry.sha256.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    entry.name = line.substr(kDigits + 2);
    if (!IsBareFileName(entry.name)) return std::nullopt;
    return entry;
}

}  // namespace

std::vector<ChecksumLine> ParseChecksumList(std::string_view text) {
    std::vector<ChecksumLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (std::optional<ChecksumLine> entry = ParseLine(line)) lines.push_back(std::move(*entry));
    }
    return lines;
}

std::string ChecksumListText(const std::vector<ChecksumLine>& lines) {
    std::string text;
    for (const ChecksumLine& line : lines) text += line.sha256 + "  " + line.name + "\n";
    return text;
}

}  // namespace zaverin
