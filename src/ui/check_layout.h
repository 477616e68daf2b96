// Where the check window's parts go for the size of its client area: at the designed size, the
// designed places; a larger window gives the extra width to the findings and the tables (two
// fifths) and to the plot and the losses under it (the rest), and the extra height to the
// findings and the plot (the losses keep their height); a
// smaller one, down to its smallest size, takes the room from the plot and the findings, never
// from the table. And the window's place on the desktop as the settings file keeps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/templates.h"

namespace zaverin {

struct CheckLayout {
    platform::Rect findingsLabel, findings, pointsLabel, columns, table, summary;
    platform::Rect cornersLabel, corners;  // the worst values over the tolerance corners
    platform::Rect gainLabel, plot, losses;
    platform::Rect close;
};

// The layout for a client area of `client` (pixels) with the dialog units of the window's font.
CheckLayout LayOutCheckWindow(const platform::Rect& client, const platform::DialogUnits& units);

// A control of the row under the table (the own values): its designed place, moved down by the
// window's extra height.
platform::Rect BottomRowPlace(const platform::DluRect& designed, const platform::Rect& client,
                              const platform::DialogUnits& units);

// Where a window of width x height pixels opens beside the main window `owner` (both as the host
// places windows) within the screen's area: on the owner's right where that side has room for
// it, else on its left, its top at the owner's top (raised where its bottom would leave the
// screen); nothing where neither side has room.
std::optional<platform::Rect> PlaceBeside(const platform::Rect& owner, int width, int height,
                                          const platform::Rect& screen);

// A window's place "left top width height", as the settings file keeps it, and back; nothing for
// a text of another form or a size that is not positive.
std::string PlacementText(const platform::Rect& placement);
std::optional<platform::Rect> ParsePlacement(std::string_view text);

}  // namespace zaverin
