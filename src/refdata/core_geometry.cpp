/*
 * Stores the winding geometry of core sets in their own file, keyed by a set name cut from a core
 * name. ReadCoreGeometry looks up keys after a "[set]" head and accepts a set only when bw, hw and
 * lw are all positive; As and Rth are optional. ComposeCoreGeometry writes the same keys as CRLF
 * lines that ReadCoreGeometry reads back. AddCoreGeometry re-reads the file under the folder lock,
 * refuses a set whose head is present, and appends the entry after a blank line.
 */
#include "refdata/core_geometry.h"

#include <charconv>
#include <cmath>

#include "calc/number.h"

namespace zaverin {

namespace {

std::string Fixed(double value, int precision) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

// The shortest text that reads back as the same double, so Rth is stored without loss.
std::string Shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

// An empty, non-numeric-infinite or non-positive value counts as absent.
std::optional<double> Positive(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const double v = NumberOf(text);
    if (!std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

}  // namespace

// "E 25 N87" gives "E 25". "E 25" has no second space and is kept whole, and so is "R10".
std::string CoreSetName(std::string_view coreName) {
    const std::size_t first = coreName.find(' ');
    if (first == std::string_view::npos) return std::string(coreName);
    const std::size_t second = coreName.find(' ', first + 1);
    return std::string(coreName.substr(0, second));
}

std::optional<CoreGeometry> ReadCoreGeometry(const KeyedText& text, std::string_view setName) {
    const std::string head = "[" + std::string(setName) + "]";
    const std::size_t at = text.text.find(head);
    if (at == std::string::npos) return std::nullopt;
    // Keys are looked up after the head: a set named "bw 10" must not read its own name.
    auto value = [&](std::string_view key) {
        return GetSectionValueAt(text, at + head.size(), key);
    };
    CoreGeometry g;
    const std::optional<double> bw = Positive(value("bw"));
    const std::optional<double> hw = Positive(value("hw"));
    const std::optional<double> lw = Positive(value("lw"));
    if (!bw || !hw || !lw) return std::nullopt;
    // Only the exact text "1" sets the flag; anything else, an absent key included, is false.
    g.bobbin = value("bobbin") == "1";
    g.breadth = *bw;
    g.height = *hw;
    g.meanTurn = *lw;
    g.surface = Positive(value("As"));
    g.thermalResistance = Positive(value("Rth"));
    return g;
}

std::string ComposeCoreGeometry(std::string_view setName, const CoreGeometry& g) {
    std::string text = "[" + std::string(setName) + "]\r\n";
    text += std::string("bobbin = ") + (g.bobbin ? "1" : "0") + "\r\n";
    text += "bw = " + Fixed(g.breadth, 2) + "\r\n";
    text += "hw = " + Fixed(g.height, 2) + "\r\n";
    text += "lw = " + Fixed(g.meanTurn, 1) + "\r\n";
    // An absent surface is written as an empty value, which Positive reads back as absent. As is
    // rounded to a whole number.
    text += "As = " + (g.surface ? Fixed(*g.surface, 0) : std::string()) + "\r\n";
    text +=
        "Rth = " + (g.thermalResistance ? Shortest(*g.thermalResistance) : std::string()) + "\r\n";
    return text;
}

bool AddCoreGeometry(FileSystem& fs, std::string_view setName, const CoreGeometry& geometry) {
    const FolderLock lock = fs.LockFolder(kCoreGeometryFileName);
    KeyedText file{kCoreGeometryFileName, {}};
    // The result is ignored: a missing file leaves the text empty, and the write creates the file
    // with this first entry.
    ReadWholeFile(fs, kCoreGeometryFileName, OpenMode::ReadOnly, file);
    // The head is searched anywhere in the file, so an existing set is never added twice.
    if (file.text.find("[" + std::string(setName) + "]") != std::string::npos) return false;
    std::string text = file.text;
    // Each entry is followed by an empty line, as in the shipped file; a last line without its
    // line end gets one.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    // A text ending "Rth = 3\r\n" gets one more "\r\n", the blank line. A text already ending in a
    // blank line gets nothing.
    if (!text.empty() && !text.ends_with("\r\n\r\n")) text += "\r\n";
    WriteTextFile(fs, kCoreGeometryFileName,
                  text + ComposeCoreGeometry(setName, geometry) + "\r\n");
    return true;
}

bool LoadCoreGeometry(FileSystem& fs, KeyedText& text) {
    return ReadWholeFile(fs, kCoreGeometryFileName, OpenMode::ReadOnly, text);
}

}  // namespace zaverin
