// Keyed text files: a file read whole and searched for "key = value" lines, anywhere in the
// text or after a section marker, by the first occurrence of the key.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "persist/file_system.h"

namespace zaverin {

// The text of one file, read whole: UTF-8, without zero bytes, with no index or parsed form.
// Every lookup searches it from its first byte.
struct KeyedText {
    std::string fileName;  // named in the errors of lookups
    std::string text;
};

// A GetValue lookup whose value runs to the end of the text without a line end (CR).
class KeyLookupError : public std::invalid_argument {
  public:
    KeyLookupError(std::string fileName, std::string key);
    const std::string& fileName() const noexcept { return fileName_; }
    const std::string& key() const noexcept { return key_; }

  private:
    std::string fileName_;
    std::string key_;
};

enum class OpenMode {
    ReadOnly,
    ReadWrite,  // the file must also be writable; it is never created
};

// Reads the file `name` whole into `target`: true when it was opened and read, false (target
// unchanged) when it does not exist or, in ReadWrite mode, cannot be opened for writing.
// Windows-1251 bytes become UTF-8 (see DecodeFileText). Throws FileError, the target unchanged,
// when the file exists but cannot be read whole (see FileSystem::ReadFile), is too large, or is
// no text (a zero byte, a UTF-16 byte-order mark: see CheckTextContent).
bool ReadWholeFile(FileSystem& fs, const std::string& name, OpenMode mode, KeyedText& target);

// Reads a file that the program alone writes, in Windows-1251 (its settings files): the bytes are
// taken as Windows-1251 whatever they would also be, never as UTF-8. nullopt when it does not
// exist. Throws FileError as ReadWholeFile does, for a file too large or one that is no text (a
// zero byte, a UTF-16 byte-order mark), with the same messages as every data file.
std::optional<KeyedText> ReadProgramFile(FileSystem& fs, const std::string& name);

// The value after the first occurrence of `key` anywhere in the text: from the byte after the
// first "=" that follows that occurrence up to the next CR, spaces (0x20 only) trimmed at both
// ends. Only CR ends the value; it may run over LF-only line ends into the next lines. Empty when
// the key does not occur, or when no "=" follows it anywhere. Throws KeyLookupError when no CR
// follows the value.
std::string GetValue(const KeyedText& text, std::string_view key);

// The value after the first occurrence of `key` at or after the first occurrence of `section`
// (a plain substring, no brackets needed; the key may even lie inside the section name). The value
// ends at the first byte 0..13 (TAB, LF, CR and other control bytes) or at the end of the text,
// spaces (0x20 only) trimmed at both ends. Empty when the section or the key does not occur or no
// "=" follows the key. Never throws.
std::string GetSectionValue(const KeyedText& text, std::string_view section, std::string_view key);

// GetSectionValue with the section already found at `sectionAt` (npos: not found), for several
// keys of one section without searching the text for the section each time.
std::string GetSectionValueAt(const KeyedText& text, std::size_t sectionAt, std::string_view key);

// Writes a UTF-8 text as the whole new content of the file `name`, encoded in Windows-1251 with
// line ends as the text has them, through the atomic replace of the file layer, holding the
// working folder's lock. Throws EncodingError (nothing written) for a character without a
// Windows-1251 form and FileError when the lock cannot be had or the write fails (the old file
// left whole).
void WriteTextFile(FileSystem& fs, const std::string& name, std::string_view text);

}  // namespace zaverin
