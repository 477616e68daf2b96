#include "platform/svg_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text_widths.h"

namespace zaverin::platform {

namespace {

// A coordinate with at most two decimals, in the C locale's way; anything not finite as 0 (a
// drawing routine's numbers are finite, but a document must stay well-formed whatever it gets).
std::string Num(double v) {
    if (!std::isfinite(v)) v = 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string Hex(Color c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

std::string Stroke(const Pen& pen) {
    return " fill=\"none\" stroke=\"" + Hex(pen.color) + "\" stroke-width=\"" +
           Num(pen.width > 0 ? pen.width : 1) + "\"";
}

double EmOf(const FontSpec& font) {
    return font.cellHeight / (kArialAscentEm + kArialDescentEm);
}

}  // namespace

std::string XmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const std::uint32_t c = NextCharacter(text, i);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // XML holds no control character but tab and line ends, and no byte that is not
                // UTF-8 (such a byte shows as the replacement character).
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
                // Nor U+FFFE and U+FFFF, which are no characters: shown as the replacement one.
                if ((c == 0xFFFD && text.substr(at, i - at) != "\xEF\xBF\xBD") || c == 0xFFFE ||
                    c == 0xFFFF) {
                    out += "\xEF\xBF\xBD";
                    break;
                }
                out.append(text.substr(at, i - at));
        }
    }
    return out;
}

SvgPainter::SvgPainter(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

void SvgPainter::FillRect(const RectF& rect, Color color) {
    body_ += "<rect x=\"" + Num(rect.left) + "\" y=\"" + Num(rect.top) + "\" width=\"" +
             Num(std::max(rect.Width(), 0.0)) + "\" height=\"" + Num(std::max(rect.Height(), 0.0)) +
             "\" fill=\"" + Hex(color) + "\"/>\n";
}

void SvgPainter::Line(PointF from, PointF to, const Pen& pen) {
    body_ += "<line x1=\"" + Num(from.x) + "\" y1=\"" + Num(from.y) + "\" x2=\"" + Num(to.x) +
             "\" y2=\"" + Num(to.y) + "\"" + Stroke(pen) + "/>\n";
}

void SvgPainter::Polyline(std::span<const PointF> points, const Pen& pen) {
    if (points.empty()) return;
    body_ += "<polyline points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) body_ += ' ';
        body_ += Num(points[i].x) + "," + Num(points[i].y);
    }
    body_ += "\"" + Stroke(pen) + "/>\n";
}

void SvgPainter::SetFont(const FontSpec& font) {
    font_ = font;
}

SizeF SvgPainter::MeasureText(std::string_view text) {
    const double bold = font_.weight >= 600 ? 1.07 : 1.0;  // Arial Bold runs about 7 % wider
    return {ArialTextWidthEm(text) * EmOf(font_) * bold, font_.cellHeight};
}

void SvgPainter::TextInBox(const RectF& box, std::string_view text, TextAlign align, Color ink,
                           std::optional<Color> background) {
    const SizeF size = MeasureText(text);
    double left = box.left;
    if (align == TextAlign::Centre) left = (box.left + box.right - size.width) / 2;
    if (align == TextAlign::Right) left = box.right - size.width;
    if (background)
        FillRect({left, box.top, left + size.width, box.top + size.height}, *background);
    const char* anchor = align == TextAlign::Left     ? "start"
                         : align == TextAlign::Centre ? "middle"
                                                      : "end";
    const double x = align == TextAlign::Left     ? box.left
                     : align == TextAlign::Centre ? (box.left + box.right) / 2
                                                  : box.right;
    const double em = EmOf(font_);
    body_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(box.top + kArialAscentEm * em) +
             "\" font-family=\"" + XmlEscaped(font_.family) +
             ", 'Liberation Sans', sans-serif\" font-size=\"" + Num(em) + "\"" +
             (font_.weight >= 600 ? " font-weight=\"bold\"" : "") + " text-anchor=\"" + anchor +
             "\" fill=\"" + Hex(ink) + "\" xml:space=\"preserve\">" + XmlEscaped(text) +
             "</text>\n";
}

void SvgPainter::DrawPicture(int, const RectF&) {}

void SvgPainter::DrawIcon(int, const RectF&) {}

std::string SvgPainter::Document() const {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width_) +
           "\" height=\"" + std::to_string(height_) + "\" viewBox=\"0 0 " + std::to_string(width_) +
           " " + std::to_string(height_) + "\">\n" + body_ + "</svg>\n";
}

std::string DrawingToSvg(const Drawing& drawing) {
    SvgPainter painter(drawing.width, drawing.height);
    if (drawing.paint) drawing.paint(painter);
    return painter.Document();
}

}  // namespace zaverin::platform
