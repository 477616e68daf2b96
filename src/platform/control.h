// A control of a dialog, known by its resource number, and the view interface through which a
// backend learns of every change the program makes to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/item_list.h"
#include "platform/templates.h"

namespace zaverin::platform {

class Dialog;

// The state of one control. Only its dialog changes it, so that every change reaches the view.
class Control {
  public:
    explicit Control(const ControlTemplate& t);

    int id() const { return tmpl_->id; }
    ControlKind kind() const { return tmpl_->kind; }
    bool HasStyle(std::uint32_t flags) const { return (tmpl_->style & flags) == flags; }
    const ControlTemplate& Template() const { return *tmpl_; }

    // The caption, the edit text, or the text of a combo box's edit field.
    const std::string& text() const { return text_; }
    bool enabled() const { return enabled_; }
    // Check boxes and radio buttons.
    bool checked() const { return checked_; }
    // Combo and list boxes.
    const ItemList& list() const { return list_; }
    // An edit's selection: UTF-8 byte offsets into text(), start <= end.
    std::pair<std::size_t, std::size_t> selection() const { return selection_; }
    // A progress bar's position, 0 to kProgressMax.
    int progress() const { return progress_; }
    // A list box's tab stops in dialog units: a "\t" in an entry moves its text to the next stop.
    const std::vector<int>& tabStops() const { return tabStops_; }
    // Where the dialog moved the control (pixels of the client area), if it did (MoveWindow).
    const std::optional<Rect>& placed() const { return placed_; }

    bool IsListKind() const {
        return kind() == ControlKind::ComboBox || kind() == ControlKind::ListBox;
    }
    bool IsButtonKind() const {
        return kind() == ControlKind::PushButton || kind() == ControlKind::CheckBox ||
               kind() == ControlKind::RadioButton;
    }

  private:
    friend class Dialog;

    const ControlTemplate* tmpl_;
    std::string text_;
    bool enabled_ = true;
    bool checked_ = false;
    ItemList list_;
    int progress_ = 0;
    std::pair<std::size_t, std::size_t> selection_{0, 0};
    std::vector<int> tabStops_;
    std::optional<Rect> placed_;
};

enum class Change {
    Text,           // text() changed
    Check,          // checked() changed
    Enabled,        // enabled() changed
    ItemAdded,      // an entry was inserted at the index given
    ItemsAdded,     // several entries were inserted at once: the list is to be taken whole again
    ItemsReset,     // the list was emptied
    Selection,      // the list's selection changed (a combo box's text is reported separately)
    Placed,         // placed() changed: the control moved or took another size
    Progress,       // progress() changed
    TabStops,       // tabStops() changed
    EditSelection,  // an edit's selection() changed
};

// Implemented by a backend's window: it mirrors each change of the model into its widgets,
// without reporting it back as a user event.
class DialogView {
  public:
    virtual ~DialogView() = default;
    virtual void ControlChanged(const Control& control, Change change, int index) = 0;
    virtual void CaptionChanged() = 0;
    virtual void IconChanged() = 0;
    virtual void HintsChanged() = 0;
    // The dialog has ended with this result; the window closes.
    virtual void Ended(int result) = 0;
    // The dialog is being destroyed while this view still shows it: a window the host made for a
    // modeless dialog goes with it.
    virtual void Released() {}
};

}  // namespace zaverin::platform
