#include "analysis/advise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "analysis/corners.h"
#include "calc/calculation.h"

namespace zaverin::analysis {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The calculation's messages kept for the row instead of shown.
class RecordingPort : public CalcPort {
  public:
    explicit RecordingPort(std::vector<std::pair<std::string, std::string>>& messages)
        : messages_(messages) {}
    void ShowMessage(const std::string& caption, const std::string& text) override {
        messages_.emplace_back(caption, text);
    }

  private:
    std::vector<std::pair<std::string, std::string>>& messages_;
};

// The findings that make a core unfeasible, in the order the conditions are tested.
struct FailingFinding {
    FindingCode code;
    AdviseReason reason;
};
constexpr FailingFinding kFailing[] = {
    {FindingCode::NotANumber, AdviseReason::NotANumber},
    {FindingCode::Unreachable, AdviseReason::Unreachable},
    {FindingCode::ZvsLost, AdviseReason::ZvsLost},
    {FindingCode::FluxOver, AdviseReason::FluxOver},
    {FindingCode::FillOver, AdviseReason::FillOver},
    {FindingCode::ThermalRunaway, AdviseReason::ThermalRunaway},
    {FindingCode::TemperatureOver, AdviseReason::TemperatureOver},
};
// Then the tolerance corners' (given only where the nominal check has no finding of that kind).
constexpr FailingFinding kCornerFailing[] = {
    {FindingCode::CornerUnreachable, AdviseReason::CornerUnreachable},
    {FindingCode::CornerZvsLost, AdviseReason::CornerZvsLost},
};

void Fail(AdviseRow& row, AdviseReason reason, int point = -1) {
    row.feasible = false;
    row.reason = reason;
    row.reasonPoint = point;
}

void TakeFigures(AdviseRow& row, const CheckReport& report) {
    for (const OperatingPoint& p : report.points) {
        if (!p.reached) continue;
        row.fLow_Hz = std::isnan(row.fLow_Hz) ? p.f_Hz : std::min(row.fLow_Hz, p.f_Hz);
        row.fHigh_Hz = std::isnan(row.fHigh_Hz) ? p.f_Hz : std::max(row.fHigh_Hz, p.f_Hz);
        row.B_peak_T = std::isnan(row.B_peak_T) ? p.B_peak_T : std::max(row.B_peak_T, p.B_peak_T);
        if (!p.losses.computed) continue;
        row.lossesComputed = true;
        // A NaN (a core loss the table cannot give, a runaway) makes the worst figure unknown.
        const double P = p.losses.Pcu_total() + p.losses.Pcore_igse_W;
        row.P_transformer_W =
            std::isnan(row.P_transformer_W) ? P : std::max(row.P_transformer_W, P);
        row.T_core_C = std::isnan(row.T_core_C) ? p.losses.T_core_C
                                                : std::max(row.T_core_C, p.losses.T_core_C);
        if (p.supply == SupplyLevel::Nom && p.load == 1) row.eta = p.losses.eta;
    }
    // A point whose figure is NaN spoils the worst of them: said as unknown, never as the worst
    // of the others.
    for (const OperatingPoint& p : report.points) {
        if (!p.reached || !p.losses.computed) continue;
        if (std::isnan(p.losses.Pcu_total() + p.losses.Pcore_igse_W)) row.P_transformer_W = kNaN;
        if (std::isnan(p.losses.T_core_C)) row.T_core_C = kNaN;
    }
}

// The first of the conditions (in their order) that a finding tells: the row fails with it.
bool FailOnFirst(AdviseRow& row, std::span<const FailingFinding> conditions,
                 const std::vector<Finding>& findings, const std::vector<OperatingPoint>& points) {
    for (const FailingFinding& failing : conditions) {
        const auto found = std::find_if(findings.begin(), findings.end(),
                                        [&](const Finding& f) { return f.code == failing.code; });
        if (found == findings.end()) continue;
        Fail(row, failing.reason, found->point);
        if (found->point >= 0 && found->point < static_cast<int>(points.size())) {
            row.reasonSupply = points[static_cast<std::size_t>(found->point)].supply;
            row.reasonLoad = points[static_cast<std::size_t>(found->point)].load;
        } else {
            row.reasonPoint = -1;
        }
        return true;
    }
    return false;
}

}  // namespace

AdviseRow AdviseOne(const AdviseCore& core, const WireTable& wires, const CheckOptions& options) {
    AdviseRow row;
    row.computed = true;
    row.fLow_Hz = row.fHigh_Hz = row.P_transformer_W = row.T_core_C = row.eta = kNaN;
    row.B_peak_T = row.N1 = row.N2 = row.kfill = kNaN;
    row.Ve_cm3 = kNaN;
    row.feasible = true;
    if (core.materialData == nullptr) {
        Fail(row, AdviseReason::NoMaterial);
        return row;
    }
    DesignInputs in = core.inputs;
    DesignResults out;
    RecordingPort port(row.messages);
    const CalcOutcome outcome =
        RunCalculation(in, out, core.k1, core.k2, *core.materialData, wires, port);
    row.zazor = in.zazor;
    if (outcome != CalcOutcome::Completed) {
        Fail(row, AdviseReason::Stopped);
        return row;
    }
    row.Ve_cm3 = out.numbers.Ve;
    row.N1 = out.numbers.N1;
    row.N2 = out.numbers.N2;
    row.kfill = out.numbers.kfill;
    const SiDesign design(out.numbers);
    const SiFha fha(out.plot);
    // The gain peak and the ZVS boundary, which cost more than all the points together, tell
    // none of the row's figures or conditions: each point is searched for on its own, so the
    // points are the check's to the last bit without them.
    CheckOptions o = options;
    o.searchBoundary = false;
    const CheckReport report = RunCheck(design, fha, *core.materialData, o, core.losses);
    if (!report.computed) {
        Fail(row, AdviseReason::NotANumber);
        return row;
    }
    TakeFigures(row, report);
    if (FailOnFirst(row, kFailing, report.findings, report.points)) return row;
    if (!options.corners) return row;
    // A corner is lost or not whatever the losses: the corners are checked without them.
    const CornerReport corners =
        RunCorners(design, fha, *core.materialData, options, LossData{}, report);
    FailOnFirst(row, kCornerFailing, corners.findings, report.points);
    return row;
}

std::vector<AdviseRow> Advise(std::span<const AdviseCore> cores, const WireTable& wires,
                              const AdviseRun& run) {
    std::vector<AdviseRow> rows(cores.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].index = i;
    unsigned threads = run.threads ? run.threads : std::thread::hardware_concurrency();
    threads = static_cast<unsigned>(
        std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(cores.size(), 1)));
    // Each thread takes the next core not yet taken and writes only that core's row.
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    auto work = [&] {
        for (;;) {
            if (run.cancel != nullptr && run.cancel->load(std::memory_order_relaxed)) return;
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= cores.size()) return;
            rows[i] = AdviseOne(cores[i], wires, run.check);
            rows[i].index = i;
            const std::size_t count = done.fetch_add(1, std::memory_order_acq_rel) + 1;
            if (run.progress) run.progress(count, cores.size());
        }
    };
    if (threads <= 1) {
        work();
        return rows;
    }
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
    return rows;
}

double RankKey(const AdviseRow& row, AdviseSort sort) {
    switch (sort) {
        case AdviseSort::Loss:
            return row.P_transformer_W;
        case AdviseSort::Temperature:
            return row.T_core_C;
        case AdviseSort::Volume:
            return row.Ve_cm3;
        case AdviseSort::Eta:
            return -row.eta;
    }
    return kNaN;
}

void RankRows(std::vector<AdviseRow>& rows, AdviseSort sort) {
    auto group = [](const AdviseRow& r) {
        if (!r.computed) return 2;
        return r.feasible ? 0 : 1;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const AdviseRow& a, const AdviseRow& b) {
        if (group(a) != group(b)) return group(a) < group(b);
        const double ka = RankKey(a, sort), kb = RankKey(b, sort);
        const bool na = std::isnan(ka), nb = std::isnan(kb);
        if (na != nb) return nb;
        if (!na && ka != kb) return ka < kb;
        return a.index < b.index;
    });
}

}  // namespace zaverin::analysis
