// The document as one self-contained HTML page: its pictures inline as SVG, its style inside,
// nothing fetched from anywhere. The page is well-formed XML as well (XHTML syntax), so that any
// XML parser reads it.
#pragma once

#include <string>

#include "report/document.h"

namespace zaverin::report {

std::string WriteHtml(const Document& document);

}  // namespace zaverin::report
