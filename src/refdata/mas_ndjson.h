// Reading the MAS data files, newline-delimited JSON: one object a line, each line read and
// parsed on its own, so that an error names its line.
#pragma once

#include <cstddef>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "refdata/mas_import.h"

namespace zaverin {

// No limit to a line's length.
inline constexpr std::size_t kAnyLineLength = std::numeric_limits<std::size_t>::max();

// The next line of the file, without its line feed, into `line`: false at the end of the file.
// A line longer than `maxLine` is refused (MasFormatError, naming line `number`) as soon as it is
// longer, before it is held whole.
bool ReadMasLine(std::istream& in, std::string& line, std::size_t maxLine, int number);

// Calls `take` with each object of the file until it returns true. Throws MasFormatError for a
// line that is neither blank nor a JSON object, and for a field of an unexpected type (a text
// where a number belongs, ...) that `take` met, naming the line.
template <typename Take>
void EachMasObject(std::istream& in, std::size_t maxLine, Take take) {
    using nlohmann::json;
    std::string line;
    for (int number = 1; ReadMasLine(in, line, maxLine, number); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        json object = json::parse(line, nullptr, false);
        if (object.is_discarded() || !object.is_object()) {
            throw MasFormatError("line " + std::to_string(number) + " is not a JSON object");
        }
        try {
            if (take(object)) return;
        } catch (const json::exception& e) {
            throw MasFormatError("line " + std::to_string(number) + ": " + e.what());
        }
    }
}

}  // namespace zaverin
