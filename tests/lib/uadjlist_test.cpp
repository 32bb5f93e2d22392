/*
 * Exercises the adjacency list: rows of alters built by the link adders, row and dataset file
 * round trips, conversion from and to the integer and real matrices under a cutoff with a symmetry
 * flag, and breadth-first levels and distance matrices. The helpers rowof and rowsof read rows
 * back through nalter and alter with 1-based indices, so each expectation compares plain vectors.
 * The tests that lower the global allocationcap put it back right after the call under test, so
 * the tests after them still run with the full cap.
 */
#include "lib/uadjlist.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/uadjlist_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/usimatrix.h"
#include "lib/usmatrix.h"
#include "singlerows.h"
#include "texttesting.h"

namespace gravlin {
namespace {

using testing::setrows;
using ints = std::vector<int32_t>;

// Reads row i's alters in stored order, positions 1 through nalter(i). A row with no alters gives
// an empty vector, and so does row 0, for which nalter gives 0.
ints rowof(const adjlist& a, int32_t i) {
    ints out;
    for (int32_t k = 1; k <= a.nalter(i); ++k) out.push_back(a.alter(i, k));
    return out;
}

// n is passed in because allocsize leaves allocnr at 0, so the list itself gives no row count to
// loop up to.
std::vector<ints> rowsof(const adjlist& a, int32_t n) {
    std::vector<ints> out;
    for (int32_t i = 1; i <= n; ++i) out.push_back(rowof(a, i));
    return out;
}

// A path 1 - 2 - ... - n, both directions.
void makepath(adjlist& a, int32_t n) {
    // ASSERT in a void helper only returns from the helper, so a caller goes on with an empty list
    // if this allocation fails.
    ASSERT_EQ(a.allocsize(n, 2), 0);
    // addlinksym stores both i→i+1 and i+1→i, so each interior node k ends with alters k-1 then
    // k+1.
    for (int32_t i = 1; i < n; ++i) a.addlinksym(i, i + 1);
}

// ---- Rows -------------------------------------------------------------------------------------

TEST(AdjlistRows, AllocStartsEmptyWithoutRecordingTheSize) {
    adjlist a;
    // Both the list and its output format start with integer cells.
    EXPECT_EQ(a.dt, integerdt);
    EXPECT_EQ(a.df.outdf.dt, integerdt);
    EXPECT_FALSE(a.hasval());
    // allocsize returns 0 on success and makes hasval true, yet allocnr and allocnc stay 0: the
    // requested size is not recorded.
    ASSERT_EQ(a.allocsize(3, 3), 0);
    EXPECT_TRUE(a.hasval());
    EXPECT_EQ(a.allocnr, 0);
    EXPECT_EQ(a.allocnc, 0);
    EXPECT_EQ(rowsof(a, 3), (std::vector<ints>{{}, {}, {}}));
    // The typed cell readers are the matrix's: the graph is read through the rows.
    a.addlink(1, 2);
    EXPECT_EQ(a.iget(1, 1), 0);
    EXPECT_EQ(a.fget(1, 2), 0);
    // cptr(i, 0) points at row i's count and cptr(i, k) at its k-th alter, so after one link row 1
    // holds count 1 and alter 2. Row 4 lies beyond the three rows, so its pointer is null.
    ASSERT_NE(a.cptr(1, 0), nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(a.cptr(1, 0)), 1);
    EXPECT_EQ(*static_cast<int32_t*>(a.cptr(1, 1)), 2);
    EXPECT_EQ(a.cptr(4, 0), nullptr);
}

TEST(AdjlistRows, FailedAllocationKeepsNoRows) {
    adjlist a;
    ASSERT_EQ(a.allocsize(2, 2), 0);
    a.addlink(1, 2);
    // A 64-byte cap cannot hold 3 rows of 100 alters. The second allocsize returns 1 and sets
    // errorcode to 1, and the earlier rows holding 1→2 are gone afterwards rather than kept.
    allocationcap = 64;
    errorcode = 0;
    EXPECT_EQ(a.allocsize(3, 100), 1);
    allocationcap = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(a.hasval());
    EXPECT_EQ(a.nalter(1), 0);
}

TEST(AdjlistRows, RowsGrowPastTheirAllocation) {
    adjlist a;
    // One slot per row is only a starting capacity. Row 1 takes three alters with the duplicate 2
    // kept in insertion order, row 2 takes a hundred, and row 3 stays empty.
    ASSERT_EQ(a.allocsize(3, 1), 0);
    a.addlink(1, 2);
    a.addlink(1, 3);
    a.addlink(1, 2);
    EXPECT_EQ(rowsof(a, 3), (std::vector<ints>{{2, 3, 2}, {}, {}}));
    for (int32_t j = 1; j <= 100; ++j) a.addlink(2, j);
    EXPECT_EQ(a.nalter(2), 100);
    EXPECT_EQ(a.alter(2, 100), 100);
    EXPECT_EQ(rowof(a, 3), ints{});
}

TEST(AdjlistRows, LinkVariants) {
    adjlist a;
    ASSERT_EQ(a.allocsize(3, 3), 0);
    // addlinkifnew skips an alter already present and addlink always appends, giving row 2 {3, 3}.
    // addlinksym does not duplicate either: the second call, 1↔3 again, leaves rows 1 and 3 as
    // they were.
    a.addlinkifnew(1, 2);
    a.addlinkifnew(1, 2);
    a.addlink(2, 3);
    a.addlink(2, 3);
    a.addlinksym(3, 1);
    a.addlinksym(1, 3);
    EXPECT_EQ(rowsof(a, 3), (std::vector<ints>{{2, 3}, {3, 3}, {1}}));
    // zerofill empties every row at once.
    a.zerofill();
    EXPECT_EQ(rowsof(a, 3), (std::vector<ints>{{}, {}, {}}));
    a.addlink(0, 1);  // no row 0
    EXPECT_EQ(a.nalter(0), 0);
}

// ---- Rows in files ----------------------------------------------------------------------------

class AdjlistFiles : public testing::textfolder {};

TEST_F(AdjlistFiles, LoadRowTakesThePositiveColumns) {
    adjlist a;
    ASSERT_EQ(a.allocsize(2, 4), 0);
    a.addlink(1, 9);
    ufile f;
    // loadrow reads one row per call from the file's current position, so the two calls take
    // consecutive rows of small-integer cells.
    writefile("row.##d",
              std::string("\x00\x00\x03\x00\x00\x00\x01\x00\xFF\xFF\x02\x00\x00\x00\x00\x00", 16));
    ASSERT_EQ(f.open(path("row.##d"), 'R'), 0);
    f.dt = smallintdt;
    // Row 1 is rebuilt rather than appended to: the alter 9 added before is gone.
    a.loadrow(f, 1);
    a.loadrow(f, 2);
    EXPECT_EQ(rowsof(a, 2), (std::vector<ints>{{2, 4}, {2}}));
}

TEST_F(AdjlistFiles, SaveRowWritesZeroOneFlagsOfTheSelectedColumns) {
    adjlist a;
    ASSERT_EQ(a.allocsize(1, 4), 0);
    a.addlink(1, 4);
    a.addlink(1, 2);
    a.addlink(1, 7);  // beyond the columns: no flag
    ufile f;
    ASSERT_EQ(f.open(path("row.##d"), 'W'), 0);
    f.dt = smallintdt;
    // Without a column selection, saverow writes one flag for each of the 4 columns, set where the
    // column is an alter.
    a.saverow(f, 1);
    // A selection in cdsl then limits and orders the flags. Columns 4, 1, 2 add three cells, so
    // the file holds 4 + 3 = 7 two-byte cells, 14 bytes.
    ASSERT_EQ(a.cdsl.allocsize(3), 0);
    a.cdsl.iput(1, 4);
    a.cdsl.iput(2, 1);
    a.cdsl.iput(3, 2);
    a.saverow(f, 1);
    f.closeufile();
    EXPECT_EQ(readfile(path("row.##d")), std::string("\x00\x00\x01\x00\x00\x00\x01\x00"
                                                     "\x01\x00\x00\x00\x01\x00",
                                                     14));
}

TEST_F(AdjlistFiles, SaveAndLoadThroughTheDataset) {
    adjlist a, back;
    ASSERT_EQ(a.allocsize(3, 3), 0);
    a.addlink(1, 3);
    a.addlink(1, 2);
    a.addlink(3, 1);
    // With 3 × 3 cells of 4 bytes each, the data file comes to the 36 bytes checked next.
    ASSERT_EQ(a.save(path("g")), 0);
    // Integer cells, 0/1 flags in column order.
    EXPECT_EQ(readfile(path("g.##d")).size(), 36u);
    ASSERT_EQ(back.load(path("g")), 0);
    // Loading lists alters in column order, so row 1's links, added as 3 then 2, come back as {2,
    // 3}.
    EXPECT_EQ(rowsof(back, 3), (std::vector<ints>{{2, 3}, {}, {1}}));

    // With a column selection only those columns are written, in selection order.
    ASSERT_EQ(a.cdsl.allocsize(2), 0);
    a.cdsl.iput(1, 3);
    a.cdsl.iput(2, 2);
    // With two selected columns per row, the file holds 3 rows × 2 cells × 4 bytes = 24 bytes.
    ASSERT_EQ(a.save(path("h")), 0);
    EXPECT_EQ(readfile(path("h.##d")), std::string("\x01\x00\x00\x00\x01\x00\x00\x00"
                                                   "\x00\x00\x00\x00\x00\x00\x00\x00"
                                                   "\x00\x00\x00\x00\x00\x00\x00\x00",
                                                   24));
}

// ---- Conversions ------------------------------------------------------------------------------

TEST(AdjlistConversions, FromSimatrixAboveTheCutoff) {
    simatrix m;
    setrows(m, {{0, 2, 1}, {2, 0, 0}, {1, 0, 5}});
    adjlist a;
    ASSERT_EQ(a.allocsize(3, 3), 0);
    a.addlink(2, 2);  // rebuilt, not appended to
    bool sym = false;
    // With cutoff 0, each cell above 0 becomes an arc, so row 3's 1 and 5 give {1, 3}. sym comes
    // back true because the matrix equals its transpose.
    a.CopyFromSimatrix(m, sym, 0);
    EXPECT_TRUE(sym);
    EXPECT_EQ(rowsof(a, 3), (std::vector<ints>{{2, 3}, {1}, {1, 3}}));
    // Cutoff 1 keeps only the cells above 1: (1,2) = 2, (2,1) = 2 and (3,3) = 5.
    a.CopyFromSimatrix(m, sym, 1);
    EXPECT_EQ(rowsof(a, 3), (std::vector<ints>{{2}, {1}, {3}}));
    // (3,1) = 4 against (1,3) = 1 breaks symmetry even though both cells pass the cutoff, so the
    // flag compares the values themselves.
    m.iput(3, 1, 4);
    a.CopyFromSimatrix(m, sym, 0);
    EXPECT_FALSE(sym);
}

TEST(AdjlistConversions, NonSquareSourceIsNeverSymmetric) {
    simatrix m;
    setrows(m, {{0, 1, 1}, {1, 0, 1}});
    smatrix s;
    setrows(s, {{0, 1, 1}, {1, 0, 1}});
    adjlist a;
    ASSERT_EQ(a.allocsize(2, 3), 0);
    bool sym = true;
    // sym starts true to show that the call clears it: a 2 × 3 source has no transpose to match,
    // although its left 2 × 2 part is symmetric.
    a.CopyFromSimatrix(m, sym, 0);
    EXPECT_FALSE(sym);
    EXPECT_EQ(rowsof(a, 2), (std::vector<ints>{{2, 3}, {1, 3}}));
    sym = true;
    a.CopyFromSmatrix(s, sym, 0);
    EXPECT_FALSE(sym);
    EXPECT_EQ(rowsof(a, 2), (std::vector<ints>{{2, 3}, {1, 3}}));
}

TEST(AdjlistConversions, FromSmatrixMissingCellsBecomeArcs) {
    smatrix m;
    setrows(m, {{0, 0.5f, 1e38f}, {0.5f, 0, 0}, {1e38f, -3, 0}});
    adjlist a;
    ASSERT_EQ(a.allocsize(3, 3), 0);
    bool sym = true;
    // The 1e38 cells (1,3) and (3,1) both become arcs, while -3 at (3,2) is not above cutoff 0 and
    // adds nothing.
    a.CopyFromSmatrix(m, sym, 0);
    EXPECT_FALSE(sym);  // (3, 2) is -3, (2, 3) is 0
    EXPECT_EQ(rowsof(a, 3), (std::vector<ints>{{2, 3}, {1}, {1}}));
}

TEST(AdjlistConversions, FromSmatrixSymTakesEitherDirection) {
    smatrix d;
    setrows(d, {{0, 2, 1e38f, 0}, {0, 0, 0, 1.5f}, {0, 3, 0, 0}, {1, 0, 1e38f, 0}});
    adjlist a;
    ASSERT_EQ(a.allocsize(4, 4), 0);
    // The stray 4→4 link does not survive, because the result is rebuilt from the matrix alone.
    a.addlink(4, 4);
    // Either direction alone is enough: (3,2) = 3 with (2,3) = 0 still links 2 and 3 both ways.
    // Row 2 lists its alters in column order 1, 3, 4.
    a.CopyFromSmatrixSym(d, 1.0f);
    // (1,2) by 2; (2,3) by 3; (2,4) by 1.5; (1,4) at the cutoff and the 1E38 pairs are not.
    EXPECT_EQ(rowsof(a, 4), (std::vector<ints>{{2}, {1, 3, 4}, {2}, {2}}));
}

TEST(AdjlistConversions, ToSimatrixMarksEveryAlter) {
    adjlist a;
    ASSERT_EQ(a.allocsize(3, 3), 0);
    a.addlink(1, 3);
    a.addlink(3, 2);
    a.addlink(3, 9);  // outside m: ignored
    simatrix m;
    setrows(m, {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}});
    // Every cell of m is rewritten as 0, or as 1 where an alter marks it, so all the 5s vanish and
    // row 2, which has no alters, becomes all zeros.
    a.CopyToSimatrix(m);
    std::vector<ints> cells;
    for (int32_t i = 1; i <= 3; ++i) cells.push_back({m.iget(i, 1), m.iget(i, 2), m.iget(i, 3)});
    EXPECT_EQ(cells, (std::vector<ints>{{0, 0, 1}, {0, 0, 0}, {0, 1, 0}}));
}

// ---- Breadth-first levels and distances -------------------------------------------------------

TEST(AdjlistBfs, TwoIsolatedNodes) {
    adjlist a;
    ASSERT_EQ(a.allocsize(2, 2), 0);
    simatrix d;
    ASSERT_EQ(d.allocsize(2, 2), 0);
    int32_t count = -1;
    // An unreached pair gets distance n, here 2, and count is set to the number of such pairs,
    // (1,2) and (2,1). The diagonal is 0.
    bfsdistancessimatrix(a, d, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ((ints{d.iget(1, 1), d.iget(1, 2), d.iget(2, 1), d.iget(2, 2)}), (ints{0, 2, 2, 0}));
}

TEST(AdjlistBfs, ThirtyNodesMatchNetworkx) {
    adjlist a;
    ASSERT_EQ(a.allocsize(olderbfsnodes, olderbfsnodes), 0);
    // The fixture's edges are undirected, so each one is added in both directions.
    for (const auto& [u, v] : olderbfsedges) a.addlinksym(u, v);
    simatrix d16;
    smatrix d32;
    ASSERT_EQ(d16.allocsize(olderbfsnodes, olderbfsnodes), 0);
    ASSERT_EQ(d32.allocsize(olderbfsnodes, olderbfsnodes), 0);
    // In the fixture, an entry equal to the node count marks an unreached pair, so those entries
    // give the expected count.
    int32_t unreached = 0;
    for (const auto& row : olderbfsdistances)
        for (int distance : row) unreached += distance == olderbfsnodes;
    int32_t count16 = -1, count32 = -1;
    bfsdistancessimatrix(a, d16, count16);
    // The integer and real distance matrices must both match the fixture cell by cell and report
    // the same count.
    bfsdistancessmatrix(a, d32, count32);
    EXPECT_EQ(count16, unreached);
    EXPECT_EQ(count32, unreached);
    for (int32_t i = 1; i <= olderbfsnodes; ++i) {
        for (int32_t j = 1; j <= olderbfsnodes; ++j) {
            const int expected =
                olderbfsdistances[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            EXPECT_EQ(d16.iget(i, j), expected) << i << " " << j;
            EXPECT_EQ(d32.fget(i, j), expected) << i << " " << j;
        }
    }
}

TEST(AdjlistBfs, LevelsOnAPathBeyondSixteenBits) {
    // 40000 is above 32767, so levels past that point must not wrap: node 32768 on the path sits
    // at level 32768.
    constexpr int32_t n = 40000;
    adjlist a;
    makepath(a, n);
    std::vector<int32_t> levels;  // grown to n + 1
    // levels is grown to n + 1 entries with index 0 unused. The source gets level 1, and each step
    // along the path adds one.
    bfslevels(a, n, levels, 1);
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(n) + 1);
    EXPECT_EQ(levels[1], 1);
    EXPECT_EQ(levels[32768], 32768);
    EXPECT_EQ(levels[n], n);
}

TEST(AdjlistBfs, LevelsSkipAltersOutsideTheNodesAndUnreachedStayZero) {
    adjlist a;
    ASSERT_EQ(a.allocsize(5, 5), 0);
    a.addlink(1, 7);   // above n: skipped
    a.addlink(1, -1);  // below 1: skipped
    a.addlink(1, 3);
    a.addlink(3, 1);
    a.addlink(3, 4);
    a.addlink(5, 1);  // 5 is never reached from 1
    // Only indices 1 to n = 5 are written, so index 0 and indices 6 and 7 keep 99, and the vector
    // is not shrunk to n + 1.
    std::vector<int32_t> levels(8, 99);
    // From source 1, node 3 is at level 2 and node 4 at level 3. Node 2 has no path from 1, and
    // node 5 only links out to 1, so both stay 0.
    bfslevels(a, 5, levels, 1);
    EXPECT_EQ(levels, (std::vector<int32_t>{99, 1, 0, 2, 3, 0, 99, 99}));
    bfslevels(a, 5, levels, 6);  // no such source: everything unreached
    EXPECT_EQ(levels, (std::vector<int32_t>{99, 0, 0, 0, 0, 0, 99, 99}));
}

TEST(AdjlistBfs, NoQueueNothingComputed) {
    adjlist a;
    makepath(a, 3);
    std::vector<int32_t> levels(4, 7);
    // A 4-byte cap leaves no room for the queue, so bfslevels returns without touching levels, not
    // even to zero them.
    allocationcap = 4;
    bfslevels(a, 3, levels, 1);
    allocationcap = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(levels, (std::vector<int32_t>{7, 7, 7, 7}));
}

// ---- Boolean functions ------------------------------------------------------------------------

TEST(AdjlistBooleans, TinyFunctions) {
    EXPECT_TRUE(iszero(0));
    EXPECT_FALSE(iszero(-1));
    EXPECT_TRUE(isnonzero(5));
    EXPECT_FALSE(isnonzero(0));
    EXPECT_TRUE(boolnot(false));
    EXPECT_FALSE(boolnot(true));
    // donothing only has to be callable through a plain function pointer.
    void (*callback)() = donothing;
    callback();
}

}  // namespace
}  // namespace gravlin
