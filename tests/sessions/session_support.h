// Helpers of the session and write-fault tests: views of the core database and of a window's lists
// that the checks compare. The shipped data in a folder on disk whose writes can be made to fail
// at any step is support/shipped_data.h's ShippedDataOnDisk.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/core_database.h"
#include "support/faulty_calls.h"
#include "support/shipped_data.h"
#include "ui/ui_fixtures.h"

namespace zaverin::testing {

// The names between "[" and the next "]" of every record head, in file order.
inline std::vector<std::string> CoreHeads(std::string_view text) {
    std::vector<std::string> heads;
    for (std::size_t at = text.find('['); at != std::string_view::npos;
         at = text.find('[', at + 1)) {
        const std::size_t end = text.find(']', at + 1);
        if (end == std::string_view::npos) break;
        heads.emplace_back(text.substr(at + 1, end - at - 1));
        at = end;
    }
    return heads;
}

// Which record heads the window can list, under any of the shapes.
inline std::set<std::string> ListedHeads(std::string_view text) {
    std::set<std::string> entries;
    for (int shape = 0; shape < kShapeCount; ++shape) {
        for (std::string& name : ListCoreNames(text, shape)) entries.insert(std::move(name));
    }
    std::set<std::string> listed;
    for (std::string& head : CoreHeads(text)) {
        if (entries.count(head) > 0) listed.insert(std::move(head));
    }
    return listed;
}

// The entries of a list control, sorted byte-wise.
inline std::vector<std::string> SortedEntries(const platform::Dialog& dlg, int listId) {
    std::vector<std::string> entries;
    for (int i = 0, n = dlg.ListGetCount(listId); i < n; ++i) {
        entries.push_back(dlg.ListGetText(listId, i));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace zaverin::testing
