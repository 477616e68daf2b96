// The readers of the geometry file and of the loss-temperature file over any text and any name:
// an entry is read with positive sizes or not at all, an entry this program writes reads back
// the numbers it wrote, and an added geometry entry leaves the file before it as it was. A value
// that runs to the end of the text without its line end is the keyed lookup's error, as for every
// file of the program.
#include <cmath>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "persist/windows1251.h"
#include "refdata/core_geometry.h"
#include "refdata/loss_temperature.h"

namespace {

using namespace zaverin;
using fuzz::Check;

std::string ConsumeName(FuzzedDataProvider& data) {
    static constexpr const char* kNames[] = {
        "E 40/16/12", "ETD 34/17/11", "R 20/10/7",           "N87 Epcos", "", "[",
        "]",          "bw",           "E 40/16/12 N87 Epcos"};
    if (data.ConsumeBool()) return data.PickValueInArray(kNames);
    return data.ConsumeRandomLengthString(24);
}

// A name this program can write as an entry's head: one line, no brackets.
bool WritableName(const std::string& name) {
    return !name.empty() && name.find_first_of("[]") == std::string::npos &&
           !fuzz::HasControlByte(name);
}

void CheckGeometry(const KeyedText& text, const std::string& name, FuzzedDataProvider& data) {
    const std::string set = CoreSetName(name);
    Check(name.rfind(set, 0) == 0, "a core's set is the start of its name", name);
    std::optional<CoreGeometry> g;
    try {
        g = ReadCoreGeometry(text, set);
    } catch (const KeyLookupError&) {
        return;
    }
    if (g) {
        Check(std::isfinite(g->breadth) && g->breadth > 0 && std::isfinite(g->height) &&
                  g->height > 0 && std::isfinite(g->meanTurn) && g->meanTurn > 0,
              "a geometry entry has positive sizes", set);
        if (g->surface) Check(std::isfinite(*g->surface) && *g->surface > 0, "a positive surface");
        if (g->thermalResistance) {
            Check(std::isfinite(*g->thermalResistance) && *g->thermalResistance > 0,
                  "a positive thermal resistance");
        }
    }
    if (!WritableName(set)) return;

    // An entry as this program writes it, read back from a text of its own.
    CoreGeometry written;
    if (g) {
        written = *g;
    } else {
        written.bobbin = data.ConsumeBool();
        written.breadth = fuzz::ConsumeDouble(data);
        written.height = fuzz::ConsumeDouble(data);
        written.meanTurn = fuzz::ConsumeDouble(data);
        if (data.ConsumeBool()) written.surface = fuzz::ConsumeDouble(data);
        if (data.ConsumeBool()) written.thermalResistance = fuzz::ConsumeDouble(data);
    }
    const std::string entry = ComposeCoreGeometry(set, written);
    const KeyedText alone{kCoreGeometryFileName, entry};
    const std::optional<CoreGeometry> back = ReadCoreGeometry(alone, set);
    if (back) {
        // Written rounded ("%.2f", "%.1f", "%.0f"): what is read back writes the same text again.
        const std::string again = ComposeCoreGeometry(set, *back);
        const std::optional<CoreGeometry> twice =
            ReadCoreGeometry(KeyedText{kCoreGeometryFileName, again}, set);
        Check(twice.has_value() && ComposeCoreGeometry(set, *twice) == again,
              "a written entry reads back its text", entry + " / " + again);
        Check(back->bobbin == written.bobbin, "the bobbin reads back", set);
        if (written.thermalResistance && back->thermalResistance) {
            Check(*back->thermalResistance == *written.thermalResistance,
                  "the thermal resistance reads back exactly", set);
        }
    }

    // Added to the file of the folder: nothing changes when the set is there, else the old text
    // stays at the start and the new entry reads back.
    MemoryFileSystem fs;
    fs.files[kCoreGeometryFileName] = text.text;
    const std::string bytesBefore = text.text;
    KeyedText before{kCoreGeometryFileName, {}};
    ReadWholeFile(fs, kCoreGeometryFileName, OpenMode::ReadOnly, before);
    bool added = false;
    try {
        added = AddCoreGeometry(fs, set, written);
    } catch (const EncodingError&) {
        // A name or a text with a character Windows-1251 lacks: nothing is written.
        Check(fs.files[kCoreGeometryFileName] == bytesBefore, "a refused write changes nothing");
        return;
    }
    Check(fs.unlockedWrites.empty(), "the geometry file is written under the folder's lock");
    Check(added == (before.text.find("[" + set + "]") == std::string::npos),
          "an entry is added exactly when its set has none", set);
    if (!added) {
        Check(fs.files[kCoreGeometryFileName] == bytesBefore, "a refused add changes nothing");
        return;
    }
    KeyedText after{kCoreGeometryFileName, {}};
    ReadWholeFile(fs, kCoreGeometryFileName, OpenMode::ReadOnly, after);
    Check(after.text.rfind(before.text, 0) == 0, "an add keeps the file's text before it");
    Check(after.text.find(entry, before.text.size()) != std::string::npos,
          "an add appends the entry");
    const std::optional<CoreGeometry> found = ReadCoreGeometry(after, set);
    Check(found.has_value() == back.has_value(), "the added entry reads as it does alone", set);
}

void CheckTemperature(const KeyedText& text, const std::string& name) {
    std::optional<LossTemperature> t;
    try {
        t = ReadLossTemperature(text, name);
    } catch (const KeyLookupError&) {
        return;
    }
    if (!t) return;
    Check(std::isfinite(t->ct0) && std::isfinite(t->ct1) && std::isfinite(t->ct2),
          "coefficients are numbers", name);
    Check(t->FactorAt(100) == 1, "the factor is 1 at the tables' own temperature", name);
    if (const std::optional<double> least = t->LeastLossAt()) {
        Check(!std::isnan(*least), "the temperature of the least loss is a number", name);
    }
    if (!WritableName(name)) return;
    const KeyedText alone{kLossTemperatureFileName, ComposeLossTemperature(name, *t)};
    const std::optional<LossTemperature> back = ReadLossTemperature(alone, name);
    Check(back.has_value() && back->ct0 == t->ct0 && back->ct1 == t->ct1 && back->ct2 == t->ct2,
          "written coefficients read back exactly", name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string geometryName = ConsumeName(data);
    const std::string materialName = ConsumeName(data);
    const std::string text = fuzz::TextPart(data.ConsumeRandomLengthString(size));
    CheckGeometry(KeyedText{kCoreGeometryFileName, text}, geometryName, data);
    CheckTemperature(KeyedText{kLossTemperatureFileName, text}, materialName);
    return 0;
}
