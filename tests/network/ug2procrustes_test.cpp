/*
 * Checks procrustes and procrustesfit, which fit a configuration x onto a target and write the
 * result to p. The tests cover recovering a turned or mirrored square, when fit is written, a
 * decomposition that fails on NaN, and fixture cases cross-checked against scipy and numpy.
 * Matrices are filled and read 1-based through fput and fget.
 */
#include "network/ug2procrustes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "fixtures/procrustes_crosscheck.h"
#include "lib/usmatrix.h"

namespace gravlin {
namespace {

using rows = std::vector<std::vector<double>>;

void fillmatrix(smatrix& m, const rows& r) {
    // The size is taken from the rows; r must not be empty, since r[0] is read.
    m.allocsize(static_cast<int32_t>(r.size()), static_cast<int32_t>(r[0].size()));
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) m.fput(i, j, r[std::size_t(i - 1)][std::size_t(j - 1)]);
}

// Row count is asserted first; columns are taken from m.nc.
void expectcells(const smatrix& m, const rows& want, double tol) {
    ASSERT_EQ(m.nr, static_cast<int32_t>(want.size()));
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j)
            EXPECT_NEAR(double(m.fget(i, j)), want[std::size_t(i - 1)][std::size_t(j - 1)], tol)
                << i << "," << j;
}

// Four points on the axes, with arms of length 1 and 2, so a quarter turn or a mirror image cannot
// coincide with the original.
const rows square = {{1, 0}, {0, 2}, {-1, 0}, {0, -2}};

TEST(Procrustes, ATurnedConfigurationTurnsBackWithFitOne) {
    smatrix target, x, p;
    fillmatrix(target, square);
    fillmatrix(x, {{0, 1}, {-2, 0}, {0, -1}, {2, 0}});  // turned by 90 degrees
    // -5 is an impossible fit, so an unchanged value shows the call left it alone.
    double fit = -5;
    procrustesfit(p, target, x, fit);
    expectcells(p, square, 1e-6);
    EXPECT_NEAR(fit, 1, 1e-6);
}

TEST(Procrustes, AMirroredConfigurationIsReflectedBack) {
    smatrix target, x, p;
    fillmatrix(target, square);
    fillmatrix(x, {{-1, 0}, {0, 2}, {1, 0}, {0, -2}});
    procrustes(p, target, x);
    expectcells(p, square, 1e-6);
}

TEST(Procrustes, FitIsLeftAsPassedWithoutADifferenceOrWithOtherSizes) {
    smatrix target, x, p, fewer;
    fillmatrix(target, square);
    fillmatrix(x, square);
    double fit = -5;
    procrustesfit(p, target, x, fit);
    EXPECT_EQ(fit, -5);
    expectcells(p, square, 1e-6);
    // Three rows against a four-row target.
    fillmatrix(fewer, {{1, 0}, {0, 2}, {-1, 0}});
    procrustesfit(p, target, fewer, fit);
    EXPECT_EQ(fit, -5);
}

TEST(Procrustes, AFailedDecompositionLeavesTheConfigurationAsItWas) {
    // A cell that is not a number keeps the sweeps from ever settling.
    const rows withnan = {{1, 0}, {0, 2}, {std::nan(""), 0}, {0, -2}};
    smatrix target, x, p;
    fillmatrix(target, square);
    fillmatrix(x, withnan);
    double fit = -5;
    procrustesfit(p, target, x, fit);
    ASSERT_EQ(p.nr, 4);
    for (int32_t i = 1; i <= 4; ++i)
        for (int32_t j = 1; j <= 2; ++j) {
            const double want = withnan[std::size_t(i - 1)][std::size_t(j - 1)];
            if (std::isnan(want)) EXPECT_TRUE(std::isnan(p.fget(i, j)));
            else EXPECT_EQ(double(p.fget(i, j)), want) << i << "," << j;
        }
}

TEST(Procrustes, MatchesScipyAndNumpyRotations) {
    for (const auto& c : procrustescases) {
        SCOPED_TRACE(c.name);
        smatrix target, x, p;
        fillmatrix(target, c.target);
        fillmatrix(x, c.x);
        procrustes(p, target, x);
        expectcells(p, c.p, 1e-5);
        // T from the first two rows: p = x T.
        const double a = c.x[0][0], b = c.x[0][1], d = c.x[1][0], e = c.x[1][1];
        const double det = a * e - b * d;
        if (std::fabs(det) < 1e-6) continue;  // the collinear case has no unique T from p
        for (int32_t j = 1; j <= 2; ++j) {
            const double p1 = p.fget(1, j), p2 = p.fget(2, j);
            EXPECT_NEAR((e * p1 - b * p2) / det, c.t[0][std::size_t(j - 1)], 1e-5);
            EXPECT_NEAR((a * p2 - d * p1) / det, c.t[1][std::size_t(j - 1)], 1e-5);
        }
    }
}

}  // namespace
}  // namespace gravlin
