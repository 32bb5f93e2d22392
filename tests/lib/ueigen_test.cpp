/*
 * Tests the symmetric eigen-decomposition `eigensmatrix`, the classical scaling `metricmds` and
 * the stress measure `mdsstress` against fixed cases and cross-check fixtures. The `decompose`
 * helper loads a row table into an `smatrix`, runs `eigensmatrix` and keeps what the call leaves
 * behind. That is the return value, the global `errorcode`, the counted dimensions, the
 * eigenvalues, and the overwritten matrix, whose column k holds the eigenvector of value k. Some
 * tests run the newer `eigensym` on a `tsmat` with the same rows and compare the two generations'
 * values and counts.
 */
#include "lib/ueigen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "fixtures/eigen_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/ug2eigen.h"
#include "lib/usmatrix.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "lib/uvector.h"
#include "singlerows.h"

namespace gravlin {
namespace {

using testing::cellsof;
using testing::expectcolumn;
using testing::rows;
using testing::setrows;
using testing::valuesof;

// Everything one `eigensmatrix` call leaves behind; the -1 defaults differ from every result the
// checks expect, so a field left unset would show.
struct decomposition {
    int16_t result = -1;
    int32_t error = -1;  // errorcode right after the call
    int32_t count = -1;
    std::vector<long double> values;
    rows vectors;  // the matrix after the call
};

// `errorcode` is read right after the call and before `valuesof` and `cellsof` run, so it belongs
// to `eigensmatrix` alone; vectors defaults to true so that the matrix comes back holding
// eigenvectors.
decomposition decompose(const rows& a, bool vectors = true) {
    decomposition r;
    smatrix m;
    setrows(m, a);
    evector d;
    r.result = eigensmatrix(m, d, r.count, vectors);
    r.error = errorcode;
    r.values = valuesof(d);
    r.vectors = cellsof(m);
    return r;
}

// ---- eigensmatrix -------------------------------------------------------------------------------

// Both generations run one numeric core and the same Shell sort: their eigenvalues, eigenvector
// signs and tie order are identical to the bit, so either may stand behind a layout.
TEST(EigenSmatrix, AgreesToTheBitWithTheNewerGeneration) {
    // Values and vectors are compared with `EXPECT_EQ`, not a tolerance, because the claim is
    // bit-for-bit agreement.
    for (const auto& c : eigencases) {
        SCOPED_TRACE(c.name);
        const auto older = decompose(c.matrix);
        EXPECT_EQ(older.result, 0);
        tsmat newer;
        setrows(newer, c.matrix);
        const auto n = static_cast<int32_t>(c.matrix.size());
        tevec d;
        int32_t count = 0;
        ASSERT_TRUE(eigensym(newer, d, count, true));
        // The older results sit in zero-based std::vectors while `tevec` and `tsmat` index from 1,
        // hence the k - 1 and i - 1.
        for (int32_t k = 1; k <= n; ++k) {
            EXPECT_EQ(older.values[std::size_t(k - 1)], d.getvalue(k));
            for (int32_t i = 1; i <= n; ++i)
                EXPECT_EQ(older.vectors[std::size_t(i - 1)][std::size_t(k - 1)],
                          newer.getvalue(i, k))
                    << i << ", " << k;
        }
    }
}

TEST(EigenSmatrix, MatchesNumpyForSimpleEigenvalues) {
    for (const auto& c : eigencases) {
        SCOPED_TRACE(c.name);
        const auto r = decompose(c.matrix);
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            // The tolerance grows with the eigenvalue: for 100 it is 1e-5 * 101 = 1.01e-3, near 0
            // it stays about 1e-5.
            EXPECT_NEAR(double(r.values[k]), c.values[k], 1e-5 * (1 + std::fabs(c.values[k])));
            // Vectors are only compared for eigenvalues marked simple, since a repeated eigenvalue
            // has no single eigenvector to compare against.
            if (c.simple[k]) expectcolumn(r.vectors, int32_t(k + 1), c.vectors[k], 1e-5);
        }
    }
}

// The older count takes magnitudes of 1e-4 and more, negative eigenvalues included; the newer
// one only eigenvalues above 1e-7.
TEST(EigenSmatrix, CountsMagnitudesFromTheThreshold) {
    struct row {
        rows matrix;
        int32_t older, newer;
    };
    // Traced: diag(0, 5, -2) gives the older count 2 (|5| and |-2| reach 1e-4) but the newer count
    // 1 (only 5 is positive); -2e-4 counts only for the older, 9e-5 only for the newer.
    const std::vector<row> table{
        {{{2, 1}, {1, 2}}, 2, 2},
        {{{0, 0, 0}, {0, 5, 0}, {0, 0, -2}}, 2, 1},
        {{{1, 1, 0, 0}, {1, 1, 1, 0}, {0, 1, 1, 1}, {0, 0, 1, 1}}, 4, 3},
        {{{-2e-4f}}, 1, 0},
        {{{9e-5f}}, 0, 1},
    };
    for (const auto& t : table) {
        const auto r = decompose(t.matrix);
        EXPECT_EQ(r.count, t.older);
        tsmat m;
        setrows(m, t.matrix);
        tevec d;
        int32_t count = -1;
        // Vectors are not asked for, since only the count is compared.
        eigensym(m, d, count, false);
        EXPECT_EQ(count, t.newer);
    }
}

TEST(EigenSmatrix, AnEarlierFailureDoesNotStick) {
    // The flag starts raised, so success must set it back to 0 rather than leave it.
    errorcode = 1;
    const auto r = decompose({{2, 1}, {1, 2}});
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.error, 0);
    // The eigenvalues of this matrix are 3 and 1, and the first slot holds 3.
    EXPECT_NEAR(double(r.values[0]), 3, 1e-6);
}

TEST(EigenSmatrix, ANaNReturnsOneAfterTheIterationLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN cell keeps the iteration from settling, so the call gives up with result 1 and
    // `errorcode` 1.
    const auto r = decompose({{1, 2, 0}, {2, nan, 1}, {0, 1, 3}});
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.error, 1);
}

TEST(EigenSmatrix, RefusedWorkingVectorsComputeNothing) {
    smatrix m;
    setrows(m, {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}});
    evector d;
    int32_t count = 9;
    allocationcap = 32;  // below three Extended cells
    const int16_t result = eigensmatrix(m, d, count, true);
    // The cap is lifted right after the call, so the checks below and later tests allocate freely.
    allocationcap = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(count, 0);
    // Nothing was computed: count went from 9 to 0 and the cells are as they were set.
    EXPECT_EQ(cellsof(m), (rows{{2, 1, 0}, {1, 2, 1}, {0, 1, 2}}));
}

TEST(EigenSmatrix, AMatrixWithoutItsCellsIsRefused) {
    smatrix m;
    // Dimensions are set without `setrows`, so the matrix has a size but no cells.
    m.nr = 3;
    m.nc = 3;
    evector d;
    int32_t count = 0;
    EXPECT_EQ(eigensmatrix(m, d, count, true), 1);
    EXPECT_EQ(errorcode, 1);
}

// ---- metricmds ----------------------------------------------------------------------------------

TEST(MetricMds, CollinearPointsGiveOneDimension) {
    smatrix dist;
    // Three points on a line at 0, 1 and 3; centred at their mean 4/3 they sit at -4/3, -1/3 and
    // 5/3, and 16/9 + 1/9 + 25/9 = 14/3 is the one eigenvalue.
    setrows(dist, {{0, 1, 3}, {1, 0, 2}, {3, 2, 0}});
    evector values;
    int32_t count = -1;
    metricmds(dist, values, count);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(double(values.fget(1)), 14.0 / 3, 1e-5);
    // Column 1 holds the coordinates themselves, so its squared length equals the eigenvalue.
    expectcolumn(cellsof(dist), 1, {-4.0 / 3, -1.0 / 3, 5.0 / 3}, 1e-5);
    // The first coordinates reproduce the distances.
    EXPECT_NEAR(std::fabs(dist.fget(1, 1) - dist.fget(2, 1)), 1, 1e-5);
    EXPECT_NEAR(std::fabs(dist.fget(1, 1) - dist.fget(3, 1)), 3, 1e-5);
    EXPECT_NEAR(std::fabs(dist.fget(2, 1) - dist.fget(3, 1)), 2, 1e-5);
}

// The means are taken before the missing pair is imputed and are divided by n; the pair then
// takes the mean of the present squared cells, the diagonal among them.
TEST(MetricMds, AMissingPairTakesTheMeanSquaredDistance) {
    smatrix dist;
    rows cells(4, std::vector<float>(4));
    // The fixture is flattened row by row: entry i goes to row i / 4, column i % 4.
    for (std::size_t i = 0; i < 16; ++i) cells[i / 4][i % 4] = float(missingpairdistances[i]);
    // 1e38 marks the pair (1, 4) as missing on both sides of the diagonal.
    cells[0][3] = cells[3][0] = 1e38f;
    setrows(dist, cells);
    evector values;
    int32_t count = -1;
    metricmds(dist, values, count);
    EXPECT_EQ(count, 4);
    for (int32_t k = 1; k <= 4; ++k)
        EXPECT_NEAR(double(values.fget(k)), missingpairvalues[std::size_t(k - 1)], 1e-4);
    expectcolumn(cellsof(dist), 1, missingpaircoords[0], 1e-4);
    expectcolumn(cellsof(dist), 2, missingpaircoords[1], 1e-4);
    // The negative eigenvalue's column is counted but left at unit length.
    long double length = 0;
    for (int32_t i = 1; i <= 4; ++i) length += dist.fget(i, 4) * dist.fget(i, 4);
    EXPECT_NEAR(double(length), 1, 1e-5);
}

TEST(MetricMds, AllMissingGivesNoDimension) {
    smatrix dist;
    // Every cell, diagonal included, is missing; no dimension is counted and the matrix comes back
    // as the identity.
    setrows(dist, {{1e38f, 1e38f}, {1e38f, 1e38f}});
    evector values;
    int32_t count = -1;
    metricmds(dist, values, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(cellsof(dist), (rows{{1, 0}, {0, 1}}));
}

// ---- mdsstress ----------------------------------------------------------------------------------

TEST(MdsStress, ExactCoincidentAndMismatchedConfigurations) {
    struct row {
        rows dist, config;
        int32_t ndims;
        double stress;
    };
    // The first configuration reproduces its distances 5, 5 and 10 exactly, so stress is 0; in the
    // second all points coincide, so stress is 1.
    const std::vector<row> table{
        {{{0, 5, 10}, {5, 0, 5}, {10, 5, 0}}, {{0, 0}, {3, 4}, {6, 8}}, 2, 0},
        {{{0, 1, 2}, {1, 0, 1}, {2, 1, 0}}, {{1, 1}, {1, 1}, {1, 1}}, 2, 1},
        {{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}, {{0}, {1}, {2}}, 1, 0.408248},
        // A third column beyond ndims is not read.
        {{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}, {{0, 0, 9}, {1, 0, -4}, {2, 0, 7}}, 2, 0.408248},
    };
    for (const auto& t : table) {
        smatrix dist;
        smatrix config;
        setrows(dist, t.dist);
        setrows(config, t.config);
        EXPECT_NEAR(double(mdsstress(dist, config, t.ndims, 3)), t.stress, 1e-6);
    }
}

TEST(MdsStress, OnlyTheFirstNRowsCount) {
    smatrix dist;
    smatrix config;
    setrows(dist, {{0, 1, 7}, {1, 0, 7}, {7, 7, 0}});
    setrows(config, {{0}, {1}, {100}});
    // Only points 1 and 2 take part with n = 2, and their configuration distance 1 equals the
    // given 1, so stress is exactly 0 although point 3 is far off.
    EXPECT_EQ(mdsstress(dist, config, 1, 2), 0);
}

}  // namespace
}  // namespace gravlin
