// Node lists for the tests: built from rows of alters (appended as given, duplicates kept) and
// read back as rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "lib/utnodelist.h"

namespace gravlin::testing {

using nodelistrows = std::vector<std::vector<int32_t>>;

// A rows.size() x rows.size() list whose lists hold the given alters in order.
inline void fill(tnodelist& a, const nodelistrows& rows) {
    const auto n = static_cast<int32_t>(rows.size());
    ASSERT_TRUE(a.allocsize(n, n));
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t x : rows[static_cast<std::size_t>(i - 1)]) a.appendalter(i, x);
}

inline std::vector<int32_t> altersof(const tnodelist& a, int32_t i) {
    std::vector<int32_t> out;
    for (int32_t k = 1; k <= a.getnumalters(i); ++k) out.push_back(a.getvalue(i, k));
    return out;
}

inline nodelistrows listsof(const tnodelist& a) {
    nodelistrows out;
    for (int32_t i = 1; i <= a.nr; ++i) out.push_back(altersof(a, i));
    return out;
}

// Rows of a random directed graph on n nodes (loops and duplicates left out), each arc drawn
// with probability p, in drawing order.
inline nodelistrows randomrows(int32_t n, double p, std::mt19937& rng) {
    std::bernoulli_distribution arc(p);
    nodelistrows rows(static_cast<std::size_t>(n));
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j)
            if (i != j && arc(rng)) rows[static_cast<std::size_t>(i - 1)].push_back(j);
    return rows;
}

}  // namespace gravlin::testing
