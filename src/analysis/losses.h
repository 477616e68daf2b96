// The losses of an operating point and the temperature they bring the transformer to: the
// windings' copper loss from the harmonics of their exact currents, the core loss on the exact
// flux waveform (the improved generalised Steinmetz equation, iGSE, of Venkatachalam et al.), the
// conduction losses of the switches and of the rectifier, the efficiency, and the temperature at
// which the losses and the heat the core set gives off agree. SI units; temperatures in degrees C.
//
// The models:
// - Currents: the exact waveforms of the tank model sampled at kWaveSamples points a period
//   through the segments of its half-period (whatever segments it has), the second half from the
//   half-wave symmetry; the primary carries iLr, a secondary n (iLr - iLm) as its rectifier lets it
//   (each half of a centre tap one polarity; the two halves in series of the two-polarity output
//   half of it each).
// - Core: iGSE with alpha and beta taken from the material's table around the point (the slopes of
//   the table's own interpolation over a factor of 1.1 either side in f and in B); for a sine it
//   gives the table's loss. Its temperature: the table's loss (at 100 degrees C) times
//   ct(T)/ct(100) from the material's coefficients, where the material has them.
// - Switches: conduction only, from the tank current's rms and Rds(on) where the design takes its
//   drop from Rds, else from the drop times the mean of |iLr|; turn-off loss is not counted (the
//   design gives no fall time). Rectifier: each diode's drop Ud times its mean current (the design
//   gives no dynamic resistance). The resonant inductor and capacitor are separate parts and not
//   counted; nor the drivers.
// - Temperature: rise = Rth (core + copper loss), one temperature for the core and the windings;
//   Rth is the maker's figure for the set, or where none is published the empirical fit
//   Rth = 53 Ve^-0.54 K/W (Ve in cm^3) used in ferrite makers' design notes, marked as such.
//   The loss at a temperature and the temperature at a loss meet at a fixed point (found to
//   0.1 K); none below 200 degrees C is a thermal runaway.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "analysis/design_si.h"
#include "analysis/steady_state.h"
#include "analysis/tank_model.h"
#include "analysis/winding_loss.h"
#include "calc/records.h"

namespace zaverin::analysis {

inline constexpr int kWaveSamples = 128;
inline constexpr double kRunawayCelsius = 200;
inline constexpr int kMaxWindings = 3;  // the primary and up to two secondary windings

// What the losses need beyond the design: the core set's winding space and thermal resistance,
// the material's temperature coefficients. Without a winding space no loss is computed.
struct LossData {
    bool spaceKnown = false;
    WindingSpace space;
    double Rth_KW = 0;  // the maker's; 0 or less: none published (the empirical fit is used)
    bool temperatureKnown = false;
    double ct0 = 1, ct1 = 0, ct2 = 0;         // ct(T) = ct0 - ct1 T + ct2 T^2
    double LossFactor(double celsius) const;  // ct(T)/ct(100), 1 without coefficients
};

// The thermal resistance the temperature is computed with, and whether it is the maker's.
struct ThermalResistance {
    double Rth_KW = 0;
    bool empirical = false;
};
ThermalResistance ThermalResistanceOf(const LossData& data, double Ve_cm3);

// The ratio of the iGSE loss of a flux waveform to the loss of a sine of the same peak and
// frequency: mean(|dB/dt|^alpha) / ((2 pi f Bpeak)^alpha c(alpha)), c the mean of |cos|^alpha.
double IgseRatio(double alpha, double f_Hz, double Bpeak_T, double meanRatePowAlpha);
// The mean over [from, to] of |rate(t)|^alpha, by Gauss-Legendre on each piece between
// consecutive `breaks` (the waveform smooth within each).
double MeanAbsPower(const std::function<double(double)>& rate, std::span<const double> breaks,
                    double alpha);

// The loss table's local exponents at f (Hz) and Bpeak: alpha in f, beta in B; false where the
// table cannot say.
bool LocalSteinmetz(const MaterialData& material, double f_Hz, double Bpeak_T, double& alpha,
                    double& beta);

// The windings of the design (primary, then the secondary winding or its two halves) laid out in
// the winding space with the allowances.
std::vector<WindingLayout> DesignWindings(const SiDesign& design, const WindingSpace& space,
                                          const LayoutAllowance& allowance);

struct PointLosses {
    bool computed = false;
    int windings = 0;
    std::array<double, kMaxWindings> Pcu_W{};    // per winding, at the temperature
    std::array<double, kMaxWindings> Rac_Rdc{};  // the winding's loss over I_rms^2 R_dc
    std::array<double, kMaxWindings> Irms_A{};   // the winding's rms current
    double Pcore_igse_W = 0;                     // at the temperature; NaN without a loss table
    double P_switch_W = 0;                       // both switches' conduction
    double P_rect_W = 0;                         // every diode
    double P_out_W = 0;
    double eta = 0;  // NaN when the core loss cannot be counted
    bool runaway = false;
    double T_core_C = 0;  // NaN for a runaway
    double Rth_KW = 0;
    bool RthEmpirical = false;
    // The rms of each harmonic of the primary's and of a secondary winding's current (HarmonicRms).
    std::vector<double> harmonicsPrimary, harmonicsSecondary;
    double Pcu_total() const;
};

struct LossConditions {
    double ambient_C = 40;
    double Pout_W = 0;         // what the point delivers
    double Prect_W = 0;        // the rectifier's loss
    double Pcore_table_W = 0;  // the table's loss at f and the peak B, at 100 degrees C
    double Bpeak_T = 0;
};

// The losses of a point from its steady state.
PointLosses PointLossesOf(const SiDesign& design, const MaterialData& material,
                          const LossData& data, std::span<const WindingLayout> windings,
                          const Tank& tank, const SteadyState& state,
                          const LossConditions& conditions);

// The temperature where ambient + Rth * loss(T) = T, to 0.1 K, starting at ambient; NaN when there
// is none below kRunawayCelsius (a thermal runaway).
double FixedPointTemperature(const std::function<double(double)>& loss, double ambient_C,
                             double Rth_KW);

}  // namespace zaverin::analysis
