// The catalogue of texts: every entry speaks both languages, with the same values to fill in, and
// the language of the run is chosen as the command lines and the environment say.
#include "text/catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace zaverin::text {
namespace {

// The places a text takes values at: "%1".."%9" by number (and "{}", which no entry may use).
std::map<std::string, int> Placeholders(std::string_view s) {
    std::map<std::string, int> found;
    const std::string text(s);
    static const std::regex place(R"(%[1-9]|\{\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place);
         it != std::sregex_iterator(); ++it) {
        ++found[it->str()];
    }
    return found;
}

// English is written in English: no Cyrillic letter (in UTF-8 a lead byte D0 or D1).
bool HasCyrillic(std::string_view s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        const auto next = static_cast<unsigned char>(s[i + 1]);
        if ((b == 0xD0 || b == 0xD1) && next >= 0x80 && next <= 0xBF) return true;
    }
    return false;
}

TEST(Catalogue, EveryEntryHasBothLanguages) {
    for (const NamedText& entry : kAllTexts) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_FALSE(entry.text->ru.empty()) << "no Russian text";
        EXPECT_FALSE(entry.text->en.empty()) << "no English text";
        EXPECT_EQ(Placeholders(entry.text->ru), Placeholders(entry.text->en))
            << "the languages take different values";
        EXPECT_FALSE(HasCyrillic(entry.text->en)) << entry.text->en;
        // One style of places: Fill fills "%1".."%9" and leaves "{}" as it stands.
        for (std::string_view text : {entry.text->ru, entry.text->en}) {
            EXPECT_EQ(text.find("{}"), std::string_view::npos) << text;
        }
    }
}

TEST(Catalogue, EnglishWritesUnitsAsAnEngineerDoes) {
    // µs, µH, mm², cm³, nH/turn², Ω, not the typewriter's stand-ins for them.
    static const std::regex typewritten(
        R"((^|[^A-Za-z])(us|uH|uF|mm2|cm2|mm3|cm3|Ohm)([^A-Za-z0-9]|$)|\^[23])");
    for (const NamedText& entry : kAllTexts) {
        SCOPED_TRACE(std::string(entry.name));
        const std::string en(entry.text->en);
        EXPECT_FALSE(std::regex_search(en, typewritten)) << en;
    }
    EXPECT_EQ(std::string(kUnitMicrohenry.en), "µH");
    EXPECT_EQ(std::string(kUnitMm2.en), "mm²");
    EXPECT_EQ(std::string(kUnitCm3.en), "cm³");
    // The Russian texts stay as they are.
    EXPECT_EQ(std::string(kUnitMm2.ru), "мм2");
    EXPECT_EQ(std::string(kRadioALText.ru), "Индуктивность сердечника (AL), нГн/виток^2");
}

TEST(Catalogue, EntriesHaveDistinctNames) {
    std::map<std::string_view, int> seen;
    for (const NamedText& entry : kAllTexts) EXPECT_EQ(++seen[entry.name], 1) << entry.name;
}

TEST(Catalogue, AnEntryReadsInTheLanguageOfTheRun) {
    EXPECT_EQ(CurrentLanguage(), Language::Russian);
    EXPECT_EQ(std::string(kWarningCaption), "Внимание!");
    SetLanguage(Language::English);
    EXPECT_EQ(std::string(kWarningCaption), "Warning!");
    EXPECT_EQ(Fill(kDiameterReplacedMessage, {"0.3", "0.315"}),
              "The desired diameter 0.3 mm has been replaced by the nearest standard diameter "
              "0.315 mm");
    SetLanguage(Language::Russian);
    EXPECT_EQ(Fill(kCliKilled, {"zaverin-plot", "9"}), "«zaverin-plot» прервана сигналом 9");
}

TEST(Catalogue, FillPutsEachValueAtItsNumber) {
    EXPECT_EQ(Fill(std::string_view("%2 before %1, %1 again, 100 % and %9"), {"a", "b"}),
              "b before a, a again, 100 % and ");
    EXPECT_EQ(Fill(std::string_view("%1"), {"%2"}), "%2");  // values are not read again
}

TEST(Language, TakenFromTheCommandLine) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::optional<Language> language;
        std::string bad;
        std::vector<std::string> rest;
    };
    const Row rows[] = {
        {"none", {"calc", "x.sav"}, std::nullopt, "", {"calc", "x.sav"}},
        {"before", {"--lang", "en", "calc"}, Language::English, "", {"calc"}},
        {"after",
         {"--dir", "d", "calc", "--lang", "ru"},
         Language::Russian,
         "",
         {"--dir", "d", "calc"}},
        {"with =", {"--lang=en", "check"}, Language::English, "", {"check"}},
        {"last wins", {"--lang", "ru", "--lang=en"}, Language::English, "", {}},
        {"unknown", {"--lang", "de", "calc"}, std::nullopt, "de", {"calc"}},
        {"no value", {"calc", "--lang"}, std::nullopt, "--lang", {"calc"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.args;
        std::string bad;
        EXPECT_EQ(TakeLanguageOption(args, bad), row.language);
        EXPECT_EQ(bad, row.bad);
        EXPECT_EQ(args, row.rest);
    }
}

TEST(Language, TakenFromTheEnvironment) {
    ::setenv("ZAVERIN_LANG", "en", 1);
    EXPECT_EQ(LanguageFromEnvironment(), Language::English);
    ::setenv("ZAVERIN_LANG", "english", 1);
    EXPECT_EQ(LanguageFromEnvironment(), std::nullopt);
    ::unsetenv("ZAVERIN_LANG");
    EXPECT_EQ(LanguageFromEnvironment(), std::nullopt);
}

}  // namespace
}  // namespace zaverin::text
