// zaverin-cli advise: every core of the database with the current design, ranked.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/advise.h"
#include "calc/design.h"
#include "calc/records.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "ui/check_options.h"

namespace zaverin::cli {

struct AdviseOptions {
    analysis::CheckOptions check = DefaultCheckOptions();
    analysis::AdviseSort sort = analysis::AdviseSort::Loss;
    std::string sortKey = "loss";
    std::size_t top = 20;  // rows shown without --all
    bool all = false;
    unsigned threads = 0;  // 0: every processor
    bool json = false;
};

// When args[i] is an option of advise, consumes it and its value and returns "" (or a problem);
// nullopt when it is not such an option.
std::optional<std::string> ParseAdviseOption(const std::vector<std::string>& args, std::size_t& i,
                                             AdviseOptions& o);

// Ranks the cores of `baseText` for the design `inputs` (as read, before any core was selected)
// and prints them. Returns the exit status.
int RunAdviseCommand(const AdviseOptions& o, FileSystem& files, const KeyedText& baseText,
                     const DesignInputs& inputs, const WireTable& wires, std::ostream& out,
                     std::ostream& err);

}  // namespace zaverin::cli
