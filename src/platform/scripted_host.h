// A host for tests: it records the message boxes, repaint requests, focus moves and errors that
// a window produces, answers message boxes from a queue or a callback, and runs modal dialogs by
// calling the script registered for their template number ("when the save picker opens, type a
// name and press 1").
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/host.h"

namespace zaverin::platform {

struct MessageRecord {
    std::string caption;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    int answer = kIdOk;
    friend bool operator==(const MessageRecord&, const MessageRecord&) = default;
};

struct RepaintRecord {
    int dialogId = 0;
    std::optional<Rect> area;  // none: the whole window
    friend bool operator==(const RepaintRecord&, const RepaintRecord&) = default;
};

class ScriptedHost : public Host {
  public:
    using ModalScript = std::function<void(Dialog&)>;
    using Answerer = std::function<int(const MessageRecord&)>;

    // Message boxes with OK and Cancel take the queued answers in order; with the queue empty,
    // the answerer decides, and without one the answer is OK. An OK-only box is always answered
    // OK (its answer still consumes nothing from the queue).
    void QueueAnswer(int answer) { answers_.push_back(answer); }
    void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

    // What the user does when the dialog of that template opens. A dialog without a script is
    // closed with its close box. A dialog still open after its script is ended with kIdCancel and
    // noted in leftOpen().
    void OnModal(int templateId, ModalScript script) { scripts_[templateId] = std::move(script); }

    int MessageBox(std::string_view text, std::string_view caption,
                   MessageButtons buttons) override;
    int RunModal(Dialog& dialog) override;
    // Creates the dialog and leaves it open for the test to drive; noted in modelessRuns().
    bool ShowModeless(Dialog& dialog) override;
    void BringToFront(Dialog& dialog) override;
    // The placement set last for the dialog's template, or the one a test gave (SetPlacement).
    std::optional<Rect> GetWindowPlacement(Dialog& dialog) override;
    void SetWindowPlacement(Dialog& dialog, const Rect& placement) override;
    // Where the user put the window of that template, as a test has it.
    void SetPlacement(int templateId, const Rect& placement) {
        placements_[templateId] = placement;
    }
    const std::map<int, Rect>& placements() const { return placements_; }
    // The screen's area for windows: a fixed test screen of 1920 x 1080 pixels with a task bar of
    // 40 at the bottom, unless a test gives another (nothing: a host without a screen).
    std::optional<Rect> GetScreenArea(Dialog& /*dialog*/) override { return screenArea_; }
    void SetScreenArea(const std::optional<Rect>& area) { screenArea_ = area; }
    // The text is kept as the clipboard's (clipboardText()).
    bool CopyText(std::string_view text) override;
    // The save-file question: answered by the name a test queued (nothing queued: cancelled);
    // the suggested names and filters asked with are kept.
    void QueueSaveFile(std::string name) { saveFiles_.push_back(std::move(name)); }
    std::optional<std::string> ChooseSaveFile(Dialog& dialog, std::string_view caption,
                                              std::string_view suggestedName,
                                              std::span<const std::string> filters) override;
    const std::vector<std::string>& saveFileSuggestions() const { return saveSuggestions_; }
    // Drawings written, by file name, as the drawing and its size.
    bool WriteDrawing(const Drawing& drawing, const std::string& fileName) override;
    const std::map<std::string, Drawing>& drawingsWritten() const { return drawings_; }
    void RequestRepaint(Dialog& dialog, const std::optional<Rect>& area) override;
    void SetFocus(Dialog& dialog, int controlId) override;
    void ReportError(std::string_view text) override;

    const std::vector<MessageRecord>& messages() const { return messages_; }
    const std::vector<int>& modalRuns() const { return modalRuns_; }  // template numbers
    const std::vector<int>& leftOpen() const { return leftOpen_; }
    const std::vector<int>& modelessRuns() const { return modelessRuns_; }  // template numbers
    const std::vector<int>& broughtToFront() const { return broughtToFront_; }
    const std::string& clipboardText() const { return clipboard_; }
    const std::vector<RepaintRecord>& repaints() const { return repaints_; }
    const std::vector<std::string>& errors() const { return errors_; }
    int focusedControl() const { return focus_; }
    void Clear();

  private:
    std::deque<int> answers_;
    Answerer answerer_;
    std::map<int, ModalScript> scripts_;
    std::vector<MessageRecord> messages_;
    std::vector<int> modalRuns_;
    std::vector<int> leftOpen_;
    std::vector<int> modelessRuns_;
    std::vector<int> broughtToFront_;
    std::string clipboard_;
    std::vector<RepaintRecord> repaints_;
    std::vector<std::string> errors_;
    int focus_ = 0;
    std::map<int, Rect> placements_;
    std::optional<Rect> screenArea_ = Rect{0, 0, 1920, 1040};
    std::deque<std::string> saveFiles_;
    std::vector<std::string> saveSuggestions_;
    std::map<std::string, Drawing> drawings_;
};

}  // namespace zaverin::platform
