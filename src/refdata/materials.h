// The materials catalogue: the list "Materials.txt" (Mat1, Mat2, ...) and one loss-table file
// per material, named after the material with ".txt".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/records.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "text/catalogue.h"

namespace zaverin {

inline constexpr const char* kMaterialsListFileName = "Materials.txt";
inline constexpr const char* kFallbackMaterial = "N87 Epcos";
inline constexpr const text::Text& kMaterialsListMissingMessage =
    text::kMaterialsListMissingMessage;

// The file that describes the material `name`.
std::string MaterialFileName(const std::string& name);

// Why `name` cannot be a material's name (a Russian message), or nullopt: a name with a path in
// it ("/", "\\" or "..") would read a file outside the working folder.
std::optional<std::string> MaterialNameProblem(std::string_view name);

// The names of the list file's text: the values of Mat1, Mat2, ... by the GetValue rule, up to
// the first absent or empty one, read in one pass over the text. Throws KeyLookupError for a name
// whose value has no CR after it.
std::vector<std::string> MaterialNamesOf(const KeyedText& list);

struct MaterialList {
    std::vector<std::string> names;  // in the order of the file (up to a missing file's name)
    std::string missingFile;         // "Materials.txt" or "<name>.txt" that could not be opened
    std::string message;             // the warning for a missing file, shown before closing

    bool complete() const { return missingFile.empty(); }
};

// Reads the names Mat1, Mat2, ... up to the first absent or empty one, and checks that each
// material's file can be opened. Stops at the first missing file (the list file itself or a
// material's) and names it, or at a name with a path in it (`missingFile` is then that name).
// Throws KeyLookupError for a name line without CR.
MaterialList LoadMaterialList(FileSystem& fs);

// Loads the file of material `mater` into `data`. False when the file does not exist or the name
// has a path in it (data unchanged) or "Bmax", "Bmmax" or "mu" has no value. The steps run in a
// fixed order, each replacing its part of `data`: the loss table and both counts, then Bmax, Bmmax
// and materialMu, stopping at the first missing one. Holds at most MaterialData::kMaxFlux flux
// density points and kMaxFreq frequency points; points beyond are ignored. Throws KeyLookupError
// when one of the three single values has no CR after it.
bool LoadMaterial(FileSystem& fs, const std::string& mater, MaterialData& data);

// Why a material named `name` cannot be entered in the list text `list` (a message holding the
// name as it is: escape it for a terminal), or nullopt
// when it can: the loader's rule (no path), no control character, every character with a
// Windows-1251 form, and the list with the new line appended reads back its names and then this
// one (a name with spaces at its ends or an empty one, a "Mat<n>" inside it, an empty key in
// the list would not). `list` is the text of "Materials.txt" (empty when there is none).
std::optional<std::string> NewMaterialProblem(const KeyedText& list, const std::string& name);

// The list text with the line of a new material appended: "Mat<n> = <name>\r\n", n one above
// the names the list holds, the list's last line ended first when it lacks its line break.
std::string WithMaterialListed(const KeyedText& list, const std::string& name);

// Enters a new material in the catalogue: writes its file `name` + ".txt" with `table` and lists
// it in "Materials.txt", under the working folder's lock, the list read again once the lock is
// held. Either both are written or neither: a list that cannot be written takes the new file
// back. Returns why nothing was written when the name cannot be listed (NewMaterialProblem) or
// the material is listed already or its file name is taken; throws FileError (EncodingError) when
// the lock cannot be had, the list cannot be read, or a write fails, with nothing changed.
std::optional<std::string> AddMaterial(FileSystem& fs, const std::string& name,
                                       std::string_view table);

// The start-up load of the current material: when `mater` cannot be loaded, it becomes the
// fallback material, which is loaded whatever the result. Returns the last load's result.
bool LoadCurrentMaterial(FileSystem& fs, std::string& mater, MaterialData& data);

}  // namespace zaverin
