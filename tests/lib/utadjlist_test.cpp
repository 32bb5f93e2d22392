/*
 * Tests tadjlist, an adjacency list that keeps one row of alter numbers per ego and can also be
 * read as an integer matrix. The tests cover storage and growth, editing arcs and edges, queries,
 * graph measures, copies to and from dense matrix types, binary files and text output. Rows are
 * checked with helpers that read each row's alters in order. A randomized test replays edits on a
 * plain vector-of-rows model and compares after every step, including the raw matrix view where
 * cell 0 holds the count. Several tests set the globals allocationcap and errorcode.
 */
#include "lib/utadjlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "adjlistrows.h"
#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/umatrix.h"
#include "lib/usimatrix.h"
#include "lib/usmatrix.h"
#include "lib/utextio.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"
#include "lib/utsmat3.h"
#include "scratchcells.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::cat;
using testing::f32;
using testing::i16;
using testing::i32;
using testing::scratchcells;
using bytes = std::vector<uint8_t>;
using testing::build;
using testing::ints;
using testing::rowlists;
using testing::rowof;
using testing::rowsof;

// tivec cells start at 1, so cells 1 to n are taken and cell 0 is skipped.
ints intsof(const tivec& v) {
    return ints(v.cell.begin() + 1, v.cell.begin() + 1 + v.n);
}

// Fills a timat with 1-based indices from nested 0-based vectors, taking every row to be as long
// as the first.
void fillmatrix(timat& m, const std::vector<ints>& values) {
    const auto r = static_cast<int32_t>(values.size());
    const auto c = static_cast<int32_t>(values[0].size());
    ASSERT_TRUE(m.allocsize(r, c));
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= c; ++j)
            m.setvalue(i, j,
                       values[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
}

// ---- Storage ----

TEST(Tadjlist, AllocateMakesEmptyRows) {
    tadjlist a;
    EXPECT_EQ(a.dt, integerdt);
    EXPECT_FALSE(a.loadsymmetric);
    ASSERT_TRUE(a.allocsize(3, 2));
    EXPECT_EQ(a.nr, 3);
    EXPECT_EQ(a.nc, 2);
    // allocsize(3, 2) records 3 and 2 in both the nr/nc pair and the allocnr/allocnc pair.
    EXPECT_EQ(a.nm, 1);
    EXPECT_EQ(a.allocnr, 3);
    EXPECT_EQ(a.allocnc, 2);
    EXPECT_EQ(a.numnodes(), 3);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(a.nalter(i), 0);
    a.addarc(1, 2);
    ASSERT_TRUE(a.alloc(3, 3));  // a new allocation empties every row
    EXPECT_EQ(a.nalter(1), 0);
    // The new allocation leaves nc as it was.
    EXPECT_EQ(a.nc, 2);
}

TEST(Tadjlist, ArcsPastARowsCapacityMakeTheRowsGrow) {
    tadjlist a;
    ASSERT_TRUE(a.allocsize(3, 1));
    a.addarc(1, 2);
    a.addarc(1, 3);
    a.addarc(1, 2);
    EXPECT_EQ(rowsof(a), (rowlists{{2, 3, 2}, {}, {}}));
    // allocnc follows the longest row: 3 after row 1's three arcs, duplicates included, then 4
    // after row 2's four.
    EXPECT_EQ(a.allocnc, 3);
    a.qaddarc(2, 1);
    a.qaddarc(2, 3);
    a.qaddarc(2, 1);
    a.qaddarc(2, 3);
    EXPECT_EQ(rowsof(a), (rowlists{{2, 3, 2}, {1, 3, 1, 3}, {}}));
    EXPECT_EQ(a.allocnc, 4);
    // Through the integer matrix a row reads as its count and alters, then zero cells.
    const timat& raw = a;
    // Cell 0 holds the count and cells 1 to count hold the alters, so (1, 3) is row 1's third
    // alter, 2; row 3 is empty, so its cells read 0.
    EXPECT_EQ(raw.iget(1, 0), 3);
    EXPECT_EQ(raw.iget(1, 3), 2);
    EXPECT_EQ(raw.iget(3, 4), 0);
    EXPECT_EQ(raw.fget(3, 2), 0.0L);
}

TEST(Tadjlist, ALargeListTakesMemoryByItsArcs) {
    // n x n cells would be 40 GB; the rows take a few megabytes.
    allocationcap = int64_t{64} << 20;
    const int32_t n = 100000;
    tadjlist a;
    ASSERT_TRUE(a.allocsize(n, n));
    for (int32_t i = 1; i < n; ++i) a.addedge(i, i + 1);
    allocationcap = INT64_MAX;
    // Each addedge adds both directions, so an inner node holds its lower neighbour and then its
    // higher one.
    EXPECT_EQ(rowof(a, 1), (ints{2}));
    EXPECT_EQ(rowof(a, 50000), (ints{49999, 50001}));
    EXPECT_EQ(rowof(a, n), (ints{n - 1}));
}

TEST(Tadjlist, ARefusedRowArrayFailsTheAllocation) {
    tadjlist a;
    allocationcap = 1000;
    // Under a cap of 1000 the row array for 1000 rows is refused: allocsize returns false, sets
    // errorcode to 1 and leaves allocnr at 0.
    EXPECT_FALSE(a.allocsize(1000, 1000));
    allocationcap = INT64_MAX;
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(a.allocnr, 0);
}

TEST(Tadjlist, AnEgoBeyondTheRowsGrowsTheRowArray) {
    tadjlist a;
    ASSERT_TRUE(a.allocsize(2, 2));
    a.addarc(5, 1);
    // An ego past the rows grows allocnr up to it while nr stays 2; rows in between exist and are
    // empty.
    EXPECT_EQ(a.allocnr, 5);
    EXPECT_EQ(a.nr, 2);
    EXPECT_EQ(rowof(a, 5), (ints{1}));
    EXPECT_EQ(a.nalter(4), 0);
    a.addarc(0, 1);  // no row 0 for an ego
    // The arc from ego 0 is dropped, and row 0 reads as empty.
    EXPECT_EQ(a.nalter(0), 0);
}

TEST(Tadjlist, CopyvaluesGrowsTheReceiversRows) {
    tadjlist src;
    build(src, {{2, 3, 2}, {1}, {}});
    tadjlist dst;
    ASSERT_TRUE(dst.allocsize(2, 1));
    dst.addarc(2, 2);
    // Copyvalues replaces dst's rows with src's, drops the old arc (2, 2) and grows dst to src's
    // three rows, while dst's nr stays 2.
    dst.Copyvalues(src);
    EXPECT_EQ(rowof(dst, 1), (ints{2, 3, 2}));
    EXPECT_EQ(rowof(dst, 2), (ints{1}));
    EXPECT_EQ(rowof(dst, 3), (ints{}));
    EXPECT_EQ(dst.nr, 2);
}

TEST(Tadjlist, ClearKeepsCapacity) {
    tadjlist a;
    build(a, {{2, 3}, {1}, {1, 2}});
    a.Clear();
    EXPECT_EQ(rowsof(a), (rowlists{{}, {}, {}}));
    // Clear empties the rows but keeps allocnc.
    EXPECT_EQ(a.allocnc, 3);
    build(a, {{2}, {1}});
    // zerofill(false) also leaves every row empty.
    a.zerofill(false);
    EXPECT_EQ(rowsof(a), (rowlists{{}, {}}));
}

// ---- Arcs and edges ----

TEST(Tadjlist, EdgesAndArcsIfNew) {
    tadjlist a;
    ASSERT_TRUE(a.allocsize(3, 3));
    a.addedge(1, 2);
    // addarcifnew returns the alter's position in the row: 1 for the 2 already there, 2 for the 3
    // it appends.
    EXPECT_EQ(a.addarcifnew(1, 2), 1);
    EXPECT_EQ(a.addarcifnew(1, 3), 2);
    // addedgeifnew adds only the missing direction, 1 in row 3, since row 1 already has 3. addtie
    // adds both directions, and addalter(3, 3) appends a loop to row 3.
    a.addedgeifnew(3, 1);
    a.addtie(2, 3);
    a.addalter(3, 3);
    EXPECT_EQ(rowsof(a), (rowlists{{2, 3}, {1, 3}, {1, 2, 3}}));
    // removeedge drops 3 from row 1 and 1 from row 3; the other alters keep their order.
    a.removeedge(1, 3);
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {1, 3}, {2, 3}}));
}

TEST(Tadjlist, RemovearcTakesEveryCopyAndRemovejthOnePosition) {
    tadjlist a;
    build(a, {{2, 3, 2, 1, 2}, {}, {}});
    // Positions start at 1: position 3 holds the second 2, which leaves 2, 3, 1, 2.
    a.removejth(1, 3);
    EXPECT_EQ(rowof(a, 1), (ints{2, 3, 1, 2}));
    a.removejth(1, 9);  // no such position
    EXPECT_EQ(rowof(a, 1), (ints{2, 3, 1, 2}));
    // Every copy of 2 goes.
    a.removearc(1, 2);
    EXPECT_EQ(rowof(a, 1), (ints{3, 1}));
}

TEST(Tadjlist, IsolatingAndZeroingNodes) {
    tadjlist a;
    build(a, {{2, 3}, {1, 3, 2}, {1, 2, 3}});
    // Row 2 is emptied and 2 is taken out of every other row.
    a.isolatenode(2);
    EXPECT_EQ(rowsof(a), (rowlists{{3}, {}, {1, 3}}));
    build(a, {{2, 3}, {1, 3}, {1, 2}});
    // ZeroOutNode has the same effect here: row 3 is emptied and 3 leaves rows 1 and 2.
    a.ZeroOutNode(3);
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {1}, {}}));
    build(a, {{1, 2, 1}, {2}, {1}});
    // Every loop goes, both copies of 1 in row 1 included.
    a.removereflexiveties();
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {}, {1}}));
}

// ---- Tests ----

TEST(Tadjlist, TieTestsReadTheRows) {
    tadjlist a;
    build(a, {{3, 2}, {1}, {}});
    // findarc gives the alter's 1-based position in the ego's row, 2 for alter 2 in row 3, 2, and
    // 0 when the alter is absent.
    EXPECT_EQ(a.findarc(1, 2), 2);
    EXPECT_EQ(a.findarc(1, 1), 0);
    EXPECT_TRUE(a.istie(1, 3));
    EXPECT_TRUE(a.adjacent(1, 3));
    EXPECT_FALSE(a.adjacent(3, 1));
    EXPECT_EQ(a.adj(2, 1), 1);
    // isedge holds when either direction is present: row 3 is empty, but row 1 has 3.
    EXPECT_TRUE(a.isedge(3, 1));
    EXPECT_TRUE(a.notedge(2, 3));
    EXPECT_TRUE(a.reciprocatedtie(1, 2));
    EXPECT_FALSE(a.reciprocatedtie(1, 3));
    EXPECT_TRUE(a.reciprocated(3, 1));
    EXPECT_FALSE(a.reciprocated(1, 3));
    EXPECT_TRUE(a.amongalters(3, 1));
    // findfirsttieto returns an ego whose row holds the node, 2 for node 1 and 1 for node 3, or 0
    // when no row holds it.
    EXPECT_EQ(a.findfirsttieto(1), 2);
    EXPECT_EQ(a.findfirsttieto(3), 1);
    build(a, {{2}, {}});
    EXPECT_EQ(a.findfirsttieto(1), 0);
}

TEST(Tadjlist, FgetReadsAdjacencyButTheVirtualReaderSeesTheRawRow) {
    tadjlist a;
    build(a, {{3, 2}, {}, {}});
    // Called on the list, fget(i, j) is 1 when j is an alter of i and 0 otherwise.
    EXPECT_EQ(a.fget(1, 2), 1.0L);
    EXPECT_EQ(a.fget(1, 1), 0.0L);
    const timat& raw = a;
    EXPECT_EQ(raw.fget(1, 1), 3.0L);  // the first alter
    EXPECT_EQ(raw.count(1), 2);
}

TEST(Tadjlist, EdgeNumbersNameThePairsRowByRow) {
    tadjlist a;
    build(a, {{2, 3, 4}, {3, 4}, {4}, {}});
    const std::pair<int32_t, int32_t> pairs[] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    // Edge e is the e-th pair i < j taken row by row over four nodes, so a list holding only that
    // pair gives istie true for e alone, and the full list gives true for all six.
    for (int32_t e = 1; e <= 6; ++e) {
        tadjlist one;
        build(one, {{}, {}, {}, {}});
        one.addarc(pairs[e - 1].first, pairs[e - 1].second);
        for (int32_t f = 1; f <= 6; ++f) EXPECT_EQ(one.istie(f), e == f) << e << " " << f;
        EXPECT_TRUE(a.istie(e));
    }
    EXPECT_FALSE(a.istie(0));
    EXPECT_FALSE(a.istie(7));  // past the last pair: no endless walk
    EXPECT_FALSE(a.istie(-3));
}

// ---- Neighbourhoods ----

TEST(Tadjlist, NeighbourhoodsInRowOrder) {
    tadjlist a;
    build(a, {{3, 2, 3}, {1, 4}, {2}, {3, 1, 4}});
    tdsl s;
    // getalters copies the row as it is, duplicates included, and returns its length; a node past
    // the rows gives 0.
    EXPECT_EQ(a.getalters(s, 1), 3);
    EXPECT_EQ(intsof(s), (ints{3, 2, 3}));
    EXPECT_EQ(a.getalters(s, 5), 0);
    // v's alters other than v, then the egos pointing at v, each once.
    EXPECT_EQ(a.getneighbors(s, 4), 3);
    EXPECT_EQ(intsof(s), (ints{3, 1, 2}));
    EXPECT_EQ(a.getneighbors(s, 3), 3);
    EXPECT_EQ(intsof(s), (ints{2, 1, 4}));
    // The union keeps each alter once, in order of first appearance in row 1 and then row 4: 3 and
    // 2, then 1 and 4.
    EXPECT_EQ(a.getalterunion(s, 1, 4), 4);
    EXPECT_EQ(intsof(s), (ints{3, 2, 1, 4}));
}

TEST(Tadjlist, IntersectionWalksTheLongerRow) {
    tadjlist a;
    build(a, {{4, 3, 2}, {2, 3}, {}, {}});
    tdsl s;
    // count(2) < count(1): row 1 is walked.
    EXPECT_EQ(a.getalterintersection(s, 1, 2), 2);
    // The result follows the walked row: 3 and then 2, while 4 drops out because row 2 lacks it.
    EXPECT_EQ(intsof(s), (ints{3, 2}));
    // count(1) is not below count(2): row 1 again, now as j's row.
    EXPECT_EQ(a.getalterintersection(s, 2, 1), 2);
    EXPECT_EQ(intsof(s), (ints{3, 2}));
}

// ---- Whole-graph measures ----

TEST(Tadjlist, DensityCountsLoopsAndDuplicates) {
    tadjlist one;
    build(one, {{1}});
    double density = 0;
    one.getdensity(density);
    // A single node gives density 1E38 and an average degree of 0, loop or not.
    EXPECT_EQ(density, 1E38);
    EXPECT_EQ(one.getavgdegree(), 0.0f);
    tadjlist a;
    build(a, {{1, 2, 2}, {3}, {}});
    a.getdensity(density);
    // All four arcs count, the loop and the repeated 2 included, over n(n − 1) = 6 ordered pairs;
    // the average degree is 4 arcs over 3 nodes.
    EXPECT_DOUBLE_EQ(density, 4.0 / 6.0);
    EXPECT_FLOAT_EQ(a.getavgdegree(), 4.0f / 3.0f);
}

TEST(Tadjlist, ConnectednessIsReachFromNodeOne) {
    tadjlist empty;
    errorcode = 1;
    // A list with no nodes counts as connected, and errorcode is cleared.
    EXPECT_TRUE(empty.isconnected());
    EXPECT_EQ(errorcode, 0);
    tadjlist a;
    build(a, {{2}, {3}, {}});
    EXPECT_TRUE(a.isconnected());
    build(a, {{}, {1, 3}, {}});
    // Only arcs out of reached nodes are followed: node 2 points to 1 and 3, but no arc leaves
    // node 1.
    EXPECT_FALSE(a.isconnected());
    build(a, {{2, 9, -1}, {1}, {}});  // alters outside the nodes are skipped
    EXPECT_FALSE(a.isconnected());
}

TEST(Tadjlist, ComponentsAreNumberedInNodeOrder) {
    tadjlist a;
    build(a, {{3}, {5}, {1}, {}, {2}, {6}});
    tivec c;
    int32_t num = 0;
    ASSERT_TRUE(a.getcomponents(num, c));
    EXPECT_EQ(num, 4);
    // Groups are numbered in order of their lowest node: 1 and 3 form group 1, 2 and 5 group 2, 4
    // alone group 3, and 6 with its loop group 4.
    EXPECT_EQ(intsof(c), (ints{1, 2, 1, 3, 2, 4}));
    // Directed: node 1 reaches 2, so 2 joins group 1; 3 reaches only numbered nodes.
    build(a, {{2}, {}, {1}});
    tivec groups;
    ASSERT_TRUE(a.getcomponents(num, groups));
    EXPECT_EQ(num, 2);
    EXPECT_EQ(intsof(groups), (ints{1, 1, 2}));
    // A vector that already holds enough cells keeps its length.
    ASSERT_TRUE(a.getcomponents(num, c));
    // Only the first three cells are rewritten; cells 4 to 6 keep 3, 2, 4 from the first call.
    EXPECT_EQ(intsof(c), (ints{1, 1, 2, 3, 2, 4}));
}

TEST(Tadjlist, ALongPathIsOneComponent) {
    constexpr int32_t n = 200000;
    tadjlist a;
    ASSERT_TRUE(a.allocsize(n, 2));
    // Every node gets at most two alters, so rows of capacity 2 suffice. The walk from node 1 must
    // follow 200000 nodes in a chain and still finish with a single group.
    for (int32_t i = 1; i < n; ++i) a.addedge(i, i + 1);
    EXPECT_TRUE(a.isconnected());
    tivec c;
    int32_t num = 0;
    ASSERT_TRUE(a.getcomponents(num, c));
    EXPECT_EQ(num, 1);
    EXPECT_EQ(c.getvalue(n), 1);
}

// ---- Symmetrizing ----

TEST(Tadjlist, SymmetrizeByTheFirstLetterOfTheMethod) {
    struct methodcase {
        std::string method;
        bool result;
        rowlists rows;
    };
    const rowlists start = {{2, 3}, {1}, {}};
    const methodcase cases[] = {
        {"union", true, {{2, 3}, {1}, {1}}},
        {"U", true, {{2, 3}, {1}, {1}}},
        {"intersection", true, {{2}, {1}, {}}},
        {"I", true, {{2}, {1}, {}}},
        {"x", false, start},
        {"", false, start},
        {" union", false, start},
    };
    for (const methodcase& c : cases) {
        tadjlist a;
        build(a, start);
        EXPECT_EQ(a.symmetrize(c.method), c.result) << c.method;
        EXPECT_EQ(rowsof(a), c.rows) << c.method;
    }
}

TEST(Tadjlist, IntersectionRemovesEveryCopyOfAnUnreturnedArc) {
    tadjlist a;
    build(a, {{3, 2, 3, 2}, {1}, {}});
    EXPECT_TRUE(a.symintersection());
    // Both copies of the returned arc 2 stay.
    EXPECT_EQ(rowsof(a), (rowlists{{2, 2}, {1}, {}}));
}

TEST(Tadjlist, SymmetrizingANonSquareListChangesNothing) {
    tadjlist a;
    ASSERT_TRUE(a.allocsize(2, 3));
    a.addarc(1, 3);
    // Every symmetrizing call on a 2 × 3 list returns false.
    EXPECT_FALSE(a.symunion());
    EXPECT_FALSE(a.symintersection());
    EXPECT_FALSE(a.symmetrize("U"));
    EXPECT_EQ(rowsof(a), (rowlists{{3}, {}}));
}

// ---- Copies between representations ----

TEST(Tadjlist, CopyFromIntegerMatrixByCutoff) {
    timat m;
    fillmatrix(m, {{0, 2, 1}, {2, 0, 0}, {1, 0, 5}});
    tadjlist a;
    bool sym = false;
    // Only cells above the cutoff become arcs, so with cutoff 1 the cells holding 1 drop out. sym
    // is true here because the matrix is symmetric, and it turns false once (2, 3) differs from
    // (3, 2).
    a.copyfromtimat(m, sym, 0);
    EXPECT_TRUE(sym);
    EXPECT_EQ(rowsof(a), (rowlists{{2, 3}, {1}, {1, 3}}));
    a.copyfromtimat(m, sym, 1);
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {1}, {3}}));
    m.setvalue(2, 3, 7);
    a.copyfromtimat(m, sym, 0);
    EXPECT_FALSE(sym);
}

TEST(Tadjlist, CopyFromANonSquareMatrixIsNeverSymmetric) {
    timat m;
    fillmatrix(m, {{0, 1, 1}, {1, 0, 0}});
    tadjlist a;
    bool sym = true;
    // sym starts true, so the false shows it is written; the list also takes the matrix's 2 × 3
    // shape.
    a.copyfromtimat(m, sym, 0);
    EXPECT_FALSE(sym);
    EXPECT_EQ(a.nr, 2);
    EXPECT_EQ(a.nc, 3);
    EXPECT_EQ(rowsof(a), (rowlists{{2, 3}, {1}}));
}

TEST(Tadjlist, CopyFromSingleMatrixSkipsMissingCellsAndKeepsRows) {
    tsmat m;
    ASSERT_TRUE(m.allocsize(2, 2));
    m.setvalue(1, 2, 0.5f);
    m.setvalue(2, 1, 1e38f);
    m.setvalue(2, 2, 2.0f);
    tadjlist a;
    // With cutoff 0.25 the cells 0.5 and 2.0 give arcs, while the 1e38 cell is skipped.
    a.copyfromtsmat(m, 0.25f, false);
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {2}}));
    // No allocation needed: the rows are not emptied first.
    a.copyfromtsmat(m, 1.0f, false);
    // Row 1 gains nothing, since 0.5 is not above 1.0.
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {2, 2}}));
}

TEST(Tadjlist, CopyFromALevelOfAThreeWayMatrix) {
    tsmat3 m;
    ASSERT_TRUE(m.allocsize(2, 2, 2));
    // cell is indexed by level first, then row and column, so these set level 2's cells (1, 2) and
    // (2, 1).
    m.cell[2][1][2] = 3.0f;
    m.cell[2][2][1] = 3.0f;
    m.cell[2][2][2] = 1e38f;
    m.cell[1][1][1] = 5.0f;
    tadjlist a;
    bool sym = false;
    a.copyfromtsmat3(m, 2, sym, 0);
    EXPECT_TRUE(sym);
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {1}}));
    a.copyfromtsmat3(m, 1, sym, 0);
    EXPECT_EQ(rowsof(a), (rowlists{{1}, {}}));
    // A cutoff of 3 drops the cells holding exactly 3, since only values above it make arcs.
    a.copyfromtsmat3(m, 2, sym, 3);
    EXPECT_EQ(rowsof(a), (rowlists{{}, {}}));
}

TEST(Tadjlist, SymmetricCopyFromIntegerMatrixGrowsRows) {
    timat d;
    fillmatrix(d, {{9, 1, 0}, {0, 0, 0}, {2, 3, 0}});
    tadjlist a;
    ASSERT_TRUE(a.allocsize(3, 1));
    // This loop is gone afterwards. Rows of capacity 1 have to grow to take two alters each.
    a.addarc(2, 2);
    a.CopyFromTimatSym(d, 0.5f);
    // Pairs in order (2,1), (3,1), (3,2); the diagonal is ignored.
    EXPECT_EQ(rowsof(a), (rowlists{{2, 3}, {1, 3}, {1, 2}}));
    a.CopyFromTimatSym(d, 2.0f);
    // At 2.0 only the pair of nodes 3 and 2 stays linked, in both directions.
    EXPECT_EQ(rowsof(a), (rowlists{{}, {3}, {2}}));
}

// The older matrix types report success from allocsize as 0 and take values through fput, where
// timat's allocsize returns a bool.
void fillolder(matrix& m, const std::vector<std::vector<float>>& values) {
    const auto r = static_cast<int32_t>(values.size());
    const auto c = static_cast<int32_t>(values[0].size());
    ASSERT_EQ(m.allocsize(r, c), 0);
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= c; ++j)
            m.fput(i, j, values[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
}

TEST(Tadjlist, CopyFromOlderSmallIntMatrix) {
    simatrix m;
    fillolder(m, {{0, 2, 1}, {2, 0, 0}, {1, 0, 5}});
    tadjlist a;
    bool sym = false;
    a.copyfromsimatrix(m, sym, 0);  // a list without cells is sized first
    EXPECT_TRUE(sym);
    EXPECT_EQ(a.nr, 3);
    EXPECT_EQ(rowsof(a), (rowlists{{2, 3}, {1}, {1, 3}}));
    a.copyfromsimatrix(m, sym, 1);
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {1}, {3}}));
    simatrix wide;
    fillolder(wide, {{0, 1, 1}, {1, 0, 0}});
    // The 2 × 3 matrix is not symmetric, but its first row still gives arcs to 2 and 3.
    a.copyfromsimatrix(wide, sym, 0);
    EXPECT_FALSE(sym);
    EXPECT_EQ(rowof(a, 1), (ints{2, 3}));
}

TEST(Tadjlist, CopyFromOlderSingleMatrixMakesArcsOfMissingCells) {
    smatrix m;
    fillolder(m, {{0, 1e38f, 0.5f}, {1e38f, 0, 0}, {2, 0, 0}});
    tadjlist a;
    ASSERT_TRUE(a.allocsize(3, 1));  // no allocation here: the rows grow
    bool sym = false;
    a.CopyFromSmatrix(m, sym, 0);
    // Here the 1e38 cells give the arcs 1→2 and 2→1. sym is false because (1, 3) holds 0.5 while
    // (3, 1) holds 2.
    EXPECT_FALSE(sym);
    EXPECT_EQ(rowsof(a), (rowlists{{2, 3}, {1}, {1}}));
    a.CopyFromSmatrixSym(m, 0.25f);
    // Missing cells make no arcs here: pairs (3,1) through 2 and 0.5.
    EXPECT_EQ(rowsof(a), (rowlists{{3}, {}, {1}}));
}

TEST(Tadjlist, CopyToOlderSmallIntMatrix) {
    tadjlist a;
    build(a, {{2, 3}, {}, {3}});
    simatrix m;
    a.CopyToSimatrix(m);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.iget(1, 2), 1);
    EXPECT_EQ(m.iget(3, 3), 1);
    EXPECT_EQ(m.iget(2, 1), 0);
    m.iput(2, 1, 7);
    // The second copy clears the 7, so every cell is written again, not just those with arcs.
    a.CopyToSimatrix(m);
    EXPECT_EQ(m.iget(2, 1), 0);
}

TEST(Tadjlist, CopyToIntegerMatrix) {
    tadjlist a;
    build(a, {{2, 3}, {}, {3}});
    timat m;
    // Each arc gives a 1, the loop at (3, 3) included.
    a.CopyToTimat(m);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.getvalue(1, 2), 1);
    EXPECT_EQ(m.getvalue(3, 3), 1);
    EXPECT_EQ(m.getvalue(2, 1), 0);
    m.setvalue(2, 1, 7);
    a.CopyToTimat(m);  // large enough: zero-filled and written again
    EXPECT_EQ(m.getvalue(2, 1), 0);
    EXPECT_EQ(m.getvalue(1, 3), 1);
}

TEST(Tadjlist, CopyWithoutANode) {
    tadjlist a;
    build(a, {{2, 3}, {1, 3}, {1, 2}});
    tadjlist minus;
    // Node 2 stays as an empty row, so the other nodes keep their numbers; the arcs to 2 are
    // dropped from rows 1 and 3.
    EXPECT_TRUE(a.copywithout(minus, 2));
    EXPECT_EQ(rowsof(minus), (rowlists{{3}, {}, {1}}));
}

// ---- Files ----

TEST(Tadjlist, DenseFilesMakeArcsOfPositiveCells) {
    struct densecase {
        datatype ft;
        bytes row;
    };
    const densecase cases[] = {
        {bytedt, {0, 3, 0, 1}},
        {smallintdt, cat({i16(0), i16(3), i16(-2), i16(1)})},
        {singledt, cat({f32(0), f32(3), f32(-2), f32(0.5f)})},
        {integerdt, cat({i32(0), i32(3), i32(-2), i32(1)})},
    };
    for (const densecase& c : cases) {
        scratchcells files;
        tadjlist a;
        a.setdim(1, 4, 1, false);
        // For every cell type only positive cells give arcs, in columns 2 and 4. Cells holding 0
        // and −2 give none, and 0.5 counts in the single case.
        ASSERT_TRUE(a.loadmat(files.reading(c.row, c.ft)));
        EXPECT_EQ(rowof(a, 1), (ints{2, 4})) << static_cast<int>(c.ft);
        EXPECT_EQ(errorcode, 0);
    }
}

TEST(Tadjlist, MissingSingleCellsBecomeArcs) {
    scratchcells files;
    tadjlist a;
    a.setdim(1, 3, 1, false);
    ASSERT_TRUE(a.loadmat(files.reading(cat({f32(1e38f), f32(0), f32(1)}), singledt)));
    // Unlike copyfromtsmat, loading turns the 1e38 cell into an arc.
    EXPECT_EQ(rowof(a, 1), (ints{1, 3}));
}

TEST(Tadjlist, NodeListsKeepFileOrderAndSkipOutsidePositions) {
    scratchcells files;
    tadjlist a;
    a.setdim(3, 3, 1, false);
    // Each row is a count followed by that many node numbers. Row 1 reads 0, 2, 9 and keeps only
    // 2, row 2 has none, and row 3 keeps 3, 1, 3, 2 in file order, repeats included.
    const bytes in =
        cat({i32(3), i32(0), i32(2), i32(9), i32(0), i32(4), i32(3), i32(1), i32(3), i32(2)});
    ASSERT_TRUE(a.loadmat(files.reading(in, nodelistdt)));
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {}, {3, 1, 3, 2}}));
}

TEST(Tadjlist, NodeListCountsFromTheFileAreChecked) {
    scratchcells files;
    tadjlist a;
    a.setdim(2, 3, 1, false);
    // A negative count fails the load, sets errorcode to 1 and leaves every row empty.
    EXPECT_FALSE(a.loadmat(files.reading(cat({i32(-1), i32(1), i32(0)}), nodelistdt)));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(rowsof(a), (rowlists{{}, {}}));
    allocationcap = 1 << 20;  // a buffer sized by the count would be refused
    EXPECT_THROW(a.loadmat(files.reading(cat({i32(1000000000), i32(1), i32(2)}), nodelistdt)),
                 ioerror);
}

TEST(Tadjlist, LoadingReplacesTheOldArcs) {
    scratchcells files;
    tadjlist a;
    build(a, {{1, 2}, {1}});
    ASSERT_TRUE(a.loadmat(files.reading(bytes{0, 1, 0, 0}, bytedt)));
    EXPECT_EQ(rowsof(a), (rowlists{{2}, {}}));
    // A labeldt file gives no arcs, yet it still empties the rows.
    ASSERT_TRUE(a.loadmat(files.reading(bytes{1, 2, 3, 4}, labeldt)));
    EXPECT_EQ(rowsof(a), (rowlists{{}, {}}));
}

TEST(Tadjlist, SavedAsADenseByteMatrix) {
    scratchcells files;
    tadjlist a;
    build(a, {{3, 2, 3}, {}, {1}});
    const bytes out = files.written(bytedt, [&](ufile& f) { EXPECT_TRUE(a.savemat(f)); });
    // A cell is 1 when the alter occurs in the row, however often, so the repeated 3 in row 1
    // still writes a single 1; cells go row by row.
    EXPECT_EQ(out, (bytes{0, 1, 1, 0, 0, 0, 1, 0, 0}));
    const bytes wide = files.written(integerdt, [&](ufile& f) { EXPECT_TRUE(a.savemat(f)); });
    // Nine cells of four bytes each.
    EXPECT_EQ(wide.size(), 36u);
    tadjlist back;
    back.setdim(3, 3, 1, false);
    ASSERT_TRUE(back.loadmat(files.reading(out, bytedt)));
    // Reading back gives row 1 as 2, 3 with the repeat gone: the dense form keeps neither the
    // order nor the repeats.
    EXPECT_EQ(rowsof(back), (rowlists{{2, 3}, {}, {1}}));
}

TEST(Tadjlist, AFailedWriteReportsFalse) {
    tadjlist a;
    build(a, {{2}, {}});
    ufile closed;
    closed.dt = bytedt;
    // Writing to a file that was never opened returns false and sets errorcode to 1.
    EXPECT_FALSE(a.savemat(closed));
    EXPECT_EQ(errorcode, 1);
}

// ---- Text ----

std::string displayed(const tadjlist& a, bool paths) {
    scratchcells files;
    const std::string name = files.path("list.txt");
    textrec f;
    f.assign(name);
    f.rewrite();
    if (paths)
        a.displaypaths(f);
    else
        a.display(f, ", ");
    f.close();
    // Read in binary mode, so the \r\n line ends that textrec writes come back unchanged.
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Tadjlist, DisplayListsTheAltersByLabel) {
    tadjlist a;
    build(a, {{2, 3}, {}, {1}});
    a.title = "Ties";
    a.rdvn.allocsize(3, true);
    a.rdvn.setvalue(1, "ann");
    a.rdvn.setvalue(2, "bob");
    a.rdvn.setvalue(3, "cy");
    a.cdvn.allocsize(3, true);
    a.cdvn.setvalue(1, "A");
    a.cdvn.setvalue(2, "B");
    a.cdvn.setvalue(3, "C");
    // display writes the title and a blank line. Then, per ego, it writes its row label and, for
    // each alter, the separator and the alter's column label, so each list of alters starts with a
    // separator. displaypaths joins the labels with arrows instead.
    EXPECT_EQ(displayed(a, false), "Ties\r\n\r\n  ann: , B, C\r\n  bob: \r\n  cy: , A\r\n\r\n");
    EXPECT_EQ(displayed(a, true), "Ties\r\n\r\n  ann: B -> C\r\n  bob: \r\n  cy: A\r\n\r\n");
}

// ---- Rows against a plain model ----------------------------------------------------------------

// Each row as a vector of its alters: what every operation of the list must leave, whatever the
// list's storage.
struct rowmodel {
    rowlists rows;  // rows[i - 1]: row i
    int32_t nr = 0;

    // Asking for row i grows the model to at least i rows, so every operation can reach any row
    // without a size check.
    ints& row(int32_t i) {
        if (static_cast<int32_t>(rows.size()) < i) rows.resize(static_cast<std::size_t>(i));
        return rows[static_cast<std::size_t>(i - 1)];
    }
    // Removes every copy, as removearc and isolatenode do.
    void removeall(int32_t i, int32_t j) { std::erase(row(i), j); }
    bool has(int32_t i, int32_t j) {
        const ints& r = row(i);
        return std::find(r.begin(), r.end(), j) != r.end();
    }
};

void expectsame(const tadjlist& a, rowmodel& model, const std::string& step) {
    const timat& raw = a;
    for (int32_t i = 1; i <= static_cast<int32_t>(model.rows.size()); ++i) {
        const ints& expected = model.row(i);
        ASSERT_EQ(rowof(a, i), expected) << step << ", row " << i;
        // Rows past allocnr are checked only through rowof. Rows within it are also checked
        // through the raw matrix view: cell 0 holds the count and the next cells hold the alters
        // in order.
        if (i > a.allocnr) continue;
        ASSERT_EQ(raw.iget(i, 0), static_cast<int32_t>(expected.size())) << step;
        for (std::size_t p = 0; p < expected.size(); ++p)
            ASSERT_EQ(raw.fget(i, static_cast<int32_t>(p) + 1), expected[p]) << step;
    }
}

TEST(Tadjlist, RandomEditsLeaveTheRowsOfThePlainModel) {
    // The fixed seed makes each run replay the same edits, so a failure can be reproduced.
    std::mt19937 random(31);
    const auto pick = [&random](int32_t lo, int32_t hi) {
        // Returns a value from lo to hi inclusive.
        return lo + static_cast<int32_t>(random() % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int32_t round = 0; round < 30; ++round) {
        const int32_t n = pick(1, 12);
        tadjlist a;
        ASSERT_TRUE(a.allocsize(n, n));
        rowmodel model;
        model.nr = n;
        // Touching row n sizes the model to all n rows, so expectsame compares every row, empty
        // ones included.
        model.row(n);
        for (int32_t step = 0; step < 200; ++step) {
            const int32_t i = pick(1, n), j = pick(1, n), op = pick(0, 11);
            // Twelve ops: 0 and 1 both add a plain arc, so that edit comes up twice as often, and
            // 11 falls through to the default, which removes loops.
            switch (op) {
                case 0:
                case 1:
                    a.addarc(i, j);
                    model.row(i).push_back(j);
                    break;
                case 2:
                    a.addarcifnew(i, j);
                    if (!model.has(i, j)) model.row(i).push_back(j);
                    break;
                case 3:
                    a.addedge(i, j);
                    model.row(i).push_back(j);
                    model.row(j).push_back(i);
                    break;
                case 4:
                    a.removearc(i, j);
                    model.removeall(i, j);
                    break;
                case 5: {
                    const int32_t p = pick(0, 4);
                    a.removejth(i, p);
                    ints& r = model.row(i);
                    // Positions outside 1 to size, including the 0 that pick can give, leave the
                    // row as it is, as removejth does.
                    if (p >= 1 && p <= static_cast<int32_t>(r.size())) r.erase(r.begin() + p - 1);
                    break;
                }
                case 6:
                    a.isolatenode(j);
                    model.row(j).clear();
                    for (int32_t e = 1; e <= n; ++e) model.removeall(e, j);
                    break;
                case 7:
                    // Clears only about one time in six, so rows can grow long between clears.
                    if (pick(0, 5) == 0) {
                        a.Clear();
                        for (int32_t e = 1; e <= n; ++e) model.row(e).clear();
                    }
                    break;
                case 8:
                    a.symunion();
                    // For each arc e→x with no reverse arc, one arc is appended to row x, in row
                    // order; an arc appended this way already has its reverse, so it adds nothing
                    // more.
                    for (int32_t e = 1; e <= n; ++e)
                        for (std::size_t p = 0; p < model.row(e).size(); ++p) {
                            const int32_t x = model.row(e)[p];
                            if (!model.has(x, e)) model.row(x).push_back(e);
                        }
                    break;
                case 9: {
                    tadjlist without;
                    ASSERT_TRUE(a.copywithout(without, j));
                    rowmodel expected;
                    expected.row(n);
                    // The expected copy keeps n rows but drops every arc from or to j.
                    for (int32_t e = 1; e <= n; ++e)
                        for (int32_t x : model.row(e))
                            if (e != j && x != j) expected.row(e).push_back(x);
                    expectsame(without, expected, "copywithout");
                    break;
                }
                case 10: {
                    tadjlist copy;
                    // The copy starts as a 1 × 1 list with a loop, so a pass shows that Copyvalues
                    // drops the old rows and grows to a's size.
                    ASSERT_TRUE(copy.allocsize(1, 1));
                    copy.addarc(1, 1);
                    copy.Copyvalues(a);
                    expectsame(copy, model, "Copyvalues");
                    break;
                }
                default:
                    a.removereflexiveties();
                    for (int32_t e = 1; e <= n; ++e) model.removeall(e, e);
                    break;
            }
            expectsame(a, model, "round " + std::to_string(round) + " step " +
                                     std::to_string(step) + " op " + std::to_string(op));
            // Stops at the first mismatch, so one broken step does not bury the output under
            // follow-on failures.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace gravlin
