// A designer's own values for the check (turns, gap or AL, Lm and Lr) as typed, kept beside the
// design they were tried on: "X.own" beside "X.sav", "Zaverin.own" beside the autosave file for
// the design in the window. "[OWN_DATA]" and one "key\t= value" line per value, Windows-1251 with
// CR LF, written through the same atomic replace as every file. The design file is not touched.
#pragma once

#include <string>
#include <string_view>

#include "persist/file_system.h"

namespace zaverin {

// The own values of the design in the window (beside "Zaverin.ini").
inline constexpr const char* kCurrentOwnValuesFile = "Zaverin.own";

struct OwnValueTexts {
    std::string N1, N2;  // whole turns
    std::string gap;     // mm
    std::string al;      // nH/turn^2
    std::string Lm, Lr;  // uH
    bool Empty() const {
        return N1.empty() && N2.empty() && gap.empty() && al.empty() && Lm.empty() && Lr.empty();
    }
    friend bool operator==(const OwnValueTexts&, const OwnValueTexts&) = default;
};

// The file beside a design file: its name with the last extension replaced by ".own".
std::string OwnValuesFileName(std::string_view designFile);

std::string OwnValuesFileText(const OwnValueTexts& texts);

// Reads the file: false, texts emptied, when it does not exist. Throws FileError for a file that
// cannot be read whole or is no text.
bool ReadOwnValues(FileSystem& fs, const std::string& name, OwnValueTexts& texts);

// Writes the file. Throws EncodingError (nothing written) or FileError (an existing file left
// whole).
void WriteOwnValues(FileSystem& fs, const std::string& name, const OwnValueTexts& texts);

}  // namespace zaverin
