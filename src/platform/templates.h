// What a dialog and a menu are made of, as data: the program gives one table per dialog, read by
// the window layer (which builds the controls) and by every backend (which places them).
// Sizes and places are in dialog units; the backend converts them with the dialog font.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zaverin::platform {

// The commands of the default button (and Enter) and of the cancel button (and Escape and the
// close box); also the answers of a message box and the results of a modal dialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// The commands of Ctrl+F (find) and F3 (find the next occurrence), as the classic framework
// numbers them; a window without them in its message map ignores the keys.
inline constexpr int kIdFind = 57636;
inline constexpr int kIdFindNext = 57637;

// The number of a control that no code addresses (labels, group boxes).
inline constexpr int kNoId = -1;

enum class ControlKind {
    Static,       // a text label
    Edit,         // an edit field, single-line unless MultiLine
    PushButton,   // a command button
    CheckBox,     // an automatic check box
    RadioButton,  // an automatic radio button; a group starts at a button with Group
    ComboBox,     // a drop-down combo box with an edit field
    ListBox,
    GroupBox,  // a frame with a title; the controls inside are its siblings, not its children
    Picture,   // shows a picture resource scaled to its rectangle
    Icon,      // shows an icon resource
    Progress,  // a progress bar from 0 to kProgressMax
};

// The full bar of a Progress control.
inline constexpr int kProgressMax = 1000;

// Style flags of a control.
namespace style {
inline constexpr std::uint32_t kDefault = 1u << 0;      // the default push button
inline constexpr std::uint32_t kGroup = 1u << 1;        // starts a radio group
inline constexpr std::uint32_t kTabStop = 1u << 2;      // reached with the Tab key
inline constexpr std::uint32_t kSorted = 1u << 3;       // list keeps its entries sorted
inline constexpr std::uint32_t kReadOnly = 1u << 4;     // edit cannot be typed into
inline constexpr std::uint32_t kMultiLine = 1u << 5;    // edit or button text on several lines
inline constexpr std::uint32_t kCentre = 1u << 6;       // text centred horizontally
inline constexpr std::uint32_t kRight = 1u << 7;        // text aligned right
inline constexpr std::uint32_t kVScroll = 1u << 8;      // vertical scroll bar
inline constexpr std::uint32_t kAutoHScroll = 1u << 9;  // edit scrolls horizontally
inline constexpr std::uint32_t kNotify = 1u << 10;      // list reports selection changes
inline constexpr std::uint32_t kNoIntegralHeight = 1u << 11;  // list keeps its exact height
inline constexpr std::uint32_t kSunken = 1u << 12;            // sunken client edge
inline constexpr std::uint32_t kVCentre = 1u << 13;           // text centred vertically
}  // namespace style

// Style flags of a dialog window.
namespace window_style {
inline constexpr std::uint32_t kSysMenu = 1u << 0;      // system menu and close box
inline constexpr std::uint32_t kMinimizeBox = 1u << 1;  // can be minimised
inline constexpr std::uint32_t kModalFrame = 1u << 2;   // fixed size
inline constexpr std::uint32_t kAppWindow = 1u << 3;    // shown on the task bar
inline constexpr std::uint32_t kSizeBox = 1u << 4;      // can be resized: the dialog lays out its
                                                        // controls for the size (Notify::Size)
}  // namespace window_style

// A rectangle in dialog units: top-left corner and size.
struct DluRect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct ControlTemplate {
    int id = -1;
    ControlKind kind = ControlKind::Static;
    std::string_view text;  // UTF-8
    DluRect rect;
    std::uint32_t style = 0;
    int resource = 0;  // picture or icon number of a Picture or Icon control
};

struct DialogTemplate {
    int id = 0;
    std::string_view caption;
    int cx = 0, cy = 0;  // client area in dialog units
    std::string_view fontFace;
    int pointSize = 8;
    std::uint32_t windowStyle = 0;
    int menu = 0;                               // 0: none
    std::span<const ControlTemplate> controls;  // in creation order
    std::span<const int> tabOrder;              // ids of the tab stops, in keyboard order
    // A window with kSizeBox: the smallest client area it lays its controls out for (0: the size
    // above). Below it the window shows a part of that area and scrolls.
    int minCx = 0, minCy = 0;
};

struct MenuItem {
    int command = 0;
    std::string_view text;
};

// A menu bar of commands without drop-down menus.
struct MenuTemplate {
    int id = 0;
    std::span<const MenuItem> items;
};

}  // namespace zaverin::platform
