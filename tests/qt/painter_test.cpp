// The QPainter-based painter: the same calls draw onto an image and into an SVG document, and
// pictures come from the program's resources.
#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <utility>
#include <vector>

#include "platform/qt/qt_painter.h"
#include "qt_print.h"
#include "resource.h"
#include "templates.h"

namespace zaverin::platform::qt {
namespace {

constexpr Color kWhite{255, 255, 255};

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

TEST(QtPainterTest, FillsLinesAndTextLandWhereAsked) {
    const QImage image = PaintToImage(QSize(100, 60), kWhite, [](Painter& p) {
        p.FillRect({10, 10, 30, 20}, {255, 0, 0});
        p.Line({0, 50.5}, {100, 50.5}, {1, {0, 0, 255}});
        const std::vector<PointF> zigzag = {{60, 5}, {70, 25}, {80, 5}};
        p.Polyline(zigzag, {3, {0, 128, 0}});
        p.SetFont({"Arial", 20, 400});
        p.TextInBox({0, 30, 100, 50}, "Wy", TextAlign::Centre, {0, 0, 0}, Color{255, 255, 0});
    });
    EXPECT_EQ(At(image, 15, 15), QColor(255, 0, 0));
    EXPECT_EQ(At(image, 35, 15), QColor(255, 255, 255));
    EXPECT_EQ(At(image, 5, 50), QColor(0, 0, 255));
    EXPECT_EQ(At(image, 70, 24).green(), 128);
    // The text's own extent is filled with its background, centred in the box; the box's
    // corners stay white.
    EXPECT_EQ(At(image, 1, 31), QColor(255, 255, 255));
    int yellow = 0;
    for (int x = 30; x < 70; ++x) yellow += At(image, x, 31) == QColor(255, 255, 0);
    EXPECT_GT(yellow, 5);
}

TEST(QtPainterTest, LinesKeepTheirExactColours) {
    // Crisp as the classic drawing interface draws them: no blended pixels along a slope.
    const QImage image = PaintToImage(QSize(40, 20), kWhite, [](Painter& p) {
        p.Line({2, 2}, {37, 17}, {1, {0, 0, 255}});
        const std::vector<PointF> curve = {{2, 17}, {20, 3}, {37, 12}};
        p.Polyline(curve, {3, {255, 0, 0}});
    });
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = At(image, x, y);
            if (c == QColor(Qt::white)) continue;
            ++coloured;
            EXPECT_TRUE(c == QColor(0, 0, 255) || c == QColor(255, 0, 0)) << x << "," << y;
        }
    }
    EXPECT_GT(coloured, 60);
}

TEST(QtPainterTest, MeasuresTextInItsFontsCellHeight) {
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QtPainter painter(p);
    for (double cell : {13.0, 20.0, 35.0}) {
        SCOPED_TRACE(cell);
        painter.SetFont({"Arial", cell, 400});
        const SizeF size = painter.MeasureText("0.561");
        EXPECT_NEAR(size.height, cell, 1.0);
        EXPECT_GT(size.width, cell);  // five characters are wider than one line is high
    }
    EXPECT_EQ(painter.MeasureText("").width, 0);
}

TEST(QtPainterTest, SvgDocumentHoldsTheDrawing) {
    const QByteArray svg =
        PaintToSvg(QSize(200, 100), "Передаточная характеристика", [](Painter& p) {
            p.FillRect({0, 0, 200, 100}, kWhite);
            p.Line({10, 90}, {190, 10}, {5, {255, 0, 0}});
            p.SetFont({"Arial", 13, 400});
            p.TextInBox({0, 0, 200, 20}, "1.00", TextAlign::Centre, {0, 0, 0}, kWhite);
        });
    const QString text = QString::fromUtf8(svg);
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains("viewBox=\"0 0 200 100\""));
    EXPECT_TRUE(text.contains("Передаточная характеристика"));
    EXPECT_TRUE(text.contains("#ff0000"));
    EXPECT_TRUE(text.contains("1.00"));
}

TEST(QtPainterTest, PicturesComeFromTheResources) {
    EXPECT_EQ(PicturePath(res::kPictureRingCoreDims), ":/zaverin/pictures/ring_core_dims.svg");
    EXPECT_TRUE(PicturePath(999).isEmpty());
    // Every picture draws; the schematic, which has a file for each language, in both.
    std::vector<std::pair<int, text::Language>> pictures;
    for (int id : {128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 147}) {
        pictures.emplace_back(id, text::Language::Russian);
    }
    pictures.emplace_back(147, text::Language::English);
    for (const auto& [id, language] : pictures) {
        SCOPED_TRACE(id);
        res::UseLanguage(language);
        bool drawn = false;
        const QImage image = PaintToImage(QSize(150, 117), kWhite, [&](Painter& p) {
            p.DrawPicture(id, {0, 0, 150, 117});
            QImage probe(1, 1, QImage::Format_ARGB32);
            QPainter q(&probe);
            drawn = RenderPicture(q, id, QRectF(0, 0, 1, 1));
        });
        ASSERT_TRUE(drawn) << "missing picture " << res::PictureFile(id);
        int inked = 0;
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3)
                inked += At(image, x, y) != QColor(Qt::white);
        }
        EXPECT_GT(inked, 20);
    }
    res::UseLanguage(text::Language::Russian);
    // An unknown picture draws nothing, and nothing fails.
    const QImage blank = PaintToImage(QSize(20, 20), kWhite, [](Painter& p) {
        p.DrawPicture(999, {0, 0, 20, 20});
    });
    EXPECT_EQ(At(blank, 10, 10), QColor(Qt::white));
}

TEST(QtPainterTest, WindowIconsAreDrawnOnceAtTheWindowSystemsSizes) {
    const int id = res::kAppIcon;
    const QIcon icon = WindowIcon(id);
    ASSERT_FALSE(icon.isNull());
    ASSERT_EQ(icon.availableSizes(),
              (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)}));
    // The picture itself, not an empty square, and the same icon again without drawing anew.
    const QImage big = icon.pixmap(QSize(128, 128)).toImage();
    int inked = 0;
    for (int y = 0; y < big.height(); y += 4) {
        for (int x = 0; x < big.width(); x += 4) inked += big.pixelColor(x, y).alpha() > 0;
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(WindowIcon(id).cacheKey(), icon.cacheKey());
    EXPECT_TRUE(WindowIcon(999).isNull());
}

}  // namespace
}  // namespace zaverin::platform::qt
