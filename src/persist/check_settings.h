// The inputs of the check window, kept between runs in "ZaverinCheck.ini" beside the autosave
// file: "[CHECK_DATA]" and one "key\t= value" line per input, Windows-1251 with CR LF, written
// through the same atomic replace. Design files are not touched.
#pragma once

#include <string>

#include "persist/file_system.h"

namespace zaverin {

inline constexpr const char* kCheckSettingsFileName = "ZaverinCheck.ini";

struct CheckSettings {
    std::string coss = "200";           // output capacitance of one transistor, pF
    std::string loads = "100; 50; 10";  // loads in percent of the rated output current
    std::string ambient = "40";         // ambient temperature, degrees C
    std::string tmax = "100";           // the temperature the transformer may reach, degrees C
    std::string insulation = "0.1";     // insulation over every layer of a winding, mm
    std::string packing = "0.85";       // share of the bobbin's breadth a layer's turns take
    // The tolerance corners: computed ("1") or not ("0"), the tolerances in +- percent, the ratio
    // of the highest to the lowest frequency allowed over them.
    std::string corners = "1";
    std::string tolLr = "10";
    std::string tolLm = "10";
    std::string tolCr = "5";
    std::string tolCoss = "20";
    std::string fratio = "2.5";
    friend bool operator==(const CheckSettings&, const CheckSettings&) = default;
};

// The text of the file.
std::string CheckSettingsText(const CheckSettings& settings);

// Reads the file into the settings: false, with nothing changed, when it cannot be opened. A key
// that is missing or empty keeps its value. Throws FileError, nothing changed, for a file that
// cannot be read whole or is no text (a zero byte, UTF-16), as every data file is refused.
bool ReadCheckSettings(FileSystem& fs, CheckSettings& settings);

// Writes the file. Throws EncodingError (nothing written) or FileError (an existing file left
// whole).
void WriteCheckSettings(FileSystem& fs, const CheckSettings& settings);

}  // namespace zaverin
