// The winding space and outside of a core set from the OpenMagnetics MAS data: the standard
// bobbin of the set where the bobbins file has one of a family whose bobbin dimensions the
// program reads (E, ETD, PQ), else the bare window of the shape's own dimensions.
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "refdata/core_geometry.h"
#include "refdata/mas_import.h"

namespace zaverin {

struct MasBobbin {
    std::string name;                    // "Bobbin ETD 34"
    std::string family;                  // "etd", "e", "pq", ...
    std::map<std::string, double> dims;  // nominal dimensions, mm (as the shapes' rule)
};

// The name of the shape entry that is named `name` or carries it as an alias, and every alias
// of that entry; empty when the file has none. Throws MasFormatError as FindMasShape does.
std::vector<std::string> MasShapeNames(std::istream& shapes, const std::string& name);

// The first bobbin of the file whose shape is one of `shapeNames`; nullopt when none is.
std::optional<MasBobbin> FindMasBobbin(std::istream& bobbins,
                                       const std::vector<std::string>& shapeNames);

// Whether the program reads the winding space of this bobbin: an E bobbin (c, e, f, l2, s1, s2),
// an ETD bobbin (d1, d2, h2) or a PQ bobbin (D1, D2, H2), each a dimension it needs.
bool ReadsBobbin(const MasBobbin& bobbin);

// The set's winding space and outside: from the bobbin when given and read (ReadsBobbin), else
// from the bare window. The surface is that of the solid the set fills out (a box for the E, ETD,
// ER, PQ, RM and U families, a cylinder for pot cores, the ring itself for rings). No thermal
// resistance: MAS holds none. nullopt for a family whose window the program does not model or
// dimensions that give no positive number.
std::optional<CoreGeometry> MasCoreGeometry(const MasShape& shape,
                                            const std::optional<MasBobbin>& bobbin);

}  // namespace zaverin
