// The winding space and the outside of each core set, in the file "CoreGeometry.txt" beside the
// core database (whose records hold only the magnetic data): one entry "[shape size]" per set,
// named as the database's records name the set ("ETD 34/17/11" of "ETD 34/17/11 N87 Epcos"),
// with the lines
//   bobbin = 1 or 0  the winding space is that of the standard bobbin (1) or the bare window (0)
//   bw = ...         winding breadth (along the centre leg), mm
//   hw = ...         winding height (from the centre leg outwards), mm
//   lw = ...         mean length of a turn of the full winding space, mm
//   As = ...         outside surface area of the set, mm^2 (empty: not known)
//   Rth = ...        the maker's thermal resistance of the set, K/W (empty: none published)
// Every entry writes every key, so that no lookup runs on into the next entry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persist/file_system.h"
#include "persist/keyed_text.h"

namespace zaverin {

inline constexpr const char* kCoreGeometryFileName = "CoreGeometry.txt";

struct CoreGeometry {
    bool bobbin = false;
    double breadth = 0;                       // bw, mm
    double height = 0;                        // hw, mm
    double meanTurn = 0;                      // lw, mm
    std::optional<double> surface;            // As, mm^2
    std::optional<double> thermalResistance;  // Rth, K/W
};

// The set a core of the database is made of: its name up to the space before the material
// ("ETD 34/17/11" of "ETD 34/17/11 N87 Epcos"); the whole name when it has no second space.
std::string CoreSetName(std::string_view coreName);

// The entry of `setName`, found by its head "[setName]" (the brackets keep "R 20/10/7" from being
// found inside "[ER 20/10/7]"). nullopt when the head does not occur, or when bw, hw or lw is no
// positive number; an As or Rth that is empty or no positive number reads as not known.
std::optional<CoreGeometry> ReadCoreGeometry(const KeyedText& text, std::string_view setName);

// The entry's text as this program writes it: head, the six lines, CR LF line ends; bw and hw
// "%.2f", lw "%.1f", As "%.0f", Rth as the shortest text that reads back the same number.
std::string ComposeCoreGeometry(std::string_view setName, const CoreGeometry& geometry);

// Appends the entry of `setName` to the folder's geometry file (created when there is none),
// under the working folder's lock, unless the file already has an entry of that set: false, and
// nothing written, then. Throws FileError when the lock cannot be had or the file cannot be read
// or written, with the file unchanged.
bool AddCoreGeometry(FileSystem& fs, std::string_view setName, const CoreGeometry& geometry);

// Reads the geometry file of the folder; false (text unchanged) when there is none.
bool LoadCoreGeometry(FileSystem& fs, KeyedText& text);

}  // namespace zaverin
