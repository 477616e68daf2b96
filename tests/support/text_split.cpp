/*
 * Cuts text at a separator character, or at "\r\n", the way std::getline would read it.
 */
#include "support/text_split.h"

namespace zaverin::testing {

namespace {

// The pieces between `separator`s, the last one only when it is not empty.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // Ends when nothing is left, so "a\n" gives {"a"}, "a\n\nb" gives {"a", "", "b"}, and empty
    // text gives no pieces.
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return pieces;
}

}  // namespace

std::vector<std::string> Lines(std::string_view text) {
    return Split(text, '\n');
}

std::vector<std::string> LinesWithoutCr(std::string_view text) {
    std::vector<std::string> lines = Split(text, '\n');
    for (std::string& line : lines) {
        // Removes at most one '\r' per line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    return lines;
}

std::vector<std::string> CrLfLines(std::string_view text) {
    std::vector<std::string> lines;
    // Stops after the last "\r\n": "a\r\nb" gives {"a"}.
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string_view::npos;
         start = end + 2) {
        lines.emplace_back(text.substr(start, end - start));
    }
    return lines;
}

std::vector<std::string> Cells(std::string_view row, char separator) {
    return Split(row, separator);
}

}  // namespace zaverin::testing
