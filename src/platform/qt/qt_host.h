// The host port on Qt Widgets: message boxes with the program's captions and the buttons of the
// resources' texts, modal dialogs run with QDialog::exec, repaints, focus and the error box.
#pragma once

#include <QString>

#include "platform/dialog.h"
#include "platform/host.h"

class QWidget;

namespace zaverin::platform::qt {

class DialogWindow;

class QtHost : public Host {
  public:
    // Needs a QApplication. Installs the application's icon and a style that takes the hint
    // delays the windows ask for.
    QtHost();

    int MessageBox(std::string_view text, std::string_view caption,
                   MessageButtons buttons) override;
    // Renders the dialog from its template, creates it (a dialog that ends meanwhile is never
    // shown), then runs it until it ends.
    int RunModal(Dialog& dialog) override;
    // Renders the dialog, creates it and shows it without waiting, as a window of the active
    // one (so that a modal window running meanwhile does not block it). The window is hidden
    // when the dialog ends and deleted with the dialog.
    bool ShowModeless(Dialog& dialog) override;
    void BringToFront(Dialog& dialog) override;
    // The window's place and size (its geometry without the frame); a place is kept on a screen
    // that is there now (DialogWindow::Place).
    std::optional<Rect> GetWindowPlacement(Dialog& dialog) override;
    void SetWindowPlacement(Dialog& dialog, const Rect& placement) override;
    // QScreen::availableGeometry of the screen the window is on (the primary one without it).
    std::optional<Rect> GetScreenArea(Dialog& dialog) override;
    bool CopyText(std::string_view text) override;
    // A QTimer of the dialog's window, which goes with the window.
    void SetTimer(Dialog& dialog, int timerId, int ms) override;
    void KillTimer(Dialog& dialog, int timerId) override;
    void RequestRepaint(Dialog& dialog, const std::optional<Rect>& area) override;
    void SetFocus(Dialog& dialog, int controlId) override;
    // Shown at once, or after the current repaint when a paint handler raised it.
    void ReportError(std::string_view text) override;

    // A menu of the commands at the mouse pointer; 0 when none was chosen.
    int TrackPopupMenu(Dialog& dialog, std::span<const MenuItem> items) override;
    // The drawing as an image on the clipboard.
    bool CopyDrawing(const Drawing& drawing) override;
    // A file dialog offering suggestedName, then the drawing written as PNG or SVG by the
    // chosen name's extension (a name without either gets the chosen type's). The file is
    // replaced whole or not at all; a failed write throws std::runtime_error.
    std::optional<std::string> ChooseSaveFile(Dialog& dialog, std::string_view caption,
                                              std::string_view suggestedName,
                                              std::span<const std::string> filters) override;
    bool WriteDrawing(const Drawing& drawing, const std::string& fileName) override;
    bool SaveDrawingAs(Dialog& dialog, const Drawing& drawing,
                       std::string_view suggestedName) override;

    // Called by a window whose hint settings changed.
    void ApplyHintDelays(const HintSettings& settings);

    // Marks a repaint in progress, when no modal box may open.
    void SetPainting(bool painting) { painting_ = painting; }

  private:
    static DialogWindow* WindowOf(Dialog& dialog);
    static QWidget* ActiveWindow();

    bool painting_ = false;
};

}  // namespace zaverin::platform::qt
