#include "persist/program_settings.h"

#include <exception>
#include <optional>
#include <string_view>

#include "persist/keyed_text.h"

namespace zaverin {

namespace {

constexpr std::string_view kSection = "SETTINGS";
constexpr std::string_view kLangKey = "lang";
constexpr std::string_view kCheckWindowKey = "check_window";

}  // namespace

std::string ProgramSettingsText(const ProgramSettings& s) {
    std::string text = "[SETTINGS]\r\n";
    text.append(kLangKey).append("\t= ").append(s.lang).append("\r\n");
    if (!s.checkWindow.empty()) {
        text.append(kCheckWindowKey).append("\t= ").append(s.checkWindow).append("\r\n");
    }
    return text;
}

bool ReadProgramSettings(FileSystem& fs, ProgramSettings& settings) {
    // Written by the program alone, in Windows-1251, and read as such; a zero byte or UTF-16 is
    // refused as in every data file.
    const std::optional<KeyedText> read = ReadProgramFile(fs, kProgramSettingsFileName);
    if (!read) return false;
    const KeyedText& file = *read;
    const std::size_t at = file.text.find(kSection);
    if (std::string v = GetSectionValueAt(file, at, kLangKey); !v.empty()) settings.lang = v;
    if (std::string v = GetSectionValueAt(file, at, kCheckWindowKey); !v.empty()) {
        settings.checkWindow = v;
    }
    return true;
}

void WriteProgramSettings(FileSystem& fs, const ProgramSettings& settings) {
    WriteTextFile(fs, kProgramSettingsFileName, ProgramSettingsText(settings));
}

void RememberCheckWindow(FileSystem& fs, const std::string& placement) {
    const FolderLock lock = fs.LockFolder(kProgramSettingsFileName);
    ProgramSettings settings;
    ReadProgramSettings(fs, settings);
    if (settings.checkWindow == placement) return;
    settings.checkWindow = placement;
    WriteProgramSettings(fs, settings);
}

std::string LanguageChoice::Message() const {
    if (readProblem.empty() || writeProblem.empty()) return readProblem + writeProblem;
    return readProblem + "\n\n" + writeProblem;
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
    // The file was read before the run had its language: say why it could not be read again, now
    // in the run's language.
    if (!choice.readProblem.empty()) {
        try {
            ProgramSettings unused;
            ReadProgramSettings(fs, unused);
        } catch (const std::exception& e) {
            choice.readProblem = e.what();
        }
    }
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
