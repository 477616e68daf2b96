// The generic renderer: every dialog is built from its template with each control at its place,
// the dialog font gives the expected units, and no caption of the main window is clipped.
#include <gtest/gtest.h>

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/dialog_font.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_host.h"
#include "qt_print.h"
#include "resource.h"
#include "templates.h"
#include "text/text.h"

namespace zaverin::platform::qt {
namespace {

using res::ControlKind;

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), s.size());
}

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

TEST(DialogFontTest, DejaVuSansGivesTheMeasuredUnits) {
    const QFont font = DialogFont(8);
    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans");
    EXPECT_EQ(font.pixelSize(), 11);
    // 1.75 x 1.625 pixels per dialog unit.
    EXPECT_EQ(MeasureDialogUnits(font), (DialogUnits{7, 13}));
}

TEST(Renderer, EveryDialogHasEachControlAtItsPlace) {
    QtHost host;
    for (const res::DialogTemplate* t : res::AllDialogs()) {
        SCOPED_TRACE(t->id);
        Dialog dialog(host, *t);
        DialogWindow window(dialog, host);
        EXPECT_EQ(dialog.Units(), (DialogUnits{7, 13}));
        EXPECT_EQ(window.windowTitle(), Text(t->caption));
        EXPECT_EQ(window.client()->size(),
                  ToQRect(dialog.MapDialogRect({0, 0, t->cx, t->cy})).size());
        EXPECT_EQ(window.menu() != nullptr, t->menu != 0);

        for (std::size_t i = 0; i < dialog.Controls().size(); ++i) {
            const Control& c = dialog.Controls()[i];
            SCOPED_TRACE(c.id());
            SCOPED_TRACE(std::string(c.Template().text));
            QWidget* w = window.WidgetAt(i);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->parentWidget(), window.client());
            EXPECT_EQ(w->geometry(), ToQRect(dialog.MapDialogRect(c.Template().rect)));
            const QString text = Text(c.Template().text);
            switch (c.kind()) {
                case ControlKind::Static:
                    ASSERT_NE(qobject_cast<QLabel*>(w), nullptr);
                    EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), text);
                    break;
                case ControlKind::Edit:
                    if (c.HasStyle(res::style::kMultiLine)) {
                        ASSERT_NE(qobject_cast<QPlainTextEdit*>(w), nullptr);
                        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(w)->isReadOnly(),
                                  c.HasStyle(res::style::kReadOnly));
                    } else {
                        ASSERT_NE(qobject_cast<QLineEdit*>(w), nullptr);
                        EXPECT_EQ(qobject_cast<QLineEdit*>(w)->isReadOnly(),
                                  c.HasStyle(res::style::kReadOnly));
                    }
                    break;
                case ControlKind::PushButton:
                    ASSERT_NE(qobject_cast<QPushButton*>(w), nullptr);
                    EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), text);
                    EXPECT_EQ(qobject_cast<QPushButton*>(w)->isDefault(),
                              c.HasStyle(res::style::kDefault));
                    break;
                case ControlKind::CheckBox:
                    ASSERT_NE(qobject_cast<QCheckBox*>(w), nullptr);
                    EXPECT_EQ(qobject_cast<QCheckBox*>(w)->text(), text);
                    break;
                case ControlKind::RadioButton:
                    ASSERT_NE(qobject_cast<QRadioButton*>(w), nullptr);
                    EXPECT_EQ(qobject_cast<QRadioButton*>(w)->text(), text);
                    EXPECT_FALSE(qobject_cast<QRadioButton*>(w)->autoExclusive());
                    EXPECT_EQ(w->focusPolicy(), Qt::ClickFocus);
                    break;
                case ControlKind::ComboBox:
                    ASSERT_NE(qobject_cast<QComboBox*>(w), nullptr);
                    EXPECT_TRUE(qobject_cast<QComboBox*>(w)->isEditable());
                    break;
                case ControlKind::ListBox:
                    ASSERT_NE(qobject_cast<QListWidget*>(w), nullptr);
                    break;
                case ControlKind::GroupBox:
                    ASSERT_NE(qobject_cast<QGroupBox*>(w), nullptr);
                    EXPECT_EQ(qobject_cast<QGroupBox*>(w)->title(), text);
                    break;
                case ControlKind::Picture:
                case ControlKind::Icon:
                    break;
                case ControlKind::Progress:
                    ASSERT_NE(qobject_cast<QProgressBar*>(w), nullptr);
                    EXPECT_EQ(qobject_cast<QProgressBar*>(w)->maximum(), platform::kProgressMax);
                    break;
            }
        }
    }
}

TEST(Renderer, MainWindowHasItsMenuAndTabOrder) {
    QtHost host;
    Dialog dialog(host, res::kMainDialog);
    DialogWindow window(dialog, host);
    ASSERT_NE(window.menu(), nullptr);
    QStringList items;
    for (QAction* a : window.menu()->actions()) items << a->text();
    EXPECT_EQ(items,
              (QStringList{"Передаточная характеристика", "Проверка режимов", "Подбор сердечника",
                           "Отчет…",
                           "Помощь", "Типовая схема резонансного полумостового преобразователя",
                           "О программе..."}));
    // The client area starts below the menu bar, and the window is exactly both.
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.client()->mapTo(&window, QPoint(0, 0)), QPoint(0, window.menu()->height()));
    EXPECT_EQ(window.height(), window.menu()->height() + window.client()->height());

    // Walk the focus chain from button 1 and keep the widgets the Tab key stops at.
    const res::DialogTemplate& t = dialog.Template();
    QWidget* first = window.WidgetFor(res::kIdOk);
    std::vector<int> chain;
    QWidget* w = first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            w->parentWidget() == window.client()) {
            for (const Control& c : dialog.Controls()) {
                if (window.WidgetFor(c.id()) == w) chain.push_back(c.id());
            }
        }
        w = w->nextInFocusChain();
    } while (w != first && chain.size() <= t.tabOrder.size());
    EXPECT_EQ(chain, std::vector<int>(t.tabOrder.begin(), t.tabOrder.end()));
}

// A text fits when, wrapped at word boundaries as the control wraps it, it is no wider and no
// higher than the control (a single-line control takes one line).
// A read-only text is shown in lines short enough for the widget to lay out at once: a help file
// of megabytes on one line would otherwise freeze the window for minutes. The breaks take the
// place of spaces where there are spaces, and nothing else of the text changes.
TEST(Renderer, AReadOnlyTextShowsInShortLinesWithNothingLost) {
    struct Row {
        const char* name;
        QString text;
        QString joinedBy;  // what each added line end stands for
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const Row rows[] = {
        {"a megabyte without a space", QString(1 << 20, QLatin1Char('a')), QString()},
        {"words on one long line", QString::fromUtf8("слово ").repeated(200000).trimmed(),
         QStringLiteral(" ")},
        {"characters beyond the first plane", emoji.repeated(1500), QString()},
        {"short lines stay as they are", QStringLiteral("a\r\nb b\r\n\r\nc"), QString()},
    };
    QtHost host;
    const res::DialogTemplate* help = nullptr;
    for (const res::DialogTemplate* t : res::AllDialogs()) {
        if (t->id == res::kHelpDialog) help = t;
    }
    ASSERT_NE(help, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Dialog dialog(host, *help);
        DialogWindow window(dialog, host);
        dialog.SetDlgItemText(res::kEditHelpText, row.text.toStdString());
        QPlainTextEdit* edit = window.findChild<QPlainTextEdit*>();
        ASSERT_NE(edit, nullptr);
        const QStringList lines = edit->toPlainText().split(QLatin1Char('\n'));
        QString original = row.text;
        original.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList originalLines = original.split(QLatin1Char('\n'));
        EXPECT_GE(lines.size(), originalLines.size());
        for (const QString& line : lines) {
            EXPECT_LE(line.size(), 1000);
            if (!line.isEmpty()) {
                EXPECT_FALSE(line.front().isLowSurrogate());
            }
        }
        if (lines.size() == originalLines.size()) {
            EXPECT_EQ(edit->toPlainText(), original);
        } else {
            EXPECT_EQ(lines.join(row.joinedBy), original);
        }
    }
}

// Every text of every dialog of the run's language fits its control.
void ExpectNoCaptionClipped() {
    QtHost host;
    for (const res::DialogTemplate* t : res::AllDialogs()) {
        SCOPED_TRACE(t->id);
        Dialog dialog(host, *t);
        DialogWindow window(dialog, host);
        const QFontMetrics fm(window.dialogFont());
        std::vector<std::string> clipped;
        for (std::size_t i = 0; i < dialog.Controls().size(); ++i) {
            const Control& c = dialog.Controls()[i];
            if (c.text().empty()) continue;
            QWidget* w = window.WidgetAt(i);
            bool fits = true;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                const QRect need =
                    fm.boundingRect(QRect(0, 0, label->width(), 10000),
                                    Qt::TextWordWrap | label->alignment(), label->text());
                fits = need.width() <= label->width() && need.height() <= label->height();
            } else if (auto* button = qobject_cast<QAbstractButton*>(w);
                       qobject_cast<QRadioButton*>(w) != nullptr ||
                       qobject_cast<QCheckBox*>(w) != nullptr) {
                // The text goes on one line into the part the style leaves beside the
                // indicator.
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
                const QRect contents = button->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                    button);
                fits = contents.right() < button->width() &&
                       fm.horizontalAdvance(button->text()) <= contents.width();
            } else if (auto* push = qobject_cast<QPushButton*>(w)) {
                fits = fm.horizontalAdvance(push->text()) + 8 <= push->width();
            } else {
                continue;
            }
            if (!fits) clipped.push_back(c.text() + " (" + std::to_string(c.id()) + ")");
        }
        EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
    }
}

TEST(Renderer, NoCaptionIsClipped) {
    ExpectNoCaptionClipped();
}

// The English texts fit the very same templates.
TEST(Renderer, NoEnglishCaptionIsClipped) {
    res::UseLanguage(text::Language::English);
    ExpectNoCaptionClipped();
    res::UseLanguage(text::Language::Russian);
}

// A main window with values in it, for looking at: grabbed to main_window.png in the test's
// build folder.
class SampleMainWindow : public Dialog {
  public:
    explicit SampleMainWindow(Host& host) : Dialog(host, res::kMainDialog) {
        SetMessageMap<SampleMainWindow>({{Notify::Paint, 0, &SampleMainWindow::OnPaint}});
    }

  protected:
    bool OnInitDialog() override {
        const std::pair<int, const char*> texts[] = {
            {res::kEditBm, "0,12"},
            {res::kEditFr, "100"},
            {res::kEditKL, "5"},
            {res::kEditKi, "0,45"},
            {res::kEditDtime, "0,5"},
            {res::kEditRds, "0,85"},
            {res::kEditUnas, "1"},
            {res::kEditKo, "0,3"},
            {res::kEditJ, "5"},
            {res::kEditUmin, "260"},
            {res::kEditUnom, "300"},
            {res::kEditUmax, "330"},
            {res::kEditU2_1, "24"},
            {res::kEditI2_1, "9"},
            {res::kEditUd, "0,8"},
            {res::kEditD11, "0,63"},
            {res::kEditD21, "0,63"},
            {res::kEditZazor, "0.5"},
            {res::kTextZazorReq, "0.372"},
            {res::kTextAL, "195.7"},
            {res::kTextBcalc, "0.118"},
            {res::kTextPcore, "0.781"},
            {res::kTextPgab, "409.6"},
            {res::kTextPload, "216.0"},
            {res::kTextN1, "38"},
            {res::kTextWire1, "0.31 x 4"},
            {res::kTextN2, "4+4"},
            {res::kTextWire2, "0.31 x 19"},
            {res::kTextKfill, "0.287"},
            {res::kTextLm, "282.9"},
            {res::kTextLmUnit, "мкГн"},
            {res::kTextLr, "56.6"},
            {res::kTextLrUnit, "мкГн"},
            {res::kTextLmLr, "339.5"},
            {res::kTextLmLrUnit, "мкГн"},
            {res::kTextKLres, "4.998"},
            {res::kTextCr, "44.758"},
            {res::kTextFmin, "71.56"},
            {res::kTextQmax, "0.521"},
            {res::kTextDskin, "0.418"},
            {res::kEditAe, "125"},
            {res::kEditAn, "178"},
            {res::kEditLe, "78.6"},
            {res::kEditVe, "9.825"},
            {res::kEditMu, "1800"},
        };
        for (const auto& [id, text] : texts) SetDlgItemText(id, text);
        for (int id : {res::kRadioIR2153, res::kRadioRds, res::kRadioDc, res::kRadioRect0,
                       res::kRadioGap, res::kRadioShapeETD}) {
            CheckDlgButton(id, 1);
        }
        for (const char* core :
             {"ETD 34/17/11 N87 Epcos", "ETD 29/16/10 N87 Epcos", "ETD 39/20/13 N87 Epcos"}) {
            ListAddString(res::kComboCore, core);
        }
        ListSetCurSel(res::kComboCore, 1);
        for (const char* m : {"N87 Epcos", "N97 Epcos", "3C90 Ferroxcube"}) {
            ListAddString(res::kComboMaterial, m);
        }
        ListSetCurSel(res::kComboMaterial, 0);
        for (int id :
             {res::kEditMu, res::kEditAe, res::kEditAn, res::kEditLe, res::kEditVe, res::kEditDimA,
              res::kEditDimB, res::kEditDimC, res::kEditDimD, res::kEditDimH, res::kEditDimh,
              res::kEditDimI, res::kEditKi, res::kEditUnas}) {
            EnableWindow(id, false);
        }
        return true;
    }

  private:
    void OnPaint(const Event& e) {
        const Rect r = MapDialogRect({490, 33, 100, 72});
        e.painter->DrawPicture(res::kPictureRoundLegCore,
                               {double(r.left), double(r.top), double(r.right), double(r.bottom)});
    }
};

// Every window grabbed to <number>.png in the test's build folder, the main window with values.
TEST(Renderer, GrabDialogsToPng) {
    QtHost host;
    for (const res::DialogTemplate* t : res::AllDialogs()) {
        SCOPED_TRACE(t->id);
        std::unique_ptr<Dialog> dialog;
        if (t->id == res::kMainDialog) {
            dialog = std::make_unique<SampleMainWindow>(host);
        } else {
            dialog = std::make_unique<Dialog>(host, *t);
        }
        DialogWindow window(*dialog, host);
        ASSERT_TRUE(dialog->Create());
        window.show();
        const QPixmap shot = window.grab();
        EXPECT_EQ(shot.size(), window.size());
        const QString name = QString::number(t->id) + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(QDir(ZAVERIN_TEST_OUTPUT_DIR).filePath(name)));
        window.hide();
    }
}

}  // namespace
}  // namespace zaverin::platform::qt
