// SHA-256 of a file's bytes, as `sha256sum` prints it: the checksums by which the program knows
// the versions of the data files it has shipped.
#pragma once

#include <string>
#include <string_view>

namespace zaverin {

// The 64 lower-case hexadecimal digits of the SHA-256 digest of `bytes`.
std::string Sha256Hex(std::string_view bytes);

}  // namespace zaverin
