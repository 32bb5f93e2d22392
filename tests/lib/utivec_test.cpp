/*
 * Exercises tivec, an integer vector whose values sit in cells 1..n above a cell 0, and its queue,
 * stack and selection-list relatives, through gtest cases. Vectors are filled with set/setvalues
 * or with allocsize plus setvalue, and read back whole with intsof, so each check compares the
 * full contents. Several tests set the globals allocationcap, errorcode, randseed or olderbuild
 * before the call under test, and their expectations depend on that order. Cell-file loads go
 * through cellfixture, which opens a file holding the given bytes as the given datatype.
 */
#include "lib/utivec.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/renumber_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/uruntime.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::bytes;
using testing::cat;
using testing::cellfixture;
using testing::f32;
using testing::i16;
using testing::i32;
using testing::intsof;
using testing::setvalues;
using testing::testsvec;
using ints = std::vector<int32_t>;

// Lets the tests write set(v, {...}) for a tivec. The tdsl order list is also passed here, which
// the language allows only if it binds to tivec&.
void set(tivec& v, std::initializer_list<int32_t> values) {
    setvalues(v, values);
}

// ---- Cells and allocation ----

TEST(Tivec, AllocationReleasesOnZeroAndReportsCells) {
    tivec v;
    // A fresh vector has no cells: the missing value is INT32_MAX, and neither cell 0 nor a value
    // pointer exists.
    EXPECT_EQ(v.dt, integerdt);
    EXPECT_TRUE(v.missingvalue == tvariant(2147483647));
    EXPECT_FALSE(v.hasval(0));
    EXPECT_EQ(v.vptr(), nullptr);

    // Three zeroed cells. hasval accepts 0 through 2 and refuses 3, and vptr points at cell 1, so
    // cell 0 sits below the first value.
    EXPECT_TRUE(v.allocsize(3, true));
    EXPECT_EQ(intsof(v), (ints{0, 0, 0}));
    EXPECT_TRUE(v.hasval(0));
    EXPECT_TRUE(v.hasval(2));
    EXPECT_FALSE(v.hasval(3));  // num must be below allocn here
    EXPECT_EQ(v.vptr(), &v.cell[1]);

    v.setvalue(2, 7);
    // Growing to 5 keeps value 7 in cell 2 and zero-fills the new cells up to cell 5.
    v.setallocn(5);
    EXPECT_EQ(v.allocn(), 5);
    EXPECT_EQ(v.getvalue(2), 7);
    EXPECT_EQ(v.getvalue(5), 0);
    // Zero cells means no allocation at all, so allocn reports -1 and n drops to 0.
    v.setallocn(0);  // releases, unlike the other vectors
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_EQ(v.n, 0);

    v.allocsize(2, false);
    // allocate with zero behaves the same way: the two cells from allocsize are released.
    EXPECT_TRUE(v.allocate(0, true));
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_EQ(v.n, 0);
}

TEST(Tivec, SizingOverTheCapRaisesTheMemoryMessage) {
    // A cap of 400 is too small for 100 cells. Both sizing calls throw allocationerror and leave v
    // unallocated.
    allocationcap = 400;
    tivec v;
    EXPECT_THROW(v.allocsize(100, true), allocationerror);
    EXPECT_THROW(v.setallocn(100), allocationerror);
    EXPECT_EQ(v.allocn(), -1);

    tivec source;
    source.cell.assign(201, 1);  // made directly: the cap would refuse it
    source.n = 200;
    // errorcode is cleared first so that the 1 checked below can only come from copytivec.
    errorcode = 0;
    EXPECT_THROW(v.copytivec(source), allocationerror);
    EXPECT_EQ(errorcode, 1);
}

TEST(Tivec, TypedAccessAndConversions) {
    tivec v;
    v.allocsize(4, true);
    // fput rounds halves to even: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2. Cell 4 keeps
    // its 0.
    v.fput(1, 2.5);
    v.fput(2, 3.5);
    v.fput(3, -2.5);
    EXPECT_EQ(intsof(v), (ints{2, 4, -2, 0}));  // halves to even
    // formatted right-aligns the value in seven characters.
    EXPECT_EQ(v.formatted(2), "      4");
    EXPECT_EQ(v.sget(3), "-2");
    EXPECT_EQ(v.fget(2), 4);
    EXPECT_EQ(v.vget(1).kind(), tvariantkind::integer);

    // Unparsable text takes the fallback "0", and "$10" is read as hexadecimal, which gives 16.
    v.sput(1, "x", "0");
    EXPECT_EQ(v.iget(1), 0);
    v.sput(1, "$10", "0");
    EXPECT_EQ(v.iget(1), 16);
    try {
        // When the fallback is unparsable too, sput throws, and the message quotes the fallback
        // rather than the text.
        v.sput(1, "x", "y");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not a valid integer: y");
    }

    struct row {
        tvariant x;
        int32_t expected;
    };
    // Non-numeric text, the out-of-range 5e9 and a null variant all store the missing value
    // INT32_MAX. true stores 1, text "2.5" rounds to 2, and the padded " 12 " still parses.
    const row rows[] = {
        {tvariant("abc"), 2147483647}, {tvariant("2.5"), 2},        {tvariant(3.5), 4},
        {tvariant(true), 1},           {tvariant(5e9), 2147483647}, {tvariant(), 2147483647},
        {tvariant(" 12 "), 12}};
    for (const row& r : rows) {
        v.vput(4, r.x);
        EXPECT_EQ(v.iget(4), r.expected) << r.x.asstring();
    }
    const int32_t raw = -9;
    // put copies an int32 through the raw pointer.
    v.put(3, &raw);
    EXPECT_EQ(v.iget(3), -9);
}

TEST(Tivec, ComparisonsAndSearches) {
    tivec v;
    set(v, {4, 2, 4, 9});
    // With {4,2,4,9}, cells 1 and 3 both hold 4. ilookup(4) gives the first position holding 4,
    // and lookup converts the variant first, so 2.0 is found at 2 while "nine" gives 0 for not
    // found.
    EXPECT_TRUE(v.equal(1, 3));
    EXPECT_TRUE(v.lessthan(2, 1));
    EXPECT_TRUE(v.morethan(4, 1));
    EXPECT_TRUE(v.equalsv(4, tvariant("9")));
    EXPECT_EQ(v.ilookup(4), 1);
    EXPECT_EQ(v.indexof(9), 4);
    EXPECT_EQ(v.lookup(tvariant(2.0)), 2);
    EXPECT_EQ(v.lookup(tvariant("nine")), 0);
    EXPECT_TRUE(v.contains(2));
    EXPECT_FALSE(v.contains(3));
    EXPECT_EQ(v.last(), 9);

    tivec same, longer;
    set(same, {4, 2, 4, 9});
    set(longer, {4, 2, 4, 9, 1});
    // isidentical needs an equal length as well as equal values: the five-cell vector differs even
    // though it shares the first four.
    EXPECT_TRUE(v.isidentical(same));
    EXPECT_FALSE(v.isidentical(longer));
    same.setvalue(3, 5);
    EXPECT_FALSE(v.isidentical(same));
}

// ---- Appending, inserting, deleting ----

TEST(Tivec, AppendsAndInserts) {
    tivec v;
    // Each append returns the new length. add("x") appends the missing value, addifnonzero(0)
    // appends nothing and returns 0, and iappendifnew(7) returns 7's existing position 2 instead
    // of appending.
    EXPECT_EQ(v.iappend(5), 1);
    EXPECT_EQ(v.append(tvariant("7")), 2);
    EXPECT_EQ(v.add(tvariant("x")), 3);
    EXPECT_EQ(v.addifnonzero(0), 0);
    EXPECT_EQ(v.addifnonzero(8), 4);
    EXPECT_EQ(v.iappendifnew(7), 2);
    EXPECT_EQ(v.iappendifnew(1), 5);
    EXPECT_EQ(intsof(v), (ints{5, 7, 2147483647, 8, 1}));
    EXPECT_EQ(v.allocn(), 5);

    // Both calls return the position they were given. -1 still places 3 at the front, and 7 with n
    // at 6 places 4 after the last cell. allocn grows with n.
    EXPECT_EQ(v.insertbefore(-1, 3), -1);
    EXPECT_EQ(v.insertbefore(7, 4), 7);  // after the last cell
    EXPECT_EQ(intsof(v), (ints{3, 5, 7, 2147483647, 8, 1, 4}));
    EXPECT_EQ(v.allocn(), 7);
    // The variant 6.0 is converted to 6 and placed before position 2.
    v.insertbefore(2, tvariant(6.0));  // the variant form
    EXPECT_EQ(intsof(v), (ints{3, 6, 5, 7, 2147483647, 8, 1, 4}));
}

TEST(Tivec, AppendingOneByOneKeepsAllocnEqualToTheLength) {
    // The store's capacity doubles underneath; the vector still reports one cell per append.
    constexpr int32_t count = 100000;
    tivec v;
    for (int32_t i = 1; i <= count; ++i) {
        // The store's capacity changes are hidden: allocn is checked against i every 9973 appends.
        v.iappend(i * 3);
        if (i % 9973 == 0) {
            EXPECT_EQ(v.allocn(), i);
        }
    }
    EXPECT_EQ(v.n, count);
    EXPECT_EQ(v.allocn(), count);
    bool allright = true;
    for (int32_t i = 1; i <= count; ++i) allright = allright && v.getvalue(i) == i * 3;
    EXPECT_TRUE(allright);

    tivec w;
    for (int32_t i = 1; i <= 1000; ++i) w.append(tvariant(i));
    EXPECT_EQ(w.allocn(), 1000);
    EXPECT_EQ(w.getvalue(1000), 1000);
}

TEST(Tivec, DeletingKeepsTheOrderOfTheRest) {
    tivec v;
    set(v, {2, 1, 2, 3});
    // iDeletevalue removes every cell equal to 2, both the first and the third, and the remaining
    // 1 and 3 keep their order.
    v.iDeletevalue(2);
    EXPECT_EQ(intsof(v), (ints{1, 3}));
    v.DeleteJth(1);
    EXPECT_EQ(intsof(v), (ints{3}));
}

TEST(Tivec, IterationWalksOnceAndStartsAgain) {
    tivec v;
    set(v, {4, 5});
    // getnextvalue walks from idx and returns 0 once past n, resetting idx to 0. MoveNext then
    // starts at cell 1 again and places its value in current.
    EXPECT_EQ(v.getnextvalue(), 4);
    EXPECT_EQ(v.getnextvalue(), 5);
    EXPECT_EQ(v.getnextvalue(), 0);
    EXPECT_EQ(v.idx, 0);
    EXPECT_TRUE(v.MoveNext());
    EXPECT_EQ(v.current, 4);
}

TEST(Tivec, FillingAndOneToN) {
    tivec v;
    // allocfill leaves n at 0, so one2n(-1) numbers every allocated cell. one2n(6) grows the store
    // to six cells.
    v.allocfill(4);
    v.one2n(-1);  // n is 0: all allocn cells
    EXPECT_EQ(intsof(v), (ints{1, 2, 3, 4}));
    v.one2n(6);  // grows
    EXPECT_EQ(intsof(v), (ints{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(v.allocn(), 6);
    // With n set to 3, zerofill(-1) clears cells 1..3 only, and cell 4 keeps its 4.
    v.n = 3;
    v.zerofill(-1);
    EXPECT_EQ(v.getvalue(3), 0);
    EXPECT_EQ(v.getvalue(4), 4);
    // setdefaultvalues(2) gives {1,2}. After clear, n is 0 and cell 6 reads 0.
    v.setdefaultvalues(2);
    EXPECT_EQ(intsof(v), (ints{1, 2}));
    v.clear();
    EXPECT_EQ(v.n, 0);
    EXPECT_EQ(v.getvalue(6), 0);
}

// ---- Copying ----

TEST(Tivec, CopiesTakeTheSourcesAllocationAndLength) {
    tivec source;
    source.allocfill(5);
    source.n = 3;
    source.setvalue(1, 7);
    source.setvalue(5, 9);
    tivec target;
    set(target, {1});
    // copy takes the source's allocation of 5 and its length of 3, and it copies all five cells,
    // so cell 5's 9 arrives even though it lies past n.
    EXPECT_TRUE(target.copy(source));
    EXPECT_EQ(target.allocn(), 5);
    EXPECT_EQ(target.n, 3);
    EXPECT_EQ(target.getvalue(1), 7);
    EXPECT_EQ(target.getvalue(5), 9);  // the whole block

    tivec empty;
    // Copying an empty source succeeds and leaves the target as it was, with n still 3.
    EXPECT_TRUE(target.copy(empty));
    EXPECT_EQ(target.n, 3);

    testsvec singles;
    setvalues(singles, {2.5, -1.0, 3.5});
    // A single-precision source is rounded halves to even: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_TRUE(target.copy(singles));
    EXPECT_EQ(intsof(target), (ints{2, -1, 4}));

    tivec picked;
    tdsl order;
    set(order, {3, 3, 1});
    // copydsl takes the source cells at the listed positions, repeats allowed: positions 3,3,1 of
    // {2,-1,4} give {4,4,2}. It returns the count, which is 0 for an empty source, and it still
    // works when the source is the target itself.
    EXPECT_EQ(picked.copydsl(target, order), 3);
    EXPECT_EQ(intsof(picked), (ints{4, 4, 2}));
    EXPECT_EQ(picked.copydsl(empty, order), 0);
    EXPECT_EQ(target.copydsl(target, order), 3);  // its own cells
    EXPECT_EQ(intsof(target), (ints{4, 4, 2}));
}

TEST(Tivec, SwapcontentsExchangesCellsEvenWithAnEmptyVector) {
    tivec a, b;
    set(a, {1, 2, 3});
    set(b, {9});
    // Cells and lengths are exchanged. With an unallocated partner, a ends up unallocated (allocn
    // -1) and none receives {9}.
    swapcontents(a, b);
    EXPECT_EQ(intsof(a), (ints{9}));
    EXPECT_EQ(intsof(b), (ints{1, 2, 3}));

    tivec none;
    swapcontents(a, none);
    EXPECT_EQ(a.allocn(), -1);
    EXPECT_EQ(a.n, 0);
    EXPECT_EQ(intsof(none), (ints{9}));
}

// ---- Loading from cell files ----

// x87 extended cells: numpy's longdouble(value).tobytes()[:10].
bytes extendedcell(long double value) {
    // Only the values 2.5, -5 and 3.5 have their own cells here; any other value gets the last
    // pattern, labelled 1e38.
    if (value == 2.5L) return {0, 0, 0, 0, 0, 0, 0, 0xa0, 0x00, 0x40};
    if (value == -5.0L) return {0, 0, 0, 0, 0, 0, 0, 0xa0, 0x01, 0xc0};
    if (value == 3.5L) return {0, 0, 0, 0, 0, 0, 0, 0xe0, 0x00, 0x40};
    return {0xf4, 0x88, 0x0d, 0xb5, 0x50, 0x99, 0x76, 0x96, 0x7d, 0x40};  // 1e38
}

TEST(Tivec, LoadConvertsEachFileTypeAndRoundsRealsItself) {
    struct row {
        const char* name;
        datatype dt;
        bytes content;
        ints expected;
    };
    // Each row gives the bytes of three cells in one file type and the integers load must produce.
    // The reals are rounded halves to even, and the extended 1e38 comes back as 0.
    const row rows[] = {
        {"byte", bytedt, {0, 200, 255}, {0, 200, 255}},
        {"smallint", smallintdt, cat({i16(-3), i16(32767), i16(-32768)}), {-3, 32767, -32768}},
        {"integer",
         integerdt,
         cat({i32(-70000), i32(5), i32(2147483647)}),
         {-70000, 5, 2147483647}},
        {"single", singledt, cat({f32(-5), f32(2.5), f32(3.5)}), {-5, 2, 4}},
        {"extended",
         extendeddt,
         cat({extendedcell(-5), extendedcell(2.5), extendedcell(1e38L)}),
         {-5, 2, 0}},
    };
    for (const row& r : rows) {
        cellfixture files;
        tivec v;
        // errorcode is set to 1 beforehand so the 0 checked after the call proves that load
        // cleared it.
        v.n = 3;  // the caller sets the length; the cells grow to it
        errorcode = 1;
        EXPECT_TRUE(v.load(files.open(r.content, r.dt))) << r.name;
        EXPECT_EQ(errorcode, 0);
        EXPECT_EQ(intsof(v), r.expected) << r.name;
    }
}

TEST(Tivec, LoadRoundsWhereLoadcolAppliesTheWholeNumberRule) {
    const bytes singles = cat({f32(-5), f32(2.5), f32(3.5), f32(1E38f)});
    cellfixture files;
    tivec loaded;
    loaded.n = 4;
    // load gives -5, 2, 4 and 0 for the four singles. loadcol on the same cells returns 0 for -5
    // as well as for 1e38, while 2.5 and 3.5 round as they do in load.
    EXPECT_TRUE(loaded.load(files.open(singles, singledt)));
    EXPECT_EQ(intsof(loaded), (ints{-5, 2, 4, 0}));

    cellfixture files2;
    tivec column;
    column.allocsize(4, true);
    EXPECT_TRUE(column.loadcol(files2.open(singles, singledt), 1, 1, 4));
    EXPECT_EQ(intsof(column), (ints{0, 2, 4, 0}));

    // loadcol reads only into cells that exist.
    cellfixture files3;
    tivec few;
    few.allocsize(2, true);
    // Asking for four cells into a vector of two fails with errorcode 1, and both cells stay 0.
    EXPECT_FALSE(few.loadcol(files3.open(singles, singledt), 1, 1, 4));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(intsof(few), (ints{0, 0}));
}

TEST(Tivec, LoadOfAnotherFileTypeReadsNothingAndFails) {
    cellfixture files;
    tivec v;
    set(v, {7, 8});
    errorcode = 0;
    // A label file is not a type load reads: it fails with errorcode 1 and the old values 7 and 8
    // stay.
    EXPECT_FALSE(v.load(files.open(bytes(512, 0), labeldt)));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(intsof(v), (ints{7, 8}));
}

TEST(Tivec, NodeListPositionsOutsideTheVectorAreSkipped) {
    cellfixture files;
    tivec v;
    set(v, {5, 5, 5, 5});
    // The first integer is the count of positions. Positions 3 and 500 are read, every cell is
    // first cleared to 0, cell 3 becomes 1, and 500 is skipped because it lies past the vector.
    EXPECT_TRUE(v.load(files.open(cat({i32(2), i32(3), i32(500)}), nodelistdt)));
    EXPECT_EQ(intsof(v), (ints{0, 0, 1, 0}));

    cellfixture files2;
    tivec many;
    many.allocsize(3, false);
    // Count 5, positions 1, 0, -7, 3, 1 into three cells. 0 and -7 are skipped, and the repeated 1
    // still leaves just 1 in that cell.
    const bytes list = cat({i32(5), i32(1), i32(0), i32(-7), i32(3), i32(1)});
    EXPECT_TRUE(many.load(files2.open(list, nodelistdt)));
    EXPECT_EQ(intsof(many), (ints{1, 0, 1}));
}

TEST(Tivec, NodeListWithANegativeCountFails) {
    cellfixture files;
    tivec v;
    set(v, {5, 5});
    errorcode = 0;
    // A count of -1 fails with errorcode 1.
    EXPECT_FALSE(v.load(files.open(cat({i32(-1), i32(1)}), nodelistdt)));
    EXPECT_EQ(errorcode, 1);
}

TEST(Tivec, NodeListCountPastTheFileEndThrowsWithoutALargeAllocation) {
    // The cap makes any allocation proportional to the count fail loudly instead.
    allocationcap = 1 << 20;
    cellfixture files;
    tivec v;
    v.allocsize(4, true);
    // The file claims a billion positions but holds two. It throws ioerror, not the
    // allocationerror the 1 MiB cap would raise for an allocation that size, so no such allocation
    // is made.
    EXPECT_THROW(v.load(files.open(cat({i32(1000000000), i32(1), i32(2)}), nodelistdt)), ioerror);
}

// ---- Set operations ----

TEST(Tivec, AssignOperatorsOnOneTwoThree) {
    struct row {
        const char* name;
        TListAssignOp op;
        std::initializer_list<int32_t> b;
        ints expected;
    };
    // Each row starts from {1,2,3}. and keeps v's values found in b, or appends each new value of
    // b once, xor drops shared values and appends every copy of a new one, and srcunique keeps v's
    // values absent from b. destunique yields b's values absent from v, here in the order {5,4}
    // rather than b's order.
    const row rows[] = {
        {"and", laAnd, {3, 1}, {1, 3}},
        {"or", laOr, {4, 2, 5}, {1, 2, 3, 4, 5}},
        {"or repeats", laOr, {4, 4}, {1, 2, 3, 4}},
        {"xor", laXor, {2, 4}, {1, 3, 4}},
        {"xor repeats", laXor, {4, 4}, {1, 2, 3, 4, 4}},
        {"srcunique", laSrcUnique, {2}, {1, 3}},
        {"destunique", laDestUnique, {4, 5}, {5, 4}},
        {"destunique present", laDestUnique, {2, 4}, {4}},
        {"copy", laCopy, {7, 8}, {7, 8}},
    };
    for (const row& r : rows) {
        tivec v, b;
        set(v, {1, 2, 3});
        set(b, r.b);
        v.Assign(b, r.op);
        EXPECT_EQ(intsof(v), r.expected) << r.name;
    }
}

TEST(Tivec, AssignWithTwoOperandsStartsFromACopyOfTheFirst) {
    tivec a, b, v;
    set(a, {1, 2});
    set(b, {2, 3});
    set(v, {9, 9, 9});
    // With a second operand, v first becomes a copy of a and then takes the or with b; its old
    // {9,9,9} plays no part.
    v.Assign(a, laOr, &b);
    EXPECT_EQ(intsof(v), (ints{1, 2, 3}));

    // An operand that is the vector itself.
    v.Assign(v, laAnd);
    EXPECT_EQ(intsof(v), (ints{1, 2, 3}));
    v.Assign(v, laSrcUnique);
    EXPECT_EQ(intsof(v), ints{});
}

TEST(Tivec, AssignCopySizesToTheOperandsAllocation) {
    tivec v, b;
    set(v, {1, 2, 3});
    b.allocfill(6);
    b.n = 2;
    b.setvalue(1, 4);
    // laCopy takes the operand's allocation of 6 and its length of 2, not v's old three cells.
    v.Assign(b, laCopy);
    EXPECT_EQ(v.allocn(), 6);
    EXPECT_EQ(intsof(v), (ints{4, 0}));
}

TEST(Tivec, OlderAssignCopiesOrJoinsKeepingRepeats) {
    // The older build's callers use it; it behaves the same whatever the build variant.
    for (const bool older : {true, false}) {
        // The global olderbuild is set both ways to show assign does not depend on it. Mode 0
        // copies a, mode 2 appends b keeping repeats, and mode 1 leaves v alone.
        olderbuild = older;
        tivec a, b, v;
        set(a, {1, 2});
        set(b, {2, 3});
        v.assign(a, 0, b);
        EXPECT_EQ(intsof(v), (ints{1, 2}));
        v.assign(a, 2, b);
        EXPECT_EQ(intsof(v), (ints{1, 2, 2, 3}));
        v.assign(b, 1, a);  // other modes change nothing
        EXPECT_EQ(intsof(v), (ints{1, 2, 2, 3}));
        // With v as both operands, mode 2 doubles v.
        v.assign(v, 2, v);
        EXPECT_EQ(intsof(v), (ints{1, 2, 2, 3, 1, 2, 2, 3}));
    }
}

TEST(Tivec, GetunionAppendsNewValuesOfBothInOrder) {
    tivec a, b, v;
    set(a, {3, 1, 3});
    set(b, {2, 1, 4});
    set(v, {9});
    // v's old content is discarded. The result holds the first appearance of each value of a and
    // then of b, and its length, 4, is returned.
    EXPECT_EQ(v.getunion(a, b), 4);
    EXPECT_EQ(intsof(v), (ints{3, 1, 2, 4}));
}

TEST(Tivec, DictionaryHoldsTheVectorAsItWasWhenFilled) {
    tivec v;
    set(v, {5, 8});
    // hashset records positions from the current values. The later setvalue is not seen: 4 stays
    // unknown, and 5 still maps to position 1.
    v.hashset();
    EXPECT_EQ(v.hashlookup(8), 2);
    EXPECT_EQ(v.hashlookup(4), 0);
    v.setvalue(1, 4);
    EXPECT_EQ(v.hashlookup(4), 0);
    EXPECT_EQ(v.hashlookup(5), 1);

    tivec twice;
    set(twice, {1, 1});
    try {
        // Building the dictionary from a vector with a repeated value throws.
        twice.hashset();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Duplicates not allowed");
    }
}

// ---- Partitions and frequencies ----

TEST(Tivec, RenumberingEdgeCases) {
    tivec v;
    set(v, {30, 10, 30, 20});
    // renumber ranks the distinct values in ascending order (10→1, 20→2, 30→3) and returns their
    // count.
    EXPECT_EQ(v.renumber(), 3);
    EXPECT_EQ(intsof(v), (ints{3, 1, 3, 2}));

    set(v, {30, 10, 30, 20});
    // simplerenumber numbers by first appearance instead: 30→1, 10→2, 20→3.
    EXPECT_EQ(v.simplerenumber(), 3);
    EXPECT_EQ(intsof(v), (ints{1, 2, 1, 3}));

    set(v, {5, 6, 7, 5});
    // With true, 6 and 7 end up sharing class 2, so two classes remain; with false, each value
    // keeps its own class.
    EXPECT_EQ(v.renumberandcombine(true), 2);
    EXPECT_EQ(intsof(v), (ints{1, 2, 2, 1}));
    set(v, {5, 6, 7, 5});
    EXPECT_EQ(v.renumberandcombine(false), 3);
    EXPECT_EQ(intsof(v), (ints{1, 2, 3, 1}));

    set(v, {30, 10, 30, 20});
    tivec counts, target;
    // The renumbered values go to target and v keeps its values. counts holds one entry per class
    // in ascending value order: 10 once, 20 once, 30 twice.
    EXPECT_EQ(v.renumberandcount(counts, &target), 3);
    EXPECT_EQ(intsof(target), (ints{3, 1, 3, 2}));
    EXPECT_EQ(intsof(counts), (ints{1, 1, 2}));
    EXPECT_EQ(intsof(v), (ints{30, 10, 30, 20}));
}

TEST(Tivec, RenumberingMatchesTheIndependentComputation) {
    // Values computed once with numpy (fixtures/renumber_crosscheck.py).
    const ints partition(std::begin(fixtures::renumberpartition),
                         std::end(fixtures::renumberpartition));
    tivec v;
    v.allocsize(static_cast<int32_t>(partition.size()), false);
    for (size_t i = 0; i < partition.size(); ++i)
        v.setvalue(static_cast<int32_t>(i) + 1, partition[i]);

    tivec ascending;
    // With an output vector, renumber leaves v untouched, so the next checks still see the
    // original partition.
    EXPECT_EQ(v.renumber(&ascending), fixtures::renumberclasses);
    EXPECT_EQ(intsof(ascending),
              ints(std::begin(fixtures::renumberascending), std::end(fixtures::renumberascending)));
    EXPECT_EQ(intsof(v), partition);

    EXPECT_EQ(v.numdistinct(), fixtures::renumberclasses);
    // simplerenumber rewrites v in place, numbering by first appearance.
    EXPECT_EQ(v.simplerenumber(), fixtures::renumberclasses);
    EXPECT_EQ(intsof(v), ints(std::begin(fixtures::renumberfirstappearance),
                              std::end(fixtures::renumberfirstappearance)));
}

TEST(Tivec, FrequenciesInOrderOfFirstAppearance) {
    tivec v, freq, value;
    set(v, {4, 2, 4});
    // Values are listed in order of first appearance (4, then 2), with their counts alongside.
    EXPECT_TRUE(v.frequencies(freq, &value));
    EXPECT_EQ(intsof(value), (ints{4, 2}));
    EXPECT_EQ(intsof(freq), (ints{2, 1}));

    tivec l, counts;
    set(v, {1, 9, 1});
    set(l, {1, 2});
    set(counts, {7, 7, 7});
    // counts is resized to l's length. Entry k counts v's cells equal to l's value k: 1 occurs
    // twice and 2 never, while 9, which is not in l, is counted in cell 0.
    EXPECT_TRUE(v.updatefrequencies(counts, l));
    EXPECT_EQ(intsof(counts), (ints{2, 0}));
    EXPECT_EQ(counts.cell[0], 1);

    tivec nothing;
    // With an empty l, all three cells fall into cell 0.
    EXPECT_TRUE(v.updatefrequencies(counts, nothing));  // everything counts at freq[0]
    EXPECT_EQ(counts.n, 0);
    EXPECT_EQ(counts.cell[0], 3);
}

TEST(Tivec, SumsLargestAndSortby) {
    tivec v;
    set(v, {2, 0, 2});
    // The cells index the array from 0, and Sum adds the entries they pick: 2.25 + 0.5 + 2.25 =
    // 5.0.
    EXPECT_EQ(v.Sum(arrayofsingle{0.5f, 1.0f, 2.25f}), 5.0);

    set(v, {2147483647, 3, 8, 8});
    // The missing value in cell 1 is passed over, and of the tied 8s the first, at position 3, is
    // returned. A vector holding only the missing value gives 1.
    EXPECT_EQ(v.indexoflargest(), 3);
    set(v, {2147483647});
    EXPECT_EQ(v.indexoflargest(), 1);
    EXPECT_EQ(v.indexoflargest(1, 0), 1);  // the base form stays reachable

    testsvec keys;
    setvalues(keys, {0.5, 0.25, 0.75});
    tivec positions;
    positions.one2n(3);
    // Positions are ordered by the key each one indexes. Ascending puts .25, .5, .75 first to
    // last, giving 2,1,3; 'd' reverses that to 3,1,2. Either letter case is accepted.
    positions.sortby('A', keys);
    EXPECT_EQ(intsof(positions), (ints{2, 1, 3}));
    positions.sortby('d', keys);
    EXPECT_EQ(intsof(positions), (ints{3, 1, 2}));
}

// ---- Random permutations ----

TEST(Tivec, RandomPermutationsFollowTheRuntimeGenerator) {
    // Expected values from the generator's definition, computed by hand in Python.
    struct row {
        uint32_t seed;
        ints expected;
    };
    for (const row& r : {row{1, {10, 50, 30, 40, 20}}, row{0, {10, 20, 50, 40, 30}}}) {
        tivec v;
        set(v, {10, 20, 30, 40, 50});
        // randseed is the shared generator state, so each permutation is fixed by the seed set
        // just before it.
        randseed = r.seed;
        v.randomlypermute(false);
        EXPECT_EQ(intsof(v), r.expected) << r.seed;
    }

    // Positions ordered by keys drawn in [0, 1), largest key first.
    for (const row& r : {row{1, {2, 5, 6, 4, 3, 1}}, row{0, {3, 6, 5, 4, 2, 1}}}) {
        tivec v;
        v.allocsize(6, true);
        randseed = r.seed;
        // randomlypermute2 writes its own 1..6 over the zeroed cells before ordering them.
        v.randomlypermute2(false);
        EXPECT_EQ(intsof(v), r.expected) << r.seed;

        // Sorting any arrangement of 1..n by freshly drawn keys gives the same order.
        tivec w;
        set(w, {6, 1, 5, 2, 4, 3});
        randseed = r.seed;
        // Starting from a different arrangement of 1..6 with the same seed gives the same order,
        // so the result depends only on the drawn keys.
        w.sortrandomly(false);
        EXPECT_EQ(intsof(w), r.expected) << r.seed;
    }
}

// ---- Queue, stack, selection list ----

TEST(Tiqueue, EightCellsHoldSevenValuesBeforeGrowing) {
    tiqueue q;
    q.allocsize(8, true);
    EXPECT_TRUE(q.isempty());
    // Dequeuing from an empty queue returns 0.
    EXPECT_EQ(q.dequeue(), 0);
    for (int32_t x = 1; x <= 7; ++x) q.enqueue(x);
    // Seven values fit in eight cells. The eighth enqueue forces growth, and full then reads true
    // while every value still comes out in order.
    EXPECT_FALSE(q.full);
    EXPECT_EQ(q.allocn(), 8);
    q.enqueue(8);
    q.enqueue(9);
    EXPECT_TRUE(q.full);
    ints out;
    while (!q.isempty()) out.push_back(q.dequeue());
    EXPECT_EQ(out, (ints{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Tiqueue, WrapsAroundAndGrowsInOrder) {
    tiqueue q;
    q.allocsize(4, true);
    ints out;
    for (int32_t x = 1; x <= 3; ++x) q.enqueue(x);
    out.push_back(q.dequeue());
    out.push_back(q.dequeue());
    // After two dequeues, the tail wraps into the cells at the front.
    for (int32_t x = 4; x <= 5; ++x) q.enqueue(x);  // tail wraps to the front
    EXPECT_FALSE(q.full);
    // Growing while wrapped must keep the order, and the eight values come out as 1..8.
    for (int32_t x = 6; x <= 8; ++x) q.enqueue(x);  // grows while wrapped
    EXPECT_TRUE(q.full);
    while (!q.isempty()) out.push_back(q.dequeue());
    EXPECT_EQ(out, (ints{1, 2, 3, 4, 5, 6, 7, 8}));
    q.enqueue(1);
    // empty resets the queue and returns head to 1.
    q.empty();
    EXPECT_TRUE(q.isempty());
    EXPECT_EQ(q.head, 1);
}

TEST(Tistack, LastInFirstOut) {
    tistack s;
    EXPECT_TRUE(s.isempty());
    s.push(3);
    s.push(4);
    // Pushing 5 between pops shows that pop always takes the latest push.
    EXPECT_EQ(s.pop(), 4);
    s.push(5);
    EXPECT_EQ(s.pop(), 5);
    EXPECT_EQ(s.pop(), 3);
    EXPECT_TRUE(s.isempty());
    s.push(1);
    s.empty();
    EXPECT_EQ(s.n, 0);
}

TEST(Tdsl, SizingSelectsEveryPositionInOrder) {
    tdsl d;
    // Sizing a selection list numbers its positions 1..4.
    EXPECT_TRUE(d.allocsize(4, false));
    EXPECT_EQ(intsof(d), (ints{1, 2, 3, 4}));
    // FindAndRemove returns the position the value held, and 0 when the value is absent.
    EXPECT_EQ(d.FindAndRemove(3), 3);
    EXPECT_EQ(intsof(d), (ints{1, 2, 4}));
    EXPECT_EQ(d.FindAndRemove(3), 0);
    // Positions 0 and 4 (with n at 3) are outside the list and ignored.
    d.removenth(0);
    d.removenth(4);
    EXPECT_EQ(intsof(d), (ints{1, 2, 4}));
    d.removenth(1);
    EXPECT_EQ(intsof(d), (ints{2, 4}));

    // alloc fills 1..3 even though zero is false.
    EXPECT_TRUE(d.alloc(3, false, true));  // filled whatever zero and setsize say
    EXPECT_EQ(d.n, 3);
    EXPECT_EQ(intsof(d), (ints{1, 2, 3}));
    // Sizing to zero releases the list (allocn -1).
    EXPECT_TRUE(d.allocsize(0, true));
    EXPECT_EQ(d.allocn(), -1);
    EXPECT_EQ(d.n, 0);
}

}  // namespace
}  // namespace gravlin
