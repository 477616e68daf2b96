// The design report over any design: any input texts (markup, ampersands, control bytes and
// bytes that are no UTF-8 among them), core and material names, Sources.txt, check options, with
// and without the losses' data and the tolerance corners, in both languages; and the HTML writer
// over any document. The page is always well-formed: one root, every tag closed in order,
// attributes quoted, text and attributes escaped (no raw '<', every '&' an entity), valid UTF-8
// with no character XML forbids.
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"
#include "fuzz_design.h"
#include "fuzz_support.h"
#include "platform/painter.h"
#include "report/html_writer.h"
#include "support/design_fixtures.h"
#include "support/reference_data.h"
#include "templates.h"
#include "text/text.h"
#include "ui/report_presenter.h"

namespace {

using namespace zaverin;
using fuzz::Check;

// The next character of valid UTF-8 at `i` (advanced past it), or -1.
long NextUtf8(std::string_view s, std::size_t& i) {
    // The lambda casts each byte to unsigned char, so the comparisons with 0x80 and above hold
    // even where plain char is signed.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // Precondition: i < s.size(). The caller's loop guarantees it.
    const unsigned char c = byte(i);
    // An ASCII byte is a whole character by itself, and its value is the byte.
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    long value = 0;
    // The lead byte fixes how many continuation bytes follow. 0xC0 and 0xC1 are left out because
    // they can only start overlong forms of values below 0x80. Bytes from 0xF5 up would start
    // values beyond 0x10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        value = c & 0x07;
    } else {
        return -1;
    }
    // The continuation bytes sit at i+1 through i+extra, so i+extra must be a valid index. For
    // size 3, i 1 and extra 2, index 3 is needed, and 3 >= 3 refuses it.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return -1;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char t = byte(i + static_cast<std::size_t>(k));
        // Each continuation byte must have the form 10xxxxxx and adds six bits to the value.
        if ((t & 0xC0) != 0x80) return -1;
        value = (value << 6) | (t & 0x3F);
    }
    // kLeast holds the smallest value each length may carry, so a longer form of a smaller value
    // is refused. For example, the bytes E0 80 80 decode to 0, which is below 0x800. Surrogates
    // and values above 0x10FFFF are refused as well.
    static constexpr long kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (value < kLeast[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return -1;
    // i moves only on success. After a -1, i still points at the offending byte.
    i += static_cast<std::size_t>(extra) + 1;
    return value;
}

// These are the characters XML 1.0 permits: tab, LF, CR and the listed ranges. The ranges leave
// out the other control bytes, the surrogates, and U+FFFE and U+FFFF.
bool XmlCharacter(long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// This is a narrower set than XML names allow: only ASCII letters, digits and "-_:.". Any other
// byte ends a name early, and a later check then fails, such as "attributes are apart" for "<a$>".
bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

// An entity at `i` ('&' there): &amp; &lt; &gt; &quot; &apos; or a character reference.
bool EntityAt(std::string_view s, std::size_t i, std::size_t& end) {
    // The ';' must lie within 12 bytes of the '&', so a stray '&' cannot reach a distant ';'.
    // Tracing "&amp;" at i 0: end is 4, the name is "amp", and end becomes 5.
    end = s.find(';', i);
    if (end == std::string_view::npos || end - i > 12) return false;
    const std::string_view name = s.substr(i + 1, end - i - 1);
    // end is moved past the ';' so that, on success, the caller resumes right after the entity.
    ++end;
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") {
        return true;
    }
    // Only a numeric reference remains. Hexadecimal needs a lowercase 'x', so "&#X41;" is refused.
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    long value = 0;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return false;
        value = value * (hex ? 16 : 10) + d;
        // The bound is checked after every digit. "&#x110000;" reaches 0x110000 at its sixth digit
        // and is refused.
        if (value > 0x10FFFF) return false;
    }
    // The referenced character must itself be allowed, so "&#0;" is refused even though it is well
    // formed.
    return XmlCharacter(value);
}

// Character data (or an attribute's value): XML characters, no '<', '&' only in an entity.
void CheckCharacterData(std::string_view s, const char* where) {
    // i advances inside the body, either past an entity or past one UTF-8 character.
    for (std::size_t i = 0; i < s.size();) {
        // Only '<' and '&' are special. A raw '>' and quotes pass as text.
        if (s[i] == '<') fuzz::Fail(where, "a raw '<'");
        if (s[i] == '&') {
            std::size_t end = 0;
            Check(EntityAt(s, i, end), where,
                  "an '&' that is no entity: " + std::string(s.substr(i, 16)));
            i = end;
            continue;
        }
        const long c = NextUtf8(s, i);
        Check(c >= 0, where, "bytes that are no UTF-8");
        Check(XmlCharacter(c), where, "a character XML forbids");
    }
}

// The page as XML: the doctype, then one element holding everything, every tag closed in order.
void CheckWellFormed(const std::string& page) {
    // The parser is small: after the doctype it knows only elements, attributes and text. A
    // comment, CDATA section or processing instruction fails the tag-name check.
    std::string_view s = page;
    const std::string_view doctype = "<!DOCTYPE html>\n";
    Check(s.starts_with(doctype), "the page starts with its doctype");
    s.remove_prefix(doctype.size());
    std::vector<std::string_view> open;
    bool rootClosed = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t lt = s.find('<', i);
        // The text runs up to the next '<'. When there is none, substr with npos takes the rest of
        // the page.
        const std::string_view text = s.substr(i, lt == std::string_view::npos ? lt : lt - i);
        // Before the root opens and after it closes, only white space may appear.
        if (open.empty()) {
            Check(text.find_first_not_of(" \t\r\n") == std::string_view::npos,
                  "nothing but white space outside the root", std::string(text));
        } else {
            CheckCharacterData(text, "text between tags");
        }
        if (lt == std::string_view::npos) break;
        i = lt + 1;
        // Any tag after the root has closed means a second root.
        Check(!rootClosed, "one root element");
        const bool closing = i < s.size() && s[i] == '/';
        if (closing) ++i;
        std::size_t nameEnd = i;
        while (nameEnd < s.size() && NameCharacter(s[nameEnd])) ++nameEnd;
        const std::string_view name = s.substr(i, nameEnd - i);
        // A '<' followed by a space or a non-name byte gives an empty name, as in "< a>".
        Check(!name.empty(), "a tag has a name", std::string(s.substr(lt, 20)));
        i = nameEnd;
        if (closing) {
            // A closing tag must be exactly "</name>" and must match the innermost open tag.
            // Popping the last open tag closes the root.
            Check(i < s.size() && s[i] == '>', "a closing tag ends at its name");
            Check(!open.empty() && open.back() == name, "tags close in order", std::string(name));
            open.pop_back();
            ++i;
            if (open.empty()) rootClosed = true;
            continue;
        }
        // Attributes: name="value", each name once.
        std::vector<std::string_view> attributes;
        for (;;) {
            const std::size_t spaces = i;
            while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\t')) ++i;
            Check(i < s.size(), "a tag ends");
            if (s[i] == '>' || (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '>')) break;
            // An attribute needs white space before it, so `<a b="1"c="2">` fails at c because i
            // equals spaces there.
            Check(i > spaces, "attributes are apart", std::string(s.substr(lt, 40)));
            std::size_t attrEnd = i;
            while (attrEnd < s.size() && NameCharacter(s[attrEnd])) ++attrEnd;
            const std::string_view attribute = s.substr(i, attrEnd - i);
            Check(!attribute.empty(), "an attribute has a name", std::string(s.substr(i, 20)));
            for (std::string_view a : attributes) Check(a != attribute, "an attribute once");
            attributes.push_back(attribute);
            i = attrEnd;
            // Only name="value" is accepted: no spaces around '=', no single quotes, no bare
            // names.
            Check(i + 1 < s.size() && s[i] == '=' && s[i + 1] == '"', "an attribute is quoted",
                  std::string(s.substr(lt, 40)));
            // The value ends at the next '"', so a quote inside a value must be written as an
            // entity.
            const std::size_t valueEnd = s.find('"', i + 2);
            Check(valueEnd != std::string_view::npos, "an attribute's value ends");
            CheckCharacterData(s.substr(i + 2, valueEnd - i - 2), "an attribute's value");
            i = valueEnd + 1;
        }
        // "/>" opens nothing. When no element is open, the self-closed element is the whole root.
        if (s[i] == '/') {
            i += 2;
            if (open.empty()) rootClosed = true;
            continue;
        }
        ++i;
        // The name is a view into page, which outlives this loop.
        open.push_back(name);
    }
    // An empty body, or a tag left open at the end, fails here.
    Check(open.empty() && rootClosed, "every tag is closed");
}

std::string ConsumeText(FuzzedDataProvider& data) {
    static constexpr const char* kTexts[] = {"<script>alert(1)</script>",
                                             "a & b",
                                             "&amp;",
                                             "&",
                                             "<",
                                             ">",
                                             "\"'",
                                             "]]>",
                                             "\x01\x1F",
                                             "\xC0\xFF\xFE",
                                             "\xED\xA0\x80",
                                             "\xEF\xBF\xBE",
                                             "Ф & Щ < Я",
                                             "E 40/16/12 N87 Epcos",
                                             "N87 Epcos",
                                             "",
                                             "&#0;",
                                             "&#x110000;",
                                             "\r\n",
                                             "\t"};
    // Half the texts come from fixed strings that stress escaping, entities and UTF-8 checks. The
    // other half are random bytes, up to 40 of them.
    if (data.ConsumeBool()) return data.PickValueInArray(kTexts);
    return data.ConsumeRandomLengthString(40);
}

void CheckDocument(FuzzedDataProvider& data) {
    report::Document doc;
    doc.title = ConsumeText(data);
    doc.language = ConsumeText(data);
    for (int k = data.ConsumeIntegralInRange(0, 2); k > 0; --k)
        doc.byline.push_back(ConsumeText(data));
    for (int k = data.ConsumeIntegralInRange(0, 3); k > 0; --k) {
        report::Section section{ConsumeText(data), {}};
        for (int b = data.ConsumeIntegralInRange(0, 3); b > 0; --b) {
            switch (data.ConsumeIntegralInRange(0, 2)) {
                case 0:
                    section.blocks.push_back(
                        report::Paragraph{ConsumeText(data), data.ConsumeBool()});
                    break;
                case 1: {
                    report::Table table;
                    // header and numeric grow together, one flag for each column. Rows take 0 to 4
                    // cells whatever the header's size, so ragged tables are exercised.
                    for (int c = data.ConsumeIntegralInRange(0, 3); c > 0; --c) {
                        table.header.push_back(ConsumeText(data));
                        table.numeric.push_back(data.ConsumeBool());
                    }
                    for (int r = data.ConsumeIntegralInRange(0, 3); r > 0; --r) {
                        std::vector<std::string> row;
                        for (int c = data.ConsumeIntegralInRange(0, 4); c > 0; --c) {
                            row.push_back(ConsumeText(data));
                        }
                        table.rows.push_back(row);
                    }
                    section.blocks.push_back(table);
                    break;
                }
                default: {
                    const std::string label = ConsumeText(data);
                    // The label is captured by value, so the paint callback keeps its own copy
                    // after this iteration ends. Sizes may be zero.
                    report::Picture picture{ConsumeText(data), {}};
                    picture.drawing.width = data.ConsumeIntegralInRange(0, 400);
                    picture.drawing.height = data.ConsumeIntegralInRange(0, 400);
                    // The label, which may be any bytes, enters the picture only through the
                    // painter. Whatever the picture puts on the page must pass the same checks.
                    picture.drawing.paint = [label](platform::Painter& painter) {
                        painter.TextInBox(platform::RectF{0, 0, 100, 20}, label,
                                          platform::TextAlign::Left, platform::Color{},
                                          platform::Color{255, 255, 255});
                    };
                    section.blocks.push_back(picture);
                }
            }
        }
        doc.sections.push_back(section);
    }
    CheckWellFormed(report::WriteHtml(doc));
}

void CheckDesignReport(FuzzedDataProvider& data) {
    // The static locals are built once per process, not once per input.
    static const analysis::LossData shipped = testing::ShippedDefaultLossData();
    static const WireTable wires = testing::StandardWires();
    ReportSubject s;
    // Starting from a worked example lets most runs complete the calculation. Each input text is
    // replaced with a 20% chance.
    s.inputs = testing::WorkedExample();
    s.inputs.core = data.ConsumeBool() ? std::string("E 40/16/12 N87 Epcos") : ConsumeText(data);
    s.inputs.mater = data.ConsumeBool() ? std::string("N87 Epcos") : ConsumeText(data);
    for (std::string* text : fuzz::InputTexts(s.inputs)) {
        if (data.ConsumeProbability<double>() < 0.2) {
            if (data.ConsumeBool()) {
                *text = ConsumeText(data);
            } else {
                fuzz::FuzzFieldText(data, *text);
            }
        }
    }
    s.material = fuzz::FuzzLossTable(data);
    testing::SilentPort port;
    // For about 10% of runs RunCalculation is skipped because of short-circuit evaluation, so the
    // report is built without results. An outcome other than Completed also leaves calculated
    // false.
    s.calculated = data.ConsumeProbability<double>() < 0.9 &&
                   RunCalculation(s.inputs, s.results, 0, 0, s.material, wires, port) ==
                       CalcOutcome::Completed;
    s.options.loads = data.ConsumeBool() ? std::vector<double>{1} : std::vector<double>{1, 0.5};
    s.options.corners = data.ConsumeProbability<double>() < 0.15;
    if (data.ConsumeBool()) s.options.ambientC = fuzz::ConsumeDouble(data);
    if (data.ConsumeBool()) s.losses = shipped;
    // The head names the chosen core, which may itself be any text, so the entry's head and the
    // design's core name match.
    if (data.ConsumeBool()) {
        s.sources = "[" + s.inputs.core + "]\n  " + ConsumeText(data) + " [MAS]\n[MAS] " +
                    ConsumeText(data) + "\n";
    } else if (data.ConsumeBool()) {
        s.sources = ConsumeText(data);
    }
    s.version = ConsumeText(data);
    s.date = ConsumeText(data);
    CheckWellFormed(report::WriteHtml(BuildDesignReport(s)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const bool english = data.ConsumeBool();
    // The language is set before anything is built, so the texts of both languages pass through
    // the writer.
    res::UseLanguage(english ? text::Language::English : text::Language::Russian);
    // About 40% of runs check the HTML writer alone, on a random document. The rest check the full
    // design report.
    if (data.ConsumeProbability<double>() < 0.4) {
        CheckDocument(data);
    } else {
        CheckDesignReport(data);
    }
    return 0;
}
