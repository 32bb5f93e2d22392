// Adjacency lists of the newer generation built from and read back as rows of alters.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/utadjlist.h"

namespace gravlin::testing {

using ints = std::vector<int32_t>;
using rowlists = std::vector<ints>;

// A list of rows.size() nodes whose rows hold the given alters, in order, through addarc.
inline void build(tadjlist& a, const rowlists& rows) {
    const auto n = static_cast<int32_t>(rows.size());
    ASSERT_TRUE(a.allocsize(n, n));
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t x : rows[static_cast<std::size_t>(i - 1)]) a.addarc(i, x);
}

inline ints rowof(const tadjlist& a, int32_t i) {
    ints out;
    for (int32_t p = 1; p <= a.nalter(i); ++p) out.push_back(a.getalter(i, p));
    return out;
}

inline rowlists rowsof(const tadjlist& a) {
    rowlists out;
    for (int32_t i = 1; i <= a.nr; ++i) out.push_back(rowof(a, i));
    return out;
}

}  // namespace gravlin::testing
