// The window program's own settings, kept between runs in "ZaverinSettings.ini" beside the
// autosave file: "[SETTINGS]" and one "key\t= value" line per setting, Windows-1251 with CR LF,
// written through the same atomic replace. It holds the language of the interface, "ru" or "en",
// and where the check window was last closed. Design files are not touched.
#pragma once

#include <optional>
#include <string>

#include "persist/file_system.h"
#include "text/text.h"

namespace zaverin {

inline constexpr const char* kProgramSettingsFileName = "ZaverinSettings.ini";

struct ProgramSettings {
    std::string lang;  // empty: never chosen
    // The check window's place and size on the desktop when it was last closed, "left top width
    // height" in pixels; empty: never closed.
    std::string checkWindow = {};
    friend bool operator==(const ProgramSettings&, const ProgramSettings&) = default;
};

// The text of the file.
std::string ProgramSettingsText(const ProgramSettings& settings);

// Reads the file into the settings: false, with nothing changed, when it cannot be opened. A key
// that is missing or empty keeps its value. Throws FileError, nothing changed, for a file that
// cannot be read whole or is no text (a zero byte, UTF-16), as every data file is refused.
bool ReadProgramSettings(FileSystem& fs, ProgramSettings& settings);

// Writes the file. Throws EncodingError (nothing written) or FileError (an existing file left
// whole).
void WriteProgramSettings(FileSystem& fs, const ProgramSettings& settings);

// Remembers the check window's place in the file as it is now (under the working folder's lock,
// the other settings kept). Throws as ReadProgramSettings and WriteProgramSettings do.
void RememberCheckWindow(FileSystem& fs, const std::string& placement);

// The language of a run of the window program, and what went wrong on the way.
struct LanguageChoice {
    text::Language language = text::Language::Russian;
    ProgramSettings settings;  // as read from the file
    bool remember = false;     // asked for, and not what the file holds
    std::string readProblem;   // the settings file could not be read: taken as never chosen
    std::string writeProblem;  // the language asked for could not be remembered

    // What the window tells the user about the settings file at start, as one message: both
    // problems, each on its own lines; empty when there was none.
    std::string Message() const;
};

// Chooses the run's language: the one asked for on the command line, else the environment's,
// else the one remembered in the settings file, else Russian. It only chooses; the entry point
// makes the choice the run's language, and then has it remembered.
LanguageChoice ChooseRunLanguage(FileSystem& fs, std::optional<text::Language> asked,
                                 std::optional<text::Language> environment);

// Remembers the chosen language in the settings file when it was asked for and the file holds
// another. When that write fails, the language holds for this run all the same and writeProblem
// says why, in the run's language (so it comes after the choice is made the run's language); a
// settings file that could not be read is told in that language too.
void RememberRunLanguage(FileSystem& fs, LanguageChoice& choice);

}  // namespace zaverin
