// The widths of characters in the font the program's drawings name ("Arial", whose metrics
// Liberation Sans shares), for targets that measure texts without a font engine: an SVG document
// written without a toolkit, which the viewer then renders in that font.
#pragma once

#include <cstdint>
#include <string_view>

namespace zaverin::platform {

// The advance width of a one-line UTF-8 text in ems of Arial (regular). A character missing from
// the table counts as a digit's width; bytes that are no UTF-8 count one such character each.
double ArialTextWidthEm(std::string_view text);

// The character of a UTF-8 text at byte i, with i advanced past it. A byte that begins no valid
// sequence (or begins one of an overlong form, a surrogate or beyond U+10FFFF) is taken alone as
// U+FFFD, the replacement character.
std::uint32_t NextCharacter(std::string_view text, std::size_t& i);

// Arial's ascent and descent in ems: the cell height of a font is their sum.
inline constexpr double kArialAscentEm = 0.905;
inline constexpr double kArialDescentEm = 0.212;

}  // namespace zaverin::platform
