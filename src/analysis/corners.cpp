#include "analysis/corners.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "analysis/gain_at_load.h"

namespace zaverin::analysis {

namespace {

using Q = Quantity;

constexpr double kPercent = 100;

std::size_t Index(Element e) {
    return static_cast<std::size_t>(e);
}

void AddCorner(Finding& f, const Corner& c) {
    f.numbers.push_back({Q::CornerLr, static_cast<double>(c[Element::Lr])});
    f.numbers.push_back({Q::CornerLm, static_cast<double>(c[Element::Lm])});
    f.numbers.push_back({Q::CornerCr, static_cast<double>(c[Element::Cr])});
    f.numbers.push_back({Q::CornerCoss, static_cast<double>(c[Element::Coss])});
}

// The value of a quantity at a point, signed so that the highest is the worst; NaN where the
// point has none.
double Badness(CornerQuantity q, const OperatingPoint& p) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PointLosses& l = p.losses;
    const bool have = l.computed;
    switch (q) {
        case CornerQuantity::FrequencyLow:
            return -p.f_Hz;
        case CornerQuantity::FrequencyHigh:
            return p.f_Hz;
        case CornerQuantity::ZvsMargin:
            return -p.zvsMargin;
        case CornerQuantity::ILrRms:
            return p.ILr_rms_A;
        case CornerQuantity::ILrPeak:
            return p.ILr_peak_A;
        case CornerQuantity::ILmPeak:
            return p.ILm_peak_A;
        case CornerQuantity::UCrPeak:
            return p.UCr_peak_V;
        case CornerQuantity::IsecRms:
            return p.Isec_rms_A;
        case CornerQuantity::FluxDensity:
            return p.B_peak_T;
        case CornerQuantity::Pcore:
            return p.Pcore_W;
        case CornerQuantity::Pcu:
            return have && !l.runaway ? l.Pcu_total() : nan;
        case CornerQuantity::PcoreIgse:
            return have && !l.runaway ? l.Pcore_igse_W : nan;
        case CornerQuantity::Efficiency:
            return have && !l.runaway ? -l.eta : nan;
        case CornerQuantity::Temperature:
            return !have ? nan : l.runaway ? std::numeric_limits<double>::infinity() : l.T_core_C;
        case CornerQuantity::Count:
            break;
    }
    return nan;
}

// The worst value's own sign back.
double Value(CornerQuantity q, double badness) {
    switch (q) {
        case CornerQuantity::FrequencyLow:
        case CornerQuantity::ZvsMargin:
        case CornerQuantity::Efficiency:
            return -badness;
        default:
            return badness;
    }
}

// How much an element widens the range at a point: the difference of the mean logarithm of the
// frequency between the corners at its plus end and at its minus end (the main effect of a
// two-level factorial design), over the corners that reach the point.
double MainEffect(const CornerReport& r, int point, Element e) {
    double plus = 0, minus = 0;
    int nPlus = 0, nMinus = 0;
    for (const CornerCheck& c : r.corners) {
        const OperatingPoint& p = c.report.points.at(static_cast<std::size_t>(point));
        if (!p.reached) continue;
        if (c.corner[e] > 0) {
            plus += std::log(p.f_Hz);
            ++nPlus;
        } else if (c.corner[e] < 0) {
            minus += std::log(p.f_Hz);
            ++nMinus;
        }
    }
    if (nPlus == 0 || nMinus == 0) return 0;
    return plus / nPlus - minus / nMinus;
}

// The ZVS boundary at full load of a tank (Hz), NaN where there is none.
double BoundaryOf(const SiDesign& d, const Tank& tank) {
    const PeakAndBoundary pb =
        FindPeakAndZvsBoundary(tank, RectifierDrop(d), LoadResistance(d, 1), d.Fr_Hz);
    return pb.zvsBoundary.value_or(std::numeric_limits<double>::quiet_NaN());
}

void AddFindings(CornerReport& r, const SiDesign& d, const SiFha& fha, const CheckOptions& options,
                 const CheckReport& nominal) {
    const int count = static_cast<int>(nominal.points.size());
    // Per point of the check: corners that lose the load or zero-voltage switching where the
    // nominal design keeps it (the nominal check reports its own).
    for (int k = 0; k < count; ++k) {
        const OperatingPoint& nom = nominal.points[static_cast<std::size_t>(k)];
        if (!nom.reached) continue;
        int unreachable = 0, hard = 0;
        const CornerCheck* firstUnreachable = nullptr;
        const CornerCheck* worstHard = nullptr;
        for (const CornerCheck& c : r.corners) {
            const OperatingPoint& p = c.report.points.at(static_cast<std::size_t>(k));
            if (!p.reached) {
                if (!unreachable++) firstUnreachable = &c;
            } else if (!p.zvs && nom.zvs) {
                ++hard;
                const OperatingPoint* w =
                    worstHard ? &worstHard->report.points[static_cast<std::size_t>(k)] : nullptr;
                if (!w || p.zvsMargin < w->zvsMargin) worstHard = &c;
            }
        }
        if (firstUnreachable) {
            Finding f{FindingCode::CornerUnreachable, k, {}};
            AddCorner(f, firstUnreachable->corner);
            f.numbers.push_back({Q::CornerCount, static_cast<double>(unreachable)});
            r.findings.push_back(std::move(f));
        }
        if (worstHard) {
            const OperatingPoint& p = worstHard->report.points[static_cast<std::size_t>(k)];
            Finding f{FindingCode::CornerZvsLost, k, {}};
            AddCorner(f, worstHard->corner);
            f.numbers.push_back({Q::OperatingFrequency, p.f_Hz});
            f.numbers.push_back({Q::ZvsMargin, p.zvsMargin});
            f.numbers.push_back({Q::VoltageAtTurnOn, p.v_on_V});
            f.numbers.push_back({Q::CornerCount, static_cast<double>(hard)});
            r.findings.push_back(std::move(f));
        }
    }

    // The controller's mark: above the lowest frequency a corner runs at, the controller cannot
    // go down to it; below a corner's ZVS boundary, it lets the converter into the capacitive
    // region of that corner.
    const CornerWorst& low = r.Worst(CornerQuantity::FrequencyLow);
    if (fha.markFound && low.found && fha.mark_Hz > low.value) {
        Finding f{FindingCode::CornerControllerMark, low.point, {}};
        AddCorner(f, r.corners[static_cast<std::size_t>(low.corner)].corner);
        f.numbers.push_back({Q::MarkFrequency, fha.mark_Hz});
        f.numbers.push_back({Q::LowestFrequency, low.value});
        r.findings.push_back(std::move(f));
    }
    // Whether the mark is in a corner's capacitive region is read at the mark itself (full load,
    // minimum supply): the node does not reach the rail there. Only the corners where it does not
    // have their boundary searched, for the finding's numbers (the highest is named).
    const bool nominalCapacitive =
        nominal.zvsBoundaryFound && fha.markFound && fha.mark_Hz < nominal.zvs_boundary_Hz;
    if (fha.markFound && fha.mark_Hz > 0 && !nominalCapacitive) {
        const CornerCheck* worst = nullptr;
        double worstMeasure = 0;
        for (const CornerCheck& c : r.corners) {
            const SiDesign cd = CornerDesign(d, options, c.corner);
            const std::vector<GainSample> at = GainCurve(cd, SupplyLevel::Min, 1, fha.mark_Hz,
                                                         fha.mark_Hz, 1, c.report.options.cossPf);
            if (at.size() != 1 || !at[0].ok || at[0].zvsSign) continue;
            const Tank tank = DesignTank(cd, cd.Umin, c.report.options.cossPf);
            const double boundary = BoundaryOf(cd, tank);
            if (!(boundary > fha.mark_Hz)) continue;
            if (!worst || boundary > worstMeasure) {
                worst = &c;
                worstMeasure = boundary;
            }
        }
        if (worst) {
            Finding f{FindingCode::CornerControllerMark, -1, {}};
            AddCorner(f, worst->corner);
            f.numbers.push_back({Q::MarkFrequency, fha.mark_Hz});
            f.numbers.push_back({Q::BoundaryFrequency, worstMeasure});
            r.findings.push_back(std::move(f));
        }
    }

    // The flux density: the worst corner, where the nominal point stays within Bm.
    const CornerWorst& flux = r.Worst(CornerQuantity::FluxDensity);
    if (flux.found && flux.value > d.Bm &&
        !(nominal.points.at(static_cast<std::size_t>(flux.point)).B_peak_T > d.Bm)) {
        Finding f{FindingCode::CornerFluxOver, flux.point, {}};
        AddCorner(f, r.corners[static_cast<std::size_t>(flux.corner)].corner);
        f.numbers.push_back({Q::FluxDensity, flux.value});
        f.numbers.push_back({Q::FluxDensityLimit, d.Bm});
        f.numbers.push_back({Q::OperatingFrequency, r.PointOf(flux).f_Hz});
        r.findings.push_back(std::move(f));
    }

    // The range the controller must cover, and what widens it most: the supplies and loads
    // themselves (the nominal range) or one element's tolerance (its main effect on the logarithm
    // of the frequency at the lowest and at the highest point, half of it at each end).
    if (r.rangeFound && r.fHigh_Hz > r.rangeRatioLimit * r.fLow_Hz) {
        const CornerWorst& high = r.Worst(CornerQuantity::FrequencyHigh);
        double best = r.nominalRangeFound ? std::log(r.nominalHigh_Hz / r.nominalLow_Hz) : 0;
        int driver = -1;
        for (int e = 0; e < kElements; ++e) {
            const Element element = static_cast<Element>(e);
            const double widening = 0.5 * (std::abs(MainEffect(r, low.point, element)) +
                                           std::abs(MainEffect(r, high.point, element)));
            if (widening > best) {
                best = widening;
                driver = e;
            }
        }
        const double nan = std::numeric_limits<double>::quiet_NaN();
        r.findings.push_back({FindingCode::FrequencyRangeWide,
                              -1,
                              {{Q::LowestFrequency, r.fLow_Hz},
                               {Q::HighestFrequency, r.fHigh_Hz},
                               {Q::FrequencyRatio, r.fHigh_Hz / r.fLow_Hz},
                               {Q::FrequencyRatioLimit, r.rangeRatioLimit},
                               {Q::NominalFrequencyRatio,
                                r.nominalRangeFound ? r.nominalHigh_Hz / r.nominalLow_Hz : nan},
                               {Q::DrivingElement, static_cast<double>(driver)}}});
    }
}

}  // namespace

std::array<Corner, kCorners> AllCorners() {
    std::array<Corner, kCorners> corners{};
    for (int c = 0; c < kCorners; ++c) {
        for (int e = 0; e < kElements; ++e) {
            corners[static_cast<std::size_t>(c)].sign[static_cast<std::size_t>(e)] =
                (c >> (kElements - 1 - e)) & 1 ? 1 : -1;
        }
    }
    return corners;
}

std::array<double, kElements> TolerancesOf(const CheckOptions& o) {
    return {o.tolLr, o.tolLm, o.tolCr, o.tolCoss};
}

double CornerFactor(const CheckOptions& options, const Corner& corner, Element element) {
    // Nominal whatever the tolerance: one that is no number must not make the nominal value one.
    if (corner[element] == 0) return 1;
    return 1 + corner[element] * TolerancesOf(options)[Index(element)] / kPercent;
}

SiDesign CornerDesign(const SiDesign& design, const CheckOptions& options, const Corner& corner) {
    SiDesign d = design;
    const double kLr = CornerFactor(options, corner, Element::Lr);
    const double kCr = CornerFactor(options, corner, Element::Cr);
    d.Lr_H *= kLr;
    d.Lm_H *= CornerFactor(options, corner, Element::Lm);
    d.Cr_F *= kCr;
    // The series resonance moves as 1/sqrt(Lr Cr), and the skin diameter, taken at it, as its
    // inverse square root.
    const double shift = std::sqrt(kLr * kCr);
    d.Fr_Hz /= shift;
    d.skinDiameter_m *= std::sqrt(shift);
    return d;
}

double CornerCossPf(const CheckOptions& options, const Corner& corner) {
    return options.cossPf * CornerFactor(options, corner, Element::Coss);
}

namespace {

CheckReport CornerCheckOf(const SiDesign& design, const SiFha& fha, const MaterialData& material,
                          const CheckOptions& options, const LossData& losses, const Corner& corner,
                          bool searchBoundary) {
    CheckOptions o = options;
    o.cossPf = CornerCossPf(options, corner);
    o.corners = false;
    o.searchBoundary = searchBoundary;
    return RunCheck(CornerDesign(design, options, corner), fha, material, o, losses);
}

}  // namespace

CheckReport RunCornerCheck(const SiDesign& design, const SiFha& fha, const MaterialData& material,
                           const CheckOptions& options, const LossData& losses,
                           const Corner& corner) {
    return CornerCheckOf(design, fha, material, options, losses, corner, options.searchBoundary);
}

const OperatingPoint& CornerReport::PointOf(const CornerWorst& w) const {
    if (!w.found) throw std::logic_error("no worst value");
    return corners.at(static_cast<std::size_t>(w.corner))
        .report.points.at(static_cast<std::size_t>(w.point));
}

CornerReport RunCorners(const SiDesign& design, const SiFha& fha, const MaterialData& material,
                        const CheckOptions& options, const LossData& losses,
                        const CheckReport& nominal) {
    CornerReport r;
    r.tolerances = TolerancesOf(options);
    r.rangeRatioLimit = options.rangeRatio;
    if (!options.corners || !nominal.computed) return r;
    r.computed = true;
    for (const Corner& corner : AllCorners()) {
        // Without the peak and boundary search, which would cost several times the points; the
        // controller's mark is judged at the mark itself (AddFindings).
        r.corners.push_back(
            {corner, CornerCheckOf(design, fha, material, options, losses, corner, false)});
    }
    for (int q = 0; q < kCornerQuantities; ++q) {
        const CornerQuantity quantity = static_cast<CornerQuantity>(q);
        CornerWorst& w = r.worst[static_cast<std::size_t>(q)];
        double worst = 0;
        for (std::size_t c = 0; c < r.corners.size(); ++c) {
            const std::vector<OperatingPoint>& points = r.corners[c].report.points;
            for (std::size_t k = 0; k < points.size(); ++k) {
                if (!points[k].reached) continue;
                const double b = Badness(quantity, points[k]);
                if (std::isnan(b) || (w.found && !(b > worst))) continue;
                w = {true, 0, static_cast<int>(c), static_cast<int>(k)};
                worst = b;
            }
        }
        if (w.found) w.value = Value(quantity, worst);
    }
    const CornerWorst& low = r.Worst(CornerQuantity::FrequencyLow);
    const CornerWorst& high = r.Worst(CornerQuantity::FrequencyHigh);
    r.rangeFound = low.found && high.found;
    if (r.rangeFound) {
        r.fLow_Hz = low.value;
        r.fHigh_Hz = high.value;
    }
    for (const OperatingPoint& p : nominal.points) {
        if (!p.reached) continue;
        if (!r.nominalRangeFound) {
            r.nominalLow_Hz = r.nominalHigh_Hz = p.f_Hz;
            r.nominalRangeFound = true;
        }
        r.nominalLow_Hz = std::min(r.nominalLow_Hz, p.f_Hz);
        r.nominalHigh_Hz = std::max(r.nominalHigh_Hz, p.f_Hz);
    }
    AddFindings(r, design, fha, options, nominal);
    return r;
}

CheckWithCorners RunCheckWithCorners(const SiDesign& design, const SiFha& fha,
                                     const MaterialData& material, const CheckOptions& options,
                                     const LossData& losses) {
    CheckWithCorners c;
    c.check = RunCheck(design, fha, material, options, losses);
    c.corners = RunCorners(design, fha, material, options, losses, c.check);
    c.check.findings.insert(c.check.findings.end(), c.corners.findings.begin(),
                            c.corners.findings.end());
    return c;
}

}  // namespace zaverin::analysis
