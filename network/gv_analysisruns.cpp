#include "network/gv_analysisruns.h"

#include <algorithm>

#include "network/gv_data.h"

namespace gravlin {

std::vector<tattributerow> nodeattributerows(int32_t node) {
    std::vector<tattributerow> rows;
    if (node < 1 || node > graph.np) return rows;
    for (int32_t a = 0; a < graph.alist.count(); ++a) {
        // The view keeps keys and values apart with "=", so a name may not carry one.
        std::string key = graph.alist[a];
        std::replace(key.begin(), key.end(), '=', ':');
        rows.push_back({std::move(key), graph.getattributestring(node, a)});
    }
    return rows;
}

}  // namespace gravlin
