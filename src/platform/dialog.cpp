#include "platform/dialog.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/resources.h"

namespace zaverin::platform {

namespace {

const DialogTemplate& TemplateOf(int id) {
    const DialogTemplate* t = FindDialog(id);
    if (t == nullptr) throw std::invalid_argument("no dialog template " + std::to_string(id));
    return *t;
}

// Counts nesting levels while it lives.
class DepthGuard {
  public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    int& depth_;
};

Event Notification(Notify what, int id) {
    Event e;
    e.what = what;
    e.id = id;
    return e;
}

// The length of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t CharLength(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    return 1;
}

}  // namespace

// --- Control
// --------------------------------------------------------------------------------------

Control::Control(const ControlTemplate& t)
    : tmpl_(&t), text_(t.text), list_((t.style & style::kSorted) != 0) {}

// --- Handles
// ----------------------------------------------------------------------------------------

Dialog& ControlHandle::dialog() const {
    if (dialog_ == nullptr) throw std::logic_error("control handle used before it was bound");
    return *dialog_;
}

std::string ControlHandle::GetWindowText() const {
    return dialog().GetDlgItemText(id_);
}
void ControlHandle::SetWindowText(std::string_view text) {
    dialog().SetDlgItemText(id_, text);
}
void ControlHandle::EnableWindow(bool enable) {
    dialog().EnableWindow(id_, enable);
}
bool ControlHandle::IsWindowEnabled() const {
    return dialog().IsWindowEnabled(id_);
}
void ControlHandle::SetFocus() {
    dialog().GotoDlgCtrl(id_);
}

int ListHandle::GetCount() const {
    return dialog().ListGetCount(id_);
}
int ListHandle::GetCurSel() const {
    return dialog().ListGetCurSel(id_);
}
int ListHandle::SetCurSel(int index) {
    return dialog().ListSetCurSel(id_, index);
}
int ListHandle::AddString(std::string_view text) {
    return dialog().ListAddString(id_, text);
}
void ListHandle::AddStrings(std::vector<std::string> texts) {
    dialog().ListAddStrings(id_, std::move(texts));
}
void ListHandle::ResetContent() {
    dialog().ListResetContent(id_);
}
std::string ListHandle::GetText(int index) const {
    return dialog().ListGetText(id_, index);
}
int ListHandle::SelectString(int start, std::string_view text) {
    return dialog().ListSelectString(id_, start, text);
}
int ListHandle::FindString(int start, std::string_view text) const {
    return dialog().ListFindString(id_, start, text);
}

// --- Exchange
// ----------------------------------------------------------------------------------------

void DataExchange::Text(int id, std::string& value) {
    if (from_) {
        value = dialog_.GetDlgItemText(id);
    } else {
        dialog_.SetDlgItemText(id, value);
    }
}

void DataExchange::Radio(int firstId, int& value) {
    const std::vector<int> group = dialog_.RadioGroup(firstId);
    if (from_) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (dialog_.Item(group[i]).checked()) {
                value = static_cast<int>(i);
                break;
            }
        }
    } else {
        for (std::size_t i = 0; i < group.size(); ++i) {
            dialog_.SetControlCheck(dialog_.MutableItem(group[i]),
                                    value >= 0 && static_cast<std::size_t>(value) == i);
        }
    }
}

void DataExchange::Check(int id, int& value) {
    if (from_) {
        value = dialog_.Item(id).checked() ? 1 : 0;
    } else {
        dialog_.SetControlCheck(dialog_.MutableItem(id), value != 0);
    }
}

void DataExchange::Control(int id, ControlHandle& handle) {
    dialog_.Item(id);
    handle.dialog_ = &dialog_;
    handle.id_ = id;
}

void DataExchange::Control(int id, ListHandle& handle) {
    dialog_.ListItem(id);
    handle.dialog_ = &dialog_;
    handle.id_ = id;
}

// --- Hints
// -------------------------------------------------------------------------------------------

void ToolTipControl::Activate(bool active) {
    settings_.active = active;
    Changed();
}

void ToolTipControl::SetDelayTime(Delay which, int ms) {
    switch (which) {
        case Delay::Initial:
            settings_.initialDelayMs = ms;
            break;
        case Delay::Reshow:
            settings_.reshowDelayMs = ms;
            break;
        case Delay::AutoPop:
            settings_.autoPopMs = ms;
            break;
    }
    Changed();
}

void ToolTipControl::SetMaxTipWidth(int px) {
    settings_.maxWidthPx = px;
    Changed();
}

void ToolTipControl::SetTipBkColor(Color color) {
    settings_.background = color;
    Changed();
}

void ToolTipControl::AddTool(int controlId, std::string text) {
    tools_.push_back({controlId, std::move(text)});
    Changed();
}

std::string_view ToolTipControl::TextFor(int controlId) const {
    for (const Hint& h : tools_) {
        if (h.controlId == controlId) return h.text;
    }
    return {};
}

void ToolTipControl::SetAreaTools(std::vector<AreaHint> tools) {
    areaTools_ = std::move(tools);
}

std::string_view ToolTipControl::TextAt(int x, int y) const {
    if (!settings_.active) return {};
    for (auto it = areaTools_.rbegin(); it != areaTools_.rend(); ++it) {
        const Rect& r = it->area;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return it->text;
    }
    return {};
}

void ToolTipControl::Changed() {
    if (owner_.view_ != nullptr) owner_.view_->HintsChanged();
}

// --- Dialog: construction and running ----------------------------------------------------------

Dialog::Dialog(Host& host, int templateId) : Dialog(host, TemplateOf(templateId)) {}

Dialog::Dialog(Host& host, const DialogTemplate& tmpl)
    : host_(host), tmpl_(tmpl), hints_(*this), caption_(tmpl.caption) {
    controls_.reserve(tmpl.controls.size());
    for (const ControlTemplate& t : tmpl.controls) controls_.emplace_back(t);
}

Dialog::~Dialog() {
    if (view_ != nullptr) view_->Released();
}

int Dialog::DoModal() {
    return host_.RunModal(*this);
}

bool Dialog::ShowModeless() {
    return host_.ShowModeless(*this);
}

bool Host::ShowModeless(Dialog& dialog) {
    return dialog.Create();
}

bool Dialog::Create() {
    ended_ = false;
    result_ = 0;
    created_ = true;
    bool focusFirst = true;
    try {
        focusFirst = OnInitDialog();
    } catch (const std::exception& e) {
        host_.ReportError(e.what());
    }
    if (ended_) return false;
    if (focusFirst) {
        for (int id : tmpl_.tabOrder) {
            const Control* c = GetDlgItem(id);
            if (c != nullptr && c->enabled()) {
                GotoDlgCtrl(id);
                break;
            }
        }
    }
    return true;
}

void Dialog::EndDialog(int result) {
    if (ended_) return;
    ended_ = true;
    result_ = result;
    if (view_ != nullptr) view_->Ended(result);
}

int Dialog::MessageBox(std::string_view text, std::string_view caption, MessageButtons buttons) {
    return host_.MessageBox(text, caption, buttons);
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnOK() {
    UpdateData(true);
    EndDialog(kIdOk);
}

void Dialog::OnCancel() {
    EndDialog(kIdCancel);
}

// --- Dialog: controls ---------------------------------------------------------------------------

const Control* Dialog::GetDlgItem(int id) const {
    if (id == kNoId) return nullptr;
    for (const Control& c : controls_) {
        if (c.id() == id) return &c;
    }
    return nullptr;
}

const Control& Dialog::Item(int id) const {
    const Control* c = GetDlgItem(id);
    if (c == nullptr) {
        throw std::out_of_range("dialog " + std::to_string(tmpl_.id) + " has no control " +
                                std::to_string(id));
    }
    return *c;
}

Control& Dialog::MutableItem(int id) {
    return const_cast<Control&>(Item(id));
}

const Control& Dialog::ListItem(int id) const {
    const Control& c = Item(id);
    if (!c.IsListKind()) {
        throw std::logic_error("control " + std::to_string(id) + " is not a combo or list box");
    }
    return c;
}

Control& Dialog::ListItem(int id) {
    return const_cast<Control&>(std::as_const(*this).ListItem(id));
}

std::vector<int> Dialog::RadioGroup(int firstId) const {
    std::vector<int> group;
    std::size_t i = 0;
    while (i < controls_.size() && controls_[i].id() != firstId) ++i;
    if (i == controls_.size() || controls_[i].kind() != ControlKind::RadioButton ||
        !controls_[i].HasStyle(style::kGroup)) {
        throw std::logic_error("control " + std::to_string(firstId) +
                               " does not start a radio group");
    }
    group.push_back(firstId);
    for (++i; i < controls_.size(); ++i) {
        const Control& c = controls_[i];
        if (c.kind() != ControlKind::RadioButton || c.HasStyle(style::kGroup)) break;
        group.push_back(c.id());
    }
    return group;
}

void Dialog::Changed(const Control& c, Change change, int index) {
    if (view_ != nullptr) view_->ControlChanged(c, change, index);
}

void Dialog::SetControlText(Control& c, std::string_view text) {
    const bool same = c.text_ == text;
    if (!same) {
        c.text_ = std::string(text);
        c.selection_ = {0, 0};  // a new text: the caret at its start
        Changed(c, Change::Text);
    }
    // A single-line edit reports every text the program sets, as the classic edit control does;
    // the exchange suppresses it.
    if (c.kind() == ControlKind::Edit && !c.HasStyle(style::kMultiLine)) {
        NotifyHandlers(Notify::EditChange, c.id());
    }
}

void Dialog::SetControlCheck(Control& c, bool checked) {
    if (c.checked_ == checked) return;
    c.checked_ = checked;
    Changed(c, Change::Check);
}

void Dialog::SetListSelection(Control& c, int index) {
    const int before = c.list_.Selection();
    const int now = c.list_.Select(index);
    if (now != before) Changed(c, Change::Selection);
    if (c.kind() == ControlKind::ComboBox) {
        const std::string text = now == ItemList::kNone ? std::string() : c.list_.Text(now);
        if (c.text_ != text) {
            c.text_ = text;
            Changed(c, Change::Text);
        }
    }
}

void Dialog::SetWindowText(std::string_view caption) {
    caption_ = std::string(caption);
    if (view_ != nullptr) view_->CaptionChanged();
}

void Dialog::SetIcon(int iconId) {
    icon_ = iconId;
    if (view_ != nullptr) view_->IconChanged();
}

Rect Dialog::MapDialogRect(const DluRect& r) const {
    return platform::MapDialogRect(r, units_);
}

Rect Dialog::GetClientRect() const {
    if (clientRect_) return *clientRect_;
    return MapDialogRect({0, 0, tmpl_.cx, tmpl_.cy});
}

void Dialog::MoveWindow(int id, const Rect& rect) {
    Control& c = MutableItem(id);
    if (c.placed_ == rect) return;
    c.placed_ = rect;
    Changed(c, Change::Placed);
}

Rect Dialog::ControlRect(int id) const {
    return ControlRect(Item(id));
}

Rect Dialog::ControlRect(const Control& c) const {
    return c.placed() ? *c.placed() : MapDialogRect(c.Template().rect);
}

void Dialog::Invalidate() {
    host_.RequestRepaint(*this, std::nullopt);
}

void Dialog::InvalidateRect(const Rect& area) {
    host_.RequestRepaint(*this, area);
}

void Dialog::GotoDlgCtrl(int id) {
    Item(id);
    focus_ = id;
    host_.SetFocus(*this, id);
}

void Dialog::SetDlgItemText(int id, std::string_view text) {
    SetControlText(MutableItem(id), text);
}

std::string Dialog::GetDlgItemText(int id) const {
    return Item(id).text();
}

void Dialog::EnableWindow(int id, bool enable) {
    Control& c = MutableItem(id);
    if (c.enabled_ == enable) return;
    c.enabled_ = enable;
    Changed(c, Change::Enabled);
}

bool Dialog::IsWindowEnabled(int id) const {
    return Item(id).enabled();
}

void Dialog::CheckDlgButton(int id, int state) {
    Control& c = MutableItem(id);
    if (c.kind() != ControlKind::CheckBox && c.kind() != ControlKind::RadioButton) return;
    SetControlCheck(c, state != 0);
}

int Dialog::IsDlgButtonChecked(int id) const {
    return Item(id).checked() ? 1 : 0;
}

int Dialog::ListGetCount(int id) const {
    return ListItem(id).list().Count();
}

int Dialog::ListGetCurSel(int id) const {
    return ListItem(id).list().Selection();
}

int Dialog::ListSetCurSel(int id, int index) {
    Control& c = ListItem(id);
    SetListSelection(c, index);
    return c.list_.Selection();
}

int Dialog::ListAddString(int id, std::string_view text) {
    Control& c = ListItem(id);
    const int index = c.list_.Add(std::string(text));
    Changed(c, Change::ItemAdded, index);
    return index;
}

void Dialog::ListAddStrings(int id, std::vector<std::string> texts) {
    Control& c = ListItem(id);
    if (texts.empty()) return;
    c.list_.AddAll(std::move(texts));
    Changed(c, Change::ItemsAdded);
}

void Dialog::ListResetContent(int id) {
    Control& c = ListItem(id);
    c.list_.Reset();
    Changed(c, Change::ItemsReset);
    if (c.kind() == ControlKind::ComboBox && !c.text_.empty()) {
        c.text_.clear();
        Changed(c, Change::Text);
    }
}

std::string Dialog::ListGetText(int id, int index) const {
    return ListItem(id).list().Text(index);
}

int Dialog::ListSelectString(int id, int start, std::string_view text) {
    Control& c = ListItem(id);
    const int found = c.list_.FindPrefix(start, text);
    if (found != ItemList::kNone) SetListSelection(c, found);
    return found;
}

int Dialog::ListFindString(int id, int start, std::string_view text) const {
    return ListItem(id).list().FindPrefix(start, text);
}

// --- Dialog: exchange
// ------------------------------------------------------------------------------

bool Dialog::UpdateData(bool fromControls) {
    DepthGuard guard(exchangeDepth_);
    DataExchange dx(*this, fromControls);
    DoDataExchange(dx);
    return true;
}

// --- Dialog: events
// -----------------------------------------------------------------------------------

void Dialog::Dispatch(const UserInput& input) {
    if (!created_ || ended_) return;
    try {
        Apply(input);
    } catch (const std::exception& e) {
        host_.ReportError(e.what());
    }
}

void Dialog::NotifyHandlers(Notify what, int id) {
    if (InExchange() || !created_) return;
    Route(Notification(what, id));
}

bool Dialog::Route(const Event& event) {
    for (const auto& r : routes_) {
        const bool anyId = r.what == Notify::Activate || r.what == Notify::Paint ||
                           r.what == Notify::ContextMenu || r.what == Notify::ClientClick;
        if (r.what == event.what && (anyId || r.id == event.id)) {
            r.handler(event);
            return true;
        }
    }
    if (event.what == Notify::Command) {
        if (event.id == kIdOk) {
            OnOK();
            return true;
        }
        if (event.id == kIdCancel) {
            OnCancel();
            return true;
        }
    }
    return false;
}

void Dialog::CheckInGroup(const Control& clicked) {
    // The group of a radio button: back to the button that starts it, forward to the next start.
    std::size_t at = 0;
    while (&controls_[at] != &clicked) ++at;
    std::size_t first = at;
    while (first > 0 && !controls_[first].HasStyle(style::kGroup) &&
           controls_[first - 1].kind() == ControlKind::RadioButton) {
        --first;
    }
    for (std::size_t i = first; i < controls_.size(); ++i) {
        Control& c = controls_[i];
        if (c.kind() != ControlKind::RadioButton) break;
        if (i > first && c.HasStyle(style::kGroup)) break;
        SetControlCheck(c, i == at);
    }
}

void Dialog::EnterKey() {
    // A focused push button takes Enter itself; otherwise the default button's command, or
    // command 1 when the dialog has no default button. A disabled default button ignores it.
    if (const Control* f = GetDlgItem(focus_);
        f != nullptr && f->kind() == ControlKind::PushButton && f->enabled()) {
        Route(Notification(Notify::Command, f->id()));
        return;
    }
    for (const Control& c : controls_) {
        if (c.kind() == ControlKind::PushButton && c.HasStyle(style::kDefault)) {
            if (c.enabled()) Route(Notification(Notify::Command, c.id()));
            return;
        }
    }
    Route(Notification(Notify::Command, kIdOk));
}

void Dialog::Apply(const UserInput& in) {
    const auto usable = [this](int id) -> Control* {
        const Control* c = GetDlgItem(id);
        return (c != nullptr && c->enabled()) ? const_cast<Control*>(c) : nullptr;
    };
    switch (in.kind) {
        case Input::Type: {
            Control* c = usable(in.id);
            if (c == nullptr) return;
            if (c->kind() == ControlKind::Edit) {
                if (c->HasStyle(style::kReadOnly) || c->text_ == in.text) return;
                c->text_ = in.text;
                Changed(*c, Change::Text);
            } else if (c->kind() == ControlKind::ComboBox) {
                if (c->text_ == in.text) return;
                c->text_ = in.text;
                Changed(*c, Change::Text);
                // Typing into the edit field with the list closed leaves no entry selected.
                if (c->list_.Selection() != ItemList::kNone) {
                    c->list_.Select(ItemList::kNone);
                    Changed(*c, Change::Selection);
                }
            } else {
                return;
            }
            Route(Notification(Notify::EditChange, in.id));
            return;
        }
        case Input::Click: {
            Control* c = usable(in.id);
            if (c == nullptr || !c->IsButtonKind()) return;
            focus_ = in.id;
            if (c->kind() == ControlKind::CheckBox) SetControlCheck(*c, !c->checked_);
            if (c->kind() == ControlKind::RadioButton) CheckInGroup(*c);
            Route(Notification(Notify::Command, in.id));
            return;
        }
        case Input::Select: {
            Control* c = usable(in.id);
            if (c == nullptr || !c->IsListKind()) return;
            if (in.index < 0 || in.index >= c->list_.Count()) return;
            SetListSelection(*c, in.index);
            Route(Notification(Notify::SelChange, in.id));
            return;
        }
        case Input::DoubleClick: {
            Control* c = usable(in.id);
            if (c == nullptr || c->kind() != ControlKind::ListBox) return;
            // The first click of a double click selects, as a single click does.
            if (in.index >= 0 && in.index < c->list_.Count() && in.index != c->list_.Selection()) {
                SetListSelection(*c, in.index);
                Route(Notification(Notify::SelChange, in.id));
                if (ended_) return;
            }
            Route(Notification(Notify::DoubleClick, in.id));
            return;
        }
        case Input::Command:
            Route(Notification(Notify::Command, in.id));
            return;
        case Input::Timer:
            Route(Notification(Notify::Timer, in.id));
            return;
        case Input::Key:
            switch (in.key) {
                case KeyCode::Enter:
                    EnterKey();
                    return;
                case KeyCode::Escape:
                    Route(Notification(Notify::Command, kIdCancel));
                    return;
                case KeyCode::F1:
                    // The program names the command F1 stands for; without one F1 does nothing.
                    if (const int help = CurrentResources().helpCommand; help != 0) {
                        Route(Notification(Notify::Command, help));
                    }
                    return;
                case KeyCode::F3:
                    Route(Notification(Notify::Command, kIdFindNext));
                    return;
                case KeyCode::Find:
                    Route(Notification(Notify::Command, kIdFind));
                    return;
            }
            return;
        case Input::Activate: {
            Event e = Notification(Notify::Activate, 0);
            e.active = in.active;
            Route(e);
            return;
        }
        case Input::CloseBox:
            Route(Notification(Notify::Command, kIdCancel));
            return;
        case Input::Paint:
            if (in.painter != nullptr) {
                Event e = Notification(Notify::Paint, 0);
                e.painter = in.painter;
                e.area = in.area;
                Route(e);
            }
            return;
        case Input::Focus:
            if (GetDlgItem(in.id) != nullptr) focus_ = in.id;
            return;
        case Input::ContextMenu:
            Route(Notification(Notify::ContextMenu, 0));
            return;
        case Input::ClientClick: {
            if (!in.area) return;
            Event e = Notification(Notify::ClientClick, 0);
            e.area = in.area;
            Route(e);
            return;
        }
        case Input::Size: {
            if (!in.area || in.area->Width() <= 0 || in.area->Height() <= 0) return;
            const Rect client{0, 0, in.area->Width(), in.area->Height()};
            if (client == GetClientRect()) return;
            clientRect_ = client;
            Event e = Notification(Notify::Size, 0);
            e.area = client;
            Route(e);
            return;
        }
    }
}

void Dialog::Type(int id, std::string text) {
    UserInput in;
    in.kind = Input::Type;
    in.id = id;
    in.text = std::move(text);
    Dispatch(in);
}

void Dialog::TypeKeys(int id, std::string_view keys) {
    std::size_t pos = 0;
    while (pos < keys.size()) {
        std::size_t len = CharLength(static_cast<unsigned char>(keys[pos]));
        if (pos + len > keys.size()) len = keys.size() - pos;
        const Control* c = GetDlgItem(id);
        if (c == nullptr || ended_) return;
        Type(id, c->text() + std::string(keys.substr(pos, len)));
        pos += len;
    }
}

void Dialog::Size(int width, int height) {
    UserInput in;
    in.kind = Input::Size;
    in.area = Rect{0, 0, width, height};
    Dispatch(in);
}

void Dialog::Click(int id) {
    UserInput in;
    in.kind = Input::Click;
    in.id = id;
    Dispatch(in);
}

void Dialog::Select(int id, int index) {
    UserInput in;
    in.kind = Input::Select;
    in.id = id;
    in.index = index;
    Dispatch(in);
}

void Dialog::DoubleClick(int id, int index) {
    UserInput in;
    in.kind = Input::DoubleClick;
    in.id = id;
    in.index = index;
    Dispatch(in);
}

void Dialog::Command(int id) {
    UserInput in;
    in.kind = Input::Command;
    in.id = id;
    Dispatch(in);
}

void Dialog::Key(KeyCode key) {
    UserInput in;
    in.kind = Input::Key;
    in.key = key;
    Dispatch(in);
}

void Dialog::Activate(bool active) {
    UserInput in;
    in.kind = Input::Activate;
    in.active = active;
    Dispatch(in);
}

void Dialog::CloseBox() {
    UserInput in;
    in.kind = Input::CloseBox;
    Dispatch(in);
}

void Dialog::Paint(Painter& painter, const std::optional<Rect>& area) {
    UserInput in;
    in.kind = Input::Paint;
    in.painter = &painter;
    in.area = area;
    Dispatch(in);
}

void Dialog::Focus(int id) {
    UserInput in;
    in.kind = Input::Focus;
    in.id = id;
    Dispatch(in);
}

void Dialog::ClientClick(int x, int y) {
    UserInput in;
    in.kind = Input::ClientClick;
    in.area = Rect{x, y, x + 1, y + 1};
    Dispatch(in);
}

void Dialog::ContextMenu() {
    UserInput in;
    in.kind = Input::ContextMenu;
    Dispatch(in);
}

void Dialog::Timer(int timerId) {
    UserInput in;
    in.kind = Input::Timer;
    in.id = timerId;
    Dispatch(in);
}

void ListHandle::SetTabStops(std::vector<int> stops) {
    dialog().ListSetTabStops(id_, std::move(stops));
}

void Dialog::ListSetTabStops(int id, std::vector<int> stops) {
    Control& c = ListItem(id);
    c.tabStops_ = std::move(stops);
    Changed(c, Change::TabStops);
}

void Dialog::SetSel(int id, std::size_t start, std::size_t end) {
    Control& c = MutableItem(id);
    if (c.kind() != ControlKind::Edit) {
        throw std::logic_error("control " + std::to_string(id) + " is not an edit");
    }
    end = std::min(end, c.text_.size());
    start = std::min(start, end);
    c.selection_ = {start, end};
    // Reported even when the same: the edit brings the selection into view again.
    Changed(c, Change::EditSelection);
}

std::pair<std::size_t, std::size_t> Dialog::GetSel(int id) const {
    return Item(id).selection();
}

void Dialog::SetProgress(int id, int position) {
    Control& c = MutableItem(id);
    if (c.kind() != ControlKind::Progress) {
        throw std::logic_error("control " + std::to_string(id) + " is not a progress bar");
    }
    position = std::clamp(position, 0, kProgressMax);
    if (c.progress_ == position) return;
    c.progress_ = position;
    Changed(c, Change::Progress);
}

void Dialog::SetTimer(int timerId, int ms) {
    host_.SetTimer(*this, timerId, ms);
}

void Dialog::KillTimer(int timerId) {
    host_.KillTimer(*this, timerId);
}

}  // namespace zaverin::platform
