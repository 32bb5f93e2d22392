/*
 * Checks the breadth-first distance routines and the component search on adjacency lists, against
 * small hand-built graphs and against distances precomputed by networkx. Three forms of result are
 * covered: a single-source distance vector, an all-pairs integer matrix and an all-pairs float
 * matrix. The small cases pin down behaviour on unreset targets, arcs and sources outside the node
 * range, and targets too small for the graph. A parameterised fixture runs one fixture graph both
 * as given and symmetrised, comparing every routine pair by pair. Vectors and matrices are
 * 1-based, so cell 0 is never compared.
 */
#include "lib/ugraphtraversal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "adjlistrows.h"
#include "fixtures/graphtraversal_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/utadjlist.h"
#include "lib/utefficientadjlist.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"

namespace gravlin {
namespace {

using testing::build;
using testing::ints;
using testing::rowlists;

// Copies cells 1..n and skips cell 0, because node numbers start at 1; for n = 4 it returns
// cell[1] through cell[4].
ints cellsof(const tivec& d, int32_t n) {
    return ints(d.cell.begin() + 1, d.cell.begin() + 1 + n);
}

// ---- One source ----

TEST(Bfsdistfrom, DistancesFromOneSource) {
    tadjlist a;
    // Row i lists the arcs out of node i: 1→2, 2→3 and 2→1, none from node 3, and only a loop 4→4.
    // From node 1 the distances are therefore 0, 1 and 2, and node 4 is unreachable (-1).
    build(a, {{2}, {3, 1}, {}, {4}});
    tivec d;
    bfsdistfrom(a, d, 1, true);
    EXPECT_EQ(d.n, 4);
    EXPECT_EQ(cellsof(d, 4), (ints{0, 1, 2, -1}));
    // Reusing d with reset true clears the earlier run, so from node 4 only its own cell is 0.
    bfsdistfrom(a, d, 4, true);
    EXPECT_EQ(cellsof(d, 4), (ints{-1, -1, -1, 0}));
}

// With reset false, a non-zero cell already in the target counts as visited, so the search does
// not expand node 2 and node 3 stays -1. The preset cell ends as 4, not as a distance.
TEST(Bfsdistfrom, WithoutResetMarkedCellsCountAsVisited) {
    tadjlist a;
    build(a, {{2}, {3}, {}});
    tivec d;
    d.allocsize(3, true);
    d.setvalue(2, 5);  // the caller's vector is not zero-filled
    bfsdistfrom(a, d, 1, false);
    EXPECT_EQ(cellsof(d, 3), (ints{0, 4, -1}));
}

// Arc targets 7 and -3 lie outside nodes 1..3 and are ignored, which leaves the path 1→2→3. The
// one-cell target is enlarged to three cells.
TEST(Bfsdistfrom, AltersAboveTheNodesAreSkippedAndShortTargetsGrow) {
    tadjlist a;
    build(a, {{7, 2}, {-3, 3}, {}});
    tivec d;
    d.allocsize(1, true);
    bfsdistfrom(a, d, 1, true);
    EXPECT_EQ(d.n, 3);
    EXPECT_EQ(cellsof(d, 3), (ints{0, 1, 2}));
    bfsdistfrom(a, d, 9, true);  // a source outside the nodes reaches nothing
    EXPECT_EQ(cellsof(d, 3), (ints{-1, -1, -1}));
}

// ---- All pairs ----

TEST(Bfsdistances, TwoIsolatedNodes) {
    tadjlist a;
    build(a, {{}, {}});
    timat d;
    int32_t count = -5;
    // The last argument is the value stored for unreachable pairs, and the sentinel -2147483647 is
    // replaced by the node count, so both off-diagonal cells become 2. count is overwritten (its
    // -5 is discarded) with the number of unreachable ordered pairs, here 2.
    bfsdistances(a, d, count, -2147483647);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(d.nr, 2);
    EXPECT_EQ(d.getvalue(1, 1), 0);
    EXPECT_EQ(d.getvalue(1, 2), 2);
    EXPECT_EQ(d.getvalue(2, 1), 2);
    // Any other value, such as -1, is stored as given.
    bfsdistances(a, d, count, -1);
    EXPECT_EQ(d.getvalue(2, 1), -1);
    tsmat s;
    // The float matrix stores 1e38f as given and counts the same two unreachable pairs.
    bfsdistancestsmat(a, s, count, 1e38f);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(s.getvalue(1, 1), 0.0f);
    EXPECT_EQ(s.getvalue(1, 2), 1e38f);
}

TEST(Bfsdistances, ASmallTargetGrows) {
    tadjlist a;
    build(a, {{2}, {3}, {1}});
    timat d;
    ASSERT_TRUE(d.allocsize(1, 1));
    int32_t count = 0;
    // The cycle 1→2→3→1 reaches every node, so count is 0. The 1×1 integer matrix and the 2×2
    // float matrix are both grown to three rows.
    bfsdistances(a, d, count, 0);
    EXPECT_EQ(d.allocnr, 3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(d.getvalue(1, 3), 2);
    EXPECT_EQ(d.getvalue(3, 2), 2);
    tsmat s;
    ASSERT_TRUE(s.allocsize(2, 2));
    bfsdistancestsmat(a, s, count, 0);
    EXPECT_EQ(s.getvalue(3, 1), 1.0f);
}

// ---- Against networkx: a 30-node random directed graph and its symmetrised form ----

class BfsCrosscheck : public ::testing::TestWithParam<bool> {
protected:
    // The fixture graph, with every arc also returned when symmetric.
    void load(tadjlist& a) const {
        ASSERT_TRUE(a.allocsize(fixtures::graphnodes, fixtures::graphnodes));
        // Arcs come as consecutive (from, to) entries, and the k + 1 bound stops before a trailing
        // unpaired entry.
        for (std::size_t k = 0; k + 1 < std::size(fixtures::grapharcs); k += 2) {
            const int32_t i = fixtures::grapharcs[k];
            const int32_t j = fixtures::grapharcs[k + 1];
            a.addarc(i, j);
            // The reverse arc is added only if absent, so an arc listed in both directions is not
            // doubled.
            if (GetParam()) a.addarcifnew(j, i);
        }
    }
    // networkx's distance from i to j; -1 for no path.
    static int32_t expected(bool symmetric, int32_t i, int32_t j) {
        const int32_t* d = symmetric ? fixtures::symmetricdistances : fixtures::directeddistances;
        // The table is n×n in row-major order with 1-based nodes; for i = 2, j = 3 it reads index
        // n + 2.
        return d[(i - 1) * fixtures::graphnodes + (j - 1)];
    }
};

TEST_P(BfsCrosscheck, EveryDistanceRoutineWithItsOwnUnreachableValue) {
    constexpr int32_t n = fixtures::graphnodes;
    const bool symmetric = GetParam();
    tefficientadjlist a;
    load(a);
    timat bfs;
    int32_t count = 0;
    bfsdistances(a, bfs, count, -2147483647);
    tsmat single;
    int32_t singlecount = 0;
    bfsdistancestsmat(a, single, singlecount, 1e38f);
    timat relaxed;
    a.getdistances(relaxed);
    int32_t unreachable = 0;
    tivec from;
    // For each pair, the single-source vector must give -1 where there is no path. The
    // sentinel-driven integer matrix, the relaxed matrix, getdistance and getdistbetween must all
    // give n, and the float matrix 1e38f.
    for (int32_t i = 1; i <= n; ++i) {
        bfsdistfrom(a, from, i, true);
        for (int32_t j = 1; j <= n; ++j) {
            const int32_t want = expected(symmetric, i, j);
            if (want < 0) ++unreachable;
            SCOPED_TRACE(::testing::Message() << i << " -> " << j);
            EXPECT_EQ(from.getvalue(j), want);
            EXPECT_EQ(bfs.getvalue(i, j), want < 0 ? n : want);
            EXPECT_EQ(single.getvalue(i, j), want < 0 ? 1e38f : static_cast<float>(want));
            EXPECT_EQ(relaxed.getvalue(i, j), want < 0 ? n : want);
            EXPECT_EQ(a.getdistance(i, j), want < 0 ? n : want);
            EXPECT_EQ(a.getdistbetween(i, j), want < 0 ? n : want);
        }
    }
    // Each unreachable ordered pair is counted once over the double loop, so both count outputs
    // must equal that total.
    EXPECT_EQ(count, unreachable);
    EXPECT_EQ(singlecount, unreachable);
}

TEST_P(BfsCrosscheck, ComponentsAndConnectedness) {
    tadjlist a;
    load(a);
    const int32_t* want = GetParam() ? fixtures::symmetriccomponents : fixtures::directedgroups;
    tivec c;
    int32_t num = 0;
    ASSERT_TRUE(a.getcomponents(num, c));
    int32_t groups = 0;
    for (int32_t i = 1; i <= fixtures::graphnodes; ++i) {
        EXPECT_EQ(c.getvalue(i), want[i - 1]) << i;
        groups = std::max(groups, want[i - 1]);
    }
    // The highest group number in the expected table is the number of groups, which num must
    // equal.
    EXPECT_EQ(num, groups);
    // Directed, node 1 of the fixture reaches nothing.
    EXPECT_EQ(a.isconnected(), GetParam() ? fixtures::symmetricconnected : false);
}

INSTANTIATE_TEST_SUITE_P(Graphtraversal, BfsCrosscheck, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names each instance by its parameter, so failures read as Directed
                             // or Symmetric.
                             return info.param ? "Symmetric" : "Directed";
                         });

}  // namespace
}  // namespace gravlin
