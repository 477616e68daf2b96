#include "ui/plot_painting.h"

#include <algorithm>

#include "transfer/mark_labels.h"
#include "ui/transfer_plot_labels.h"

namespace zaverin {

platform::Pen PlotPenFor(PlotPen pen, double k) {
    return PlotPenFor(StyleOf(pen), k);
}

TransferPlot PaintTransferPlot(platform::Painter& painter, const PlotNumbers& numbers,
                               PixelSize area, double k, platform::PointF origin) {
    area = {std::max(0, area.width), std::max(0, area.height)};
    const MeasureText measure = LabelMeasure(painter, k);
    const PlotArea units = AreaInPlotUnits(area, k);
    TransferPlot plot =
        BuildTransferPlot(numbers, units.areaW, units.areaH, measure, TransferPlotLabels());
    PlaceMarkLabels(plot);
    PaintChart(painter, plot, area, k, origin);
    return plot;
}

platform::Drawing TransferPlotDrawing(const PlotNumbers& numbers, PixelSize area) {
    area = {std::max(0, area.width), std::max(0, area.height)};
    return {area.width, area.height, [numbers, area](platform::Painter& painter) {
                PaintTransferPlot(painter, numbers, area, PixelsPerPlotUnitOf(painter));
            }};
}

}  // namespace zaverin
