// Resource numbers of the program: dialogs, the menu and its commands, the icon, the pictures
// and every control that the program's code addresses. Controls are known by these numbers in
// the dialog templates, the exchange, the message maps and the hints.
#pragma once

#include "ids/control_ids.h"
#include "platform/templates.h"

namespace zaverin::res {

// The window layer's template vocabulary, by the names the program's tables and windows use: a
// control that no code addresses (labels, group boxes), the commands of OK and Cancel, and the
// parts of a template.
using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::DluRect;
using platform::kIdCancel;
using platform::kIdOk;
using platform::kNoId;
using platform::MenuItem;
using platform::MenuTemplate;
namespace style = platform::style;
namespace window_style = platform::window_style;

// The check window's default button, "Применить".
inline constexpr int kBtnCheckApply = kIdOk;
// The core adviser's default button, "Пересчитать".
inline constexpr int kBtnAdviseRun = kIdOk;

}  // namespace zaverin::res
