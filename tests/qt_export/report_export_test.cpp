// zaverin-cli report in both formats: the HTML page is well-formed XML whose operating points
// are those of `check --json`, and the PDF (Qt's writer) holds the title, every finding and the
// table's numbers as text that pdftotext reads back.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_app.h"
#include "platform/qt/report_pdf.h"
#include "support/shipped_data.h"
#include "templates.h"
#include "text/catalogue.h"

namespace zaverin {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status =
        cli::Run(args, out, err, [](const report::Document& document, const std::string& file) {
            platform::qt::WriteDocumentPdf(document, file);
        });
    return {status, out.str(), err.str()};
}

// The tables of a page, parsed as XML: an error fails the test.
std::vector<Rows> TablesOf(const std::string& html) {
    QXmlStreamReader xml(QByteArray::fromStdString(html));
    std::vector<Rows> tables;
    std::string cell;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"table") tables.emplace_back();
            if (xml.name() == u"tr") tables.back().emplace_back();
            if (xml.name() == u"td" || xml.name() == u"th") {
                inCell = true;
                cell.clear();
            }
        } else if (xml.isCharacters() && inCell) {
            cell += xml.text().toString().toStdString();
        } else if (xml.isEndElement() && (xml.name() == u"td" || xml.name() == u"th")) {
            tables.back().back().push_back(cell);
            inCell = false;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    return tables;
}

std::string Fixed(double v, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
    return buffer;
}

// Whitespace runs as one space, as a PDF's text is read back line by line.
std::string Flat(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

class ReportExport : public ::testing::TestWithParam<text::Language> {
  protected:
    void SetUp() override { res::UseLanguage(GetParam()); }
    void TearDown() override { res::UseLanguage(text::Language::Russian); }
    std::vector<std::string> Args(std::vector<std::string> rest) const {
        std::vector<std::string> args = {"--dir", data_.folder.path().string()};
        args.insert(args.end(), rest.begin(), rest.end());
        return args;
    }
    fs::path Out(const std::string& name) const { return data_.folder.path() / name; }
    testing::ShippedDataOnDisk data_;
};

TEST_P(ReportExport, HtmlIsWellFormedAndItsPointsAreThoseOfTheCheck) {
    const CliRun html = RunCli(Args({"report", "--coss", "150", "-o", Out("r.html").string()}));
    ASSERT_EQ(html.status, 0) << html.err;
    const CliRun check = RunCli(Args({"check", "--coss", "150", "--json"}));
    ASSERT_EQ(check.status, 0) << check.err;
    const nlohmann::json points = nlohmann::json::parse(check.out)["check"]["points"];

    const std::vector<Rows> tables = TablesOf(ReadAll(Out("r.html")));
    // The operating points: the table whose rows are the check's points (header and one row each).
    const Rows* pointsTable = nullptr;
    for (const Rows& t : tables) {
        if (t.size() == points.size() + 1 && t[0].size() >= 10) pointsTable = &t;
    }
    ASSERT_NE(pointsTable, nullptr);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string>& row = (*pointsTable)[i + 1];
        // The point's number, then its supply, load, frequency and gain.
        ASSERT_GE(row.size(), 5u);
        EXPECT_EQ(row[0], std::to_string(i + 1));
        EXPECT_NE(row[1].find(std::to_string(points[i]["U"].get<int>())), std::string::npos);
        EXPECT_EQ(row[2], Fixed(100 * points[i]["load"].get<double>(), 0));
        EXPECT_EQ(row[3], Fixed(points[i]["f_kHz"].get<double>(), 2));
        EXPECT_EQ(row[4], Fixed(points[i]["M"].get<double>(), 3));
    }
}

TEST_P(ReportExport, PdfHoldsTheTitleTheFindingsAndTheNumbersAsText) {
    const fs::path pdf = Out("r.pdf");
    const CliRun run = RunCli(Args({"report", "-o", pdf.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(ReadAll(pdf).starts_with("%PDF-"));
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    const fs::path txt = Out("r.txt");
    ASSERT_EQ(
        std::system(("pdftotext -enc UTF-8 '" + pdf.string() + "' '" + txt.string() + "'").c_str()),
        0);
    const std::string text = Flat(ReadAll(txt));
    // The title may be broken over two lines at its hyphen.
    for (const std::string word : {"LLC", "Zaverin"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    const CliRun check = RunCli(Args({"check", "--json"}));
    const nlohmann::json c = nlohmann::json::parse(check.out)["check"];
    ASSERT_FALSE(c["warnings"].empty());
    for (const auto& warning : c["warnings"]) {
        // Each finding's sentence, read back: its first forty characters' words, flattened.
        const std::string sentence = Flat(warning["text"].get<std::string>());
        std::string start = sentence.substr(0, std::min<std::size_t>(sentence.size(), 40));
        start = start.substr(0, start.rfind(' '));
        EXPECT_NE(text.find(start), std::string::npos) << warning["code"] << ": " << start;
    }
    for (const auto& point : c["points"]) {
        EXPECT_NE(text.find(Fixed(point["f_kHz"].get<double>(), 2)), std::string::npos);
    }
}

// A name of another kind and a folder that cannot be written are refused with a message.
TEST_P(ReportExport, RefusesWhatItCannotWrite) {
    const CliRun kind = RunCli(Args({"report", "-o", Out("r.doc").string()}));
    EXPECT_EQ(kind.status, 2);
    EXPECT_NE(kind.err.find(text::Fill(text::kReportFileExtension, {Out("r.doc").string()})),
              std::string::npos)
        << kind.err;
    for (const std::string name : {"r.html", "r.pdf"}) {
        const CliRun nowhere = RunCli(Args({"report", "-o", (Out("absent") / name).string()}));
        EXPECT_EQ(nowhere.status, 2) << name;
        EXPECT_FALSE(nowhere.err.empty()) << name;
        EXPECT_FALSE(fs::exists(Out("absent"))) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ReportExport,
                         ::testing::Values(text::Language::Russian, text::Language::English),
                         [](const auto& info) {
                             return std::string(text::LanguageName(info.param));
                         });

}  // namespace
}  // namespace zaverin
