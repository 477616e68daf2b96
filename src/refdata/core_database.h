// The core database "BaseCores.txt", kept as text for the whole run: records "[name]" followed by
// "Ae = ...", "An = ...", "le = ...", "mu = ..." and optionally "k1", "k2" lines. Every operation
// works on the text itself; nothing is parsed into a table.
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

inline constexpr const char* kCoreDatabaseFileName = "BaseCores.txt";
inline constexpr const text::Text& kCoreDatabaseMissingMessage = text::kCoreDatabaseMissingMessage;
// Ends every refusal of an add or a delete that found the database file unusable.
inline constexpr const text::Text& kCoreDatabaseUnchanged = text::kCoreDatabaseUnchanged;

// Shapes, as the shape radio index: 0 E, 1 EI, 2 ER, 3 ETD, 4 R (ring), 5 other.
inline constexpr int kShapeCount = 6;
inline constexpr int kOtherShape = 5;

// Whether the database can be opened for reading and writing.
bool CanOpenCoreDatabase(FileSystem& fs);

// Reads the database into `baseText`; false, with `baseText` unchanged, when the file does not
// exist. A write-protected file is read as any other: only adding and deleting need writing.
// Throws FileError (baseText unchanged) when the file exists but cannot be read whole.
bool LoadCoreDatabase(FileSystem& fs, KeyedText& baseText);

// The database as it is on disk at this moment, read whole, for an add or a delete: an edit
// rewrites the file from this text, never from one that the start-up may have read short or not
// at all. A missing file gives an empty text when `mayCreate` (an add creates the file). Throws
// FileError, naming the file and the reason and saying that the database was not changed, when
// the file is missing (and may not be created), cannot be read whole or cannot be written.
KeyedText ReadCoreDatabaseForEdit(FileSystem& fs, bool mayCreate);

// The names listed for a shape, in the order found in the text. Shapes 0..3 take every
// occurrence of "E ", "EI", "ER", "ETD" anywhere in the text, up to the next "]"; shape 4 an
// "R " right after a "["; shape 5 a "[" followed neither by "E" nor by an "R" that is not the "R"
// of "RM". An occurrence with no "]" after it gives an empty name and ends the listing. The last
// name listed (the one the window keeps as the current core) is the last element. A shape
// outside 0..5 lists nothing.
std::vector<std::string> ListCoreNames(std::string_view baseText, int shape);

// The shape a name belongs to: the first of "E ", "EI", "ER", "ETD", "R " it contains, else 5.
int ShapeOfName(std::string_view name);

// A core's values as the core data fields show them.
struct CoreValues {
    CoreRecord record;  // Ae, An, le, mu texts with every "," turned into "."
    std::string Ve;     // le * Ae / 1000 in cm^3, "%.3f"
    double Ae = 0, An = 0, le = 0, Ve_cm3 = 0;
    int mu = 0;  // the integer part of mu (atoi rule)
};

// The values of the core `name`, looked up after the first occurrence of the name in the text.
// An absent key gives an empty text and 0 (k1, k2 included).
CoreValues ReadCoreValues(const KeyedText& baseText, const std::string& name);

// Dimensions of a core in mm, as drawn for its shape: A, B, C for every shape; D, H, h for E,
// EI, ER and ETD; I (the I-bar) for EI.
struct CoreDimensions {
    double A = 0, B = 0, C = 0, D = 0, H = 0, h = 0, I = 0;
};

// Which dimensions a shape's formula needs, in the order A, B, C, D, H, h, I.
struct RequiredDimensions {
    bool A, B, C, D, H, h, I;
};
RequiredDimensions DimensionsRequired(int shape);

// Ae, An (mm^2) and le (mm) computed from the dimensions, as the texts "%.2f", "%.2f", "%.1f".
struct CoreDataTexts {
    std::string Ae, An, le;
};

// The data of a core of shape 0..4 from its dimensions; nullopt for the other shape (no formula).
std::optional<CoreDataTexts> CoreDataFromDimensions(int shape, const CoreDimensions& dims);

// The name a new core gets: " <mater>" appended unless the material occurs in it, then the
// shape's prefix "E ", "EI ", "ER ", "ETD " or "R " put in front unless it occurs anywhere in it.
// The other shape gets no prefix.
std::string CompleteCoreName(std::string name, int shape, const std::string& mater);

// Why a new core's name cannot be stored (a message), or nullopt when it can: a "[" or "]" would
// break the record structure, so would a control character (a line break ends the head, a tab
// ends a lookup's section), and every character must have a Windows-1251 form.
std::optional<std::string> CoreNameProblem(std::string_view name);

// The record the add command appends, byte for byte:
// "[" name "]\r\nAe = " Ae "\r\nAn = " An "\r\nle = " le "\r\nmu = " mu "\r\n\r\n".
std::string ComposeCoreRecord(std::string_view name, std::string_view Ae, std::string_view An,
                              std::string_view le, std::string_view mu);

// Removes the record of `name` from the text: from the first occurrence of "[" name "]" up to
// (not including) the next "[", or to the end. False, text unchanged, when the name is empty or
// no such head exists.
bool CutCoreRecord(std::string& text, std::string_view name);

// The keys a record's values are looked up by, after the first occurrence of the core's name.
inline constexpr std::string_view kCoreRecordKeys[] = {"Ae", "An", "le", "mu", "k1", "k2"};

// Why the record of a new core, appended to the database text `text` as the add command appends
// it, would not read back its own values.
struct ReadBackProblem {
    enum class Kind {
        AlreadyInBase,      // a record of this very name heads the database already
        NameHoldsKey,       // `detail` is a lookup key inside the name ("le" in "29 sample")
        NameInsideEarlier,  // `detail` is the earlier core whose head holds the name, or empty
                            // when the name occurs earlier elsewhere in the text
        ValuesDiffer,       // a value would read back as another text (or k1, k2 not 0)
    };
    Kind kind;
    std::string detail;
};
std::optional<ReadBackProblem> NewRecordReadBackProblem(std::string_view text,
                                                        const std::string& name,
                                                        std::string_view Ae, std::string_view An,
                                                        std::string_view le, std::string_view mu);

// A new core as the add command and the importer append it.
struct NewCore {
    std::string name, Ae, An, le, mu;
};

// Why the record of `core` cannot be appended to the database text `text`: a record of that name
// is there already (AlreadyInBase), or the new record would not read back its own values
// (NewRecordReadBackProblem). nullopt when it can.
std::optional<ReadBackProblem> NewCoreProblem(std::string_view text, const NewCore& core);

// The message the add command shows for a problem of the new core `name` (texts beginning with a
// space and holding a line break, as the window's messages do).
std::string NewCoreProblemMessage(const std::string& name, const ReadBackProblem& problem);

// The database text with a record appended, the text's last line ended first when it lacks
// its line break (the record's head must start a line of its own).
std::string WithRecordAppended(std::string_view text, std::string_view record);

// Appends the record of `core` to the database as it is on disk now and rewrites the file, all
// under the working folder's lock: the file is read again once the lock is held, so that a core
// another program has added meanwhile stays in it. `baseText` becomes the new text once the file
// has been written. A missing file is created when `mayCreate`. Returns the problem, with
// nothing written and `baseText` unchanged, when the text read under the lock refuses the core
// (NewCoreProblem). A lock that cannot be had, a file that cannot be read whole (or is missing
// and may not be created), or a refused or failed write (EncodingError, FileError) throws and
// leaves the file and `baseText` as they were.
std::optional<ReadBackProblem> AddCoreRecord(FileSystem& fs, KeyedText& baseText,
                                             const NewCore& core, bool mayCreate = true);

// Cuts the record of `name` from the database as it is on disk now and rewrites the file, under
// the working folder's lock as AddCoreRecord. False, with nothing written and `baseText`
// unchanged, when the file holds no such record; otherwise as AddCoreRecord.
bool DeleteCoreRecord(FileSystem& fs, KeyedText& baseText, std::string_view name);

}  // namespace zaverin
