// JSON strings and numbers as zaverin-cli prints them (the presenters write their JSON with them).
#pragma once

#include <ostream>
#include <string_view>

namespace zaverin {

// A JSON string: quotes, backslashes and control characters escaped; other bytes as they are.
void JsonString(std::ostream& out, std::string_view s);

// The shortest decimal that reads back as v; null for a value that is not finite.
void JsonNumber(std::ostream& out, double v);

}  // namespace zaverin
