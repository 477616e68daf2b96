#include "ui/transfer_plot_labels.h"

#include "calc/format.h"
#include "text/catalogue.h"

namespace zaverin {

TransferPlotTexts TransferPlotLabels() {
    TransferPlotTexts t;
    t.frequencyAxis = text::kPlotFrequencyAxis;
    // Whole multiples of Fr without a decimal, fractions to a tenth, Fr itself bare.
    t.frequencyTick = [](double fn) {
        if (fn == 1) return std::string("Fr");
        return FormatFixed(fn, fn < 1 ? 1 : 0) + "*Fr";
    };
    t.gainTick = [](double M) { return FormatFixed(M, 1); };
    t.controllerMark = [](double kHz) {
        return text::Fill(text::kPlotControllerMark, {FormatFixed(kHz, 2)});
    };
    t.fmin = [](double kHz) { return text::Fill(text::kPlotFmin, {FormatFixed(kHz, 2)}); };
    t.fmax = [](double kHz) { return text::Fill(text::kPlotFmax, {FormatFixed(kHz, 2)}); };
    return t;
}

}  // namespace zaverin
