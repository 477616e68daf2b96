// The windings' copper loss as they are wound: each winding laid out in the bobbin's winding space
// in layers, its resistance at DC from the length of its turns, and at every harmonic of its
// current from Dowell's one-dimensional solution, the strands of a bundle counted at strand level.
// SI units throughout.
//
// The models and constants:
// - Copper: resistivity 1.724e-8 ohm m at 20 degrees C, temperature coefficient 0.00393 per K,
//   never below a hundredth of that (its residual resistivity, near absolute zero); skin depth
//   sqrt(rho / (pi f mu0)).
// - Layout: the windings lie one over the other from the centre leg outwards, the primary first,
//   each in full layers across the breadth. A bundle of s strands takes the round section of
//   diameter d_outer sqrt(s / 0.7) (strands filling 0.7 of their bundle; one strand its own outer
//   diameter); a layer holds floor(packing * breadth / bundle) turns; every layer adds its
//   bundle's diameter and one insulation thickness to the height. A winding's turn is as long as
//   the winding space's mean turn moved to the winding's own mean radius (2 pi per metre outwards).
// - AC resistance (Dowell, round wire as the equivalent foil, strand level after Sullivan's
//   treatment of litz and bundled wire): each strand is a conductor of its layer; a layer of
//   bundles of s strands is sqrt(s) layers of strands, so a winding of m layers of bundles acts as
//   m sqrt(s) layers of strands. A strand of diameter d is the foil of thickness sqrt(pi)/2 d; the
//   layer's porosity is the strands' share of the breadth, eta = sqrt(pi)/2 d (strands across the
//   layer) / breadth; Delta = sqrt(pi)/2 d / delta * sqrt(eta). The bundles are taken as perfectly
//   transposed (no bundle-level circulating current).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace zaverin::analysis {

inline constexpr double kCopperRho20 = 1.724e-8;  // ohm m at 20 degrees C
inline constexpr double kCopperAlpha = 0.00393;   // per K
inline constexpr double kMu0 = 1.25663706212e-6;  // H/m
// The share of the resistivity at 20 degrees C that copper keeps however cold it is.
inline constexpr double kCopperResidualShare = 0.01;
inline constexpr double kBundleFill = 0.7;  // strands' share of a bundle's round section

double CopperResistivity(double celsius);
double SkinDepth(double f_Hz, double celsius);

// Dowell's factor R_ac/R_dc of m layers of foil of thickness Delta skin depths:
// Delta [zeta1 + 2/3 (m^2 - 1) zeta2], zeta1 = (sinh 2D + sin 2D)/(cosh 2D - cos 2D),
// zeta2 = (sinh D - sin D)/(cosh D + cos D). m need not be whole (the bundles' strand layers).
double DowellFactor(double Delta, double m);

// One winding as the calculation chose its wire.
struct WindingWire {
    double turns = 0;
    double strands = 1;
    double d_m = 0;      // bare strand diameter
    double outer_m = 0;  // strand over its insulation
};

// The winding space of the core set and how it is filled.
struct WindingSpace {
    double breadth_m = 0;   // along the centre leg
    double height_m = 0;    // from the centre leg outwards
    double meanTurn_m = 0;  // of the whole space
};

struct LayoutAllowance {
    double insulation_m = 0.1e-3;  // insulation over every layer
    double packing = 0.85;         // share of the breadth a layer's turns take
};

struct WindingLayout {
    double turns = 0, strands = 1, d_m = 0;
    double bundle_m = 0;       // diameter of the bundle
    double turnsPerLayer = 0;  // of a full layer
    double layers = 0;         // whole layers
    double strandLayers = 0;   // layers * sqrt(strands): Dowell's m
    double porosity = 0;       // eta of a strand layer
    double height_m = 0;       // the layers with their insulation
    double meanTurn_m = 0;     // of this winding
    double Rdc20_ohm = 0;      // at 20 degrees C
    bool fits = false;         // the windings up to this one fit the winding space's height
    double Rdc(double celsius) const;
    // R_ac/R_dc of the winding at frequency f (Hz) and temperature.
    double AcFactor(double f_Hz, double celsius) const;
    // Dowell's Delta there: the strand layer's equivalent foil in skin depths.
    double AcDelta(double f_Hz, double celsius) const;
};

// The windings laid out one over the other (the order of `wires`); fits says whether each one,
// with those under it, lies within the height. None laid out (an empty result) when the space or
// a wire has no positive finite size, a winding has no turns, or a winding's resistance or height
// would be no finite number.
std::vector<WindingLayout> LayOutWindings(std::span<const WindingWire> wires,
                                          const WindingSpace& space,
                                          const LayoutAllowance& allowance);

// The harmonics of a periodic waveform given by `samples` evenly spaced over one period (a power of
// two, at least 4): rms value of each harmonic, index 0 the mean (its absolute value), up to
// samples/2. Their squares sum to the mean square of the samples.
std::vector<double> HarmonicRms(std::span<const double> samples);

// Copper loss of a winding carrying harmonics `rms` (HarmonicRms) of fundamental f at a
// temperature: sum of I_k^2 R_dc F_R(k f), the mean with R_dc. The sum stops at the harmonic where
// the square of the current left beyond it, taken at that harmonic's resistance, is below 0.1 %
// of the loss so far (`used` receives the last harmonic taken).
// `factors`, where given, keeps Dowell's factor of each harmonic from 1 on: those it holds are
// taken from it, those it lacks computed and appended (for windings of the same wire and layers
// at the same temperature, which differ only in their DC resistance). A harmonic without current
// whose factor the sum did not need holds NaN there.
double WindingLoss(const WindingLayout& winding, std::span<const double> rms, double f_Hz,
                   double celsius, int* used = nullptr, std::vector<double>* factors = nullptr);

}  // namespace zaverin::analysis
