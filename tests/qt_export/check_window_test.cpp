// The check window with the Qt widgets: a modeless window of the main one that follows its
// calculations, whose texts all fit, whose table fits its area, and whose plot exports as the
// plot window's does. Leaves check_default.png and check_findings.png in the test build folder
// for looking at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <string>

#include "persist/file_system.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/drawing_export.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_painter.h"
#include "resource.h"
#include "support/shipped_data.h"
#include "ui/check_corners.h"
#include "ui/check_dlg.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {
namespace {

using platform::qt::DialogWindow;
using testing::ShippedData;

// Every label shows its whole text within its rectangle, and the table fits its area.
void ExpectNothingClipped(CCheckDlg& check, DialogWindow& window) {
    for (QLabel* label : window.client()->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics fm(label->font());
        const QRect needed =
            fm.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.height(), label->height());
        EXPECT_LE(needed.width(), label->width());
    }
    QImage image(window.client()->size(), QImage::Format_ARGB32);
    QPainter qp(&image);
    platform::qt::QtPainter painter(qp);
    const platform::Rect t = check.TableArea();
    const CheckTableLayout layout = LayoutCheckTable(
        painter, check.table(), {double(t.left), double(t.top), double(t.right), double(t.bottom)},
        check.TableFont());
    EXPECT_TRUE(layout.fits);
    const platform::Rect c = check.CornersArea();
    EXPECT_TRUE(PaintCornersTable(
        painter, check.cornersTable(),
        {double(c.left), double(c.top), double(c.right), double(c.bottom)}, check.TableFont()))
        << "the worst values over the tolerance corners fit their area";
}

TEST(CheckWindowQt, ModelessBesideTheMainWindowAndFollowsItsCalculations) {
    platform::qt::QtHost host;
    MemoryFileSystem fs = ShippedData();
    auto main = std::make_unique<CZaverinDlg>(host, fs);
    auto mainWindow = std::make_unique<DialogWindow>(*main, host);
    main->Create();
    mainWindow->show();

    main->Command(res::kCmdCheck);
    CCheckDlg* check = main->checkWindow();
    ASSERT_NE(check, nullptr);
    auto* window = dynamic_cast<DialogWindow*>(check->view());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(mainWindow->isVisible());
    QApplication::processEvents();
    ExpectNothingClipped(*check, *window);
    EXPECT_TRUE(window->grab().save(QString(ZAVERIN_TEST_OUTPUT_DIR) + "/check_default.png"));

    // A design with findings: a capacitance the tank cannot swing and a load out of reach.
    check->Type(res::kEditCheckCoss, "5000");
    check->Type(res::kEditCheckLoads, "100; 50; 10; 150");
    check->Click(res::kBtnCheckApply);
    QApplication::processEvents();
    ExpectNothingClipped(*check, *window);
    EXPECT_TRUE(window->grab().save(QString(ZAVERIN_TEST_OUTPUT_DIR) + "/check_findings.png"));

    // The main window's calculation reaches the open window.
    const double before = check->report().points[0].f_Hz;
    main->Type(res::kEditU2_1, "20");
    main->Key(platform::KeyCode::Enter);
    EXPECT_NE(check->report().points[0].f_Hz, before);

    // The table goes to the clipboard as text; the plot as the plot window's pictures.
    check->Command(kCmdCopyCheckTable);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), CheckTableText(check->table()));
    const platform::Drawing drawing = check->PlotDrawing();
    const QImage png = platform::qt::DrawingToImage(drawing);
    EXPECT_EQ(png.size(), QSize(check->PlotArea().Width(), check->PlotArea().Height()));
    const QString svg = QString::fromUtf8(
        platform::qt::DrawingToFile(drawing, platform::qt::PictureFormat::Svg, "t"));
    EXPECT_TRUE(svg.contains(QStringLiteral("Частота контроллера не менее")));
    // The capacitive region is shaded and named where the check found the ZVS boundary (with the
    // 5000 pF typed above the node may reach the rail nowhere).
    EXPECT_EQ(svg.contains(QStringLiteral("Емкостная область")), check->report().zvsBoundaryFound);

    // Closed, it hides; the main window goes on; gone with its owner.
    check->CloseBox();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(mainWindow->isVisible());
    main->Command(res::kCmdCheck);
    ASSERT_NE(main->checkWindow(), nullptr);
    EXPECT_TRUE(dynamic_cast<DialogWindow*>(main->checkWindow()->view())->isVisible());
    // The check window goes with its dialog, and with the main window's widgets.
    main->checkWindow()->CloseBox();
    main->Command(res::kCmdCheck);
    mainWindow.reset();
    main.reset();
}

}  // namespace
}  // namespace zaverin
