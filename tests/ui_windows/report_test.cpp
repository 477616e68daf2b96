// The design report: what its document holds (every input and result, the check's findings and
// operating points, the sources of the core's figures) in both languages, its HTML, and the main
// window's "Report..." command with its save dialog and file faults.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <variant>

#include "calc/design_fields.h"
#include "calc/messages.h"
#include "platform/recording_painter.h"
#include "report/html_writer.h"
#include "resource.h"
#include "support/shipped_data.h"
#include "templates.h"
#include "text/catalogue.h"
#include "ui/check_options.h"
#include "ui/check_presenter.h"
#include "ui/report_presenter.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

using testing::ShippedData;
using testing::StartedWindow;

// Every text of the document: title, byline, headings, paragraphs, cells, captions.
std::vector<std::string> TextsOf(const report::Document& doc) {
    std::vector<std::string> texts = {doc.title};
    texts.insert(texts.end(), doc.byline.begin(), doc.byline.end());
    for (const report::Section& section : doc.sections) {
        texts.push_back(section.heading);
        for (const report::Block& block : section.blocks) {
            if (const auto* p = std::get_if<report::Paragraph>(&block)) texts.push_back(p->text);
            if (const auto* t = std::get_if<report::Table>(&block)) {
                texts.insert(texts.end(), t->header.begin(), t->header.end());
                for (const auto& row : t->rows) texts.insert(texts.end(), row.begin(), row.end());
            }
            if (const auto* picture = std::get_if<report::Picture>(&block)) {
                texts.push_back(picture->caption);
            }
        }
    }
    return texts;
}

std::vector<std::vector<std::string>> RowsOf(const report::Document& doc) {
    std::vector<std::vector<std::string>> rows;
    for (const report::Section& section : doc.sections) {
        for (const report::Block& block : section.blocks) {
            if (const auto* t = std::get_if<report::Table>(&block)) {
                rows.insert(rows.end(), t->rows.begin(), t->rows.end());
            }
        }
    }
    return rows;
}

int PicturesOf(const report::Document& doc) {
    int n = 0;
    for (const report::Section& section : doc.sections) {
        for (const report::Block& block : section.blocks) {
            n += std::holds_alternative<report::Picture>(block) ? 1 : 0;
        }
    }
    return n;
}

bool HasCyrillic(std::string_view s) {
    for (unsigned char c : s) {
        if (c == 0xD0 || c == 0xD1) return true;
    }
    return false;
}

bool Contains(const std::vector<std::string>& texts, std::string_view needle) {
    for (const std::string& t : texts) {
        if (t.find(needle) != std::string::npos) return true;
    }
    return false;
}

struct Language {
    text::Language language;
    ~Language() { res::UseLanguage(text::Language::Russian); }
};

// The shipped design, calculated as the window starts, reported in each language: every input
// and result the window shows, every finding's sentence, every cell of the operating points, the
// three pictures; no Cyrillic in English and no placeholder left anywhere.
TEST(DesignReport, HoldsTheWholeDesignAndItsCheckInEachLanguage) {
    for (const text::Language language : {text::Language::Russian, text::Language::English}) {
        const Language restore{language};
        res::UseLanguage(language);
        SCOPED_TRACE(std::string(text::LanguageName(language)));
        MemoryFileSystem fs = ShippedData();
        StartedWindow main(fs);
        ASSERT_TRUE(main->lastCalculationCompleted());
        analysis::CheckOptions options = DefaultCheckOptions();
        options.corners = true;  // the tolerance corners' words too
        const ReportSubject subject = ReportSubjectOf(*main, fs, options, "9.9.9", "2026-12-15");
        const report::Document doc = BuildDesignReport(subject);
        const std::vector<std::string> texts = TextsOf(doc);
        const auto rows = RowsOf(doc);
        const auto hasRow = [&](std::string_view value) {
            for (const auto& row : rows) {
                for (const std::string& cell : row) {
                    if (cell == value || cell.starts_with(std::string(value) + " ")) return true;
                }
            }
            return false;
        };
        EXPECT_EQ(doc.language, text::LanguageName(language));
        EXPECT_TRUE(Contains(doc.byline, "9.9.9") && Contains(doc.byline, "2026-12-15"));
        // The inputs in use (the shipped design gives the dead time and Rds(on)) and the
        // selected core's data.
        for (const std::string_view key :
             {"core", "mater", "Bm", "Fr", "kL", "dtime", "Rds", "ko", "j", "U2_1", "I2_1", "Ud",
              "zazor", "Ae", "An", "le", "Ve", "mu"}) {
            for (const InputField& field : kInputFields) {
                if (field.key == key) {
                    EXPECT_TRUE(hasRow(main->inputs().*field.text)) << key;
                }
            }
        }
        for (const ResultField& field : kResultFields) {
            const std::string& value = main->results().*field.text;
            if (field.key.ends_with("_unit") || value.empty()) continue;
            EXPECT_TRUE(hasRow(value)) << field.key << " = " << value;
        }
        // The check as the check window computes it: every finding and every table cell.
        const analysis::CheckWithCorners checked =
            analysis::RunCheckWithCorners(main->results().numbers, main->results().plot,
                                          main->material(), options, subject.losses);
        const analysis::CheckReport& check = checked.check;
        ASSERT_TRUE(checked.corners.computed);
        for (const auto& row : BuildCornersTable(checked.corners).rows) {
            EXPECT_TRUE(hasRow(row.front())) << row.front();
        }
        ASSERT_FALSE(check.findings.empty());
        for (const analysis::Finding& f : check.findings) {
            EXPECT_TRUE(Contains(texts, FindingText(f, check))) << FindingKey(f.code);
        }
        const CheckTable table = BuildCheckTable(check);
        for (const CheckTableRow& row : table.rows) {
            bool found = false;
            for (const auto& r : rows)
                found = found || (r.size() >= row.cells.size() &&
                                  std::equal(row.cells.begin(), row.cells.end(), r.begin()));
            EXPECT_TRUE(found) << row.cells.front();
        }
        EXPECT_EQ(PicturesOf(doc), 4)
            << "the gain plot, the check's plot, the worst point's waveforms, the losses";
        for (const std::string& t : texts) {
            EXPECT_FALSE(std::regex_search(t, std::regex("%[1-9]"))) << t;
            if (language == text::Language::English) {
                EXPECT_FALSE(HasCyrillic(t)) << t;
            }
        }
    }
}

// Where the core's and the material's figures come from: their blocks of Sources.txt and the
// entries those cite, each once; names that are not there give nothing.
TEST(DesignReport, FindsTheSourcesOfTheFigures) {
    const std::string sources =
        "SOURCES\r\n"
        "[A] Maker A, data sheet.\r\n"
        "  second line of A.\r\n"
        "[B] Book B.\r\n"
        "[AB] not B.\r\n"
        "\r\n"
        "[E 1 M]\r\n"
        "  Ae: [A]; le: [A], [B].\r\n"
        "[M] table from [B] and [C].\r\n"
        "  more of M\r\n";
    struct Case {
        const char* core;
        const char* material;
        std::vector<std::string> blocks, cited, entries;
    };
    const Case cases[] = {
        {"E 1 M",
         "M",
         {"[E 1 M]\n  Ae: [A]; le: [A], [B].", "[M] table from [B] and [C].\n  more of M"},
         {"[A]", "[B]", "[C]"},
         {"[A] Maker A, data sheet.\n  second line of A.", "[B] Book B.", ""}},
        {"E 1", "N", {}, {}, {}},
        {"", "", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.core);
        const FigureSources found = SourcesOf(sources, c.core, c.material);
        EXPECT_EQ(found.blocks, c.blocks);
        EXPECT_EQ(found.cited, c.cited);
        EXPECT_EQ(found.entries, c.entries);
    }
}

// Texts from data and from the user reach the page as text, never as markup.
TEST(DesignReport, HtmlEscapesEveryText) {
    report::Document doc;
    doc.title = "<b>&\"'";
    doc.language = "ru";
    doc.sections.push_back(
        {"<h2>",
         {report::Paragraph{"a < b & c\x01"}, report::Table{{"<th>"}, {{"</td>"}}, {true}}}});
    const std::string html = report::WriteHtml(doc);
    EXPECT_NE(html.find("&lt;b&gt;&amp;&quot;&#39;"), std::string::npos);
    EXPECT_NE(html.find("a &lt; b &amp; c</p>"), std::string::npos) << "control byte left out";
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("</td></td>"), std::string::npos);
}

// The menu's "Report...": the inputs calculated, the name asked, the file written as HTML or PDF
// by its extension; a cancelled dialog writes nothing, a name of another kind is refused, PDF
// without a writer is refused, and a failed write leaves no file and says why.
TEST(DesignReport, TheWindowSavesItWhereTheUserChooses) {
    MemoryFileSystem fs = ShippedData();
    StartupOptions options;
    options.reportPdf = [](const report::Document& doc) { return "%PDF " + doc.title; };
    StartedWindow main(fs, options);
    const auto files = fs.files;

    main.host.Clear();
    main->Command(res::kCmdReport);  // cancelled
    EXPECT_EQ(main.host.saveFileSuggestions().size(), 1u);
    EXPECT_EQ(fs.files, files);

    main.host.QueueSaveFile("report.HTML");
    main->Command(res::kCmdReport);
    ASSERT_EQ(fs.files.count("report.HTML"), 1u);
    EXPECT_TRUE(fs.files["report.HTML"].starts_with("<!DOCTYPE html>"));
    EXPECT_NE(fs.files["report.HTML"].find(main->results().Cr), std::string::npos);

    main.host.QueueSaveFile("report.pdf");
    main->Command(res::kCmdReport);
    EXPECT_EQ(fs.files["report.pdf"], "%PDF " + text::kReportTitle.str());

    main.host.Clear();
    main.host.QueueSaveFile("report.txt");
    main->Command(res::kCmdReport);
    EXPECT_EQ(fs.files.count("report.txt"), 0u);
    ASSERT_EQ(main.host.messages().size(), 1u);
    EXPECT_EQ(main.host.messages()[0].text, text::Fill(text::kReportFileExtension, {"report.txt"}));

    MemoryFileSystem plain = ShippedData();
    StartedWindow withoutPdf(plain);
    withoutPdf.host.Clear();
    withoutPdf.host.QueueSaveFile("report.pdf");
    withoutPdf->Command(res::kCmdReport);
    EXPECT_EQ(plain.files.count("report.pdf"), 0u);
    ASSERT_EQ(withoutPdf.host.messages().size(), 1u);
    EXPECT_EQ(withoutPdf.host.messages()[0].text, text::kReportNoPdf.str());

    plain.readOnly.insert("locked.html");
    plain.files["locked.html"] = "old";
    withoutPdf.host.Clear();
    withoutPdf.host.QueueSaveFile("locked.html");
    withoutPdf->Command(res::kCmdReport);
    EXPECT_EQ(plain.files["locked.html"], "old");
    EXPECT_EQ(withoutPdf.host.errors().size(), 1u);
}

// A calculation that stops reports nothing: its own warning says why, no file is asked for.
TEST(DesignReport, NothingWhenTheCalculationStops) {
    MemoryFileSystem fs = ShippedData();
    StartedWindow main(fs);
    main.host.Clear();
    main->Type(res::kEditRds, "10");  // the transistors' drop leaves no supply to convert
    main.host.QueueSaveFile("report.html");
    main->Command(res::kCmdReport);
    EXPECT_FALSE(main->lastCalculationCompleted());
    ASSERT_EQ(main.host.messages().size(), 1u);
    EXPECT_EQ(main.host.messages()[0].text, kDropTooLargeMessage);
    EXPECT_TRUE(main.host.saveFileSuggestions().empty());
    EXPECT_EQ(fs.files.count("report.html"), 0u);
}

}  // namespace
}  // namespace zaverin
