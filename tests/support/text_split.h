// Texts the program writes (tables, command line output, data files) cut into lines and cells.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zaverin::testing {

// The lines of a text as std::getline reads them: cut at every '\n'; a last line without one
// counts, nothing after a final '\n' does.
std::vector<std::string> Lines(std::string_view text);

// The same, each line without a '\r' at its end (a text with Windows line ends).
std::vector<std::string> LinesWithoutCr(std::string_view text);

// Only what "\r\n" ends, each line whole (a lone '\n' stays inside its line; a last piece
// without "\r\n" is no line).
std::vector<std::string> CrLfLines(std::string_view text);

// The cells of a table row as std::getline reads them at `separator`: an empty last cell does
// not count.
std::vector<std::string> Cells(std::string_view row, char separator = '\t');

}  // namespace zaverin::testing
