// The waveforms of one operating point (analysis/waveforms.h) for the user: a CSV table, and a
// chart of two panels over one period — the currents (ILr, ILm, a secondary's) above, the
// voltages (UCr, the switch node) below — with the dead times shaded and the turn-off instants
// marked; painted by the charts' one routine onto the window, a PNG or an SVG.
#pragma once

#include <ostream>
#include <string_view>

#include "analysis/waveforms.h"
#include "chart/chart.h"
#include "chart/plot_mapping.h"
#include "platform/host.h"
#include "platform/painter.h"

namespace zaverin {

// "t_us,ILr_A,ILm_A,UCr_V,Unode_V,Isec_A,gate" and a line per sample, numbers in the "C" locale
// (microseconds, amperes, volts), the gate as H (high side on), L (low side on) or D (dead time).
void WriteWaveformCsv(std::ostream& out, const analysis::PointWaveforms& waves);

// The chart for a drawing area of areaW x areaH plot units; without waveforms, the sentence that
// there are none.
Chart BuildWaveformChart(const analysis::PointWaveforms& waves, int areaW, int areaH,
                         const MeasureText& measure);

void PaintWaveforms(platform::Painter& painter, const analysis::PointWaveforms& waves,
                    PixelSize area, platform::PointF origin = {});

platform::Drawing WaveformDrawing(const analysis::PointWaveforms& waves, PixelSize area);

// The kind of file a name asks for by its extension (case ignored).
enum class WaveformFile { Csv, Svg, Png, Unknown };
WaveformFile WaveformFileOf(std::string_view name);

}  // namespace zaverin
