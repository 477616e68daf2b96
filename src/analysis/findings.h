// The findings of the check as codes and numbers: what was found and the quantities it is about,
// in SI units. No words: the check's presenter (ui/check_presenter.h) says each finding.
#pragma once

#include <vector>

namespace zaverin::analysis {

// In the order of their seriousness, most serious first (see finding_advice.h).
enum class FindingCode {
    // Results that are no numbers: nothing else can be checked.
    NotANumber,
    // A point switches hard (its point; TurnOffCurrent, VoltageAtTurnOn, DeadTimeNeeded: NaN where
    // a longer dead time would not help).
    ZvsLost,
    // No frequency delivers a point's load (its point).
    Unreachable,
    // No temperature below 200 degrees C where the losses and the heat given off agree (the first
    // such point; ThermalResistance).
    ThermalRunaway,
    // The controller's mark lies below the ZVS boundary (MarkFrequency, BoundaryFrequency,
    // AdvisedFrequency).
    ControllerMarkCapacitive,
    // The gain needed at maximum supply is above 1 by enough that the converter runs more than
    // 2 % below resonance there at full load (GainNeeded, ResonantFrequency, OperatingFrequency:
    // NaN where no frequency delivers that load).
    NoResonance,
    // The hottest point is above the allowed temperature (its point; Temperature,
    // TemperatureLimit).
    TemperatureOver,
    // The windings do not fit the winding space's height (Winding: the first that does not;
    // WindingHeight: all of them, HeightAvailable).
    WindingDoesNotFit,
    // A point's flux density is above Bm (its point; FluxDensity, FluxDensityLimit).
    FluxOver,
    // The worst tank current is above the designed one (its point; PrimaryCurrent,
    // DesignedPrimaryCurrent).
    CurrentOverDesign,
    // Whole turns move n off the design (TurnsRatio, DesignedTurnsRatio, TurnsRatioDeviation,
    // GainNeeded).
    TurnsRatio,
    // The windings fill the window beyond ko (WindowFill, WindowFillLimit).
    FillOver,
    // A strand is thicker than the skin diameter at the highest operating frequency of the check
    // (Winding, StrandDiameter, SkinDiameter, OperatingFrequency).
    WireOverSkin,
    // A winding's copper loss is above 1.5 times its DC loss (the point of its highest ratio;
    // Winding, AcFactor, StrandCount, StrandDiameter; ProposedStrands and ProposedDiameter the
    // bundle of the same copper that brings it below 1.5, NaN when none of the standard strands
    // does within the winding space).
    AcFactorHigh,
    // Not a code: how many there are.
    Count,
};

// The quantities findings name.
enum class Quantity {
    TurnsRatio,              // n = N1/N2
    DesignedTurnsRatio,      // the turns ratio the calculation aimed at
    TurnsRatioDeviation,     // n over the designed ratio, less 1
    GainNeeded,              // the gain needed at maximum supply
    ResonantFrequency,       // Hz
    MarkFrequency,           // the controller's mark (the first-harmonic peak), Hz
    BoundaryFrequency,       // the zero-voltage-switching boundary, Hz
    TurnOffCurrent,          // tank current at the turn-off instant, A
    FluxDensity,             // peak, T
    FluxDensityLimit,        // Bm, T
    WindowFill,              // kfill
    WindowFillLimit,         // ko
    Winding,                 // 1 the primary, 2 the secondary
    StrandDiameter,          // m
    SkinDiameter,            // twice the skin depth (at the frequency the finding names), m
    PrimaryCurrent,          // RMS, A
    DesignedPrimaryCurrent,  // RMS, A
    VoltageAtTurnOn,         // left across the transistor when its gate turns on, V
    DeadTimeNeeded,          // s
    AdvisedFrequency,        // the controller's lowest frequency to advise, Hz
    OperatingFrequency,      // Hz
    Temperature,             // degrees C
    TemperatureLimit,        // degrees C
    ThermalResistance,       // K/W
    WindingHeight,           // m
    HeightAvailable,         // m
    AcFactor,                // R_ac/R_dc for the winding's current
    StrandCount,             // strands of a winding's bundle
    ProposedStrands,         // strands proposed
    ProposedDiameter,        // strand diameter proposed, m
};

struct NamedNumber {
    Quantity quantity;
    double value = 0;
};

struct Finding {
    FindingCode code = FindingCode::NotANumber;
    int point = -1;  // the operating point it is about (an index into the report's points), or -1
    std::vector<NamedNumber> numbers;

    // The number of a quantity; NaN when the finding names none.
    double operator[](Quantity quantity) const;
};

}  // namespace zaverin::analysis
