#include "platform/text_compare.h"

#include <cstddef>
#include <cstdint>

namespace zaverin::platform {

namespace {

// Code points past the Unicode range stand for stray bytes, so that they never equal a letter.
constexpr std::uint32_t kStrayByteBase = 0x110000;

// Decodes the character at pos and advances pos past it.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t b0 = byte(pos);
    int length = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07u;
    } else {
        ++pos;
        return kStrayByteBase + b0;
    }
    if (pos + length > s.size()) {
        ++pos;
        return kStrayByteBase + b0;
    }
    for (int i = 1; i < length; ++i) {
        const std::uint8_t b = byte(pos + i);
        if ((b & 0xC0u) != 0x80u) {
            ++pos;
            return kStrayByteBase + b0;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++pos;
        return kStrayByteBase + b0;
    }
    pos += length;
    return cp;
}

std::uint32_t FoldCase(std::uint32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;  // Latin-1 capitals
    if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;              // А..Я
    if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;              // Ѐ..Џ, Ё among them
    if (cp == 0x490) return 0x491;                                 // Ґ
    return cp;
}

// The sorting weight of a folded character: ё sits between е and ж.
std::uint64_t Weight(std::uint32_t folded) {
    constexpr std::uint32_t kSmallIe = 0x435;  // е
    constexpr std::uint32_t kSmallIo = 0x451;  // ё
    if (folded == kSmallIo) return 2ull * kSmallIe + 1;
    return 2ull * folded;
}

// An ASCII letter folded to lower case; the order of folded ASCII bytes is that of their weights.
std::uint32_t FoldAscii(std::uint8_t c) {
    return c >= 'A' && c <= 'Z' ? c + 0x20u : c;
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Names are mostly ASCII: two ASCII bytes compare without decoding (the sorted lists
        // of thousands of cores spend their time here).
        const auto ca = static_cast<std::uint8_t>(a[i]);
        const auto cb = static_cast<std::uint8_t>(b[j]);
        if ((ca | cb) < 0x80) {
            const std::uint32_t fa = FoldAscii(ca), fb = FoldAscii(cb);
            if (fa != fb) return fa < fb ? -1 : 1;
            ++i, ++j;
            continue;
        }
        const std::uint64_t wa = Weight(FoldCase(NextCodePoint(a, i)));
        const std::uint64_t wb = Weight(FoldCase(NextCodePoint(b, j)));
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    std::size_t i = 0, j = 0;
    while (j < prefix.size()) {
        if (i >= text.size()) return false;
        if (FoldCase(NextCodePoint(text, i)) != FoldCase(NextCodePoint(prefix, j))) return false;
    }
    return true;
}

std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from) {
    if (word.empty()) return std::string_view::npos;
    for (std::size_t i = from; i + word.size() <= text.size();) {
        if (StartsWithNoCase(text.substr(i), word)) return i;
        NextCodePoint(text, i);  // on to the next character
    }
    return std::string_view::npos;
}

}  // namespace zaverin::platform
