// Core loss from the material's loss table: a power law between neighbouring points, first along
// frequency, then along flux density, extended with the end segments outside the table.
#pragma once

#include "calc/records.h"

namespace zaverin {

struct CoreLossResult {
    // False when the table has fewer than two frequency or two flux density points: there is no
    // segment to interpolate on, and the loss is not shown.
    bool valid = false;
    double Pv = 0;     // specific loss, mW/cm^3
    double Pcore = 0;  // loss of the core, W
};

// f in kHz, B (amplitude) in T, Ve in cm^3.
CoreLossResult CoreLoss(const MaterialData& material, double f, double B, double Ve);

}  // namespace zaverin
