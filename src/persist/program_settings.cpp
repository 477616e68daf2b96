#include "persist/program_settings.h"

#include <exception>
#include <optional>
#include <string_view>

#include "persist/keyed_text.h"
#include "persist/windows1251.h"

namespace zaverin {

namespace {

constexpr std::string_view kSection = "SETTINGS";
constexpr std::string_view kLangKey = "lang";

}  // namespace

std::string ProgramSettingsText(const ProgramSettings& s) {
    std::string text = "[SETTINGS]\r\n";
    text.append(kLangKey).append("\t= ").append(s.lang).append("\r\n");
    return text;
}

bool ReadProgramSettings(FileSystem& fs, ProgramSettings& settings) {
    // Written by the program alone, in Windows-1251, and read as such.
    const std::optional<std::string> bytes = fs.ReadFile(kProgramSettingsFileName);
    if (!bytes) return false;
    const std::string_view view(*bytes);
    const KeyedText file{kProgramSettingsFileName,
                         DecodeWindows1251(view.substr(0, view.find('\0')))};
    const std::size_t at = file.text.find(kSection);
    if (std::string v = GetSectionValueAt(file, at, kLangKey); !v.empty()) settings.lang = v;
    return true;
}

void WriteProgramSettings(FileSystem& fs, const ProgramSettings& settings) {
    WriteTextFile(fs, kProgramSettingsFileName, ProgramSettingsText(settings));
}

LanguageChoice ChooseRunLanguage(FileSystem& fs, std::optional<text::Language> asked,
                                 std::optional<text::Language> environment) {
    LanguageChoice choice;
    try {
        ReadProgramSettings(fs, choice.settings);
    } catch (const std::exception& e) {
        choice.readProblem = e.what();
    }
    std::optional<text::Language> language = asked;
    if (!language) language = environment;
    if (!language) language = text::ParseLanguage(choice.settings.lang);
    choice.language = language.value_or(text::Language::Russian);
    choice.remember = asked && choice.settings.lang != text::LanguageName(*asked);
    return choice;
}

void RememberRunLanguage(FileSystem& fs, LanguageChoice& choice) {
    if (!choice.remember) return;
    ProgramSettings settings = choice.settings;
    settings.lang = text::LanguageName(choice.language);
    try {
        WriteProgramSettings(fs, settings);
        choice.settings = settings;
        choice.remember = false;
    } catch (const std::exception& e) {
        choice.writeProblem = e.what();
    }
}

}  // namespace zaverin
