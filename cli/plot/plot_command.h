// zaverin-cli plot: the transfer characteristic of a calculation as a picture file, drawn by the
// same routine as the plot window.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "analysis/waveforms.h"
#include "calc/design.h"
#include "chart/plot_mapping.h"

namespace zaverin::cli {

// A picture size "WxH" in pixels, each from 1 to 10000; nullopt for anything else.
std::optional<PixelSize> ParsePictureSize(std::string_view text);

// Writes the plot of `numbers` (the main window's results().plot after its calculation) to
// `outputFile`, found from the current folder: SVG or PNG by its extension, letter case ignored,
// replacing the file in one step. `size` is "WxH" in pixels; empty gives the plot window's
// drawing area at 96 dpi. The drawing needs no display. Returns 0 when the file was written, 2
// for a bad name or size or a file that cannot be written, with the reason on `err`.
int RunPlotCommand(const PlotNumbers& numbers, const std::string& outputFile,
                   const std::string& size, std::ostream& err);

// zaverin-cli check --waveform: the waveforms of a point as a picture (SVG or PNG by the name's
// extension) of the size the check window's plot has at its designed size, 96 dpi.
int RunWaveformPlot(const analysis::PointWaveforms& waves, const std::string& outputFile,
                    std::ostream& err);

}  // namespace zaverin::cli
