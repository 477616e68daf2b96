// The windows on the screen the test runs on (see CMakeLists.txt: 1024 x 768, 1366 x 768,
// 1280 x 800 at Qt's scale 1.5, 1920 x 1080): each window lies wholly on the screen, keeps its
// designed size and layout where the screen has room for it, and otherwise scrolls so that every
// control can be brought into view, by the scroll bars and by the keyboard's focus, in both
// languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>
#include <string>

#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_host.h"
#include "resource.h"
#include "support/shipped_data.h"
#include "templates.h"
#include "ui/check_dlg.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {
namespace {

using platform::Control;
using platform::qt::DialogWindow;

const text::Language kLanguages[] = {text::Language::Russian, text::Language::English};

struct LanguageOfTest {
    explicit LanguageOfTest(text::Language language) { res::UseLanguage(language); }
    ~LanguageOfTest() { res::UseLanguage(text::Language::Russian); }
};

std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// The window is wholly on the screen, and has its designed size where that fits the screen.
void ExpectOnScreen(DialogWindow& window) {
    const QRect screen = window.screen()->availableGeometry();
    SCOPED_TRACE("screen " + Describe(screen));
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << Describe(window.frameGeometry());
    const QSize designed = window.designedSize();
    if (screen.width() >= designed.width() && screen.height() >= designed.height()) {
        EXPECT_EQ(window.size(), designed);
        if (window.model().Template().windowStyle & platform::window_style::kSizeBox) return;
        EXPECT_EQ(window.minimumSize(), designed) << "a designed window keeps its fixed size";
        EXPECT_EQ(window.maximumSize(), designed);
        EXPECT_FALSE(window.scrollArea()->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(window.scrollArea()->verticalScrollBar()->isVisible());
    }
}

// What of the widget is seen in the window, in the window's scrolled area.
QRect Seen(DialogWindow& window, const QWidget* w) {
    const QWidget* view = window.scrollArea()->viewport();
    return QRect(w->mapTo(view, QPoint(0, 0)), w->size()).intersected(view->rect());
}

// The control is wholly in view, or fills the view where it is larger than it.
::testing::AssertionResult InView(DialogWindow& window, const QWidget* w) {
    const QSize view = window.scrollArea()->viewport()->size();
    const QRect seen = Seen(window, w);
    if (seen.size() == w->size().boundedTo(view)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "only " << Describe(seen) << " of " << Describe(w->geometry())
           << " seen in a view of " << view.width() << "x" << view.height();
}

// Every control brought into view by scrolling to it, as the scroll bars can.
void ExpectEveryControlReachable(DialogWindow& window) {
    const std::vector<Control>& controls = window.model().Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(std::string(controls[i].Template().text) + " " +
                     std::to_string(controls[i].id()));
        QWidget* w = window.WidgetAt(i);
        window.ShowControl(w);
        EXPECT_TRUE(InView(window, w));
    }
}

TEST(Screens, EveryControlOfTheMainWindowCanBeReached) {
    for (const text::Language language : kLanguages) {
        SCOPED_TRACE(std::string(text::LanguageName(language)));
        LanguageOfTest languageOfTest(language);
        platform::qt::QtHost host;
        MemoryFileSystem fs = testing::ShippedData();
        CZaverinDlg dlg(host, fs);
        DialogWindow window(dlg, host);
        ASSERT_TRUE(dlg.Create());
        window.show();
        QApplication::processEvents();
        ExpectOnScreen(window);
        ExpectEveryControlReachable(window);

        // The keyboard: each control of the tab order comes into view when it takes the focus,
        // wherever the view stood.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        for (const int id : dlg.Template().tabOrder) {
            SCOPED_TRACE(id);
            window.scrollArea()->horizontalScrollBar()->setValue(0);
            window.scrollArea()->verticalScrollBar()->setValue(0);
            QWidget* w = window.WidgetFor(id);
            if (!w->isEnabled()) continue;  // the twelve core data fields, until a core is added
            w->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_TRUE(InView(window, w));
        }
        window.hide();
    }
}

TEST(Screens, EveryWindowFitsOrScrolls) {
    platform::qt::QtHost host;
    for (const text::Language language : kLanguages) {
        LanguageOfTest languageOfTest(language);
        for (const res::DialogTemplate* t : res::AllDialogs()) {
            // A window that can be resized is laid out by its own dialog (the check window's
            // test below).
            if (t->windowStyle & platform::window_style::kSizeBox) continue;
            SCOPED_TRACE(std::string(text::LanguageName(language)) + " dialog " +
                         std::to_string(t->id));
            platform::Dialog dialog(host, *t);
            DialogWindow window(dialog, host);
            ASSERT_TRUE(dialog.Create());
            window.show();
            QApplication::processEvents();
            ExpectOnScreen(window);
            ExpectEveryControlReachable(window);
            window.hide();
        }
    }
}

// Where each control of the window is, as the dialog has it and as the widget shows it.
void ExpectWidgetsWhereTheDialogPutThem(DialogWindow& window) {
    const std::vector<Control>& controls = window.model().Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const platform::Rect r = window.model().ControlRect(controls[i]);
        EXPECT_EQ(window.WidgetAt(i)->geometry(), QRect(r.left, r.top, r.Width(), r.Height()))
            << controls[i].id();
    }
}

TEST(Screens, TheCheckWindowFitsAndItsPartsFollowItsSize) {
    for (const text::Language language : kLanguages) {
        SCOPED_TRACE(std::string(text::LanguageName(language)));
        LanguageOfTest languageOfTest(language);
        platform::qt::QtHost host;
        MemoryFileSystem fs = testing::ShippedData();
        CZaverinDlg main(host, fs);
        DialogWindow mainWindow(main, host);
        ASSERT_TRUE(main.Create());
        mainWindow.show();
        main.Command(res::kCmdCheck);
        ASSERT_NE(main.checkWindow(), nullptr);
        auto* window = dynamic_cast<DialogWindow*>(main.checkWindow()->view());
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        ExpectOnScreen(*window);
        ExpectEveryControlReachable(*window);
        ExpectWidgetsWhereTheDialogPutThem(*window);
        // The dialog lays out the client area the window gives it.
        const platform::Rect client = main.checkWindow()->GetClientRect();
        EXPECT_EQ(window->client()->size(), QSize(client.Width(), client.Height()));

        // Made larger by the user, the window's parts follow.
        window->resize(window->size() + QSize(300, 200));
        QApplication::processEvents();
        EXPECT_EQ(window->client()->size(), window->scrollArea()->viewport()->size());
        EXPECT_EQ(main.checkWindow()->GetClientRect().Width(), window->client()->width());
        ExpectWidgetsWhereTheDialogPutThem(*window);

        // A place remembered from a screen that is no longer there is brought onto this one.
        host.SetWindowPlacement(*main.checkWindow(), {-5000, 20000, 0, 24000});
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
            << Describe(window->frameGeometry());
        main.Command(platform::kIdCancel);
    }
}

}  // namespace
}  // namespace zaverin
