// The Qt backend in both directions: the user's input on the widgets reaches the dialog's
// handlers, and the dialog's changes reach the widgets without coming back as user events.
// Also the message boxes, modal runs and hints of the host.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_host.h"
#include "qt_print.h"
#include "resource.h"

namespace zaverin::platform::qt {
namespace {

// A main window whose handlers only note what reached them.
class Recorder : public Dialog {
  public:
    explicit Recorder(Host& host) : Dialog(host, res::kMainDialog) {
        SetMessageMap<Recorder>({
            {Notify::Command, kIdOk, &Recorder::OnCalculate},
            {Notify::Command, kIdCancel, &Recorder::OnExit},
            {Notify::Command, res::kBtnSave, &Recorder::OnSave},
            {Notify::Command, res::kRadioMains, &Recorder::OnMains},
            {Notify::Command, res::kRadioDc, &Recorder::OnDc},
            {Notify::Command, res::kCheckUseDiameters, &Recorder::OnUseDiameters},
            {Notify::Command, res::kCmdHelp, &Recorder::OnHelp},
            {Notify::Command, res::kCmdTransferPlot, &Recorder::OnPlot},
            {Notify::EditChange, res::kEditKo, &Recorder::OnKoChange},
            {Notify::EditChange, res::kComboCore, &Recorder::OnCoreEdit},
            {Notify::SelChange, res::kComboCore, &Recorder::OnCoreSel},
        });
    }
    std::vector<std::string> log;
    std::string ko = "0,3";
    int setevoe = 0;

  protected:
    void DoDataExchange(DataExchange& dx) override {
        dx.Text(res::kEditKo, ko);
        dx.Radio(res::kRadioDc, setevoe);
    }

  private:
    void OnCalculate() { log.push_back("calculate"); }
    void OnExit() { log.push_back("exit"); }
    void OnSave() { log.push_back("save"); }
    void OnMains() { log.push_back("mains"); }
    void OnDc() { log.push_back("dc"); }
    void OnUseDiameters() {
        log.push_back("diameters:" + std::to_string(IsDlgButtonChecked(res::kCheckUseDiameters)));
    }
    void OnHelp() { log.push_back("help"); }
    void OnPlot() { log.push_back("plot"); }
    void OnKoChange() {
        log.push_back("ko:" + GetDlgItemText(res::kEditKo));
        UpdateData(true);
        if (ko == "0,41") ko = "0.4";
        UpdateData(false);
    }
    void OnCoreEdit() { log.push_back("coreEdit:" + GetDlgItemText(res::kComboCore)); }
    void OnCoreSel() { log.push_back("coreSel:" + std::to_string(ListGetCurSel(res::kComboCore))); }
};

// Types text the way a keyboard does, one character at a time (Cyrillic included).
void TypeInto(QWidget* w, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), {});
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        dialog.log.clear();
    }
    void TearDown() override { window.hide(); }

    template <class W>
    W* Widget(int id) {
        return qobject_cast<W*>(window.WidgetFor(id));
    }

    QtHost host;
    Recorder dialog{host};
    DialogWindow window{dialog, host};
};

TEST_F(WindowTest, TypingReachesTheModelAndTheRuleComesBack) {
    auto* ko = Widget<QLineEdit>(res::kEditKo);
    ko->setFocus();
    ko->clear();  // a program's clear, not a user's edit
    EXPECT_TRUE(dialog.log.empty());
    QTest::keyClicks(ko, "0,41");
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"ko:0", "ko:0,", "ko:0,4", "ko:0,41"}));
    EXPECT_EQ(ko->text(), "0.4");
    EXPECT_EQ(dialog.GetDlgItemText(res::kEditKo), "0.4");

    auto* bm = Widget<QLineEdit>(res::kEditBm);
    bm->setFocus();
    TypeInto(bm, QStringLiteral("ж1"));
    EXPECT_EQ(dialog.GetDlgItemText(res::kEditBm), "ж1");
}

TEST_F(WindowTest, ClicksKeysAndMenuReachTheirHandlers) {
    struct Row {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> log;
    };
    const Row rows[] = {
        {"button",
         [&] { QTest::mouseClick(window.WidgetFor(res::kBtnSave), Qt::LeftButton); },
         {"save"}},
        {"radio",
         [&] { QTest::mouseClick(window.WidgetFor(res::kRadioMains), Qt::LeftButton); },
         {"mains"}},
        {"check box",
         [&] { QTest::mouseClick(window.WidgetFor(res::kCheckUseDiameters), Qt::LeftButton); },
         {"diameters:1"}},
        {"Enter in an edit",
         [&] {
             window.WidgetFor(res::kEditFr)->setFocus();
             QTest::keyClick(window.WidgetFor(res::kEditFr), Qt::Key_Return);
         },
         {"calculate"}},
        {"keypad Enter",
         [&] {
             QTest::keyClick(window.WidgetFor(res::kEditFr), Qt::Key_Enter, Qt::KeypadModifier);
         },
         {"calculate"}},
        {"Enter on a focused button",
         [&] {
             window.WidgetFor(res::kBtnSave)->setFocus();
             QTest::keyClick(window.WidgetFor(res::kBtnSave), Qt::Key_Return);
         },
         {"save"}},
        {"Escape",
         [&] { QTest::keyClick(window.WidgetFor(res::kEditFr), Qt::Key_Escape); },
         {"exit"}},
        {"F1", [&] { QTest::keyClick(window.WidgetFor(res::kEditFr), Qt::Key_F1); }, {"help"}},
        {"Shift+F1 is not help",
         [&] { QTest::keyClick(window.WidgetFor(res::kEditFr), Qt::Key_F1, Qt::ShiftModifier); },
         {}},
        {"menu", [&] { window.menu()->actions().at(0)->trigger(); }, {"plot"}},
        {"close box", [&] { window.close(); }, {"exit"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialog.log.clear();
        r.act();
        EXPECT_EQ(dialog.log, r.log);
    }
    // The exit handler here does not end the dialog, so the window stays.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(WindowTest, RadioButtonsFollowTheModelsGroups) {
    auto* dc = Widget<QRadioButton>(res::kRadioDc);
    auto* mains = Widget<QRadioButton>(res::kRadioMains);
    auto* gap = Widget<QRadioButton>(res::kRadioGap);
    dialog.CheckDlgButton(res::kRadioGap, 1);
    QTest::mouseClick(mains, Qt::LeftButton);
    EXPECT_TRUE(mains->isChecked());
    EXPECT_FALSE(dc->isChecked());
    EXPECT_TRUE(gap->isChecked());  // another group keeps its button
    // Clicking the checked button keeps it checked (and runs its handler again).
    QTest::mouseClick(mains, Qt::LeftButton);
    EXPECT_TRUE(mains->isChecked());
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"mains", "mains"}));
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.setevoe, 1);
}

TEST_F(WindowTest, ModelChangesReachTheWidgetsWithoutEcho) {
    dialog.SetDlgItemText(res::kTextZazorReq, "0.372");
    dialog.EnableWindow(res::kEditKi, false);
    dialog.ko = "0,35";
    dialog.setevoe = 1;
    dialog.UpdateData(false);
    dialog.CheckDlgButton(res::kCheckUseDiameters, 1);
    dialog.SetWindowText("Заголовок");

    EXPECT_EQ(Widget<QLabel>(res::kTextZazorReq)->text(), "0.372");
    EXPECT_FALSE(window.WidgetFor(res::kEditKi)->isEnabled());
    EXPECT_EQ(Widget<QLineEdit>(res::kEditKo)->text(), "0,35");
    EXPECT_TRUE(Widget<QRadioButton>(res::kRadioMains)->isChecked());
    EXPECT_FALSE(Widget<QRadioButton>(res::kRadioDc)->isChecked());
    EXPECT_TRUE(Widget<QCheckBox>(res::kCheckUseDiameters)->isChecked());
    EXPECT_EQ(window.windowTitle(), "Заголовок");
    EXPECT_TRUE(dialog.log.empty());

    dialog.setevoe = 5;  // outside the group: both cleared
    dialog.UpdateData(false);
    EXPECT_FALSE(Widget<QRadioButton>(res::kRadioMains)->isChecked());
    EXPECT_FALSE(Widget<QRadioButton>(res::kRadioDc)->isChecked());

    // A disabled control takes no clicks.
    QTest::mouseClick(window.WidgetFor(res::kEditKi), Qt::LeftButton);
    EXPECT_TRUE(dialog.log.empty());
}

TEST_F(WindowTest, ComboBoxInBothDirections) {
    auto* combo = Widget<QComboBox>(res::kComboCore);
    for (const char* s : {"ETD 34", "ETD 29", "ETD 44"}) dialog.ListAddString(res::kComboCore, s);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "ETD 29");  // sorted by the model
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), "");
    dialog.ListSetCurSel(res::kComboCore, 2);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->lineEdit()->text(), "ETD 44");
    EXPECT_TRUE(dialog.log.empty());

    emit combo->activated(1);  // the user picks an entry from the list
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"coreSel:1"}));
    EXPECT_EQ(dialog.GetDlgItemText(res::kComboCore), "ETD 34");

    dialog.log.clear();
    combo->setFocus();
    TypeInto(combo->lineEdit(), QStringLiteral("Я"));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"coreEdit:ETD 34Я"}));
    EXPECT_EQ(dialog.ListGetCurSel(res::kComboCore), -1);
    EXPECT_EQ(combo->lineEdit()->text(), "ETD 34Я");  // what the user typed stays

    dialog.ListSetCurSel(res::kComboCore, 7);  // outside: selection and edit field cleared
    EXPECT_EQ(combo->lineEdit()->text(), "");
    dialog.ListResetContent(res::kComboCore);
    EXPECT_EQ(combo->count(), 0);
}

// A picker-like dialog for the list box: selections and double clicks.
class ListRecorder : public Dialog {
  public:
    explicit ListRecorder(Host& host) : Dialog(host, res::kOpenPickerDialog) {
        SetMessageMap<ListRecorder>({
            {Notify::SelChange, res::kListFiles, &ListRecorder::OnSel},
            {Notify::DoubleClick, res::kListFiles, &ListRecorder::OnDouble},
            {Notify::Activate, 0, &ListRecorder::OnActivate},
        });
    }
    std::vector<std::string> log;

  private:
    void OnSel() {
        log.push_back("sel:" + ListGetText(res::kListFiles, ListGetCurSel(res::kListFiles)));
    }
    void OnDouble() { log.push_back("double"); }
    void OnActivate(const Event& e) { log.push_back(e.active ? "active" : "inactive"); }
};

TEST(ListBoxWindow, SelectionsAndDoubleClicksReachTheHandlers) {
    QtHost host;
    ListRecorder dialog(host);
    DialogWindow window(dialog, host);
    ASSERT_TRUE(dialog.Create());
    for (const char* s : {"b.sav", "Zaverin.ini", "a.sav"})
        dialog.ListAddString(res::kListFiles, s);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"active"}));
    dialog.log.clear();

    auto* list = qobject_cast<QListWidget*>(window.WidgetFor(res::kListFiles));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "Zaverin.ini");
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"sel:b.sav", "double"}));

    dialog.ListResetContent(res::kListFiles);
    EXPECT_EQ(list->count(), 0);
    window.hide();
}

// The menu bar's overflow button, read when first shown, still carries the style's picture.
TEST(QtHostStyle, TheMenuBarsOverflowIconIsTheStyles) {
    QtHost host;
    QMenuBar bar;
    auto* button = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(button, nullptr);
    const QIcon icon = button->icon();
    EXPECT_FALSE(icon.isNull());
    const QPixmap pixmap = icon.pixmap(QSize(16, 16));
    ASSERT_FALSE(pixmap.isNull());
    const QImage drawn = pixmap.toImage();
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) inked += drawn.pixelColor(x, y).alpha() > 0;
    }
    EXPECT_GT(inked, 4);
}

TEST(QtHostBoxes, MessageBoxesHaveTheProgramsCaptionsAndRussianButtons) {
    QtHost host;
    struct Row {
        MessageButtons buttons;
        const char* press;  // the button pressed
        QStringList texts;
        int answer;
    };
    const Row rows[] = {
        {MessageButtons::OkCancel, "Отмена", {"ОК", "Отмена"}, kIdCancel},
        {MessageButtons::OkCancel, "ОК", {"ОК", "Отмена"}, kIdOk},
        {MessageButtons::Ok, "ОК", {"ОК"}, kIdOk},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.press);
        QString caption;
        QString text;
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            for (QAbstractButton* b : box->buttons()) texts << b->text();
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == QString::fromUtf8(r.press)) b->click();
            }
        });
        const int answer = host.MessageBox("Заменить файл a.sav ?", "Внимание!", r.buttons);
        EXPECT_EQ(answer, r.answer);
        EXPECT_EQ(caption, "Внимание!");
        EXPECT_EQ(text, "Заменить файл a.sav ?");
        texts.sort();
        QStringList expected = r.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
    }
}

TEST(QtHostModal, RunsADialogUntilItEnds) {
    QtHost host;
    Dialog about(host, res::kAboutDialog);
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "О программе");
        QTest::keyClick(w, Qt::Key_Return);  // the default button "OK"
    });
    EXPECT_EQ(about.DoModal(), kIdOk);

    // A dialog that ends while it is created is never shown, and nothing waits for it.
    class EndsAtOnce : public Dialog {
      public:
        explicit EndsAtOnce(Host& h) : Dialog(h, res::kHelpDialog) {}

      protected:
        bool OnInitDialog() override {
            EndDialog(kIdCancel);
            return true;
        }
    };
    EndsAtOnce help(host);
    EXPECT_EQ(help.DoModal(), kIdCancel);
}

TEST(QtHostHints, RegisteredHintsBecomeTooltips) {
    QtHost host;
    Dialog dialog(host, res::kMainDialog);
    DialogWindow window(dialog, host);
    const std::string longHint =
        "Потери в сердечнике зависят от сочетания индукции и частоты.\nПри большой частоте и "
        "большой индукции потери окажутся на столько большими, что нагрев сердечника превысит "
        "разумные пределы.";
    ToolTipControl& tips = dialog.Hints();
    tips.Activate(true);
    tips.SetDelayTime(ToolTipControl::Delay::AutoPop, 30000);
    tips.SetDelayTime(ToolTipControl::Delay::Initial, 100);
    tips.SetDelayTime(ToolTipControl::Delay::Reshow, 100);
    tips.SetMaxTipWidth(300);
    tips.SetTipBkColor({255, 240, 160});
    tips.AddTool(res::kEditBm, longHint);
    tips.AddTool(res::kEditD11, "Желаемый диаметр.");

    QWidget* bm = window.WidgetFor(res::kEditBm);
    EXPECT_TRUE(bm->toolTip().startsWith("<table width=\"300\""));
    EXPECT_TRUE(bm->toolTip().contains("частоты.<br>При большой"));
    EXPECT_EQ(bm->toolTipDuration(), 30000);
    EXPECT_EQ(window.WidgetFor(res::kEditD11)->toolTip(), "Желаемый диаметр.");
    EXPECT_TRUE(window.WidgetFor(res::kEditD21)->toolTip().isEmpty());
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 240, 160));
    EXPECT_EQ(window.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 100);

    // A short text stays plain; a text with markup characters is escaped when it wraps.
    const QFont font = QToolTip::font();
    EXPECT_EQ(HintMarkup("a\nb", 300, font), "a\nb");
    EXPECT_TRUE(HintMarkup(QString(80, QChar('x')) + " <b>", 300, font).contains("&lt;b&gt;"));
}

}  // namespace
}  // namespace zaverin::platform::qt
