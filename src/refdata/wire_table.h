// The standard winding wires, read from "Wire.txt": d1 = diameter, diz1 = diameter over the
// insulation, d2, diz2, ... up to the first wire that lacks either value.
#pragma once

#include "calc/records.h"
#include "persist/file_system.h"
#include "text/catalogue.h"

namespace zaverin {

inline constexpr const char* kWireFileName = "Wire.txt";
inline constexpr const text::Text& kWireFileMissingMessage = text::kWireFileMissingMessage;
inline constexpr const text::Text& kWireFileOverCapacityMessage =
    text::kWireFileOverCapacityMessage;

struct WireTableLoad {
    WireTable table;            // wireArea computed for every wire read
    bool fileMissing = false;   // the file could not be opened: the table is empty
    bool overCapacity = false;  // the file lists more complete wires than the table holds
};

// Reads "Wire.txt". The table ends at the first i for which "d<i>" or "diz<i>" is absent or empty
// and holds at most WireTable::kCapacity wires; further wires are ignored and reported through
// overCapacity. Values follow the number rule (comma or point, non-numbers 0). Throws
// KeyLookupError for a value line without CR and FileError when the file cannot be read.
WireTableLoad LoadWireTable(FileSystem& fs);

}  // namespace zaverin
