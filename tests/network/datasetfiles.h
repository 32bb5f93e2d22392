// Matrix datasets written by the library's own writer, for the tests that load them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datasets/utmatds.h"

namespace gravlin::testing {

// A cell table: rows of values.
using cells = std::vector<std::vector<float>>;

// Writes a one-level dataset fn with the cells c; empty label lists write no labels.
inline void writedataset(const std::string& fn, const cells& c,
                         const std::vector<std::string>& rowlabels = {},
                         const std::vector<std::string>& collabels = {}) {
    tsmatds m;
    const int32_t nr = int32_t(c.size()), nc = nr ? int32_t(c[0].size()) : 0;
    m.allocate(nr, nc, 1, true, true);
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) m.fput(i, j, c[std::size_t(i - 1)][std::size_t(j - 1)]);
    if (!rowlabels.empty()) {
        m.rdvn.allocate(nr, true, true);
        for (int32_t i = 1; i <= nr; ++i) m.rdvn.setvalue(i, rowlabels[std::size_t(i - 1)]);
    }
    if (!collabels.empty()) {
        m.cdvn.allocate(nc, true, true);
        for (int32_t j = 1; j <= nc; ++j) m.cdvn.setvalue(j, collabels[std::size_t(j - 1)]);
    }
    EXPECT_TRUE(m.save(fn, nodt));
    m.ds.closeall();
}

}  // namespace gravlin::testing
