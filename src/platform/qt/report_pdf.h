// A document (report/document.h) as a PDF file: A4 pages, its texts as text (selectable and
// searchable), its tables over as many pages as they need with their header repeated, and its
// pictures painted by their own routines onto the page, as vectors.
#pragma once

#include <QByteArray>
#include <string>

#include "report/document.h"

namespace zaverin::platform::qt {

// The bytes of the PDF file. Needs a running Qt application (fonts); none needs a display.
QByteArray DocumentToPdf(const report::Document& document);

// Writes the PDF file, replacing it in one step; throws std::runtime_error with a message for the
// user when it cannot be written.
void WriteDocumentPdf(const report::Document& document, const std::string& fileName);

}  // namespace zaverin::platform::qt
