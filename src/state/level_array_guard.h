#pragma once
// Guarded reads of the per-level scene arrays (time limits, counts, quotas,
// materials, set-up objects). A level outside an array makes the reading step do
// nothing instead of reading past the end; each array's first miss is logged once
// per component, so a bad level index shows up in the log without flooding it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/runtime.h"

namespace orrin {

class LevelArrayGuard {
public:
    // The entry at `index`, or null (logged on the first miss of `field`).
    template <class V>
    auto at(V& values, int index, const Component& owner, std::string_view field) -> decltype(&values[0]) {
        if (index >= 0 && static_cast<std::size_t>(index) < values.size()) return &values[static_cast<std::size_t>(index)];
        report(owner, field, index, values.size());
        return nullptr;
    }

private:
    void report(const Component& owner, std::string_view field, int index, std::size_t size) {
        if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) return;
        reported_.emplace_back(field);
        owner.runtime().log().write(owner.typeName() + ": index " + std::to_string(index) + " is outside " +
                                    std::string(field) + " (" + std::to_string(size) + " entries); step skipped");
    }

    std::vector<std::string> reported_;
};

}  // namespace orrin
