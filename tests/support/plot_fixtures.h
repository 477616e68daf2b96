// What the transfer characteristic's tests and benchmark draw: an example of the plot numbers and
// a label font measured without a screen.
#pragma once

#include "calc/design.h"
#include "transfer/transfer_plot.h"

namespace zaverin::testing {

// kL 5, Q 0.5, fn min 0.6 (0.62 in the final pass), M min 0.9, Fr 100 kHz.
PlotNumbers ExamplePlot();

// A label font of fixed width: `perCharacter` units per character (UTF-8 sequences counted as
// one), 35 high.
MeasureText FixedWidthLabels(int perCharacter = 20);

}  // namespace zaverin::testing
