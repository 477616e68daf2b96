// The reference data shipped in data/, read through the program's own loaders: every value must
// come back from its own line (the lookups take the first occurrence of a key), every core must
// be listed under the shape its name says, and the tables must be usable by the calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/core_loss.h"
#include "calc/number.h"
#include "persist/checksum_list.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "persist/sha256.h"
#include "persist/windows1251.h"
#include "refdata/core_database.h"
#include "refdata/core_geometry.h"
#include "refdata/loss_temperature.h"
#include "refdata/mas_geometry.h"
#include "refdata/mas_import.h"
#include "refdata/materials.h"
#include "refdata/wire_table.h"
#include "support/shipped_data.h"
#include "support/text_split.h"

namespace zaverin {
namespace {

using testing::CrLfLines;

// The shipped files copied into memory, so that nothing here can write into the source tree;
// without the hidden ones (.gitattributes), which are no data of the program.
MemoryFileSystem ShippedFiles() {
    MemoryFileSystem fs = testing::ShippedData();
    std::erase_if(fs.files, [](const auto& file) { return file.first.front() == '.'; });
    return fs;
}

KeyedText Read(FileSystem& fs, const std::string& name) {
    KeyedText text;
    EXPECT_TRUE(ReadWholeFile(fs, name, OpenMode::ReadOnly, text)) << name;
    return text;
}

// "[section]" lines and "key = value" lines of a text, parsed line by line: what each lookup
// must return if the file is ordered so that every key first occurs on its own line.
struct OwnLines {
    std::vector<std::string> sections;                                 // in file order
    std::map<std::string, std::map<std::string, std::string>> values;  // section -> key -> value
};

OwnLines ParseLines(const std::string& text) {
    OwnLines own;
    std::string section;
    for (const std::string& line : CrLfLines(text)) {
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            own.sections.push_back(section);
        } else if (const auto eq = line.find(" = "); eq != std::string::npos) {
            own.values[section][line.substr(0, eq)] = line.substr(eq + 3);
        }
    }
    return own;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(ShippedData, EveryFileIsWindows1251WithCrLfOnEveryLine) {
    MemoryFileSystem fs = ShippedFiles();
    for (const std::string name : {"BaseCores.txt", "Materials.txt", "Wire.txt", "ReadMe.txt",
                                   "N87 Epcos.txt", "CoreGeometry.txt", "LossTemperature.txt"}) {
        EXPECT_TRUE(fs.files.count(name)) << name << " is not shipped";
    }
    for (const auto& [name, bytes] : fs.files) {
        SCOPED_TRACE(name);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line needs its CR LF";
        std::size_t lineEnds = 0, crs = 0, lfs = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            crs += bytes[i] == '\r';
            lfs += bytes[i] == '\n';
            lineEnds += bytes.compare(i, 2, "\r\n") == 0;
        }
        EXPECT_EQ(crs, lineEnds);
        EXPECT_EQ(lfs, lineEnds);
        EXPECT_EQ(bytes.find('\0'), std::string::npos);
        // A file saved as UTF-8 would be taken as UTF-8 and shown differently from the rest.
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 128; });
        EXPECT_TRUE(ascii || !IsValidUtf8(bytes)) << "not Windows-1251";
    }
    // The help window of the classic program held 9,999 bytes; the help text stays within it.
    EXPECT_LT(fs.files["ReadMe.txt"].size(), 10000u);
}

TEST(ShippedData, EveryCoreReadsItsOwnRecordAndIsListedUnderItsShape) {
    MemoryFileSystem fs = ShippedFiles();
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    const OwnLines own = ParseLines(base.text);
    ASSERT_GE(own.sections.size(), 60u);

    std::map<std::string, std::vector<int>> listedUnder;
    int perShape[kShapeCount] = {};
    for (int shape = 0; shape < kShapeCount; ++shape) {
        for (const std::string& name : ListCoreNames(base.text, shape)) {
            listedUnder[name].push_back(shape);
            ++perShape[shape];
        }
    }
    for (int shape = 0; shape < kShapeCount; ++shape)
        EXPECT_GT(perShape[shape], 0) << "no core of shape " << shape;

    std::set<std::string> materials;
    for (const std::string& name : own.sections) {
        SCOPED_TRACE(name);
        EXPECT_EQ(listedUnder[name], std::vector<int>{ShapeOfName(name)});
        const auto& lines = own.values.at(name);
        const CoreValues v = ReadCoreValues(base, name);
        EXPECT_EQ(v.record.Ae, lines.at("Ae"));
        EXPECT_EQ(v.record.An, lines.at("An"));
        EXPECT_EQ(v.record.le, lines.at("le"));
        EXPECT_EQ(v.record.mu, lines.at("mu"));
        // A record without a gap curve must find none further down either.
        EXPECT_EQ(v.record.k1, lines.count("k1") ? NumberOf(lines.at("k1")) : 0.0);
        EXPECT_EQ(v.record.k2, lines.count("k2") ? NumberOf(lines.at("k2")) : 0.0);
        EXPECT_GT(v.Ae, 1);
        EXPECT_GT(v.An, 5);
        EXPECT_GT(v.le, 5);
        EXPECT_GE(v.mu, 500);
        EXPECT_LE(v.mu, 5000);
        EXPECT_GT(v.Ve_cm3, 0.1);
        // Name: shape prefix, size, space, material.
        const auto size = name.find(' ');
        const auto material = name.find(' ', size + 1);
        ASSERT_NE(material, std::string::npos);
        materials.insert(name.substr(material + 1));
    }
    // Listing finds nothing but whole names of records.
    EXPECT_EQ(listedUnder.size(), own.sections.size());
    EXPECT_TRUE(materials.count("N87 Epcos"));
    EXPECT_GE(materials.size(), 3u);
}

TEST(ShippedData, FirstStartFindsItsCore) {
    MemoryFileSystem fs = ShippedFiles();
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));

    // The core sought at the first start, "E 40/16/12", selects the first entry of the sorted
    // E list that begins with it.
    std::vector<std::string> eCores = ListCoreNames(base.text, ShapeOfName("E 40/16/12"));
    std::sort(eCores.begin(), eCores.end(),
              [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    const auto found = std::find_if(eCores.begin(), eCores.end(), [](const std::string& n) {
        return Lower(n).rfind(Lower("E 40/16/12"), 0) == 0;
    });
    ASSERT_NE(found, eCores.end());
    EXPECT_EQ(*found, "E 40/16/12 N87 Epcos");

    const CoreValues etd = ReadCoreValues(base, "ETD 34/17/11 N87 Epcos");
    EXPECT_EQ(etd.record.Ae, "97.21");
    EXPECT_EQ(etd.record.le, "79.3");
}

TEST(ShippedData, GapCurvesFollowThePublishedInductanceFactors) {
    // AL (nH/turn^2) of gapped sets versus the centre-leg air gap (mm), from the makers' tables.
    struct Row {
        const char* core;
        double gap, al;
    };
    const Row rows[] = {
        {"E 65/32/27 N87 Epcos", 0.5, 1214},       {"E 65/32/27 N87 Epcos", 1.0, 716},
        {"E 65/32/27 N87 Epcos", 1.5, 526},        {"E 65/32/27 N87 Epcos", 2.5, 360},
        {"E 65/32/27 N87 Epcos", 4.0, 230},        {"E 65/32/27 N27 Epcos", 0.5, 1214},
        {"E 65/32/27 N27 Epcos", 1.0, 716},        {"E 65/32/27 N27 Epcos", 4.0, 230},
        {"ETD 34/17/11 N87 Epcos", 0.1, 790},      {"ETD 34/17/11 N87 Epcos", 0.2, 482},
        {"ETD 34/17/11 N87 Epcos", 0.5, 251},      {"ETD 34/17/11 N87 Epcos", 1.0, 153},
        {"ETD 34/17/11 N87 Epcos", 2.5, 80},       {"ETD 29/16/10 N87 Epcos", 0.1, 621},
        {"ETD 29/16/10 N87 Epcos", 0.2, 383},      {"ETD 29/16/10 N87 Epcos", 0.5, 201},
        {"ETD 29/16/10 N87 Epcos", 1.0, 124},      {"E 42/21/15 3C90 Ferroxcube", 0.36, 630},
        {"E 42/21/15 3C90 Ferroxcube", 0.85, 315}, {"E 42/21/15 3C90 Ferroxcube", 2.06, 160},
        {"E 42/21/15 3C90 Ferroxcube", 3.96, 100},
    };
    MemoryFileSystem fs = ShippedFiles();
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    std::set<std::string> withCurve;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.core) + " at " + std::to_string(row.gap) + " mm");
        const CoreRecord r = ReadCoreValues(base, row.core).record;
        ASSERT_NE(r.k1, 0);
        ASSERT_NE(r.k2, 0);
        EXPECT_NEAR(r.k1 * std::pow(row.gap, r.k2), row.al, 0.06 * row.al);
        withCurve.insert(row.core);
    }
    // No other record carries (or inherits from a later record) a gap curve.
    for (int shape = 0; shape < kShapeCount; ++shape) {
        for (const std::string& name : ListCoreNames(base.text, shape)) {
            const CoreRecord r = ReadCoreValues(base, name).record;
            EXPECT_EQ(r.k1 != 0 || r.k2 != 0, withCurve.count(name) == 1) << name;
        }
    }
}

TEST(ShippedData, EveryMaterialLoadsItsWholeTable) {
    MemoryFileSystem fs = ShippedFiles();
    const MaterialList list = LoadMaterialList(fs);
    ASSERT_TRUE(list.complete()) << list.message;
    ASSERT_GE(list.names.size(), 6u);
    EXPECT_EQ(list.names.front(), kFallbackMaterial);
    EXPECT_EQ(std::count(list.names.begin(), list.names.end(), "2500НМС1"), 1);
    EXPECT_EQ(CrLfLines(Read(fs, kMaterialsListFileName).text).size(), list.names.size());

    for (const std::string& name : list.names) {
        SCOPED_TRACE(name);
        MaterialData m;
        ASSERT_TRUE(LoadMaterial(fs, name, m));
        const OwnLines own = ParseLines(Read(fs, MaterialFileName(name)).text);
        const auto& fluxLines = own.values.at("Flux density");
        const auto& freqLines = own.values.at("Frequencies");
        ASSERT_EQ(m.fluxCount, static_cast<int>(fluxLines.size()));
        ASSERT_EQ(m.freqCount, static_cast<int>(freqLines.size()));
        EXPECT_GE(m.fluxCount, 5);
        EXPECT_GE(m.freqCount, 5);
        EXPECT_GE(m.lossTable[0][1], 0.05);
        EXPECT_LE(m.lossTable[0][m.fluxCount], 0.3);
        EXPECT_GE(m.lossTable[1][0], 25);
        EXPECT_LE(m.lossTable[m.freqCount][0], 500);
        for (int i = 1; i <= m.freqCount; ++i) {
            const std::string f = freqLines.at("F" + std::to_string(i));
            const auto& row = own.values.at("F_" + f);
            if (i > 1) {
                EXPECT_GT(m.lossTable[i][0], m.lossTable[i - 1][0]);
            }
            for (int j = 1; j <= m.fluxCount; ++j) {
                const std::string b = fluxLines.at("B" + std::to_string(j));
                SCOPED_TRACE("F_" + f + " B_" + b);
                if (i == 1 && j > 1) {
                    EXPECT_GT(m.lossTable[0][j], m.lossTable[0][j - 1]);
                }
                EXPECT_EQ(m.lossTable[i][j], NumberOf(row.at("B_" + b)));
                EXPECT_GT(m.lossTable[i][j], 0);
                // Loss rises with the flux density and with the frequency.
                if (j > 1) {
                    EXPECT_GT(m.lossTable[i][j], m.lossTable[i][j - 1]);
                }
                if (i > 1) {
                    EXPECT_GT(m.lossTable[i][j], m.lossTable[i - 1][j]);
                }
            }
        }
        EXPECT_EQ(m.Bmax, NumberOf(own.values.at(own.sections.back()).at("Bmax")));
        EXPECT_EQ(m.Bmmax, NumberOf(own.values.at(own.sections.back()).at("Bmmax")));
        EXPECT_EQ(m.materialMu, NumberOf(own.values.at(own.sections.back()).at("mu")));
        EXPECT_GT(m.Bmmax, 0.1);
        EXPECT_LT(m.Bmmax, m.Bmax);
        EXPECT_LT(m.Bmax, 0.55);
        EXPECT_GE(m.materialMu, 1000);
    }
}

TEST(ShippedData, WireTableHoldsEveryWireOfTheFile) {
    MemoryFileSystem fs = ShippedFiles();
    const WireTableLoad load = LoadWireTable(fs);
    ASSERT_FALSE(load.fileMissing);
    EXPECT_FALSE(load.overCapacity);
    const WireTable& t = load.table;
    const auto own = ParseLines(Read(fs, kWireFileName).text).values.at("");
    ASSERT_EQ(static_cast<std::size_t>(t.wireCount) * 2, own.size());
    ASSERT_GE(t.wireCount, 40);
    EXPECT_EQ(t.d[0], 0.05);
    EXPECT_EQ(t.d[t.wireCount - 1], 2.5);
    for (int k = 0; k < t.wireCount; ++k) {
        SCOPED_TRACE("wire " + std::to_string(k + 1));
        EXPECT_EQ(t.d[k], NumberOf(own.at("d" + std::to_string(k + 1))));
        EXPECT_EQ(t.diz[k], NumberOf(own.at("diz" + std::to_string(k + 1))));
        if (k > 0) {
            EXPECT_GT(t.d[k], t.d[k - 1]);
        }
        EXPECT_GT(t.diz[k], t.d[k]);
        EXPECT_LT(t.diz[k], t.d[k] + 0.1);
        EXPECT_DOUBLE_EQ(t.wireArea[k], t.d[k] * t.d[k] * 3.141592653589793 * 0.25);
    }
}

// The sources file: for each record "[name]" and the two lines under it.
std::map<std::string, std::string> SourceLines(MemoryFileSystem& fs) {
    const std::string text = DecodeWindows1251(fs.files.at("Sources.txt"));
    std::map<std::string, std::string> entries;
    std::string current;
    for (const std::string& line : CrLfLines(text)) {
        if (!line.empty() && line.front() == '[' && line.find(']') != std::string::npos) {
            current = line.substr(1, line.find(']') - 1);
            entries[current] = line.substr(line.find(']') + 1);
        } else if (!current.empty() && line.rfind("  ", 0) == 0) {
            entries[current] += line;
        } else {
            current.clear();
        }
    }
    return entries;
}

// The number after `label` in `text`, or nullopt.
std::optional<double> NumberAfter(const std::string& text, const std::string& label) {
    const auto at = text.find(label);
    if (at == std::string::npos) return std::nullopt;
    return std::atof(text.c_str() + at + label.size());
}

std::vector<std::string> AllCoreNames(const KeyedText& base) {
    return ParseLines(base.text).sections;
}

TEST(ShippedData, SourcesNameEveryRecordAndEveryMaterial) {
    MemoryFileSystem fs = ShippedFiles();
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    const auto sources = SourceLines(fs);
    const std::vector<std::string> cores = AllCoreNames(base);
    EXPECT_GE(cores.size(), 68u);
    for (const std::string& name : cores) {
        ASSERT_TRUE(sources.count(name)) << name << " has no source";
        const std::string& s = sources.at(name);
        for (const char* figure : {"Ae, le:", "An:", "mu:"})
            EXPECT_NE(s.find(figure), std::string::npos)
                << name << " names no source for " << figure;
    }
    const MaterialList list = LoadMaterialList(fs);
    ASSERT_TRUE(list.complete()) << list.message;
    EXPECT_GE(list.names.size(), 8u);
    for (const std::string& name : list.names) {
        EXPECT_TRUE(fs.files.count(MaterialFileName(name))) << name;
        EXPECT_TRUE(sources.count(name)) << name << " has no source";
    }
}

// What each record's figures must agree with: its own volume, its maker's AL, its window.
TEST(ShippedData, RecordsAgreeWithTheirSourcesAndTheirGeometry) {
    MemoryFileSystem fs = ShippedFiles();
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    const auto sources = SourceLines(fs);
    std::ifstream shapesFile(std::string(ZAVERIN_FIXTURES_DIR) + "/mas/core_shapes_extract.ndjson");
    const std::string shapes((std::istreambuf_iterator<char>(shapesFile)), {});
    // EI cores are not in the MAS data; their windows come from TDK's sheet (E min., D, F).
    const std::map<std::string, double> eiWindows = {{"EI 22", (13.0 - 5.75) / 2 * 10.55},
                                                     {"EI 25", (19.0 - 6.5) / 2 * 12.35},
                                                     {"EI 28", (18.4 - 7.2) / 2 * 12.25},
                                                     {"EI 30", (19.7 - 10.7) / 2 * 16.25}};
    int withAL = 0;
    for (const std::string& name : AllCoreNames(base)) {
        SCOPED_TRACE(name);
        const CoreValues v = ReadCoreValues(base, name);
        const std::string& source = sources.at(name);
        if (auto ve = NumberAfter(source, "Ve = ")) {
            EXPECT_NEAR(*ve, v.Ae * v.le, 0.02 * v.Ae * v.le);
        }
        if (auto al = NumberAfter(source, "AL = ")) {
            ++withAL;
            EXPECT_NEAR(v.mu, *al * v.le / (1.2566370614359172 * v.Ae), 0.03 * v.mu);
        }
        const std::string shapeName = name.substr(0, name.find(' ', name.find(' ') + 1));
        std::optional<double> window;
        if (eiWindows.count(shapeName)) {
            window = eiWindows.at(shapeName);
        } else if (shapeName.rfind("R ", 0) == 0) {
            const double inner = std::atof(shapeName.c_str() + shapeName.find('/') + 1);
            window = 3.141592653589793 * inner * inner / 4;
        } else {
            std::istringstream in(shapes);
            const std::optional<MasShape> shape = FindMasShape(in, shapeName);
            ASSERT_TRUE(shape) << "no dimensions for " << shapeName;
            window = GeometricWindow(*shape);
        }
        ASSERT_TRUE(window);
        EXPECT_LE(v.An, *window);
        EXPECT_GE(v.An, 0.69 * *window) << "An off its basis";
    }
    EXPECT_GE(withAL, 12);
}

// The loss tables against the core losses the makers guarantee for whole core sets at 100 C
// (watts per set over the set's effective volume). A table above a guaranteed maximum is wrong;
// the tables keep three significant figures, hence the half per cent.
TEST(ShippedData, LossTablesStayWithinTheMakersGuaranteedCoreLoss) {
    struct Limit {
        const char* material;
        double kHz, tesla, watts, veMm3;
        const char* sheet;
    };
    const Limit limits[] = {
        {"N87 Epcos", 100, 0.2, 4.00, 7630, "ETD 34/17/11 B66361"},
        {"N87 Epcos", 100, 0.2, 2.80, 5350, "ETD 29/16/10 B66358"},
        {"N87 Epcos", 100, 0.2, 1.20, 2430, "RM 8 B65811"},
        {"N87 Epcos", 100, 0.2, 2.30, 4310, "RM 10 B65813"},
        {"N87 Epcos", 100, 0.1, 6.7, 78650, "E 65/32/27 B66387"},
        {"N97 Epcos", 100, 0.2, 3.40, 7630, "ETD 34/17/11 B66361"},
        {"N97 Epcos", 100, 0.2, 2.40, 5350, "ETD 29/16/10 B66358"},
        {"N97 Epcos", 100, 0.2, 1.00, 2430, "RM 8 B65811"},
        {"N97 Epcos", 100, 0.2, 2.00, 4310, "RM 10 B65813"},
        {"N97 Epcos", 100, 0.1, 6.3, 78650, "E 65/32/27 B66387"},
        {"N27 Epcos", 25, 0.2, 14.6, 78650, "E 65/32/27 B66387"},
        {"N27 Epcos", 25, 0.2, 1.48, 7630, "ETD 34/17/11 B66361"},
        {"N27 Epcos", 25, 0.2, 1.04, 5350, "ETD 29/16/10 B66358"},
        {"3C90 Ferroxcube", 25, 0.2, 0.66, 5470, "ETD29/16/10-3C90"},
        {"3C90 Ferroxcube", 100, 0.1, 0.69, 5470, "ETD29/16/10-3C90"},
        {"3C95 Ferroxcube", 100, 0.2, 3.06, 5470, "ETD29/16/10-3C95"},
        {"PC40 TDK", 100, 0.2, 0.12, 308, "PC40EI12.5-Z"},
    };
    MemoryFileSystem fs = ShippedFiles();
    for (const Limit& limit : limits) {
        SCOPED_TRACE(std::string(limit.material) + " against " + limit.sheet);
        MaterialData m;
        ASSERT_TRUE(LoadMaterial(fs, limit.material, m));
        std::optional<double> loss;
        for (int i = 1; i <= m.freqCount; ++i)
            for (int j = 1; j <= m.fluxCount; ++j)
                if (m.lossTable[i][0] == limit.kHz && m.lossTable[0][j] == limit.tesla)
                    loss = m.lossTable[i][j];
        ASSERT_TRUE(loss) << "no table point at " << limit.kHz << " kHz, " << limit.tesla << " T";
        const double guaranteed = limit.watts / limit.veMm3 * 1e6;  // kW/m^3
        EXPECT_LE(*loss, guaranteed * 1.005);
    }
}

// The records and tables made from the MAS data are exactly what the importer makes of the
// entries shipped in tests/fixtures/mas.
TEST(ShippedData, RecordsAndTablesFromOpenDataAreWhatTheImporterMakes) {
    MemoryFileSystem fs = ShippedFiles();
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    const auto sources = SourceLines(fs);
    const MaterialList list = LoadMaterialList(fs);
    const std::string dir = std::string(ZAVERIN_FIXTURES_DIR) + "/mas/";
    auto material = [&](const std::string& programName) -> std::optional<MasMaterial> {
        std::ifstream in(dir + "core_materials_extract.ndjson");
        return FindMasMaterial(in, programName.substr(0, programName.find(' ')));
    };
    int imported = 0;
    for (const std::string& name : AllCoreNames(base)) {
        const std::string& source = sources.at(name);
        if (source.find("[IEC 60205] по размерам [MAS]") == std::string::npos) continue;
        SCOPED_TRACE(name);
        const std::size_t sizeEnd = name.find(' ', name.find(' ') + 1);
        std::ifstream shapes(dir + "core_shapes_extract.ndjson");
        const std::optional<MasShape> shape = FindMasShape(shapes, name.substr(0, sizeEnd));
        const std::optional<MasMaterial> m = material(name.substr(sizeEnd + 1));
        ASSERT_TRUE(shape && m);
        const std::optional<ImportedCore> core = ImportCore(*shape, *m, name.substr(sizeEnd + 1));
        ASSERT_TRUE(core);
        const CoreValues v = ReadCoreValues(base, name);
        EXPECT_EQ(core->name, name);
        EXPECT_EQ(core->Ae, v.record.Ae);
        EXPECT_EQ(core->An, v.record.An);
        EXPECT_EQ(core->le, v.record.le);
        // A maker's AL, where one was read, takes the place of the estimate.
        if (source.find("AL = ") == std::string::npos) {
            EXPECT_EQ(core->mu, v.record.mu);
        }
        ++imported;
    }
    EXPECT_GE(imported, 40);
    int tables = 0;
    for (const std::string& name : list.names) {
        if (sources.at(name).find("Штейнмета записи") == std::string::npos) continue;
        SCOPED_TRACE(name);
        const std::optional<MasMaterial> m = material(name);
        ASSERT_TRUE(m);
        EXPECT_EQ(ImportMaterialText(*m).value_or(""), fs.files.at(MaterialFileName(name)));
        ++tables;
    }
    EXPECT_GE(tables, 5);
}

TEST(ShippedData, LossRisesWithAPlausibleFluxExponent) {
    MemoryFileSystem fs = ShippedFiles();
    const MaterialList list = LoadMaterialList(fs);
    for (const std::string& name : list.names) {
        MaterialData m;
        ASSERT_TRUE(LoadMaterial(fs, name, m)) << name;
        for (int i = 1; i <= m.freqCount; ++i) {
            for (int j = 1; j <= m.fluxCount; ++j) {
                SCOPED_TRACE(name + " at " + std::to_string(m.lossTable[i][0]) + " kHz, " +
                             std::to_string(m.lossTable[0][j]) + " T");
                if (i > 1) {
                    EXPECT_GT(m.lossTable[i][j], m.lossTable[i - 1][j]);
                }
                if (j == 1) continue;
                const double exponent = std::log(m.lossTable[i][j] / m.lossTable[i][j - 1]) /
                                        std::log(m.lossTable[0][j] / m.lossTable[0][j - 1]);
                EXPECT_GE(exponent, 1.8);
                EXPECT_LE(exponent, 3.5);
            }
        }
    }
}

// The makers' typical points a material's entry in Sources.txt lists after "Точки
// изготовителя" ("кГц/мТл: кВт/м3; ...", decimal commas).
struct MakerPoint {
    double kHz, mT, loss;
};
std::vector<MakerPoint> MakerPoints(const std::string& entry) {
    std::vector<MakerPoint> points;
    const std::size_t from = entry.find("Точки изготовителя");
    if (from == std::string::npos) return points;
    std::string list = entry.substr(entry.find(':', from) + 1);
    std::replace(list.begin(), list.end(), ',', '.');
    static const std::regex point(R"((\d+)/(\d+): ([0-9.]+);)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), point);
         it != std::sregex_iterator(); ++it) {
        points.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
    }
    return points;
}

// Every table whose entry lists the maker's typical points gives, by the program's own
// interpolation, each of them within 15 %.
TEST(ShippedData, LossTablesFollowTheMakersPointsListedInSources) {
    MemoryFileSystem fs = ShippedFiles();
    const auto sources = SourceLines(fs);
    const MaterialList list = LoadMaterialList(fs);
    int checked = 0;
    for (const std::string& name : list.names) {
        const std::vector<MakerPoint> points = MakerPoints(sources.at(name));
        if (points.empty()) continue;
        MaterialData m;
        ASSERT_TRUE(LoadMaterial(fs, name, m)) << name;
        for (const MakerPoint& p : points) {
            SCOPED_TRACE(name + " at " + std::to_string(p.kHz) + " kHz, " + std::to_string(p.mT) +
                         " mT");
            const CoreLossResult r = CoreLoss(m, p.kHz, p.mT / 1000, 1000);
            ASSERT_TRUE(r.valid);
            EXPECT_NEAR(r.Pv, p.loss, 0.15 * p.loss);
            ++checked;
        }
    }
    EXPECT_GE(checked, 24);  // PC95's points at 50 to 300 kHz
}

// The PC95 points of Sources.txt are those of the MAS entry shipped in tests/fixtures/mas at
// 100 degrees C, three significant figures, the peak flux density half the peak-to-peak one.
TEST(ShippedData, Pc95PointsAreTheMasEntrysAtOneHundredDegrees) {
    MemoryFileSystem fs = ShippedFiles();
    const std::vector<MakerPoint> listed = MakerPoints(SourceLines(fs).at("PC95 TDK"));
    std::ifstream in(std::string(ZAVERIN_FIXTURES_DIR) + "/mas/materials_pc95_5dec153.ndjson");
    const nlohmann::json entry = nlohmann::json::parse(in);
    std::map<std::pair<int, int>, double> mas;  // (kHz, mT) -> kW/m^3 at 100 degrees C
    for (const auto& curve : entry["volumetricLosses"]["default"]) {
        for (const auto& point : curve) {
            if (point["temperature"].get<double>() != 100) continue;
            const auto& flux = point["magneticFluxDensity"];
            const double pp = flux["magneticFluxDensity"]["processed"]["peakToPeak"].get<double>();
            mas[{static_cast<int>(std::lround(flux["frequency"].get<double>() / 1000)),
                 static_cast<int>(std::lround(pp * 500))}] = point["value"].get<double>() / 1000;
        }
    }
    ASSERT_EQ(listed.size(), 24u);
    // Bmax and mu are those of the PC95 entry of the MAS data the other tables come from.
    std::ifstream extract(std::string(ZAVERIN_FIXTURES_DIR) + "/mas/core_materials_extract.ndjson");
    const std::optional<MasMaterial> pc95 = FindMasMaterial(extract, "PC95");
    ASSERT_TRUE(pc95);
    MaterialData table;
    ASSERT_TRUE(LoadMaterial(fs, "PC95 TDK", table));
    EXPECT_DOUBLE_EQ(table.Bmax, SaturationAt(*pc95, 100));
    EXPECT_DOUBLE_EQ(table.materialMu, InitialPermeabilityAt(*pc95, 25));
    EXPECT_DOUBLE_EQ(table.Bmmax, std::floor(table.Bmax * 0.8 * 100 + 1e-9) / 100);
    for (const MakerPoint& p : listed) {
        const auto it = mas.find({static_cast<int>(p.kHz), static_cast<int>(p.mT)});
        ASSERT_NE(it, mas.end()) << p.kHz << " kHz, " << p.mT << " mT";
        EXPECT_NEAR(p.loss, it->second, 0.005 * it->second) << p.kHz << " kHz, " << p.mT << " mT";
    }
}

// Every core set of the database has its entry in the geometry file, read back from its own
// lines, named in Sources.txt with the source of its thermal resistance; the entries made from
// the MAS shapes and bobbins are what the importer computes from tests/fixtures/mas.
TEST(ShippedData, EveryCoreSetHasItsGeometryFromItsOwnLines) {
    MemoryFileSystem fs = ShippedFiles();
    KeyedText base, geometry;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    ASSERT_TRUE(LoadCoreGeometry(fs, geometry));
    const OwnLines own = ParseLines(geometry.text);
    const auto sources = SourceLines(fs);
    const std::string dir = std::string(ZAVERIN_FIXTURES_DIR) + "/mas/";
    std::set<std::string> sets;
    for (const std::string& core : AllCoreNames(base)) sets.insert(CoreSetName(core));
    EXPECT_EQ(std::set<std::string>(own.sections.begin(), own.sections.end()), sets);
    EXPECT_EQ(own.sections.size(), sets.size()) << "a set with two entries";
    int fromMas = 0, withRth = 0;
    for (const std::string& set : own.sections) {
        SCOPED_TRACE(set);
        const auto& lines = own.values.at(set);
        const std::optional<CoreGeometry> g = ReadCoreGeometry(geometry, set);
        ASSERT_TRUE(g);
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(g->bobbin, lines.at("bobbin") == "1");
        EXPECT_EQ(g->breadth, NumberOf(lines.at("bw")));
        EXPECT_EQ(g->height, NumberOf(lines.at("hw")));
        EXPECT_EQ(g->meanTurn, NumberOf(lines.at("lw")));
        EXPECT_EQ(g->surface.value_or(0), NumberOf(lines.at("As")));
        EXPECT_EQ(g->thermalResistance.value_or(0), NumberOf(lines.at("Rth")));
        // The composer writes the entry as shipped.
        EXPECT_NE(geometry.text.find(ComposeCoreGeometry(set, *g)), std::string::npos);

        ASSERT_TRUE(sources.count(set)) << "no source";
        const std::string& source = sources.at(set);
        EXPECT_NE(source.find("Rth"), std::string::npos);
        if (g->thermalResistance) {
            ++withRth;
            const std::size_t named = source.find("Rth ");
            ASSERT_NE(named, std::string::npos);
            EXPECT_EQ(NumberOf(source.substr(named + 4, 4)), *g->thermalResistance);
        }
        // The mean turn lies between the centre leg's own perimeter and the outermost turn's.
        EXPECT_GT(g->meanTurn, 2 * g->height);
        EXPECT_LT(g->height, g->meanTurn / 3.14);
        if (source.find("Числа дает import-mas") == std::string::npos) continue;
        ++fromMas;
        std::ifstream shapes(dir + "core_shapes_extract.ndjson");
        const std::optional<MasShape> shape = FindMasShape(shapes, set);
        ASSERT_TRUE(shape);
        std::ifstream names(dir + "core_shapes_extract.ndjson");
        std::ifstream bobbins(dir + "bobbins_extract.ndjson");
        const std::optional<MasBobbin> bobbin = FindMasBobbin(bobbins, MasShapeNames(names, set));
        std::optional<CoreGeometry> made = MasCoreGeometry(*shape, bobbin);
        ASSERT_TRUE(made);
        made->thermalResistance = g->thermalResistance;  // MAS holds none
        EXPECT_EQ(ComposeCoreGeometry(set, *made), ComposeCoreGeometry(set, *g));
        // A bobbin's winding space lies within the core's window (the database's An is 0.8 of it).
        if (const std::optional<double> window = GeometricWindow(*shape); window && g->bobbin) {
            EXPECT_LT(g->breadth * g->height, *window);
            EXPECT_GT(g->breadth * g->height, 0.4 * *window);
        }
    }
    EXPECT_GE(fromMas, 45);
    EXPECT_GE(withRth, 9);
}

// Every material has the temperature coefficients of its loss; the least loss lies near the
// material's design temperature, and the coefficients taken from the MAS data are the importer's.
TEST(ShippedData, EveryMaterialHasItsLossTemperature) {
    MemoryFileSystem fs = ShippedFiles();
    KeyedText text;
    ASSERT_TRUE(LoadLossTemperature(fs, text));
    const OwnLines own = ParseLines(text.text);
    const MaterialList list = LoadMaterialList(fs);
    ASSERT_TRUE(list.complete());
    EXPECT_EQ(std::set<std::string>(own.sections.begin(), own.sections.end()),
              std::set<std::string>(list.names.begin(), list.names.end()));
    const std::string sources = DecodeWindows1251(fs.files.at("Sources.txt"));
    const std::string temperatureSources = sources.substr(sources.find("ТЕМПЕРАТУРА ПОТЕРЬ"));
    for (const std::string& name : list.names) {
        SCOPED_TRACE(name);
        const std::optional<LossTemperature> t = ReadLossTemperature(text, name);
        ASSERT_TRUE(t);
        const auto& lines = own.values.at(name);
        EXPECT_EQ(t->ct0, NumberOf(lines.at("ct0")));
        EXPECT_EQ(t->ct1, NumberOf(lines.at("ct1")));
        EXPECT_EQ(t->ct2, NumberOf(lines.at("ct2")));
        EXPECT_DOUBLE_EQ(t->FactorAt(100), 1);
        ASSERT_TRUE(t->LeastLossAt());
        EXPECT_GE(*t->LeastLossAt(), 80);
        EXPECT_LE(*t->LeastLossAt(), 115);
        // Loss falls from room temperature to the least and rises beyond it.
        EXPECT_GT(t->FactorAt(25), 1);
        EXPECT_GT(t->FactorAt(140), t->FactorAt(*t->LeastLossAt()));
        EXPECT_NE(temperatureSources.find(name), std::string::npos) << "no source";
        const std::string masName = name.substr(0, name.find(' '));
        std::ifstream in(std::string(ZAVERIN_FIXTURES_DIR) + "/mas/core_materials_extract.ndjson");
        const std::optional<MasMaterial> m = FindMasMaterial(in, masName);
        if (m && temperatureSources.find("ОЦЕНКА - коэффициенты") > temperatureSources.find(name)) {
            EXPECT_EQ(ComposeLossTemperature(name, *MasLossTemperature(*m)),
                      ComposeLossTemperature(name, *t));
        }
    }
}

// The makers' loss at two temperatures against the coefficients, within 15 %: Ferroxcube's
// guaranteed loss of the ETD29/16/10 set in 3C95 at 100 kHz, 200 mT is 3.23 W at 25 C and 3.06 W
// at 100 C.
TEST(ShippedData, LossTemperatureFollowsTheMakersPoints) {
    struct Point {
        const char* material;
        double celsius, ratio;  // loss at celsius over loss at 100 C
        const char* sheet;
    };
    const Point points[] = {{"3C95 Ferroxcube", 25, 3.23 / 3.06, "ETD29/16/10-3C95"}};
    MemoryFileSystem fs = ShippedFiles();
    KeyedText text;
    ASSERT_TRUE(LoadLossTemperature(fs, text));
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(p.material) + " against " + p.sheet);
        const std::optional<LossTemperature> t = ReadLossTemperature(text, p.material);
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->FactorAt(p.celsius), p.ratio, 0.15 * p.ratio);
    }
}

TEST(ShippedData, TheHistoryKnowsEveryFileAsItIsNow) {
    // A user's untouched copy of this version is recognised by the next one only if this
    // version is in the history that ships with it (scripts/record-shipped-data.sh adds it).
    std::ifstream in(
        std::filesystem::path(ZAVERIN_SOURCE_DIR) / "packaging" / "data-history.sha256",
        std::ios::binary);
    const std::string historyText(std::istreambuf_iterator<char>(in), {});
    std::set<std::pair<std::string, std::string>> history;
    for (const ChecksumLine& line : ParseChecksumList(historyText)) {
        history.emplace(line.name, line.sha256);
    }
    const MemoryFileSystem shipped = ShippedFiles();
    ASSERT_FALSE(shipped.files.empty());
    for (const auto& [name, bytes] : shipped.files) {
        EXPECT_TRUE(history.count({name, Sha256Hex(bytes)}))
            << name << " as it is now is missing from packaging/data-history.sha256: run "
            << "scripts/record-shipped-data.sh";
    }
}

}  // namespace
}  // namespace zaverin
