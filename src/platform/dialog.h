// The dialog of the window layer: built from a template, its controls known by resource number,
// its members exchanged with the controls, and every user event entering through one dispatch
// point that routes it to a handler member through the window's message map.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/control.h"
#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/painter.h"
#include "platform/templates.h"

namespace zaverin::platform {

class Dialog;

// --- Notifications and the message map ---------------------------------------------------------

// What a handler is bound to.
enum class Notify {
    Command,      // a button, check box or radio button clicked; a menu command; Enter, Escape,
                  // F1 and the close box as the commands they stand for
    EditChange,   // the user changed the text of an edit or of a combo box's edit field; also a
                  // program's change of a single-line edit's text outside an exchange
    SelChange,    // the user selected an entry of a combo or list box
    DoubleClick,  // the user double-clicked a list box
    Activate,     // the window was activated or deactivated (Event::active), id 0
    Paint,        // the window's own painting (Event::painter), id 0
    ContextMenu,  // the user asked for the window's context menu (right click), id 0
    Size,         // the client area took another size (Event::area), id 0: a window with
                  // kSizeBox lays its controls out for it
    ClientClick,  // a left click on the window's own client area, not on a control: the pixel
                  // clicked is Event::area's top-left corner, id 0
    Timer,        // a timer the window set (Dialog::SetTimer) has elapsed; id: the timer's number
};

struct Event {
    Notify what = Notify::Command;
    int id = 0;
    bool active = false;         // Activate
    Painter* painter = nullptr;  // Paint
    std::optional<Rect> area;    // Paint: the part to repaint, none for all; Size: the client area
};

// One row of a window's message map: the notification, the control or command number (ignored
// for Activate and Paint), and the handler member.
template <class D>
struct MapEntry {
    using Plain = void (D::*)();
    using WithEvent = void (D::*)(const Event&);

    MapEntry(Notify w, int i, Plain h) : what(w), id(i), handler(h) {}
    MapEntry(Notify w, int i, WithEvent h) : what(w), id(i), handler(h) {}

    Notify what;
    int id;
    std::variant<Plain, WithEvent> handler;
};

// --- User input ---------------------------------------------------------------------------------

// Find is Ctrl+F.
enum class KeyCode { Enter, Escape, F1, F3, Find };

enum class Input {
    Type,         // the whole new text of an edit or a combo box's edit field (text)
    Click,        // a button, check box or radio button
    Select,       // an entry (index) of a combo or list box
    DoubleClick,  // an entry (index) of a list box
    Command,      // a menu command (id)
    Key,          // Enter, Escape, F1, F3 or Ctrl+F (key)
    Activate,     // the window activated (active = true) or deactivated
    CloseBox,     // the window's close box
    Paint,        // the window must paint itself (painter, area)
    Focus,        // the keyboard focus moved to a control (id); no notification
    ContextMenu,  // a right click in the window
    Size,         // the client area's new size (area), as the backend lays it out
    ClientClick,  // a left click on the client area (area: the pixel, 1 x 1)
    Timer,        // a timer of the window elapsed (id)
};

struct UserInput {
    Input kind = Input::Command;
    int id = 0;
    std::string text;
    int index = -1;
    KeyCode key = KeyCode::Enter;
    bool active = false;
    Painter* painter = nullptr;
    std::optional<Rect> area;
};

// --- Handles bound to controls ------------------------------------------------------------------

// A control member of a window, bound to its control by the exchange (DataExchange::Control).
// Using an unbound handle throws std::logic_error.
class ControlHandle {
  public:
    ControlHandle() = default;
    bool bound() const { return dialog_ != nullptr; }
    int id() const { return id_; }

    std::string GetWindowText() const;
    void SetWindowText(std::string_view text);
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void SetFocus();

  protected:
    friend class Dialog;
    friend class DataExchange;
    Dialog& dialog() const;
    Dialog* dialog_ = nullptr;
    int id_ = 0;
};

// Combo and list boxes. Indexes outside the list: SetCurSel clears the selection (and a combo
// box's edit field) and returns -1; GetText gives an empty text.
class ListHandle : public ControlHandle {
  public:
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int AddString(std::string_view text);
    // Adds the entries as AddString would one after the other, in one step.
    void AddStrings(std::vector<std::string> texts);
    void ResetContent();
    std::string GetText(int index) const;
    // A list box's tab stops, in dialog units from its left edge.
    void SetTabStops(std::vector<int> stops);
    // Selects the first entry beginning with text, ignoring case, searching after start and
    // wrapping (start -1: from the first entry); returns its index, or -1 with the selection
    // unchanged.
    int SelectString(int start, std::string_view text);
    // The same search without selecting.
    int FindString(int start, std::string_view text) const;
};

class ComboBox : public ListHandle {
  public:
    std::string GetLBText(int index) const { return GetText(index); }
};

class ListBox : public ListHandle {};

// --- The exchange
// ----------------------------------------------------------------------------------

// Passed to DoDataExchange: copies members from the controls (fromControls) or into them.
class DataExchange {
  public:
    DataExchange(Dialog& dialog, bool fromControls) : dialog_(dialog), from_(fromControls) {}
    bool fromControls() const { return from_; }
    Dialog& dialog() const { return dialog_; }

    // The text of an edit, static, button or combo box's edit field.
    void Text(int id, std::string& value);
    // The zero-based position of the checked button of the radio group that starts at firstId,
    // -1 when none is checked. Into the controls: the button at that position is checked and the
    // others cleared; a value outside the group clears them all.
    void Radio(int firstId, int& value);
    // A check box: 0 clear, 1 ticked (into the controls any non-zero value ticks it).
    void Check(int id, int& value);
    // Binds a control member; the same in both directions. A list handle needs a combo or list
    // box (std::logic_error otherwise).
    void Control(int id, ControlHandle& handle);
    void Control(int id, ListHandle& handle);

  private:
    Dialog& dialog_;
    bool from_;
};

// --- Hints
// ------------------------------------------------------------------------------------------

struct HintSettings {
    bool active = true;
    int initialDelayMs = 500;         // before a hint shows
    int reshowDelayMs = 100;          // moving from one control to another while a hint shows
    int autoPopMs = 5000;             // how long a hint stays
    int maxWidthPx = -1;              // longer lines wrap; -1: no limit
    std::optional<Color> background;  // none: the system's colour
};

struct Hint {
    int controlId = 0;
    std::string text;  // "\n" starts a new line
};

// A hint of a part of the window's own painting (a table's heading, say), in pixels of the client
// area, as a tool given by a rectangle rather than a control.
struct AreaHint {
    Rect area;
    std::string text;  // "\n" starts a new line
};

// The hint control of a window: settings and the hint of each registered control.
class ToolTipControl {
  public:
    enum class Delay { Initial, Reshow, AutoPop };

    void Activate(bool active);
    void SetDelayTime(Delay which, int ms);
    void SetMaxTipWidth(int px);
    void SetTipBkColor(Color color);
    void AddTool(int controlId, std::string text);

    const HintSettings& settings() const { return settings_; }
    const std::vector<Hint>& tools() const { return tools_; }
    // The hint of a control; empty when it has none.
    std::string_view TextFor(int controlId) const;

    // The hints of parts of the window's own painting, all at once (the window knows them when it
    // has painted); they replace those set before. The backend asks for the one under the
    // pointer when a hint is due, so setting them repaints nothing.
    void SetAreaTools(std::vector<AreaHint> tools);
    const std::vector<AreaHint>& areaTools() const { return areaTools_; }
    // The hint of the painted part at pixel (x, y) of the client area; empty where there is none
    // (or hints are not active). The last one set wins where areas overlap.
    std::string_view TextAt(int x, int y) const;

  private:
    friend class Dialog;
    explicit ToolTipControl(Dialog& owner) : owner_(owner) {}
    void Changed();

    Dialog& owner_;
    HintSettings settings_;
    std::vector<Hint> tools_;
    std::vector<AreaHint> areaTools_;
};

// --- The dialog
// ---------------------------------------------------------------------------------------

class Dialog {
  public:
    // Builds the controls from the template of that number among the resources the program
    // handed over (std::invalid_argument for a number that is not one of its dialogs).
    Dialog(Host& host, int templateId);
    Dialog(Host& host, const DialogTemplate& tmpl);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Running. DoModal runs the dialog through the host. Create runs OnInitDialog and then puts
    // the focus on the first enabled tab stop when it returns true; it returns false when the
    // dialog ended meanwhile. An error raised by OnInitDialog is reported and the dialog goes on.
    int DoModal();
    // Runs the dialog through the host as a modeless window (Host::ShowModeless).
    bool ShowModeless();
    bool Create();
    void EndDialog(int result);
    bool created() const { return created_; }
    bool ended() const { return ended_; }
    int result() const { return result_; }

    Host& GetHost() const { return host_; }
    int MessageBox(std::string_view text, std::string_view caption,
                   MessageButtons buttons = MessageButtons::Ok);

    // The template and the controls.
    const DialogTemplate& Template() const { return tmpl_; }
    int TemplateId() const { return tmpl_.id; }
    const std::vector<Control>& Controls() const { return controls_; }
    const Control* GetDlgItem(int id) const;  // nullptr when the dialog has no such control
    const Control& Item(int id) const;        // std::out_of_range when it has none
    // The buttons of the radio group that starts at firstId, in position order.
    std::vector<int> RadioGroup(int firstId) const;

    // The window.
    const std::string& GetWindowText() const { return caption_; }
    void SetWindowText(std::string_view caption);
    void SetIcon(int iconId);
    int GetIcon() const { return icon_; }
    DialogUnits Units() const { return units_; }
    void SetUnits(const DialogUnits& units) { units_ = units; }  // set by the backend
    Rect MapDialogRect(const DluRect& r) const;
    void Invalidate();
    void InvalidateRect(const Rect& area);
    void GotoDlgCtrl(int id);  // moves the focus
    int GetFocus() const { return focus_; }
    // The client area in pixels, {0, 0, width, height}: the template's size until the backend
    // reports another (Input::Size) for a window that can be resized.
    Rect GetClientRect() const;
    // Moves a control to a rectangle in pixels of the client area, as a window that can be
    // resized lays out its controls; the view follows.
    void MoveWindow(int id, const Rect& rect);
    // Where a control is, in pixels of the client area: where MoveWindow put it, else its
    // template's rectangle.
    Rect ControlRect(int id) const;
    Rect ControlRect(const Control& control) const;

    // Control operations by number.
    void SetDlgItemText(int id, std::string_view text);
    std::string GetDlgItemText(int id) const;
    void EnableWindow(int id, bool enable);
    bool IsWindowEnabled(int id) const;
    // Check boxes and radio buttons; other controls are left alone and read as 0.
    void CheckDlgButton(int id, int state);
    int IsDlgButtonChecked(int id) const;
    // Combo and list boxes (std::logic_error for another kind of control).
    int ListGetCount(int id) const;
    int ListGetCurSel(int id) const;
    int ListSetCurSel(int id, int index);
    int ListAddString(int id, std::string_view text);
    void ListAddStrings(int id, std::vector<std::string> texts);
    void ListResetContent(int id);
    std::string ListGetText(int id, int index) const;
    int ListSelectString(int id, int start, std::string_view text);
    int ListFindString(int id, int start, std::string_view text) const;
    void ListSetTabStops(int id, std::vector<int> stops);
    // Edits: selects the bytes from start to end of the text (UTF-8 offsets, clamped to the text)
    // and brings them into view; start == end puts the caret there.
    void SetSel(int id, std::size_t start, std::size_t end);
    std::pair<std::size_t, std::size_t> GetSel(int id) const;
    // Progress bars: the position, 0 to kProgressMax (clamped).
    void SetProgress(int id, int position);

    // Timers: the host sends Notify::Timer with the timer's id every `ms` milliseconds until it
    // is killed or the dialog ends. A host without an event loop sends none (tests send them).
    void SetTimer(int timerId, int ms);
    void KillTimer(int timerId);

    // The exchange: DoDataExchange runs with notifications suppressed. Always returns true.
    bool UpdateData(bool fromControls = true);
    bool InExchange() const { return exchangeDepth_ > 0; }

    ToolTipControl& Hints() { return hints_; }
    const ToolTipControl& Hints() const { return hints_; }

    // The one entry point of user events. An exception derived from std::exception that a
    // handler raises is caught here and reported through the host as one error box; the
    // command stops there and the window goes on. Input on a disabled control, typing into a
    // read-only edit and anything after the dialog has ended are ignored.
    void Dispatch(const UserInput& input);

    // Shorthands for Dispatch.
    void Type(int id, std::string text);           // the whole new text
    void TypeKeys(int id, std::string_view keys);  // one character at a time, appended
    void Click(int id);
    void Select(int id, int index);
    void DoubleClick(int id, int index);
    void Command(int id);
    void Key(KeyCode key);
    void Activate(bool active);
    void CloseBox();
    void Paint(Painter& painter, const std::optional<Rect>& area = std::nullopt);
    void Focus(int id);
    void ContextMenu();
    void Size(int width, int height);
    void ClientClick(int x, int y);
    void Timer(int timerId);

    // The backend's window; changes of the model are reported to it.
    void SetView(DialogView* view) { view_ = view; }
    DialogView* view() const { return view_; }

  protected:
    virtual void DoDataExchange(DataExchange& dx);
    // Default: shows the members in the controls; true puts the focus on the first tab stop.
    virtual bool OnInitDialog();
    // Command 1 without a handler in the map: takes the members from the controls and ends with
    // kIdOk. Command 2 without a handler: ends with kIdCancel.
    virtual void OnOK();
    virtual void OnCancel();

    // Sets the message map; called by the window's constructor.
    template <class D>
    void SetMessageMap(std::initializer_list<MapEntry<D>> entries) {
        SetMessageMap(std::span<const MapEntry<D>>(entries.begin(), entries.size()));
    }
    template <class D>
    void SetMessageMap(std::span<const MapEntry<D>> entries) {
        static_assert(std::is_base_of_v<Dialog, D>);
        routes_.clear();
        D* self = static_cast<D*>(this);
        for (const MapEntry<D>& e : entries) {
            std::function<void(const Event&)> call;
            if (auto* plain = std::get_if<typename MapEntry<D>::Plain>(&e.handler)) {
                auto fn = *plain;
                call = [self, fn](const Event&) { (self->*fn)(); };
            } else {
                auto fn = std::get<typename MapEntry<D>::WithEvent>(e.handler);
                call = [self, fn](const Event& ev) { (self->*fn)(ev); };
            }
            routes_.push_back({e.what, e.id, std::move(call)});
        }
    }

  private:
    friend class ControlHandle;
    friend class ListHandle;
    friend class DataExchange;
    friend class ToolTipControl;

    struct RouteEntry {
        Notify what;
        int id;
        std::function<void(const Event&)> handler;
    };

    Control& MutableItem(int id);
    Control& ListItem(int id);
    const Control& ListItem(int id) const;
    void SetControlText(Control& c, std::string_view text);
    void SetControlCheck(Control& c, bool checked);
    void SetListSelection(Control& c, int index);
    void Changed(const Control& c, Change change, int index = -1);
    void CheckInGroup(const Control& clicked);

    void Apply(const UserInput& input);
    void EnterKey();
    // Routes a notification to its handler; the defaults of commands 1 and 2 apply when the map
    // has none. Returns whether anything handled it.
    bool Route(const Event& event);
    void NotifyHandlers(Notify what, int id);

    Host& host_;
    const DialogTemplate& tmpl_;
    std::vector<Control> controls_;
    std::vector<RouteEntry> routes_;
    ToolTipControl hints_;
    DialogView* view_ = nullptr;
    std::string caption_;
    int icon_ = 0;
    DialogUnits units_;
    int focus_ = 0;
    std::optional<Rect> clientRect_;  // reported by the backend; none: the template's
    int exchangeDepth_ = 0;
    bool created_ = false;
    bool ended_ = false;
    int result_ = 0;
};

}  // namespace zaverin::platform
