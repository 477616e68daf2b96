/*
 * Lays out the check window's controls for a given client size, and keeps the window's desktop
 * place as text. LayOutCheckWindow maps each designed dialog-unit rectangle to pixels and works
 * out how far the client area exceeds the designed one. It then moves or stretches every control
 * by shares of that excess. BottomRowPlace gives a control passed in the same vertical shift, and
 * PlaceBeside picks a spot next to an owner window.
 */
#include "ui/check_layout.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "templates.h"

namespace zaverin {

namespace {

using platform::Rect;

// The designed places, in dialog units of the window's 692 x 438 template.
constexpr res::DluRect kClientDlu{0, 0, 692, 438};
// The left column spans x 7 to 455, and the column picker ends on that edge too; the right column
// spans 463 to 685.
constexpr res::DluRect kFindingsLabelDlu{7, 54, 448, 8};
constexpr res::DluRect kFindingsDlu{7, 64, 448, 60};
constexpr res::DluRect kPointsLabelDlu{7, 130, 312, 8};
constexpr res::DluRect kColumnsDlu{323, 127, 132, 12};
constexpr res::DluRect kTableDlu{7, 140, 448, 150};
constexpr res::DluRect kSummaryDlu{7, 294, 448, 20};
constexpr res::DluRect kCornersLabelDlu{7, 318, 448, 8};
constexpr res::DluRect kCornersDlu{7, 328, 448, 88};
constexpr res::DluRect kGainLabelDlu{463, 9, 222, 16};
constexpr res::DluRect kPlotDlu{463, 26, 222, 266};
constexpr res::DluRect kLossesDlu{463, 296, 222, 90};
constexpr res::DluRect kCloseDlu{635, 398, 50, 16};

Rect Moved(Rect r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

Rect Grown(Rect r, int dw, int dh) {
    return {r.left, r.top, r.right + dw, r.bottom + dh};
}

}  // namespace

CheckLayout LayOutCheckWindow(const Rect& client, const platform::DialogUnits& units) {
    const auto at = [&units](const res::DluRect& r) { return platform::MapDialogRect(r, units); };
    // The designed client area in pixels under the same units, so dw and dh are zero at the
    // designed size.
    const Rect designed = at(kClientDlu);
    const int dw = client.Width() - designed.Width();
    const int dh = client.Height() - designed.Height();
    // The left column widens by two fifths of the extra width, and never narrows: the table
    // needs its columns. The findings take what height there is or is not.
    const int left = dw > 0 ? dw * 2 / 5 : 0;
    const int right = dw - left;
    CheckLayout layout;
    layout.findingsLabel = Grown(at(kFindingsLabelDlu), left, 0);
    // Only the findings and the plot take dh; every control below the findings moves down by it
    // and keeps its height.
    layout.findings = Grown(at(kFindingsDlu), left, dh);
    layout.pointsLabel = Moved(Grown(at(kPointsLabelDlu), left, 0), 0, dh);
    layout.columns = Moved(at(kColumnsDlu), left, dh);
    layout.table = Moved(Grown(at(kTableDlu), left, 0), 0, dh);
    layout.summary = Moved(Grown(at(kSummaryDlu), left, 0), 0, dh);
    layout.cornersLabel = Moved(Grown(at(kCornersLabelDlu), left, 0), 0, dh);
    layout.corners = Moved(Grown(at(kCornersDlu), left, 0), 0, dh);
    // The right column moves right by the left column's gain and widens by its own share, so its
    // right edge follows the window's by dw.
    layout.gainLabel = Moved(Grown(at(kGainLabelDlu), right, 0), left, 0);
    layout.plot = Moved(Grown(at(kPlotDlu), right, dh), left, 0);
    layout.losses = Moved(Grown(at(kLossesDlu), right, 0), left, dh);
    // Pinned to the bottom-right corner: it moves by the whole excess and never resizes.
    layout.close = Moved(at(kCloseDlu), dw, dh);
    return layout;
}

platform::Rect BottomRowPlace(const platform::DluRect& designed, const Rect& client,
                              const platform::DialogUnits& units) {
    const Rect whole = platform::MapDialogRect(kClientDlu, units);
    return Moved(platform::MapDialogRect(designed, units), 0, client.Height() - whole.Height());
}

std::optional<Rect> PlaceBeside(const Rect& owner, int width, int height, const Rect& screen) {
    // Between the two windows: room for both frames the desktop draws, and a little air.
    constexpr int kGap = 12;
    int left = 0;
    if (owner.right + kGap + width <= screen.right) {
        left = owner.right + kGap;
    } else if (owner.left - kGap - width >= screen.left) {
        left = owner.left - kGap - width;
    } else {
        return std::nullopt;
    }
    // For example, owner top 900, screen bottom 1040 and height 300 give min(900, 740) = 740. A
    // window taller than the screen is held at screen.top and overhangs the bottom.
    const int top = std::max(screen.top, std::min(owner.top, screen.bottom - height));
    return Rect{left, top, left + width, top + height};
}

std::string PlacementText(const Rect& p) {
    return std::to_string(p.left) + " " + std::to_string(p.top) + " " + std::to_string(p.Width()) +
           " " + std::to_string(p.Height());
}

std::optional<Rect> ParsePlacement(std::string_view text) {
    std::vector<int> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at != end) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        int n = 0;
        const auto [next, ec] = std::from_chars(at, end, n);
        // A number must end at a space or at the text's end, so "10x" or "10,20" refuses the whole
        // text.
        if (ec != std::errc() || (next != end && *next != ' ')) return std::nullopt;
        numbers.push_back(n);
        at = next;
    }
    // A size beyond any screen is no size a window was closed with.
    constexpr int kLargest = 100000;
    // Exactly four numbers are needed, and these bounds keep left plus width and top plus height
    // within 200000.
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0 || numbers[2] > kLargest ||
        numbers[3] > kLargest || numbers[0] < -kLargest || numbers[0] > kLargest ||
        numbers[1] < -kLargest || numbers[1] > kLargest) {
        return std::nullopt;
    }
    return Rect{numbers[0], numbers[1], numbers[0] + numbers[2], numbers[1] + numbers[3]};
}

}  // namespace zaverin
