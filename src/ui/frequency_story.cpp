#include "ui/frequency_story.h"

#include <cmath>

#include "calc/format.h"
#include "text/catalogue.h"

namespace zaverin {

using analysis::OperatingPoint;
using analysis::SupplyLevel;

namespace {

std::string KiloHertz(double f_Hz) {
    return FormatFixed(f_Hz / 1e3, 2);
}

}  // namespace

std::string FrequencyStoryText(const analysis::CheckReport& r, const PlotNumbers& plot,
                               const analysis::SiFha& fha) {
    if (!r.computed) return {};
    std::string text;
    const auto line = [&text](const std::string& s) {
        if (!text.empty()) text += "\r\n";
        text += s;
    };
    if (std::isfinite(plot.fnMin * plot.Fr) && plot.fnMin > 0) {
        line(text::Fill(text::kFreqFmin, {FormatFixed(plot.fnMin * plot.Fr, 2)}));
    }
    if (fha.markFound) line(text::Fill(text::kFreqMark, {KiloHertz(fha.mark_Hz)}));
    // Each supply: its first (fullest) load and its lightest, as the table lists them.
    for (SupplyLevel level : {SupplyLevel::Min, SupplyLevel::Nom, SupplyLevel::Max}) {
        const OperatingPoint* full = nullptr;
        const OperatingPoint* light = nullptr;
        for (const OperatingPoint& p : r.points) {
            if (p.supply != level) continue;
            if (!full || p.load > full->load) full = &p;
            if (!light || p.load < light->load) light = &p;
        }
        if (!full) continue;
        if (!full->reached || !light->reached) {
            line(text::Fill(text::kFreqRangeNone, {FormatFixed(full->U, 0)}));
            continue;
        }
        line(text::Fill(text::kFreqRange,
                        {FormatFixed(full->U, 0), KiloHertz(full->f_Hz), KiloHertz(light->f_Hz),
                         FormatFixed(light->load * 100, 0)}));
    }
    if (r.zvsBoundaryFound) {
        line(text::Fill(text::kFreqZvs,
                        {KiloHertz(r.zvs_boundary_Hz), KiloHertz(r.zvs_advised_Hz)}));
    }
    line(std::string(text::kFreqWhy));
    return text;
}

}  // namespace zaverin
