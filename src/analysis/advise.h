// The core adviser: the designed calculation and the check of the current design with each core of
// the database in turn, as the main window would run them with that core (and its material)
// selected, and the figures to rank the cores by. Numbers only: the adviser's presenter
// (ui/advise_presenter.h) words and formats the rows.
//
// The cores are independent of one another, so they are computed on a pool of threads; each row
// depends on its core alone, so the rows (and any ranking of them) are the same whatever the
// number of threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "analysis/check.h"
#include "calc/design.h"
#include "calc/records.h"

namespace zaverin::analysis {

// Why a core is not feasible: the first condition it fails, in the order they are tested.
enum class AdviseReason {
    None,             // feasible
    NoMaterial,       // its name names no material of the list whose file can be used
    Stopped,          // the calculation stopped with its warning (the transistors' drop)
    NotANumber,       // the calculation gave results that are no numbers (no core data)
    Unreachable,      // no frequency delivers a point's load
    ZvsLost,          // a point switches hard
    FluxOver,         // a point's flux density is above Bm
    FillOver,         // the windings fill the window beyond ko
    ThermalRunaway,   // no temperature where the losses and the heat given off agree
    TemperatureOver,  // the hottest point is above the allowed temperature
    // With the check's tolerance corners: a point the nominal design reaches is not reached in a
    // corner, then a point switching at zero voltage in the nominal design switches hard in one.
    CornerUnreachable,
    CornerZvsLost,
};

// One core as the adviser computes it: the design's inputs with that core selected (its data
// filled in as the selection fills the core fields, `core` and `mater` set), its gap curve, its
// material's data (null: none usable) and the losses' data of its set and material.
struct AdviseCore {
    std::string name;
    int shape = 0;         // the shape radio it is listed under
    std::string material;  // the material its name names (empty: none of the list)
    DesignInputs inputs;
    double k1 = 0, k2 = 0;
    const MaterialData* materialData = nullptr;
    LossData losses;
};

struct AdviseRow {
    std::size_t index = 0;  // the core's place in the adviser's input
    bool computed = false;  // false only for a run cancelled before this core
    bool feasible = false;
    AdviseReason reason = AdviseReason::None;
    // The operating point the reason is about (its supply and load), or -1 for none.
    int reasonPoint = -1;
    SupplyLevel reasonSupply = SupplyLevel::Min;
    double reasonLoad = 0;
    // The calculation's messages in order (a corrected gap or AL, a replaced wire, the stopping
    // warning last), as caption and text.
    std::vector<std::pair<std::string, std::string>> messages;
    // The figures (NaN where the check could not give them).
    double fLow_Hz = 0, fHigh_Hz = 0;  // lowest and highest operating frequency of the check
    double P_transformer_W = 0;        // core + copper loss at the worst point
    double T_core_C = 0;               // at the hottest point
    double Ve_cm3 = 0;
    double eta = 0;       // at nominal supply and full load
    double B_peak_T = 0;  // the highest peak flux density of the points
    double N1 = 0, N2 = 0, kfill = 0;
    std::string zazor;  // the gap or AL the calculation ended with (corrected where it warned)
    bool lossesComputed = false;
};

// The figure to rank by: the smallest loss, temperature or volume first, or the highest
// efficiency.
enum class AdviseSort { Loss, Temperature, Volume, Eta };

struct AdviseRun {
    CheckOptions check;
    unsigned threads = 0;  // 0: every processor of the machine
    // Called after each core, from the thread that computed it, with the cores done and the total.
    std::function<void(std::size_t, std::size_t)> progress;
    // Set from another thread to stop: the cores not begun stay not computed.
    const std::atomic<bool>* cancel = nullptr;
};

// One core: its calculation from its inputs, then the check with its losses and, where the
// options ask for them, its tolerance corners.
AdviseRow AdviseOne(const AdviseCore& core, const WireTable& wires, const CheckOptions& options);

// Every core, in the order given (row i is core i).
std::vector<AdviseRow> Advise(std::span<const AdviseCore> cores, const WireTable& wires,
                              const AdviseRun& run);

// The rows ranked: the feasible first, then those that fail, each group by the figure (a figure
// that is not known last), then by the core's place in the input.
void RankRows(std::vector<AdviseRow>& rows, AdviseSort sort);

// The figure a row is ranked by for a sort, as a number where smaller ranks first.
double RankKey(const AdviseRow& row, AdviseSort sort);

}  // namespace zaverin::analysis
