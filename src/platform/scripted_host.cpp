#include "platform/scripted_host.h"

#include "platform/resources.h"

namespace zaverin::platform {

int ScriptedHost::MessageBox(std::string_view text, std::string_view caption,
                             MessageButtons buttons) {
    MessageRecord record{std::string(caption), std::string(text), buttons, kIdOk};
    if (buttons == MessageButtons::OkCancel) {
        if (!answers_.empty()) {
            record.answer = answers_.front();
            answers_.pop_front();
        } else if (answerer_) {
            record.answer = answerer_(record);
        }
        if (record.answer != kIdOk) record.answer = kIdCancel;
    }
    messages_.push_back(record);
    return record.answer;
}

int ScriptedHost::RunModal(Dialog& dialog) {
    modalRuns_.push_back(dialog.TemplateId());
    if (!dialog.Create()) return dialog.result();
    const auto it = scripts_.find(dialog.TemplateId());
    if (it != scripts_.end()) {
        // A copy: the script may register scripts of its own.
        const ModalScript script = it->second;
        script(dialog);
    } else {
        dialog.CloseBox();
    }
    if (!dialog.ended()) {
        leftOpen_.push_back(dialog.TemplateId());
        dialog.EndDialog(kIdCancel);
    }
    return dialog.result();
}

bool ScriptedHost::ShowModeless(Dialog& dialog) {
    modelessRuns_.push_back(dialog.TemplateId());
    return dialog.Create();
}

void ScriptedHost::BringToFront(Dialog& dialog) {
    broughtToFront_.push_back(dialog.TemplateId());
}

std::optional<Rect> ScriptedHost::GetWindowPlacement(Dialog& dialog) {
    const auto at = placements_.find(dialog.TemplateId());
    if (at == placements_.end()) return std::nullopt;
    return at->second;
}

void ScriptedHost::SetWindowPlacement(Dialog& dialog, const Rect& placement) {
    placements_[dialog.TemplateId()] = placement;
}

bool ScriptedHost::CopyText(std::string_view text) {
    clipboard_ = std::string(text);
    return true;
}

void ScriptedHost::RequestRepaint(Dialog& dialog, const std::optional<Rect>& area) {
    repaints_.push_back({dialog.TemplateId(), area});
}

void ScriptedHost::SetFocus(Dialog&, int controlId) {
    focus_ = controlId;
}

void ScriptedHost::ReportError(std::string_view text) {
    errors_.emplace_back(text);
    messages_.push_back(
        {std::string(Texts().errorCaption), std::string(text), MessageButtons::Ok, kIdOk});
}

void ScriptedHost::Clear() {
    messages_.clear();
    modalRuns_.clear();
    leftOpen_.clear();
    modelessRuns_.clear();
    broughtToFront_.clear();
    repaints_.clear();
    errors_.clear();
    saveDialogs_.clear();
}

std::optional<std::string> ScriptedHost::AskSaveFileName(Dialog&, std::string_view caption,
                                                         std::span<const FileType>,
                                                         std::string_view) {
    saveDialogs_.emplace_back(caption);
    if (saveNames_.empty()) return std::nullopt;
    std::optional<std::string> name = std::move(saveNames_.front());
    saveNames_.pop_front();
    return name;
}

}  // namespace zaverin::platform
