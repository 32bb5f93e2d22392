// Matrices of Single cells written and read as rows of floats, for the suites of the Single
// matrices of both generations and of the decompositions run on them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/umatrix.h"
#include "lib/usmatrix.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "lib/uvector.h"

namespace gravlin::testing {

using rows = std::vector<std::vector<float>>;

// An older matrix sized to the rows (as wide as the first) and filled through fput.
inline void setrows(matrix& m, const rows& values) {
    const auto width = values.empty() ? 0 : values.front().size();
    ASSERT_EQ(m.allocsize(static_cast<int32_t>(values.size()), static_cast<int32_t>(width)), 0);
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t j = 0; j < width; ++j)
            m.fput(static_cast<int32_t>(i + 1), static_cast<int32_t>(j + 1), values[i][j]);
}

// A newer matrix made square to the number of rows and filled.
inline void setrows(tsmat& m, const rows& values) {
    const auto n = static_cast<int32_t>(values.size());
    ASSERT_TRUE(m.allocate(n, n, 1, true, true));
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j)
            m.setvalue(i, j,
                       values[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
}

inline rows cellsof(const smatrix& m) {
    rows out;
    for (int32_t i = 1; i <= m.nr; ++i) {
        out.emplace_back();
        for (int32_t j = 1; j <= m.nc; ++j) out.back().push_back(static_cast<float>(m.fget(i, j)));
    }
    return out;
}

inline rows cellsof(const tsmat& m) {
    rows out;
    for (int32_t i = 1; i <= m.nr; ++i) {
        out.emplace_back();
        for (int32_t j = 1; j <= m.nc; ++j) out.back().push_back(m.getvalue(i, j));
    }
    return out;
}

// Cells 1..n of an older Extended vector.
inline std::vector<long double> valuesof(const evector& v) {
    std::vector<long double> out;
    for (int32_t i = 1; i <= v.n; ++i) out.push_back(v.fget(i));
    return out;
}

// Cells 1..n of a newer Extended vector.
inline std::vector<long double> valuesof(const tevec& v) {
    std::vector<long double> out;
    for (int32_t i = 1; i <= v.n; ++i) out.push_back(v.getvalue(i));
    return out;
}

// Column k (from 1) of a against expected, up to sign.
inline void expectcolumn(const rows& a, int32_t k, const std::vector<double>& expected,
                         double tol) {
    const auto c = static_cast<std::size_t>(k - 1);
    const double sign = a[0][c] * expected[0] < 0 ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(sign * a[i][c], expected[i], tol) << "row " << i + 1 << ", column " << k;
}

}  // namespace gravlin::testing
