// Small networks built in code for the analysis suites and the attribute values the analyses
// store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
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

// A random network of n nodes and about ties links on the one network, with every awkward
// case the analyses meet: isolates, loops, repeated ties, one-way and two-way ties, ties marked
// symmetric, hidden nodes, and ties that are dead or switched off. The same seed gives the
// same network.
inline void awkwardnetwork(uint32_t seed, int32_t n, int32_t ties) {
    std::mt19937 random(seed);
    const auto pick = [&random](int32_t hi) {
        return 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(hi));
    };
    addnodes(n);
    // The last tenth of the nodes stays isolated, unless a hidden or repeated tie reaches it.
    const int32_t tied = std::max(1, n - n / 10);
    for (int32_t k = 0; k < ties; ++k) {
        const int32_t f = pick(tied), roll = pick(20);
        const int32_t t = roll == 1 ? f : pick(tied);
        graph.addlink(f, t, 1, 1);
        if (roll <= 6) graph.addlink(t, f, 1, 1);   // reciprocated
        if (roll == 7) graph.addlink(f, t, 1, 1);   // repeated
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink* l = graph.link(k);
        const int32_t roll = pick(40);
        if (roll == 1) l->alive = false;
        if (roll == 2) l->active = false;
        if (roll == 3) l->sym = true;
    }
    for (int32_t i = 1; i <= n; ++i)
        if (pick(12) == 1) graph.node(i)->active = false;
}

}  // namespace gravlin::testing
