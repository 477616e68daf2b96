#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/qt/dialog_window.h"
#include "platform/qt/drawing_export.h"
#include "platform/qt/qt_painter.h"
#include "platform/resources.h"

namespace zaverin::platform::qt {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A standard icon of the style made when it is first drawn or measured. The menu bar asks the
// style for its overflow button's icon when it is built, and the style reads several picture
// files for it, though the button shows only when the menu is wider than its window.
class LazyStandardIcon : public QIconEngine {
  public:
    LazyStandardIcon(const QStyle& style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // The style has a picture for every standard icon it is asked this one for.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("zaverin.lazy-standard"); }
    QIconEngine* clone() const override {
        auto* copy = new LazyStandardIcon(style_, which_);
        copy->icon_ = icon_;
        return copy;
    }

  private:
    const QIcon& Icon() {
        if (!icon_) icon_ = style_.standardIcon(which_, nullptr, nullptr);
        return *icon_;
    }

    const QStyle& style_;  // the application's base style, which outlives every widget
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

// The application's style with two things of the classic dialogs (and the overflow icon above
// made when needed): the text of a radio button
// or check box starts 4 pixels after its indicator (as the captions of the main window are sized
// for), and hints take the delays the windows ask for. A hint shows after the initial delay;
// moving to another control shows its hint after the same delay again (no "fall asleep" period
// in which hints would show at once).
class HintStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return wakeUpMs;
        if (hint == SH_ToolTip_FallAsleepDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing) {
            return kClassicLabelSpacing;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            return QIcon(new LazyStandardIcon(*baseStyle(), which));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

    static constexpr int kClassicLabelSpacing = 4;
    int wakeUpMs = 700;
};

HintStyle* InstalledHintStyle() {
    return dynamic_cast<HintStyle*>(QApplication::style());
}

int ShowBox(QWidget* parent, const QString& caption, const QString& text, MessageButtons buttons,
            QMessageBox::Icon icon) {
    QMessageBox box(parent);
    box.setIcon(icon);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* ok = box.addButton(FromUtf8(Texts().okButton), QMessageBox::AcceptRole);
    QPushButton* escape = ok;
    if (buttons == MessageButtons::OkCancel) {
        escape = box.addButton(FromUtf8(Texts().cancelButton), QMessageBox::RejectRole);
    }
    box.setDefaultButton(ok);
    box.setEscapeButton(escape);
    box.exec();
    return box.clickedButton() == ok || buttons == MessageButtons::Ok ? kIdOk : kIdCancel;
}

}  // namespace

QtHost::QtHost() {
    if (InstalledHintStyle() == nullptr) {
        QApplication::setStyle(new HintStyle(QStyleFactory::create(QApplication::style()->name())));
    }
    const QIcon icon = WindowIcon(CurrentResources().appIcon);
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

int QtHost::MessageBox(std::string_view text, std::string_view caption, MessageButtons buttons) {
    return ShowBox(ActiveWindow(), FromUtf8(caption), FromUtf8(text), buttons, QMessageBox::NoIcon);
}

int QtHost::RunModal(Dialog& dialog) {
    DialogWindow window(dialog, *this, ActiveWindow());
    if (dialog.Create()) {
        window.exec();
        // Closed from outside the program (the application quitting): as the close box.
        if (!dialog.ended()) dialog.EndDialog(kIdCancel);
    }
    return dialog.result();
}

bool QtHost::ShowModeless(Dialog& dialog) {
    auto* window = new DialogWindow(dialog, *this, ActiveWindow());
    if (!dialog.Create()) {
        delete window;
        return false;
    }
    window->SetOwnedByDialog(true);
    window->show();
    return true;
}

void QtHost::BringToFront(Dialog& dialog) {
    if (DialogWindow* w = WindowOf(dialog)) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

std::optional<Rect> QtHost::GetWindowPlacement(Dialog& dialog) {
    if (DialogWindow* w = WindowOf(dialog)) return w->Placement();
    return std::nullopt;
}

void QtHost::SetWindowPlacement(Dialog& dialog, const Rect& placement) {
    if (DialogWindow* w = WindowOf(dialog)) w->Place(placement);
}

std::optional<Rect> QtHost::GetScreenArea(Dialog& dialog) {
    const QScreen* screen = nullptr;
    if (const DialogWindow* w = WindowOf(dialog)) screen = w->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return std::nullopt;
    const QRect g = screen->availableGeometry();
    return Rect{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
}

bool QtHost::CopyText(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    clipboard->setText(FromUtf8(text));
    return true;
}

void QtHost::RequestRepaint(Dialog& dialog, const std::optional<Rect>& area) {
    if (DialogWindow* w = WindowOf(dialog)) w->Repaint(area);
}

void QtHost::SetFocus(Dialog& dialog, int controlId) {
    if (DialogWindow* w = WindowOf(dialog)) w->FocusControl(controlId);
}

void QtHost::ReportError(std::string_view text) {
    const QString message = FromUtf8(text);
    const QString caption = FromUtf8(Texts().errorCaption);
    if (painting_) {
        QTimer::singleShot(0, [caption, message] {
            ShowBox(ActiveWindow(), caption, message, MessageButtons::Ok, QMessageBox::Warning);
        });
        return;
    }
    ShowBox(ActiveWindow(), caption, message, MessageButtons::Ok, QMessageBox::Warning);
}

int QtHost::TrackPopupMenu(Dialog& dialog, std::span<const MenuItem> items) {
    QMenu menu(WindowOf(dialog));
    for (const MenuItem& item : items) {
        menu.addAction(
                QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size())))
            ->setData(item.command);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

bool QtHost::CopyDrawing(const Drawing& drawing) {
    if (QGuiApplication::clipboard() == nullptr || !drawing.paint) return false;
    CopyDrawingToClipboard(drawing);
    return true;
}

bool QtHost::SaveDrawingAs(Dialog& dialog, const Drawing& drawing, std::string_view suggestedName) {
    if (!drawing.paint) return false;
    return SaveDrawingWithDialog(WindowOf(dialog), drawing, suggestedName,
                                 FromUtf8(dialog.GetWindowText()));
}

std::optional<std::string> QtHost::ChooseSaveFile(Dialog& dialog, std::string_view caption,
                                                  std::string_view suggestedName,
                                                  std::span<const std::string> filters) {
    QStringList list;
    for (const std::string& f : filters) list << FromUtf8(f);
    QString chosen = list.isEmpty() ? QString() : list.front();
    const QString name = QFileDialog::getSaveFileName(
        WindowOf(dialog), FromUtf8(caption), FromUtf8(suggestedName), list.join(";;"), &chosen);
    if (name.isEmpty()) return std::nullopt;
    std::string fileName = QFile::encodeName(name).toStdString();
    // A name without an extension takes the chosen type's ("(*.csv)").
    if (QFileInfo(name).suffix().isEmpty()) {
        const qsizetype star = chosen.indexOf("*.");
        if (star >= 0) {
            fileName +=
                QFile::encodeName(chosen.mid(star + 1).section(')', 0, 0).section(' ', 0, 0))
                    .toStdString();
        }
    }
    return fileName;
}

bool QtHost::WriteDrawing(const Drawing& drawing, const std::string& fileName) {
    if (!drawing.paint) return false;
    WriteDrawingFile(fileName, drawing);
    return true;
}

void QtHost::ApplyHintDelays(const HintSettings& settings) {
    if (HintStyle* style = InstalledHintStyle()) style->wakeUpMs = settings.initialDelayMs;
}

void QtHost::SetTimer(Dialog& dialog, int timerId, int ms) {
    if (DialogWindow* w = WindowOf(dialog)) w->SetTimer(timerId, ms);
}

void QtHost::KillTimer(Dialog& dialog, int timerId) {
    if (DialogWindow* w = WindowOf(dialog)) w->KillTimer(timerId);
}

DialogWindow* QtHost::WindowOf(Dialog& dialog) {
    return dynamic_cast<DialogWindow*>(dialog.view());
}

QWidget* QtHost::ActiveWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace zaverin::platform::qt
