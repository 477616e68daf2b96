// The converter calculation: from the texts of one design to its result texts.
#pragma once

#include <string>

#include "calc/design.h"
#include "calc/records.h"

namespace zaverin {

// What the calculation needs of the window that runs it.
struct CalcPort {
    virtual ~CalcPort() = default;
    // A modal message box with an OK button ("Внимание!" caption for every warning).
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    // Called just before the drop warning stops the run: the window pushes its set.
    virtual void PushBeforeStop() {}
};

enum class CalcOutcome { Completed, StoppedByDrop };

// At most this many corrections of the typed gap or AL in one run; a design whose check does not
// settle (degenerate inputs) then shows the results of its last pass.
inline constexpr int kMaxGapCorrections = 20;

// Runs one calculation between the window's pull and push: converts the input texts (commas
// become points in them), empties and fills every result text, writes back the derived duty cycle
// or dead time, the computed transistor drop, a corrected gap or AL and the standard wire
// diameters, shows its messages in order through the port, and fills out.plot. k1 and k2 are the
// selected core's gap curve (0 when it has none).
CalcOutcome RunCalculation(DesignInputs& in, DesignResults& out, double k1, double k2,
                           const MaterialData& material, const WireTable& wires, CalcPort& port);

}  // namespace zaverin
