// The core database over arbitrary text: the listing by every shape, the selection of each listed
// name, the record cut, and a new core's name, record and data as the add command makes them.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "persist/keyed_text.h"
#include "persist/windows1251.h"
#include "refdata/core_database.h"

namespace {

using namespace zaverin;
using fuzz::Check;

constexpr auto npos = std::string::npos;

void CheckSelection(const KeyedText& base, const std::string& name) {
    const CoreValues values = ReadCoreValues(base, name);
    const CoreRecord& r = values.record;
    Check(r.name == name, "the record carries the selected name", name);
    for (const std::string* text : {&r.Ae, &r.An, &r.le, &r.mu}) {
        Check(text->find(',') == npos, "core data show points, not commas", *text);
        Check(!fuzz::HasControlByte(*text) && !fuzz::HasEdgeSpace(*text),
              "core data are trimmed section values", *text);
    }
    Check(!values.Ve.empty(), "Ve always has a text");
    // The record is found once for all its keys; each key must read as its own lookup does.
    const char* keys[] = {"Ae", "An", "le", "mu"};
    const std::string* texts[] = {&r.Ae, &r.An, &r.le, &r.mu};
    for (int k = 0; k < 4; ++k) {
        std::string expected = GetSectionValue(base, name, keys[k]);
        for (char& c : expected) {
            if (c == ',') c = '.';
        }
        Check(*texts[k] == expected, "a core value is its section lookup", keys[k]);
    }
}

void CheckCut(const std::string& text, const std::string& name) {
    std::string cut = text;
    const bool removed = CutCoreRecord(cut, name);
    const std::string head = "[" + name + "]";
    const std::size_t at = text.find(head);
    Check(removed == (!name.empty() && at != npos), "a record is cut exactly when its head exists",
          name);
    if (!removed) {
        Check(cut == text, "a failed cut changes nothing", name);
        return;
    }
    Check(cut.size() + head.size() <= text.size(), "the cut removes at least the head", name);
    Check(cut.compare(0, at, text, 0, at) == 0, "the text before the record stays", name);
    const std::string rest = cut.substr(at);
    Check(rest.empty() || rest[0] == '[', "the cut ends at the next record", name);
    Check(text.compare(text.size() - rest.size(), rest.size(), rest) == 0,
          "the text after the record stays", name);
}

std::string ConsumeText(FuzzedDataProvider& data) {
    static constexpr const char* kTexts[] = {"",  "E ", "EI",  "ER", "ETD",       "R ", "RM",  "[",
                                             "]", "35", "0,5", "Ф",  "N87 Epcos", " ",  "\r\n"};
    if (data.ConsumeIntegralInRange<int>(0, 3) == 0) return data.PickValueInArray(kTexts);
    return data.ConsumeRandomLengthString(24);
}

// What the user gives the add command.
struct TypedCore {
    std::string typed, mater, Ae, An, le, mu;
    int shape = 0;
};

TypedCore ConsumeTypedCore(FuzzedDataProvider& data) {
    TypedCore core;
    for (std::string* text : {&core.typed, &core.mater, &core.Ae, &core.An, &core.le, &core.mu}) {
        *text = ConsumeText(data);
    }
    core.shape = fuzz::ConsumeInt(data, -1, kShapeCount);
    return core;
}

// The add command's steps on a new core, then its deletion, which must give the database back.
void CheckAddAndDelete(const TypedCore& core, const KeyedText& base) {
    const std::string& typed = core.typed;
    const std::string& mater = core.mater;
    const int shape = core.shape;
    const std::string &Ae = core.Ae, &An = core.An, &le = core.le, &mu = core.mu;

    const std::string name = CompleteCoreName(typed, shape, mater);
    Check(name.find(mater) != npos, "the completed name holds the material", name);
    if (shape >= 0 && shape < kOtherShape) {
        Check(ShapeOfName(name) <= shape, "the completed name lists under its shape", name);
    }
    if (typed.empty() || CoreNameProblem(typed) || CoreNameProblem(name)) return;
    Check(name.find_first_of("[]") == npos, "a storable name has no brackets", name);
    if (base.text.find("[" + name + "]") != npos) return;  // already in the database
    for (const std::string* t : {&Ae, &An, &le, &mu}) {
        if (t->find_first_of("[]") != npos) return;
    }
    // No field of the window takes a zero byte; a file holding one is no text to read back.
    for (const std::string* t : {&name, &Ae, &An, &le, &mu}) {
        if (t->find('\0') != npos) return;
    }

    // The add and the delete work on the file as it is on disk: it holds the database.
    MemoryFileSystem fs;
    try {
        fs.files[kCoreDatabaseFileName] = EncodeWindows1251(base.text, "x");
    } catch (const EncodingError&) {
        return;  // a UTF-8 file with characters Windows-1251 lacks: never rewritten
    }
    const std::string old = fs.files[kCoreDatabaseFileName];
    KeyedText onDisk;
    Check(ReadWholeFile(fs, kCoreDatabaseFileName, OpenMode::ReadOnly, onDisk), "the file is read");
    if (onDisk.text.find("[" + name + "]") != npos) return;  // already in the database
    KeyedText edited{"", "not the file"};
    const std::string record = ComposeCoreRecord(name, Ae, An, le, mu);
    const zaverin::NewCore added{name, Ae, An, le, mu};
    try {
        if (const std::optional<ReadBackProblem> problem = AddCoreRecord(fs, edited, added)) {
            Check(NewCoreProblem(onDisk.text, added).has_value(),
                  "an add is refused for what the database text refuses", name);
            Check(edited.text == "not the file" && fs.files[kCoreDatabaseFileName] == old,
                  "a refused add changes nothing");
            return;
        }
    } catch (const EncodingError&) {
        Check(edited.text == "not the file" && fs.files[kCoreDatabaseFileName] == old,
              "a refused add changes nothing");
        return;
    }
    Check(!NewCoreProblem(onDisk.text, added), "an added record reads back its own values", name);
    Check(fs.unlockedWrites.empty(), "the database is rewritten under the folder's lock");
    // The last line of the old text is ended first when it lacks its line break.
    const std::string ended = WithRecordAppended(onDisk.text, "");
    Check(ended.rfind(onDisk.text, 0) == 0 && ended.size() <= onDisk.text.size() + 2,
          "ending the last line only adds a line break");
    Check(edited.text == ended + record, "the record is appended");
    Check(fs.files[kCoreDatabaseFileName] == EncodeWindows1251(edited.text, "x"),
          "the file holds the new database");

    Check(DeleteCoreRecord(fs, edited, name), "the new core can be deleted", name);
    Check(edited.text == ended, "deleting the new core gives the database back", name);
    Check(fs.files[kCoreDatabaseFileName] == EncodeWindows1251(ended, "x"),
          "the file holds the old database again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);

    // Dimensions of any value make texts for every shape with a formula.
    const int dimShape = fuzz::ConsumeInt(data, -1, kShapeCount);
    CoreDimensions dims;
    for (double* d : {&dims.A, &dims.B, &dims.C, &dims.D, &dims.H, &dims.h, &dims.I}) {
        *d = fuzz::ConsumeDouble(data);
    }
    const std::optional<CoreDataTexts> fromDims = CoreDataFromDimensions(dimShape, dims);
    Check(fromDims.has_value() == (dimShape >= 0 && dimShape < kOtherShape),
          "every shape but the other one has a formula");
    if (fromDims) {
        Check(!fromDims->Ae.empty() && !fromDims->An.empty() && !fromDims->le.empty(),
              "computed data always have texts");
    }

    const TypedCore newCore = ConsumeTypedCore(data);
    MemoryFileSystem fs;
    fs.files[kCoreDatabaseFileName] = fuzz::TextPart(data.ConsumeRemainingBytesAsString());
    KeyedText base;
    Check(LoadCoreDatabase(fs, base), "an existing database is read");

    for (int shape = -1; shape <= kShapeCount; ++shape) {
        const std::vector<std::string> names = ListCoreNames(base.text, shape);
        if (shape < 0 || shape >= kShapeCount) {
            Check(names.empty(), "a shape outside the radio group lists nothing");
            continue;
        }
        for (std::size_t n = 0; n < names.size(); ++n) {
            const std::string& name = names[n];
            Check(name.find(']') == npos, "a listed name ends before its bracket", name);
            if (shape < kOtherShape) {
                Check(!name.empty() || n + 1 == names.size(), "only the last name may be empty");
            }
            if (shape < 4 && !name.empty()) {
                Check(ShapeOfName(name) <= shape, "a listed name belongs to its shape", name);
            }
            CheckSelection(base, name);
            CheckCut(base.text, name);
        }
    }
    CheckAddAndDelete(newCore, base);
    return 0;
}
