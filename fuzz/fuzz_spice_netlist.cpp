// The SPICE netlist over arbitrary designs (the calculation over any input texts, at times numbers
// no calculation leaves) and any request: either a netlist is refused with a reason, or it is
// plain ASCII lines of elements, models and dot commands with finite numbers, ending in .end.
// With ZAVERIN_FUZZ_NETLIST_DIR set, each netlist written is also stored there (named by the
// input's hash), for fuzz/spice_parse.sh to run a sample through ngspice.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "analysis/spice_netlist.h"
#include "fuzz_design.h"

namespace {

using namespace zaverin;
using namespace zaverin::analysis;
using fuzz::Check;

bool IsNumberWord(std::string_view token) {
    while (!token.empty() && (token.front() == '-' || token.front() == '+')) token.remove_prefix(1);
    return token == "nan" || token == "inf" || token == "NaN" || token == "INF";
}

void CheckNetlist(const std::string& text) {
    Check(!text.empty() && text.front() == '*', "the netlist starts with its title");
    Check(text.size() >= 5 && text.compare(text.size() - 5, 5, ".end\n") == 0,
          "the netlist ends in .end");
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        Check(end != std::string_view::npos, "every line ends");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        Check(!line.empty(), "no empty line", line);
        for (unsigned char c : line) {
            Check(c >= 0x20 && c < 0x7F, "plain ASCII", line);
        }
        // Element letters used: V, R, C, D, E, F, L, and the dot commands.
        Check(std::string_view("*.VRCDEFL").find(line.front()) != std::string_view::npos,
              "a known kind of line", line);
        if (line.front() == '*') continue;
        std::size_t from = 0;
        int tokens = 0;
        while (from < line.size()) {
            const std::size_t stop = line.find_first_of(" =(){}", from);
            const std::string_view token =
                line.substr(from, stop == std::string_view::npos ? line.npos : stop - from);
            Check(!IsNumberWord(token), "no non-finite number", line);
            if (!token.empty()) ++tokens;
            if (stop == std::string_view::npos) break;
            from = stop + 1;
        }
        Check(line.front() == '.' || tokens >= 4, "an element has its nodes and value", line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const fuzz::FuzzedDesign design = fuzz::FuzzDesign(data);

    NetlistRequest rq;
    rq.supply = static_cast<SupplyLevel>(data.ConsumeIntegralInRange<int>(0, 2));
    if (data.ConsumeBool()) {
        rq.load = data.ConsumeBool() ? data.ConsumeFloatingPointInRange(0.0, 2.0)
                                     : fuzz::ConsumeDouble(data);
    }
    if (data.ConsumeBool()) {
        // Up to four times the resonant frequency (the provider stops the program on a range
        // whose end lies below its start: Fr may be negative or not a number here).
        const double Fr = design.numbers.Fr;
        const double top = std::isfinite(Fr) && Fr > 0 ? std::min(4 * Fr, 1e9) : 1000.0;
        rq.f_kHz = data.ConsumeBool() ? data.ConsumeFloatingPointInRange(0.0, top)
                                      : fuzz::ConsumeDouble(data);
    }
    if (data.ConsumeBool()) rq.cossPf = fuzz::ConsumeDouble(data);

    NetlistProblem problem = NetlistProblem::None;
    const Netlist n = WriteSpiceNetlist(design.numbers, rq, &problem);
    if (!n.ok) {
        Check(problem != NetlistProblem::None && n.text.empty(), "a refused netlist says why");
        return 0;
    }
    Check(problem == NetlistProblem::None, "a written netlist has no problem");
    Check(std::isfinite(n.f_Hz) && n.f_Hz > 0 && std::isfinite(n.U) && std::isfinite(n.Vout) &&
              std::isfinite(n.R),
          "a written netlist has finite figures");
    CheckNetlist(n.text);

    if (const char* dir = std::getenv("ZAVERIN_FUZZ_NETLIST_DIR")) {
        const std::size_t hash =
            std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes), size});
        std::ofstream(std::string(dir) + "/" + std::to_string(hash) + ".cir", std::ios::binary)
            << n.text;
    }
    return 0;
}
