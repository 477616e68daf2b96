// Import from MAS data files: lookup by name and alias, effective parameters by IEC 60205 checked
// against a maker's published figures, the window basis, and the material file the program reads.
#include "refdata/mas_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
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
    EXPECT_FALSE(EffectiveParametersOf(Shape("RM 8")));
}

constexpr double kPi = 3.141592653589793;

// Each family's path on a shape whose sections all have one area, so that Ae is that area and le
// the sum of the lengths, computed by hand: legs, yokes and corners (a quarter circle through
// the middles of the two sections a corner joins).
TEST(MasImport, EachFamilysPathByHand) {
    struct Case {
        const char* what;
        MasShape shape;
        double le, Ae;
    };
    const Case cases[] = {
        // Outer legs (12 + pi - 12) x 4, yokes 2 x 4 x pi/2, centre leg pi 4^2/4: all 4 pi. The
        // window opens onto the sides as wide as it is (G = E), so the legs are straight.
        {"pq, straight legs",
         {"PQ x",
          "pq",
          {{"A", 12 + kPi},
           {"B", 5 + kPi / 2},
           {"C", 4},
           {"D", 5},
           {"E", 12},
           {"F", 4},
           {"G", 12}}},
         2 * 5 + (12 - 4) + 2 * 5 + kPi / 4 * (kPi / 2 + kPi / 2) + kPi / 4 * (2 + kPi / 2),
         4 * kPi},
        // Outer legs 3 x (13 - 10), yokes 2 x 3 x 1.5, centre leg 4.5 x 2: all 9.
        {"efd",
         {"EFD x",
          "efd",
          {{"A", 13}, {"B", 6.5}, {"C", 3}, {"D", 5}, {"E", 10}, {"F", 4.5}, {"F2", 2}}},
         2 * 5 + (10 - 4.5) + 2 * 5 + kPi / 4 * (1.5 + 1.5) + kPi / 4 * (2.25 + 1.5),
         9},
        // One loop: legs 3 x (10 - 4)/2 and 4 x 5 long, yokes 3 x 3 and 2 x 4 long, four
        // corners of 3 and 3.
        {"u",
         {"U x", "u", {{"A", 10}, {"B", 8}, {"C", 3}, {"D", 5}, {"E", 4}}},
         4 * 5 + 2 * 4 + kPi / 2 * (3 + 3),
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(GivesRealCore(c.shape));
        const std::optional<EffectiveParameters> p = EffectiveParametersOf(c.shape);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->le, c.le, 1e-9);
        EXPECT_NEAR(p->Ae, c.Ae, 1e-9);
        EXPECT_NEAR(p->Ve, c.le * c.Ae, 1e-9);
    }
    EXPECT_NEAR(EffectiveParametersOf(Shape("U 10/8/3"))->le, cases[2].le, 1e-9);
}

// A PQ or EQ window that opens onto the sides no wider than the window's circle meets them
// changes nothing: the set is computed as an ETD of its dimensions. A wider opening cuts the legs.
TEST(MasImport, PqAndEqLegsFollowTheWindowsCircleUpToTheOpening) {
    MasShape pq = Shape("PQ 20/16");  // no opening given
    MasShape etd = pq;
    etd.family = "etd";
    const EffectiveParameters asEtd = *EffectiveParametersOf(etd);
    // The circle of diameter 18 meets the sides (depth 14) 2 sqrt(81 - 49) = 11.3 apart.
    for (double opening : {0.0, 11.0}) {
        pq.dims["G"] = opening;
        const EffectiveParameters p = *EffectiveParametersOf(pq);
        EXPECT_DOUBLE_EQ(p.le, asEtd.le) << opening;
        EXPECT_DOUBLE_EQ(p.Ae, asEtd.Ae) << opening;
    }
    MasShape eq = pq;
    eq.family = "eq";
    eq.dims["G"] = 12.5;
    const EffectiveParameters cut = *EffectiveParametersOf(eq);
    EXPECT_GT(cut.C2, asEtd.C2);
    EXPECT_GT(cut.C1, asEtd.C1);
}

// Dimensions that close no window give no core, family by family.
TEST(MasImport, ShapesWhoseLegsCloseNoWindowGiveNoCore) {
    const std::map<std::string, double> pq = {{"A", 20.5}, {"B", 8.1}, {"C", 14},  {"D", 5.15},
                                              {"E", 18},   {"F", 8.8}, {"G", 12.5}};
    struct Case {
        const char* family;
        const char* letter;
        double value;
    };
    const Case cases[] = {
        {"pq", "G", 18.5},  // opens wider than the window
        {"pq", "F", 18},    // centre leg fills the window
        {"eq", "B", 5.15},  // no yoke
        {"efd", "F2", 15},  // centre leg deeper than the set
        {"u", "E", 20.5},   // no legs
        {"u", "D", -1},
    };
    for (const Case& c : cases) {
        MasShape s{"x", c.family, pq};
        if (std::string(c.family) == "efd") s.dims["F2"] = 3.6;
        s.dims[c.letter] = c.value;
        EXPECT_FALSE(GivesRealCore(s)) << c.family << " " << c.letter;
    }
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
    EXPECT_FALSE(ImportCore(Shape("RM 8"), m, "M1 Maker"));

    const ImportedCore pq = *ImportCore(Shape("PQ 20/16"), m, "M1 Maker");
    EXPECT_EQ(pq.name, "PQ 20/16 M1 Maker");
    EXPECT_EQ(pq.An, "37.90");  // 0.8 of (18 - 8.8)/2 x 2 x 5.15
    const ImportedCore u = *ImportCore(Shape("U 10/8/3"), m, "M1 Maker");
    EXPECT_EQ(u.Ae, "9.00");
    EXPECT_EQ(u.le, "37.4");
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
