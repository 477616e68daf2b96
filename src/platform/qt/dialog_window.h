// The one generic renderer: builds any dialog of the window layer from its template with Qt
// Widgets, forwards the user's typing, clicks, selections, keys, activation and close box into
// the dialog's dispatch point, and mirrors every change of the model back into the widgets
// without reporting it as a user event.
//
// A window keeps its designed layout on any screen: when the screen (or the scale Qt draws at)
// leaves less room than the window's designed size, the window takes the room there is and its
// client area scrolls, so that every control can still be reached; the keyboard focus brings the
// focused control into view. A window whose template can be resized (kSizeBox) reports each new
// size of its client area to the dialog, which lays its controls out for it, down to the
// template's smallest size, below which it scrolls.
#pragma once

#include <QDialog>
#include <QFont>
#include <QMargins>
#include <QSize>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"

class QMenuBar;
class QTimer;
class QScrollArea;

namespace zaverin::platform::qt {

class QtHost;

class DialogWindow : public QDialog, public DialogView {
  public:
    // Builds the widgets from the dialog's template and current state, measures the dialog
    // units with the dialog font and stores them on the dialog, and attaches itself as the
    // dialog's view. The dialog is not created (OnInitDialog) here.
    DialogWindow(Dialog& model, QtHost& host, QWidget* parent = nullptr);
    ~DialogWindow() override;

    Dialog& model() const { return model_; }
    // The client area: the controls and the dialog's own painting, below the menu bar.
    QWidget* client() const { return client_; }
    // The area through which the client area is seen, scrolled where the window is smaller.
    QScrollArea* scrollArea() const { return scroll_; }
    // The window's size when nothing needs to scroll: the template's client area and the menu.
    QSize designedSize() const { return designed_; }
    // Sizes the window for the screen it is shown on (done when it is first shown): the designed
    // size where it fits, else the room there is, scrolling.
    void FitToScreen();
    // Scrolls the client area so that the control (a child of client()) is in view: wholly, or
    // from its top-left corner where it is larger than the view. The focus does this for a
    // control it reaches.
    void ShowControl(const QWidget* control);
    // The dialog's place on the desktop (Host::GetWindowPlacement) and putting it there.
    Rect Placement() const;
    void Place(const Rect& placement);
    QMenuBar* menu() const { return menu_; }
    const QFont& dialogFont() const { return font_; }
    // The widget of a control, by number or by position in Dialog::Controls().
    QWidget* WidgetFor(int controlId) const;
    QWidget* WidgetAt(std::size_t index) const;

    void Repaint(const std::optional<Rect>& area);
    void FocusControl(int controlId);
    // The window's timers, which dispatch Input::Timer with their id.
    void SetTimer(int timerId, int ms);
    void KillTimer(int timerId);

    void ControlChanged(const Control& control, Change change, int index) override;
    void CaptionChanged() override;
    void IconChanged() override;
    void HintsChanged() override;
    void Ended(int result) override;
    // A window made for a modeless dialog (SetOwnedByDialog) is deleted with its dialog.
    void Released() override;
    void SetOwnedByDialog(bool owned) { ownedByDialog_ = owned; }

    void reject() override;
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Build();
    QWidget* CreateWidget(std::size_t index);
    void Connect(std::size_t index);
    void Sync(std::size_t index);
    void SyncList(std::size_t index);
    void Forward(const UserInput& input);
    // Places the menu bar and the scrolled area in the window; a window that can be resized
    // gives its client area the room it has (not less than its smallest size) and tells the
    // dialog.
    void LayOut();
    bool resizable() const;
    // The room on the screen the window is shown on for its client area and menu: the screen's
    // area less task bars and the frame the desktop draws around the window.
    QSize RoomOnScreen() const;
    QMargins FrameMargins() const;
    std::size_t IndexOf(const Control& control) const;
    int ControlIdOf(const QWidget* widget) const;

    Dialog& model_;
    QtHost& host_;
    bool ownedByDialog_ = false;
    bool released_ = false;  // the dialog is going: no more events reach it
    QFont font_;
    QMenuBar* menu_ = nullptr;
    int menuHeight_ = 0;
    QScrollArea* scroll_ = nullptr;
    QWidget* client_ = nullptr;
    QSize designed_;                 // the template's client area and the menu
    QSize minClient_;                // the smallest client area a window with kSizeBox lays out
    bool fitted_ = false;            // sized for the screen, or put at a remembered place
    std::vector<QWidget*> widgets_;  // parallel to model_.Controls()
    std::map<int, QTimer*> timers_;

    // What each control's hint was last made from: a window registers its hints one by one,
    // and each registration must not measure and wrap every hint registered before it again.
    struct AppliedHint {
        std::string text;
        bool active = false;
        int maxWidthPx = 0;
        int autoPopMs = 0;
        friend bool operator==(const AppliedHint&, const AppliedHint&) = default;
    };
    std::map<int, AppliedHint> appliedHints_;
};

// The text of a hint as the tooltip shows it: lines wider than maxWidthPx (in font) wrap at word
// boundaries within that width; shorter texts stay plain. maxWidthPx < 0: no limit.
QString HintMarkup(const QString& text, int maxWidthPx, const QFont& font);

}  // namespace zaverin::platform::qt
