/*
 * Exercises the real-valued vector family (Double, Single, Extended, Boolean and the edge list)
 * with gtest. A typed suite runs the shared allocation, append, copy and selection behaviour over
 * every member. Plain tests then pin down where members differ: text form, parsing, missing
 * values, conversions, copying, scaling and loading cells from files built in memory by
 * cellfixture. The helpers set and selection fill vectors and selection lists through the public
 * put and setvalue calls, so each test starts from known cells. Several tests set globals such as
 * allocationcap, decimalseparator, errorcode and the missing text before the checks that depend on
 * them.
 */
#include "lib/utrealvec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "lib/utstrvec.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::bytes;
using testing::cat;
using testing::cellfixture;
using testing::f32;
using testing::realsof;
using reals = std::vector<long double>;

// Fills a vector through fput (Booleans: x > 0), sizing it first.
void set(tvec& v, std::initializer_list<long double> values) {
    // Sizes the vector to the list length with the flag true, which the tests treat as zeroed
    // cells, and sets n to match.
    v.allocsize(static_cast<int32_t>(values.size()), true);
    int32_t j = 0;
    // Pre-increment sends the first value to position 1, since vptr and hasval show that data
    // starts at position 1. fput converts each long double to the member's cell type.
    for (long double x : values) v.fput(++j, x);
}

// A selection list of the given positions.
class selection : public tdsl {
public:
    // Stores the positions as values 1..size in the given order, so {3, 2, 1} lists positions in
    // reverse; a repeated position is stored as given.
    selection(std::initializer_list<int32_t> positions) {
        allocsize(static_cast<int32_t>(positions.size()), true);
        int32_t i = 0;
        for (int32_t p : positions) setvalue(++i, p);
    }
};

// ---- The common pattern, for every member ----

template <class V>
class Realfamily : public ::testing::Test {};
using members = ::testing::Types<tdvec, tsvec, tevec, tbvec, tedgelist>;
// Every TYPED_TEST below runs once per type in members, so each expectation must hold for all five
// vectors.
TYPED_TEST_SUITE(Realfamily, members);

TYPED_TEST(Realfamily, AllocationZeroesAndReleases) {
    TypeParam v;
    EXPECT_EQ(v.n, 0);
    // An allocn of -1 marks a vector with no cells at all, which is distinct from a length of
    // zero.
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_FALSE(v.hasval(0));
    EXPECT_EQ(v.vptr(), nullptr);

    // allocsize with true gives three zeroed cells and sets n to 3, so hasval holds for 3 but not
    // 4.
    EXPECT_TRUE(v.allocsize(3, true));
    EXPECT_EQ(realsof(v), (reals{0, 0, 0}));
    EXPECT_TRUE(v.hasval(3));
    EXPECT_FALSE(v.hasval(4));
    // vptr points at position 1, not at cell 0.
    EXPECT_EQ(v.vptr(), &v.cell[1]);

    v.fput(2, 1);
    // Growing to 5 cells keeps the 1 at position 2, and the new cells read 0.
    v.setallocn(5);
    EXPECT_EQ(v.allocn(), 5);
    EXPECT_EQ(v.fget(2), 1);
    EXPECT_EQ(v.fget(5), 0);
    v.setallocn(0);  // nothing, unlike the integer vector
    EXPECT_EQ(v.allocn(), 5);
    // reallocate grows to 6 cells and keeps the contents, so position 2 still holds 1.
    EXPECT_TRUE(v.reallocate(6, true));
    EXPECT_EQ(v.fget(2), 1);
    EXPECT_EQ(v.fget(6), 0);

    // Position 1 is set so that the following zerofill visibly clears a cell inside n.
    v.fput(1, 1);
    v.zerofill(-1);  // n 3
    EXPECT_EQ(realsof(v), (reals{0, 0, 0}));
    v.fput(4, 1);
    // With n at 0 the fill below covers all allocated cells, so position 4, beyond the old length
    // of 3, is cleared too.
    v.n = 0;
    v.zerofill(-1);  // allocn when n is 0
    EXPECT_EQ(v.fget(4), 0);

    // n is made nonzero so the check after dealloc shows that dealloc resets the length as well as
    // the cells.
    v.n = 2;
    v.dealloc();
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_EQ(v.n, 0);
    v.allocsize(2, true);
    // allocate(0) releases the cells and still reports success, leaving the vector as if freshly
    // constructed.
    EXPECT_TRUE(v.allocate(0, true));
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_EQ(v.n, 0);
}

// allocationcap bounds allocation. 1000 cells is over a cap of 64, so allocsize throws a
// runtime_error carrying the memory message, setallocn throws allocationerror, and the vector is
// left without cells.
TYPED_TEST(Realfamily, SizingOverTheCapRaisesTheMemoryMessage) {
    TypeParam v;
    allocationcap = 64;
    try {
        v.allocsize(1000, true);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unable to allocate memory.");
    }
    EXPECT_THROW(v.setallocn(1000), allocationerror);
    EXPECT_EQ(v.allocn(), -1);
}

TYPED_TEST(Realfamily, AppendGrowsByOneCellAndSwapExchanges) {
    TypeParam v;
    // Each append returns the new position, and allocn equals the count after every call, so
    // growth is exactly one cell per append.
    for (int32_t k = 1; k <= 1000; ++k) {
        // k % 2 alternates 1 and 0, so position 1 holds 1 and position 1000 holds 0.
        ASSERT_EQ(v.append(tvariant(int32_t{k % 2})), k);
        ASSERT_EQ(v.allocn(), k);
    }
    EXPECT_EQ(v.fget(1), 1);
    EXPECT_EQ(v.fget(1000), 0);
    v.swap(1, 2);
    EXPECT_EQ(v.fget(1), 0);
    EXPECT_EQ(v.fget(2), 1);
    // A variant that does not convert changes nothing.
    EXPECT_THROW(v.append(tvariant("abc")), std::runtime_error);
    // The failed append leaves both the length and the cell count at 1000.
    EXPECT_EQ(v.n, 1000);
    EXPECT_EQ(v.allocn(), 1000);
}

TYPED_TEST(Realfamily, CopyRefusesAVectorWithoutCells) {
    TypeParam v;
    set(v, {1, 0});
    tivec empty;
    // A source with no cells makes copy return false and leaves the target's values as they were.
    EXPECT_FALSE(v.copy(empty));
    EXPECT_EQ(realsof(v), (reals{1, 0}));

    tivec source;
    source.allocsize(4, true);
    source.setvalue(1, 0);
    source.setvalue(2, 3);
    // Only two of the four source cells count. The 3 at position 2 becomes nonzero in every member
    // (the Boolean one stores true), hence EXPECT_NE rather than an exact value.
    source.n = 2;
    EXPECT_TRUE(v.copy(source));
    EXPECT_EQ(v.n, 2);
    EXPECT_EQ(v.fget(1), 0);
    EXPECT_NE(v.fget(2), 0);
    // Copying a vector onto itself succeeds and keeps its length.
    EXPECT_TRUE(v.copy(v));
    EXPECT_EQ(v.n, 2);
}

TYPED_TEST(Realfamily, CopydslPicksListedPositions) {
    tivec source;
    source.allocsize(3, true);
    source.setvalue(1, 10);
    source.setvalue(3, 30);
    TypeParam v;
    // copydsl reads source positions in list order and returns how many it copied. The source
    // holds 10, 0, 30, so the target holds 30, 0, 10, checked as nonzero, zero, nonzero.
    EXPECT_EQ(v.copydsl(source, selection({3, 2, 1})), 3);
    EXPECT_EQ(v.n, 3);
    EXPECT_NE(v.fget(1), 0);
    EXPECT_EQ(v.fget(2), 0);
    EXPECT_NE(v.fget(3), 0);
    // New position 1 takes old position 2 (0) and new position 2 takes old position 1 (nonzero);
    // the returned count, 2, is the number of listed positions.
    EXPECT_EQ(v.copydsl(v, selection({2, 1})), 2);  // onto itself
    EXPECT_EQ(v.fget(1), 0);
    EXPECT_NE(v.fget(2), 0);
    const selection first{1};
    // An empty source yields 0 copied.
    EXPECT_EQ(v.copydsl(tivec(), first), 0);
    allocationcap = 1;
    // With the cap at 1 the allocation fails, and copydsl reports -1 instead of throwing.
    EXPECT_EQ(v.copydsl(source, first), -1);
}

// ---- What each member does differently ----

TEST(Realvectors, TypesAndCellSizes) {
    EXPECT_EQ(tdvec().dt, doubledt);
    EXPECT_EQ(tsvec().dt, singledt);
    EXPECT_EQ(tevec().dt, extendeddt);
    EXPECT_EQ(tbvec().dt, booleandt);
    // The edge list stores its values as Single cells.
    EXPECT_EQ(tedgelist().dt, singledt);
    EXPECT_EQ(sizeof(tbvec().cell[0]), 1u);  // one byte per cell, for block reads
    // 1E38 is the missing value for the Double vector.
    EXPECT_TRUE(tdvec().missingvalue == tvariant(1E38));
}

TEST(Realvectors, SgetForms) {
    tdvec d;
    tsvec s;
    tevec e;
    tbvec b;
    set(d, {2.5, 1E38, -0.125});
    set(s, {2.5, 1E38, -0.125});
    set(e, {2.5, 1E38, -0.125});
    set(b, {1, 0, -1});
    // The missing text shows only in the Single vector; the Double vector still writes 1E38 as a
    // number.
    setmissingtext("NA");
    EXPECT_EQ(d.sget(1), "2.5");
    EXPECT_EQ(d.sget(2), "1E38");
    // Single text carries three decimals: 2.5 shows as 2.500 and -0.125 keeps its three.
    EXPECT_EQ(s.sget(1), "2.500");
    EXPECT_EQ(s.sget(2), "NA");
    EXPECT_EQ(s.sget(3), "-0.125");
    EXPECT_EQ(e.sget(3), "-0.125");
    EXPECT_EQ(b.sget(1), "True");
    EXPECT_EQ(b.sget(2), "False");
    // -1 reads False because the Boolean put stores only x > 0.
    EXPECT_EQ(b.sget(3), "False");

    // Only the Single vector keeps the point.
    decimalseparator = ',';
    // The Double and Extended vectors switch to the comma separator; the Single vector does not.
    EXPECT_EQ(d.sget(1), "2,5");
    EXPECT_EQ(e.sget(1), "2,5");
    EXPECT_EQ(s.sget(1), "2.500");
}

TEST(Realvectors, SputFallsBackToTheDefault) {
    tsvec s;
    s.allocsize(4, true);
    // sput parses the text and falls back to parsing the default: NA and x fall back to 0 and 7,
    // and the spaces around 1e3 are accepted.
    s.sput(1, "NA", "0");
    s.sput(2, "2.5", "0");
    s.sput(3, "x", "7");
    s.sput(4, " 1e3 ", "0");
    EXPECT_EQ(realsof(s), (reals{0, 2.5, 7, 1000}));
    try {
        // When the default also fails to parse, the error names the default text, not the cell
        // text.
        s.sput(1, "x", "y");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not a valid floating point value: y");
    }

    tdvec d;
    d.allocsize(2, true);
    // With a comma separator, 3,5 reads as 3.5, while 3.5 no longer parses and falls back to the
    // default 1.
    decimalseparator = ',';
    d.sput(1, "3,5", "0");
    d.sput(2, "3.5", "1");  // the point no longer reads
    EXPECT_EQ(realsof(d), (reals{3.5, 1}));

    tevec e;
    e.allocsize(1, true);
    e.sput(1, "0,1", "0");
    EXPECT_EQ(e.fget(1), 0.1L);  // read to the full 80 bits
}

TEST(Realvectors, BooleanSputAcceptsOnlyTrueAndYes) {
    struct row {
        std::string text;
        bool value;
    };
    // Only yes and true, in any case, store true. 1, on, Y, the empty text and a leading space all
    // store false.
    const std::vector<row> rows = {{"yes", true},  {"YES", true}, {"True", true},
                                   {"tRUE", true}, {"1", false},  {"on", false},
                                   {"Y", false},   {"", false},   {" yes", false}};
    tbvec b;
    b.allocsize(1, true);
    for (const row& r : rows) {
        // The cell starts opposite to the expected value, so each row proves that sput wrote the
        // cell.
        b.setvalue(1, !r.value);
        b.sput(1, r.text, "TRUE");  // the default is not used
        EXPECT_EQ(b.getvalue(1), r.value) << r.text;
    }
}

TEST(Realvectors, EqualityAndOrder) {
    tsvec s;
    tdvec d;
    set(s, {0.33331, 0.33339, 0.3336});
    set(d, {0.33331, 0.33339});
    // In the Single vector 0.33331 and 0.33339 compare equal but 0.3336 does not; the Double
    // vector tells the first two apart and orders them.
    EXPECT_TRUE(s.equal(1, 2));
    EXPECT_FALSE(s.equal(1, 3));
    EXPECT_FALSE(d.equal(1, 2));
    EXPECT_TRUE(d.lessthan(1, 2));
    EXPECT_TRUE(d.morethan(2, 1));

    tbvec b;
    set(b, {0, 1, 1});
    // Boolean order puts false before true; two true cells are neither less nor more than each
    // other.
    EXPECT_TRUE(b.lessthan(1, 2));
    EXPECT_FALSE(b.lessthan(2, 3));
    EXPECT_FALSE(b.lessthan(2, 1));
    EXPECT_TRUE(b.morethan(2, 1));
    EXPECT_TRUE(b.equal(2, 3));
    // 'D' sorts descending, giving 1, 1, 0; the second argument is null here.
    b.sort('D', nullptr);
    EXPECT_EQ(realsof(b), (reals{1, 1, 0}));
}

TEST(Realvectors, MissingCellsDifferBetweenSingleAndDouble) {
    tsvec s;
    tdvec d;
    tevec e;
    tbvec b;
    for (tvec* v : std::vector<tvec*>{&s, &d, &e}) set(*v, {5E37, 1E38, 1});
    set(b, {1});
    // 5E37 already counts as missing in the Single vector but not in the Double or Extended ones;
    // 1E38 is missing in all three and 1 in none.
    EXPECT_TRUE(s.isna(1));
    EXPECT_FALSE(d.isna(1));
    EXPECT_FALSE(e.isna(1));
    for (tvec* v : std::vector<tvec*>{&s, &d, &e}) {
        EXPECT_TRUE(v->isna(2));
        EXPECT_FALSE(v->isna(3));
    }
    EXPECT_FALSE(b.isna(1));

    // recodena: the Single and Extended vectors from 1E37, the Double vector from 1E38.
    s.recodena(-1);
    e.recodena(-1);
    d.recodena(-1);
    // The Single and Extended vectors recode both 5E37 and 1E38, while the Double vector recodes
    // only 1E38 and keeps 5E37.
    EXPECT_EQ(realsof(s), (reals{-1, -1, 1}));
    EXPECT_EQ(realsof(e), (reals{-1, -1, 1}));
    EXPECT_EQ(realsof(d), (reals{5E37, -1, 1}));

    s.allocsize(3, true);
    s.n = 0;
    // With n 0, nafill fills all three allocated cells with the Single missing value.
    s.nafill();  // allocn cells when n is 0
    EXPECT_EQ(s.fget(3), 1E38F);
    s.n = 1;
    s.fput(2, 0);
    // With n 1, nafill reaches only position 1, so the 0 at position 2 survives.
    s.nafill();
    EXPECT_EQ(s.fget(1), 1E38F);
    EXPECT_EQ(s.fget(2), 0);
}

TEST(Realvectors, GetsumIsADoubleForTheDoubleVector) {
    tdvec d;
    tsvec s;
    set(d, {1, 1E38, 2.5});
    set(s, {1, 1E38, 2.5});
    // getsum skips the missing 1E38, so 1 + 2.5 = 3.5. Over the missing cell alone it returns 0:
    // still a double variant for the Double vector, but an integer variant for the Single vector.
    EXPECT_EQ(d.getsum(1, 0).kind(), tvariantkind::double_);
    EXPECT_EQ(d.getsum(1, 0).asdouble(), 3.5);
    EXPECT_EQ(d.getsum(2, 2).kind(), tvariantkind::double_);
    EXPECT_EQ(d.getsum(2, 2).asdouble(), 0);
    EXPECT_EQ(s.getsum(1, 0).asdouble(), 3.5);
    EXPECT_EQ(s.getsum(2, 2).kind(), tvariantkind::integer);
}

TEST(Realvectors, NumericConversions) {
    tsvec s;
    set(s, {2.5, 3.5, -2.5, 1E38, 0.6});
    // iget rounds halves to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while 0.6 gives
    // 1; a missing cell gives 0.
    EXPECT_EQ(s.iget(1), 2);
    EXPECT_EQ(s.iget(2), 4);
    EXPECT_EQ(s.iget(3), -2);
    EXPECT_EQ(s.iget(4), 0);  // missing
    EXPECT_EQ(s.iget(5), 1);
    s.iput(1, 7);
    EXPECT_EQ(s.fget(1), 7);
    // setvalue rounds 0.1 to the nearest float, so fget and getvalue return that float widened
    // rather than 0.1 itself.
    s.setvalue(1, 0.1);
    EXPECT_EQ(s.fget(1), static_cast<long double>(0.1F));
    EXPECT_EQ(s.getvalue(1), static_cast<double>(0.1F));
    EXPECT_EQ(s.vget(1).kind(), tvariantkind::single);

    tdvec d;
    d.allocsize(2, true);
    // vput converts the text 2.5 to 2.5 and a true variant to 1; text that does not convert
    // throws.
    d.vput(1, tvariant("2.5"));
    d.vput(2, tvariant(true));
    EXPECT_EQ(realsof(d), (reals{2.5, 1}));
    EXPECT_THROW(d.vput(1, tvariant("abc")), std::runtime_error);
    EXPECT_EQ(d.vget(1).kind(), tvariantkind::double_);

    tbvec b;
    b.allocsize(4, true);
    // The Boolean puts store true for 0.5, 2 and the text True, and false for -1. iget then
    // returns 1 for a true cell, and an integer 0 stores false.
    b.fput(1, 0.5);
    b.fput(2, -1);
    b.iput(3, 2);
    b.vput(4, tvariant("True"));
    EXPECT_EQ(realsof(b), (reals{1, 0, 1, 1}));
    EXPECT_EQ(b.iget(3), 1);
    EXPECT_EQ(b.vget(1).kind(), tvariantkind::boolean);
    b.vput(4, tvariant(int32_t{0}));
    EXPECT_FALSE(b.getvalue(4));
    EXPECT_THROW(b.vput(4, tvariant("maybe")), std::runtime_error);
}

TEST(Realvectors, LookupConvertsToTheCellType) {
    tsvec s;
    set(s, {0.5, 0.1, 0.1});
    // lookup returns the first match, 2 even though position 3 also holds 0.1. It returns 0 when
    // nothing matches or the variant does not convert.
    EXPECT_EQ(s.lookup(tvariant(0.1)), 2);  // the Double 0.1 as a Single
    EXPECT_EQ(s.lookup(tvariant("0.5")), 1);
    EXPECT_EQ(s.lookup(tvariant("abc")), 0);
    EXPECT_EQ(s.lookup(tvariant(7)), 0);
    // appendifnew returns the existing position of 0.5 and appends 9 at position 4.
    EXPECT_EQ(s.appendifnew(tvariant(0.5)), 1);
    EXPECT_EQ(s.appendifnew(tvariant(9)), 4);

    tdvec d;
    set(d, {0.5, 0.1});
    EXPECT_EQ(d.lookup(tvariant(0.1F)), 0);  // a Single 0.1 is not the Double 0.1

    tbvec b;
    set(b, {0, 1});
    // Boolean lookup converts true and the integer 0 before matching; the text x does not convert,
    // so the result is 0.
    EXPECT_EQ(b.lookup(tvariant(true)), 2);
    EXPECT_EQ(b.lookup(tvariant(int32_t{0})), 1);
    EXPECT_EQ(b.lookup(tvariant("x")), 0);
}

TEST(Realvectors, CopyFormsOfEachMember) {
    tivec source;
    source.allocsize(5, true);
    source.setvalue(1, 3);
    source.setvalue(2, -1);
    source.n = 3;

    // The Single, Extended and Boolean vectors size to the source's allocn.
    tsvec s;
    // The source has 5 cells and n 3, so the Single vector gets allocn 5 and the three values 3,
    // -1, 0.
    EXPECT_TRUE(s.copy(source));
    EXPECT_EQ(s.allocn(), 5);
    EXPECT_EQ(realsof(s), (reals{3, -1, 0}));
    tbvec b;
    EXPECT_TRUE(b.copy(source));
    EXPECT_EQ(b.allocn(), 5);
    EXPECT_EQ(realsof(b), (reals{1, 1, 0}));  // iget not 0

    // The Double vector sizes to the source's length.
    tdvec d;
    EXPECT_TRUE(d.copy(source));
    EXPECT_EQ(d.allocn(), 3);
    EXPECT_EQ(realsof(d), (reals{3, -1, 0}));
    tdvec d2;
    EXPECT_TRUE(d2.copy(d));  // one block
    EXPECT_EQ(realsof(d2), (reals{3, -1, 0}));
    // An empty Single source makes the copy fail and leaves d2 as it was.
    EXPECT_FALSE(d2.copy(tsvec()));
    EXPECT_EQ(realsof(d2), (reals{3, -1, 0}));
    // With the cap at 8, the allocation for the copy fails and copy returns false.
    allocationcap = 8;
    EXPECT_FALSE(d2.copy(source));
}

TEST(Realvectors, ExtendedCopyKeepsAllEightyBits) {
    tevec e;
    e.allocsize(3, true);
    e.setvalue(1, 1.0L / 3);
    e.setvalue(2, 2);
    e.setvalue(3, -1E-30L);
    tevec copy;
    // Copy keeps the full long double: 1/3 equals the long double quotient and differs from the
    // double one.
    EXPECT_TRUE(copy.copy(e));
    EXPECT_EQ(copy.n, 3);
    EXPECT_EQ(copy.fget(1), 1.0L / 3);
    EXPECT_NE(copy.fget(1), static_cast<long double>(1.0 / 3));
    EXPECT_EQ(copy.getvalue(2), 2);
    EXPECT_EQ(copy.getvalue(3), -1E-30L);
}

TEST(Realvectors, CopyvalsFromOtherVectorsGoesThroughTheirValues) {
    tstrvec texts;
    texts.appendstr("2.5");
    texts.appendstr("-1");
    tdvec d;
    // copy from a string vector converts each text to a number; copyvals throws once a text, here
    // x, does not convert.
    EXPECT_TRUE(d.copy(texts));
    EXPECT_EQ(realsof(d), (reals{2.5, -1}));
    texts.setvalue(1, "x");
    EXPECT_THROW(d.copyvals(texts), std::runtime_error);
}

// ---- Operations of one member ----

TEST(Realvectors, PositivizeFlipsMostlyNegativeVectors) {
    struct row {
        reals before, after;
    };
    // The cells are flipped only when more than half are negative. Two of three flips, one of two
    // and two of four do not, a lone negative flips, and an empty vector stays empty.
    const std::vector<row> rows = {
        {{-1, -2, 3}, {1, 2, -3}},
        {{-1, 2}, {-1, 2}},
        {{-1, -2, 3, 4}, {-1, -2, 3, 4}},
        {{-1}, {1}},
        {{}, {}},
    };
    for (const row& r : rows) {
        tdvec d;
        d.allocsize(static_cast<int32_t>(r.before.size()), true);
        for (std::size_t k = 0; k < r.before.size(); ++k)
            d.setvalue(static_cast<int32_t>(k + 1), static_cast<double>(r.before[k]));
        d.positivize();
        EXPECT_EQ(realsof(d), r.after);
    }
}

TEST(Realvectors, SingleScalingSkipsMissingCells) {
    tsvec s;
    set(s, {1E38, 2, 4});
    // max1 divides the present cells by the largest, 4, giving 0.5 and 1, and leaves the missing
    // cell alone.
    s.max1();
    EXPECT_EQ(realsof(s), (reals{1E38F, 0.5, 1}));

    set(s, {-2, -4, 1E38});
    // Here the largest present value is -2.
    s.max1();  // largest not positive: nothing
    EXPECT_EQ(realsof(s), (reals{-2, -4, 1E38F}));

    set(s, {3, 1E38, 4});
    // normalize(10) scales the present cells to a Euclidean length of 10. 3 and 4 have length 5,
    // so each is doubled to 6 and 8.
    s.normalize(10);
    EXPECT_EQ(realsof(s), (reals{6, 1E38F, 8}));
    set(s, {0, 1E38});
    // Present cells of length 0 cannot be scaled and stay as they are.
    s.normalize(10);
    EXPECT_EQ(realsof(s), (reals{0, 1E38F}));

    set(s, {-1, -2, 3});
    // Two of three cells are negative, which is more than half.
    EXPECT_EQ(s.negcount(), 2);
    EXPECT_TRUE(s.mostlynegative());
    set(s, {-1, 2});
    EXPECT_FALSE(s.mostlynegative());
}

TEST(Realvectors, SingleMovefromAndAllocateAndAdd) {
    tsvec source;
    set(source, {1, 2, 3});
    tsvec s;
    s.allocsize(3, true);
    s.n = 2;
    // Count 0 copies this vector's n, 2 cells, so position 3 stays 0; the count 3 then copies it
    // as well.
    s.movefrom(source, 0);  // this vector's n
    EXPECT_EQ(s.fget(1), 1);
    EXPECT_EQ(s.fget(2), 2);
    EXPECT_EQ(s.fget(3), 0);
    s.movefrom(source, 3);
    EXPECT_EQ(s.fget(3), 3);

    tsvec grown;
    // AllocateAndAdd on a vector without cells grows it to 3, sets n to 3 and adds 1.5 to position
    // 3.
    grown.AllocateAndAdd(3, 1.5F);
    EXPECT_EQ(grown.allocn(), 3);
    EXPECT_EQ(grown.n, 3);
    EXPECT_EQ(realsof(grown), (reals{0, 0, 1.5}));
    grown.AllocateAndAdd(3, 1.5F);
    grown.AllocateAndAdd(1, -1);
    // Adds accumulate: position 3 reaches 3, and position 1 receives -1.
    EXPECT_EQ(realsof(grown), (reals{-1, 0, 3}));
    grown.n = 1;
    grown.AllocateAndAdd(2, 5);  // within the cells: n stays
    EXPECT_EQ(grown.n, 1);
    EXPECT_EQ(grown.fget(2), 5);
}

TEST(Realvectors, ExtendedUnitLength) {
    tevec e;
    set(e, {3, 4});
    // 3 and 4 have length 5, so the cells become 3/5 and 4/5.
    e.norm2unitlength();
    EXPECT_EQ(e.fget(1), 3.0L / 5);
    EXPECT_EQ(e.fget(2), 4.0L / 5);
    set(e, {1E-10L, 0});
    e.norm2unitlength();  // too short: kept
    EXPECT_EQ(e.fget(1), 1E-10L);
}

TEST(Realvectors, EdgeListKeepsEndpointsBesideValues) {
    tedgelist ties;
    // allocsize sizes the values and both endpoint vectors, id and jd, together, and sets n.
    EXPECT_TRUE(ties.allocsize(6, true));
    EXPECT_EQ(ties.allocn(), 6);
    EXPECT_EQ(ties.id.allocn(), 6);
    EXPECT_EQ(ties.jd.allocn(), 6);
    EXPECT_EQ(ties.n, 6);
    // clear empties the list but keeps the 6 cells.
    ties.clear();
    EXPECT_EQ(ties.n, 0);
    EXPECT_EQ(ties.allocn(), 6);
    // Each addtie appends the value, with the first endpoint in id and the second in jd at the
    // same position.
    ties.addtie(1, 2, 0.5F);
    ties.addtie(2, 3, 1.5F);
    ties.addtie(4, 1, 2);
    EXPECT_EQ(ties.n, 3);
    EXPECT_EQ(realsof(ties), (reals{0.5, 1.5, 2}));
    EXPECT_EQ(ties.id.getvalue(3), 4);
    EXPECT_EQ(ties.jd.getvalue(3), 1);
    // Values keep the Single text form of three decimals.
    EXPECT_EQ(ties.sget(2), "1.500");

    // dealloc releases all three vectors and resets n.
    ties.dealloc();
    EXPECT_EQ(ties.allocn(), -1);
    EXPECT_EQ(ties.id.allocn(), -1);
    EXPECT_EQ(ties.jd.allocn(), -1);
    EXPECT_EQ(ties.n, 0);
}

// ---- Reading cell files ----

// A 3 x 4 Single block holding 11..34 (row r, column c: 10r + c).
bytes singleblock() {
    // Cells are appended row by row, so the cell at row r, column c is float number (r-1)*4 + c.
    bytes all;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) all = cat({all, f32(static_cast<float>(10 * r + c))});
    return all;
}

TEST(Realvectors, DoubleVectorLoadsThroughSingleCells) {
    cellfixture fixture;
    ufile& f = fixture.open(singleblock(), singledt);
    tdvec d;
    // loadcol reads column 3 of a 4-column block over 3 rows: 13, 23, 33. The Double vector reads
    // the Single cells and widens them.
    EXPECT_TRUE(d.loadcol(f, 3, 4, 3));
    EXPECT_EQ(realsof(d), (reals{13, 23, 33}));
    tdvec row;
    row.allocsize(10, true);
    row.n = 0;
    errorcode = 1;
    // The vector already has 10 cells and n 0; loadrow reads the 4 cells of row 2 and sets n to 4.
    EXPECT_TRUE(row.loadrow(f, 2, 4));
    EXPECT_EQ(realsof(row), (reals{21, 22, 23, 24}));

    tsvec s;
    EXPECT_TRUE(s.loadcol(f, 3, 4, 3));
    EXPECT_EQ(realsof(s), (reals{13, 23, 33}));
    tevec e;
    // The Extended vector loads row 3 of the same Single block.
    EXPECT_TRUE(e.loadrow(f, 3, 4));
    EXPECT_EQ(realsof(e), (reals{31, 32, 33, 34}));
}

TEST(Realvectors, ShortFileFailsTheLoad) {
    cellfixture fixture;
    ufile& f = fixture.open(cat({f32(1), f32(2)}), singledt);
    tdvec d;
    // Row 1 of width 4 needs four floats but the file holds two, so the load fails and errorcode
    // is 1.
    EXPECT_FALSE(d.loadrow(f, 1, 4));
    EXPECT_EQ(errorcode, 1);
}

TEST(Realvectors, BooleanVectorReadsNormalisedBytes) {
    cellfixture fixture;
    // The byte 2 is read back as 1 in the Boolean vector.
    ufile& f = fixture.open(bytes{0, 2, 1}, booleandt);
    tbvec b;
    EXPECT_TRUE(b.loadrow(f, 1, 3));
    EXPECT_EQ(b.n, 3);
    EXPECT_EQ(b.cell[1], 0);
    EXPECT_EQ(b.cell[2], 1);
    EXPECT_EQ(b.cell[3], 1);
    EXPECT_EQ(b.sget(2), "True");
}

}  // namespace
}  // namespace gravlin
