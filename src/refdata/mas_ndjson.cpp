/*
 * Reads a line straight from the stream's buffer, one byte at a time, stopping at a line feed.
 */
#include "refdata/mas_ndjson.h"

#include "text/catalogue.h"

namespace zaverin {

bool ReadMasLine(std::istream& in, std::string& line, std::size_t maxLine, int number) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Setting eofbit makes the next call fail the good() check and return false.
            in.setstate(std::ios::eofbit);
            // A last line without a line feed still counts; only an end with nothing read gives
            // false.
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // Checked before each push: with maxLine 3, "abcd" throws at the d.
        if (line.size() >= maxLine) {
            throw MasFormatError(text::Fill(text::kMasLineTooLong,
                                            {std::to_string(number), std::to_string(maxLine)}));
        }
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace zaverin
