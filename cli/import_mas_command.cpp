#include "import_mas_command.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "cli_app.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "persist/windows1251.h"
#include "refdata/core_database.h"
#include "refdata/core_geometry.h"
#include "refdata/mas_geometry.h"
#include "refdata/mas_import.h"
#include "refdata/materials.h"
#include "text/catalogue.h"

namespace zaverin::cli {

namespace {

struct ImportOptions {
    std::string shapes, materials, shape, material, bobbins;
    bool write = false;
    bool help = false;
};

std::optional<std::string> Parse(const std::vector<std::string>& args, ImportOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string* target = a == "--shapes"      ? &o.shapes
                              : a == "--materials" ? &o.materials
                              : a == "--shape"     ? &o.shape
                              : a == "--material"  ? &o.material
                              : a == "--bobbins"   ? &o.bobbins
                                                   : nullptr;
        if (target) {
            if (i + 1 >= args.size()) return text::Fill(text::kCliNeedsValue, {a});
            *target = args[++i];
        } else if (a == "--write") {
            o.write = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
            return std::nullopt;
        } else {
            return text::Fill(text::kCliUnknownArgument, {a});
        }
    }
    if (o.materials.empty() || o.material.empty()) return text::kCliImportNeeds.str();
    if (!o.shape.empty() && o.shapes.empty()) return text::kCliShapeNeedsShapes.str();
    return std::nullopt;
}

// Prints `text` with the CR LF line ends the data files have, so that what is printed can be put
// into a data file as it is; each line escaped as calc prints values.
void PrintLines(std::ostream& out, const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            out << text::Escaped(line) << "\r\n";
            line.clear();
        } else {
            line += c;
        }
    }
    out << text::Escaped(line);
}

// Every message is escaped as a whole: the names in it come from the data or the arguments.
int Fail(std::ostream& err, const std::string& message) {
    err << "zaverin-cli: " << text::Escaped(message) << '\n';
    return kExitUsage;
}

int ImportCoreRecord(const ImportOptions& o, const MasMaterial& material,
                     const std::string& materialName, DiskFileSystem& disk, std::ostream& out,
                     std::ostream& err) {
    std::ifstream shapes(o.shapes, std::ios::binary);
    if (!shapes) return Fail(err, text::Fill(text::kCliCannotRead, {o.shapes}));
    const std::optional<MasShape> shape = FindMasShape(shapes, o.shape);
    if (!shape) {
        return Fail(err, text::Fill(text::kCliNoShape, {o.shapes, o.shape}));
    }
    if (!GivesRealCore(*shape)) {
        return Fail(err, text::Fill(text::kCliShapeNoRealCore, {shape->name}));
    }
    const std::optional<ImportedCore> core = ImportCore(*shape, material, materialName);
    if (!core) {
        // The two causes apart: a family whose path the importer does not model, a material
        // without the permeability the core's is computed from; else the values are no core.
        if (!EffectiveParametersOf(*shape) || !GeometricWindow(*shape)) {
            return Fail(err, text::Fill(text::kCliShapeNotComputed, {shape->name, shape->family}));
        }
        if (!(InitialPermeabilityAt(material, 25) > 0)) {
            return Fail(err, text::Fill(text::kCliMaterialNoPermeability, {material.name}));
        }
        return Fail(err, text::Fill(text::kCliShapeNoRealCore, {shape->name}));
    }
    // The name takes the rules of the window's add: it must be storable, listed by its shape
    // and read back with its own values, in any database before it is printed.
    if (std::optional<std::string> problem = ImportedCoreProblem(*core)) return Fail(err, *problem);
    PrintLines(out, ComposeCoreRecord(core->name, core->Ae, core->An, core->le, core->mu));
    // The set's winding geometry: from its standard bobbin when the bobbins file has one.
    const std::string set = CoreSetName(core->name);
    std::optional<MasBobbin> bobbin;
    if (!o.bobbins.empty()) {
        std::ifstream names(o.shapes, std::ios::binary);
        std::ifstream bobbins(o.bobbins, std::ios::binary);
        if (!bobbins) return Fail(err, text::Fill(text::kCliCannotRead, {o.bobbins}));
        std::vector<std::string> shapeNames = MasShapeNames(names, o.shape);
        shapeNames.push_back(set);
        bobbin = FindMasBobbin(bobbins, shapeNames);
    }
    const std::optional<CoreGeometry> geometry = MasCoreGeometry(*shape, bobbin);
    if (geometry) PrintLines(out, ComposeCoreGeometry(set, *geometry) + "\r\n");
    if (!o.write) return kExitComputed;

    disk.RemoveStaleTemporaryFiles();
    // In the database as it is on disk, under the working folder's lock.
    if (std::optional<std::string> problem = AddImportedCore(disk, *core)) {
        return Fail(err, *problem);
    }
    err << "zaverin-cli: "
        << text::Escaped(text::Fill(text::kCliCoreAdded, {core->name, kCoreDatabaseFileName}))
        << '\n';
    if (geometry) {
        const bool added = AddCoreGeometry(disk, set, *geometry);
        err << "zaverin-cli: "
            << text::Escaped(text::Fill(added ? text::kCliGeometryAdded : text::kCliGeometryInFile,
                                        {set, kCoreGeometryFileName}))
            << '\n';
    }
    return kExitComputed;
}

std::string RefusalMessage(const MasMaterial& material, MaterialRefusal why) {
    const std::string name = material.name;
    switch (why) {
        case MaterialRefusal::NoLossData:
            break;
        case MaterialRefusal::LossNotPositive:
            return text::Fill(text::kCliLossNotPositive, {name});
        case MaterialRefusal::SaturationNotNumber:
            return text::Fill(text::kCliSaturationNotNumber, {name});
        case MaterialRefusal::PermeabilityOutOfRange: {
            std::ostringstream mu;
            mu << InitialPermeabilityAt(material, 25);
            return text::Fill(text::kCliPermeabilityOutOfRange, {name, mu.str()});
        }
    }
    return text::Fill(text::kCliNoLossData, {name});
}

int ImportMaterialFile(const MasMaterial& material, const std::string& name, bool write,
                       DiskFileSystem& disk, std::ostream& out, std::ostream& err) {
    MaterialRefusal why = MaterialRefusal::NoLossData;
    const std::optional<std::string> text = ImportMaterialText(material, &why);
    if (!text) return Fail(err, RefusalMessage(material, why));
    PrintLines(out, *text);
    if (!write) return kExitComputed;

    disk.RemoveStaleTemporaryFiles();
    // The name comes from the data: it takes the rules of the loader and of the list, and the
    // file and its listing are written together under the working folder's lock.
    if (std::optional<std::string> problem = AddMaterial(disk, name, *text)) {
        return Fail(err, *problem);
    }
    err << "zaverin-cli: "
        << text::Escaped(text::Fill(text::kCliMaterialWritten,
                                    {MaterialFileName(name), kMaterialsListFileName}))
        << '\n';
    return kExitComputed;
}

}  // namespace

int RunImportMasCommand(const std::vector<std::string>& args, const std::filesystem::path& dir,
                        std::ostream& out, std::ostream& err) {
    ImportOptions o;
    if (auto problem = Parse(args, o)) return Fail(err, *problem);
    if (o.help) {
        out << text::kCliImportHelp.str();
        return kExitComputed;
    }
    try {
        std::ifstream materials(o.materials, std::ios::binary);
        if (!materials) return Fail(err, text::Fill(text::kCliCannotRead, {o.materials}));
        const std::optional<MasMaterial> material = FindMasMaterial(materials, o.material);
        if (!material) {
            return Fail(err, text::Fill(text::kCliNoMaterial, {o.materials, o.material}));
        }

        DiskFileSystem disk(dir);
        std::vector<std::string> catalogue;
        if (disk.CanOpenForRead(kMaterialsListFileName)) catalogue = LoadMaterialList(disk).names;
        const std::string name = ProgramMaterialName(*material, catalogue);
        if (!o.shape.empty()) return ImportCoreRecord(o, *material, name, disk, out, err);
        return ImportMaterialFile(*material, name, o.write, disk, out, err);
    } catch (const MasFormatError& e) {
        return Fail(err, text::Fill(text::kCliMasData, {e.what()}));
    } catch (const FileError& e) {
        return Fail(err, e.what());
    } catch (const KeyLookupError& e) {
        return Fail(err, e.what());
    }
}

}  // namespace zaverin::cli
