// The geometry file's entries (winding space, surface, thermal resistance of a core set) and the
// loss-temperature entries: what a lookup finds, what it refuses, what the composer writes, and
// the winding space made from MAS shapes and bobbins.
#include "refdata/core_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "refdata/loss_temperature.h"
#include "refdata/mas_geometry.h"

namespace zaverin {
namespace {

const std::string kDir = std::string(ZAVERIN_FIXTURES_DIR) + "/mas/";

KeyedText Text(std::string text) {
    return KeyedText{"CoreGeometry.txt", std::move(text)};
}

TEST(CoreGeometry, TheSetOfACoreIsItsNameUpToTheMaterial) {
    EXPECT_EQ(CoreSetName("ETD 34/17/11 N87 Epcos"), "ETD 34/17/11");
    EXPECT_EQ(CoreSetName("R 28/16/9 2500НМС1"), "R 28/16/9");
    EXPECT_EQ(CoreSetName("RM 8"), "RM 8");
    EXPECT_EQ(CoreSetName("Другой"), "Другой");
}

TEST(CoreGeometry, AComposedEntryReadsBackAndKeepsItsUnknownsUnknown) {
    CoreGeometry g;
    g.bobbin = true;
    g.breadth = 20.9;
    g.height = 5.8;
    g.meanTurn = 60.94;
    g.surface = 3853.4;
    const std::string first = ComposeCoreGeometry("ETD 34/17/11", g);
    EXPECT_EQ(first,
              "[ETD 34/17/11]\r\nbobbin = 1\r\nbw = 20.90\r\nhw = 5.80\r\nlw = 60.9\r\n"
              "As = 3853\r\nRth = \r\n");
    CoreGeometry next = g;
    next.bobbin = false;
    next.thermalResistance = 6.5;
    // The Rth of the entry after it is not taken for the first one's empty line.
    const KeyedText text = Text(first + "\r\n" + ComposeCoreGeometry("E 65/32/27", next));
    const std::optional<CoreGeometry> read = ReadCoreGeometry(text, "ETD 34/17/11");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->bobbin);
    EXPECT_EQ(read->breadth, 20.9);
    EXPECT_EQ(read->meanTurn, 60.9);
    EXPECT_EQ(read->surface, 3853.0);
    EXPECT_FALSE(read->thermalResistance);
    const std::optional<CoreGeometry> e = ReadCoreGeometry(text, "E 65/32/27");
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->bobbin);
    EXPECT_EQ(e->thermalResistance, 6.5);
}

TEST(CoreGeometry, LooksUpOnlyWholeHeadsAndRefusesEntriesWithoutAWindingSpace) {
    const std::string er =
        "[ER 20/10/7]\r\nbobbin = 0\r\nbw = 1\r\nhw = 2\r\nlw = 3\r\nAs = \r\nRth = \r\n";
    // A ring "R 20/10/7" is not the ER set whose head holds its name.
    EXPECT_FALSE(ReadCoreGeometry(Text(er), "R 20/10/7"));
    EXPECT_TRUE(ReadCoreGeometry(Text(er), "ER 20/10/7"));
    struct Case {
        const char* what;
        const char* lines;
    };
    const Case refused[] = {
        {"no breadth", "bw = \r\nhw = 2\r\nlw = 3\r\n"},
        {"a zero height", "bw = 1\r\nhw = 0\r\nlw = 3\r\n"},
        {"a negative turn", "bw = 1\r\nhw = 2\r\nlw = -3\r\n"},
        {"no number", "bw = x\r\nhw = 2\r\nlw = 3\r\n"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(ReadCoreGeometry(Text(std::string("[S]\r\n") + c.lines), "S")) << c.what;
    }
    const std::optional<CoreGeometry> noSurface =
        ReadCoreGeometry(Text("[S]\r\nbw = 1\r\nhw = 2\r\nlw = 3\r\nAs = -5\r\nRth = 0\r\n"), "S");
    ASSERT_TRUE(noSurface);
    EXPECT_FALSE(noSurface->surface);
    EXPECT_FALSE(noSurface->thermalResistance);
}

// Keys are looked up after an entry's head: a set or a material whose name holds a key reads the
// entry's own lines (the name "bw 10" read its "bw" from the head, and the next "=" gave the
// bobbin's 1 as the breadth).
TEST(CoreGeometry, ANameHoldingAKeyReadsItsOwnLines) {
    for (const char* set : {"bw 10", "hw", "lw 5", "As 20", "Rth 1", "bobbin 3"}) {
        SCOPED_TRACE(set);
        CoreGeometry g;
        g.bobbin = true;
        g.breadth = 20.9;
        g.height = 5.8;
        g.meanTurn = 60.9;
        g.surface = 2300;
        g.thermalResistance = 19;
        const std::optional<CoreGeometry> read =
            ReadCoreGeometry(Text(ComposeCoreGeometry(set, g)), set);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->breadth, 20.9);
        EXPECT_EQ(read->height, 5.8);
        EXPECT_EQ(read->meanTurn, 60.9);
        EXPECT_EQ(read->surface, 2300);
        EXPECT_EQ(read->thermalResistance, 19);
    }
    const LossTemperature t{2, 0.01, 5e-5};
    for (const char* material : {"ct0", "Xct1 Y", "ct2 = 7"}) {
        SCOPED_TRACE(material);
        const std::optional<LossTemperature> read = ReadLossTemperature(
            KeyedText{"LossTemperature.txt", ComposeLossTemperature(material, t)}, material);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->ct0, t.ct0);
        EXPECT_EQ(read->ct1, t.ct1);
        EXPECT_EQ(read->ct2, t.ct2);
    }
}

struct FromMas {
    MasShape shape;
    std::optional<MasBobbin> bobbin;
};

FromMas Load(const std::string& name) {
    FromMas f;
    std::ifstream shapes(kDir + "core_shapes_extract.ndjson");
    f.shape = FindMasShape(shapes, name).value_or(MasShape{});
    std::ifstream again(kDir + "core_shapes_extract.ndjson");
    std::ifstream bobbins(kDir + "bobbins_extract.ndjson");
    f.bobbin = FindMasBobbin(bobbins, MasShapeNames(again, name));
    return f;
}

TEST(MasGeometry, TheBobbinsOfTheDatabasesNamesAreFoundThroughTheShapesAliases) {
    EXPECT_EQ(Load("ETD 34/17/11").bobbin->name, "Bobbin ETD 34");
    EXPECT_EQ(Load("E 42/21/15").bobbin->name, "Bobbin E42/15");
    EXPECT_EQ(Load("PQ 50/50").bobbin->name, "Bobbin PQ 50/50");
    EXPECT_FALSE(Load("ER 28/14/11").bobbin);
    std::istringstream none("");
    EXPECT_TRUE(MasShapeNames(none, "ETD 34").empty());
}

TEST(MasGeometry, WindingSpaceOfBobbinsAndOfBareWindows) {
    // ETD 34 bobbin: flange 25.2, tube 13.6, winding length 20.9 (maxima and minima of the data).
    const FromMas etd = Load("ETD 34/17/11");
    const std::optional<CoreGeometry> g = MasCoreGeometry(etd.shape, etd.bobbin);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->bobbin);
    EXPECT_NEAR(g->breadth, 20.9, 1e-9);
    EXPECT_NEAR(g->height, (25.2 - 13.6) / 2, 1e-9);
    EXPECT_NEAR(g->meanTurn, 3.141592653589793 * (13.6 + 5.8), 1e-9);
    // The same set without its bobbin: the window between the legs, 2D by (E - F)/2.
    const std::optional<CoreGeometry> bare = MasCoreGeometry(etd.shape, std::nullopt);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->bobbin);
    EXPECT_NEAR(bare->breadth, 2 * etd.shape.dims.at("D"), 1e-9);
    EXPECT_NEAR(bare->height, (etd.shape.dims.at("E") - etd.shape.dims.at("F")) / 2, 1e-9);
    EXPECT_GT(bare->breadth * bare->height, g->breadth * g->height);
    // RM bobbins are not read: the window is used.
    const FromMas rm = Load("RM 8");
    ASSERT_TRUE(rm.bobbin);
    EXPECT_FALSE(ReadsBobbin(*rm.bobbin));
    EXPECT_FALSE(MasCoreGeometry(rm.shape, rm.bobbin)->bobbin);
    // A ring's surface is the ring's own.
    const FromMas ring = Load("R 40/24/16");
    EXPECT_NEAR(*MasCoreGeometry(ring.shape, std::nullopt)->surface,
                3.141592653589793 / 2 * (40 * 40 - 24 * 24) + 3.141592653589793 * 64 * 16, 1e-6);
}

TEST(MasGeometry, DimensionsThatGiveNoWindingSpaceGiveNoEntry) {
    const MasShape cases[] = {
        {"E 1", "e", {{"C", 5}, {"D", 4}, {"E", 5}, {"F", 6}}},       // centre leg wider than span
        {"EFD 1", "efd", {{"C", 5}, {"D", 4}, {"E", 10}, {"F", 6}}},  // family not modelled
        {"ETD 1", "etd", {{"D", NAN}, {"E", 10}, {"F", 6}}},
        {"U 1", "u", {{"A", 10}, {"C", 5}, {"D", 4}}},  // no span
    };
    for (const MasShape& s : cases) EXPECT_FALSE(MasCoreGeometry(s, std::nullopt)) << s.name;
}

TEST(LossTemperature, TheFactorIsOneAtTheTablesTemperatureAndLeastAtTheVertex) {
    const LossTemperature t{2.45, 0.031, 0.000165};
    EXPECT_DOUBLE_EQ(t.FactorAt(100), 1);
    EXPECT_NEAR(*t.LeastLossAt(), 0.031 / (2 * 0.000165), 1e-12);
    EXPECT_GT(t.FactorAt(25), t.FactorAt(60));
    EXPECT_GT(t.FactorAt(140), t.FactorAt(100));
    EXPECT_FALSE((LossTemperature{1, 0.01, 0}).LeastLossAt());
}

TEST(LossTemperature, EntriesReadBackAndBadOnesAreRefused) {
    const LossTemperature t{0.009808497074635, 0.000147729438871, 7.149209522667017e-07};
    const std::string n87 = ComposeLossTemperature("N87 Epcos", t);
    EXPECT_EQ(n87.substr(0, 13), "[N87 Epcos]\r\n");
    const std::optional<LossTemperature> read =
        ReadLossTemperature(KeyedText{"LossTemperature.txt", n87}, "N87 Epcos");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ct0, t.ct0);
    EXPECT_EQ(read->ct1, t.ct1);
    EXPECT_EQ(read->ct2, t.ct2);
    const char* refused[] = {
        "[M]\r\nct0 = 1\r\nct1 = \r\nct2 = 0\r\n",      // a coefficient missing
        "[M]\r\nct0 = 1\r\nct1 = 0.02\r\nct2 = 0\r\n",  // no loss left at 100 C
        "[M]\r\nct0 = 1e999\r\nct1 = 0\r\nct2 = 0\r\n",
        "[N]\r\nct0 = 1\r\nct1 = 0\r\nct2 = 0\r\n",  // another material
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ReadLossTemperature(KeyedText{"LossTemperature.txt", text}, "M")) << text;
    }
}

TEST(LossTemperature, MasCoefficientsComeFromTheRangeThatHolds100kHz) {
    MasMaterial m;
    m.steinmetz = {SteinmetzRange{1, 100e3, 1, 1, 2, 1.0, 0.01, 0.0001},
                   SteinmetzRange{100e3, 300e3, 1, 1, 2, 2.0, 0.02, 0.0002}};
    const std::optional<LossTemperature> t = MasLossTemperature(m);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ct0, 1.0);  // 100 kHz ends the first range
    EXPECT_FALSE(MasLossTemperature(MasMaterial{}));
}

}  // namespace
}  // namespace zaverin
