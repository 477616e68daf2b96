#include "platform/qt/dialog_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "platform/qt/dialog_font.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_painter.h"
#include "platform/resources.h"

namespace zaverin::platform::qt {

namespace {

namespace st = style;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

// The classic multi-line edit keeps CR LF; the widget shows plain line ends.
QString ForDisplay(const std::string& text) {
    QString s = FromUtf8(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// A read-only text is shown in lines of at most this many characters. The widget lays out each
// line as one paragraph, and a paragraph of a megabyte takes it minutes; shorter lines are laid
// out only where they are seen. The widget's own wrapping makes the break hardly visible.
constexpr int kLongestShownLine = 1000;

// The text with every line longer than kLongestShownLine broken: at its last space within the
// limit when there is one in the limit's second half (the space becomes the line end), otherwise
// at the limit, never inside a surrogate pair.
QString WithLongLinesBroken(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kLongestShownLine + 1);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            out += text.mid(lineStart, i - lineStart + 1);
            lineStart = i + 1;
        } else if (i - lineStart >= kLongestShownLine) {
            qsizetype cut = i;
            while (cut > lineStart + kLongestShownLine / 2 && text[cut] != QLatin1Char(' ')) --cut;
            if (text[cut] == QLatin1Char(' ') && cut > lineStart + kLongestShownLine / 2) {
                out += text.mid(lineStart, cut - lineStart);
                lineStart = cut + 1;
            } else {
                cut = i;
                if (text[cut].isLowSurrogate()) --cut;
                out += text.mid(lineStart, cut - lineStart);
                lineStart = cut;
            }
            out += QLatin1Char('\n');
        }
    }
    out += text.mid(lineStart);
    return out;
}

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The smallest a window that scrolls may be made: enough to see where one is.
constexpr QSize kSmallestWindow(240, 160);

// The frame a desktop with a window manager usually draws (title bar above), assumed until a
// shown window tells the real one.
constexpr QMargins kUsualFrame(4, 32, 4, 4);

Qt::Alignment HorizontalAlignment(const Control& c) {
    if (c.HasStyle(st::kCentre)) return Qt::AlignHCenter;
    if (c.HasStyle(st::kRight)) return Qt::AlignRight;
    return Qt::AlignLeft;
}

// The client area: parent of the controls; the dialog paints itself here, and a right click on
// it (not on a control) asks for the window's context menu.
// A list box entry with tab stops: each "\t" moves the text on to the next stop (pixels from the
// list's left edge), each part cut short with an ellipsis where the next stop begins.
class TabStopDelegate : public QStyledItemDelegate {
  public:
    TabStopDelegate(QObject* parent, std::vector<int> stopsPx)
        : QStyledItemDelegate(parent), stops_(std::move(stopsPx)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const QWidget* widget = o.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
        const QStringList parts = text.split(QLatin1Char('\t'));
        painter->save();
        painter->setFont(o.font);
        painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
        const int pad = 3;
        for (int i = 0; i < parts.size(); ++i) {
            const int left = i == 0 ? 0
                                    : (i - 1 < static_cast<int>(stops_.size())
                                           ? stops_[static_cast<std::size_t>(i - 1)]
                                           : -1);
            if (left < 0) break;
            const int right = i < static_cast<int>(stops_.size())
                                  ? stops_[static_cast<std::size_t>(i)]
                                  : o.rect.width();
            QRect cell(o.rect.left() + left + pad, o.rect.top(), right - left - 2 * pad,
                       o.rect.height());
            const QString shown = o.fontMetrics.elidedText(parts[i], Qt::ElideRight, cell.width());
            painter->drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, shown);
        }
        painter->restore();
    }

  private:
    std::vector<int> stops_;
};

class ClientArea : public QWidget {
  public:
    ClientArea(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint,
               std::function<void()> contextMenu, std::function<void(QPoint)> click,
               std::function<QString(QPoint)> hint)
        : QWidget(parent),
          paint_(std::move(paint)),
          contextMenu_(std::move(contextMenu)),
          click_(std::move(click)),
          hint_(std::move(hint)) {}

  protected:
    // The hint of the painted part under the pointer (the window's area hints).
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QWidget::event(event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = hint_(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        paint_(p, event->rect());
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        event->accept();
        contextMenu_();
    }
    // A left click on the area itself (or on a label, which takes no clicks).
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            QWidget::mousePressEvent(event);
            return;
        }
        event->accept();
        click_(event->position().toPoint());
    }

  private:
    std::function<void(QPainter&, const QRect&)> paint_;
    std::function<void()> contextMenu_;
    std::function<void(QPoint)> click_;
    std::function<QString(QPoint)> hint_;
};

// A picture or icon control: the resource scaled into the control's rectangle.
class PictureWidget : public QWidget {
  public:
    PictureWidget(QWidget* parent, int pictureId) : QWidget(parent), id_(pictureId) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        RenderPicture(p, id_, QRectF(rect()));
    }

  private:
    int id_;
};

// A group box drawn as the classic dialogs draw it: an etched frame whose top edge runs through
// the middle of the title, so that the controls placed for that frame keep clear of it.
class ClassicGroupBox : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics fm(font());
        const QRect frame = rect().adjusted(0, fm.height() / 2, -1, -1);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(frame.adjusted(1, 1, 0, 0));
        if (title().isEmpty()) return;
        const int padding = fm.horizontalAdvance(QLatin1Char(' '));
        const int width = fm.horizontalAdvance(title()) + 2 * padding;
        int x = 2 * padding;
        if (alignment() & Qt::AlignHCenter) x = (this->width() - width) / 2;
        if (alignment() & Qt::AlignRight) x = this->width() - width - 2 * padding;
        const QRect titleRect(x, 0, width, fm.height());
        p.fillRect(titleRect, palette().window());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        p.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, title());
    }
};

}  // namespace

QString HintMarkup(const QString& text, int maxWidthPx, const QFont& font) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QFontMetrics fm(font);
    bool tooWide = false;
    for (const QString& line : lines) {
        if (maxWidthPx >= 0 && fm.horizontalAdvance(line) > maxWidthPx) tooWide = true;
    }
    if (!tooWide) return text;
    QStringList escaped;
    for (const QString& line : lines) escaped << line.toHtmlEscaped();
    return QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>")
               .arg(maxWidthPx) +
           escaped.join(QStringLiteral("<br>")) + QStringLiteral("</td></tr></table>");
}

DialogWindow::DialogWindow(Dialog& model, QtHost& host, QWidget* parent)
    : QDialog(parent), model_(model), host_(host) {
    Build();
    model_.SetView(this);
}

DialogWindow::~DialogWindow() {
    released_ = true;
    disconnect(qApp, nullptr, this, nullptr);
    if (model_.view() == this) model_.SetView(nullptr);
}

void DialogWindow::Released() {
    if (!ownedByDialog_) return;
    released_ = true;
    model_.SetView(nullptr);
    delete this;
}

void DialogWindow::Build() {
    const DialogTemplate& t = model_.Template();
    font_ = DialogFont(t.pointSize);
    setFont(font_);
    model_.SetUnits(MeasureDialogUnits(font_));

    Qt::WindowFlags flags = (t.windowStyle & window_style::kAppWindow) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (t.windowStyle & window_style::kSysMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (t.windowStyle & window_style::kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(FromUtf8(model_.GetWindowText()));

    const Rect area = model_.MapDialogRect({0, 0, t.cx, t.cy});
    int menuHeight = 0;
    if (const MenuTemplate* m = FindMenu(t.menu)) {
        menu_ = new QMenuBar(this);
        menu_->setNativeMenuBar(false);
        for (const MenuItem& item : m->items) {
            QAction* action =
                menu_->addAction(QString::fromUtf8(item.text.data(), item.text.size()));
            const int command = item.command;
            connect(action, &QAction::triggered, this, [this, command] {
                UserInput in;
                in.kind = Input::Command;
                in.id = command;
                Forward(in);
            });
        }
        menuHeight = menu_->sizeHint().height();
        menu_->setGeometry(0, 0, area.Width(), menuHeight);
    }
    menuHeight_ = menuHeight;

    // The client area is seen through a scrolled area, which shows all of it while the window
    // has its designed size.
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setBackgroundRole(QPalette::Window);
    client_ = new ClientArea(
        scroll_,
        [this](QPainter& p, const QRect& r) {
            QtPainter painter(p);
            host_.SetPainting(true);
            model_.Paint(painter, Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
            host_.SetPainting(false);
        },
        [this] {
            UserInput in;
            in.kind = Input::ContextMenu;
            model_.Dispatch(in);
        },
        [this](QPoint at) { model_.ClientClick(at.x(), at.y()); },
        [this](QPoint at) {
            const std::string_view text = model_.Hints().TextAt(at.x(), at.y());
            if (text.empty()) return QString();
            return HintMarkup(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                              model_.Hints().settings().maxWidthPx, QToolTip::font());
        });
    client_->resize(area.Width(), area.Height());
    client_->setAutoFillBackground(true);
    client_->setBackgroundRole(QPalette::Window);
    scroll_->setWidget(client_);
    designed_ = QSize(area.Width(), area.Height() + menuHeight);
    minClient_ = QSize(area.Width(), area.Height());
    if (resizable()) {
        const Rect smallest = model_.MapDialogRect(
            {0, 0, t.minCx > 0 ? t.minCx : t.cx, t.minCy > 0 ? t.minCy : t.cy});
        minClient_ = QSize(smallest.Width(), smallest.Height()).boundedTo(minClient_);
        setMinimumSize(kSmallestWindow.boundedTo(designed_));
        resize(designed_);
    } else {
        setFixedSize(designed_);
    }
    LayOut();

    const std::vector<Control>& controls = model_.Controls();
    widgets_.assign(controls.size(), nullptr);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        widgets_[i] = CreateWidget(i);
        widgets_[i]->setGeometry(ToQRect(model_.ControlRect(controls[i])));
        Sync(i);
        Connect(i);
    }
    // Group boxes lie behind the controls they frame.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind() == ControlKind::GroupBox) widgets_[i]->lower();
    }

    QWidget* previous = nullptr;
    for (int id : t.tabOrder) {
        QWidget* w = WidgetFor(id);
        if (w == nullptr) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, w);
        previous = w;
    }

    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (released_ || now == nullptr || now->window() != this) return;
        // A control reached with the keyboard comes into view where the window scrolls: all of
        // it, not only the part that takes the focus (a combo box's edit field).
        if (client_->isAncestorOf(now)) {
            QWidget* control = now;
            while (control->parentWidget() != client_) control = control->parentWidget();
            ShowControl(control);
        }
        const int id = ControlIdOf(now);
        if (id != kNoId) model_.Focus(id);
    });

    if (model_.GetIcon() != 0) IconChanged();
    if (!model_.Hints().tools().empty()) HintsChanged();
}

QWidget* DialogWindow::CreateWidget(std::size_t index) {
    const Control& c = model_.Controls()[index];
    const bool tabStop = c.HasStyle(st::kTabStop);
    switch (c.kind()) {
        case ControlKind::Static: {
            auto* label = new QLabel(client_);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(HorizontalAlignment(c) |
                                (c.HasStyle(st::kVCentre) ? Qt::AlignVCenter : Qt::AlignTop));
            return label;
        }
        case ControlKind::Edit: {
            if (c.HasStyle(st::kMultiLine)) {
                auto* edit = new QPlainTextEdit(client_);
                edit->setReadOnly(c.HasStyle(st::kReadOnly));
                edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                edit->setVerticalScrollBarPolicy(c.HasStyle(st::kVScroll) ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAsNeeded);
                edit->setTabChangesFocus(true);
                edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
                return edit;
            }
            auto* edit = new QLineEdit(client_);
            edit->setReadOnly(c.HasStyle(st::kReadOnly));
            edit->setAlignment(HorizontalAlignment(c) | Qt::AlignVCenter);
            edit->setTextMargins(1, 0, 1, 0);
            edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            return edit;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(client_);
            button->setAutoDefault(false);
            button->setDefault(c.HasStyle(st::kDefault));
            button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            return button;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(client_);
            box->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            return box;
        }
        case ControlKind::RadioButton: {
            // The groups are the model's: a click checks through the dialog, never by Qt's own
            // exclusivity among siblings.
            auto* radio = new QRadioButton(client_);
            radio->setAutoExclusive(false);
            radio->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            return radio;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(client_);
            // Plain texts are all a list entry holds: a string list model keeps thousands of
            // cores without an item object for each.
            combo->setModel(new QStringListModel(combo));
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->setMaxVisibleItems(20);
            combo->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            return combo;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(client_);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            list->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            return list;
        }
        case ControlKind::GroupBox: {
            auto* group = new ClassicGroupBox(client_);
            group->setAlignment(HorizontalAlignment(c));
            group->setFocusPolicy(Qt::NoFocus);
            return group;
        }
        case ControlKind::Picture:
        case ControlKind::Icon:
            return new PictureWidget(client_, c.Template().resource);
        case ControlKind::Progress: {
            auto* bar = new QProgressBar(client_);
            bar->setRange(0, kProgressMax);
            bar->setTextVisible(false);
            bar->setFocusPolicy(Qt::NoFocus);
            return bar;
        }
    }
    return new QWidget(client_);
}

void DialogWindow::Connect(std::size_t index) {
    const Control& c = model_.Controls()[index];
    const int id = c.id();
    QWidget* w = widgets_[index];
    const auto input = [id](Input kind) {
        UserInput in;
        in.kind = kind;
        in.id = id;
        return in;
    };
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textEdited, this, [this, input](const QString& text) {
            UserInput in = input(Input::Type);
            in.text = ToUtf8(text);
            Forward(in);
        });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        connect(text, &QPlainTextEdit::textChanged, this, [this, input, text] {
            UserInput in = input(Input::Type);
            in.text = ToUtf8(text->toPlainText());
            Forward(in);
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, input] { Forward(input(Input::Click)); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        connect(combo, &QComboBox::activated, this, [this, input](int row) {
            UserInput in = input(Input::Select);
            in.index = row;
            Forward(in);
        });
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, input](const QString& typed) {
                    UserInput in = input(Input::Type);
                    in.text = ToUtf8(typed);
                    Forward(in);
                });
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        connect(list, &QListWidget::currentRowChanged, this, [this, input](int row) {
            if (row < 0) return;
            UserInput in = input(Input::Select);
            in.index = row;
            Forward(in);
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, input, list](QListWidgetItem* item) {
                    UserInput in = input(Input::DoubleClick);
                    in.index = list->row(item);
                    Forward(in);
                });
    }
}

void DialogWindow::Forward(const UserInput& input) {
    model_.Dispatch(input);
    // A click or selection that the model did not take (a checked radio button clicked again,
    // a disabled control) puts the widget back to the model's state.
    if (const Control* c = model_.GetDlgItem(input.id)) Sync(IndexOf(*c));
}

std::size_t DialogWindow::IndexOf(const Control& control) const {
    return static_cast<std::size_t>(&control - model_.Controls().data());
}

QWidget* DialogWindow::WidgetFor(int controlId) const {
    const Control* c = model_.GetDlgItem(controlId);
    return c == nullptr ? nullptr : widgets_[IndexOf(*c)];
}

QWidget* DialogWindow::WidgetAt(std::size_t index) const {
    return index < widgets_.size() ? widgets_[index] : nullptr;
}

int DialogWindow::ControlIdOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w != nullptr && w != client_; w = w->parentWidget()) {
        for (std::size_t i = 0; i < widgets_.size(); ++i) {
            if (widgets_[i] == w) return model_.Controls()[i].id();
        }
    }
    return kNoId;
}

void DialogWindow::Sync(std::size_t index) {
    const Control& c = model_.Controls()[index];
    QWidget* w = widgets_[index];
    const QSignalBlocker block(w);
    w->setEnabled(c.enabled());
    const QString text = FromUtf8(c.text());
    switch (c.kind()) {
        case ControlKind::Static:
            static_cast<QLabel*>(w)->setText(text);
            break;
        case ControlKind::Edit:
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                if (edit->text() != text) edit->setText(text);
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
                const QString shown = plain->isReadOnly()
                                          ? WithLongLinesBroken(ForDisplay(c.text()))
                                          : ForDisplay(c.text());
                if (plain->toPlainText() != shown) plain->setPlainText(shown);
            }
            break;
        case ControlKind::PushButton:
            static_cast<QPushButton*>(w)->setText(text);
            break;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: {
            auto* button = static_cast<QAbstractButton*>(w);
            button->setText(text);
            button->setChecked(c.checked());
            break;
        }
        case ControlKind::ComboBox:
        case ControlKind::ListBox:
            SyncList(index);
            break;
        case ControlKind::GroupBox:
            static_cast<QGroupBox*>(w)->setTitle(text);
            break;
        case ControlKind::Picture:
        case ControlKind::Icon:
            break;
        case ControlKind::Progress:
            static_cast<QProgressBar*>(w)->setValue(c.progress());
            break;
    }
}

void DialogWindow::SyncList(std::size_t index) {
    const Control& c = model_.Controls()[index];
    const int selection = c.list().Selection();
    if (auto* combo = qobject_cast<QComboBox*>(widgets_[index])) {
        const QSignalBlocker block(combo);
        const QSignalBlocker blockEdit(combo->lineEdit());
        if (combo->currentIndex() != selection) combo->setCurrentIndex(selection);
        const QString text = FromUtf8(c.text());
        if (combo->lineEdit()->text() != text) combo->lineEdit()->setText(text);
    } else if (auto* list = qobject_cast<QListWidget*>(widgets_[index])) {
        const QSignalBlocker block(list);
        if (selection < 0) {
            list->clearSelection();
            list->setCurrentRow(-1);
        } else if (list->currentRow() != selection) {
            list->setCurrentRow(selection);
        }
    }
}

void DialogWindow::ControlChanged(const Control& control, Change change, int index) {
    const std::size_t at = IndexOf(control);
    QWidget* w = widgets_[at];
    if (change == Change::Placed) {
        w->setGeometry(ToQRect(model_.ControlRect(control)));
        return;
    }
    if (change == Change::EditSelection) {
        // The model counts UTF-8 bytes of its text; the widget shows it with "\r\n" as one line
        // end, in UTF-16.
        const auto position = [&control](std::size_t bytes) {
            const QString before = FromUtf8(control.text().substr(0, bytes));
            return static_cast<int>(before.size() - before.count(QStringLiteral("\r\n")));
        };
        const auto [start, end] = control.selection();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setSelection(position(start), position(end) - position(start));
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            QTextCursor cursor = plain->textCursor();
            cursor.setPosition(position(start));
            cursor.setPosition(position(end), QTextCursor::KeepAnchor);
            plain->setTextCursor(cursor);
            plain->ensureCursorVisible();
        }
        return;
    }
    if (change == Change::TabStops) {
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            std::vector<int> stops;
            for (int stop : control.tabStops())
                stops.push_back(model_.MapDialogRect({stop, 0, 0, 0}).left);
            QAbstractItemDelegate* old = list->itemDelegate();
            list->setItemDelegate(new TabStopDelegate(list, std::move(stops)));
            // Each column is cut at the next stop: nothing lies beyond the list's width.
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            if (old != nullptr && old->parent() == list) old->deleteLater();
            list->viewport()->update();
        }
        return;
    }
    if (change == Change::ItemAdded) {
        const QString text = FromUtf8(control.list().Text(index));
        const QSignalBlocker block(w);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QSignalBlocker blockEdit(combo->lineEdit());
            combo->insertItem(index, text);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            list->insertItem(index, text);
        }
    } else if (change == Change::ItemsAdded) {
        // Taken whole in one step: thousands of rows inserted one by one cost the item model
        // far more than one insertion of them all.
        QStringList texts;
        texts.reserve(control.list().Count());
        for (const std::string& item : control.list().Items()) texts.append(FromUtf8(item));
        const QSignalBlocker block(w);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QSignalBlocker blockEdit(combo->lineEdit());
            if (auto* model = qobject_cast<QStringListModel*>(combo->model())) {
                model->setStringList(texts);
            } else {
                combo->clear();
                combo->addItems(texts);
            }
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            list->clear();
            list->addItems(texts);
        }
    } else if (change == Change::ItemsReset) {
        const QSignalBlocker block(w);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QSignalBlocker blockEdit(combo->lineEdit());
            combo->clear();
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            list->clear();
        }
    }
    Sync(at);
}

void DialogWindow::CaptionChanged() {
    setWindowTitle(FromUtf8(model_.GetWindowText()));
}

void DialogWindow::IconChanged() {
    const QIcon icon = WindowIcon(model_.GetIcon());
    if (!icon.isNull()) setWindowIcon(icon);
}

void DialogWindow::HintsChanged() {
    const HintSettings& settings = model_.Hints().settings();
    if (settings.background) {
        QPalette palette = QToolTip::palette();
        const Color bg = *settings.background;
        palette.setColor(QPalette::ToolTipBase, QColor(bg.r, bg.g, bg.b));
        QToolTip::setPalette(palette);
    }
    host_.ApplyHintDelays(settings);
    for (const Hint& hint : model_.Hints().tools()) {
        QWidget* w = WidgetFor(hint.controlId);
        if (w == nullptr) continue;
        AppliedHint applied{hint.text, settings.active, settings.maxWidthPx, settings.autoPopMs};
        auto [at, added] = appliedHints_.try_emplace(hint.controlId, applied);
        if (!added) {
            if (at->second == applied) continue;
            at->second = std::move(applied);
        }
        w->setToolTip(settings.active
                          ? HintMarkup(FromUtf8(hint.text), settings.maxWidthPx, QToolTip::font())
                          : QString());
        w->setToolTipDuration(settings.autoPopMs);
    }
}

void DialogWindow::Ended(int result) {
    for (auto& [id, timer] : timers_) timer->stop();
    done(result);
}

void DialogWindow::Repaint(const std::optional<Rect>& area) {
    if (area) {
        client_->update(ToQRect(*area));
    } else {
        client_->update();
    }
}

void DialogWindow::SetTimer(int timerId, int ms) {
    QTimer*& timer = timers_[timerId];
    if (timer == nullptr) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timerId] {
            UserInput in;
            in.kind = Input::Timer;
            in.id = timerId;
            model_.Dispatch(in);
        });
    }
    timer->start(ms);
}

void DialogWindow::KillTimer(int timerId) {
    if (auto found = timers_.find(timerId); found != timers_.end()) found->second->stop();
}

void DialogWindow::FocusControl(int controlId) {
    if (QWidget* w = WidgetFor(controlId)) w->setFocus(Qt::OtherFocusReason);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    UserInput in;
    in.kind = Input::Key;
    if (mods == Qt::ControlModifier && key->key() == Qt::Key_F) {
        in.key = KeyCode::Find;
        model_.Dispatch(in);
        return true;
    }
    if (mods != Qt::NoModifier) return QDialog::eventFilter(watched, event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            in.key = KeyCode::Enter;
            // The focus decides whether a push button takes Enter itself.
            const int focused = ControlIdOf(QApplication::focusWidget());
            if (focused != kNoId) model_.Focus(focused);
            break;
        }
        case Qt::Key_Escape:
            in.key = KeyCode::Escape;
            break;
        case Qt::Key_F1:
            in.key = KeyCode::F1;
            break;
        case Qt::Key_F3:
            in.key = KeyCode::F3;
            break;
        default:
            return QDialog::eventFilter(watched, event);
    }
    model_.Dispatch(in);
    return true;
}

bool DialogWindow::event(QEvent* event) {
    if (released_) return QDialog::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        UserInput in;
        in.kind = Input::Activate;
        in.active = event->type() == QEvent::WindowActivate;
        model_.Dispatch(in);
    }
    return QDialog::event(event);
}

void DialogWindow::ShowControl(const QWidget* control) {
    // Its far corner first, then its near one, which wins where the control is larger than the
    // view (QScrollArea::ensureWidgetVisible would show only a text cursor's place in it).
    const QRect r = control->geometry();
    constexpr int kMargin = 8;
    scroll_->ensureVisible(r.right(), r.bottom(), kMargin, kMargin);
    scroll_->ensureVisible(r.left(), r.top(), kMargin, kMargin);
}

bool DialogWindow::resizable() const {
    return (model_.Template().windowStyle & window_style::kSizeBox) != 0;
}

QMargins DialogWindow::FrameMargins() const {
    // The platform may know this window's frame already (it does once the window is mapped);
    // else a window on the screen tells the frame the desktop draws.
    if (const QWindow* handle = windowHandle(); handle != nullptr) {
        if (const QMargins own = handle->frameMargins(); !own.isNull()) return own;
    }
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible()) continue;
        const QRect inner = w->geometry(), outer = w->frameGeometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        if (!frame.isNull()) return frame;
    }
    // Platforms without a desktop draw none; until a window manager says, the usual frame.
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("offscreen")) || platform == QLatin1String("minimal")) {
        return {};
    }
    return kUsualFrame;
}

QSize DialogWindow::RoomOnScreen() const {
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->window()->screen() : nullptr;
    if (screen == nullptr) screen = this->screen();
    if (screen == nullptr) return designed_;
    return screen->availableGeometry().size().shrunkBy(FrameMargins());
}

void DialogWindow::FitToScreen() {
    fitted_ = true;
    const QSize room = RoomOnScreen();
    if (resizable()) {
        resize(designed_.boundedTo(room).expandedTo(minimumSize()));
        return;
    }
    // A fixed window keeps its designed size where that fits. Elsewhere it takes the room there
    // is; a scroll bar takes room across, which may make the other direction scroll too.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    bool across = false, down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = designed_.width() + (down ? bar : 0) > room.width();
        down = designed_.height() + (across ? bar : 0) > room.height();
    }
    if (!across && !down) {
        setFixedSize(designed_);
        return;
    }
    const QSize largest(designed_.width() + (down ? bar : 0),
                        designed_.height() + (across ? bar : 0));
    setMinimumSize(kSmallestWindow.boundedTo(designed_));
    setMaximumSize(largest);
    resize(largest.boundedTo(room).expandedTo(minimumSize()));
}

void DialogWindow::LayOut() {
    if (menu_ != nullptr) menu_->setGeometry(0, 0, width(), menuHeight_);
    scroll_->setGeometry(0, menuHeight_, width(), std::max(0, height() - menuHeight_));
    if (!resizable()) return;
    // The client area takes the room it is given, down to its smallest size, below which the
    // scroll bars it then needs take their own room.
    const QSize view = scroll_->maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    bool across = false, down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = view.width() - (down ? bar : 0) < minClient_.width();
        down = view.height() - (across ? bar : 0) < minClient_.height();
    }
    const QSize client(std::max(minClient_.width(), view.width() - (down ? bar : 0)),
                       std::max(minClient_.height(), view.height() - (across ? bar : 0)));
    if (client == client_->size()) return;
    client_->resize(client);
    if (released_) return;
    UserInput in;
    in.kind = Input::Size;
    in.area = Rect{0, 0, client.width(), client.height()};
    model_.Dispatch(in);
}

Rect DialogWindow::Placement() const {
    const QRect g = isMinimized() ? normalGeometry() : geometry();
    return {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
}

void DialogWindow::Place(const Rect& placement) {
    QRect wanted(placement.left, placement.top, placement.Width(), placement.Height());
    // On a screen that is there now: the one under the place's middle, else the window's own.
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (screen == nullptr) screen = this->screen();
    if (screen == nullptr || wanted.isEmpty()) return;
    const QMargins frame = FrameMargins();
    const QRect room = screen->availableGeometry().marginsRemoved(frame);
    wanted.setSize(
        wanted.size().boundedTo(maximumSize()).boundedTo(room.size()).expandedTo(minimumSize()));
    wanted.moveLeft(std::clamp(wanted.left(), room.left(),
                               std::max(room.left(), room.right() + 1 - wanted.width())));
    wanted.moveTop(std::clamp(wanted.top(), room.top(),
                              std::max(room.top(), room.bottom() + 1 - wanted.height())));
    fitted_ = true;  // the remembered place stands, not the size for the screen
    setGeometry(wanted);
}

void DialogWindow::showEvent(QShowEvent* event) {
    // Sized before the dialog places itself on the screen (QDialog::showEvent).
    if (!fitted_ && !event->spontaneous()) FitToScreen();
    QDialog::showEvent(event);
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOut();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is command 2; the window closes only when the dialog ends.
    event->ignore();
    if (!model_.ended()) model_.CloseBox();
}

void DialogWindow::reject() {
    if (!model_.ended()) model_.CloseBox();
}

void DialogWindow::accept() {
    model_.Command(kIdOk);
}

}  // namespace zaverin::platform::qt
