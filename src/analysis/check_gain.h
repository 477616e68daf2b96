// The numbers of the check's gain plot: the exact gain at full and at light load over the
// transfer characteristic's frequency range, the zero-voltage-switching boundary and the
// operating points, sampled once per check (ui/check_plot.h lays them out as a chart).
#pragma once

#include <vector>

#include "analysis/check.h"

namespace zaverin::analysis {

struct ExactGainPoint {
    double f_Hz = 0;
    bool ok = false;
    double M = 0;
};

struct OperatingMark {
    double f_Hz = 0, M = 0;
    SupplyLevel supply = SupplyLevel::Min;
    double load = 0;
    std::size_t row = 0;  // its place among the check's points (the table's row)
};

// What the plot shows, all numbers: sampled once per calculation, drawn at any size.
struct CheckGainData {
    SiFha fha;  // the transfer characteristic's numbers (its curve, its controller mark)
    double fFrom_Hz = 0, fTo_Hz = 0;    // 0.3 Fr to 2 Fr, as the transfer characteristic
    std::vector<ExactGainPoint> full;   // minimum supply, 100 % load
    std::vector<ExactGainPoint> light;  // minimum supply, the lightest load of the list
    double lightLoad = 0;               // 0: the list has no load below 100 %
    bool zvsBoundaryFound = false;
    double zvs_boundary_Hz = 0;  // minimum supply, full load
    std::vector<OperatingMark> points;
    // The operating frequencies over the tolerance corners, where they were computed (set from
    // the corners' report by whoever computed them).
    bool cornerRangeFound = false;
    double cornerLow_Hz = 0, cornerHigh_Hz = 0;
};

// Samples the exact gain curves (log-spaced, `samples` each) of a finished check.
CheckGainData SampleCheckGain(const SiDesign& design, const SiFha& fha, const CheckReport& report,
                              const CheckOptions& options, int samples = 161);

}  // namespace zaverin::analysis
