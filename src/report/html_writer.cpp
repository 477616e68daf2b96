#include "report/html_writer.h"

#include <string_view>

#include "platform/svg_painter.h"

namespace zaverin::report {

namespace {

using platform::XmlEscaped;

constexpr std::string_view kStyle =
    "body{font-family:Arial,'Liberation Sans',sans-serif;font-size:10pt;margin:2em;"
    "max-width:60em;color:#000}"
    "h1{font-size:16pt;margin-bottom:0.2em}"
    "h2{font-size:12pt;margin-top:1.6em;border-bottom:1px solid #888}"
    "p.byline{color:#444;margin:0}"
    "p.strong{font-weight:bold}"
    "table{border-collapse:collapse;margin:0.6em 0}"
    "th,td{border:1px solid #aaa;padding:0.15em 0.5em;vertical-align:top}"
    "th{background:#eee;text-align:left}"
    "td.n{text-align:right;white-space:nowrap}"
    "figure{margin:1em 0}figcaption{font-style:italic;margin-top:0.3em}"
    "svg{max-width:100%;height:auto}";

void WriteTable(std::string& out, const Table& table) {
    out += "<table>\n";
    if (!table.header.empty()) {
        out += "<tr>";
        for (const std::string& cell : table.header) out += "<th>" + XmlEscaped(cell) + "</th>";
        out += "</tr>\n";
    }
    for (const auto& row : table.rows) {
        out += "<tr>";
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool numeric = i < table.numeric.size() && table.numeric[i];
            out += numeric ? "<td class=\"n\">" : "<td>";
            out += XmlEscaped(row[i]) + "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
}

}  // namespace

std::string WriteHtml(const Document& document) {
    std::string out;
    out += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"" +
           XmlEscaped(document.language) + "\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" +
           XmlEscaped(document.title) + "</title>\n<style>" + std::string(kStyle) +
           "</style>\n</head>\n<body>\n<h1>" + XmlEscaped(document.title) + "</h1>\n";
    for (const std::string& line : document.byline) {
        out += "<p class=\"byline\">" + XmlEscaped(line) + "</p>\n";
    }
    for (const Section& section : document.sections) {
        out += "<h2>" + XmlEscaped(section.heading) + "</h2>\n";
        for (const Block& block : section.blocks) {
            if (const auto* p = std::get_if<Paragraph>(&block)) {
                out += p->strong ? "<p class=\"strong\">" : "<p>";
                out += XmlEscaped(p->text) + "</p>\n";
            } else if (const auto* t = std::get_if<Table>(&block)) {
                WriteTable(out, *t);
            } else if (const auto* picture = std::get_if<Picture>(&block)) {
                out += "<figure>\n" + platform::DrawingToSvg(picture->drawing);
                if (!picture->caption.empty()) {
                    out += "<figcaption>" + XmlEscaped(picture->caption) + "</figcaption>\n";
                }
                out += "</figure>\n";
            }
        }
    }
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace zaverin::report
