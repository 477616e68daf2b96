// A text the user reads, in every language of the program, and the language chosen at start.
// The entries themselves are the catalogue (text/catalogue.h); code names an entry and gets its
// text in the language of the run.
#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zaverin::text {

enum class Language { Russian, English };

// The language every text is shown in: Russian unless chosen otherwise at start.
Language CurrentLanguage();
void SetLanguage(Language language);

// "ru" or "en" (as --lang and ZAVERIN_LANG give it), otherwise nothing.
std::optional<Language> ParseLanguage(std::string_view name);
std::string_view LanguageName(Language language);

// The language asked for on a command line: "--lang ru|en" or "--lang=ru|en" anywhere among the
// arguments, taken out of them. Nothing when not asked; `bad` holds the unusable value (or
// "--lang" alone) when it was asked wrongly.
std::optional<Language> TakeLanguageOption(std::vector<std::string>& args, std::string& bad);

// The language of the environment variable ZAVERIN_LANG ("ru" or "en"), if set to one of them.
std::optional<Language> LanguageFromEnvironment();

// One entry of the catalogue: its Russian and its English text side by side.
struct Text {
    std::string_view ru;
    std::string_view en;

    constexpr std::string_view In(Language language) const {
        return language == Language::English ? en : ru;
    }
    std::string_view get() const { return In(CurrentLanguage()); }
    std::string str() const { return std::string(get()); }
    operator std::string_view() const { return get(); }  // NOLINT: an entry reads as its text
    operator std::string() const { return str(); }       // NOLINT
    bool empty() const { return get().empty(); }
    std::size_t size() const { return get().size(); }

    friend bool operator==(const Text& a, std::string_view b) { return a.get() == b; }
    friend std::string operator+(const Text& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(std::string_view a, const Text& b) {
        return std::string(a).append(b.get());
    }
    friend std::string operator+(const std::string& a, const Text& b) {
        return std::string(a).append(b.get());
    }
    friend std::string operator+(const Text& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const Text& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const char* a, const Text& b) {
        return std::string(a).append(b.get());
    }
    friend std::ostream& operator<<(std::ostream& out, const Text& t) { return out << t.get(); }
};

// A text from data or typed by the user as it is shown on a terminal or in a message: control
// characters (a terminal's escape sequences among them, C1 controls in their UTF-8 form too) and
// the backslash written as in JSON strings (ESC as backslash-u001b, a line break as
// backslash-n), so that such a text never acts on the terminal and stays on one line.
std::string Escaped(std::string_view text);

// Whether a text holds a control character: bytes 0..31 and 127, and U+0080..U+009F in UTF-8.
bool HasControlCharacter(std::string_view text);

// The entry's text with %1, %2, ... replaced by the arguments in order of their numbers.
std::string Fill(const Text& pattern, std::initializer_list<std::string_view> args);
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace zaverin::text
