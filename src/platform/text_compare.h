// Comparison of UTF-8 texts ignoring letter case, as the list controls sort and search them:
// Latin, Cyrillic (with Ё/ё, which sorts right after Е/е) and Latin-1 letters are folded to
// lower case; every other character compares by its code point. Bytes that are not valid UTF-8
// compare as themselves, after every character.
#pragma once

#include <cstddef>
#include <string_view>

namespace zaverin::platform {

// < 0, 0 or > 0 as a sorts before, together with or after b.
int CompareNoCase(std::string_view a, std::string_view b);

// Whether text begins with prefix, ignoring case (an empty prefix begins every text).
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The first byte offset at or after `from` (a character's start) where `word` occurs in text,
// ignoring case; std::string_view::npos when it does not (or the word is empty). The letters
// folded here keep their length in UTF-8, so the occurrence is word.size() bytes long.
std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from = 0);

}  // namespace zaverin::platform
