// A document for a reader: a title, sections of headings, paragraphs, tables and pictures. The
// design report is built as one of these, and each format (HTML, PDF) is written from it, so
// every format says the same.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/host.h"

namespace zaverin::report {

struct Paragraph {
    std::string text;
    bool strong = false;  // a warning among the findings, say
};

// Rows of cells under a header; `numeric` columns are set flush right.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> numeric;  // per column; missing entries are text
};

// A picture drawn by its own paint routine onto whatever the format draws with (an SVG element,
// a PDF page), at its size in pixels at 96 per inch.
struct Picture {
    std::string caption;
    platform::Drawing drawing;
};

using Block = std::variant<Paragraph, Table, Picture>;

struct Section {
    std::string heading;
    std::vector<Block> blocks;
};

struct Document {
    std::string title;
    std::string language;             // "ru" or "en", the language of the run
    std::vector<std::string> byline;  // lines under the title: program, version, date
    std::vector<Section> sections;
};

}  // namespace zaverin::report
