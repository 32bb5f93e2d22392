/*
 * Exercises the generic vector layer tvec through small concrete test vectors and the library's
 * integer, Single, Double and text vectors, with every position 1-based. The checks cover sizing
 * and length, copying between cell kinds, sorted lookup and insertion, sorting with a companion
 * vector that is permuted alongside, and statistics that skip the 1E38 missing value. They also
 * cover display forms and reading columns and rows from cell files. Several checks first set the
 * globals allocationcap, randseed or errorcode, because the calls under test read or write that
 * shared state.
 */
#include "lib/utvec.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utstrvec.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::cat;
using testing::cellfixture;
using testing::f32;
using testing::intsof;
using testing::realsof;
using testing::setvalues;
using testing::testdvec;
using testing::testsvec;
using testing::testtextvec;
using reals = std::vector<long double>;
using ints = std::vector<int32_t>;

// Sizes the selection list to the count of positions and stores them in list order, so {3, 1} puts
// 3 in cell 1 and 1 in cell 2.
void setdsl(tdsl& d, std::initializer_list<int32_t> positions) {
    d.allocsize(static_cast<int32_t>(positions.size()), false);
    int32_t j = 0;
    for (int32_t p : positions) d.iput(++j, p);
}

// ---- Creation, allocation, labels ----

TEST(Tvec, NewVectorHasNoCellsUntilSized) {
    testsvec v;
    EXPECT_EQ(v.n, 0);
    // A fresh vector reports -1 cells rather than 0, and releasing through a size of 0 or less
    // gives -1 again further down.
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_EQ(v.name, "Item");
    EXPECT_EQ(v.idx, 0);
    // The missing value is the Double 1E38, which the statistics and fill checks below rely on.
    EXPECT_TRUE(v.missingvalue == tvariant(1E38));
    EXPECT_FALSE(v.returnblank);

    // Sizing with true sets both n and the cells, and every new cell reads 0.
    EXPECT_TRUE(v.allocsize(5, true));
    EXPECT_EQ(v.n, 5);
    EXPECT_EQ(v.allocn(), 5);
    EXPECT_EQ(realsof(v), reals(5, 0));
}

// A label is built from prefix and position only while there are no cells; returnblank blanks that
// built label, and once cells exist the stored text is returned.
TEST(Tvec, GeneratedLabelsOnlyWithoutCells) {
    testtextvec v;
    v.prefix = "p";
    EXPECT_EQ(v.labelget(3), "p3");
    v.returnblank = true;
    EXPECT_EQ(v.labelget(3), "");
    setvalues(v, {"a", "b", "c"});
    EXPECT_EQ(v.labelget(3), "c");
}

TEST(Tvec, AllocationFamilySetsLengthAsAsked) {
    testsvec v;
    // allocfill reserves 4 cells but leaves n at 0.
    EXPECT_TRUE(v.allocfill(4));
    EXPECT_EQ(v.n, 0);
    EXPECT_EQ(v.allocn(), 4);
    EXPECT_TRUE(v.allocifneeded(3, true, false));  // enough cells: only n changes
    EXPECT_EQ(v.allocn(), 4);
    EXPECT_EQ(v.n, 3);
    // Asking for more cells than allocated grows allocn to 6, while with these flags n stays 3.
    EXPECT_TRUE(v.allocifneeded(6, false, true));
    EXPECT_EQ(v.allocn(), 6);
    EXPECT_EQ(v.n, 3);

    v.fput(1, 7);
    // reallocsize keeps cell 1 and gives the new cells 0, so cell 8 reads 0.
    EXPECT_TRUE(v.reallocsize(8));
    EXPECT_EQ(v.n, 8);
    EXPECT_EQ(v.fget(1), 7);
    EXPECT_EQ(v.fget(8), 0);

    EXPECT_TRUE(v.allocsizedsl(3));
    EXPECT_EQ(realsof(v), (reals{1, 2, 3}));

    // clear drops n to 0 and zeroes the cells but keeps the 3 allocated cells.
    v.clear();
    EXPECT_EQ(v.n, 0);
    EXPECT_EQ(v.allocn(), 3);
    EXPECT_EQ(v.fget(2), 0);

    setvalues(v, {4.0, 5.0});
    // empty only resets n: cell 2 still holds the 5 written just before.
    v.empty();
    EXPECT_EQ(v.n, 0);
    EXPECT_EQ(v.fget(2), 5);

    // Releasing through a size of 0 or less leaves length 0, never a negative one.
    EXPECT_TRUE(v.allocsize(-1, true));
    EXPECT_EQ(v.n, 0);
    EXPECT_EQ(v.allocn(), -1);
}

TEST(Tvec, SizingOverTheAllocationCapRaisesTheMemoryMessage) {
    // The cap is global; 1000 cells is enough to exceed it, so sizing throws allocationerror and
    // the vector keeps no cells.
    allocationcap = 1000;
    testsvec v;
    try {
        v.allocsize(1000, true);
        FAIL() << "no exception";
    } catch (const allocationerror& e) {
        EXPECT_STREQ(e.what(), "Unable to allocate memory.");
    }
    EXPECT_EQ(v.allocn(), -1);

    tivec source;
    setvalues(source, {1, 2, 3});
    tdsl positions;
    positions.n = 0;
    // The cell array is 1-based, so 401 entries make positions 1 to 400 addressable; all of them
    // name position 1 of the source.
    positions.cell.assign(401, 1);
    positions.n = 400;
    // Under the same cap copydsl reports -1 instead of throwing.
    EXPECT_EQ(v.copydsl(source, positions), -1);
}

TEST(Tvec, AbstractSlotsNameClassAndOperation) {
    tvec v;
    // Turns a thrown logic_error into its text, or "no exception", so each abstract slot is
    // checked by comparing strings.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { v.getallocn(); }), "Abstract operation tvec.getallocn called");
    EXPECT_EQ(message([&] { v.allocate(3, true); }), "Abstract operation tvec.allocate called");
    EXPECT_EQ(message([&] { v.MoveNext(); }), "Abstract operation tvec.MoveNext called");
    EXPECT_EQ(message([&] { v.setallocn(3); }), "Abstract operation tvec.setallocn called");
    EXPECT_EQ(message([&] { v.dealloc(); }), "Abstract operation tvec.dealloc called");
    EXPECT_EQ(message([&] { v.reallocate(3, true); }), "Abstract operation tvec.reallocate called");
    // The comparisons are abstract only in effect: they answer false.
    EXPECT_FALSE(v.equal(1, 2));
    EXPECT_FALSE(v.lessthan(1, 2));
    EXPECT_FALSE(v.morethan(1, 2));
}

// ---- Copying and comparing ----

TEST(Tvec, CopyFromAVectorWithoutCellsSucceedsAndChangesNothing) {
    testsvec target;
    setvalues(target, {1.0, 2.0});
    testsvec source;
    // A source without cells counts as a successful copy and leaves the target's 1, 2 in place.
    EXPECT_TRUE(target.copy(source));
    EXPECT_EQ(realsof(target), (reals{1, 2}));
}

TEST(Tvec, CopyGoesThroughVariantsOrTexts) {
    tivec integers;
    setvalues(integers, {3, -4, 5});
    testdvec reals3;
    // Integer cells reach Double cells through variants, texts are parsed into Singles, and
    // Doubles copied into texts print -4 without decimals.
    EXPECT_TRUE(reals3.copy(integers));
    EXPECT_EQ(realsof(reals3), (reals{3, -4, 5}));

    testtextvec texts;
    setvalues(texts, {"2.5", "7"});
    testsvec singles;
    EXPECT_TRUE(singles.copy(texts));
    EXPECT_EQ(realsof(singles), (reals{2.5, 7}));

    testtextvec copiedtexts;
    EXPECT_TRUE(copiedtexts.copy(reals3));
    EXPECT_EQ(copiedtexts.cell[2], "-4");
}

TEST(Tvec, CopydslPicksPositionsInListOrder) {
    testsvec source;
    setvalues(source, {10.0, 20.0, 30.0});
    testsvec target;
    tdsl order;
    setdsl(order, {3, 1});
    // Cells are taken in list order, so {3, 1} gives 30 then 10, and the return value is the count
    // copied.
    EXPECT_EQ(target.copydsl(source, order), 2);
    EXPECT_EQ(realsof(target), (reals{30, 10}));

    testsvec empty;
    // A source without cells returns 0 and leaves the target untouched.
    EXPECT_EQ(target.copydsl(empty, order), 0);
    EXPECT_EQ(realsof(target), (reals{30, 10}));
}

TEST(Tvec, SamenessOfLabelSets) {
    testtextvec ab, abc, ac, none1, none2;
    setvalues(ab, {"a", "b"});
    setvalues(abc, {"a", "b", "c"});
    setvalues(ac, {"a", "c"});
    EXPECT_EQ(ab.sameness(abc), 1);  // different lengths count as the same
    EXPECT_EQ(ab.sameness(ac), 0);
    EXPECT_EQ(ab.sameness(ab), 1);
    // Two vectors without cells give 0, not 1.
    EXPECT_EQ(none1.sameness(none2), 0);
    EXPECT_EQ(ab.sameness(none1), 0);

    // Text against numbers compares the texts when either vector holds texts.
    testtextvec numbers;
    setvalues(numbers, {"1", "2"});
    tivec integers;
    setvalues(integers, {1, 2});
    EXPECT_EQ(numbers.sameness(integers), 1);
    testsvec halves;
    setvalues(halves, {1.0, 2.0});
    // Integers 1, 2 match Singles 1.0, 2.0; changing cell 2 to 2.5 breaks the match.
    EXPECT_EQ(integers.sameness(halves), 1);
    halves.fput(2, 2.5);
    EXPECT_EQ(integers.sameness(halves), 0);
}

// ---- Sorted lookups and inserts ----

TEST(Tvec, SortedLookupGivesPositionOrInsertionPoint) {
    testsvec v;
    setvalues(v, {1.0, 3.0, 5.0});
    struct row {
        double x;
        int32_t expected;
    };
    // A hit returns its position; a miss returns minus the insertion point, so 4 in {1, 3, 5}
    // belongs at 3 and gives -3, and 9 belongs after the end and gives -4.
    for (const row& r : {row{4, -3}, row{5, 3}, row{9, -4}, row{0, -1}, row{1, 1}})
        EXPECT_EQ(v.sortedlookup(tvariant(r.x)), r.expected) << r.x;

    // sortedappend inserts at the insertion point and returns it.
    EXPECT_EQ(v.sortedappend(tvariant(4.0)), 3);
    EXPECT_EQ(realsof(v), (reals{1, 3, 4, 5}));
    EXPECT_EQ(v.sortedappend(tvariant(4.0)), 3);  // also before an equal cell
    EXPECT_EQ(realsof(v), (reals{1, 3, 4, 4, 5}));
    // 5 already sits at position 5, so nothing is added; 6 is new and goes to position 6, and
    // allocn 6 shows growth by exactly one cell.
    EXPECT_EQ(v.sortedappendifnew(tvariant(5.0)), 5);
    EXPECT_EQ(v.sortedappendifnew(tvariant(6.0)), 6);
    EXPECT_EQ(realsof(v), (reals{1, 3, 4, 4, 5, 6}));
    EXPECT_EQ(v.allocn(), 6);
}

TEST(Tvec, InsertAndDeleteMoveTheLaterCells) {
    testsvec v;
    setvalues(v, {1.0, 2.0, 3.0});
    EXPECT_EQ(v.insertbefore(-2, tvariant(9.0)), -2);  // the position is abs(k)
    EXPECT_EQ(realsof(v), (reals{1, 9, 2, 3}));
    EXPECT_EQ(v.allocn(), 4);
    // Deleting cell 1 moves 9, 2, 3 down by one.
    v.DeleteJth(1);
    EXPECT_EQ(realsof(v), (reals{9, 2, 3}));

    testtextvec t;
    setvalues(t, {"a", "b", "c"});
    // Inserting before n + 1 appends, giving a, b, c, d; deleting cell 2 then leaves a, c, d.
    t.insertbefore(4, tvariant("d"));
    t.DeleteJth(2);
    EXPECT_EQ(t.n, 3);
    EXPECT_EQ(t.cell[1] + t.cell[2] + t.cell[3], "acd");
}

TEST(Tvec, DeleteCurrentLetsIterationReachTheCellThatMovedUp) {
    tivec v;
    setvalues(v, {5, 6, 6, 7});
    ints seen;
    v.resetcurrent();
    while (v.MoveNext()) {
        seen.push_back(v.current);
        // Deleting the current cell moves the second 6 into its slot, and iteration still visits
        // it, so both 6s are seen and only 5 and 7 remain.
        if (v.current == 6) v.DeleteCurrent();
    }
    EXPECT_EQ(seen, (ints{5, 6, 6, 7}));
    EXPECT_EQ(intsof(v), (ints{5, 7}));
    // After MoveNext runs off the end, idx is back at 0.
    EXPECT_EQ(v.idx, 0);
}

TEST(Tvec, AppendsGrowByOneCell) {
    testsvec v;
    EXPECT_EQ(v.append(tvariant(1.5)), 1);
    EXPECT_EQ(v.add(tvariant(2.5)), 2);
    // appendifnew returns the position of an equal cell instead of adding one.
    EXPECT_EQ(v.appendifnew(tvariant(1.5)), 1);
    EXPECT_EQ(v.appendifnew(tvariant(3)), 3);
    EXPECT_EQ(v.allocn(), 3);
    EXPECT_EQ(realsof(v), (reals{1.5, 2.5, 3}));
    // lookup compares a text variant with the cells, so "2.5" finds cell 2, while "x" gives 0.
    EXPECT_EQ(v.lookup(tvariant("2.5")), 2);
    EXPECT_EQ(v.lookup(tvariant("x")), 0);
    EXPECT_TRUE(v.lastvalue() == tvariant(3));
}

// ---- Sorting ----

TEST(Tvec, SortDescendingPermutesTheCompanion) {
    testsvec v;
    setvalues(v, {2.0, 9.0, 4.0});
    tivec companion;
    setvalues(companion, {1, 2, 3});
    // The companion gets the same permutation: 2, 9, 4 becomes 9, 4, 2 and 1, 2, 3 becomes 2, 3,
    // 1.
    v.sort('d', &companion);
    EXPECT_EQ(realsof(v), (reals{9, 4, 2}));
    EXPECT_EQ(intsof(companion), (ints{2, 3, 1}));
    // Upper-case 'A' sorts ascending.
    v.sort('A', nullptr);
    EXPECT_EQ(realsof(v), (reals{2, 4, 9}));
}

TEST(Tvec, ShellSortTieOrderShowsInTheCompanion) {
    struct row {
        std::initializer_list<int32_t> values, sorted, companion;
    };
    // A stable sort would give the companion (2, 4, 6, 3, 1, 5) in the second row.
    const row rows[] = {
        {{1, 1, 1, 0}, {0, 1, 1, 1}, {4, 1, 3, 2}},
        {{3, 1, 2, 1, 3, 1}, {1, 1, 1, 2, 3, 3}, {4, 2, 6, 3, 1, 5}},
    };
    for (const row& r : rows) {
        tivec v;
        setvalues(v, r.values);
        tivec companion;
        // The companion starts as 1..n, so after the sort each of its cells names where that
        // sorted value came from; in the first row 0 came from 4 and the 1s from 1, 3, 2.
        companion.one2n(v.n);
        v.sortascending(&companion);
        EXPECT_EQ(intsof(v), ints(r.sorted));
        EXPECT_EQ(intsof(companion), ints(r.companion));
    }
}

TEST(Tvec, SortbyPermutesThisVectorInStepWithTheKeys) {
    testsvec keys;
    setvalues(keys, {0.5, 0.25, 0.75});
    testtextvec labels;
    setvalues(labels, {"a", "b", "c"});
    // The keys are sorted descending too: 0.75, 0.5, 0.25 came from positions 3, 1, 2, so the
    // labels become c, a, b.
    labels.sortby(keys, 'D');
    EXPECT_EQ(labels.cell[1] + labels.cell[2] + labels.cell[3], "cab");
    EXPECT_EQ(realsof(keys), (reals{0.75, 0.5, 0.25}));
}

TEST(Tvec, ShuffleDrawsFromTheRuntimeGenerator) {
    // Expected values from the generator's definition and the draw rule, computed by hand in
    // Python: for i = n down to 2, swap i with 1 + random(i).
    struct row {
        uint32_t seed;
        ints expected;
    };
    for (const row& r : {row{1, {2, 3, 5, 4, 1}}, row{0, {2, 4, 3, 5, 1}}}) {
        testsvec v;
        v.allocsize(5, true);
        randseed = r.seed;
        // The results are permutations of 1..5 although sizing left zeros, so with these flags the
        // cells are numbered before the swaps.
        v.shuffle(true, false);
        ints values;
        for (int32_t j = 1; j <= 5; ++j) values.push_back(v.iget(j));
        EXPECT_EQ(values, r.expected) << r.seed;
    }
}

TEST(Tvec, RandomCellIsOnePlusADraw) {
    testsvec v;
    v.allocsize(10, true);
    // Each draw advances the global randseed, and a draw for 10 cells returns 1 plus (seed * 10)
    // shifted right by 32.
    randseed = 0;
    EXPECT_EQ(v.randomcell(), 1);  // seed 1: (1 * 10) >> 32 = 0
    EXPECT_EQ(randseed, 1u);
    EXPECT_EQ(v.randomcell(), 1 + static_cast<int32_t>((uint64_t{134775814} * 10) >> 32));
}

TEST(Tvec, ReverseOrderAndReverseValues) {
    testsvec v;
    setvalues(v, {1.0, 1E38, 4.0});
    // An upper bound of 0 means through n, so the whole vector reverses, and the missing value
    // moves like any other cell.
    v.reversevalues(1, 0);
    EXPECT_EQ(realsof(v), (reals{4, 1E38f, 1}));
    v.reverseorder();
    EXPECT_EQ(realsof(v), (reals{1, 1E38f, 4}));

    testsvec part;
    setvalues(part, {10.0, 2.0, 3.0, 7.0});
    // Only cells 2 to 3 swap; 10 and 7 stay put.
    part.reversevalues(2, 3);
    EXPECT_EQ(realsof(part), (reals{10, 3, 2, 7}));
}

// ---- Statistics and extremes ----

TEST(Tvec, StatisticsSkipMissingCells) {
    testsvec v;
    setvalues(v, {1.0, 1E38, 3.0});
    // Only the two non-missing cells count: mean (1 + 3) / 2 = 2, one missing, max 3.
    const tstatsrec stats = v.getstats();
    EXPECT_EQ(stats.n, 2);
    EXPECT_EQ(stats.mean, 2);
    EXPECT_EQ(stats.nmiss, 1);
    EXPECT_EQ(stats.max, 3);
}

TEST(Tvec, SumIsAVariantStartingAtIntegerZero) {
    testsvec v;
    setvalues(v, {1.0, 1E38, 2.5});
    // The sum starts as integer 0 and becomes Double once 1 and 2.5 are added, giving 3.5; the
    // missing cell is skipped.
    const tvariant sum = v.getsum(1, 0);
    EXPECT_EQ(sum.kind(), tvariantkind::double_);
    EXPECT_EQ(sum.asreal(), 3.5);
    // Cell 2 alone is missing, so nothing is added and the integer 0 comes back.
    const tvariant none = v.getsum(2, 2);
    EXPECT_EQ(none.kind(), tvariantkind::integer);
    EXPECT_EQ(none.asinteger(), 0);
    // With 3 above 1 no cell is summed, so the kind stays integer although cell 3 holds 2.5.
    EXPECT_EQ(v.getsum(3, 1).kind(), tvariantkind::integer);
}

TEST(Tvec, LargestAndSmallestSkipMissingAndKeepTheFirstOfEquals) {
    testsvec v;
    setvalues(v, {2.0, 7.0, 1E38, 7.0});
    // 7 sits at 2 and 4; the first one wins.
    EXPECT_EQ(v.indexoflargest(1, 0), 2);
    EXPECT_EQ(v.indexoflargest(3, 0), 3);  // the start counts even when missing
    testsvec w;
    setvalues(w, {1E38, 5.0, 3.0});
    // 3.0 at position 3 is smallest once the missing cell 1 is skipped; limiting the range to 1..2
    // gives 5.0 at position 2.
    EXPECT_EQ(w.smallest(1, 0), 3);
    EXPECT_EQ(w.smallest(1, 2), 2);
}

// ---- Filling and missing values ----

TEST(Tvec, FillCountsMinusOneAsLengthOrCells) {
    testdvec v;
    v.allocfill(3);
    // With n at 0, -1 covers all 3 allocated cells.
    v.fill(tvariant(2.5), -1);  // n is 0: all allocn cells
    EXPECT_EQ(v.fget(3), 2.5);
    v.n = 2;
    // Now -1 means n, so only cells 1 and 2 become 0 and cell 3 keeps 2.5.
    v.zerofill(-1);
    EXPECT_EQ(v.fget(1), 0);
    EXPECT_EQ(v.fget(3), 2.5);
    // nafill covers cells 1..n only, so cell 3 is not missing.
    v.nafill();
    EXPECT_TRUE(v.isna(1));
    EXPECT_FALSE(v.isna(3));
    // The generic test compares with the Double 1E38, which a Single cell of 1E38 lies below.
    testsvec singles;
    setvalues(singles, {1E38});
    EXPECT_FALSE(singles.isna(1));
    // The two missing cells become -1.
    v.recodena(-1);
    EXPECT_EQ(realsof(v), (reals{-1, -1}));
    // one2n sets n to 3 and the cells to 1, 2, 3.
    v.one2n(3);
    EXPECT_EQ(realsof(v), (reals{1, 2, 3}));
}

TEST(Tvec, AllocateAndPutAndLabelputGrowAndRaiseTheLength) {
    testsvec v;
    // Writing at 3 grows the cells and raises n from 0 to 3.
    v.AllocateAndPut(3, "2.5");
    EXPECT_EQ(v.n, 3);
    EXPECT_EQ(v.fget(3), 2.5);
    v.AllocateAndPut(2, "x");  // not a number: the cell gets what vput makes of it
    EXPECT_EQ(v.n, 3);
    // labelput at 5 grows the vector and raises n to 5.
    v.labelput(5, "4");
    EXPECT_EQ(v.n, 5);
    EXPECT_EQ(v.fget(5), 4);

    // Under a cap of 64, growing to 100 fails inside AllocateAndPut and n stays 5.
    allocationcap = 64;
    v.AllocateAndPut(100, "1");  // the failure is swallowed
    EXPECT_EQ(v.n, 5);
}

// ---- Display ----

TEST(Tvec, DisplayForms) {
    testsvec v;
    setvalues(v, {2.5, -1.0});
    std::string text;
    v.display(textfilewriter{text}, "T");
    // The text form writes the title and a blank line, then each cell as a width-5 position and a
    // value with three decimals, each line ending CRLF.
    EXPECT_EQ(text, "T\r\n\r\n    1 2.500\r\n    2 -1.000\r\n\r\n");
    std::string stream;
    // The stream form has no title, puts all cells on one line with the shortest number text, and
    // ends with a single CRLF.
    v.display(streamwriter{stream}, "");
    EXPECT_EQ(stream, "    1 2.5    2 -1\r\n");
    // formatted gives a width-10 value with three decimals: five spaces then 2.500.
    EXPECT_EQ(v.formatted(1), "     2.500");
}

// ---- Cell files ----

// A 3 x 4 Single block holding 11..34 (row r, column c holds 10r + c).
testing::bytes block3x4() {
    testing::bytes all;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) all = cat({all, f32(static_cast<float>(10 * r + c))});
    return all;
}

TEST(Tvec, LoadcolReadsAColumnConvertedToTheCellType) {
    cellfixture files;
    testsvec singles;
    // The third column of the 3 x 4 block is read, one cell per row: 13, 23, 33.
    EXPECT_TRUE(singles.loadcol(files.open(block3x4(), singledt), 3, 4, 3));
    EXPECT_EQ(singles.n, 3);
    EXPECT_EQ(realsof(singles), (reals{13, 23, 33}));

    // The cell file reads doubledt as Single cells; the Double vector widens them.
    cellfixture files2;
    testdvec doubles;
    // The Double vector has 5 cells beforehand, yet n ends at 3, the number of rows read.
    doubles.allocsize(5, true);
    EXPECT_TRUE(doubles.loadcol(files2.open(block3x4(), singledt), 3, 4, 3));
    EXPECT_EQ(doubles.n, 3);
    EXPECT_EQ(realsof(doubles), (reals{13, 23, 33}));
}

TEST(Tvec, LoadcolOfAShortFileFails) {
    cellfixture files;
    testing::bytes shortblock = block3x4();
    shortblock.resize(30);  // row 3 ends early
    testsvec v;
    // errorcode is cleared first, so the 1 afterwards comes from this failing read.
    errorcode = 0;
    EXPECT_FALSE(v.loadcol(files.open(shortblock, singledt), 3, 4, 3));
    EXPECT_EQ(errorcode, 1);
}

TEST(Tvec, LoadrowSetsTheLengthAndClearsAStaleError) {
    cellfixture files;
    testsvec v;
    // Ten cells with n at 0; reading a row must set n and reuse these cells.
    v.allocfill(10);
    ASSERT_EQ(v.n, 0);
    // A stale error code is left in place to show a successful loadrow resets it.
    errorcode = 1;
    // Reads row 2, four cells wide: 21 to 24.
    EXPECT_TRUE(v.loadrow(files.open(block3x4(), singledt), 2, 4));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(v.n, 4);
    EXPECT_EQ(v.allocn(), 10);
    EXPECT_EQ(realsof(v), (reals{21, 22, 23, 24}));

    cellfixture files2;
    testdvec d;
    EXPECT_TRUE(d.loadrow(files2.open(block3x4(), singledt), 3, 4));
    EXPECT_EQ(realsof(d), (reals{31, 32, 33, 34}));
}

TEST(Tvec, BaseLoadReadsNothing) {
    cellfixture files;
    tvec v;
    // The base class reads nothing and reports failure.
    EXPECT_FALSE(v.load(files.open(block3x4(), singledt)));
}

// ---- Through the concrete vectors ----

TEST(Tvec, ColumnsSumsAndSelectionsThroughTheConcreteVectors) {
    // The library's Single and Double vectors read the same column as the test vectors did.
    cellfixture files, files2;
    tsvec singles;
    EXPECT_TRUE(singles.loadcol(files.open(block3x4(), singledt), 3, 4, 3));
    EXPECT_EQ(realsof(singles), (reals{13, 23, 33}));
    tdvec doubles;
    EXPECT_TRUE(doubles.loadcol(files2.open(block3x4(), singledt), 3, 4, 3));
    EXPECT_EQ(realsof(doubles), (reals{13, 23, 33}));

    setvalues(singles, {1.0, 1E38, 2.5});
    // Same sum rule as above: the missing cell is skipped and 1 + 2.5 gives the Double 3.5.
    const tvariant sum = singles.getsum(1, 0);
    EXPECT_EQ(sum.kind(), tvariantkind::double_);
    EXPECT_EQ(sum.asreal(), 3.5);

    tstrvec labels, picked;
    setvalues(labels, {"a", "b", "c"});
    tdsl order;
    setdsl(order, {3, 1});
    // copydsl on text vectors takes c then a; a source without cells gives 0.
    EXPECT_EQ(picked.copydsl(labels, order), 2);
    EXPECT_EQ(picked.n, 2);
    EXPECT_EQ(picked.sget(1) + picked.sget(2), "ca");
    tstrvec none;
    EXPECT_EQ(picked.copydsl(none, order), 0);
}

}  // namespace
}  // namespace gravlin
