#include "persist/keyed_text.h"

#include "persist/windows1251.h"
#include "text/catalogue.h"

// The lookups run on the UTF-8 form of the text, and give exactly what a byte-wise search of the
// Windows-1251 bytes gives: every character the code page holds maps to one UTF-8 sequence and
// back, ASCII to itself. Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so the bytes
// the rules look for ("=", CR, spaces, control bytes 0..13, and the ASCII keys) never occur inside
// a Cyrillic letter, and a Cyrillic letter never ends a value in either form. UTF-8 is also
// self-synchronising: a key found in the UTF-8 text starts and ends on character boundaries, so
// its first occurrence is the first occurrence of the same characters in Windows-1251.

namespace zaverin {

namespace {

constexpr std::string_view kSpaces = " ";

std::string TrimSpaces(std::string_view value) {
    std::size_t first = value.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    std::size_t last = value.find_last_not_of(kSpaces);
    return std::string(value.substr(first, last - first + 1));
}

}  // namespace

KeyLookupError::KeyLookupError(std::string fileName, std::string key)
    : std::invalid_argument(text::Fill(text::kUnterminatedValueMessage, {fileName, key})),
      fileName_(std::move(fileName)),
      key_(std::move(key)) {}

bool ReadWholeFile(FileSystem& fs, const std::string& name, OpenMode mode, KeyedText& target) {
    if (mode == OpenMode::ReadWrite && !fs.CanOpenForReadWrite(name)) return false;
    std::optional<std::string> bytes = fs.ReadFile(name);
    if (!bytes) return false;
    CheckFileSize(name, bytes->size());
    // A zero byte would end the text early and silently shorten every list read from it.
    CheckTextContent(name, *bytes);
    target.text = DecodeFileText(*bytes);
    target.fileName = name;
    return true;
}

std::optional<KeyedText> ReadProgramFile(FileSystem& fs, const std::string& name) {
    std::optional<std::string> bytes = fs.ReadFile(name);
    if (!bytes) return std::nullopt;
    CheckFileSize(name, bytes->size());
    CheckTextContent(name, *bytes);
    return KeyedText{name, DecodeWindows1251(*bytes)};
}

std::string GetValue(const KeyedText& text, std::string_view key) {
    const std::string& t = text.text;
    std::size_t at = t.find(key);
    if (at == std::string::npos) return {};
    std::size_t equals = t.find('=', at);
    if (equals == std::string::npos) return {};
    std::size_t start = equals + 1;
    std::size_t end = t.find('\r', start);
    if (end == std::string::npos) throw KeyLookupError(text.fileName, std::string(key));
    return TrimSpaces(std::string_view(t).substr(start, end - start));
}

std::string GetSectionValue(const KeyedText& text, std::string_view section, std::string_view key) {
    return GetSectionValueAt(text, text.text.find(section), key);
}

std::string GetSectionValueAt(const KeyedText& text, std::size_t sectionAt, std::string_view key) {
    const std::string& t = text.text;
    if (sectionAt == std::string::npos) return {};
    std::size_t at = t.find(key, sectionAt);
    if (at == std::string::npos) return {};
    std::size_t equals = t.find('=', at);
    if (equals == std::string::npos) return {};
    std::size_t start = equals + 1;
    std::size_t end = start;
    while (end < t.size() && static_cast<unsigned char>(t[end]) > 13) ++end;
    return TrimSpaces(std::string_view(t).substr(start, end - start));
}

void WriteTextFile(FileSystem& fs, const std::string& name, std::string_view text) {
    std::string bytes = EncodeWindows1251(text, name);
    const FolderLock lock = fs.LockFolder(name);
    fs.ReplaceFile(name, bytes);
}

}  // namespace zaverin
