/*
 * Tests for tefficientadjlist, an adjacency list with one cell vector per ego. A row grows by
 * alterinc when it fills, and the ego array grows by egoinc when an arc names an ego beyond it.
 * The storage tests check row capacities, how raw matrix writes are kept inside the rows, arc
 * removal and clearing, and copying from adjacency lists, integer matrices and Single matrices.
 * The distance tests compare the breadth-first routines with relaxeddistances, a depth-first
 * reference, on fixed and random graphs; unreached nodes get distance nr. build, rowof and rowsof
 * fill and read rows of alters.
 */
#include "lib/utefficientadjlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "adjlistrows.h"
#include "lib/ucommon.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"

namespace gravlin {
namespace {

using testing::build;
using testing::ints;
using testing::rowlists;
using testing::rowof;
using testing::rowsof;

// Counts the cells in a row's vector, which is its capacity rather than its number of alters.
std::size_t rowcells(const tefficientadjlist& a, int32_t i) {
    return a.cell[static_cast<std::size_t>(i)].size();
}

// The depth-first relaxation the distance routines used to run: every distance starts at nr;
// visiting a node stores the depth, and each alter in row order whose value exceeds depth + 1
// gets depth + 1 and is visited in turn. Exponential at worst; kept to prove the breadth-first
// routines identical.
ints relaxeddistances(const tefficientadjlist& a, int32_t ego) {
    // Indexed by node, with slot 0 unused; nr stands for a node not reached yet.
    ints d(static_cast<std::size_t>(a.nr) + 1, a.nr);
    std::function<void(int32_t, int32_t)> visit = [&](int32_t node, int32_t depth) {
        d[static_cast<std::size_t>(node)] = depth;
        for (int32_t p = 1; p <= a.nalter(node); ++p) {
            const int32_t x = a.getalter(node, p);
            // Alters outside 1..nr have no distance slot and are not followed.
            if (x < 1 || x > a.nr) continue;
            if (d[static_cast<std::size_t>(x)] > depth + 1) visit(x, depth + 1);
        }
    };
    visit(ego, 0);
    // Drops slot 0 so that entry k-1 is node k.
    return ints(d.begin() + 1, d.end());
}

// ---- Storage ----

TEST(Tefficientadjlist, AllocatedRowsAreUnboundedAndShort) {
    tefficientadjlist a;
    EXPECT_EQ(a.egoinc, 10);
    EXPECT_EQ(a.alterinc, 10);
    ASSERT_TRUE(a.allocsize(3, 3));
    // No column bound is kept (-1), while the row count is the one asked for.
    EXPECT_EQ(a.allocnc, -1);
    EXPECT_EQ(a.allocnr, 3);
    EXPECT_EQ(a.nr, 3);
    // Each allocated row starts with 10 cells and no alters.
    EXPECT_EQ(rowcells(a, 2), 10u);
    EXPECT_EQ(a.nalter(2), 0);
}

TEST(Tefficientadjlist, AFullRowGrowsByAlterinc) {
    tefficientadjlist a;
    ASSERT_TRUE(a.allocsize(2, 2));
    for (int32_t k = 1; k <= 9; ++k) a.addarc(1, 2);
    EXPECT_EQ(rowcells(a, 1), 10u);
    a.addarc(1, 1);
    // The tenth arc overflows the 10-cell row, so it is resized to 21 cells.
    EXPECT_EQ(rowcells(a, 1), 21u);  // count 9 + alterinc 10 + 2
    EXPECT_EQ(a.nalter(1), 10);
    EXPECT_EQ(a.getalter(1, 10), 1);
    a.qaddarc(2, 1);
    // qaddarc sizes the row to fit exactly instead of adding alterinc.
    EXPECT_EQ(rowcells(a, 2), 2u);
    a.qaddarc(2, 2);
    EXPECT_EQ(rowof(a, 2), (ints{1, 2}));
    // 10 arcs in row 1 plus 2 in row 2.
    EXPECT_EQ(a.countties(), 12);
}

TEST(Tefficientadjlist, RawCellWritesStayWithinTheRows) {
    tefficientadjlist a;
    ASSERT_TRUE(a.allocsize(12, 12));
    a.addarc(2, 5);
    // Through the matrix interface, as a matrix reader writes cells.
    tmat& raw = a;
    // Writes land only in cells the rows already have; writes past a row's end or outside the ego
    // array are dropped without growing anything.
    raw.fput(1, 9, 2.5);    // the row's last cell; halves round to even
    raw.fput(1, 10, 7);     // one past the row
    raw.fput(1, 12, 7);
    raw.faddto(1, 9, 1);
    raw.faddto(3, 11, 1);
    raw.fput(0, 1, 7);      // no ego 0
    raw.fput(40, 1, 7);     // beyond the ego array
    raw.faddto(-1, 1, 7);
    EXPECT_EQ(rowcells(a, 1), 10u);
    EXPECT_EQ(rowcells(a, 3), 10u);
    EXPECT_EQ(a.cell.size(), 13u);
    // 2.5 was stored rounded to 2, and faddto added 1.
    EXPECT_EQ(raw.iget(1, 9), 3);
    EXPECT_EQ(a.cell[0], ints(10, 0));
    EXPECT_EQ(rowof(a, 2), ints{5});
}

// Arcs from an unknown ego grow the ego array to ego + egoinc + 1 rows, each with 11 cells,
// without changing allocnr.
TEST(Tefficientadjlist, AnEgoBeyondTheArrayLeavesUsableEmptyRows) {
    tefficientadjlist a;
    ASSERT_TRUE(a.allocsize(3, 3));
    a.addarc(25, 1);
    ASSERT_EQ(a.cell.size(), 36u);  // ego + egoinc + 1 rows
    EXPECT_EQ(a.allocnr, 3);
    for (int32_t i = 4; i <= 35; ++i) {
        EXPECT_EQ(a.nalter(i), i == 25 ? 1 : 0);
        EXPECT_EQ(rowcells(a, i), 11u);
    }
    a.addarc(30, 2);
    EXPECT_EQ(rowof(a, 30), (ints{2}));
    tefficientadjlist unallocated;
    unallocated.addarc(2, 1);
    // 2 + 10 + 1 = 13 rows even with no allocation done first.
    EXPECT_EQ(unallocated.cell.size(), 13u);
    EXPECT_EQ(rowof(unallocated, 2), (ints{1}));
}

TEST(Tefficientadjlist, RemovingGivesMemoryBack) {
    tefficientadjlist a;
    build(a, {{2, 3, 2, 1}, {1}, {}});
    // Both occurrences of alter 2 go, and the row shrinks to 3 cells.
    a.removearc(1, 2);
    EXPECT_EQ(rowof(a, 1), (ints{3, 1}));
    EXPECT_EQ(rowcells(a, 1), 3u);
    a.removejth(1, 1);
    EXPECT_EQ(rowof(a, 1), (ints{1}));
    a.zerofill(true);
    EXPECT_EQ(rowsof(a), (rowlists{{}, {}, {}}));
    // zerofill(true) empties every row and cuts it down to one cell.
    EXPECT_EQ(rowcells(a, 2), 1u);
}

TEST(Tefficientadjlist, ClearEmptiesEveryRowKeepingCapacity) {
    tefficientadjlist a;
    build(a, {{2, 3}, {1}});
    a.addarc(7, 1);  // beyond allocnr
    // Rows beyond allocnr are emptied too, and the capacity of row 1 stays at 10 cells.
    a.Clear();
    EXPECT_EQ(a.nalter(1), 0);
    EXPECT_EQ(a.nalter(7), 0);
    EXPECT_EQ(rowcells(a, 1), 10u);
}

TEST(Tefficientadjlist, Copies) {
    tadjlist src;
    ASSERT_TRUE(src.allocsize(3, 3));
    src.addarc(1, 3);
    src.addarc(1, 3);
    src.addarc(3, 2);
    tefficientadjlist a;
    build(a, {{2}, {1, 3}, {}});
    // The old rows are replaced, and the repeated arc 1→3 is kept twice.
    a.Copyvalues(src);
    EXPECT_EQ(rowsof(a), (rowlists{{3, 3}, {}, {2}}));

    timat m;
    ASSERT_TRUE(m.allocsize(2, 3));
    m.setvalue(1, 1, -4);
    m.setvalue(1, 3, 2);
    m.setvalue(2, 2, timat::missinginteger);
    // Cells above zero become arcs: -4 is dropped, 2 gives alter 3, and the missing code at (2,2)
    // gives alter 2.
    ASSERT_TRUE(a.copyval(m));
    EXPECT_EQ(a.nr, 2);
    EXPECT_EQ(a.nc, 3);
    EXPECT_EQ(rowsof(a), (rowlists{{3}, {2}}));
}

TEST(Tefficientadjlist, CopyFromSingleMatrixWithAndWithoutSym) {
    tsmat m;
    ASSERT_TRUE(m.allocsize(3, 3));
    m.setvalue(1, 2, 2.0f);
    m.setvalue(3, 1, 1e38f);
    m.setvalue(3, 3, 4.0f);
    m.setvalue(2, 3, 0.5f);
    tefficientadjlist a;
    build(a, {{1}, {1}});
    // With threshold 1.0, (1,2)=2 and the diagonal (3,3) give arcs, (2,3)=0.5 does not, and the
    // missing (3,1) is left out.
    a.copyfromtsmat(m, 1.0f, false);
    EXPECT_EQ(a.nr, 3);
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {}, {3}}));
    a.copyfromtsmat(m, 0.25f, true);
    // Pairs (2,1), (3,1), (3,2) in order; the diagonal and missing cells are left out.
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {1, 3}, {2}}));
}

// ---- Distances ----

TEST(Tefficientadjlist, DistancesOfASmallGraph) {
    tefficientadjlist a;
    // Arcs 1→2, 2→3, 2→1 and the loop 4→4; node 4 cannot be reached from the others.
    build(a, {{2}, {3, 1}, {}, {4}});
    tivec d;
    a.getdistfrom(1, d);
    // 4 is nr, the distance given to an unreached node.
    EXPECT_EQ(ints(d.cell.begin() + 1, d.cell.begin() + 5), (ints{0, 1, 2, 4}));
    EXPECT_EQ(a.getdistance(2, 3), 1);
    EXPECT_EQ(a.getdistance(3, 1), 4);
    EXPECT_EQ(a.getdistance(4, 4), 0);
    EXPECT_EQ(a.getdistbetween(3, 3), 0);
    EXPECT_EQ(a.getdistbetween(1, 3), 2);
    EXPECT_EQ(a.getdistbetween(3, 1), 4);
    // An ego outside 1..nr also gives nr.
    EXPECT_EQ(a.getdistbetween(1, 9), 4);
    timat all;
    a.getdistances(all);
    EXPECT_EQ(all.nr, 4);
    EXPECT_EQ(all.getvalue(2, 1), 1);
    EXPECT_EQ(all.getvalue(4, 1), 4);
    EXPECT_EQ(all.getvalue(4, 4), 0);
}

TEST(Tefficientadjlist, BreadthFirstDistancesEqualTheRelaxation) {
    // A fixed seed keeps the 200 graphs the same on every run.
    std::mt19937 random(7);
    for (int graph = 0; graph < 200; ++graph) {
        const int32_t n = 1 + static_cast<int32_t>(random() % 12);
        const int32_t arcs = static_cast<int32_t>(random() % (3 * n + 1));
        tefficientadjlist a;
        ASSERT_TRUE(a.allocsize(n, n));
        // Loops, duplicates and a few alters outside the nodes included.
        for (int32_t k = 0; k < arcs; ++k)
            a.addarc(1 + static_cast<int32_t>(random() % n),
                     static_cast<int32_t>(random() % (n + 2)));
        timat all;
        a.getdistances(all);
        for (int32_t ego = 1; ego <= n; ++ego) {
            const ints expected = relaxeddistances(a, ego);
            tivec d;
            a.getdistfrom(ego, d);
            EXPECT_EQ(ints(d.cell.begin() + 1, d.cell.begin() + 1 + n), expected);
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t want = expected[static_cast<std::size_t>(i - 1)];
                EXPECT_EQ(a.getdistance(ego, i), want);
                EXPECT_EQ(a.getdistbetween(ego, i), want);
                EXPECT_EQ(all.getvalue(ego, i), want);
            }
        }
    }
}

// getdistances writes each search's distances straight into the matrix; the row-by-row path
// through getdistfrom and iput stays here as the reference, also for lists with more columns
// than rows and for matrices of another cell type.
TEST(Tefficientadjlist, AllDistancesEqualTheRowByRowPath) {
    std::mt19937 random(11);
    for (int graph = 0; graph < 60; ++graph) {
        const int32_t n = 1 + static_cast<int32_t>(random() % 15);
        // Up to two extra columns, so a distance row can be longer than the number of nodes.
        const int32_t columns = n + static_cast<int32_t>(random() % 3);
        tefficientadjlist a;
        ASSERT_TRUE(a.allocsize(n, columns));
        for (int32_t k = static_cast<int32_t>(random() % (3 * n + 1)); k > 0; --k)
            a.addarc(1 + static_cast<int32_t>(random() % n),
                     static_cast<int32_t>(random() % (n + 2)));
        timat reference;
        ASSERT_TRUE(reference.allocsize(a.nr, a.nc));
        tivec row;
        for (int32_t ego = 1; ego <= a.nr; ++ego) {
            a.getdistfrom(ego, row);
            // Columns beyond nr are copied from whatever getdistfrom leaves there.
            for (int32_t i = 1; i <= a.nc; ++i) reference.iput(ego, i, row.getvalue(i));
        }
        timat ints;
        tsmat singles;
        a.getdistances(ints);
        a.getdistances(singles);
        ASSERT_EQ(ints.nc, reference.nc);
        for (int32_t ego = 1; ego <= a.nr; ++ego)
            for (int32_t i = 1; i <= a.nc; ++i) {
                EXPECT_EQ(ints.getvalue(ego, i), reference.getvalue(ego, i)) << ego << " " << i;
                EXPECT_EQ(singles.getvalue(ego, i), reference.getvalue(ego, i)) << ego << " " << i;
            }
    }
}

TEST(Tefficientadjlist, ALadderListedFarEndFirst) {
    // Two rails of 30 nodes (1..30 and 31..60) joined by rungs; every row lists its alters
    // from the highest node down, the order in which a depth-first walk strays furthest.
    constexpr int32_t len = 30;
    tefficientadjlist a;
    ASSERT_TRUE(a.allocsize(2 * len, 2 * len));
    for (int32_t v = 1; v <= 2 * len; ++v) {
        // pos is the place along the rail, and other is the node joined to v by a rung.
        const int32_t pos = (v - 1) % len + 1;
        const int32_t other = v <= len ? v + len : v - len;
        std::vector<int32_t> next;
        if (pos < len) next.push_back(v + 1);
        next.push_back(other);
        if (pos > 1) next.push_back(v - 1);
        // Descending order, so every row lists its highest alter first.
        std::sort(next.rbegin(), next.rend());
        for (int32_t x : next) a.addarc(v, x);
    }
    timat d;
    a.getdistances(d);
    for (int32_t u = 1; u <= 2 * len; ++u)
        for (int32_t v = 1; v <= 2 * len; ++v) {
            const int32_t pu = (u - 1) % len;
            const int32_t pv = (v - 1) % len;
            const int32_t rung = (u <= len) == (v <= len) ? 0 : 1;
            // The shortest path walks along a rail and crosses at most one rung.
            ASSERT_EQ(d.getvalue(u, v), std::abs(pu - pv) + rung) << u << " " << v;
        }
    // From node 1 to node 60: 29 steps along a rail plus 1 rung.
    EXPECT_EQ(a.getdistance(1, 2 * len), len);
}

}  // namespace
}  // namespace gravlin
