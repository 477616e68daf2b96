// The design report's presenter: the inputs, the core and material with the sources of their
// figures, the results of the calculation, the transformer to wind, the check with its findings,
// operating points and losses, and the pictures (the transfer characteristic, the check's plot,
// the losses at the worst point), as one document (report/document.h) in the run's language.
// The window's menu and zaverin-cli write it as HTML or PDF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/check.h"
#include "analysis/losses.h"
#include "calc/design.h"
#include "calc/records.h"
#include "report/document.h"

namespace zaverin {

struct ReportSubject {
    DesignInputs inputs;    // as they stood after the calculation
    DesignResults results;  // of a finished calculation (else the report says so)
    bool calculated = false;
    MaterialData material;
    analysis::CheckOptions options;  // the check's options
    analysis::LossData losses;       // the core set's winding space and thermal data
    std::string sources;             // Sources.txt as text (UTF-8), empty when there is none
    std::string version;             // of the program
    std::string date;                // of the report, e.g. "2026-12-15"
};

class CZaverinDlg;
class FileSystem;

// The subject as the main window stands: its inputs, its last calculation (when it finished), the
// core set's loss data and Sources.txt from the working folder (missing or unreadable ones are
// left out; the report says what it lacks).
ReportSubject ReportSubjectOf(const CZaverinDlg& window, FileSystem& files,
                              const analysis::CheckOptions& options, std::string version,
                              std::string date);

// Today's date as the report shows it, "YYYY-MM-DD" (from SOURCE_DATE_EPOCH when that is set, so
// that a build of documents can be repeated byte for byte).
std::string ReportDate();

// The report of the subject; it runs the check itself.
report::Document BuildDesignReport(const ReportSubject& subject);

// Where the figures of a core record and of a material come from, read from Sources.txt: the
// blocks "[name] ..." with their indented lines, and the source entries those blocks cite.
struct FigureSources {
    std::vector<std::string> blocks;   // each a block's lines joined by "\n"
    std::vector<std::string> cited;    // the keys cited, e.g. "[MAS]", in order of first citation
    std::vector<std::string> entries;  // each cited key's entry, parallel to `cited` ("" unknown)
};
FigureSources SourcesOf(std::string_view sources, std::string_view coreName,
                        std::string_view materialName);

}  // namespace zaverin
