// Lists of files with their SHA-256 checksums, one "<64 hex digits>  <name>" line each as
// `sha256sum` writes them: the manifest of the data installed with the program, the history of
// every version of them that was ever shipped, and the record of the versions a working folder
// has been given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zaverin {

struct ChecksumLine {
    std::string sha256;  // 64 lower-case hexadecimal digits
    std::string name;    // a bare file name
    friend bool operator==(const ChecksumLine&, const ChecksumLine&) = default;
};

// The lines of such a list, in order. Empty lines and lines starting with "#" are comments; a
// line of another form, or with a name that is not a bare file name (empty, ".", "..", a "/"),
// is left out, as `sha256sum --check` passes over what it cannot read. Upper-case digits are
// taken in lower case; "<digits> *<name>" (binary mode) is read as well. CR LF ends a line too.
std::vector<ChecksumLine> ParseChecksumList(std::string_view text);

// The text of a list: one "<digits>  <name>\n" line per entry.
std::string ChecksumListText(const std::vector<ChecksumLine>& lines);

}  // namespace zaverin
