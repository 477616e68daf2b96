// The import from OpenMagnetics MAS data over arbitrary lines of JSON. The input's first line names
// the shape, its second the material, the rest is the data file that both are looked up in. A
// file the importer cannot use is refused with MasFormatError (any other exception escapes and
// counts as a crash); what it does import is a core record of finite positive numbers and a
// material table of finite numbers. What it imports is then written as `import-mas --write`
// writes it, into a working folder of its own on disk: nothing may be written outside it (the
// names come from the data), and a refused name leaves the folder as it was.
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "persist/file_system.h"
#include "refdata/core_database.h"
#include "refdata/mas_import.h"
#include "refdata/materials.h"

namespace {

using namespace zaverin;
using fuzz::Check;

std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

double Number(std::string_view text) {
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    Check(!text.empty() && ec == std::errc() && ptr == text.data() + text.size(),
          "a written value reads as a number", text);
    return v;
}

// Every "key = value" line of the material table holds a finite number.
void CheckMaterialText(const std::string& text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        Check(end != std::string_view::npos, "the table's lines end in CR LF");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 2);
        if (line.empty() || line.front() == '[') continue;
        const std::size_t eq = line.find(" = ");
        Check(eq != std::string_view::npos, "a table line is key = value", line);
        Check(std::isfinite(Number(line.substr(eq + 3))), "a table value is finite", line);
    }
}

// <temp>/zaverin-fuzz-mas-<pid>/work, made once; the folder above it holds nothing else.
class WorkingFolder {
  public:
    WorkingFolder() {
        top_ = std::filesystem::temp_directory_path() /
               ("zaverin-fuzz-mas-" + std::to_string(::getpid()));
        std::filesystem::remove_all(top_);
        std::filesystem::create_directories(top_ / "work");
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(top_, ignored);
    }
    std::filesystem::path work() const { return top_ / "work"; }
    const std::filesystem::path& top() const { return top_; }

    // The working folder holding a small database and list, nothing else.
    void Reset() const {
        for (const auto& entry : std::filesystem::directory_iterator(work())) {
            std::filesystem::remove_all(entry.path());
        }
        Write(kCoreDatabaseFileName, kBase);
        Write(kMaterialsListFileName, kList);
        Write(MaterialFileName("N87 Epcos"), "Bmax = 0.49\r\nBmmax = 0.35\r\nmu = 2200\r\n");
    }

    // Every entry of the folder above the working folder and of the working folder, with the
    // bytes of the files.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> contents;
        for (const auto& entry : std::filesystem::directory_iterator(top_)) {
            contents["../" + entry.path().filename().string()] = "";
        }
        for (const auto& entry : std::filesystem::directory_iterator(work())) {
            std::ifstream in(entry.path(), std::ios::binary);
            contents[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return contents;
    }

    static constexpr const char* kBase =
        "[E 20/10/6 N87 Epcos]\r\nAe = 32\r\nAn = 36\r\nle = 46\r\nmu = 1840\r\n\r\n";
    static constexpr const char* kList = "Mat1 = N87 Epcos\r\n";

  private:
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(work() / name, std::ios::binary) << bytes;
    }

    std::filesystem::path top_;
};

// The disk of the working folder; every file it writes or removes must be a bare name in it.
class CheckedDisk : public DiskFileSystem {
  public:
    using DiskFileSystem::DiskFileSystem;
    void ReplaceFile(const std::string& name, std::string_view bytes) override {
        CheckBare(name);
        Check(folderLocked(), "a data file is written under the folder's lock", name);
        DiskFileSystem::ReplaceFile(name, bytes);
    }
    void RemoveFile(const std::string& name) override {
        CheckBare(name);
        DiskFileSystem::RemoveFile(name);
    }

  private:
    static void CheckBare(const std::string& name) {
        Check(!name.empty() && name.find('/') == std::string::npos && name != "." && name != "..",
              "a written file is a bare name in the working folder", name);
    }
};

// `import-mas --write` of what was imported: the core added to the database, the material's file
// written and listed. Only these files may change, and only when the import is accepted.
void CheckWrite(const std::optional<ImportedCore>& core, const std::optional<MasMaterial>& material,
                const std::optional<std::string>& table) {
    static const WorkingFolder folder;
    folder.Reset();
    const std::map<std::string, std::string> before = folder.Contents();
    CheckedDisk disk(folder.work());

    bool coreAdded = false;
    if (core) {
        try {
            coreAdded = !AddImportedCore(disk, *core);
        } catch (const FileError&) {
        }
        Check(coreAdded == !ImportedCoreProblem(*core, WorkingFolder::kBase),
              "a core is added exactly when the window's add would take it", core->name);
    }
    std::string materialFile;
    if (material && table) {
        const std::string name = ProgramMaterialName(*material, {"N87 Epcos"});
        try {
            if (!AddMaterial(disk, name, *table)) materialFile = MaterialFileName(name);
        } catch (const FileError&) {
        }
    }

    std::map<std::string, std::string> after = folder.Contents();
    Check(after.count(kFolderLockFileName) == 0, "no lock file is left behind");
    if (!materialFile.empty()) {
        Check(after.count(materialFile) == 1, "the material's file is in the working folder",
              materialFile);
        Check(after[kMaterialsListFileName] != before.at(kMaterialsListFileName),
              "the material is listed", materialFile);
        Check(LoadMaterialList(disk).names.size() == 2, "the list reads its new material",
              materialFile);
        after.erase(materialFile);
        after[kMaterialsListFileName] = before.at(kMaterialsListFileName);
    }
    if (coreAdded) {
        Check(after[kCoreDatabaseFileName] != before.at(kCoreDatabaseFileName),
              "the core is added");
        after[kCoreDatabaseFileName] = before.at(kCoreDatabaseFileName);
    }
    Check(after == before, "nothing else is written, inside the working folder or outside it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::string shapeName(TakeLine(input));
    const std::string materialName(TakeLine(input));
    const std::string file(input);

    std::optional<MasShape> shape;
    std::optional<MasMaterial> material;
    try {
        std::istringstream shapes(file);
        shape = FindMasShape(shapes, shapeName);
    } catch (const MasFormatError&) {
    }
    try {
        std::istringstream materials(file);
        material = FindMasMaterial(materials, materialName);
    } catch (const MasFormatError&) {
    }

    std::optional<std::string> table;
    std::optional<ImportedCore> imported;
    if (material) {
        Check(std::is_sorted(material->initialPermeability.begin(),
                             material->initialPermeability.end()),
              "permeability points ascend");
        try {
            if ((table = ImportMaterialText(*material))) {
                CheckMaterialText(*table);
            }
        } catch (const MasFormatError&) {
        }
        (void)ProgramMaterialName(*material, {"N87 Epcos", "3C90 Ferroxcube", ""});
    }
    if (shape) {
        Check(shape->name == shapeName, "the shape carries the name asked for");
        try {
            (void)EffectiveParametersOf(*shape);
            (void)GeometricWindow(*shape);
            MasMaterial m;
            if (material) {
                m = *material;
            } else {
                m.initialPermeability = {{25, 2000}};
            }
            if (const std::optional<ImportedCore> core = ImportCore(*shape, m, "M Maker")) {
                Check(GivesRealCore(*shape), "an imported core's shape closes its window");
                for (const std::string* value : {&core->Ae, &core->An, &core->le, &core->mu}) {
                    const double v = Number(*value);
                    Check(std::isfinite(v) && v > 0, "an imported core has positive numbers",
                          *value);
                }
                imported = core;
            }
        } catch (const MasFormatError&) {
        }
    }
    if (imported || table) CheckWrite(imported, material, table);
    return 0;
}
