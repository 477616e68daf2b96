// The transfer characteristic's presenter: the words of its plot and the labellers of its numbers
// in the run's language, for the window, the clipboard, PNG and SVG alike (zaverin-plot draws
// with it too).
#pragma once

#include "transfer/transfer_plot.h"

namespace zaverin {

// "Частота" under the frequency axis; "0.3*Fr", "0.5*Fr", "Fr", "2*Fr" at its lines; the gains
// to a tenth; the marks' frequencies in kHz to a hundredth ("Fmin = 60.00 кГц").
TransferPlotTexts TransferPlotLabels();

}  // namespace zaverin
