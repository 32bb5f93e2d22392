// The thin analysis runs behind the analysis dialogs: each collects what its dialog chose, calls
// the analysis on the one network and stores or shows the result. No window is reached except
// through the network host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gravlin {

// One row of a node's attribute view.
struct tattributerow {
    std::string key;    // the attribute name, every "=" shown as ":"
    std::string value;  // the node's text of that attribute
};

// The rows of the attribute view of node (1 <= node <= np): one per attribute name in order
// ("ID" first). Empty when node is out of range. O(number of attributes).
std::vector<tattributerow> nodeattributerows(int32_t node);

}  // namespace gravlin
