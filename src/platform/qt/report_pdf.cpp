#include "platform/qt/report_pdf.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/qt/qt_painter.h"
#include "platform/resources.h"
#include "text/text.h"

namespace zaverin::platform::qt {

namespace {

// Pages are laid out in pixels at 96 per inch, the unit of the pictures' sizes.
constexpr int kDpi = 96;
constexpr double kMarginMm = 15;
constexpr double kCellPadding = 3;

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QFont Font(double points, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

class PageFlow {
  public:
    PageFlow(QPdfWriter& writer, QPainter& p) : writer_(writer), p_(p) {
        const QRectF page = writer.pageLayout().paintRectPixels(kDpi);
        width_ = page.width();
        bottom_ = page.height();
    }

    double width() const { return width_; }
    double y() const { return y_; }

    // Room for `height` more: a new page when it would not fit on this one (unless the page is
    // still empty, where it is drawn however tall it is).
    void Need(double height) {
        if (y_ > 0 && y_ + height > bottom_) NewPage();
    }
    void NewPage() {
        writer_.newPage();
        y_ = 0;
    }
    void Advance(double dy) { y_ += dy; }

    // A paragraph wrapped to the width.
    void Text(const std::string& text, const QFont& font, double spaceAfter) {
        p_.setFont(font);
        const QRectF box(0, 0, width_, 1e6);
        const QRectF needed = p_.boundingRect(box, Qt::TextWordWrap, Q(text));
        Need(needed.height());
        p_.drawText(QRectF(0, y_, width_, needed.height() + 1), Qt::TextWordWrap, Q(text));
        y_ += needed.height() + spaceAfter;
    }

    void Table(const report::Table& table) {
        const std::size_t columns = std::max(
            table.header.size(),
            table.rows.empty()
                ? std::size_t{0}
                : std::max_element(table.rows.begin(), table.rows.end(),
                                   [](const auto& a, const auto& b) { return a.size() < b.size(); })
                      ->size());
        if (columns == 0) return;
        // The natural width of each column; a table wider than the page takes a smaller font,
        // and then shares the width in proportion, its cells wrapped.
        double points = 8.5;
        std::vector<double> widths(columns, 0);
        for (;; points -= 0.5) {
            const QFontMetricsF body(Font(points)), head(Font(points, true));
            std::fill(widths.begin(), widths.end(), 0);
            for (std::size_t c = 0; c < table.header.size(); ++c) {
                widths[c] = std::max(widths[c], head.horizontalAdvance(Q(table.header[c])));
            }
            for (const auto& row : table.rows) {
                for (std::size_t c = 0; c < row.size(); ++c) {
                    widths[c] = std::max(widths[c], body.horizontalAdvance(Q(row[c])));
                }
            }
            double total = 0;
            for (double& w : widths) total += (w += 2 * kCellPadding + 1);
            if (total <= width_ || points <= 6) {
                if (total > width_) {
                    for (double& w : widths) w *= width_ / total;
                }
                break;
            }
        }
        const auto rowHeight = [&](const std::vector<std::string>& cells, const QFont& font) {
            p_.setFont(font);
            double h = 0;
            for (std::size_t c = 0; c < cells.size() && c < columns; ++c) {
                const QRectF r = p_.boundingRect(QRectF(0, 0, widths[c] - 2 * kCellPadding, 1e6),
                                                 Qt::TextWordWrap, Q(cells[c]));
                h = std::max(h, r.height());
            }
            return h + 2 * kCellPadding;
        };
        const auto drawRow = [&](const std::vector<std::string>& cells, const QFont& font, double h,
                                 bool header) {
            p_.setFont(font);
            double x = 0;
            for (std::size_t c = 0; c < columns; ++c) {
                const QRectF cell(x, y_, widths[c], h);
                if (header) p_.fillRect(cell, QColor(0xee, 0xee, 0xee));
                p_.setPen(QPen(QColor(0xaa, 0xaa, 0xaa), 0.5));
                p_.drawRect(cell);
                p_.setPen(Qt::black);
                if (c < cells.size()) {
                    const bool numeric = !header && c < table.numeric.size() && table.numeric[c];
                    p_.drawText(
                        cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding),
                        Qt::TextWordWrap | (numeric ? Qt::AlignRight : Qt::AlignLeft), Q(cells[c]));
                }
                x += widths[c];
            }
            y_ += h;
        };
        const QFont body = Font(points), head = Font(points, true);
        const double headHeight = table.header.empty() ? 0 : rowHeight(table.header, head);
        bool headerDrawn = false;
        for (const auto& row : table.rows) {
            const double h = rowHeight(row, body);
            if (y_ > 0 && y_ + h + (headerDrawn ? 0 : headHeight) > bottom_) {
                NewPage();
                headerDrawn = false;
            }
            if (!headerDrawn && !table.header.empty()) {
                drawRow(table.header, head, headHeight, true);
                headerDrawn = true;
            }
            drawRow(row, body, h, false);
        }
        if (table.rows.empty() && !table.header.empty())
            drawRow(table.header, head, headHeight, true);
        y_ += 8;
    }

    // A picture at its own size, or narrowed to the page's width, and its caption under it.
    void Picture(const report::Picture& picture) {
        const double w = std::max(picture.drawing.width, 1);
        const double h = std::max(picture.drawing.height, 1);
        const double scale = std::min(1.0, width_ / w);
        Need(h * scale + 20);
        p_.save();
        p_.translate(0, y_);
        p_.scale(scale, scale);
        p_.setClipRect(QRectF(0, 0, w, h));
        if (picture.drawing.paint) {
            QtPainter painter(p_);
            picture.drawing.paint(painter);
        }
        p_.restore();
        y_ += h * scale + 4;
        if (!picture.caption.empty()) {
            QFont caption = Font(8.5);
            caption.setItalic(true);
            Text(picture.caption, caption, 10);
        }
    }

  private:
    QPdfWriter& writer_;
    QPainter& p_;
    double width_ = 0, bottom_ = 0, y_ = 0;
};

}  // namespace

QByteArray DocumentToPdf(const report::Document& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(Q(document.title));
        writer.setCreator(QStringLiteral("Zaverin"));
        QPainter p(&writer);
        PageFlow flow(writer, p);
        flow.Text(document.title, Font(15, true), 4);
        for (const std::string& line : document.byline) flow.Text(line, Font(9), 2);
        flow.Advance(8);
        for (const report::Section& section : document.sections) {
            flow.Need(60);  // a heading never ends a page alone
            flow.Text(section.heading, Font(12, true), 6);
            for (const report::Block& block : section.blocks) {
                if (const auto* paragraph = std::get_if<report::Paragraph>(&block)) {
                    flow.Text(paragraph->text, Font(9, paragraph->strong), 5);
                } else if (const auto* table = std::get_if<report::Table>(&block)) {
                    flow.Table(*table);
                } else if (const auto* picture = std::get_if<report::Picture>(&block)) {
                    flow.Picture(*picture);
                }
            }
            flow.Advance(6);
        }
        p.end();
    }
    return bytes;
}

void WriteDocumentPdf(const report::Document& document, const std::string& fileName) {
    const QByteArray bytes = DocumentToPdf(document);
    // QSaveFile writes beside the target and renames over it only when everything was written.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString shown = QFile::decodeName(QByteArray::fromStdString(fileName));
        throw std::runtime_error(text::Fill(
            Texts().pictureWriteMessage, {shown.toStdString(), file.errorString().toStdString()}));
    }
}

}  // namespace zaverin::platform::qt
