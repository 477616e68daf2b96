// Design files: the inputs of one design as "[INI_DATA]" and 26 "key\t= value" lines. Saved
// designs ("*.sav") and the autosave file "Zaverin.ini" share this format.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/design.h"
#include "calc/design_fields.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"

namespace zaverin {

inline constexpr const char* kAutosaveFileName = "Zaverin.ini";
inline constexpr std::string_view kDesignSection = "INI_DATA";

// One line of a design file: a text value or an index value ("%i" written, atoi read).
struct DesignFileKey {
    std::string_view key;
    std::string DesignInputs::*text = nullptr;
    int DesignInputs::*index = nullptr;
};

// The 26 keys in the order they are written: the design-file rows of the input table. The
// core's name is written from `core` but read back apart from it, as the name to select.
inline constexpr auto kDesignFileKeys = [] {
    std::array<DesignFileKey, CountInputs(FieldUse::DesignFile)> keys{};
    std::size_t n = 0;
    for (const InputField& field : kInputFields) {
        if (field.use == FieldUse::DesignFile) keys[n++] = {field.key, field.text, field.index};
    }
    return keys;
}();
static_assert(kDesignFileKeys.size() == 26);

// The entry of a design-file key (case-sensitive), or nullptr.
const DesignFileKey* FindDesignFileKey(std::string_view key);

// A member's value as the design file writes it (an index with "%i").
std::string DesignValueText(const DesignInputs& inputs, const DesignFileKey& key);

// The UTF-8 text of a design file: "[INI_DATA]\r\n" and the 26 lines, each ending in "\r\n".
std::string DesignFileText(const DesignInputs& inputs);

// Writes the design file `name` from the inputs as they are. Throws EncodingError (nothing
// written) when a value has a character without a Windows-1251 form, FileError when the write
// fails (an existing file left whole).
void WriteDesignFile(FileSystem& fs, const std::string& name, const DesignInputs& inputs);

// Reads the design file `name` into the inputs: false, with nothing changed, when it cannot be
// opened. The file is Windows-1251 text up to its first zero byte, never taken for UTF-8. Otherwise
// every one of the 26 values is assigned from its "INI_DATA" lookup; a missing key empties a text
// and sets an index to 0 (atoi rule). The core's name goes to `coreToSelect`, never to
// `inputs.core`.
bool ReadDesignFile(FileSystem& fs, const std::string& name, DesignInputs& inputs,
                    std::string& coreToSelect);

// Whether some one of the 26 keys has a value in the text of a design file (after its first
// "INI_DATA"). A file in which none has (the check's or the language's settings, an empty file,
// another program's file) gives nothing but empty inputs and is no design: the program itself
// always writes the six index values.
bool HoldsDesignValue(const KeyedText& file);

// ReadDesignFile for the commands that take a design from a file (the Load command, the start-up
// and the command line): a file in which none of the design's keys has a value is refused with
// FileError, naming it, and nothing is changed.
bool LoadDesignFile(FileSystem& fs, const std::string& name, DesignInputs& inputs,
                    std::string& coreToSelect);

// The file name the save command proposes: the core's name with "/" turned into "x", then
// " <Fr>кГц, <Umax>В, <U2_1>Вх<I2_1>А", every "." of the whole turned into ",", then ".sav".
// In English: " <Fr>kHz, <Umax>V, <U2_1>Vx<I2_1>A", the points kept.
std::string ProposedSaveName(const DesignInputs& inputs);

// The chosen save name with ".sav" appended unless it contains ".sav" somewhere (case-sensitive).
std::string WithSaveExtension(std::string name);

}  // namespace zaverin
