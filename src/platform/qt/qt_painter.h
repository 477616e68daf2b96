// The drawing port on QPainter: one paint routine draws onto a window, a QImage or an SVG
// generator alike.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>

#include "platform/painter.h"

namespace zaverin::platform::qt {

class QtPainter : public Painter {
  public:
    // Draws with p, whose device must stay alive while this painter is used.
    explicit QtPainter(QPainter& p);

    void FillRect(const RectF& rect, Color color) override;
    void Line(PointF from, PointF to, const Pen& pen) override;
    void Polyline(std::span<const PointF> points, const Pen& pen) override;
    void SetFont(const FontSpec& font) override;
    SizeF MeasureText(std::string_view text) override;
    void TextInBox(const RectF& box, std::string_view text, TextAlign align, Color ink,
                   std::optional<Color> background) override;
    void DrawPicture(int pictureId, const RectF& rect) override;
    void DrawIcon(int iconId, const RectF& rect) override;
    // The device's logical resolution (96 for images and the SVG documents made here).
    double DotsPerInch() const override;

  private:
    QPainter& p_;
};

// The resource path of a picture or icon (":/zaverin/pictures/<file>"); empty for an unknown
// number.
QString PicturePath(int pictureId);

// Draws a picture or icon resource into the rectangle, keeping its proportions and centring it.
// Returns false when the picture is not available (nothing is drawn then).
bool RenderPicture(QPainter& p, int pictureId, const QRectF& rect);

// A picture as a window's icon, drawn once at the sizes the window system is given (16, 32, 64
// and 128 pixels) and kept for the program's run; null when there is no such picture.
QIcon WindowIcon(int pictureId);

// A picture of the given size in pixels, filled with the background and then painted.
QImage PaintToImage(QSize size, Color background, const std::function<void(Painter&)>& paint);

// The bytes of an SVG document of the given size (one user unit per pixel at 96 dots per inch),
// for the caller to write through the program's file layer.
QByteArray PaintToSvg(QSize size, const QString& title, const std::function<void(Painter&)>& paint);

}  // namespace zaverin::platform::qt
