// Where the labels of the plot's marks go: pure geometry in plot units, so that every target
// that draws the plot shows them in the same places.
#pragma once

#include <cstddef>
#include <vector>

#include "transfer/transfer_plot.h"

namespace zaverin {

// Moves the labels of the marks (the controller's frequency, Fmin, Fmax) where none covers the
// curve, another label or another mark, and each stays in the visible region. A label keeps its
// own place when it can; otherwise it takes a place near its mark (above or below a cross, on its
// right before its left; beside or above the controller's tick), the three chosen together so
// that they stray least. A label with no clear place keeps its own.
void PlaceMarkLabels(TransferPlot& plot);

// A place a label may take and how far it strays from where it belongs: the lower, the better.
struct LabelPlace {
    PlotRect box;
    int cost = 0;
};

// The one choice of a place per label (an index into each label's places) in which no two labels
// overlap, with the least cost in all; labels earlier in the list keep their cheaper places on a
// tie. Empty when there is none, or when the search gives up before finding one (many labels
// with many places each: it tries a bounded number of partial choices).
std::vector<std::size_t> ChooseLabelPlaces(const std::vector<std::vector<LabelPlace>>& places);

}  // namespace zaverin
