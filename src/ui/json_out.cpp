#include "ui/json_out.h"

#include <charconv>
#include <cmath>

namespace zaverin {

void JsonString(std::ostream& out, std::string_view s) {
    out << '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (u < 0x20) {
                    const char* hex = "0123456789abcdef";
                    out << "\\u00" << hex[u >> 4] << hex[u & 15];
                } else {
                    out << c;
                }
        }
    }
    out << '"';
}

void JsonNumber(std::ostream& out, double v) {
    if (!std::isfinite(v)) {
        out << "null";
        return;
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out << std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

}  // namespace zaverin
