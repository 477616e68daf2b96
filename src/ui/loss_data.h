// What the losses of the check need from the working folder: the core set's winding space and
// thermal resistance (CoreGeometry.txt) and the material's loss-temperature coefficients
// (LossTemperature.txt), converted here, once, from the files' millimetres into metres.
#pragma once

#include <string_view>

#include "analysis/losses.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"

namespace zaverin {

// The data of the core (its set, as the database's records name it) and of the material; what
// the files do not hold stays unknown (no winding space: the check computes no losses). Throws
// FileError when a file is there but cannot be read.
analysis::LossData ReadLossData(FileSystem& fs, std::string_view coreName,
                                std::string_view materialName);

// The same from the two files' texts read once (null: the file is not there), for many cores.
analysis::LossData LossDataOf(const KeyedText* geometryText, const KeyedText* temperatureText,
                              std::string_view coreName, std::string_view materialName);

}  // namespace zaverin
