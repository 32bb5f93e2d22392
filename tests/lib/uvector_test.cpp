/*
 * Exercises the vector family whose cells are Single, Extended, SmallInt, Boolean or label texts,
 * together with selection lists, an integer queue and an integer stack. Most operations return 0
 * on success and 1 on failure, with the global errorcode set on failure, and the global
 * allocationcap is lowered to force allocation failures. Positions are 1-based; reads outside the
 * cells give 0 and writes there are dropped. Numeric cases for standardize and rank come from
 * cross-check tables compared with NumPy and SciPy results, and file tests use a text folder
 * fixture and cell-file fixtures.
 */
#include "lib/uvector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "fixtures/uvector_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/uruntime.h"
#include "support/scriptedmessages.h"
#include "texttesting.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::bytes;
using testing::cat;
using testing::cellfixture;
using testing::f32;
using testing::i16;

// Sizes v to the values and stores them through fput.
void fill(vector& v, std::initializer_list<long double> values) {
    // ASSERT inside a void helper only ends the helper, so the calling test goes on and fails on
    // its next check; allocsize returns 0 on success.
    ASSERT_EQ(v.allocsize(static_cast<int32_t>(values.size())), 0);
    int32_t j = 0;
    for (long double x : values) v.fput(++j, x);
}

// Same as the list form, for values built at run time such as the cross-check tables.
void fill(vector& v, const std::vector<long double>& values) {
    ASSERT_EQ(v.allocsize(static_cast<int32_t>(values.size())), 0);
    for (std::size_t j = 0; j < values.size(); ++j) v.fput(static_cast<int32_t>(j + 1), values[j]);
}

// Reads through fget, so every cell type comes back as long double; ints and texts below do the
// same through iget and sget.
std::vector<long double> reals(const vector& v) {
    std::vector<long double> out;
    for (int32_t j = 1; j <= v.n; ++j) out.push_back(v.fget(j));
    return out;
}

std::vector<int32_t> ints(const vector& v) {
    std::vector<int32_t> out;
    for (int32_t j = 1; j <= v.n; ++j) out.push_back(v.iget(j));
    return out;
}

std::vector<std::string> texts(const vector& v) {
    std::vector<std::string> out;
    for (int32_t j = 1; j <= v.n; ++j) out.push_back(v.sget(j));
    return out;
}

void setlabels(lvector& v, const std::vector<std::string>& labels) {
    // n is set first, so the first sput allocates n labels at once, as a later check shows.
    v.setsize(static_cast<int32_t>(labels.size()));
    int32_t j = 0;
    for (const std::string& s : labels) v.sput(++j, s);
}

// ---- Storage ---------------------------------------------------------------------------------

TEST(Oldvector, AllocationGivesZeroCellsAndKeepsN) {
    svector v;
    EXPECT_FALSE(v.hasval());
    EXPECT_EQ(v.dt, singledt);
    v.setsize(4);
    // alloc gives 3 zeroed cells but keeps n at 4, even though that is more than the cells.
    EXPECT_EQ(v.alloc(3), 0);
    EXPECT_TRUE(v.hasval());
    EXPECT_EQ(v.allocn, 3);
    EXPECT_EQ(v.n, 4);  // alloc leaves n alone; allocsize sets it
    // dealloc drops the cells and sets allocn to 0, yet n stays 4.
    v.dealloc();
    EXPECT_FALSE(v.hasval());
    EXPECT_EQ(v.allocn, 0);
    EXPECT_EQ(v.n, 4);
    EXPECT_EQ(v.allocsize(2), 0);
    EXPECT_EQ(reals(v), (std::vector<long double>{0, 0}));
}

TEST(Oldvector, AFailedAllocationLeavesNoCells) {
    evector v;
    fill(v, {1, 2});
    allocationcap = 64;
    // Under a cap of 64, 100 Extended cells cannot be had: the call returns 1 and sets errorcode.
    EXPECT_EQ(v.alloc(100), 1);
    EXPECT_EQ(errorcode, 1);
    // The old cells 1, 2 are gone as well, unlike the failing realloc below.
    EXPECT_FALSE(v.hasval());
    EXPECT_EQ(v.allocn, 0);
}

TEST(Oldvector, ReallocKeepsTheFirstNCellsAndSurvivesAFailure) {
    svector v;
    fill(v, {1, 2, 3});
    // Growing to 5 keeps 1, 2, 3 and zeroes cells 4 and 5.
    EXPECT_EQ(v.reallocsize(5), 0);
    EXPECT_EQ(reals(v), (std::vector<long double>{1, 2, 3, 0, 0}));
    // A block that cannot be had leaves the cells as they were.
    allocationcap = 40;
    // A failing realloc returns 1 but leaves allocn at 5 and the cells unchanged.
    EXPECT_EQ(v.realloc(100), 1);
    EXPECT_EQ(v.allocn, 5);
    EXPECT_EQ(reals(v), (std::vector<long double>{1, 2, 3, 0, 0}));
}

TEST(Oldvector, AppendGrowsByExactly200) {
    sivector v;
    fill(v, {1, 2, 3});
    const int16_t x = 9;
    // append takes a pointer to a value of the cell type; on a full vector it adds 200 cells, so 3
    // becomes 203.
    EXPECT_EQ(v.append(&x), 0);
    EXPECT_EQ(v.allocn, 203);
    EXPECT_EQ(v.n, 4);
    EXPECT_EQ(ints(v), (std::vector<int32_t>{1, 2, 3, 9}));
    // Without cells the first append allocates 200.
    evector e;
    const long double y = 2.5L;
    // A vector without cells gets 200 on its first append.
    e.append(&y);
    EXPECT_EQ(e.allocn, 200);
    EXPECT_EQ(e.fget(1), 2.5L);
}

TEST(Oldvector, AppendifnewFindsOrAppends) {
    sivector v;
    fill(v, {4, 7});
    int32_t i = 0;
    const int16_t seven = 7;
    const int16_t five = 5;
    // An equal cell sets i to its position, 2, and n stays 2.
    EXPECT_EQ(v.appendifnew(&seven, i), 0);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(v.n, 2);
    // 5 is new, so it is appended and i becomes 3.
    EXPECT_EQ(v.appendifnew(&five, i), 0);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(ints(v), (std::vector<int32_t>{4, 7, 5}));
}

TEST(Oldvector, CellOperationsActOnTypedCells) {
    lvector v;
    setlabels(v, {"a", "b", "c"});
    // swap gives c, b, a; putcell copies cell 1 into cell 2, giving c, c, a.
    v.swap(1, 3);
    v.putcell(2, 1);
    EXPECT_EQ(texts(v), (std::vector<std::string>{"c", "c", "a"}));
    const std::string x = "new";
    v.put(2, &x);
    // cptr points at the stored string; position 4 is beyond n, so it is null.
    EXPECT_EQ(*static_cast<std::string*>(v.cptr(2)), "new");
    EXPECT_EQ(v.cptr(4), nullptr);
    v.reverseorder();
    EXPECT_EQ(texts(v), (std::vector<std::string>{"a", "new", "c"}));
    // zerofill empties every label.
    v.zerofill();
    EXPECT_EQ(texts(v), (std::vector<std::string>{"", "", ""}));
    // vptr points at the cell pointer itself.
    EXPECT_EQ(*static_cast<std::string**>(v.vptr()), v.cell);
}

TEST(Oldvector, CopyTakesCellsAndNeedsASourceWithCells) {
    svector source;
    fill(source, {1.5L, -2});
    svector target;
    EXPECT_EQ(target.copy(source), 0);
    EXPECT_EQ(reals(target), (std::vector<long double>{1.5L, -2}));
    evector wider;
    // An Extended target takes the Single source through fget, giving the same values.
    EXPECT_EQ(wider.copy(source), 0);  // another cell type goes through fget
    EXPECT_EQ(reals(wider), (std::vector<long double>{1.5L, -2}));
    svector empty;
    // A source without cells is refused with 1 and the target keeps its values.
    EXPECT_EQ(target.copy(empty), 1);
    EXPECT_EQ(reals(target), (std::vector<long double>{1.5L, -2}));
}

TEST(Oldvector, CopydslTakesTheListedCells) {
    evector source;
    fill(source, {10, 20, 30});
    sivector dsl;
    fill(dsl, {3, 1, 3, 9});
    evector target;
    // Positions 3, 1, 3, 9 give 30, 10, 30; 9 lies outside the source and reads as 0.
    EXPECT_EQ(target.copydsl(source, dsl), 0);
    EXPECT_EQ(reals(target), (std::vector<long double>{30, 10, 30, 0}));
    dslvector all;  // no cells: refused, as the source without cells is
    // A selection list without cells is refused with 1, and n stays at 4.
    EXPECT_EQ(target.copydsl(source, all), 1);
    EXPECT_EQ(target.n, 4);
}

TEST(Oldvector, BecomeTakesTheCellsAwayFromTheArgument) {
    svector a;
    svector b;
    fill(a, {1});
    fill(b, {2, 3});
    // b ends without cells.
    a.become(b);
    EXPECT_FALSE(b.hasval());
    EXPECT_EQ(reals(a), (std::vector<long double>{1}));
}

// ---- SmallInt cells --------------------------------------------------------------------------

TEST(Oldvector, SmallIntCellsRoundHalvesToEvenAndKeepTheLow16Bits) {
    sivector v;
    ASSERT_EQ(v.allocsize(6), 0);
    v.fput(1, 2.5L);
    v.fput(2, 3.5L);
    v.fput(3, -2.5L);
    v.fput(4, 40000);
    v.iput(5, 70000);
    v.fput(6, 1e38L);
    // Halves round to even (2.5 to 2, 3.5 to 4, -2.5 to -2); 40000 keeps its low 16 bits, 40000 -
    // 65536 = -25536; 70000 - 65536 = 4464; 1e38 gives 0.
    EXPECT_EQ(ints(v), (std::vector<int32_t>{2, 4, -2, -25536, 4464, 0}));
    EXPECT_EQ(v.sget(4), "-25536");
    v.sput(1, "123");
    // 12a is not an integer, so cell 2 keeps 4.
    v.sput(2, "12a");
    EXPECT_EQ(v.iget(1), 123);
    EXPECT_EQ(v.iget(2), 4);  // not an integer: unchanged
    const int16_t x = 123;
    // Comparisons take a pointer to an int16_t; cell 3 holds -2, which is below 123.
    EXPECT_TRUE(v.equalto(1, &x));
    EXPECT_FALSE(v.morethanval(1, &x));
    EXPECT_TRUE(v.lessthanval(3, &x));
}

TEST(Oldvector, SmallIntCopyGoesThroughIget) {
    // Without cells but with n at 3, the list reads 1, 2, 3, and copy stores them through iget.
    dslvector all;  // no cells: every position
    all.setsize(3);
    sivector v;
    EXPECT_EQ(v.copy(all), 0);
    EXPECT_EQ(ints(v), (std::vector<int32_t>{1, 2, 3}));
    svector source;
    fill(source, {5.5L, 7, 9});
    sivector order;
    fill(order, {3, 1});
    // Positions 3, 1 give 9 and 5.5, and 5.5 rounds to the even 6.
    EXPECT_EQ(v.copydsl(source, order), 0);
    EXPECT_EQ(ints(v), (std::vector<int32_t>{9, 6}));
}

TEST(Oldvector, AccessOutsideTheCellsReadsZeroAndWritesNothing) {
    svector v;
    fill(v, {1, 2});
    // Positions 3 and 0 lie outside 1..2: the writes are dropped and the reads give 0.
    v.fput(3, 9);
    v.fput(0, 9);
    EXPECT_EQ(v.fget(3), 0);
    EXPECT_EQ(v.fget(0), 0);
    EXPECT_EQ(reals(v), (std::vector<long double>{1, 2}));
}

// ---- Boolean, Extended and Single cells ------------------------------------------------------

TEST(Oldvector, BooleanCellsStorePositiveValues) {
    blvector v;
    ASSERT_EQ(v.allocsize(4), 0);
    // Only positive values store true: 0.5 and 7 give 1, -1 gives 0.
    v.fput(1, 0.5L);
    v.fput(2, -1);
    v.iput(3, 7);
    v.bput(4, true);
    EXPECT_EQ(reals(v), (std::vector<long double>{1, 0, 1, 1}));
    EXPECT_TRUE(v.bget(3));
    // false counts as less than true.
    EXPECT_TRUE(v.lessthan(2, 1));
    const bool no = false;
    EXPECT_TRUE(v.equalto(2, &no));
}

TEST(Oldvector, ExtendedCellsRoundIgetAndCompareWithin1e15) {
    evector v;
    fill(v, {2.5L, 3.5L, 1e38L, -1e38L});
    // iget rounds halves to even and clamps to the int32 range, so 1e38 and -1e38 give the largest
    // and smallest int32.
    EXPECT_EQ(ints(v), (std::vector<int32_t>{2, 4, 2147483647, -2147483647 - 1}));
    const long double close = 2.5L + 1e-16L;
    const long double apart = 2.5L + 1e-14L;
    // A gap of 1e-16 counts as equal, 1e-14 does not.
    EXPECT_TRUE(v.equalto(1, &close));
    EXPECT_FALSE(v.equalto(1, &apart));
}

TEST(Oldvector, EqualAllowsLessThan1eMinus7) {
    evector v;
    fill(v, {1, 1.00000005L, 1.0000002L});
    // equal compares two cells: 5e-8 apart is equal, 2e-7 apart is not.
    EXPECT_TRUE(v.equal(1, 2));
    EXPECT_FALSE(v.equal(1, 3));
}

TEST(Oldvector, SingleTextIsTheGeneralFloatTextOfTheWidenedCell) {
    svector v;
    fill(v, {0.1L, 1e38L, 2, -1.17549435e-38L});
    // The Single is widened and printed with 15 significant digits, so 0.1 shows its float error.
    EXPECT_EQ(v.sget(1), "0.100000001490116");
    EXPECT_EQ(v.sget(2), "9.99999968028569E37");
    EXPECT_EQ(v.sget(3), "2");
    EXPECT_EQ(FloatToStr(v.fget(4)).size(), 21u);
    // That text is 21 characters long and sget keeps the first 20.
    EXPECT_EQ(v.sget(4), FloatToStr(v.fget(4)).substr(0, 20));  // cut to 20 characters
    v.sput(3, "2.25");
    // Non-numeric text and 1E39, beyond Single, both leave the cell as it was.
    v.sput(1, "abc");
    v.sput(2, "1E39");  // beyond Single
    EXPECT_EQ(v.fget(3), 2.25L);
    EXPECT_EQ(v.sget(1), "0.100000001490116");
    EXPECT_EQ(v.sget(2), "9.99999968028569E37");
    // The global decimal separator is used both to read and to write the text.
    decimalseparator = ',';
    v.sput(3, "1,5");
    EXPECT_EQ(v.sget(3), "1,5");
}

TEST(Oldvector, SingleCellsCompareWithin1eMinus7) {
    svector v;
    fill(v, {1, 2});
    const float near = 1.0f;
    const float far = 1.5f;
    // Comparisons take a pointer to a float; 1.0 equals cell 1, 1.5 does not.
    EXPECT_TRUE(v.equalto(1, &near));
    EXPECT_FALSE(v.equalto(1, &far));
    EXPECT_TRUE(v.lessthanval(1, &far));
    EXPECT_TRUE(v.morethanval(2, &far));
}

TEST(Oldvector, GetlargestTakesTheFirstGreatestWithoutAMissingTest) {
    svector v;
    fill(v, {3, 1e38L, 1e38L, 2});
    int32_t idx = 0;
    float maxval = 0;
    // The missing value 1e38 is not skipped: it wins at position 2, the first of the two equal
    // cells.
    v.getlargest(idx, maxval);
    EXPECT_EQ(idx, 2);
    EXPECT_FLOAT_EQ(maxval, 1e38f);
}

TEST(Oldvector, StandardizeMatchesNumpy) {
    for (const standardizecase& c : standardizecases) {
        svector v;
        fill(v, c.cells);
        EXPECT_EQ(v.standardize(c.m, c.s), 0);
        for (std::size_t j = 0; j < c.cells.size(); ++j) {
            const long double got = v.fget(static_cast<int32_t>(j + 1));
            // Expected values of 1e37 or more are missing cells, which must stay at least that
            // large.
            if (c.expected[j] >= 1e37L)
                EXPECT_GE(got, 1e37L);
            else
                EXPECT_NEAR(static_cast<double>(got), static_cast<double>(c.expected[j]), 1e-5);
        }
    }
}

TEST(Oldvector, StandardizeOfEqualCellsShiftsEveryCell) {
    svector v;
    fill(v, {4, 4});
    // Equal cells have no spread: standardize returns 1, sets errorcode, and every cell becomes
    // the given mean 0.
    EXPECT_EQ(v.standardize(0, 1), 1);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(reals(v), (std::vector<long double>{0, 0}));
    svector w;
    fill(w, {4, 1e38L});
    // With one non-missing cell the same happens, and cell 1 becomes the mean 1.
    EXPECT_EQ(w.standardize(1, 1), 1);
    EXPECT_EQ(w.fget(1), 1);
}

// ---- Extremes, sorting, ranks ----------------------------------------------------------------

TEST(Oldvector, LargestAndSmallestSkipMissingAndStartBeyond1e36) {
    struct extremecase {
        std::vector<long double> cells;
        int32_t lw, hg, largest, smallest;
    };
    // clang-format off
    const std::vector<extremecase> cases = {
        {{1e38L, 5, 7}, 1, 0, 3, 2},
        {{-2e36L, -3e36L}, 1, 0, 0, 2},
        {{2e36L, 3e36L}, 1, 0, 2, 0},
        {{4, 9, 9, 1, 1}, 1, 0, 2, 4},  // ties keep the first
        {{4, 9, 9, 1, 1}, 3, 4, 3, 4},
        {{4, 9}, 2, 1, 0, 0},           // hg < lw
    };
    // clang-format on
    for (const extremecase& c : cases) {
        evector v;
        fill(v, c.cells);
        EXPECT_EQ(v.largest(c.lw, c.hg), c.largest);
        EXPECT_EQ(v.smallest(c.lw, c.hg), c.smallest);
    }
    svector s;
    fill(s, {1, 2});
    // After nafill every cell is missing, so there is no largest and 0 comes back.
    s.nafill();
    EXPECT_EQ(s.largest(1, 0), 0);
}

TEST(Oldvector, SortDescendsOnlyForD) {
    // Only d or D sort descending; every other character, including x, sorts ascending.
    for (char direction : {'d', 'D'}) {
        sivector v;
        fill(v, {2, 3, 1});
        v.sort(direction);
        EXPECT_EQ(ints(v), (std::vector<int32_t>{3, 2, 1}));
    }
    for (char direction : {'a', 'x', 'A'}) {
        sivector v;
        fill(v, {2, 3, 1});
        v.sort(direction);
        EXPECT_EQ(ints(v), (std::vector<int32_t>{1, 2, 3}));
    }
}

TEST(Oldvector, ShellSortTieOrderShowsInTheCarriedList) {
    svector v;
    fill(v, {1, 2, 1, 1});
    dslvector dsl;
    // The list is sized to 4 so the sort can carry it; its result shows where each sorted cell
    // came from.
    ASSERT_EQ(dsl.allocsize(4), 0);
    v.sort('a', &dsl);
    EXPECT_EQ(reals(v), (std::vector<long double>{1, 1, 1, 2}));
    EXPECT_EQ(ints(dsl), (std::vector<int32_t>{1, 4, 3, 2}));  // a stable sort: 1, 3, 4, 2
}

TEST(Oldvector, SortbyOrdersPositionsByAnotherVector) {
    evector key;
    fill(key, {30, 10, 20});
    dslvector positions;
    ASSERT_EQ(positions.allocsize(3), 0);
    // Positions are ordered by the key cell they name: 10, 20, 30 come from 2, 3, 1 ascending, and
    // 30, 20, 10 from 1, 3, 2 descending.
    positions.sortby('a', key);
    EXPECT_EQ(ints(positions), (std::vector<int32_t>{2, 3, 1}));
    positions.sortby('D', key);
    EXPECT_EQ(ints(positions), (std::vector<int32_t>{1, 3, 2}));
}

TEST(Oldvector, RankMatchesScipyDenseRanks) {
    for (const rankcase& c : rankcases) {
        for (char dir : {'a', 'D'}) {
            evector v;
            fill(v, c.cells);
            int16_t nb = 0;
            // rank replaces each cell with its dense rank and sets nb to the number of distinct
            // values.
            EXPECT_EQ(v.rank(nb, dir), 0);
            EXPECT_EQ(nb, c.distinct);
            EXPECT_EQ(reals(v), dir == 'a' ? c.ascending : c.descending);
        }
    }
}

TEST(Oldvector, RankOnSmallIntCellsAndMergesCloseValues) {
    sivector v;
    fill(v, {30, 10, 30, 20});
    int16_t nb = 0;
    // Descending: 30 ranks 1, 20 ranks 2, 10 ranks 3, and nb is 3.
    v.rank(nb, 'D');
    EXPECT_EQ(ints(v), (std::vector<int32_t>{1, 3, 1, 2}));
    EXPECT_EQ(nb, 3);
    evector close;
    fill(close, {2, 1, 1.00000005L});
    // 1 and 1.00000005 differ by less than 1e-7, so they share rank 1, 2 gets rank 2, and nb is 2.
    close.rank(nb, 'a');
    EXPECT_EQ(reals(close), (std::vector<long double>{2, 1, 1}));
    EXPECT_EQ(nb, 2);
}

// ---- Queue and stack -------------------------------------------------------------------------

std::vector<int32_t> drain(iqueue& q) {
    // Dequeues until isempty, giving the items in the order they left.
    std::vector<int32_t> out;
    while (!q.isempty()) out.push_back(q.dequeue());
    return out;
}

TEST(Oldvector, QueueReturnsInOrderThenEmpty) {
    iqueue q;
    // The queue declares SmallInt cells.
    EXPECT_EQ(q.dt, smallintdt);
    ASSERT_EQ(q.allocsize(3), 0);
    q.enqueue(1);
    q.enqueue(2);
    EXPECT_EQ(q.dequeue(), 1);
    EXPECT_EQ(q.dequeue(), 2);
    EXPECT_TRUE(q.isempty());
    EXPECT_FALSE(q.full);
}

TEST(Oldvector, QueueHoldsNodeNumbersAbove32767) {
    iqueue q;
    ASSERT_EQ(q.allocsize(4), 0);
    // 40000 survives the queue intact, while the stack below returns it as -25536.
    q.enqueue(40000);
    EXPECT_EQ(q.dequeue(), 40000);
}

TEST(Oldvector, AFullRingGrowsInsteadOfLosingItsItems) {
    iqueue small;
    ASSERT_EQ(small.allocsize(2), 0);
    // Three items in two cells set full and grow the ring, and all three come out in order.
    for (int32_t a : {1, 2, 3}) small.enqueue(a);
    EXPECT_TRUE(small.full);
    EXPECT_EQ(drain(small), (std::vector<int32_t>{1, 2, 3}));

    iqueue wrapped;
    ASSERT_EQ(wrapped.allocsize(3), 0);
    wrapped.enqueue(1);
    wrapped.enqueue(2);
    EXPECT_EQ(wrapped.dequeue(), 1);
    // After one dequeue the ring has wrapped; adding 3, 4, 5 overflows it and the order 2, 3, 4, 5
    // is kept.
    for (int32_t a : {3, 4, 5}) wrapped.enqueue(a);
    EXPECT_TRUE(wrapped.full);
    EXPECT_EQ(drain(wrapped), (std::vector<int32_t>{2, 3, 4, 5}));

    iqueue unsized;  // no cells yet: grows as well
    unsized.enqueue(7);
    unsized.enqueue(8);
    EXPECT_EQ(drain(unsized), (std::vector<int32_t>{7, 8}));
}

TEST(Oldvector, EmptyingAQueueOrStack) {
    iqueue q;
    ASSERT_EQ(q.allocsize(4), 0);
    q.enqueue(5);
    // empty resets head to 1 and leaves the queue empty.
    q.empty();
    EXPECT_TRUE(q.isempty());
    EXPECT_EQ(q.head, 1);
    istack s;
    s.push(1);
    s.empty();
    EXPECT_TRUE(s.isempty());
}

TEST(Oldvector, TakingFromAnEmptyQueueOrStackIsACallerError) {
    iqueue q;
    ASSERT_EQ(q.allocsize(3), 0);
    // In builds with assertions the call must abort; without them EXPECT_DEBUG_DEATH only runs the
    // statement.
    EXPECT_DEBUG_DEATH(q.dequeue(), "");
    istack s;
    EXPECT_DEBUG_DEATH(s.pop(), "");
}

TEST(Oldvector, StackPopsLastFirstInSmallIntCells) {
    istack s;
    EXPECT_EQ(s.dt, smallintdt);
    s.push(1);
    s.push(40000);
    s.push(3);
    // A stack without cells grows by 200 on its first push.
    EXPECT_EQ(s.allocn, 200);
    EXPECT_EQ(s.pop(), 3);
    // 40000 is stored in SmallInt cells, so it pops as 40000 - 65536 = -25536.
    EXPECT_EQ(s.pop(), -25536);
    EXPECT_EQ(s.pop(), 1);
    EXPECT_TRUE(s.isempty());
}

// ---- Selection lists -------------------------------------------------------------------------

TEST(Oldvector, SelectionListWithoutCellsStandsForEveryPosition) {
    dslvector d;
    // A list without cells gives back the position itself.
    EXPECT_EQ(d.iget(7), 7);
    EXPECT_EQ(d.fget(7), 7);
    // alloc leaves n at 0; once n is 3 the list reads 1, 2, 3.
    EXPECT_EQ(d.alloc(3), 0);
    EXPECT_EQ(d.n, 0);
    d.setsize(3);
    EXPECT_EQ(ints(d), (std::vector<int32_t>{1, 2, 3}));
    // Growing numbers the new cells and keeps the first n.
    d.iput(1, 9);
    // Growing to 5 keeps 9, 2, 3 and numbers the new cells 4 and 5.
    ASSERT_EQ(d.reallocsize(5), 0);
    EXPECT_EQ(ints(d), (std::vector<int32_t>{9, 2, 3, 4, 5}));
}

TEST(Oldvector, SetdefaultvaluesFillsOnlyAListWithoutCells) {
    dslvector d;
    EXPECT_EQ(d.setdefaultvalues(3), 0);
    EXPECT_EQ(ints(d), (std::vector<int32_t>{1, 2, 3}));
    d.iput(2, 7);
    // Once cells exist, setdefaultvalues changes nothing: the list still reads 1, 7, 3 with n at
    // 3.
    d.setdefaultvalues(5);
    EXPECT_EQ(ints(d), (std::vector<int32_t>{1, 7, 3}));
}

// ---- Labels ----------------------------------------------------------------------------------

TEST(Oldvector, LabelsWithoutCellsAreNumbered) {
    lvector v;
    // Without cells a label is the prefix and the position.
    v.prefix = "R";
    EXPECT_EQ(v.sget(4), "R4");
    v.prefix = "";
    EXPECT_EQ(v.sget(4), "4");
    v.prefix = "abcdefghijkl";  // only 10 characters count
    // The 12-character prefix is cut to its first 10 characters.
    EXPECT_EQ(v.lget(2), "abcdefghij2");
    v.returnblank = true;
    EXPECT_EQ(v.sget(4), "");
}

TEST(Oldvector, SputAllocatesNLabelsAndCutsTo256Characters) {
    lvector v;
    v.setsize(3);
    // The first sput on a label vector without cells allocates n labels, and the 300 characters
    // are cut to 256.
    v.sput(2, std::string(300, 'x'));
    EXPECT_TRUE(v.hasval());
    EXPECT_EQ(v.allocn, 3);
    EXPECT_EQ(v.sget(2), std::string(256, 'x'));
    EXPECT_EQ(v.sget(1), "");  // labels exist now: no numbering
    std::string accented;
    for (int k = 0; k < 300; ++k) accented += "\xC3\xA9";
    // lput cuts by characters rather than bytes, as utf8length shows.
    v.lput(1, accented);
    EXPECT_EQ(utf8length(v.sget(1)), 256u);
}

TEST(Oldvector, SputOutsideTheLabelsWritesNothing) {
    lvector v;
    v.setsize(2);
    // Position 5 lies beyond n: nothing grows or is written, and reading there gives the empty
    // text.
    v.sput(5, "x");
    EXPECT_EQ(v.n, 2);
    EXPECT_EQ(v.allocn, 2);
    EXPECT_EQ(texts(v), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(v.sget(5), "");
}

TEST(Oldvector, LabelComparisonsAreOrdinal) {
    lvector v;
    setlabels(v, {"b", "B", "a"});
    // Comparison is by character code, so B comes before a and a before b.
    EXPECT_TRUE(v.lessthan(2, 1));  // capitals first
    v.sort('a');
    EXPECT_EQ(texts(v), (std::vector<std::string>{"B", "a", "b"}));
    const std::string c = "c";
    EXPECT_TRUE(v.lessthanval(3, &c));
    EXPECT_FALSE(v.morethanval(3, &c));
}

TEST(Oldvector, LabelEqualtoComparesThe255FirstCharacters) {
    lvector v;
    setlabels(v, {std::string(255, 'a') + "x"});
    const std::string other = std::string(255, 'a') + "y";
    // equalto looks only at the first 255 characters, where the two texts agree.
    EXPECT_TRUE(v.equalto(1, &other));
    EXPECT_EQ(v.lookup(&other), 0);  // lookup compares exactly
}

TEST(Oldvector, LabelLookupIndexAgreesWithTheScan) {
    lvector v;
    setlabels(v, {"a", "b", "a", "c", "b", ""});
    const std::vector<std::string> probes = {"a", "b", "c", "", "d", "A"};
    auto agree = [&](const char* when) {
        // For every probe, lookup must give the same answer as scanlookup, duplicates and the
        // empty label included.
        for (const std::string& p : probes) EXPECT_EQ(v.lookup(&p), v.scanlookup(p)) << when << p;
    };
    agree("start");
    const std::string a = "a";
    EXPECT_EQ(v.lookup(&a), 1);
    // With cell 1 renamed, the first a is now at 3.
    v.sput(1, "z");
    agree("after sput");
    EXPECT_EQ(v.lookup(&a), 3);
    v.sort('d');
    agree("after sort");
    v.setsize(2);
    agree("after shrinking n");
    v.setsize(6);
    agree("after growing n");
    int32_t i = 0;
    const std::string d = "d";
    v.appendifnew(&d, i);
    v.appendifnew(&a, i);
    agree("after appends");
    *static_cast<std::string*>(v.cptr(2)) = "d";
    agree("after a write through cptr");
    EXPECT_EQ(v.lookup(&d), 2);
}

TEST(Oldvector, CopyOfLabelsKeepsNWhenTheSourceHasNone) {
    lvector source;
    source.setsize(3);
    lvector target;
    setlabels(target, {"x"});
    // The source has no labels, so the target gives up its cells, takes n 3 and numbers its
    // labels.
    EXPECT_EQ(target.copy(source), 0);
    EXPECT_FALSE(target.hasval());
    EXPECT_EQ(target.n, 3);
    EXPECT_EQ(target.sget(2), "2");
    svector numbers;
    fill(numbers, {1.5L, 2});
    // Numbers become their texts: 1.5 and 2.
    EXPECT_EQ(target.copy(numbers), 0);
    EXPECT_EQ(texts(target), (std::vector<std::string>{"1.5", "2"}));
}

TEST(Oldvector, AddifnewAppendsUnseenLabelsOnce) {
    lvector v;
    setlabels(v, {"a", "b"});
    lvector more;
    setlabels(more, {"b", "c", "c", "d"});
    // b is already there, and c appears twice in the argument, so only c and d are added.
    EXPECT_EQ(v.addifnew(more), 0);
    EXPECT_EQ(texts(v), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A single growth step of 200 on top of the 2 cells gives 202.
    EXPECT_EQ(v.allocn, 202);
}

TEST(Oldvector, SetdefaultvaluesNumbersOrEmpties) {
    lvector v;
    // true numbers the labels, false empties them; both set n to the count given.
    EXPECT_EQ(v.setdefaultvalues(3, true), 0);
    EXPECT_EQ(texts(v), (std::vector<std::string>{"1", "2", "3"}));
    v.setdefaultvalues(2, false);
    EXPECT_EQ(texts(v), (std::vector<std::string>{"", ""}));
}

TEST(Oldvector, RemovenumericlabelsReleasesOrMarksOnlyAllNumericLabels) {
    struct labelcase {
        std::vector<std::string> labels;
        bool released;
        std::vector<std::string> after;
    };
    // clang-format off
    const std::vector<labelcase> cases = {
        {{"1", "2", "3"}, true, {"1", "2", "3"}},
        {{"2", "1"}, false, {"N2", "N1"}},
        {{"A", "1"}, false, {"A", "1"}},
        {{"1", "$2"}, false, {"1", "$2"}},  // not decimal
        {{"-1", "5"}, false, {"N-1", "N5"}},
    };
    // clang-format on
    for (const labelcase& c : cases) {
        lvector v;
        setlabels(v, c.labels);
        // 1, 2, 3 is exactly the numbering a vector without cells produces, so the cells are
        // released and the texts read the same; other all-numeric sets get an N prefix; a
        // non-decimal label such as $2 or A leaves every label unchanged.
        EXPECT_EQ(v.removenumericlabels(), 0);
        EXPECT_EQ(v.hasval(), !c.released);
        EXPECT_EQ(texts(v), c.after);
    }
}

class Oldvectorfiles : public testing::textfolder {};

TEST_F(Oldvectorfiles, ReadtextfileSkipsEmptyLinesAndRemovesTabs) {
    // Lines end with CRLF or LF; empty lines and lines holding only blanks or tabs are dropped,
    // leading blanks are trimmed and tabs removed.
    writefile("labels.txt", "alpha\r\n\r\n  b\teta\n\t\n\tgamma\r\n\r\n   \r\n");
    lvector v;
    setlabels(v, {"old"});
    EXPECT_EQ(v.readtextfile("labels.txt", 10), 0);
    EXPECT_EQ(texts(v), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    // The one old cell is reused for alpha, then appending beta grows the cells by 200.
    EXPECT_EQ(v.allocn, 1 + 200);  // the old cells are reused, then append grows
    lvector fresh;
    // A vector without cells allocates the 10 given and sets n to the 3 lines read.
    EXPECT_EQ(fresh.readtextfile("labels.txt", 10), 0);
    EXPECT_EQ(fresh.allocn, 10);
    EXPECT_EQ(fresh.n, 3);
}

TEST_F(Oldvectorfiles, ReadtextfileOfAMissingFileShowsTheOpenersMessage) {
    lvector v;
    EXPECT_NE(v.readtextfile("missing.txt", 5), 0);
    EXPECT_NE(errorcode, 0);
    // The opener's error text reaches the scripted message box, and no cells are made.
    EXPECT_EQ(testing::testmessages().boxtexts(),
              (std::vector<std::string>{"ERROR: Unable to open file missing.txt for INPUT."}));
    EXPECT_FALSE(v.hasval());
}

TEST_F(Oldvectorfiles, TblWritesOneLineToTblTxt) {
    svector v;
    fill(v, {1, 1e38L});
    // Each cell is written with a leading space and three decimals, a missing cell as NA, and the
    // line ends CRLF.
    v.tbl();
    EXPECT_EQ(readfile(path("tbl.txt")), " 1.000 NA\r\n");
    sivector w;
    fill(w, {-3});
    // The second call rewrites the file instead of appending to it.
    w.tbl();  // rewritten
    EXPECT_EQ(readfile(path("tbl.txt")), " -3.000\r\n");
}

TEST(Oldvector, LabelTblWritesToStandardOutput) {
    lvector v;
    setlabels(v, {"a", "b c"});
    ::testing::internal::CaptureStdout();
    v.tbl();
    // Each label is preceded by a bar, and the line ends CRLF.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "|a|b c\r\n");
}

// ---- Cell files ------------------------------------------------------------------------------

TEST(Oldvector, LoadfileConvertsFromTheFileType) {
    cellfixture fx;
    ufile& f = fx.open(cat({f32(2.5f), f32(1e38f), f32(-40000.0f)}), singledt);
    sivector v;
    v.setsize(3);
    EXPECT_EQ(v.loadfile(f), 0);
    // The cells are sized to n, 3, from the file.
    EXPECT_EQ(v.allocn, 3);
    // The cell file's whole-number rule: halves to even, missing 0, low limit -32767.
    EXPECT_EQ(ints(v), (std::vector<int32_t>{2, 0, -32767}));

    cellfixture fx2;
    ufile& g = fx2.open(cat({i16(7), i16(-2)}), smallintdt);
    evector e;
    ASSERT_EQ(e.allocsize(5), 0);
    // Five cells already cover n 2, so the allocation stays at 5.
    e.setsize(2);  // cells enough: kept, not resized
    EXPECT_EQ(e.loadfile(g), 0);
    EXPECT_EQ(e.allocn, 5);
    EXPECT_EQ(reals(e), (std::vector<long double>{7, -2}));
}

TEST_F(Oldvectorfiles, SavefileGivesAnUntypedFileTheVectorsType) {
    const std::string name = path("cells.dat");
    svector v;
    fill(v, {1.5L, -2});
    ufile f;
    ASSERT_EQ(f.open(name, 'W'), 0);
    // The untyped file takes the vector's Single type, and the cells are written as four-byte
    // floats.
    EXPECT_EQ(v.savefile(f), 0);
    EXPECT_EQ(f.dt, singledt);
    f.closeufile();
    const bytes expected = cat({f32(1.5f), f32(-2.0f)});
    EXPECT_EQ(readfile(name), std::string(expected.begin(), expected.end()));

    sivector w;
    fill(w, {300, -1});
    ASSERT_EQ(f.open(name, 'W'), 0);
    // With a Byte file, 300 keeps its low eight bits, 300 - 256 = 44, and -1 becomes 255.
    f.dt = bytedt;  // the file's type wins: low 8 bits
    EXPECT_EQ(w.savefile(f), 0);
    f.closeufile();
    EXPECT_EQ(readfile(name), std::string("\x2C\xFF", 2));

    // n is now 5 with 1 cell: savefile returns 1 and the file stays empty.
    w.setsize(5);  // more than the cells: nothing written
    ASSERT_EQ(f.open(name, 'W'), 0);
    EXPECT_EQ(w.savefile(f), 1);
    f.closeufile();
    EXPECT_EQ(readfile(name), "");
}

TEST(Oldvector, ArraysHoldOneVectorPerDimension) {
    lvectorarray labels;
    dslvectorarray lists;
    // Each array has 256 slots, each empty until a vector is assigned to it.
    EXPECT_EQ(labels.size(), 256u);
    labels[255] = std::make_unique<lvector>();
    lists[1] = std::make_unique<dslvector>();
    // A new list reads back the position; a new label vector numbers its labels.
    EXPECT_EQ(lists[1]->iget(3), 3);
    EXPECT_EQ(labels[255]->sget(1), "1");
}

}  // namespace
}  // namespace gravlin
