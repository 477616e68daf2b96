// The transfer characteristic painted: it builds the plot for a drawing area with its
// presenter's labels and draws it with the charts' one paint routine (ui/chart_painting.h), so
// the window, the clipboard image, a PNG and an SVG all show the same picture.
#pragma once

#include "calc/design.h"
#include "chart/plot_mapping.h"
#include "platform/host.h"
#include "platform/painter.h"
#include "transfer/transfer_plot.h"
#include "ui/chart_painting.h"

namespace zaverin {

// A pen of the plot on a target of k pixels per plot unit (PlotPenFor of its style).
platform::Pen PlotPenFor(PlotPen pen, double k);

// Builds the plot of `numbers` for a drawing area of `area` pixels at k pixels per plot unit and
// draws it, in the order of its primitives, with the area's top-left corner at `origin`. Labels
// are the run's language's (ui/transfer_plot_labels.h), measured with the painter in the label
// font, and the marks' labels placed clear of the curve; the whole area is painted white first.
// Returns the plot that was drawn.
TransferPlot PaintTransferPlot(platform::Painter& painter, const PlotNumbers& numbers,
                               PixelSize area, double k, platform::PointF origin = {});

// The plot of `numbers` as a picture of `area` pixels, drawn at the resolution of the painter it
// is given (a window, an image, an SVG document).
platform::Drawing TransferPlotDrawing(const PlotNumbers& numbers, PixelSize area);

}  // namespace zaverin
