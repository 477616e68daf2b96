// The vocabulary of the program's charts (the transfer characteristic and the check's gain plot):
// drawing primitives in plot units (0.1 mm, y upwards) and numbers only. A chart's builder lays
// them out from its numbers and the texts its presenter hands it; one paint routine draws them in
// order onto a window, an image or an SVG document (ui/chart_painting.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zaverin {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

struct PlotPoint {
    int x = 0, y = 0;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// y grows upwards, so top > bottom for a box with some height.
struct PlotRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PlotRect&, const PlotRect&) = default;
};

struct TextSize {
    int width = 0, height = 0;
};

// Width and height of a text in the label font, in plot units.
using MeasureText = std::function<TextSize(const std::string&)>;

// A solid pen: its width in plot units and its colour.
struct PenStyle {
    int width = 0;
    Rgb color;
    friend bool operator==(const PenStyle&, const PenStyle&) = default;
};

// The one font of the charts' labels.
struct LabelFont {
    const char* family;
    int height;  // cell height in plot units
    int weight;
};
inline constexpr LabelFont kLabelFont{"Arial", 35, 400};

// A fill of a box. A fill of the chart's whole region paints every pixel of the surface, so that
// no sliver of another colour stays where the region's size was rounded.
struct PlotFill {
    PlotRect rect;
    Rgb color;
};

// A straight line; one of odd width in pixels is centred on the pixels' middles, so that a level
// or upright line covers whole pixels instead of two half-tinted rows.
struct PlotLine {
    PenStyle pen;
    PlotPoint from, to;
};

// A line through points. `onPixelCentres` places it as PlotLine does; a curve of samples
// without it goes through the points as they map.
struct PlotPolyline {
    PenStyle pen;
    std::vector<PlotPoint> points;
    bool onPixelCentres = true;
};

enum class LabelAlign { centre, left };

// A one-line text in the label font, drawn from the box's top edge down; the box is as large as
// the text. Without a ground the text is drawn over what lies beneath.
struct PlotLabel {
    std::string text;
    PlotRect box;
    LabelAlign align = LabelAlign::centre;
    Rgb ink = kBlack;
    std::optional<Rgb> ground = kWhite;
};

using PlotPrimitive = std::variant<PlotFill, PlotLine, PlotPolyline, PlotLabel>;

// A chart as built: the region that the drawing surface shows exactly, and the primitives in
// drawing order.
struct Chart {
    PlotRect region;
    std::vector<PlotPrimitive> primitives;
};

}  // namespace zaverin
