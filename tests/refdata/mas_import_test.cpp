// Import from MAS data files: lookup by name and alias, effective parameters by IEC 60205 checked
// against a maker's published figures, the window basis, and the material file the program reads.
#include "refdata/mas_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "persist/file_system.h"
#include "refdata/materials.h"

namespace zaverin {
namespace {

const std::string kDir = std::string(ZAVERIN_FIXTURES_DIR) + "/mas/";

MasShape Shape(const std::string& name) {
    std::ifstream in(kDir + "small_shapes.ndjson");
    std::optional<MasShape> s = FindMasShape(in, name);
    EXPECT_TRUE(s) << name;
    return s.value_or(MasShape{});
}

MasMaterial Material(const std::string& name) {
    std::ifstream in(kDir + "small_materials.ndjson");
    std::optional<MasMaterial> m = FindMasMaterial(in, name);
    EXPECT_TRUE(m) << name;
    return m.value_or(MasMaterial{});
}

TEST(MasImport, FindsEntriesByNameOrAliasWithNominalDimensions) {
    const MasShape ring = Shape("R 40/24/16");  // an alias of "T 40/24/16"
    EXPECT_EQ(ring.name, "R 40/24/16");
    EXPECT_EQ(ring.family, "t");
    EXPECT_DOUBLE_EQ(ring.dims.at("A"), 40);
    const MasShape e = Shape("E 42/21/15");
    EXPECT_NEAR(e.dims.at("A"), 42.15, 1e-9);              // middle of the tolerance
    EXPECT_NEAR(Shape("U 10/8/3").dims.at("E"), 4, 1e-9);  // the only bound given

    std::ifstream in(kDir + "small_shapes.ndjson");
    EXPECT_FALSE(FindMasShape(in, "E 42/21"));  // a whole name, not a prefix
    std::ifstream broken(kDir + "broken.ndjson");
    EXPECT_THROW(FindMasShape(broken, "absent"), MasFormatError);
}

TEST(MasImport, EffectiveParametersMatchThePublishedOnes) {
    // Ferroxcube's E42/21/15 sheet: C1 0.548 mm^-1, le 97.0 mm, Ae 178 mm^2, Ve 17300 mm^3;
    // TDK's R 40/24/16 ring: le 96.3 mm, Ae 125.3 mm^2.
    const EffectiveParameters e = *EffectiveParametersOf(Shape("E 42/21/15"));
    EXPECT_NEAR(e.C1, 0.548, 0.005);
    EXPECT_NEAR(e.le, 97.0, 0.01 * 97.0);
    EXPECT_NEAR(e.Ae, 178, 0.01 * 178);
    EXPECT_NEAR(e.Ve, 17300, 0.01 * 17300);
    const EffectiveParameters r = *EffectiveParametersOf(Shape("R 40/24/16"));
    EXPECT_NEAR(r.le, 96.3, 0.05);
    EXPECT_NEAR(r.Ae, 125.3, 0.05);
    EXPECT_DOUBLE_EQ(r.Ve, r.Ae * r.le);
    EXPECT_FALSE(EffectiveParametersOf(Shape("PQ 20/16")));
}

TEST(MasImport, WindowIsOneWindowOfThePairOrTheRingsHole) {
    EXPECT_NEAR(*GeometricWindow(Shape("PQ 20/16")), (18 - 8.8) / 2 * 2 * 5.15, 1e-9);
    EXPECT_NEAR(*GeometricWindow(Shape("U 10/8/3")), 4 * 2 * 5, 1e-9);
    EXPECT_NEAR(*GeometricWindow(Shape("R 40/24/16")), 3.141592653589793 * 24 * 24 / 4, 1e-9);
}

TEST(MasImport, CoreRecordTakesThePrefixTheBasisAndTheResidualGap) {
    const MasMaterial m = Material("M1");
    EXPECT_DOUBLE_EQ(InitialPermeabilityAt(m, 25), 2100);

    const ImportedCore ring = *ImportCore(Shape("R 40/24/16"), m, "M1 Maker");
    EXPECT_EQ(ring.name, "R 40/24/16 M1 Maker");
    EXPECT_EQ(ring.shape, 4);
    EXPECT_EQ(ring.Ae, "125.25");
    EXPECT_EQ(ring.le, "96.3");
    EXPECT_EQ(ring.An, "316.67");  // 0.7 of the hole
    EXPECT_EQ(ring.mu, "2100");    // no gap in a ring

    const MasShape shape = Shape("E 42/21/15");
    const ImportedCore e = *ImportCore(shape, m, "M1 Maker");
    const EffectiveParameters p = *EffectiveParametersOf(shape);
    EXPECT_EQ(e.name, "E 42/21/15 M1 Maker");
    EXPECT_EQ(e.shape, 0);
    EXPECT_EQ(std::stod(e.An), std::round(0.8 * *GeometricWindow(shape) * 100) / 100);
    EXPECT_EQ(std::stoi(e.mu), static_cast<int>(p.le / (p.le / 2100 + kResidualGapMm)));
    EXPECT_FALSE(ImportCore(Shape("PQ 20/16"), m, "M1 Maker"));
}

// A core's name comes from the data (the shape's name or alias and the material's): it takes the
// rules of the window's add before it is printed or written.
TEST(MasImport, ImportedCoreNamesTakeTheRulesOfTheWindowsAdd) {
    const ImportedCore good{"E 42/21/15 M1 Maker", "178.38", "183.00", "97.2", "1976", 0};
    const struct {
        const char* what;
        std::string name;
        std::string problem;  // a part of it; empty: accepted
    } rows[] = {
        {"a plain name", good.name, ""},
        {"a lookup key in the name", "E 42 mu = 5 M1 Maker",
         "Название сердечника E 42 mu = 5 M1 Maker содержит сочетание букв \"mu\""},
        {"a terminal's escape",
         "E 42\x1b"
         "c M1 Maker",
         "управляющие символы"},
        {"a bell", "E 42\x07 M1 Maker", "управляющие символы"},
        {"CR LF and a head", "E 42\r\n[E 1 M1 Maker", "квадратные скобки"},
        {"CR LF alone", "E 42\r\nM1 Maker", "управляющие символы"},
        {"brackets", "E 42 [x] M1 Maker", "квадратные скобки"},
        {"a name no shape lists", "EFD 20 M1 Maker", "не попал бы ни в один список сердечников"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ImportedCore core = good;
        core.name = row.name;
        const std::optional<std::string> problem = ImportedCoreProblem(core);
        if (row.problem.empty()) {
            EXPECT_EQ(problem, std::nullopt);
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(row.problem), std::string::npos) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << "one line for the console";
        EXPECT_NE(problem->front(), ' ');
    }

    // Added to the database as it is on disk: once, never over a name it holds, never where
    // the database is missing, and only under the working folder's lock.
    MemoryFileSystem fs;
    EXPECT_THROW(AddImportedCore(fs, good), FileError) << "no database: none is created";
    EXPECT_TRUE(fs.files.empty());
    fs.files["BaseCores.txt"] = "[E 20 N87]\r\nAe = 32\r\n\r\n";
    EXPECT_EQ(AddImportedCore(fs, good), std::nullopt);
    const std::string added = fs.files["BaseCores.txt"];
    EXPECT_EQ(added,
              "[E 20 N87]\r\nAe = 32\r\n\r\n[E 42/21/15 M1 Maker]\r\nAe = 178.38\r\nAn = "
              "183.00\r\nle = 97.2\r\nmu = 1976\r\n\r\n");
    EXPECT_EQ(AddImportedCore(fs, good), "в базе уже есть «E 42/21/15 M1 Maker»");
    ImportedCore shorter = good;
    shorter.name = "E 42/21/15 M1";
    EXPECT_EQ(AddImportedCore(fs, shorter),
              "Название сердечника E 42/21/15 M1 входит в название сердечника E 42/21/15 M1 "
              "Maker, записанного в базе раньше: вместо нового сердечника выбирался бы он. "
              "Измените название нового сердечника");
    fs.lockedElsewhere = true;
    ImportedCore other = good;
    other.name = "E 55/28/21 M1 Maker";
    EXPECT_THROW(AddImportedCore(fs, other), FileError);
    EXPECT_EQ(fs.files["BaseCores.txt"], added);
    EXPECT_TRUE(fs.unlockedWrites.empty());
}

TEST(MasImport, LossFollowsTheRangeOfItsFrequencyAtOneHundredDegrees) {
    const MasMaterial m = Material("M1");
    struct Row {
        double fKHz, B, expected;  // kW/m^3
    } rows[] = {
        {50, 0.1, 2.0 * std::pow(50e3, 1.2) * std::pow(0.1, 2.5) / 1000},
        {100, 0.2, 2.0 * std::pow(100e3, 1.2) * std::pow(0.2, 2.5) / 1000},  // border: lower range
        {150, 0.2, 0.05 * std::pow(150e3, 1.5) * std::pow(0.2, 2.8) / 1000},
        {400, 0.2, 0.05 * std::pow(400e3, 1.5) * std::pow(0.2, 2.8) / 1000},  // beyond: last
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(SteinmetzLoss(m, row.fKHz, row.B, 100), row.expected, 1e-9 * row.expected)
            << row.fKHz << " kHz";
    }
}

TEST(MasImport, MaterialFileLoadsAsTheProgramReadsIt) {
    const MasMaterial m = Material("M1");
    const std::optional<std::string> text = ImportMaterialText(m);
    ASSERT_TRUE(text);
    MemoryFileSystem fs;
    fs.files["M1 Maker.txt"] = *text;
    MaterialData data;
    ASSERT_TRUE(LoadMaterial(fs, "M1 Maker", data));
    EXPECT_EQ(data.fluxCount, 6);
    EXPECT_EQ(data.freqCount, 5);  // 25 ... 200 kHz: the data end at 200 kHz
    EXPECT_EQ(data.lossTable[5][0], 200);
    EXPECT_DOUBLE_EQ(data.Bmax, 0.4);
    EXPECT_DOUBLE_EQ(data.Bmmax, 0.32);
    EXPECT_DOUBLE_EQ(data.materialMu, 2100);
    const double at100 = data.lossTable[3][4];  // 100 kHz, 200 mT
    EXPECT_NEAR(at100, SteinmetzLoss(m, 100, 0.2, 100), 0.005 * at100);

    EXPECT_FALSE(ImportMaterialText(Material("NoLoss")));
    EXPECT_EQ(ProgramMaterialName(m, {"N87 Epcos", "M1 Maker"}), "M1 Maker");
    EXPECT_EQ(ProgramMaterialName(m, {"M10 Other"}), "M1 Maker");
    EXPECT_EQ(ProgramMaterialName(Material("NoLoss"), {"NoLoss Catalogue"}), "NoLoss Catalogue");
}

}  // namespace
}  // namespace zaverin
