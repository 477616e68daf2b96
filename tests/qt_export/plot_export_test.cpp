// The plot outside its window: SVG documents keep the labels as text, PNG images show the marks
// where the numbers say, files are written by extension, the clipboard gets both, and
// zaverin-cli plot writes what the window draws.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "chart/plot_mapping.h"
#include "platform/qt/drawing_export.h"
#include "platform/qt/qt_painter.h"
#include "platform/scripted_host.h"
#include "plot_command.h"
#include "ui/per_char.h"
#include "ui/plot_painting.h"

namespace zaverin {
namespace {

namespace fs = std::filesystem;
using platform::qt::PictureFormat;

// The example design of the gain curve: peak at fn 0.561, Fmin at 0.6, Fmax at 1.292.
constexpr PlotNumbers kExample{5, 0.5, 0.6, 0.62, 0.9, 100};
// The pixel area the window gives the plot. The SVG's viewBox and the PNG's size must both equal
// it.
constexpr PixelSize kWindowArea{900, 496};

// The copy uses the array's size rather than its first zero byte, so PNG data with embedded zeros
// survives whole.
std::string Bytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, so the checks that follow fail instead of
// throwing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The texts of an SVG document's text elements.
std::set<std::string> SvgTexts(const QString& svg) {
    std::set<std::string> texts;
    // The pattern is built once and captures only text with no child element inside it. Because
    // the result is a set, repeated labels collapse, and a count of 1 below means the label is
    // present.
    static const QRegularExpression element(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (auto it = element.globalMatch(svg); it.hasNext();) {
        texts.insert(it.next().captured(1).trimmed().toStdString());
    }
    return texts;
}

// A folder of its own for each test, emptied first.
fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::path(ZAVERIN_TEST_OUTPUT_DIR) / "scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(PlotExport, SvgKeepsTheLabelsAsText) {
    const QString svg = QString::fromUtf8(platform::qt::DrawingToFile(
        TransferPlotDrawing(kExample, kWindowArea), PictureFormat::Svg));
    // The first 600 characters are enough to show the root element's attributes on failure.
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 900 496\"")))
        << svg.left(600).toStdString();
    const std::set<std::string> texts = SvgTexts(svg);
    for (const char* label :
         {"Частота контроллера не менее 56.10 кГц", "Fmin = 60.00 кГц", "Fmax = 129.20 кГц",
          "0.3*Fr", "0.5*Fr", "Fr", "2*Fr", "Частота", "0.0", "1.0", "2.0"}) {
        EXPECT_EQ(texts.count(label), 1u) << label;
    }
}

// Antialiased strokes blend with the white around them, so colours are told by their dominant
// channel.
bool IsRed(QColor c) {
    // Red must beat both other channels by more than 100. Pure red scores 255, while a pale
    // antialiased edge such as (255, 200, 200) scores 55 and is not counted.
    return c.red() - std::max(c.green(), c.blue()) > 100;
}
bool IsBlue(QColor c) {
    return c.blue() - std::max(c.red(), c.green()) > 100;
}
bool IsDark(QColor c) {
    // Every channel must be under 100, so grey antialiasing around text counts only near its dark
    // core.
    return std::max({c.red(), c.green(), c.blue()}) < 100;
}

// Whether a pixel of about that colour lies within `radius` pixels of the point.
bool ColourNear(const QImage& image, PixelPoint at, bool (*want)(QColor), int radius = 1) {
    // The default radius of 1 searches a 3×3 square around the point. Pixels off the image are
    // skipped, so points on the border do not fail.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = at.x + dx, y = at.y + dy;
            if (image.valid(x, y) && want(image.pixelColor(x, y))) return true;
        }
    }
    return false;
}

TEST(PlotExport, PngShowsCurveMarksAndLabelsWhereTheNumbersSay) {
    const QImage image = QImage::fromData(platform::qt::DrawingToFile(
        TransferPlotDrawing(kExample, kWindowArea), PictureFormat::Png));
    ASSERT_EQ(image.size(), QSize(900, 496));

    // The plot as the picture's painter built it (labels measured in the real font).
    const double k = PixelsPerPlotUnitAtDpi(96);
    TransferPlot plot;
    // The plot is painted a second time, into a throwaway image, only to get the TransferPlot that
    // painter computed. That gives the geometry with labels measured in the same font as the
    // exported picture.
    platform::qt::PaintToImage(QSize(900, 496), {255, 255, 255}, [&](platform::Painter& p) {
        plot = PaintTransferPlot(p, kExample, kWindowArea, k);
    });
    const SurfaceMapping map(plot, k);
    const PlotScales& s = plot.scales;
    // Maps a normalized frequency and a gain through the plot's scales and then to pixels, the
    // path the painter uses for its marks.
    const auto at = [&](double fn, double gain) {
        return map.ToPixel({XOf(fn, s.decadeWidth), YOf(gain, s.halfStep)});
    };

    // The marks sit at Fmin 0.6 and Fmax 1.292 on the curve, and the controller's tick at 0.561 on
    // the peak gain. Gain takes 5 and 0.5, the first two numbers of kExample.
    EXPECT_TRUE(ColourNear(image, at(0.6, Gain(0.6, 5, 0.5)), IsRed)) << "the Fmin cross";
    EXPECT_TRUE(ColourNear(image, at(1.292, Gain(1.292, 5, 0.5)), IsRed)) << "the Fmax cross";
    EXPECT_TRUE(ColourNear(image, at(0.561, plot.peak.Mpeak), IsRed)) << "the controller's tick";
    // The samples lie between and beyond the marks, so the blue found is the curve and not a red
    // mark's edge.
    for (double fn : {0.35, 0.45, 0.8, 1.6}) {
        EXPECT_TRUE(ColourNear(image, at(fn, Gain(fn, 5, 0.5)), IsBlue)) << "the curve at " << fn;
    }
    // The corner stays the white fill the export paints under the plot.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 255));

    // Each label is there in black, inside its box.
    int labels = 0;
    for (const PlotPrimitive& primitive : plot.primitives) {
        const auto* label = std::get_if<PlotLabel>(&primitive);
        if (label == nullptr) continue;
        // Each label's box is mapped from plot units to pixels, and its dark pixels are counted.
        // More than three are required, so a stray pixel does not pass as text.
        const PixelPoint topLeft = map.ToPixel({label->box.left, label->box.top});
        const PixelPoint bottomRight = map.ToPixel({label->box.right, label->box.bottom});
        int dark = 0;
        for (int y = topLeft.y; y < bottomRight.y; ++y) {
            for (int x = topLeft.x; x < bottomRight.x; ++x) {
                dark += image.valid(x, y) && IsDark(image.pixelColor(x, y));
            }
        }
        EXPECT_GT(dark, 3) << label->text;
        ++labels;
    }
    // 13 labels are expected.
    EXPECT_EQ(labels, 3 + 5 + 2 + 3);  // axis texts, gains 0.0..2.0, Fr and 2*Fr, three marks
}

TEST(PlotExport, FilesAreWrittenByTheirExtension) {
    struct Row {
        const char* name;
        const char* file;
        bool written;
        const char* starts;  // the written file's first bytes
    };
    const Row rows[] = {
        {"PNG", "plot.png", true, "\x89PNG"},
        {"SVG in capitals", "plot.SVG", true, "<?xml"},
        {"replacing a file", "old.png", true, "\x89PNG"},
        {"another extension", "plot.jpg", false, ""},
        {"no extension", "plot", false, ""},
        {"a folder that does not exist", "missing/plot.svg", false, ""},
    };
    const fs::path dir = Scratch("write");
    // A file already stands at old.png, so the "replacing a file" row proves an existing file is
    // overwritten.
    std::ofstream(dir / "old.png") << "old";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path path = dir / row.file;
        const platform::Drawing drawing = TransferPlotDrawing(kExample, kWindowArea);
        if (row.written) {
            platform::qt::WriteDrawingFile(path.string(), drawing);
            // An rfind at position 0 checks that the file starts with the PNG signature or the XML
            // prolog.
            EXPECT_EQ(ReadAll(path).rfind(row.starts, 0), 0u);
        } else {
            EXPECT_THROW(platform::qt::WriteDrawingFile(path.string(), drawing),
                         std::runtime_error);
            // A refused write throws and leaves no file behind, not even an empty one.
            EXPECT_FALSE(fs::exists(path));
        }
    }
    // Nothing is left beside the files.
    std::set<std::string> names;
    // Only old.png and the two written plots may remain. No temporary file is left, and the
    // missing folder was not created.
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"old.png", "plot.SVG", "plot.png"}));
}

TEST(PlotExport, CopyPutsTheImageAndTheSvgOnTheClipboard) {
    // The clipboard must carry both a bitmap at the window's size and an SVG whose labels are
    // text.
    platform::qt::CopyDrawingToClipboard(TransferPlotDrawing(kExample, kWindowArea));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(900, 496));
    EXPECT_EQ(SvgTexts(QString::fromUtf8(data->data(QStringLiteral("image/svg+xml"))))
                  .count("Fmin = 60.00 кГц"),
              1u);
}

TEST(PlotCommand, WritesThePictureTheWindowDraws) {
    struct Row {
        const char* name;
        const char* file;
        const char* size;
        int status;
        QSize picture;        // a written picture's size
        const char* message;  // part of what standard error says
    };
    // Status 2 marks refused input. A row with an empty message matches any error text, and a
    // successful run is then required to write nothing to standard error.
    const Row rows[] = {
        {"SVG at the window's size", "plot.svg", "", 0, {1050, 496}, ""},
        {"PNG at a given size", "plot.png", "1200x700", 0, {1200, 700}, ""},
        {"capital X", "plot.PNG", "640X480", 0, {640, 480}, ""},
        {"size without height", "no-height.png", "12x", 2, {}, "WxH"},
        {"size of zero", "zero.png", "0x10", 2, {}, "WxH"},
        {"size too large", "large.png", "20000x10", 2, {}, "WxH"},
        {"size with a sign", "sign.png", "+100x100", 2, {}, "WxH"},
        {"another extension", "plot.jpg", "", 2, {}, ".svg или .png"},
        {"a folder that does not exist", "missing/plot.png", "", 2, {}, "zaverin-cli: "},
    };
    const fs::path dir = Scratch("cli");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path path = dir / row.file;
        std::ostringstream err;
        EXPECT_EQ(cli::RunPlotCommand(kExample, path.string(), row.size, err), row.status);
        EXPECT_NE(err.str().find(row.message), std::string::npos) << err.str();
        if (row.status != 0) {
            // A refused command leaves no file, not even a partly written one.
            EXPECT_FALSE(fs::exists(path));
            continue;
        }
        EXPECT_TRUE(err.str().empty()) << err.str();
        const std::string bytes = ReadAll(path);
        // An SVG is checked by its viewBox and a PNG by its decoded size, each against the row's
        // picture.
        if (platform::qt::PictureFormatOf(row.file) == PictureFormat::Svg) {
            const std::string viewBox = "viewBox=\"0 0 " + std::to_string(row.picture.width()) +
                                        " " + std::to_string(row.picture.height()) + "\"";
            EXPECT_NE(bytes.find(viewBox), std::string::npos) << viewBox;
        } else {
            EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(bytes)).size(), row.picture);
        }
    }

    // The default picture is the window's own drawing, byte for byte.
    platform::ScriptedHost host;
    CPerChar window(host, kExample);
    // The units set the dialog font's size, so the window lays the plot out as it does on screen.
    window.SetUnits({7, 13});  // the window program's dialog font at 96 dots per inch
    // The comparison reads plot.svg, which the first row wrote at the default size. That row must
    // stay in the table, and succeed, for this check to mean anything.
    EXPECT_EQ(ReadAll(dir / "plot.svg"),
              Bytes(platform::qt::DrawingToFile(window.PlotDrawing(), PictureFormat::Svg,
                                                QStringLiteral("Передаточная характеристика"))));
}

}  // namespace
}  // namespace zaverin
