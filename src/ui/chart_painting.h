// The one paint routine of the program's charts (chart/chart.h): the transfer characteristic and
// the check's gain plot are drawn by it onto any painter, so that a window, the clipboard's
// image, a PNG and an SVG all show the same picture.
#pragma once

#include "chart/chart.h"
#include "chart/plot_mapping.h"
#include "platform/painter.h"

namespace zaverin {

// A pen of a chart on a target of k pixels per plot unit. Like a solid pen of the classic drawing
// interface, its width is rounded to whole pixels and is never thinner than one pixel.
platform::Pen PlotPenFor(const PenStyle& pen, double k);

// The label font at k pixels per plot unit: "Arial" with a cell height of 3.5 mm.
platform::FontSpec LabelFontFor(double k);

// Pixels per plot unit on a painter's target, from its resolution.
double PixelsPerPlotUnitOf(const platform::Painter& painter);

// Sets the label font at k pixels per plot unit on the painter and returns the measure of texts
// in it, in whole plot units, for building a chart to be drawn there.
MeasureText LabelMeasure(platform::Painter& painter, double k);

// Draws the chart's primitives in order, at k pixels per plot unit, on a surface of `area` pixels
// whose top-left pixel, at `origin`, shows the top-left corner of the chart's region. The labels
// are drawn in the font the painter has (LabelMeasure sets it).
void PaintChart(platform::Painter& painter, const Chart& chart, PixelSize area, double k,
                platform::PointF origin = {});

}  // namespace zaverin
