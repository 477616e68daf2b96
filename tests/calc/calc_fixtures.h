// A recording port shared by the calculation tests; their reference data (StandardWires,
// SmallLossTable, WorkedExample) come from support/reference_data.h.
#pragma once

#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/design.h"
#include "support/reference_data.h"

namespace zaverin::testing {

struct Message {
    std::string caption;
    std::string text;
    bool operator==(const Message&) const = default;
};

struct RecordingPort : CalcPort {
    std::vector<Message> messages;
    int pushes = 0;
    // Results as they stood when the window was asked to push before the drop warning.
    std::vector<std::size_t> messagesAtPush;
    void ShowMessage(const std::string& caption, const std::string& text) override {
        messages.push_back({caption, text});
    }
    void PushBeforeStop() override {
        ++pushes;
        messagesAtPush.push_back(messages.size());
    }
};

}  // namespace zaverin::testing
