/*
 * Builds the example plot numbers and a label measurer that needs no screen.
 */
#include "support/plot_fixtures.h"

#include <string>

namespace zaverin::testing {

PlotNumbers ExamplePlot() {
    PlotNumbers n;
    n.kLlast = 5;
    n.Qmax = 0.5;
    n.fnMin = 0.6;
    n.fnMinFinal = 0.62;
    n.Mmin = 0.9;
    n.Fr = 100;
    return n;
}

MeasureText FixedWidthLabels(int perCharacter) {
    return [perCharacter](const std::string& text) {
        int chars = 0;
        for (unsigned char c : text) {
            // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so "µs" (3 bytes) counts as 2
            // characters.
            if ((c & 0xC0) != 0x80) ++chars;
        }
        return TextSize{perCharacter * chars, 35};
    };
}

}  // namespace zaverin::testing
