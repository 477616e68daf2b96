#include "ui/chart_painting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace zaverin {

namespace {

using platform::Color;
using platform::PointF;
using platform::RectF;

constexpr double kUnitLimit = 10'000'000;

bool IsPositiveFinite(double v) {
    return std::isfinite(v) && v > 0;
}

Color ToColor(Rgb c) {
    return {c.red, c.green, c.blue};
}

// A text extent in pixels as whole plot units, the way the surface converts sizes.
int PixelsToUnits(double pixels, double k) {
    if (!IsPositiveFinite(pixels) || !IsPositiveFinite(k)) return 0;
    return static_cast<int>(std::round(std::min(pixels / k, kUnitLimit)));
}

// Draws the primitives of one chart on a painter.
class PrimitivePainter {
  public:
    PrimitivePainter(platform::Painter& painter, const Chart& chart, PixelSize area, double k,
                     PointF origin)
        : painter_(painter),
          mapping_(chart, k),
          region_(chart.region),
          area_(area),
          k_(k),
          origin_(origin) {}

    void operator()(const PlotFill& fill) {
        if (fill.rect == region_) {
            // The region fills the surface exactly; painting the surface's whole pixels leaves
            // no sliver of another colour where the region's size was rounded.
            painter_.FillRect(
                {origin_.x, origin_.y, origin_.x + area_.width, origin_.y + area_.height},
                ToColor(fill.color));
            return;
        }
        painter_.FillRect(Box(fill.rect), ToColor(fill.color));
    }

    void operator()(const PlotLine& line) {
        const platform::Pen pen = PlotPenFor(line.pen, k_);
        const double shift = CentreShift(pen);
        painter_.Line(At(line.from, shift), At(line.to, shift), pen);
    }

    void operator()(const PlotPolyline& polyline) {
        const platform::Pen pen = PlotPenFor(polyline.pen, k_);
        const double shift = polyline.onPixelCentres ? CentreShift(pen) : 0.0;
        points_.clear();
        points_.reserve(polyline.points.size());
        for (const PlotPoint& p : polyline.points) points_.push_back(At(p, shift));
        painter_.Polyline(points_, pen);
    }

    void operator()(const PlotLabel& label) {
        std::optional<Color> ground;
        if (label.ground) ground = ToColor(*label.ground);
        painter_.TextInBox(Box(label.box), label.text,
                           label.align == LabelAlign::left ? platform::TextAlign::Left
                                                           : platform::TextAlign::Centre,
                           ToColor(label.ink), ground);
    }

  private:
    // A line of odd width is centred on the pixels' middles so that a level or upright line
    // covers whole pixels instead of two half-tinted rows.
    static double CentreShift(const platform::Pen& pen) {
        return std::fmod(pen.width, 2.0) == 1.0 ? 0.5 : 0.0;
    }

    // A point on whole pixels, moved by `shift` on both axes.
    PointF At(PlotPoint p, double shift) const {
        const PixelPoint px = mapping_.ToPixel(p);
        return {origin_.x + px.x + shift, origin_.y + px.y + shift};
    }

    RectF Box(const PlotRect& r) const {
        const PixelPoint topLeft = mapping_.ToPixel({r.left, r.top});
        const PixelPoint bottomRight = mapping_.ToPixel({r.right, r.bottom});
        return {origin_.x + topLeft.x, origin_.y + topLeft.y, origin_.x + bottomRight.x,
                origin_.y + bottomRight.y};
    }

    platform::Painter& painter_;
    SurfaceMapping mapping_;
    PlotRect region_;
    PixelSize area_;
    double k_;
    PointF origin_;
    std::vector<PointF> points_;
};

}  // namespace

platform::Pen PlotPenFor(const PenStyle& pen, double k) {
    const double pixels = PlotLengthInPixels(pen.width, k);
    return {std::max(1.0, std::round(std::min(pixels, kUnitLimit))), ToColor(pen.color)};
}

platform::FontSpec LabelFontFor(double k) {
    platform::FontSpec font;
    font.family = kLabelFont.family;
    font.cellHeight = PlotLengthInPixels(kLabelFont.height, k);
    font.weight = kLabelFont.weight;
    return font;
}

double PixelsPerPlotUnitOf(const platform::Painter& painter) {
    return PixelsPerPlotUnitAtDpi(painter.DotsPerInch());
}

MeasureText LabelMeasure(platform::Painter& painter, double k) {
    painter.SetFont(LabelFontFor(k));
    return [&painter, k](const std::string& text) {
        const platform::SizeF size = painter.MeasureText(text);
        return TextSize{PixelsToUnits(size.width, k), PixelsToUnits(size.height, k)};
    };
}

void PaintChart(platform::Painter& painter, const Chart& chart, PixelSize area, double k,
                platform::PointF origin) {
    area = {std::max(0, area.width), std::max(0, area.height)};
    PrimitivePainter draw(painter, chart, area, k, origin);
    for (const PlotPrimitive& primitive : chart.primitives) std::visit(draw, primitive);
}

}  // namespace zaverin
