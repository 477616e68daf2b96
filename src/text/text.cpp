/*
 * Holds the run's language in one file-scope variable that SetLanguage writes and CurrentLanguage
 * reads, and turns "ru" or "en" from the command line or ZAVERIN_LANG into a Language. Text
 * entries look up that variable on every read, so text read before SetLanguage comes out in
 * Russian. Fill substitutes numbered placeholders. Escaped and HasControlCharacter treat the same
 * bytes as controls.
 */
#include "text/text.h"

#include <cstdlib>

namespace zaverin::text {

namespace {

// Chosen once at start, before the first window or output, and read everywhere after: the
// language is a property of the run, like the locale, not of any one window.
Language gLanguage = Language::Russian;

}  // namespace

Language CurrentLanguage() {
    return gLanguage;
}

void SetLanguage(Language language) {
    gLanguage = language;
}

std::optional<Language> ParseLanguage(std::string_view name) {
    if (name == "ru") return Language::Russian;
    if (name == "en") return Language::English;
    return std::nullopt;
}

std::string_view LanguageName(Language language) {
    // Any value other than English gives "ru".
    return language == Language::English ? "en" : "ru";
}

std::optional<Language> TakeLanguageOption(std::vector<std::string>& args, std::string& bad) {
    std::optional<Language> chosen;
    bad.clear();
    // i moves on only past other arguments; after an erase the following argument shifts into slot
    // i. With several options, the last one wins, and the first bad one returns at once. Example:
    // {"a","--lang","en","b"} becomes {"a","b"} with English chosen.
    for (std::size_t i = 0; i < args.size();) {
        std::string value;
        std::size_t count = 0;
        if (args[i] == "--lang") {
            // A trailing "--lang" removes only itself and leaves an empty value, which
            // ParseLanguage rejects, so bad becomes "--lang".
            count = i + 1 < args.size() ? 2 : 1;
            value = count == 2 ? args[i + 1] : std::string();
        } else if (args[i].rfind("--lang=", 0) == 0) {
            count = 1;
            // 7 is the length of "--lang="; "--lang=" alone also leaves an empty value.
            value = args[i].substr(7);
        } else {
            ++i;
            continue;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + count));
        chosen = ParseLanguage(value);
        if (!chosen) {
            bad = value.empty() ? std::string("--lang") : value;
            return std::nullopt;
        }
    }
    return chosen;
}

std::optional<Language> LanguageFromEnvironment() {
    const char* value = std::getenv("ZAVERIN_LANG");
    return value ? ParseLanguage(value) : std::nullopt;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only one digit is read, so "%12" is %1 followed by "2". A number with no argument
        // expands to nothing, and a '%' before a non-digit is copied as is. Example: Fill("%2 of
        // %1", {"a","b"}) gives "b of a".
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) out.append(*(args.begin() + n));
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string Fill(const Text& pattern, std::initializer_list<std::string_view> args) {
    return Fill(pattern.get(), args);
}

bool HasControlCharacter(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto u = static_cast<unsigned char>(s[i]);
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        // The byte 0xC2 followed by 0x80..0x9F is the UTF-8 form of U+0080..U+009F.
        if (u < 0x20 || u == 0x7F || (u == 0xC2 && next >= 0x80 && next <= 0x9F)) return true;
    }
    return false;
}

std::string Escaped(std::string_view s) {
    const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const auto u = static_cast<unsigned char>(c);
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else if (u == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // The C1 controls U+0080..U+009F, CSI among them, in their UTF-8 form.
            out += "\\u00";
            // The second byte equals the code point, so 0xC2 0x9B becomes backslash-u009b. ++i
            // skips that byte.
            out += hex[next >> 4];
            out += hex[next & 15];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace zaverin::text
