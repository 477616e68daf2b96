// Helpers of the editing tests: the design values a window holds (the shipped data on a real disk
// whose system calls a test can make fail is support/shipped_data.h's ShippedDataOnDisk).
#pragma once

#include <string>
#include <vector>

#include "persist/design_file.h"
#include "persist/file_system.h"
#include "support/shipped_data.h"
#include "ui/ui_fixtures.h"

namespace zaverin::testing {

// The 26 values of a design file as "key=value", the core's name given apart.
inline std::vector<std::string> DesignValues(DesignInputs inputs, const std::string& core) {
    inputs.core = core;
    std::vector<std::string> values;
    for (const DesignFileKey& key : kDesignFileKeys) {
        values.push_back(std::string(key.key) + "=" + DesignValueText(inputs, key));
    }
    return values;
}

// The values of a design file as the window would read them; empty when it cannot be read.
inline std::vector<std::string> DesignValuesOfFile(FileSystem& fs, const std::string& name) {
    DesignInputs read;
    std::string core;
    if (!ReadDesignFile(fs, name, read, core)) return {};
    return DesignValues(read, core);
}

}  // namespace zaverin::testing
