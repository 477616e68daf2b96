/*
 * Works out the losses of one operating point from a solved steady state and the temperature they
 * settle the transformer at. PointLossesOf samples the tank currents over the half-period segment
 * by segment, turns them into each winding's harmonics and rms current, and integrates the iGSE
 * core loss over the primary's flux rate. It adds the switch and rectifier losses, then hands a
 * temperature-dependent loss function to FixedPointTemperature. The windings must already be laid
 * out (DesignWindings), and the steady state must hold at least one segment.
 */
#include "analysis/losses.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/tank_closed_form.h"
#include "calc/core_loss.h"

namespace zaverin::analysis {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kKilo = 1e3;
// The local exponent is ln(Pv(1.1 f) / Pv(f / 1.1)) / (2 ln 1.1): a table following f^1.5 gives a
// ratio of 1.1^3, so alpha = 3 ln 1.1 / (2 ln 1.1) = 1.5.
constexpr double kSlopeStep = 1.1;  // the table's slopes over this factor either side
// The fixed point ends once |g| falls under this, in kelvin.
constexpr double kSettled = 0.01;   // K: |ambient + Rth P(T) - T| at the fixed point
constexpr int kMaxTemperatureSteps = 60;
// Each segment then costs 4 x 8 = 32 evaluations of the rate.
constexpr int kPiecesPerSegment = 4;  // Gauss-Legendre pieces of a segment of the tank

// Gauss-Legendre nodes and weights of order 8 on [-1, 1].
constexpr std::array<double, 8> kNodes = {
    -0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
    0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
// These weights sum to 2, the length of [-1, 1].
constexpr std::array<double, 8> kWeights = {
    0.1012285362903763, 0.2223810344533745, 0.3137066238253081, 0.3626837833783620,
    0.3626837833783620, 0.3137066238253081, 0.2223810344533745, 0.1012285362903763};

// The integral of |rate|^alpha over [a, b] in kPiecesPerSegment Gauss-Legendre pieces.
template <typename Rate>
double IntegrateAbsPower(const Rate& rate, double a, double b, double alpha) {
    double sum = 0;
    const double piece = (b - a) / kPiecesPerSegment;
    for (int p = 0; p < kPiecesPerSegment; ++p) {
        const double mid = a + (p + 0.5) * piece, half = piece / 2;
        for (std::size_t k = 0; k < kNodes.size(); ++k) {
            // Node x maps to mid + half x, so each weight is scaled by half, the piece's Jacobian.
            // The result is the integral, not the mean; callers divide by the span.
            sum += kWeights[k] * half * std::pow(std::abs(rate(mid + half * kNodes[k])), alpha);
        }
    }
    return sum;
}

// The mean of |cos|^alpha over a period is Gamma((alpha+1)/2) / (sqrt(pi) Gamma(alpha/2 + 1)). For
// alpha = 2 this is (sqrt(pi)/2) / (sqrt(pi) * 1) = 1/2, the mean of cos^2.
double MeanCosPower(double alpha) {
    return std::tgamma((alpha + 1) / 2) /
           (std::sqrt(std::numbers::pi) * std::tgamma(alpha / 2 + 1));
}

}  // namespace

double LossData::LossFactor(double celsius) const {
    if (!temperatureKnown) return 1;
    const auto ct = [&](double t) { return ct0 - ct1 * t + ct2 * t * t; };
    // Normalising by ct(100) gives a factor of exactly 1 at 100 degrees C, where the table's loss
    // is given.
    return ct(celsius) / ct(100);
}

ThermalResistance ThermalResistanceOf(const LossData& data, double Ve_cm3) {
    if (data.Rth_KW > 0) return {data.Rth_KW, false};
    // A zero, negative or NaN volume yields NaN. FixedPointTemperature then returns NaN, which
    // PointLossesOf reports without marking a runaway.
    if (!(Ve_cm3 > 0)) return {kNaN, true};
    // Ve = 10 cm^3 gives 53 * 10^-0.54, about 15.3 K/W.
    return {53 * std::pow(Ve_cm3, -0.54), true};
}

double IgseRatio(double alpha, double f_Hz, double Bpeak_T, double meanRatePowAlpha) {
    const double sine =
        std::pow(2 * std::numbers::pi * f_Hz * Bpeak_T, alpha) * MeanCosPower(alpha);
    // For B = Bpeak sin(2 pi f t) the mean of |dB/dt|^alpha is (2 pi f Bpeak)^alpha c(alpha), so a
    // sine gives 1.
    return meanRatePowAlpha / sine;
}

double MeanAbsPower(const std::function<double(double)>& rate, std::span<const double> breaks,
                    double alpha) {
    // Fewer than two breaks leave no span to average over.
    if (breaks.size() < 2) return kNaN;
    double sum = 0;
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
        sum += IntegrateAbsPower(rate, breaks[k], breaks[k + 1], alpha);
    }
    return sum / (breaks.back() - breaks.front());
}

bool LocalSteinmetz(const MaterialData& material, double f_Hz, double Bpeak_T, double& alpha,
                    double& beta) {
    // The table is looked up in kHz.
    const double f = f_Hz / kKilo;
    const auto Pv = [&](double fk, double B) {
        const CoreLossResult r = CoreLoss(material, fk, B, 1);
        return r.valid ? r.Pv : kNaN;
    };
    const double span = 2 * std::log(kSlopeStep);
    alpha = std::log(Pv(f * kSlopeStep, Bpeak_T) / Pv(f / kSlopeStep, Bpeak_T)) / span;
    beta = std::log(Pv(f, Bpeak_T * kSlopeStep) / Pv(f, Bpeak_T / kSlopeStep)) / span;
    // An invalid table point turns into NaN and fails the finiteness test. Only alpha must also be
    // positive.
    return std::isfinite(alpha) && std::isfinite(beta) && alpha > 0;
}

std::vector<WindingLayout> DesignWindings(const SiDesign& d, const WindingSpace& space,
                                          const LayoutAllowance& allowance) {
    std::vector<WindingWire> wires;
    wires.push_back({d.N1, d.strands1, d.strand1_m, d.strandOuter1_m});
    const WindingWire secondary{d.N2, d.strands2, d.strand2_m, d.strandOuter2_m};
    wires.push_back(secondary);
    // Any vypr1 other than 2 gives three windings: primary, then two identical secondaries.
    if (d.vypr1 != 2) wires.push_back(secondary);  // the two halves of a centre tap
    return LayOutWindings(wires, space, allowance);
}

double PointLosses::Pcu_total() const {
    double sum = 0;
    // Only the first `windings` entries count; the rest stay zero.
    for (int w = 0; w < windings; ++w) sum += Pcu_W[static_cast<std::size_t>(w)];
    return sum;
}

double FixedPointTemperature(const std::function<double(double)>& loss, double ambient_C,
                             double Rth_KW) {
    // With no thermal resistance there is nothing to solve.
    if (!std::isfinite(ambient_C) || !std::isfinite(Rth_KW)) return kNaN;
    const auto g = [&](double T) { return ambient_C + Rth_KW * loss(T) - T; };
    // g is positive at ambient (losses are not negative) and falls where the heat given off
    // grows faster than the loss: the first crossing is the stable fixed point. Secant steps,
    // kept inside the bracket once one is known.
    double lo = ambient_C, glo = g(lo);
    if (!std::isfinite(glo)) return kNaN;
    // Near-zero loss settles at ambient, plus the small positive part of g.
    if (glo <= kSettled) return ambient_C + std::max(glo, 0.0);
    double hi = kNaN, ghi = kNaN;
    double prev = lo, gprev = glo;
    // The first guess is one plain fixed-point step: ambient + Rth loss(ambient). With 40 degrees
    // C, 10 K/W and a constant 2 W this gives 60, where g = 0, and it returns at once.
    double T = lo + glo;
    for (int step = 0; step < kMaxTemperatureSteps; ++step) {
        // Once an unbracketed guess reaches 200 degrees C, the crossing must lie below it, or none
        // is accepted.
        if (!std::isfinite(hi) && !(T < kRunawayCelsius)) {
            const double g200 = g(kRunawayCelsius);
            if (!(g200 < 0)) return kNaN;
            hi = kRunawayCelsius;
            ghi = g200;
            T = lo + glo * (hi - lo) / (glo - ghi);
        }
        const double gt = g(T);
        if (!std::isfinite(gt)) return kNaN;
        if (std::abs(gt) < kSettled) return T;
        if (gt > 0) {
            lo = T;
            glo = gt;
        } else {
            hi = T;
            ghi = gt;
        }
        // Equal residuals give NaN here, which the bracket checks below replace.
        double next = gt != gprev ? T - gt * (T - prev) / (gt - gprev) : kNaN;
        if (std::isfinite(hi)) {
            // False position first, then bisection, keeps each step strictly inside the bracket.
            if (!(next > lo && next < hi)) next = lo + glo * (hi - lo) / (glo - ghi);
            if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        } else if (!(next > lo)) {
            // Without a bracket every sample so far had g > 0, so this step moves upwards.
            next = T + gt;  // a plain fixed-point step, upwards from a point below the crossing
        }
        prev = T;
        gprev = gt;
        T = next;
    }
    // Sixty steps without settling count as no fixed point.
    return kNaN;
}

PointLosses PointLossesOf(const SiDesign& d, const MaterialData& material, const LossData& data,
                          std::span<const WindingLayout> windings, const Tank& tank,
                          const SteadyState& s, const LossConditions& c) {
    PointLosses out;
    // An empty result keeps computed false.
    if (windings.empty() || !s.ok || s.wave.count <= 0 || !(s.f > 0)) return out;
    const int count = std::min(static_cast<int>(windings.size()), kMaxWindings);
    out.windings = count;

    // The tank's currents at evenly spaced instants of the positive half-period, taken through its
    // segments, whichever there are.
    constexpr int kHalf = kWaveSamples / 2;
    // At 100 kHz the half-period is 5 us, sampled every 5 us / 64.
    const double half = 0.5 / s.f;
    std::array<double, kWaveSamples> iLr{}, ip{};
    int seg = 0;
    ModeSolution solution = SolutionOf(tank, s.wave.segments[0].mode, s.wave.segments[0].node);
    for (int j = 0; j < kHalf; ++j) {
        const double t = half * j / kHalf;
        bool moved = false;
        // Instants only increase, so segments are walked forward and the mode solution is rebuilt
        // only on a change. Instants past the last segment's t1 stay in it.
        while (seg + 1 < s.wave.count && t > s.wave.segments[static_cast<std::size_t>(seg)].t1) {
            ++seg;
            moved = true;
        }
        const Segment& at = s.wave.segments[static_cast<std::size_t>(seg)];
        if (moved) solution = SolutionOf(tank, at.mode, at.node);
        const TankState x = Evolve(solution, at.x0, t - at.t0);
        iLr[static_cast<std::size_t>(j)] = x.iLr;
        // The magnetising current is taken away: only iLr - iLm reaches the secondary.
        ip[static_cast<std::size_t>(j)] = x.iLr - x.iLm;
        // Half-wave symmetry fills the second half with the negated samples.
        iLr[static_cast<std::size_t>(j + kHalf)] = -x.iLr;
        ip[static_cast<std::size_t>(j + kHalf)] = -(x.iLr - x.iLm);
    }

    // Each winding's current and its harmonics.
    std::array<double, kWaveSamples> sec{};
    for (int j = 0; j < kWaveSamples; ++j) {
        const double i = tank.n * ip[static_cast<std::size_t>(j)];
        // vypr1 0 lets one half of the winding carry only one polarity, vypr1 1 halves the
        // current, and any other value passes it whole.
        sec[static_cast<std::size_t>(j)] = d.vypr1 == 0   ? std::max(i, 0.0)
                                           : d.vypr1 == 1 ? i / 2
                                                          : i;
    }
    out.harmonicsPrimary = HarmonicRms(iLr);
    out.harmonicsSecondary = HarmonicRms(sec);
    const std::vector<double>& primary = out.harmonicsPrimary;
    const std::vector<double>& secondary = out.harmonicsSecondary;
    const auto harmonicsOf = [&](int w) -> const std::vector<double>& {
        return w == 0 ? primary : secondary;
    };
    for (int w = 0; w < count; ++w) {
        double sum = 0;
        for (double i : harmonicsOf(w)) sum += i * i;
        // The rms is the root of the sum of the squared harmonic rms values.
        out.Irms_A[static_cast<std::size_t>(w)] = std::sqrt(sum);
    }

    // The core: iGSE on the primary voltage, segment by segment.
    double PcoreTable100 = kNaN;
    double alpha = 0, beta = 0;
    // Without the table's loss, a peak B or local exponents, the core loss stays NaN. The
    // temperature is then solved with copper alone, and eta comes out NaN.
    if (std::isfinite(c.Pcore_table_W) && c.Bpeak_T > 0 &&
        LocalSteinmetz(material, s.f, c.Bpeak_T, alpha, beta)) {
        double integral = 0;
        for (int k = 0; k < s.wave.count; ++k) {
            const Segment& sg = s.wave.segments[static_cast<std::size_t>(k)];
            // Zero-length segments add nothing.
            if (!(sg.t1 > sg.t0)) continue;
            if (sg.mode == Mode::Off) {
                // PrimaryVoltage's, with the segment's solution taken once.
                const ModeSolution off = SolutionOf(tank, sg.mode, sg.node);
                const auto voltage = [&](double t) {
                    const TankState x = Evolve(off, sg.x0, t - sg.t0);
                    const double vNode =
                        sg.node == Node::Swing ? x.vSw : NodeVoltage(tank, sg.node);
                    // Dividing by N1 Ae turns the primary voltage into dB/dt.
                    return OffPrimaryVoltage(tank, vNode, x.vCr) / d.N1Ae_m2;
                };
                integral += IntegrateAbsPower(voltage, sg.t0, sg.t1, alpha);
            } else {
                // Outside Off the primary voltage at the segment's start is taken for the whole
                // segment.
                integral += std::pow(std::abs(PrimaryVoltage(tank, sg, sg.t0) / d.N1Ae_m2), alpha) *
                            (sg.t1 - sg.t0);
            }
        }
        // Negating the second half leaves |dB/dt| unchanged, so the half-period's mean equals the
        // period's.
        PcoreTable100 = c.Pcore_table_W * IgseRatio(alpha, s.f, c.Bpeak_T, integral / half);
    }

    // Switches and rectifier.
    if (d.dropFromRds) {
        double sum = 0;
        for (double i : primary) sum += i * i;
        // The sum of the squared harmonic rms values is Irms^2 of iLr.
        out.P_switch_W = sum * d.Rds_ohm;
    } else {
        double mean = 0;
        for (int j = 0; j < kHalf; ++j) mean += std::abs(iLr[static_cast<std::size_t>(j)]);
        out.P_switch_W = d.Unas * mean / kHalf;
    }
    out.P_rect_W = c.Prect_W;
    out.P_out_W = c.Pout_W;

    // The temperature where the losses and the heat given off agree.
    const ThermalResistance rth = ThermalResistanceOf(data, d.Ve_cm3);
    out.Rth_KW = rth.Rth_KW;
    out.RthEmpirical = rth.empirical;
    const auto coreAt = [&](double T) {
        return std::isfinite(PcoreTable100) ? PcoreTable100 * data.LossFactor(T) : 0.0;
    };
    // The halves of a centre tap carry the same current shifted by half a period: the same
    // harmonics through the same wire and layers, each in its own place in the winding space
    // (another DC resistance), so the second takes the first's Dowell factors.
    const auto sameShape = [&](int a, int b) {
        const WindingLayout &x = windings[static_cast<std::size_t>(a)],
                            &y = windings[static_cast<std::size_t>(b)];
        return x.d_m == y.d_m && x.strandLayers == y.strandLayers && x.porosity == y.porosity;
    };
    // The Dowell factors are shared only with three windings whose last two match in wire, layers
    // and porosity.
    const bool halvesAlike = count == 3 && sameShape(1, 2);
    std::array<double, kMaxWindings> copper{};
    double copperT = kNaN;  // the temperature `copper` holds the losses of
    std::vector<double> factors;
    const auto lossAt = [&](double T) {
        double sum = coreAt(T);
        // Clearing the factors on each call keeps them from carrying over from another
        // temperature.
        factors.clear();
        for (int w = 0; w < count; ++w) {
            std::vector<double>* shared = halvesAlike && w >= 1 ? &factors : nullptr;
            copper[static_cast<std::size_t>(w)] = WindingLoss(
                windings[static_cast<std::size_t>(w)], harmonicsOf(w), s.f, T, nullptr, shared);
            sum += copper[static_cast<std::size_t>(w)];
        }
        copperT = T;
        return sum;
    };
    const double T = FixedPointTemperature(lossAt, c.ambient_C, rth.Rth_KW);
    out.computed = true;
    if (!std::isfinite(T)) {
        // A NaN thermal resistance means no data, not a runaway.
        out.runaway = std::isfinite(rth.Rth_KW);
        out.T_core_C = kNaN;
        out.Pcore_igse_W = kNaN;
        out.eta = kNaN;
        for (int w = 0; w < count; ++w) {
            out.Pcu_W[static_cast<std::size_t>(w)] = kNaN;
            out.Rac_Rdc[static_cast<std::size_t>(w)] = kNaN;
        }
        return out;
    }
    out.T_core_C = T;
    // The last evaluation may have been at another temperature: an early return adds max(glo, 0)
    // to ambient. The copper is therefore recomputed at T.
    if (copperT != T) lossAt(T);
    for (int w = 0; w < count; ++w) {
        const auto k = static_cast<std::size_t>(w);
        out.Pcu_W[k] = copper[k];
        const double dc = out.Irms_A[k] * out.Irms_A[k] * windings[k].Rdc(T);
        // With no rms current, or zero DC resistance, the ratio is reported as 1.
        out.Rac_Rdc[k] = dc > 0 ? out.Pcu_W[k] / dc : 1;
    }
    out.Pcore_igse_W = std::isfinite(PcoreTable100) ? coreAt(T) : kNaN;
    const double lost = out.Pcu_total() + out.Pcore_igse_W + out.P_switch_W + out.P_rect_W;
    // For example, 100 W out with 5 W lost gives 100 / 105, about 0.952.
    out.eta = out.P_out_W / (out.P_out_W + lost);
    return out;
}

}  // namespace zaverin::analysis
