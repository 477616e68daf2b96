#include "platform/qt/qt_painter.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPixmap>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QVector>
#include <cmath>
#include <map>
#include <memory>

#include "platform/resources.h"

namespace zaverin::platform::qt {

namespace {

QColor ToQColor(Color c) {
    return QColor(c.r, c.g, c.b);
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPen ToQPen(const Pen& pen) {
    // Wide pens end and join round, as the classic drawing interface's solid pens do.
    const double width = std::isfinite(pen.width) && pen.width > 0 ? pen.width : 0;
    QPen q(ToQColor(pen.color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    q.setCosmetic(width == 0);
    return q;
}

bool Finite(const RectF& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
           std::isfinite(r.bottom);
}

QRectF ToQRectF(const RectF& r) {
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

// One renderer per picture, loaded on first use and kept for the program's run.
QSvgRenderer* Renderer(int pictureId) {
    static std::map<int, std::unique_ptr<QSvgRenderer>> cache;
    auto it = cache.find(pictureId);
    if (it == cache.end()) {
        const QString path = PicturePath(pictureId);
        std::unique_ptr<QSvgRenderer> renderer;
        if (!path.isEmpty() && QFile::exists(path)) {
            renderer = std::make_unique<QSvgRenderer>(path);
            if (!renderer->isValid()) renderer.reset();
        }
        it = cache.emplace(pictureId, std::move(renderer)).first;
    }
    return it->second.get();
}

}  // namespace

QString PicturePath(int pictureId) {
    const std::string_view file = PictureFile(pictureId);
    if (file.empty()) return {};
    return QStringLiteral(":/zaverin/pictures/") + FromUtf8(file);
}

bool RenderPicture(QPainter& p, int pictureId, const QRectF& rect) {
    QSvgRenderer* renderer = Renderer(pictureId);
    if (renderer == nullptr || rect.isEmpty()) return false;
    QSizeF size = renderer->viewBoxF().size();
    if (size.isEmpty()) size = rect.size();
    size.scale(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.x() + (rect.width() - size.width()) / 2,
                        rect.y() + (rect.height() - size.height()) / 2, size.width(),
                        size.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    renderer->render(&p, target);
    p.restore();
    return true;
}

QIcon WindowIcon(int pictureId) {
    static std::map<int, QIcon> cache;
    auto it = cache.find(pictureId);
    if (it != cache.end()) return it->second;
    QIcon icon;
    if (Renderer(pictureId) != nullptr) {
        for (const int side : {16, 32, 64, 128}) {
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            RenderPicture(p, pictureId, QRectF(0, 0, side, side));
            p.end();
            icon.addPixmap(pixmap);
        }
    }
    return cache.emplace(pictureId, icon).first->second;
}

// Lines are drawn crisp, in their exact colours, as the classic drawing interface draws them;
// pictures are smoothed while they are drawn.
QtPainter::QtPainter(QPainter& p) : p_(p) {
    p_.setRenderHint(QPainter::Antialiasing, false);
}

void QtPainter::FillRect(const RectF& rect, Color color) {
    if (!Finite(rect)) return;
    p_.fillRect(ToQRectF(rect), ToQColor(color));
}

void QtPainter::Line(PointF from, PointF to, const Pen& pen) {
    p_.setPen(ToQPen(pen));
    p_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QtPainter::Polyline(std::span<const PointF> points, const Pen& pen) {
    QVector<QPointF> q;
    q.reserve(static_cast<qsizetype>(points.size()));
    for (const PointF& pt : points) q.append(QPointF(pt.x, pt.y));
    p_.setPen(ToQPen(pen));
    p_.drawPolyline(q.constData(), static_cast<int>(q.size()));
}

void QtPainter::SetFont(const FontSpec& font) {
    QFont f(QString::fromStdString(font.family));
    f.setWeight(
        static_cast<QFont::Weight>(font.weight >= 1 && font.weight <= 1000 ? font.weight : 400));
    // A cell height (ascent plus descent) becomes the em size that gives it, measured on a
    // large probe of the same face; sizes go in points of the device, so a fraction survives.
    QFont probe(f);
    probe.setPixelSize(100);
    const QFontMetricsF fm(probe);
    const double cellPer100 = fm.ascent() + fm.descent();
    const double cell = std::isfinite(font.cellHeight) && font.cellHeight > 0 ? font.cellHeight : 1;
    const double em = cellPer100 > 0 ? cell * 100 / cellPer100 : cell;
    const int dpi = p_.device() != nullptr ? p_.device()->logicalDpiY() : 96;
    f.setPointSizeF(em * 72.0 / (dpi > 0 ? dpi : 96));
    p_.setFont(f);
}

SizeF QtPainter::MeasureText(std::string_view text) {
    const QFontMetricsF fm(p_.font(), p_.device());
    return {fm.horizontalAdvance(FromUtf8(text)), fm.ascent() + fm.descent()};
}

void QtPainter::TextInBox(const RectF& box, std::string_view text, TextAlign align, Color ink,
                          std::optional<Color> background) {
    if (!Finite(box)) return;
    const SizeF size = MeasureText(text);
    double x = box.left;
    if (align == TextAlign::Centre) x = box.left + (box.Width() - size.width) / 2;
    if (align == TextAlign::Right) x = box.right - size.width;
    const QRectF where(x, box.top, size.width, size.height);
    if (background) p_.fillRect(where, ToQColor(*background));
    p_.setPen(ToQColor(ink));
    p_.drawText(where, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                FromUtf8(text));
}

void QtPainter::DrawPicture(int pictureId, const RectF& rect) {
    if (Finite(rect)) RenderPicture(p_, pictureId, ToQRectF(rect));
}

void QtPainter::DrawIcon(int iconId, const RectF& rect) {
    if (Finite(rect)) RenderPicture(p_, iconId, ToQRectF(rect));
}

double QtPainter::DotsPerInch() const {
    const QPaintDevice* device = p_.device();
    const int dpi = device != nullptr ? device->logicalDpiX() : 0;
    return dpi > 0 ? dpi : 96;
}

QImage PaintToImage(QSize size, Color background, const std::function<void(Painter&)>& paint) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(ToQColor(background));
    QPainter p(&image);
    QtPainter painter(p);
    paint(painter);
    return image;
}

QByteArray PaintToSvg(QSize size, const QString& title,
                      const std::function<void(Painter&)>& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(96);
        generator.setTitle(title);
        QPainter p(&generator);
        QtPainter painter(p);
        paint(painter);
    }
    return buffer.data();
}

}  // namespace zaverin::platform::qt
