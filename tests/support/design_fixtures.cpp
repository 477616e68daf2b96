/*
 * Builds the designs the tests start from by running the calculation itself on fixed inputs.
 * Calculate runs RunCalculation with a silent port and returns the material with the numbers and
 * plot. ShippedReference loads the shipped core database, N87 Epcos material and wires, which the
 * two Compute functions feed into Calculate. The public accessors compute each design once and
 * share it.
 */
#include "support/design_fixtures.h"

#include <stdexcept>
#include <string>

#include "persist/keyed_text.h"
#include "refdata/core_database.h"
#include "refdata/materials.h"
#include "refdata/wire_table.h"
#include "support/reference_data.h"
#include "support/shipped_data.h"

namespace zaverin::testing {

CalculatedDesign Calculate(DesignInputs in, const MaterialData& material, const WireTable& wires,
                           double k1, double k2) {
    DesignResults out;
    SilentPort port;
    CalculatedDesign design;
    design.material = material;
    // Numbers and plot are copied only when the run completes; otherwise they keep their defaults,
    // so callers must check numbers.computed.
    if (RunCalculation(in, out, k1, k2, material, wires, port) == CalcOutcome::Completed) {
        design.numbers = out.numbers;
        design.plot = out.plot;
    }
    return design;
}

namespace {

// The shipped wires and the N87 Epcos material, read as the window reads them.
struct ShippedReference {
    MemoryFileSystem files = ShippedData();
    KeyedText cores;
    MaterialData material;
    WireTable wires;

    ShippedReference() {
        std::string mater = "N87 Epcos";
        // A missing core database or material throws; a missing wire table is not checked here.
        if (!LoadCoreDatabase(files, cores) || !LoadMaterial(files, mater, material)) {
            throw std::runtime_error("the shipped data lack the core database or N87 Epcos");
        }
        wires = LoadWireTable(files).table;
    }
};

CalculatedDesign ComputeShippedDefault() {
    const ShippedReference shipped;
    const CoreValues core = ReadCoreValues(shipped.cores, "E 40/16/12 N87 Epcos");
    DesignInputs in;
    in.core = core.record.name;
    in.Ae = core.record.Ae;
    in.An = core.record.An;
    in.le = core.record.le;
    in.mu = core.record.mu;
    in.Ve = core.Ve;
    return Calculate(in, shipped.material, shipped.wires, core.record.k1, core.record.k2);
}

CalculatedDesign ComputeEarlierDefault() {
    const ShippedReference shipped;
    DesignInputs in;
    in.Ae = "149";
    in.An = "166";
    in.le = "77";
    in.mu = "1357";
    in.Ve = "11.473";
    // k1 and k2 stay at their defaults of 0, unlike the shipped design, which passes the core
    // record's values.
    return Calculate(in, N87(), shipped.wires);
}

}  // namespace

const CalculatedDesign& ShippedDefault() {
    // Computed on the first call; every later call returns the same object.
    static const CalculatedDesign design = ComputeShippedDefault();
    return design;
}

const CalculatedDesign& EarlierDefault() {
    static const CalculatedDesign design = ComputeEarlierDefault();
    return design;
}

// These figures are written into the code, not read from the data files at run time.
analysis::LossData ShippedDefaultLossData() {
    analysis::LossData data;
    data.spaceKnown = true;
    data.space = {21.0e-3, 8.05e-3, 75.3e-3};
    data.Rth_KW = 20;
    data.temperatureKnown = true;
    data.ct0 = 0.009808497074635;
    data.ct1 = 0.00014772943887100001;
    data.ct2 = 7.149209522667017e-07;
    return data;
}

}  // namespace zaverin::testing
