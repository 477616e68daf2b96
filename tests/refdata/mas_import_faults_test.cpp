// MAS data the importer cannot use (found by fuzz_mas_import): a field of the wrong type is a
// format error of its line, not an escaping exception; dimensions or loss data that give no
// usable numbers make no record and no material file instead of "nan", "inf" or an empty value.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "refdata/mas_import.h"

namespace zaverin {
namespace {

// Wraps one JSON line in a stream, so each case is a lookup over a one-entry file; the result is
// empty when no entry carries the name.
std::optional<MasShape> ShapeFrom(const std::string& line, const std::string& name) {
    std::istringstream in(line);
    return FindMasShape(in, name);
}

// Does the same for a material lookup; the rows below read the same line both as a shape and as a
// material.
std::optional<MasMaterial> MaterialFrom(const std::string& line, const std::string& name) {
    std::istringstream in(line);
    return FindMasMaterial(in, name);
}

// A row's flags tell which of the two readings must throw MasFormatError: a bad field of the
// material part, such as a Steinmetz range or the maker's name, leaves the shape reading of the
// same line working, a number as family breaks only the shape reading, and a number as name breaks
// both.
TEST(MasImportFaults, FieldsOfTheWrongTypeAreFormatErrorsOfTheirLine) {
    // Each line has the dimensions a shape needs; `shape` and `material`: whether looking the
    // entry up as that fails.
    const struct {
        const char* what;
        const char* line;
        bool shape, material;
    } rows[] = {
        {"family a number", R"({"name": "X", "family": 5, "dimensions": {"A": 0.01}})", true,
         false},
        {"name a number, the entry found by its alias",
         R"({"name": 7, "aliases": ["X"], "dimensions": {"A": 0.01}})", true, true},
        {"Steinmetz k a text",
         R"({"name": "X", "dimensions": {}, "volumetricLosses": {"default": [{"method":)"
         R"( "steinmetz", "ranges": [{"k": "two", "alpha": 1, "beta": 2}]}]}})",
         false, true},
        {"a range not an object",
         R"({"name": "X", "dimensions": {}, "volumetricLosses": {"default": [{"method":)"
         R"( "steinmetz", "ranges": [3]}]}})",
         false, true},
        {"method a number",
         R"({"name": "X", "dimensions": {}, "volumetricLosses": {"default": [{"method": 1}]}})",
         false, true},
        {"maker's name a number",
         R"({"name": "X", "dimensions": {}, "manufacturerInfo": {"name": 1}})", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.shape) {
            // The result is discarded; only whether the lookup throws MasFormatError counts here.
            EXPECT_THROW((void)ShapeFrom(row.line, "X"), MasFormatError);
        } else {
            // A row not flagged for the shape must still find it, which shows the bad field is
            // read only by the material lookup.
            EXPECT_TRUE(ShapeFrom(row.line, "X"));
        }
        if (row.material) {
            EXPECT_THROW((void)MaterialFrom(row.line, "X"), MasFormatError);
        } else {
            EXPECT_TRUE(MaterialFrom(row.line, "X"));
        }
    }
}

// Every row is a shape that parses and is found, yet ImportCore must give no record; m carries
// just an initial permeability of 2000 at 25, so the refusal comes from the dimensions.
TEST(MasImportFaults, DimensionsThatGiveNoCoreMakeNoRecord) {
    MasMaterial m;
    m.initialPermeability = {{25, 2000}};
    const struct {
        const char* what;
        const char* line;
    } rows[] = {
        {"E core whose centre leg is wider than the window",
         R"({"name": "E 1", "family": "e", "dimensions": {"A": 0.04, "B": 0.02, "C": 0.015,)"
         R"( "D": 0.015, "E": 0.03, "F": 0.035}})"},
        {"E core whose window is wider than the core",
         R"({"name": "E 1", "family": "e", "dimensions": {"A": 0.03, "B": 0.02, "C": 0.015,)"
         R"( "D": 0.015, "E": 0.04, "F": 0.012}})"},
        {"E core whose window is higher than a half",
         R"({"name": "E 1", "family": "e", "dimensions": {"A": 0.04, "B": 0.02, "C": 0.015,)"
         R"( "D": 0.025, "E": 0.03, "F": 0.012}})"},
        {"ETD core with a negative centre leg and a window turned inside out",
         R"({"name": "E 1", "family": "etd", "dimensions": {"A": 0.04, "B": 0.02, "C": 0.015,)"
         R"( "D": -0.015, "E": 0.01, "F": -0.012}})"},
        {"ring without a hole", R"({"name": "R 1", "family": "t", "dimensions": {"A": 0.0,)"
                                R"( "B": 0.005, "C": 0.003}})"},
        {"ring turned inside out", R"({"name": "R 1", "family": "t", "dimensions": {"A": 0.003,)"
                                   R"( "B": 0.005, "C": 0.003}})"},
        {"E core of zero height", R"({"name": "E 1", "family": "e", "dimensions": {"A": 0.04,)"
                                  R"( "B": 0.02, "C": 0, "D": 0.015, "E": 0.03, "F": 0.012}})"},
        {"E core of infinite size", R"({"name": "E 1", "family": "e", "dimensions": {"A": 4e300,)"
                                    R"( "B": 2e300, "C": 1.5e300, "D": 1.5e300, "E": 3e300,)"
                                    R"( "F": 1.2e300}})"},
        {"E core far too small", R"({"name": "E 1", "family": "e", "dimensions": {"A": 4e-9,)"
                                 R"( "B": 2e-9, "C": 1.5e-9, "D": 1.5e-9, "E": 3e-9,)"
                                 R"( "F": 1.2e-9}})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Ring rows are named R 1 with family t, so the name is chosen from the family text to
        // keep each lookup a hit.
        const std::string name =
            std::string(row.line).find("\"t\"") != std::string::npos ? "R 1" : "E 1";
        const std::optional<MasShape> shape = ShapeFrom(row.line, name);
        // Asserting the lookup succeeds separates the two stages: the line is valid data, and only
        // ImportCore refuses it.
        ASSERT_TRUE(shape);
        EXPECT_FALSE(ImportCore(*shape, m, "M Maker"));
    }
    // What the shipped cores are made of closes its window.
    const std::optional<MasShape> e = ShapeFrom(
        R"({"name": "E 1", "family": "e", "dimensions": {"A": 0.04, "B": 0.02, "C": 0.015,)"
        R"( "D": 0.015, "E": 0.03, "F": 0.012}})",
        "E 1");
    ASSERT_TRUE(e);
    // The reference E core passes both GivesRealCore and ImportCore, so each row above fails by
    // its changed dimension alone.
    EXPECT_TRUE(GivesRealCore(*e));
    EXPECT_TRUE(ImportCore(*e, m, "M Maker"));
    MasShape wide = *e;
    // Changing F alone makes GivesRealCore false for a core it accepted a line earlier.
    wide.dims["F"] = 31;
    EXPECT_FALSE(GivesRealCore(wide));
    // A ring with A equal to B, 10 and 10, has no wall between its outside and its hole; A of 12
    // leaves one, and the same check then accepts it.
    MasShape ring{"R 1", "t", {{"A", 10}, {"B", 10}, {"C", 3}}};
    EXPECT_FALSE(GivesRealCore(ring));
    ring.dims["A"] = 12;
    EXPECT_TRUE(GivesRealCore(ring));
}

// A line longer than the limit of data files is refused as soon as it is longer, before it is
// held whole (a single 200 MB line took 2 GB to parse).
TEST(MasImportFaults, ALineLongerThanTheLimitIsRefused) {
    const std::string entry = R"({"name": "R 1", "family": "t", "dimensions": {"A": 0.01}})";
    // Pads the entry with spaces to exactly 100 bytes, the limit passed below, so the second line
    // sits right on the limit.
    const std::string padded = entry + std::string(100 - entry.size(), ' ');
    std::istringstream fits(entry + "\n" + padded + "\n");
    // A line of exactly the limit is read: both entries are parsed and neither is named R 2, so
    // the result is empty rather than an error.
    EXPECT_TRUE(FindMasShape(fits, "R 2", 100) == std::nullopt) << "a line of the limit is read";
    // Here the second line is 101 bytes, one over the limit, and the valid entry after it must not
    // be reached.
    std::istringstream tooLong(entry + "\n" + padded + " \n" + entry);
    try {
        FindMasShape(tooLong, "R 2", 100);
        // Reached only if nothing was thrown.
        ADD_FAILURE() << "no error";
    } catch (const MasFormatError& error) {
        // The message names the line, 2, and the limit, 100.
        EXPECT_EQ(std::string(error.what()), "строка 2 длиннее 100 байт, предела файлов данных");
    }
    // A 101-byte line with no line end at all is refused the same way by the material lookup.
    std::istringstream material(padded + " ");
    EXPECT_THROW(FindMasMaterial(material, "X", 100), MasFormatError);
}

// Each refused row varies one input of a material that imports, and the reported MaterialRefusal
// must name that cause.
TEST(MasImportFaults, LossDataThatGiveNoNumbersMakeNoMaterialFile) {
    // Builds a material with one Steinmetz range of alpha 1.5 and beta 2.5, a saturation point at
    // 100 and a permeability point at 25; k, the saturation and the permeability are what the rows
    // vary.
    auto material = [](double k, double saturation, double mu) {
        MasMaterial m;
        m.name = "X";
        m.initialPermeability = {{25, mu}};
        m.saturation = {{100, saturation}};
        SteinmetzRange r;
        r.maximumFrequency = 500e3;
        r.k = k;
        r.alpha = 1.5;
        r.beta = 2.5;
        m.steinmetz = {r};
        return m;
    };
    // With k 2, saturation 0.4 and permeability 2000 the material text is made: the baseline every
    // refused row departs from.
    EXPECT_TRUE(ImportMaterialText(material(2, 0.4, 2000)));
    // Each refusal says its own cause: a permeability out of range is no missing loss data.
    using R = MaterialRefusal;
    const struct {
        const char* what;
        MasMaterial material;
        MaterialRefusal why;
    } refused[] = {
        {"no loss at all", material(0, 0.4, 2000), R::LossNotPositive},
        {"a negative loss", material(-2, 0.4, 2000), R::LossNotPositive},
        {"a loss beyond any number", material(1e308, 0.4, 2000), R::LossNotPositive},
        {"an infinite saturation", material(2, HUGE_VAL, 2000), R::SaturationNotNumber},
        {"a permeability beyond any ferrite", material(2, 0.4, 1e300), R::PermeabilityOutOfRange},
        {"a permeability of zero", material(2, 0.4, 0), R::PermeabilityOutOfRange},
        {"a negative permeability", material(2, 0.4, -2000), R::PermeabilityOutOfRange},
        {"no Steinmetz range",
         [&] {
             // Starts from the accepted material and clears its ranges, so missing loss data is
             // its only fault.
             MasMaterial m = material(2, 0.4, 2000);
             m.steinmetz.clear();
             return m;
         }(),
         R::NoLossData},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.what);
        // Preset to NoLossData, so for each row expecting another cause the match shows
        // ImportMaterialText wrote the reason.
        MaterialRefusal why = R::NoLossData;
        EXPECT_FALSE(ImportMaterialText(row.material, &why));
        EXPECT_EQ(why, row.why);
    }
    // A tiny loss still reads back as a number with three significant figures at most 32
    // decimals down.
    const std::optional<std::string> tiny = ImportMaterialText(material(1e-20, 0.4, 2000));
    ASSERT_TRUE(tiny);
    // An equals sign followed at once by the line end would be a key written with an empty value.
    EXPECT_EQ(tiny->find("= \r\n"), std::string::npos);
}

}  // namespace
}  // namespace zaverin
