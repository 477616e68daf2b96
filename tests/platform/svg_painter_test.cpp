// The SVG painter of documents written without a toolkit: its measure of texts in Arial's widths,
// and a document that stays well-formed whatever text it is given.
#include <gtest/gtest.h>

#include <limits>

#include "platform/svg_painter.h"
#include "platform/text_widths.h"

namespace zaverin::platform {
namespace {

TEST(SvgPainter, MeasuresTextsInArialsWidths) {
    struct Case {
        const char* text;
        double em;
    };
    const Case cases[] = {
        {"", 0},
        {"0", 0.556},  // every digit is 556/1000 of an em
        {"10.5", 3 * 0.556 + 0.278},
        {"Ш", 0.917},  // a Cyrillic capital from the table
        {"мкГн", 0.688 + 0.438 + 0.542 + 0.552},
        {"\xE2\x80\xA6", 1.0},    // the ellipsis
        {"\xFF", 0.556},          // a byte that begins no character counts as a digit
        {"\xD0", 0.556},          // a character cut short by the end of the text
        {"\xE6\xBC\xA2", 0.556},  // a character outside the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(ArialTextWidthEm(c.text), c.em, 1e-9);
    }
    SvgPainter painter(100, 50);
    painter.SetFont({"Arial", 13 * (kArialAscentEm + kArialDescentEm), 400});
    const SizeF size = painter.MeasureText("00");
    EXPECT_NEAR(size.width, 2 * 0.556 * 13, 1e-9);
    EXPECT_NEAR(size.height, 13 * (kArialAscentEm + kArialDescentEm), 1e-9);
}

TEST(SvgPainter, WritesShapesAndTextsAsAWellFormedDocument) {
    SvgPainter painter(200, 100);
    painter.FillRect({1, 2, 11, 22}, {255, 0, 16});
    const PointF points[] = {{0, 0}, {10.126, 5}, {20, std::numeric_limits<double>::quiet_NaN()}};
    painter.Polyline(points, {0, {0, 0, 255}});
    painter.Line({0, 0}, {5, 5}, {2, {0, 0, 0}});
    painter.TextInBox({10, 10, 90, 30}, "<a & \"b\"> \x1b[31m", TextAlign::Right, {0, 0, 0},
                      Color{255, 255, 255});
    const std::string svg = painter.Document();
    EXPECT_TRUE(
        svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" "
                        "height=\"100\" viewBox=\"0 0 200 100\">"));
    EXPECT_NE(svg.find("<rect x=\"1\" y=\"2\" width=\"10\" height=\"20\" fill=\"#ff0010\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("points=\"0,0 10.13,5 20,0\" fill=\"none\" stroke=\"#0000ff\" "
                       "stroke-width=\"1\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("text-anchor=\"end\""), std::string::npos);
    EXPECT_NE(svg.find("&lt;a &amp; &quot;b&quot;&gt; [31m</text>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find('\x1b'), std::string::npos);
}

// Whatever a text holds, it reaches a document as well-formed XML in UTF-8.
TEST(SvgPainter, EscapesAnyTextIntoWellFormedXml) {
    struct Case {
        const char* name;
        std::string text, escaped;
    };
    const Case cases[] = {
        {"markup", "<a href='x'>&amp;</a>", "&lt;a href=&#39;x&#39;&gt;&amp;amp;&lt;/a&gt;"},
        {"Cyrillic and symbols", "Ом · µ … №", "Ом · µ … №"},
        {"controls",
         std::string("a\0"
                     "b\x1f\tc\r\n",
                     8),
         "ab\tc\r\n"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"a character cut short", "a\xD0", "a\xEF\xBF\xBD"},
        {"an overlong slash", "\xC0\xAF", "\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD"},
        {"the replacement character itself", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        // Valid UTF-8 of the two code points XML excludes from its characters.
        {"U+FFFE and U+FFFF",
         "a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlEscaped(c.text), c.escaped);
    }
}

}  // namespace
}  // namespace zaverin::platform
