#include "advise_command.h"

#include <charconv>

#include "check_command.h"
#include "cli_app.h"
#include "refdata/materials.h"
#include "text/catalogue.h"
#include "ui/advise_cores.h"
#include "ui/advise_presenter.h"

namespace zaverin::cli {

namespace {

// A whole number above zero; nullopt for anything else.
std::optional<std::size_t> PositiveCount(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::size_t v = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, v);
    if (ec != std::errc() || ptr != end || v == 0) return std::nullopt;
    return v;
}

}  // namespace

std::optional<std::string> ParseAdviseOption(const std::vector<std::string>& args, std::size_t& i,
                                             AdviseOptions& o) {
    const std::string& a = args[i];
    auto value = [&]() -> std::optional<std::string> {
        if (i + 1 >= args.size()) return std::nullopt;
        return args[++i];
    };
    // The check's options table gives the adviser's check its flags, and the tolerance corners
    // theirs as the check takes them.
    if (a == "--tolerances") return TakeTolerances(value(), o.check);
    for (const CheckOption& option : CheckOptionsTable()) {
        if (!option.ownFlag) continue;
        if (a.size() > 2 && a.compare(0, 2, "--") == 0 && a.compare(2, a.npos, option.key) == 0) {
            return TakeCommandLineValue(option, value(), o.check);
        }
    }
    if (a == "--json") {
        o.json = true;
        return "";
    }
    if (a == "--all") {
        o.all = true;
        return "";
    }
    if (a == "--sort") {
        const auto v = value();
        const auto sort = v ? ParseAdviseSort(*v) : std::nullopt;
        if (!sort) return std::string(text::kCliSortNeedsKey.get());
        o.sort = *sort;
        o.sortKey = *v;
        return "";
    }
    if (a == "--top") {
        const auto n = PositiveCount(value());
        if (!n) return std::string(text::kCliTopNeedsCount.get());
        o.top = *n;
        return "";
    }
    if (a == "--threads") {
        const auto n = PositiveCount(value());
        if (!n || *n > 1024) return std::string(text::kCliThreadsNeedsCount.get());
        o.threads = static_cast<unsigned>(*n);
        return "";
    }
    return std::nullopt;
}

int RunAdviseCommand(const AdviseOptions& o, FileSystem& files, const KeyedText& baseText,
                     const DesignInputs& inputs, const WireTable& wires, std::ostream& out,
                     std::ostream& err) {
    AdviseCores prepared;
    try {
        const MaterialList list = LoadMaterialList(files);
        prepared = PrepareAdviseCores(files, baseText, inputs, list.names);
    } catch (const std::exception& error) {
        err << "zaverin-cli: " << text::Escaped(error.what()) << '\n';
        return kExitUsage;
    }
    if (prepared.cores.empty()) {
        err << "zaverin-cli: " << text::kCliAdviseNoCores << '\n';
        return kExitStopped;
    }
    analysis::AdviseRun run;
    run.check = o.check;
    run.threads = o.threads;
    std::vector<analysis::AdviseRow> rows = analysis::Advise(prepared.cores, wires, run);
    analysis::RankRows(rows, o.sort);
    const std::size_t count = o.all ? rows.size() : o.top;
    if (o.json) {
        WriteAdviseJson(out, rows, prepared.cores, count, o.sortKey);
    } else {
        WriteAdviseText(out, rows, prepared.cores, count);
    }
    return kExitComputed;
}

}  // namespace zaverin::cli
