#include "analysis/finding_advice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zaverin::analysis {

namespace {

constexpr double kTurnsTolerance = 0.02;

}  // namespace

// The codes are declared most serious first.
Severity SeverityOf(FindingCode code) {
    return code <= FindingCode::FluxOver ? Severity::Warning : Severity::Note;
}

std::vector<Finding> MostSeriousFirst(std::vector<Finding> findings) {
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.code < b.code; });
    return findings;
}

std::vector<TurnsPair> NearestTurnsPairs(const SiDesign& d, const CheckReport& r, int count) {
    std::vector<TurnsPair> pairs;
    const double target = d.nTarget;
    if (!(target > 0) || !std::isfinite(target) || !(d.N1 >= 1) || !(d.N2 >= 1) || count <= 0) {
        return pairs;
    }
    const double n = d.N1 / d.N2;
    double Bworst = -1;
    for (const OperatingPoint& p : r.points) {
        if (p.reached) Bworst = std::max(Bworst, p.B_peak_T);
    }
    const int maxN2 = static_cast<int>(std::min(2 * d.N2 + 3, 1000.0));
    for (int N2 = 1; N2 <= maxN2; ++N2) {
        const double ideal = target * N2;
        if (ideal > 100000) break;
        for (double N1 : {std::floor(ideal), std::ceil(ideal)}) {
            if (N1 < 1) continue;
            TurnsPair p;
            p.N1 = static_cast<int>(N1);
            p.N2 = N2;
            p.n = N1 / N2;
            p.deviation = p.n / target - 1;
            if (std::abs(p.deviation) > kTurnsTolerance) continue;
            p.B_peak_T = Bworst >= 0 ? Bworst * (p.n / n) * (d.N1 / N1)
                                     : std::numeric_limits<double>::quiet_NaN();
            if (std::isfinite(p.B_peak_T) && p.B_peak_T > d.Bm) continue;
            if (!pairs.empty() && pairs.back().N1 == p.N1 && pairs.back().N2 == p.N2) continue;
            pairs.push_back(p);
        }
    }
    auto distance = [&](const TurnsPair& p) {
        return std::abs(p.N1 - d.N1) / d.N1 + std::abs(p.N2 - d.N2) / d.N2;
    };
    std::stable_sort(pairs.begin(), pairs.end(), [&](const TurnsPair& a, const TurnsPair& b) {
        const double da = distance(a), db = distance(b);
        if (da != db) return da < db;
        return std::abs(a.deviation) < std::abs(b.deviation);
    });
    if (pairs.size() > static_cast<std::size_t>(count))
        pairs.resize(static_cast<std::size_t>(count));
    return pairs;
}

}  // namespace zaverin::analysis
