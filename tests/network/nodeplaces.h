// The layout tests' view of the network's nodes: their places, and bare nodes to lay out.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin::testing {

using places = std::vector<std::pair<int32_t, int32_t>>;

// Every node's (x, y), in node order.
inline places nodeplaces() {
    places out;
    for (int32_t i = 1; i <= graph.np; ++i) out.emplace_back(graph.node(i)->x, graph.node(i)->y);
    return out;
}

// n nodes of size 0 with hidden labels, node i at (10 i, 7 i), or all at (x, y) when given.
inline void barenodes(int32_t n, int32_t x = -1, int32_t y = -1) {
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t k = graph.addnode(x < 0 ? 10 * i : x, y < 0 ? 7 * i : y, "");
        graph.node(k)->size = 0;
        graph.node(k)->labelvisible = false;
    }
}

}  // namespace gravlin::testing
