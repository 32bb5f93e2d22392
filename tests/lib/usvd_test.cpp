/*
 * Tests the singular value decomposition routine svd on small hand-made matrices, on a 5 × 5
 * matrix with reference values from a fixture, on a large generated matrix and on inputs it cannot
 * handle. decompose loads rows into u and runs svd, which overwrites u with the left factor and
 * fills v and w; it then copies w out as long doubles. Two helpers measure how far U·diag(w)·Vᵀ is
 * from the input and how far each factor's columns are from orthonormal. Tests also check the
 * return code, the rank, the memo lines passed to an optional callback and the global errorcode.
 */
#include "lib/usvd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/usvd_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/usmatrix.h"
#include "lib/uvector.h"
#include "singlerows.h"

namespace gravlin {
namespace {

using testing::rows;
using testing::setrows;
using testing::valuesof;

// Square matrix with d on the diagonal and zeros elsewhere; for non-negative d its singular values
// are exactly the entries of d, so the expected results are known.
rows diagonal(const std::vector<float>& d) {
    rows out(d.size(), std::vector<float>(d.size(), 0));
    for (std::size_t i = 0; i < d.size(); ++i) out[i][i] = d[i];
    return out;
}

// Code and rank start at -1, so a call that never sets them shows up in the assertions.
struct result {
    int16_t code = -1;
    int16_t rank = -1;
    std::vector<long double> w;
    smatrix u, v;
};

// The input goes into u, which svd overwrites in place with the left factor.
void decompose(const rows& a, result& r) {
    setrows(r.u, a);
    evector w;
    r.code = svd(r.u, r.v, w, r.rank);
    r.w = valuesof(w);
}

// max |(U·diag(w)·Vᵀ)(i, j) - a(i, j)|.
long double reconstructionerror(const result& r, const rows& a) {
    long double worst = 0;
    for (int32_t i = 1; i <= r.u.nr; ++i) {
        for (int32_t j = 1; j <= r.v.nr; ++j) {
            long double sum = 0;
            // k runs over u's columns, one per singular value in w and one per column of v.
            for (int32_t k = 1; k <= r.u.nc; ++k)
                sum += r.u.fget(i, k) * r.w[static_cast<std::size_t>(k - 1)] * r.v.fget(j, k);
            worst = std::max(
                worst,
                std::fabs(sum -
                          a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]));
        }
    }
    return worst;
}

// max |(MᵀM)(i, j) - δij| over the columns of m.
long double orthonormalityerror(const smatrix& m) {
    long double worst = 0;
    for (int32_t i = 1; i <= m.nc; ++i) {
        for (int32_t j = 1; j <= m.nc; ++j) {
            long double sum = 0;
            for (int32_t k = 1; k <= m.nr; ++k) sum += m.fget(k, i) * m.fget(k, j);
            worst = std::max(worst, std::fabs(sum - (i == j ? 1 : 0)));
        }
    }
    return worst;
}

TEST(Svd, DiagonalGivesIdentityFactorsUpToSigns) {
    result r;
    decompose(diagonal({3, 1}), r);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.rank, 2);
    // The values come back in the diagonal's order, not sorted.
    EXPECT_EQ(r.w, (std::vector<long double>{3, 1}));
    for (int32_t i = 1; i <= 2; ++i) {
        for (int32_t j = 1; j <= 2; ++j) {
            EXPECT_EQ(std::fabs(r.u.fget(i, j)), i == j ? 1 : 0);
            EXPECT_EQ(std::fabs(r.v.fget(i, j)), i == j ? 1 : 0);
        }
    }
}

TEST(Svd, ThresholdingByTheLargestValue) {
    const struct {
        std::vector<float> diag;
        std::vector<long double> w;
        int16_t rank;
    } cases[] = {
        {{5, 1e-9f}, {5, 0}, 1},            // tol 5e-7
        {{1e7f, 0.5f}, {1e7L, 0.5L}, 2},    // tol 1 capped at 0.1
        {{1e7f, 0.05f}, {1e7L, 0}, 1},      // below the cap
        {{0.5f, 2e-7f}, {0.5L, 2e-7f}, 2},  // tol 5e-8 raised to 1e-7
        {{0.5f, 9e-8f}, {0.5L, 0}, 1},     {{0, 0}, {0, 0}, 0},
    };
    // The cases read as a tolerance of 1e-7 times the largest value, held between 1e-7 and 0.1.
    // Smaller values are set to zero and left out of the rank. For 0.5 and 9e-8 the tolerance 5e-8
    // is raised to 1e-7, so 9e-8 becomes 0 and the rank is 1.
    for (const auto& c : cases) {
        result r;
        decompose(diagonal(c.diag), r);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.rank, c.rank) << c.diag[1];
        EXPECT_EQ(r.w, c.w) << c.diag[1];
    }
}

TEST(Svd, ValuesAreLeftInSweepOrder) {
    result a, b, c;
    decompose(diagonal({1, 3}), a);
    EXPECT_EQ(a.w, (std::vector<long double>{1, 3}));
    decompose(diagonal({4, 1, 2}), b);
    EXPECT_EQ(b.w, (std::vector<long double>{4, 1, 2}));
    // For this symmetric positive matrix the singular values are its eigenvalues (5 ∓ √5) / 2, and
    // the smaller one comes first.
    decompose({{2, 1}, {1, 3}}, c);
    ASSERT_EQ(c.w.size(), 2u);
    EXPECT_NEAR(static_cast<double>(c.w[0]), (5 - std::sqrt(5.0)) / 2, 1e-6);
    EXPECT_NEAR(static_cast<double>(c.w[1]), (5 + std::sqrt(5.0)) / 2, 1e-6);
}

TEST(Svd, FiveByFiveAgreesWithNumpy) {
    result r;
    decompose(svdmatrix, r);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.rank, 5);
    std::vector<long double> sorted = r.w;
    // Sorted in descending order before comparing, since svd leaves the values unordered; each
    // tolerance is relative to its reference value.
    std::sort(sorted.rbegin(), sorted.rend());
    for (std::size_t k = 0; k < svdvalues.size(); ++k)
        EXPECT_NEAR(static_cast<double>(sorted[k]), svdvalues[k], 1e-5 * svdvalues[k]) << k;
    EXPECT_LT(reconstructionerror(r, svdmatrix), 1e-5L);
    EXPECT_LT(orthonormalityerror(r.u), 1e-6L);
    EXPECT_LT(orthonormalityerror(r.v), 1e-6L);
}

TEST(Svd, MemoLinesOfALargeMatrix) {
    smatrix a, v;
    ASSERT_EQ(a.allocsize(100, 100), 0);
    for (int32_t i = 1; i <= 100; ++i)
        for (int32_t j = 1; j <= 100; ++j)
            a.iput(i, j, (7 * i + 13 * j) % 17 - 8 + (i == j ? 30 : 0));
    evector w;
    int16_t rank = 0;
    std::vector<std::string> lines;
    // The callback is an optional extra argument, and the lines it gets are compared in full,
    // including a line holding the size 100.
    EXPECT_EQ(svd(a, v, w, rank, [&](const std::string& line) { lines.push_back(line); }), 0);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"SVD-0", "100", "SVD-1", "SVD-2", "SVD-3", "SVD-Exit"}));
    EXPECT_EQ(v.nr, 100);  // sized here, as it held no cells
    EXPECT_EQ(rank, 100);
    // a now holds the left factor, so its columns are checked; the bound is looser than for the 5
    // × 5 case.
    EXPECT_LT(orthonormalityerror(a), 1e-4L);
}

TEST(Svd, WiderThanTallStaysInBounds) {
    // Run under the address sanitizer: the working vectors reach column n.
    const rows a = {{1, 2, 3}, {4, 5, 6}};
    result r;
    decompose(a, r);
    EXPECT_EQ(r.code, 0);
    // w has one value per column, three here, though a 2 × 3 matrix has rank at most 2.
    EXPECT_EQ(r.w.size(), 3u);
    EXPECT_EQ(r.rank, 2);
    EXPECT_LT(reconstructionerror(r, a), 1e-5L);
}

TEST(Svd, NoConvergenceLeavesWAndRank) {
    smatrix a, v;
    setrows(a, {{1, 2}, {3, std::numeric_limits<float>::quiet_NaN()}});
    evector w;
    ASSERT_EQ(w.allocsize(1), 0);
    w.fput(1, 42);
    int16_t rank = 7;
    std::vector<std::string> lines;
    // The NaN keeps the sweeps from converging: svd returns the nonzero code 30 and leaves w and
    // rank as the caller set them.
    EXPECT_EQ(svd(a, v, w, rank, [&](const std::string& line) { lines.push_back(line); }), 30);
    EXPECT_EQ(rank, 7);
    EXPECT_EQ(valuesof(w), (std::vector<long double>{42}));
    // The memo ends at the third stage, with no exit line.
    EXPECT_EQ(lines.back(), "SVD-3");
}

TEST(Svd, WithoutCellsNothingIsComputed) {
    smatrix a, v;
    // setsize gives dimensions but no cells.
    a.setsize(2, 2);
    evector w;
    int16_t rank = 7;
    // Reset first, so the 1 checked below must come from this call.
    errorcode = 0;
    // svd returns 0 but computes nothing: errorcode becomes 1, rank keeps its old value and v gets
    // no cells.
    EXPECT_EQ(svd(a, v, w, rank), 0);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(rank, 7);
    EXPECT_FALSE(v.hasval());
}

}  // namespace
}  // namespace gravlin
