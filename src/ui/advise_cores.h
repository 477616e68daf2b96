// The cores the adviser ranks, prepared from the working folder: every core the main window can
// list, with the design's inputs as the selection of that core leaves them, the material its name
// names and the losses' data of its set and material. Files are read here, once; the adviser
// itself (analysis/advise.h) reads none.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/advise.h"
#include "calc/design.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"

namespace zaverin {

struct AdviseCores {
    std::vector<analysis::AdviseCore> cores;
    // The materials' data the cores point into, by name; null for a material that cannot be used.
    std::map<std::string, std::shared_ptr<const MaterialData>> materials;
};

// The material of the list that a core's name names: the longest name of the list that occurs in
// it (a new core's name ends with its material); empty when none does.
std::string MaterialOfCore(const std::string& coreName, const std::vector<std::string>& materials);

// What the cores are prepared from, read from the working folder: the winding spaces, the loss
// temperature coefficients and the data of every material of the list (null: not usable).
struct AdviseFiles {
    KeyedText geometry, temperature;
    bool geometryRead = false, temperatureRead = false;
    std::map<std::string, std::shared_ptr<const MaterialData>> materials;
    std::vector<std::string> materialNames;
};

// Reads them. Throws FileError when a file that is there cannot be read.
AdviseFiles ReadAdviseFiles(FileSystem& fs, const std::vector<std::string>& materialNames);

// The cores from the database text and the files read (no file is read here: a worker thread
// may run it).
AdviseCores BuildAdviseCores(const KeyedText& baseText, const DesignInputs& inputs,
                             const AdviseFiles& files);

// Every core listed under the six shapes (each name once, under the first shape that lists it),
// in the order of the shapes and of the text, each with `inputs` as the selection of that core
// leaves them: the core's data, k1 and k2 filled in as the selection fills them, `core` its name,
// `mater` its material. `materialNames` is the material list. Throws FileError when a file that
// is there cannot be read.
AdviseCores PrepareAdviseCores(FileSystem& fs, const KeyedText& baseText,
                               const DesignInputs& inputs,
                               const std::vector<std::string>& materialNames);

}  // namespace zaverin
