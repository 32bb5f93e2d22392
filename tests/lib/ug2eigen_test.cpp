/*
 * Checks the symmetric eigen decomposition (eigensym, and its parts tred2 and tqli) and the power
 * iterations on adjacency lists against fixture values, worked examples and each other. Each test
 * loads a matrix or network into a fresh container, calls one routine, then reads the results back
 * as plain values through the row and value helpers. The global errorcode, allocationcap and the
 * scripted message record are shared state. Tests seed errorcode or clear the message record
 * before a call, then check what the call left there. A cap must be restored right after the call
 * it limits.
 */
#include "lib/ug2eigen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/eigen_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/utadjlist.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "singlerows.h"
#include "support/scriptedmessages.h"
#include "support/stoppingrun.h"

namespace gravlin {
namespace {

using testing::cellsof;
using testing::expectcolumn;
using testing::rows;
using testing::setrows;
using testing::valuesof;

struct decomposition {
    bool ok = false;
    int32_t count = -1;
    std::vector<long double> values;
    rows vectors;  // the matrix after the call
};

// eigensym is given an unallocated d, so it sizes d itself; values[k] is eigenvalue k+1 in the
// order eigensym leaves them, and vectors is the whole matrix, whose column k+1 belongs to
// values[k] when vectors is true.
decomposition decompose(const rows& a, bool vectors = true) {
    decomposition r;
    tsmat m;
    setrows(m, a);
    tevec d;
    r.ok = eigensym(m, d, r.count, vectors);
    r.values = valuesof(d);
    r.vectors = cellsof(m);
    return r;
}

// ---- eigensym against numpy ---------------------------------------------------------------------

TEST(EigenSym, EigenvaluesDescendAndMatchNumpy) {
    for (const auto& c : eigencases) {
        SCOPED_TRACE(c.name);
        // Seeded with a nonzero value so that the check for 0 below proves eigensym cleared
        // errorcode on success, rather than finding it already zero.
        errorcode = 7;
        const auto r = decompose(c.matrix);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(errorcode, 0);
        ASSERT_EQ(r.values.size(), c.values.size());
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            // The tolerance grows with the value: for 100 the allowed gap is 1e-5 * 101 = 1.01e-3,
            // and for 0 it is 1e-5.
            EXPECT_NEAR(static_cast<double>(r.values[k]), c.values[k],
                        1e-5 * (1 + std::fabs(c.values[k])));
            if (k > 0) {
                // Greater or equal, not greater, so tied eigenvalues still pass the descending
                // order.
                EXPECT_GE(r.values[k - 1], r.values[k]);
            }
        }
    }
}

TEST(EigenSym, ColumnsOfSimpleEigenvaluesMatchNumpyUpToSign) {
    for (const auto& c : eigencases) {
        SCOPED_TRACE(c.name);
        const auto r = decompose(c.matrix);
        // Only columns of simple eigenvalues are compared, because a repeated eigenvalue's columns
        // may be any orthonormal basis of its space.
        for (std::size_t k = 0; k < c.values.size(); ++k)
            if (c.simple[k])
                expectcolumn(r.vectors, static_cast<int32_t>(k + 1), c.vectors[k], 1e-5);
    }
}

// Repeated eigenvalues have no unique vectors: every column, tied or not, must still be a unit
// eigenvector of its own eigenvalue and orthogonal to the others.
TEST(EigenSym, EveryColumnIsAnOrthonormalEigenvectorOfItsValue) {
    for (const auto& c : eigencases) {
        SCOPED_TRACE(c.name);
        const auto r = decompose(c.matrix);
        const auto& v = r.vectors;
        const std::size_t n = c.matrix.size();
        for (std::size_t k = 0; k < n; ++k) {
            for (std::size_t i = 0; i < n; ++i) {
                long double av = 0;
                // av is row i of A times column k, so the next check bounds each component of A v
                // - lambda v.
                for (std::size_t j = 0; j < n; ++j) av += c.matrix[i][j] * v[j][k];
                EXPECT_NEAR(double(av - r.values[k] * v[i][k]), 0, 1e-5);
            }
            for (std::size_t m = 0; m < n; ++m) {
                long double dot = 0;
                for (std::size_t i = 0; i < n; ++i) dot += v[i][k] * v[i][m];
                // The Gram matrix of the columns must be the identity: 1 on the diagonal, 0
                // elsewhere.
                EXPECT_NEAR(double(dot), k == m ? 1 : 0, 1e-6);
            }
        }
    }
}

TEST(EigenSym, WithoutVectorsTheEigenvaluesAreTheSameBits) {
    for (const auto& c : eigencases) {
        SCOPED_TRACE(c.name);
        const auto with = decompose(c.matrix, true);
        const auto without = decompose(c.matrix, false);
        EXPECT_TRUE(without.ok);
        // Exact equality, not a tolerance: skipping the eigenvectors must not change a single bit
        // of the eigenvalues or of the count.
        EXPECT_EQ(with.values, without.values);
        EXPECT_EQ(with.count, without.count);
    }
}

TEST(EigenSym, TheExamplesValuesCountsAndColumns) {
    // The eigenvalues of {{2, 1}, {1, 2}} are 3 and 1, both above the threshold, so count is 2;
    // the first column is (1, 1) / sqrt 2, that is 0.707107 in each cell.
    const auto two = decompose({{2, 1}, {1, 2}});
    EXPECT_EQ(two.count, 2);
    EXPECT_NEAR(double(two.values[0]), 3, 1e-6);
    EXPECT_NEAR(double(two.values[1]), 1, 1e-6);
    expectcolumn(two.vectors, 1, {0.707107, 0.707107}, 1e-6);

    // An already diagonal matrix gives its diagonal back exactly, sorted as 5, 0, -2; only 5
    // exceeds 1e-7, so count is 1.
    const auto diagonal = decompose({{0, 0, 0}, {0, 5, 0}, {0, 0, -2}});
    EXPECT_EQ(diagonal.values, (std::vector<long double>{5, 0, -2}));
    EXPECT_EQ(diagonal.count, 1);

    // This is the path on four nodes plus the identity, with eigenvalues 1 + 2 cos(k pi / 5):
    // 2.618, 1.618, 0.382 and -0.618. Three are positive, so count is 3.
    const auto path = decompose({{1, 1, 0, 0}, {1, 1, 1, 0}, {0, 1, 1, 1}, {0, 0, 1, 1}});
    EXPECT_EQ(path.count, 3);
    const std::vector<double> expected{2.618034, 1.618034, 0.381966, -0.618034};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(double(path.values[k]), expected[k], 1e-5);
    expectcolumn(path.vectors, 1, {0.371748, 0.601501, 0.601501, 0.371748}, 1e-5);
    expectcolumn(path.vectors, 2, {0.601501, 0.371748, -0.371748, -0.601501}, 1e-5);
}

// Only eigenvalues above 1e-7 count; zero and negative ones never do.
TEST(EigenSym, CountsOnlyEigenvaluesAboveTheThreshold) {
    const std::vector<std::pair<float, int32_t>> cases{
        {9e-8f, 0}, {2e-7f, 1}, {-1.0f, 0}, {0.5f, 1}};
    for (const auto& [value, count] : cases) {
        SCOPED_TRACE(value);
        // The only eigenvalue of a one-by-one matrix is its cell, so each pair gives that cell and
        // the count it must produce.
        EXPECT_EQ(decompose({{value}}).count, count);
    }
}

TEST(EigenSym, OrdersOneAndZero) {
    const auto one = decompose({{7}});
    EXPECT_TRUE(one.ok);
    EXPECT_EQ(one.values, (std::vector<long double>{7}));
    // With one cell the eigenvector matrix is the identity {{1}}.
    EXPECT_EQ(one.vectors, (rows{{1}}));

    tsmat empty;
    tevec d;
    int32_t count = -1;
    // A tsmat that was never allocated counts as order zero: success, count 0 and an empty d.
    EXPECT_TRUE(eigensym(empty, d, count, true));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(d.n, 0);
}

TEST(EigenSym, SizesTheEigenvalueVectorAndKeepsALargerOne) {
    tsmat m;
    setrows(m, {{2, 1}, {1, 2}});
    tevec d;
    d.allocate(5, true, true);
    int32_t count = 0;
    ASSERT_TRUE(eigensym(m, d, count, false));
    // d takes the order, 2, but keeps its five allocated cells instead of shrinking.
    EXPECT_EQ(d.n, 2);
    EXPECT_EQ(d.getallocn(), 5);
}

// ---- Failures -----------------------------------------------------------------------------------

TEST(EigenSym, ANaNFailsAfterTheIterationLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN sits off the diagonal, on an inner diagonal cell and on the last diagonal cell. Each
    // time d is still sized to the order, so the failure comes after d is allocated.
    for (const rows& a : {rows{{1, nan}, {nan, 2}}, rows{{1, 2, 0}, {2, nan, 1}, {0, 1, 3}},
                          rows{{1, 2, 3}, {2, 1, 0}, {3, 0, nan}}}) {
        tsmat m;
        setrows(m, a);
        tevec d;
        int32_t count = 0;
        errorcode = 0;
        EXPECT_FALSE(eigensym(m, d, count, true));
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(d.n, static_cast<int32_t>(a.size()));
    }
}

TEST(EigenSym, RefusedWorkingVectorsComputeNothing) {
    // The full decomposition and the one for the leading eigenvectors only.
    for (const bool onlyleading : {false, true}) {
        SCOPED_TRACE(onlyleading ? "leading" : "full");
        tsmat m;
        setrows(m, {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}});
        tevec d;
        d.allocate(3, true, true);
        d.setvalue(1, 42);
        int32_t count = 9;
        // Restored right after the call and before any check, so the cap limits nothing but this
        // call.
        allocationcap = 32;  // below the off-diagonal's four Extended cells
        const bool ok = onlyleading ? leadingeigensym(m, d, count, 2) : eigensym(m, d, count, true);
        allocationcap = std::numeric_limits<int64_t>::max();
        EXPECT_FALSE(ok);
        EXPECT_EQ(errorcode, 1);
        // Refusing must leave everything as it was: count reset from 9 to 0, d's earlier 42
        // untouched and the matrix cells unchanged.
        EXPECT_EQ(count, 0);
        EXPECT_EQ(d.getvalue(1), 42);
        EXPECT_EQ(cellsof(m), (rows{{2, 1, 0}, {1, 2, 1}, {0, 1, 2}}));
    }
}

// ---- tred2 and tqli on their own --------------------------------------------------------------

TEST(EigenSymParts, TridiagonalFormKeepsTraceAndQlGivesTheUnsortedEigenvalues) {
    const rows a{{4, 1, -2, 2}, {1, 2, 0, 1}, {-2, 0, 3, -2}, {2, 1, -2, -1}};
    tsmat m;
    setrows(m, a);
    tevec d;
    tevec e;
    d.allocate(4, true, true);
    e.allocate(4, true, true);
    tred2(m, d, e, true);
    // The tridiagonal form keeps its off-diagonal in e[2..n], so e[1] is zero.
    EXPECT_EQ(e.getvalue(1), 0);
    long double trace = 0;
    for (int32_t i = 1; i <= 4; ++i) trace += d.getvalue(i);
    // The trace survives the reduction: 4 + 2 + 3 - 1 = 8.
    EXPECT_NEAR(double(trace), 8, 1e-6);
    ASSERT_TRUE(tqli(m, d, e, true));
    // tqli leaves the eigenvalues unsorted; after a descending sort they match eigensym's to the
    // bit.
    d.sort('D', nullptr);
    EXPECT_EQ(valuesof(d), decompose(a).values);
}

TEST(EigenSymParts, ShortVectorsAreRefused) {
    tsmat m;
    setrows(m, {{2, 1}, {1, 2}});
    tevec d;
    tevec e;
    // d has one cell for an order-two matrix: tred2 sets errorcode and leaves the matrix alone,
    // and tqli returns false.
    d.allocate(1, true, true);
    e.allocate(2, true, true);
    errorcode = 0;
    tred2(m, d, e, true);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(cellsof(m), (rows{{2, 1}, {1, 2}}));
    errorcode = 0;
    EXPECT_FALSE(tqli(m, d, e, true));
    EXPECT_EQ(errorcode, 1);
}

// ---- Power iterations ---------------------------------------------------------------------------

struct arc {
    int32_t from, to;
};

// With symmetric each arc is also added reversed, giving an undirected network.
void build(tadjlist& adj, int32_t n, const std::vector<arc>& arcs, bool symmetric) {
    ASSERT_TRUE(adj.allocate(n, n, 1, true, false));
    for (const auto& a : arcs) {
        adj.addarc(a.from, a.to);
        if (symmetric) adj.addarc(a.to, a.from);
    }
}

using poweriteration = bool (*)(const tadjlist&, tvec&, long double&, long double, int32_t, bool,
                                int32_t&, tlongrun*);

struct powerrun {
    bool ok = false;
    // lambda and iterations start at -1, so the zeros and counts the tests expect must have been
    // written by the routine.
    long double lambda = -1;
    int32_t iterations = -1;
    std::vector<long double> v;
    std::vector<std::string> boxes;
};

powerrun runpower(poweriteration routine, const tadjlist& adj, bool showmessage = true,
                  tlongrun* run = nullptr) {
    powerrun r;
    tevec v;
    v.allocate(adj.nr, true, true);
    // Cleared so that boxes holds only the messages shown during this run.
    testing::testmessages().clear();
    // Seeded with 5 so that checks for 0 or 1 prove the routine set errorcode.
    errorcode = 5;
    r.ok = routine(adj, v, r.lambda, 1e-5L, 1000, showmessage, r.iterations, run);
    r.v = valuesof(v);
    r.boxes = testing::testmessages().boxtexts();
    return r;
}

const std::string noconvergence = "No convergence in iterative eigenvector procedure.";

TEST(PowerIteration, NoTies) {
    tadjlist adj;
    build(adj, 3, {}, false);
    // With no arcs both routines fail after one iteration with lambda 0, but only mateigenvector
    // shows the warning.
    const auto out = runpower(adjeigenvector, adj);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(out.lambda, 0);
    EXPECT_EQ(out.iterations, 1);
    EXPECT_TRUE(out.boxes.empty());

    const auto in = runpower(mateigenvector, adj);
    EXPECT_FALSE(in.ok);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(in.lambda, 0);
    EXPECT_EQ(in.iterations, 1);
    EXPECT_EQ(in.boxes, std::vector<std::string>{noconvergence});
}

TEST(PowerIteration, DirectedCycleConvergesInTwoSteps) {
    tadjlist adj;
    build(adj, 3, {{1, 2}, {2, 3}, {3, 1}}, false);
    for (const auto routine : {poweriteration(adjeigenvector), poweriteration(mateigenvector)}) {
        const auto r = runpower(routine, adj);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(errorcode, 0);
        EXPECT_NEAR(double(r.lambda), 1, 1e-15);
        EXPECT_EQ(r.iterations, 2);
        // The uniform vector is already an eigenvector of the cycle for lambda 1; at unit length
        // each cell is 1 / sqrt 3.
        for (const auto x : r.v) EXPECT_NEAR(double(x), 1 / std::sqrt(3.0), 1e-15);
        EXPECT_TRUE(r.boxes.empty());
    }
}

// A bipartite network makes the unshifted iteration oscillate until the limit.
TEST(PowerIteration, BipartiteStarWarnsAtTheLimit) {
    tadjlist adj;
    build(adj, 3, {{1, 2}, {1, 3}}, true);
    for (const auto routine : {poweriteration(adjeigenvector), poweriteration(mateigenvector)}) {
        // The star's adjacency eigenvalues are sqrt 2, 0 and -sqrt 2. The two of equal magnitude
        // keep the iterates alternating, so the run uses all 1000 iterations and warns once with
        // an OK button.
        const auto r = runpower(routine, adj);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(r.lambda, 0);
        EXPECT_EQ(r.iterations, 1000);
        EXPECT_EQ(r.boxes, std::vector<std::string>{noconvergence});
        const auto& record = testing::testmessages().record;
        ASSERT_EQ(record.size(), 1u);
        EXPECT_EQ(record[0].kind, boxkind::warning);
        EXPECT_EQ(record[0].buttons, boxbuttons::ok);

        // With showmessage false the run still fails but shows no box.
        const auto quiet = runpower(routine, adj, false);
        EXPECT_FALSE(quiet.ok);
        EXPECT_TRUE(quiet.boxes.empty());
    }
}

TEST(PowerIteration, AStopEndsTheIterationWithoutAnEigenvalueOrWarning) {
    // The star would run to the limit and warn.
    tadjlist adj;
    build(adj, 3, {{1, 2}, {1, 3}}, true);
    for (const auto routine : {poweriteration(adjeigenvector), poweriteration(mateigenvector)}) {
        testing::stopat run(5);
        // The stop at step 5 wins over the limit: iterations reports 5, lambda is 0, and no box
        // appears although showmessage is true.
        const auto r = runpower(routine, adj, true, &run);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(r.lambda, 0);
        EXPECT_EQ(r.iterations, 5);
        EXPECT_TRUE(r.boxes.empty());
    }
    tevec v;
    v.allocate(3, true, true);
    long double length = -1;
    int32_t steps = -1;
    testing::stopat run(7);
    // The bare loop reports steps 7 where it was stopped, and length 0.
    EXPECT_FALSE(outgoingpoweriteration(adj, v, 1e-7L, 1000, false, length, steps, &run));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(steps, 7);
}

// The bare loop reports where it stopped and leaves errorcode and the boxes alone; iterating
// A + I settles on the star's leading eigenvector where A's iterates alternate.
TEST(PowerIteration, ShiftedLoopSettlesOnTheBipartiteStar) {
    tadjlist adj;
    build(adj, 3, {{1, 2}, {1, 3}}, true);
    struct loopcase {
        bool shifted;
        bool settles;
        double length;
    };
    for (const loopcase c : {loopcase{false, false, 0}, loopcase{true, true, 1 + std::sqrt(2.0)}}) {
        tevec v;
        v.allocate(3, true, true);
        errorcode = 5;
        long double length = -1;
        int32_t steps = -1;
        testing::testmessages().clear();
        // Both the unshifted and the shifted loop return true, even when the unshifted one uses
        // all 1000 steps.
        ASSERT_TRUE(outgoingpoweriteration(adj, v, 1e-7L, 1000, c.shifted, length, steps));
        EXPECT_EQ(errorcode, 5);
        EXPECT_TRUE(testing::testmessages().boxtexts().empty());
        EXPECT_EQ(steps < 1000, c.settles) << c.shifted;
        if (c.settles) {
            EXPECT_NEAR(double(length), c.length, 1e-6);
            EXPECT_NEAR(double(v.getvalue(1)), 1 / std::sqrt(2.0), 1e-6);
            EXPECT_NEAR(double(v.getvalue(2)), 0.5, 1e-6);
        }
    }
    tevec tooshort;
    long double length = -1;
    int32_t steps = -1;
    // An unallocated vector is refused with length 0 and steps 0.
    EXPECT_FALSE(outgoingpoweriteration(adj, tooshort, 1e-7L, 1000, true, length, steps));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(steps, 0);
}

TEST(PowerIteration, TrianglePendantMatchesNetworkx) {
    tadjlist adj;
    build(adj, 4, {{1, 2}, {2, 3}, {1, 3}, {3, 4}}, true);
    for (const auto routine : {poweriteration(adjeigenvector), poweriteration(mateigenvector)}) {
        const auto r = runpower(routine, adj);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(errorcode, 0);
        EXPECT_NEAR(double(r.lambda), trianglependantlambda, 1e-4);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(double(r.v[i]), trianglependantvector[i], 1e-4);
        // The count may drift by up to four steps around 28 and still pass.
        EXPECT_NEAR(r.iterations, 28, 4);
        EXPECT_TRUE(r.boxes.empty());
    }
}

// Outgoing sums over a node's alters, incoming over the nodes pointing to it: a node that only
// points into a strongly connected core scores in the one direction and not in the other.
TEST(PowerIteration, DirectionsFollowTheArcs) {
    tadjlist adj;
    // Node 4 points only into the core {1, 2, 3}, and no arc reaches it.
    build(adj, 4, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {4, 1}}, false);
    const auto out = runpower(adjeigenvector, adj);
    const auto in = runpower(mateigenvector, adj);
    ASSERT_TRUE(out.ok);
    ASSERT_TRUE(in.ok);
    // Nobody points to node 4, so its incoming score is zero; its arc into the core gives it an
    // outgoing score above 0.1.
    EXPECT_EQ(in.v[3], 0);
    EXPECT_GT(out.v[3], 0.1L);
}

TEST(PowerIteration, SingleCellsWorkAndShortVectorsAreRefused) {
    tadjlist adj;
    build(adj, 3, {{1, 2}, {2, 3}, {3, 1}}, false);
    tsvec v;
    v.allocate(3, true, true);
    long double lambda = 0;
    int32_t iterations = 0;
    // The single-precision vector works as well, checked with a tolerance near float precision.
    EXPECT_TRUE(adjeigenvector(adj, v, lambda, 1e-5L, 1000, true, iterations));
    EXPECT_NEAR(v.getvalue(2), 1 / std::sqrt(3.0), 1e-7);

    tevec shortv;
    shortv.allocate(2, true, true);
    lambda = 3;
    // Two cells for three nodes are refused, resetting lambda from 3 to 0 and iterations to 0.
    EXPECT_FALSE(mateigenvector(adj, shortv, lambda, 1e-5L, 1000, true, iterations));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(lambda, 0);
    EXPECT_EQ(iterations, 0);
}

}  // namespace
}  // namespace gravlin
