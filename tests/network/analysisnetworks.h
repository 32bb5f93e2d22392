// Small networks built in code for the analysis suites and the attribute values the analyses
// store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "support/recordinghost.h"

namespace gravlin::testing {

using edgelist = std::vector<std::pair<int32_t, int32_t>>;

// n nodes with keys "1".."n" (or the given keys) on the one network.
inline void addnodes(int32_t n, const std::vector<std::string>& keys = {}) {
    for (int32_t i = 1; i <= n; ++i)
        graph.addnode(10 * i, 10 * i, keys.empty() ? "" : keys[std::size_t(i - 1)]);
    if (!keys.empty())
        for (int32_t i = 1; i <= n; ++i) graph.node(i)->key = keys[std::size_t(i - 1)];
}

// One link per pair, in the given order.
inline void addarcs(const edgelist& arcs) {
    for (const auto& [f, t] : arcs) graph.addlink(f, t, 1, 1);
}

// n nodes and, for every edge, the links both ways, all in ascending (from, to) order, so that
// every adjacency row lists its alters ascending and every matrix view is symmetric.
inline void undirectednetwork(int32_t n, const edgelist& edges,
                              const std::vector<std::string>& keys = {}) {
    addnodes(n, keys);
    edgelist arcs;
    for (const auto& [a, b] : edges) {
        arcs.emplace_back(a, b);
        if (a != b) arcs.emplace_back(b, a);
    }
    std::sort(arcs.begin(), arcs.end());
    addarcs(arcs);
}

// The values of attribute name on nodes 1..np; empty when there is no such attribute.
inline std::vector<std::string> attributevalues(const std::string& name) {
    std::vector<std::string> out;
    const int32_t a = graph.GetAttributePosition(name, false);
    if (a < 0) return out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->getattrib(a));
    return out;
}

// The name of the current attribute.
inline std::string currentattribute() {
    return graph.currentattr >= 0 && graph.currentattr < graph.alist.count()
               ? graph.alist[graph.currentattr]
               : std::string();
}

// The value of an attribute text; 1E38 for a missing (empty) text.
inline double valueof(const std::string& text) {
    double x = 1E38;
    if (!text.empty()) {
        EXPECT_EQ(valreal(text, x), 0) << text;
    }
    return x;
}

// Attribute name against expected values within the three decimals the texts keep (and the
// Single precision of the vector behind them).
inline void expectnear(const std::string& name, const std::vector<double>& expected) {
    const std::vector<std::string> got = attributevalues(name);
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (expected[i] >= 1E37) {
            EXPECT_EQ(got[i], "") << name << " node " << i + 1;
        } else {
            const double tolerance = 0.0005 + 1e-6 * std::max(1.0, std::fabs(expected[i]));
            EXPECT_NEAR(valueof(got[i]), expected[i], tolerance) << name << " node " << i + 1;
        }
    }
}

}  // namespace gravlin::testing
