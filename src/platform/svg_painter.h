// A painter that writes an SVG document without a toolkit: rectangles, lines and polylines as
// shapes and texts as texts, measured with Arial's widths (platform/text_widths.h), so that a
// drawing can go into an HTML page from a program that loads no Qt.
#pragma once

#include <string>

#include "platform/host.h"
#include "platform/painter.h"

namespace zaverin::platform {

class SvgPainter : public Painter {
  public:
    // A document of width × height pixels (at 96 per inch).
    SvgPainter(int width, int height);

    void FillRect(const RectF& rect, Color color) override;
    void Line(PointF from, PointF to, const Pen& pen) override;
    void Polyline(std::span<const PointF> points, const Pen& pen) override;
    void SetFont(const FontSpec& font) override;
    SizeF MeasureText(std::string_view text) override;
    void TextInBox(const RectF& box, std::string_view text, TextAlign align, Color ink,
                   std::optional<Color> background) override;
    // Pictures and icons are resources of the window program: an SVG written without it has
    // none, and leaves their place empty.
    void DrawPicture(int pictureId, const RectF& rect) override;
    void DrawIcon(int iconId, const RectF& rect) override;

    // The document: an <svg> element with its size and the shapes drawn so far.
    std::string Document() const;

  private:
    int width_, height_;
    FontSpec font_;
    std::string body_;
};

// The drawing as an SVG element of its own size.
std::string DrawingToSvg(const Drawing& drawing);

// The text with the characters that XML gives a meaning (& < > " ') written as references and
// the control characters that XML 1.0 cannot hold left out.
std::string XmlEscaped(std::string_view text);

}  // namespace zaverin::platform
