#include "generated_cores.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "refdata/core_database.h"
#include "refdata/core_geometry.h"
#include "support/shipped_data.h"

namespace zaverin::bench {

namespace {

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

}  // namespace

// The cores made from the shipped ones (those with plain Latin names), each shipped core in
// steps of its size from 0.8 to 1.2 times (areas by the square), with its set's winding space
// scaled alike: every core is designed, checked and has its losses computed.
MemoryFileSystem GeneratedCoreData(int count) {
    MemoryFileSystem fs = testing::ShippedData();
    KeyedText base;
    LoadCoreDatabase(fs, base);
    KeyedText geometry;
    LoadCoreGeometry(fs, geometry);
    std::vector<std::string> names;
    for (int shape = 0; shape < kShapeCount; ++shape) {
        for (const std::string& name : ListCoreNames(base.text, shape)) {
            const bool latin = std::all_of(name.begin(), name.end(), [](char c) {
                return static_cast<unsigned char>(c) < 128;
            });
            if (latin && !name.empty()) names.push_back(name);
        }
    }
    std::string database, geometryText;
    const int variants =
        (count + static_cast<int>(names.size()) - 1) / static_cast<int>(names.size());
    for (int i = 0; i < count; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i) % names.size()];
        const int variant = i / static_cast<int>(names.size());
        const double s = 0.8 + 0.4 * variant / std::max(variants - 1, 1);
        const CoreValues v = ReadCoreValues(base, name);
        const std::string set = CoreSetName(name);
        char tag[16];
        std::snprintf(tag, sizeof tag, "#%05d", i);
        const std::string newSet = set + tag;
        const std::string newName = newSet + name.substr(set.size());
        database += ComposeCoreRecord(newName, Number(v.Ae * s * s), Number(v.An * s * s),
                                      Number(v.le * s), v.record.mu);
        if (auto g = ReadCoreGeometry(geometry, set)) {
            g->breadth *= s;
            g->height *= s;
            g->meanTurn *= s;
            if (g->surface) *g->surface *= s * s;
            if (g->thermalResistance) *g->thermalResistance /= s;
            geometryText += ComposeCoreGeometry(newSet, *g) + "\r\n";
        }
    }
    fs.files[kCoreDatabaseFileName] = database;
    fs.files[kCoreGeometryFileName] = geometryText;
    return fs;
}

}  // namespace zaverin::bench
