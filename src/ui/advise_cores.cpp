/*
 * Turns the core database text and the working folder's files into the adviser's list of cores.
 * ReadAdviseFiles does all the file reading. BuildAdviseCores only combines what was read with the
 * database text, and PrepareAdviseCores runs the two in turn on one thread. Each prepared core
 * carries a copy of the design inputs with its own values, a pointer into the shared material map
 * and its loss data.
 */
#include "ui/advise_cores.h"

#include <set>

#include "refdata/core_database.h"
#include "refdata/core_geometry.h"
#include "refdata/loss_temperature.h"
#include "refdata/materials.h"
#include "ui/loss_data.h"

namespace zaverin {

// Keeps the longest list name found anywhere in the core's name: with "A1" and "A12" in the list,
// core "X-A12" contains both and gets "A12". Empty names are skipped because find of an empty
// string always succeeds. Of equal lengths the first listed wins, as only a strictly longer name
// replaces the kept one.
std::string MaterialOfCore(const std::string& coreName, const std::vector<std::string>& materials) {
    std::string best;
    for (const std::string& m : materials) {
        if (!m.empty() && m.size() > best.size() && coreName.find(m) != std::string::npos) best = m;
    }
    return best;
}

AdviseFiles ReadAdviseFiles(FileSystem& fs, const std::vector<std::string>& materialNames) {
    AdviseFiles files;
    files.materialNames = materialNames;
    files.geometry.fileName = kCoreGeometryFileName;
    files.geometryRead = LoadCoreGeometry(fs, files.geometry);
    files.temperature.fileName = kLossTemperatureFileName;
    files.temperatureRead = LoadLossTemperature(fs, files.temperature);
    for (const std::string& name : materialNames) {
        auto data = std::make_shared<MaterialData>();
        bool usable = false;
        try {
            usable = LoadMaterial(fs, name, *data);
        } catch (const std::exception&) {
            usable = false;  // a value without its line end: not usable
        }
        // A material whose loading failed still gets an entry, holding null, so every listed name
        // is in the map.
        files.materials[name] = usable ? std::move(data) : nullptr;
    }
    return files;
}

AdviseCores BuildAdviseCores(const KeyedText& baseText, const DesignInputs& inputs,
                             const AdviseFiles& files) {
    AdviseCores result;
    result.materials = files.materials;
    std::set<std::string> seen;
    for (int shape = 0; shape < kShapeCount; ++shape) {
        for (std::string& name : ListCoreNames(baseText.text, shape)) {
            // seen.insert fails for a repeated name, so a core listed under several shapes keeps
            // the first shape that lists it.
            if (name.empty() || !seen.insert(name).second) continue;
            analysis::AdviseCore core;
            core.name = name;
            core.shape = shape;
            core.material = MaterialOfCore(name, files.materialNames);
            // As the selection of the core fills the core fields.
            core.inputs = inputs;
            core.inputs.shape = shape;
            core.inputs.core = name;
            const CoreValues values = ReadCoreValues(baseText, name);
            core.inputs.Ae = values.record.Ae;
            core.inputs.An = values.record.An;
            core.inputs.le = values.record.le;
            core.inputs.mu = values.record.mu;
            core.inputs.Ve = values.Ve;
            core.k1 = values.record.k1;
            core.k2 = values.record.k2;
            if (!core.material.empty()) {
                core.inputs.mater = core.material;
                if (auto found = result.materials.find(core.material);
                    found != result.materials.end()) {
                    // The pointer is into an object that a shared_ptr in result.materials owns, so
                    // it stays valid when the result is moved. It stays null when the material
                    // could not be used.
                    core.materialData = found->second.get();
                }
            }
            // A file that was not read is passed as null.
            core.losses = LossDataOf(files.geometryRead ? &files.geometry : nullptr,
                                     files.temperatureRead ? &files.temperature : nullptr, name,
                                     core.material);
            result.cores.push_back(std::move(core));
        }
    }
    return result;
}

AdviseCores PrepareAdviseCores(FileSystem& fs, const KeyedText& baseText,
                               const DesignInputs& inputs,
                               const std::vector<std::string>& materialNames) {
    return BuildAdviseCores(baseText, inputs, ReadAdviseFiles(fs, materialNames));
}

}  // namespace zaverin
