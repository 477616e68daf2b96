#include "platform/qt/drawing_export.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "platform/qt/qt_painter.h"
#include "platform/resources.h"
#include "text/text.h"

namespace zaverin::platform::qt {

namespace {

constexpr Color kWhite{255, 255, 255};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QSize SizeOf(const Drawing& drawing) {
    return QSize(std::max(1, drawing.width), std::max(1, drawing.height));
}

void Paint(const Drawing& drawing, Painter& painter) {
    if (drawing.paint) drawing.paint(painter);
}

// The name as the user knows it, for messages.
std::string ShownName(const std::string& fileName) {
    return ToUtf8(QFile::decodeName(QByteArray::fromStdString(fileName)));
}

// Qt writes a line of text that mixes scripts (Latin and Cyrillic, as in "Fmin = 60.00 кГц") as
// one text element per run of one script, each at its own x. Runs that follow one another with
// the same attributes but x become one element again, so that an SVG editor shows each label as
// one line of text and a viewer whose font has other widths still sets it as one.
QByteArray JoinTextRuns(const QByteArray& svg) {
    static const QRegularExpression run(
        QString::fromLatin1("<text([^>]*?) x=\"([^\"]*)\"([^>]*)>([^<]*)</text>"));
    const QString doc = QString::fromUtf8(svg);
    std::vector<QRegularExpressionMatch> runs;
    for (auto it = run.globalMatch(doc); it.hasNext();) runs.push_back(it.next());

    QString out;
    out.reserve(doc.size());
    qsizetype pos = 0;
    for (std::size_t i = 0; i < runs.size();) {
        const QRegularExpressionMatch& first = runs[i];
        QString text = first.captured(4);
        std::size_t next = i + 1;
        while (next < runs.size()) {
            const QRegularExpressionMatch& prev = runs[next - 1];
            const QRegularExpressionMatch& m = runs[next];
            const bool adjacent =
                doc.sliced(prev.capturedEnd(), m.capturedStart() - prev.capturedEnd())
                    .trimmed()
                    .isEmpty();
            if (!adjacent || m.captured(1) != first.captured(1) ||
                m.captured(3) != first.captured(3)) {
                break;
            }
            text += m.captured(4);
            ++next;
        }
        out += doc.sliced(pos, first.capturedStart() - pos);
        out += QStringLiteral("<text") + first.captured(1) + QStringLiteral(" x=\"") +
               first.captured(2) + QStringLiteral("\"") + first.captured(3) + QStringLiteral(">") +
               text + QStringLiteral("</text>");
        pos = runs[next - 1].capturedEnd();
        i = next;
    }
    out += doc.sliced(pos);
    return out.toUtf8();
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string ext(fileName.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png") return PictureFormat::Png;
    if (ext == ".svg") return PictureFormat::Svg;
    return std::nullopt;
}

QImage DrawingToImage(const Drawing& drawing) {
    const QImage image = PaintToImage(SizeOf(drawing), kWhite,
                                      [&drawing](Painter& painter) { Paint(drawing, painter); });
    // The picture is opaque: no alpha channel in the file or on the clipboard.
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray DrawingToFile(const Drawing& drawing, PictureFormat format, const QString& title) {
    if (format == PictureFormat::Svg) {
        return JoinTextRuns(PaintToSvg(SizeOf(drawing), title,
                                       [&drawing](Painter& painter) { Paint(drawing, painter); }));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    DrawingToImage(drawing).save(&buffer, "PNG");
    return bytes;
}

void WriteDrawingFile(const std::string& fileName, const Drawing& drawing, const QString& title) {
    const std::optional<PictureFormat> format = PictureFormatOf(fileName);
    if (!format) {
        throw std::runtime_error(text::Fill(Texts().pictureFormatMessage, {ShownName(fileName)}));
    }
    const QByteArray bytes = DrawingToFile(drawing, *format, title);
    // QSaveFile writes beside the target and renames over it only when everything was written.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error(text::Fill(Texts().pictureWriteMessage,
                                            {ShownName(fileName), ToUtf8(file.errorString())}));
    }
}

void CopyDrawingToClipboard(const Drawing& drawing) {
    auto* data = new QMimeData;
    data->setImageData(DrawingToImage(drawing));
    data->setData(QStringLiteral("image/svg+xml"), DrawingToFile(drawing, PictureFormat::Svg));
    QGuiApplication::clipboard()->setMimeData(data);  // the clipboard takes it over
}

bool SaveDrawingWithDialog(QWidget* parent, const Drawing& drawing, std::string_view suggestedName,
                           const QString& title) {
    const QString png = FromUtf8(Texts().pngFilter);
    const QString svg = FromUtf8(Texts().svgFilter);
    QString chosen = PictureFormatOf(suggestedName) == PictureFormat::Svg ? svg : png;
    const QString name =
        QFileDialog::getSaveFileName(parent, FromUtf8(Texts().savePictureCaption),
                                     FromUtf8(suggestedName), png + ";;" + svg, &chosen);
    if (name.isEmpty()) return false;
    std::string fileName = QFile::encodeName(name).toStdString();
    if (!PictureFormatOf(fileName)) fileName += chosen == svg ? ".svg" : ".png";
    WriteDrawingFile(fileName, drawing, title);
    return true;
}

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's notes about its surroundings ("XDG_RUNTIME_DIR not set" and the like) mean nothing to a
// program that only draws pictures, and its standard error carries the program's own messages;
// only Qt's errors get through.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

HeadlessGui::HeadlessGui() {
    if (QCoreApplication::instance() != nullptr) return;
    previous_ = qInstallMessageHandler(QuietHandler);
    previousHandler = previous_;
    static char program[] = "zaverin";
    static char platformFlag[] = "-platform";
    static char offscreen[] = "offscreen";
    argv_[0] = program;
    argv_[1] = platformFlag;
    argv_[2] = offscreen;
    argv_[3] = nullptr;
    argc_ = 3;
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

HeadlessGui::~HeadlessGui() {
    if (app_ == nullptr) return;
    app_.reset();
    qInstallMessageHandler(previous_);
}

}  // namespace zaverin::platform::qt
