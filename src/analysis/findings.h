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
    // A tolerance corner switches hard where the nominal design does not (its point; the corner
    // with the smallest ZVS margin: CornerLr, CornerLm, CornerCr, CornerCoss, OperatingFrequency,
    // ZvsMargin, VoltageAtTurnOn; CornerCount the corners that switch hard there).
    CornerZvsLost,
    // No frequency delivers a point's load in a tolerance corner where the nominal design reaches
    // it
    // (its point; the first such corner: CornerLr, CornerLm, CornerCr, CornerCoss; CornerCount).
    CornerUnreachable,
    // The controller's mark (MarkFrequency) lies above the lowest operating frequency of the
    // corners (its point; that corner, LowestFrequency), or below a corner's ZVS boundary where
    // the nominal one is below it (no point; that corner, BoundaryFrequency).
    CornerControllerMark,
    // A tolerance corner's peak flux density is above Bm where the nominal one is not (its point;
    // the corner, FluxDensity, FluxDensityLimit, OperatingFrequency).
    CornerFluxOver,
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
    // The controller must cover a wider range of frequencies over the tolerance corners than the
    // ratio set (LowestFrequency, HighestFrequency, FrequencyRatio, FrequencyRatioLimit,
    // NominalFrequencyRatio, DrivingElement).
    FrequencyRangeWide,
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
    CornerLr,                // a corner's Lr: -1 the minus end of its tolerance, 0, +1 the plus end
    CornerLm,                // a corner's Lm, as CornerLr
    CornerCr,                // a corner's Cr, as CornerLr
    CornerCoss,              // a corner's Coss, as CornerLr
    CornerCount,             // how many corners
    ZvsMargin,               // the ZVS margin (OperatingPoint::zvsMargin)
    LowestFrequency,         // Hz
    HighestFrequency,        // Hz
    FrequencyRatio,          // the highest frequency over the lowest
    FrequencyRatioLimit,     // the ratio allowed
    NominalFrequencyRatio,   // the same ratio without the tolerances
    DrivingElement,          // the element (analysis::Element) that widens the range most; -1 the
                             // supplies and loads themselves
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
