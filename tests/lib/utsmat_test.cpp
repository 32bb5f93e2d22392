/*
 * Unit tests pinning the behaviour of the Single-cell matrix class tsmat. They cover allocation,
 * cell access, missing-cell handling, sorts, copies and transposes, statistics, binary data files
 * and text listings. Most tests fill a matrix through the local setrows helper and compare rowsof
 * snapshots, both of which use the class's 1-based row and column indices. The tests share global
 * state: errorcode, allocationcap and the scripted message record. Tests that change allocationcap
 * restore it so later tests still allocate.
 */
#include "lib/utsmat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/utextio.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utsmat3.h"
#include "lib/utstrvec.h"
#include "support/scriptedmessages.h"
#include "testmatrix.h"
#include "texttesting.h"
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
using testing::labelsof;
using testing::setints;
using testing::setlabels;
using testing::testmat;
using testing::testmessages;
using rows = std::vector<std::vector<float>>;
using texts = std::vector<std::string>;

// Sizes m to the rows given (dimensions set) and stores them.
void setrows(tsmat& m, std::initializer_list<std::initializer_list<float>> values) {
    // An empty list gives a 0 x 0 matrix. Every row takes the first row's width, so a shorter row
    // leaves its trailing cells at the zero that allocsize fills in.
    const auto width = values.size() == 0 ? 0 : values.begin()->size();
    ASSERT_TRUE(m.allocsize(static_cast<int32_t>(values.size()), static_cast<int32_t>(width)));
    int32_t i = 0;
    for (const auto& row : values) {
        // Incremented before use, so the first row goes to index 1; row 0 is never written.
        ++i;
        int32_t j = 0;
        // Columns are also 1-based, so column 0 stays untouched.
        for (float x : row) m.setvalue(i, ++j, x);
    }
}

// Cells 1..nr x 1..nc row by row.
rows rowsof(const tsmat& m) {
    rows all;
    // Only the used area 1..nr x 1..nc is read, never the spare capacity or row and column 0.
    for (int32_t i = 1; i <= m.nr; ++i) {
        all.emplace_back();
        for (int32_t j = 1; j <= m.nc; ++j) all.back().push_back(m.getvalue(i, j));
    }
    return all;
}

// The cell code the tests use for a missing value; name lookups that fail read back as 1e38 too.
constexpr float missing = 1e38f;

// ---- Creation and allocation ----

TEST(Tsmat, NewMatrixIsAnEmptySingleMatrix) {
    tsmat m;
    EXPECT_EQ(m.dt, singledt);
    EXPECT_EQ(m.mt, mt_unknown);
    EXPECT_EQ(m.nr, 0);
    EXPECT_EQ(m.nc, 0);
    EXPECT_EQ(m.nm, 1);
    // The default missing variant is the double 1e37, which is not the 1e38 cell code used by the
    // cell tests.
    EXPECT_TRUE(m.vmissing == tvariant(1e37));
    EXPECT_EQ(m.vmissing.kind(), tvariantkind::double_);
    EXPECT_FALSE(m.hasval());
    EXPECT_EQ(m.mptr(), nullptr);
}

TEST(Tsmat, AllocateSizesZeroFillsAndKeepsOnRealloc) {
    tsmat m;
    // Preset to a nonzero value so the check below shows that a successful allocsize resets
    // errorcode to 0.
    errorcode = 5;
    ASSERT_TRUE(m.allocsize(2, 3));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.allocnc, 3);
    EXPECT_EQ(m.allocnm, 1);
    EXPECT_EQ(rowsof(m), (rows{{0, 0, 0}, {0, 0, 0}}));
    // Cell rows are indexed from 1. Each row holds allocnc + 1 slots, so with 3 columns the row
    // size is 4, including column 0.
    EXPECT_TRUE(m.cell[0].empty());  // row 0 is never made
    EXPECT_EQ(m.cell[1].size(), 4u);
    EXPECT_NE(m.mptr(), nullptr);
    m.setvalue(1, 1, 7);
    m.setvalue(2, 3, 8);
    // reallocsize keeps each existing value at its (i, j) and zero-fills the new cells, while
    // alloc below clears everything.
    ASSERT_TRUE(m.reallocsize(3, 4));
    EXPECT_EQ(rowsof(m), (rows{{7, 0, 0, 0}, {0, 0, 8, 0}, {0, 0, 0, 0}}));
    ASSERT_TRUE(m.alloc(3, 4));
    EXPECT_EQ(m.getvalue(1, 1), 0);
}

TEST(Tsmat, AllocateonlyLeavesDimensionsAndStatusAlone) {
    tsmat m;
    setrows(m, {{1, 2}});
    errorcode = 4;
    // allocateonly only grows capacity: nr, nc, errorcode and the stored cells stay as they were.
    ASSERT_TRUE(m.allocateonly(3, 5));
    EXPECT_EQ(errorcode, 4);
    EXPECT_EQ(m.nr, 1);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(m.allocnr, 3);
    EXPECT_EQ(m.allocnc, 5);
    EXPECT_EQ(m.getvalue(1, 2), 2);
}

TEST(Tsmat, RefusedAllocationFreesTheCells) {
    tsmat m;
    setrows(m, {{1, 2}});
    // A cap of 64 refuses a 100 x 100 request. The failure sets errorcode to 1 and frees even the
    // existing cells. Restoring INT64_MAX keeps later tests from failing their allocations.
    allocationcap = 64;
    EXPECT_FALSE(m.allocsize(100, 100));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_EQ(m.allocnc, 0);
    EXPECT_FALSE(m.hasval());
    EXPECT_FALSE(m.allocateonly(100, 100));
    EXPECT_EQ(m.allocnr, 0);
    allocationcap = INT64_MAX;
    EXPECT_TRUE(testmessages().record.empty());
}

// ---- Cell access ----

TEST(Tsmat, CellAccessFamily) {
    tsmat m;
    setrows(m, {{2, 2.5f, missing, 3.5f}});
    // Reading through the base reference checks that the virtual accessors reach the Single cells.
    const tmat& base = m;
    EXPECT_EQ(base.fget(1, 2), 2.5L);
    EXPECT_EQ(base.sget(1, 1), "2");
    // Whole values format without decimals, others with three decimals, and a missing cell gives
    // an empty string.
    EXPECT_EQ(base.sget(1, 2), "2.500");
    EXPECT_EQ(base.sget(1, 3), "");
    // iget maps a missing cell to INT32_MAX. Halves round to even, so 2.5 gives 2 while 3.5 gives
    // 4.
    EXPECT_EQ(base.iget(1, 3), 2147483647);
    EXPECT_EQ(base.iget(1, 2), 2);  // halves to even
    EXPECT_EQ(base.iget(1, 4), 4);
    // vget yields a single-kind variant, and it still equals the double 2.5 because 2.5 is exact
    // in both types.
    EXPECT_EQ(base.vget(1, 2).kind(), tvariantkind::single);
    EXPECT_TRUE(base.vget(1, 2) == tvariant(2.5));
    m.fput(1, 1, 0.1L);
    EXPECT_EQ(m.getvalue(1, 1), 0.1f);
    m.iput(1, 1, -4);
    EXPECT_EQ(m.getvalue(1, 1), -4);
    // A string variant is parsed into the cell. Text that is not a number makes vput throw.
    m.vput(1, 1, tvariant("1.5"));
    EXPECT_EQ(m.getvalue(1, 1), 1.5f);
    EXPECT_THROW(m.vput(1, 1, tvariant("abc")), std::runtime_error);
}

TEST(Tsmat, SingleNearestTo1e37IsPresentWhileNafillIsMissing) {
    tsmat m;
    setrows(m, {{0, 0}, {0, 0}});
    // 1e37L narrows to the float nearest 1e37, which is not the 1e38 cell code, so the cell stays
    // present even though vmissing holds 1e37.
    m.fput(1, 2, 1e37L);
    EXPECT_FALSE(m.isna(1, 2));
    EXPECT_TRUE(m.isvalid(1, 2));
    // nafill(false) marks every off-diagonal cell missing and leaves the diagonal; nafill(true)
    // covers the diagonal as well.
    m.nafill(false);
    EXPECT_TRUE(m.isna(1, 2));
    EXPECT_TRUE(m.isna(2, 1));
    EXPECT_FALSE(m.isna(1, 1));  // the diagonal only with diagok
    m.nafill(true);
    EXPECT_TRUE(m.isna(1, 1));
    EXPECT_EQ(m.getvalue(1, 1), missing);
}

TEST(Tsmat, AccumulatorsTreatMissingCells) {
    tsmat m;
    setrows(m, {{1, missing}});
    // Adding to a missing cell replaces it instead of adding: 1 + 2 gives 3, but missing + 2 gives
    // 2.
    m.faddtona(1, 1, 2);
    m.faddtona(1, 2, 2);
    EXPECT_EQ(rowsof(m), (rows{{3, 2}}));
    m.setvalue(1, 2, missing);
    // The variant form works the same way: 3 + 4 = 7, and the missing cell becomes 0.5.
    m.vaddtona(1, 1, tvariant(int32_t{4}));
    m.vaddtona(1, 2, tvariant(0.5));
    EXPECT_EQ(rowsof(m), (rows{{7, 0.5f}}));
    // faddto and iaddto add plainly: 7 + 0.25 = 7.25 and 0.5 + 3 = 3.5.
    m.faddto(1, 1, 0.25L);
    m.iaddto(1, 2, 3);
    EXPECT_EQ(rowsof(m), (rows{{7.25f, 3.5f}}));
    // The destination comes first: (1,1) takes the 3.5 held in (1,2).
    m.copycell(1, 1, 1, 2);
    EXPECT_EQ(m.getvalue(1, 1), 3.5f);
}

TEST(Tsmat, ZerofillClearsColumnZeroAndTheDiagonal) {
    tsmat m;
    setrows(m, {{5, 6}, {7, 8}});
    // Writes column 0 directly, which the 1-based accessors never touch.
    m.cell[1][0] = 9;
    // Even with false, the diagonal cells 5 and 8 are cleared along with the off-diagonal cells
    // and column 0.
    m.zerofill(false);
    EXPECT_EQ(rowsof(m), (rows{{0, 0}, {0, 0}}));
    EXPECT_EQ(m.cell[1][0], 0);
}

TEST(Tsmat, SameasIstieAndSwapcellsOfTheSingleMatrix) {
    tsmat m;
    setrows(m, {{1, 1.00001f, missing}});
    const tmat& base = m;
    // Through the Single matrix the cells agree within 1e-4; through the base slot the variants
    // must be equal.
    EXPECT_TRUE(m.sameas(1, 1, 1, 2));
    EXPECT_FALSE(base.sameas(1, 1, 1, 2));
    struct tiecase {
        int32_t op;
        float cut;
        bool tie;
    };
    // Expected istie result of each operator code for the cell value 1 against the cut shown.
    for (const tiecase& c : {tiecase{0, 1, false}, tiecase{1, 1, true}, tiecase{2, 0.99995f, true},
                             tiecase{3, 1, true}, tiecase{4, 1, false}, tiecase{5, 0.9f, true},
                             tiecase{6, 0, false}}) {
        EXPECT_EQ(m.istie(1, 1, c.op, c.cut), c.tie) << c.op;
    }
    // A missing cell gives false.
    EXPECT_FALSE(m.istie(1, 3, 0, 0));  // missing
    // Swapping moves the missing code like any other value.
    m.swapcells(1, 1, 1, 3);
    EXPECT_EQ(rowsof(m), (rows{{missing, 1.00001f, 1}}));
}

// ---- Access by name ----

TEST(Tsmat, AccessByNameIsCaseSensitive) {
    tsmat m;
    setrows(m, {{1, 2}, {3, 4}});
    setlabels(m.rdvn, {"r1", "r2"});
    setlabels(m.cdvn, {"a", "b"});
    // getvbcn takes a row number and a column label. The wrong-case label "B" misses and reads
    // 1e38, as does row 0.
    EXPECT_EQ(m.getvbcn(2, "b"), 4);
    EXPECT_EQ(m.getvbcn(2, "B"), 1e38L);
    EXPECT_EQ(m.getvbrn("r2", 1), 3);
    EXPECT_EQ(m.getvbcn(0, "a"), 1e38L);
    m.setvbcn(1, "b", 9);
    m.setvbrn("r2", 2, 8);
    // Row 0 and the wrong-case label "R1" match nothing, so these two calls store nothing.
    m.setvbcn(0, "a", 7);
    m.setvbrn("R1", 1, 7);
    EXPECT_EQ(rowsof(m), (rows{{1, 9}, {3, 8}}));
    EXPECT_EQ(m.findcol("b"), 2);
    EXPECT_EQ(m.findcol("B"), 0);
}

TEST(Tsmat, NameAccessOutsideTheRowsReadsMissingAndStoresNothing) {
    tsmat m;
    setrows(m, {{1, 2}, {3, 4}});
    // Three row labels for two rows, so "r3" is found but lies outside the rows.
    setlabels(m.rdvn, {"r1", "r2", "r3"});  // one label more than rows
    setlabels(m.cdvn, {"a", "b"});
    EXPECT_EQ(m.getvbcn(m.nr + 1, "a"), 1e38L);
    EXPECT_EQ(m.getvbrn("nope", 1), 1e38L);
    EXPECT_EQ(m.getvbrn("r3", 1), 1e38L);
    EXPECT_EQ(m.getvbrn("r1", 3), 1e38L);
    // Row 3, the label "r3" and column 0 are all outside the cells, so none of these stores
    // changes anything.
    m.setvbcn(3, "a", 9);
    m.setvbrn("r3", 1, 9);
    m.setvbrn("r1", 0, 9);
    EXPECT_EQ(rowsof(m), (rows{{1, 2}, {3, 4}}));
}

// ---- Sorts ----

TEST(Tsmat, SortrowsbycolKeepsTheDiminishingIncrementTieOrder) {
    tsmat m;
    setrows(m, {{1, 10}, {2, 20}, {1, 30}, {1, 40}});
    setlabels(m.rdvn, {"a", "b", "c", "d"});
    // Sorts ascending on column 1. Three rows tie at 1, and the order a, d, c shows the tie order
    // of this sort, which the test pins.
    m.sortrowsbycol(1, 'a');
    // A stable sort would give a, c, d, b.
    EXPECT_EQ(labelsof(m.rdvn), (texts{"a", "d", "c", "b"}));
    EXPECT_EQ(rowsof(m), (rows{{1, 10}, {1, 40}, {1, 30}, {2, 20}}));
}

TEST(Tsmat, SortrowsbycolDescendsForAnyDirectionButLowerA) {
    // Only lowercase 'a' sorts ascending; 'd', uppercase 'A' and any other character all give
    // descending order.
    for (char dir : {'d', 'A', 'x'}) {
        tsmat m;
        setrows(m, {{1, 10}, {2, 30}, {3, 20}});
        setlabels(m.rdvn, {"p", "q", "r"});
        // Column 2 descending: 30, 20, 10 puts q, r, p first to last, and each row carries its
        // cells.
        m.sortrowsbycol(2, dir);
        EXPECT_EQ(labelsof(m.rdvn), (texts{"q", "r", "p"})) << dir;
        EXPECT_EQ(rowsof(m), (rows{{2, 30}, {3, 20}, {1, 10}})) << dir;
    }
}

TEST(Tsmat, LabelSortsUseByteOrderAndIgnoreTheDirection) {
    tsmat m;
    setrows(m, {{1}, {2}, {3}, {4}});
    // The last label starts with a byte above every ASCII letter.
    setlabels(m.rdvn, {"b", "\xC3\xA9", "B", "a"});
    // Column 0 sorts on the row labels by bytes, ascending even though 'd' is passed. Uppercase
    // "B" comes before "a" and the high-byte label comes last, and each row's cell moves with its
    // label.
    m.sortrowsbycol(0, 'd');
    EXPECT_EQ(labelsof(m.rdvn), (texts{"B", "a", "b", "\xC3\xA9"}));
    EXPECT_EQ(rowsof(m), (rows{{3}, {4}, {1}, {2}}));
    // The rows are already in byte order, and 'd' does not reverse them.
    m.sortrowsbylabel('d');
    EXPECT_EQ(rowsof(m), (rows{{3}, {4}, {1}, {2}}));
}

TEST(Tsmat, SortcolsbylabelMovesEachColumnWithItsLabel) {
    tsmat m;
    setrows(m, {{1, 2, 3}, {4, 5, 6}});
    setlabels(m.cdvn, {"b", "a", "c"});
    // Ascending despite 'd': a, b, c, with each column's cells moving along, so 2 and 5 lead.
    m.sortcolsbylabel('d');
    EXPECT_EQ(labelsof(m.cdvn), (texts{"a", "b", "c"}));
    EXPECT_EQ(rowsof(m), (rows{{2, 1, 3}, {5, 4, 6}}));
}

TEST(Tsmat, SortsWithoutLabelsMoveNothing) {
    tsmat m;
    setrows(m, {{3, 1}, {2, 1}});
    // With no labels there is nothing to order by, so neither call moves a row or a column.
    m.sortrowsbylabel('a');
    m.sortcolsbylabel('a');
    EXPECT_EQ(rowsof(m), (rows{{3, 1}, {2, 1}}));
}

TEST(Tsmat, SortrowsbyattributeLeavesTheKeysUnchanged) {
    tsmat m;
    setrows(m, {{10}, {20}, {30}, {40}});
    setlabels(m.rdvn, {"a", "b", "c", "d"});
    tsvec v;
    // Keys 1, 2, 1, 1: only row b carries 2.
    v.allocsize(4, true);
    for (int32_t i = 1; i <= 4; ++i) v.fput(i, i == 2 ? 2 : 1);
    // Row b, keyed 2, ends last and the tied rows come out a, d, c. The key vector itself is not
    // reordered, as the checks below show.
    m.sortrowsbyattribute(v, 'd');
    EXPECT_EQ(labelsof(m.rdvn), (texts{"a", "d", "c", "b"}));
    EXPECT_EQ(rowsof(m), (rows{{10}, {40}, {30}, {20}}));
    EXPECT_EQ(v.fget(2), 2);
    EXPECT_EQ(v.fget(4), 1);
}

TEST(Tsmat, SwaprowsLeavesTheLabels) {
    tsmat m;
    setrows(m, {{1, 2}, {3, 4}});
    setlabels(m.rdvn, {"a", "b"});
    tmat& base = m;
    // swaprows exchanges the cell rows only; the labels stay where they were and no message is
    // recorded.
    base.swaprows(1, 2);
    EXPECT_EQ(rowsof(m), (rows{{3, 4}, {1, 2}}));
    EXPECT_EQ(labelsof(m.rdvn), (texts{"a", "b"}));
    EXPECT_TRUE(testmessages().record.empty());
}

// ---- Copies and shape ----

// A Single-cell matrix of another class whose cell array holds its first level while its cell
// access reads the current level, as a three-way matrix's does.
class twolevelmat : public testmat {
public:
    // Cells of the second level, read whenever currentmat is 2.
    testmat level2;
    using testmat::vget;
    // Level 1 comes from the inherited cells and level 2 from level2, so a copy that reads the
    // cell array directly would see only level 1.
    tvariant vget(int32_t i, int32_t j) const override {
        return currentmat == 2 ? level2.vget(i, j) : testmat::vget(i, j);
    }
    long double fget(int32_t i, int32_t j) const override {
        return currentmat == 2 ? level2.fget(i, j) : testmat::fget(i, j);
    }
};

TEST(Tsmat, CopyvalTakesAnotherClassThroughItsCellAccess) {
    twolevelmat m;
    m.setrows({{1, 2}, {3, 4}});
    m.level2.setrows({{5, 6}, {7, 8}});
    m.currentmat = 2;
    tsmat s;
    // copyval reads through the virtual accessors, so it receives the level selected by
    // currentmat.
    ASSERT_TRUE(s.copyval(m));
    EXPECT_EQ(rowsof(s), (rows{{5, 6}, {7, 8}}));
    m.currentmat = 1;
    ASSERT_TRUE(s.copyval(m));
    EXPECT_EQ(rowsof(s), (rows{{1, 2}, {3, 4}}));
}

TEST(Tsmat, CopyOfAThreeWayMatrixGivesItsCurrentLevel) {
    tsmat3 m;
    ASSERT_TRUE(m.allocsize(2, 2, 2));
    for (int32_t k = 1; k <= 2; ++k)
        for (int32_t i = 1; i <= 2; ++i)
            for (int32_t j = 1; j <= 2; ++j) m.vput(k, i, j, tvariant(10.0f * k + 2 * i + j));
    m.currentmat = 2;
    tsmat s;
    ASSERT_TRUE(s.copy(m));
    EXPECT_EQ(rowsof(s), (rows{{23, 24}, {25, 26}}));
}

TEST(Tsmat, CopyvalBetweenSingleMatrices) {
    tsmat a;
    setrows(a, {{1, missing, 3}});
    tsmat b;
    setrows(b, {{9}, {9}, {9}});
    // The target is resized from 3 x 1 to 1 x 3, and the missing cell is copied as is.
    ASSERT_TRUE(b.copyval(a));
    EXPECT_EQ(b.nr, 1);
    EXPECT_EQ(b.nc, 3);
    EXPECT_EQ(rowsof(b), (rows{{1, missing, 3}}));
    tsmat c;
    ASSERT_TRUE(c.copyvalues(a));
    EXPECT_EQ(rowsof(c), rowsof(a));
}

TEST(Tsmat, CopyvaldslFillsTheSourceListsAndCopiesTheSelection) {
    tsmat m;
    setrows(m, {{11, 12}, {21, 22}, {31, 32}});
    // Row list {3, 1} and column list {2} select cells (3,2) and (1,2), giving 32 then 12 in list
    // order.
    setints(m.rdsl, {3, 1});
    setints(m.cdsl, {2});
    tsmat s;
    ASSERT_TRUE(s.copyvaldsl(m));
    EXPECT_EQ(s.nr, 2);
    EXPECT_EQ(s.nc, 1);
    EXPECT_EQ(rowsof(s), (rows{{32}, {12}}));
    tsmat all;
    setrows(all, {{1, 2}});
    tsmat t;
    // The source has empty selection lists, so copyvaldsl fills them with every index: rows {1}
    // and columns {1, 2}.
    ASSERT_TRUE(t.copyvaldsl(all));
    EXPECT_EQ(intsof(all.rdsl), (std::vector<int32_t>{1}));
    EXPECT_EQ(intsof(all.cdsl), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(rowsof(t), (rows{{1, 2}}));
}

TEST(Tsmat, CopyvaltransposedSizesOnlyWhenTooSmall) {
    tsmat m;
    setrows(m, {{1, 2, 3}, {4, 5, 6}});
    tsmat t;
    // An empty target is sized to the transposed shape, 3 x 2.
    ASSERT_TRUE(t.copyvaltransposed(m));
    EXPECT_EQ(t.nr, 3);
    EXPECT_EQ(t.nc, 2);
    EXPECT_EQ(rowsof(t), (rows{{1, 4}, {2, 5}, {3, 6}}));
    tsmat big;
    setrows(big, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // setn(1) leaves nr at 1. The 3 x 3 cells already fit, so copyvaltransposed writes them
    // without resizing.
    big.setn(1);
    ASSERT_TRUE(big.copyvaltransposed(m));
    EXPECT_EQ(big.nr, 1);  // the dimensions are left to the definition copy
    EXPECT_EQ(big.getvalue(3, 2), 6);
}

TEST(Tsmat, TransposeofTakesTheTransposedDefinitionAndTitle) {
    tsmat t;
    setrows(t, {{1, 2, 3}, {4, 5, 6}});
    t.title = "T";
    setlabels(t.rdvn, {"a", "b"});
    setlabels(t.cdvn, {"x", "y", "z"});
    setints(t.rdsl, {2});
    tsmat m;
    setlabels(m.rdvn, {"old"});
    setints(m.cdsl, {1, 1});
    // transposeof swaps the labels and selection lists along with the cells. t's row list {2}
    // becomes m's column list, and t's empty column list clears m's old row list.
    ASSERT_TRUE(m.transposeof(t));
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(rowsof(m), (rows{{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(labelsof(m.rdvn), (texts{"x", "y", "z"}));
    EXPECT_EQ(labelsof(m.cdvn), (texts{"a", "b"}));
    EXPECT_EQ(m.rdsl.n, 0);
    EXPECT_EQ(intsof(m.cdsl), (std::vector<int32_t>{2}));
    EXPECT_EQ(m.title, "Transpose of T");
    t.title.clear();
    // With an empty source title the new title is just "Transpose".
    ASSERT_TRUE(m.transposeof(t));
    EXPECT_EQ(m.title, "Transpose");
}

TEST(Tsmat, TransposeofItself) {
    tsmat m;
    setrows(m, {{1, 2, 3}});
    setlabels(m.cdvn, {"x", "y", "z"});
    m.title = "T";
    // The source may be the target itself: the 1 x 3 row becomes a 3 x 1 column and the column
    // labels become row labels.
    ASSERT_TRUE(m.transposeof(m));
    EXPECT_EQ(rowsof(m), (rows{{1}, {2}, {3}}));
    EXPECT_EQ(labelsof(m.rdvn), (texts{"x", "y", "z"}));
    EXPECT_EQ(m.title, "Transpose of T");
}

TEST(Tsmat, TransposeKeepsTheTitle) {
    tsmat m;
    setrows(m, {{1, 2, 3}, {4, 5, 6}});
    m.title = "T";
    setlabels(m.rdvn, {"a", "b"});
    setlabels(m.cdvn, {"x", "y", "z"});
    // Unlike transposeof, transpose leaves the title unchanged.
    ASSERT_TRUE(m.transpose());
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(rowsof(m), (rows{{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(labelsof(m.rdvn), (texts{"x", "y", "z"}));
    EXPECT_EQ(labelsof(m.cdvn), (texts{"a", "b"}));
    EXPECT_EQ(m.title, "T");
}

TEST(Tsmat, AppendrowsReadsOnlyTheAppendedMatrixCells) {
    tsmat m;
    setrows(m, {{1, 2, 3}, {4, 5, 6}});
    setlabels(m.rdvn, {"r1", "r2"});
    tsmat x;
    setrows(x, {{7, 8}});
    setlabels(x.rdvn, {"new"});
    // The 1 x 2 row is appended under the 2 x 3 matrix with its label. Its third cell is 0 because
    // x has no column 3.
    ASSERT_TRUE(m.appendrows(x));
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(rowsof(m), (rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}));
    EXPECT_EQ(labelsof(m.rdvn), (texts{"r1", "r2", "new"}));
    tsmat wide;
    setrows(wide, {{1, 2, 3, 4}});
    // A wider source is cut to the existing 3 columns; nc stays 3.
    ASSERT_TRUE(m.appendrows(wide));
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(rowsof(m).back(), (std::vector<float>{1, 2, 3}));
}

TEST(Tsmat, AddReadsOnlyTheCellsTheOtherMatrixHas) {
    tsmat m;
    setrows(m, {{1, 1}, {1, 1}});
    tsmat x;
    setrows(x, {{5}});
    // Only (1,1) exists in x, so only that cell changes: 1 + 5 = 6.
    m.add(x);
    EXPECT_EQ(rowsof(m), (rows{{6, 1}, {1, 1}}));
    tsmat y;
    setrows(y, {{1, missing}, {2, 3}});
    // Where y is missing the sum becomes missing. The other cells add: 6 + 1 = 7, 1 + 2 = 3 and 1
    // + 3 = 4.
    m.add(y);
    EXPECT_EQ(rowsof(m), (rows{{7, missing}, {3, 4}}));
}

TEST(Tsmat, CopycoltoarrayofsingleFillsTheCallersArray) {
    tsmat m;
    setrows(m, {{1, 2}, {3, 4}});
    // The array is indexed from 1 like the matrix, so slot 0 keeps -1 and slots 1 and 2 get column
    // 2's values.
    arrayofsingle arr(3, -1);
    m.copycoltoarrayofsingle(arr, 2);
    EXPECT_EQ(arr, (arrayofsingle{-1, 2, 4}));
}

// ---- Statistics and transformations ----

TEST(Tsmat, SumsAddMissingCellsAndMarginalsSkipTheDiagonal) {
    tsmat m;
    setrows(m, {{1, 2}, {3, missing}});
    // colsum adds the missing code as a number, so column 2 sums to more than 1e37.
    EXPECT_EQ(m.rowsum(1, false), 3);
    EXPECT_GT(m.colsum(2, false), 1e37L);  // missing cells are added
    tdvec r;
    tdvec c;
    r.n = 7;
    // A square matrix with false skips the diagonal: row 1 gives 2, row 2 gives 3, column 1 gives
    // 3 and column 2 gives 2.
    ASSERT_TRUE(m.getmarginals(r, c, false));
    EXPECT_EQ(r.n, 7);  // lengths are the caller's
    EXPECT_EQ(r.fget(1), 2);
    EXPECT_EQ(r.fget(2), 3);
    EXPECT_EQ(c.fget(1), 3);
    EXPECT_EQ(c.fget(2), 2);
    // With true the diagonal counts: row 1 is 1 + 2 = 3, and row 2 takes in the missing code.
    ASSERT_TRUE(m.getmarginals(r, c, true));
    EXPECT_EQ(r.fget(1), 3);
    EXPECT_GT(r.fget(2), 1e37L);
    tsmat wide;
    setrows(wide, {{1, 2, 3}});
    // On a non-square matrix every cell counts: row 1 is 1 + 2 + 3 = 6.
    ASSERT_TRUE(wide.getmarginals(r, c, false));  // not square: every cell
    EXPECT_EQ(r.fget(1), 6);
    EXPECT_EQ(c.fget(1), 1);
}

TEST(Tsmat, IsValuedLooksForValuesOtherThanZeroAndOne) {
    struct valuedcase {
        float offdiagonal;
        float diagonal;
        bool diagok;
        bool valued;
    };
    // Each case puts its diagonal value at (1,1) and its off-diagonal value at (1,2). Within
    // tolerance, 1.00001 counts as 1. A diagonal 2 matters only when diagok is true, and a missing
    // cell is not a value.
    for (const valuedcase& c :
         {valuedcase{1, 0, false, false}, valuedcase{0.5f, 0, false, true},
          valuedcase{1.00001f, 1, false, false}, valuedcase{1, 2, false, false},
          valuedcase{1, 2, true, true}, valuedcase{missing, 0, false, false}}) {
        tsmat m;
        setrows(m, {{c.diagonal, c.offdiagonal}, {0, 0}});
        EXPECT_EQ(m.IsValued(c.diagok), c.valued) << c.offdiagonal << " " << c.diagonal;
    }
}

TEST(Tsmat, WholenumbersAcceptsWholeAndMissingCells) {
    tsmat m;
    // Both 1e37f and the missing code count as whole.
    setrows(m, {{1, -3, 1e37f, missing}});
    EXPECT_TRUE(m.wholenumbers());
    m.setvalue(1, 2, 0.5f);
    EXPECT_FALSE(m.wholenumbers());
}

TEST(Tsmat, NormalisationDividesByTheSumOfTheDividedCells) {
    tsmat m;
    setrows(m, {{2, missing, 6}, {0, 0, 0}});
    // Missing cells are left out of the sum: 2 + 6 = 8 gives 0.25 and 0.75. The all-zero row is
    // left unchanged.
    m.normrows(nullptr, false);
    EXPECT_EQ(rowsof(m), (rows{{0.25f, missing, 0.75f}, {0, 0, 0}}));
    tsmat ones;
    setrows(ones, {{1, 1}, {1, 1}});
    // Without the diagonal each row's divisor is its single off-diagonal 1, so every cell stays 1.
    ones.normrows(nullptr, false);
    EXPECT_EQ(rowsof(ones), (rows{{1, 1}, {1, 1}}));
    // With the diagonal each column sums to 2, so every cell becomes 0.5.
    ones.normcols(nullptr, true);
    EXPECT_EQ(rowsof(ones), (rows{{0.5f, 0.5f}, {0.5f, 0.5f}}));
}

TEST(Tsmat, NormalisationIntoAnotherMatrix) {
    tsmat m;
    setrows(m, {{1, 2}, {3, 0}});
    tsmat y;
    setrows(y, {{9, 9}, {9, 9}});
    // Writes into y and leaves m unchanged. Column 1's off-diagonal sum is 3, so y(2,1) is 1;
    // column 2's is 2, so y(1,2) is 1. y's diagonal keeps its 9s.
    m.normcols(&y, false);
    EXPECT_EQ(rowsof(y), (rows{{9, 1}, {1, 9}}));
    EXPECT_EQ(rowsof(m), (rows{{1, 2}, {3, 0}}));
    tsmat z;
    setrows(z, {{0, 0}, {0, 0}});
    tsmat zeros;
    setrows(zeros, {{0, 5}, {0, 0}});
    // Row 1 sums to 5, giving 0 and 1. Row 2 sums to 0, so its zeros are stored unchanged.
    zeros.normrows(&z, true);
    EXPECT_EQ(rowsof(z), (rows{{0, 1}, {0, 0}}));  // a zero sum stores the cells as they are
}

// ---- Data files ----

class TsmatFile : public testing::textfolder {
protected:
    // Saves through savemat (or savematdsl) into a file of cell type t; returns its bytes.
    std::string save(tsmat& m, datatype t, bool selected = false) {
        // Each call reopens the file for writing, so every save starts from empty content.
        ufile f;
        EXPECT_EQ(f.open(path("m.dat"), 'W'), 0);
        f.dt = t;
        // The call's result is kept in the member result, which the tests check after each save.
        result = selected ? m.savematdsl(f) : m.savemat(f);
        // Read after saving because an unset cell type (nodt) is changed by the writer.
        savedtype = f.dt;
        f.closeufile();
        return readfile(path("m.dat"));
    }
    static std::string text(const bytes& b) { return std::string(b.begin(), b.end()); }

    bool result = false;
    datatype savedtype = nodt;
};

void sample(tsmat& m) {
    // Mixes a missing cell, fractions, halves, a negative value and 300 so that each narrowing
    // rule shows up.
    setrows(m, {{missing, 3.6f, 300}, {-2, 0.5f, 2.5f}});
}

TEST_F(TsmatFile, WritersNarrowThroughRounding) {
    tsmat m;
    sample(m);
    // Byte cells round and wrap: missing gives 0, 3.6 gives 4, 300 gives 300 - 256 = 44, -2 gives
    // 254, and the halves round to even, 0.5 to 0 and 2.5 to 2.
    EXPECT_EQ(save(m, bytedt), text(bytes{0, 4, 44, 254, 0, 2}));
    EXPECT_TRUE(result);
    EXPECT_EQ(save(m, smallintdt), text(cat({i16(0), i16(4), i16(300), i16(-2), i16(0), i16(2)})));
    EXPECT_EQ(save(m, integerdt), text(cat({i32(0), i32(4), i32(300), i32(-2), i32(0), i32(2)})));
    const bytes singles = cat({f32(missing), f32(3.6f), f32(300), f32(-2), f32(0.5f), f32(2.5f)});
    EXPECT_EQ(save(m, singledt), text(singles));
    // With no cell type set, the file is written as singles and its type is set to singledt.
    EXPECT_EQ(save(m, nodt), text(singles));
    EXPECT_EQ(savedtype, singledt);
    // Every cell above 0 is listed, the missing one included.
    EXPECT_EQ(save(m, nodelistdt),
              text(cat({i32(3), i32(1), i32(2), i32(3), i32(2), i32(2), i32(3)})));
    m.setvalue(1, 1, 70000);
    // 70000 wraps in 16 bits to 70000 - 65536 = 4464.
    EXPECT_EQ(save(m, smallintdt).substr(0, 2), text(i16(4464)));
}

TEST_F(TsmatFile, WriterOfAnotherCellTypeWritesNothing) {
    tsmat m;
    sample(m);
    // Label and extended cell types write no bytes, return false and set errorcode to 1.
    EXPECT_EQ(save(m, labeldt), "");
    EXPECT_FALSE(result);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(save(m, extendeddt), "");
    EXPECT_FALSE(result);
    EXPECT_EQ(save(m, labeldt, true), "");
    EXPECT_FALSE(result);
    EXPECT_EQ(errorcode, 1);
}

TEST_F(TsmatFile, SavematdslWritesTheSelectedCellsInListOrder) {
    tsmat m;
    setrows(m, {{0, 0, 0, 1}, {1, 2, 3, 4}});
    setints(m.cdsl, {4, 2});
    setints(m.rdsl, {1});
    // Only column 4 of row 1 is above 0. It is written as 1, its position in the column list {4,
    // 2}, not its column number.
    EXPECT_EQ(save(m, nodelistdt, true), text(cat({i32(1), i32(1)})));
    EXPECT_TRUE(result);
    setints(m.rdsl, {2, 1});
    // Rows 2, 1 by columns 4, 2 give 4, 2 then 1, 0.
    EXPECT_EQ(save(m, bytedt, true), text(bytes{4, 2, 1, 0}));
    m.rdsl.dealloc();
    m.cdsl.dealloc();
    // With the lists emptied, every cell is written and the lists are filled with every index, as
    // in copyvaldsl.
    EXPECT_EQ(save(m, bytedt, true), text(bytes{0, 0, 0, 1, 1, 2, 3, 4}));
    EXPECT_EQ(intsof(m.cdsl), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(TsmatLoad, ReadsEachCellTypeAsValues) {
    struct loadcase {
        datatype t;
        bytes content;
        rows expected;
    };
    unsigned char ext[10];
    // Each case loads over a 2 x 3 matrix of 9s, so every expected cell must be overwritten; the
    // extended case uses 10-byte encodings of 0.1 and -2.5.
    encodeextended(0.1L, ext);
    const bytes tenth(ext, ext + 10);
    encodeextended(-2.5L, ext);
    const bytes minus(ext, ext + 10);
    // INT32_MAX loads as the nearest single, 2147483648. The node list row 1 lists columns 3 and
    // 1, and row 2 has count 0, so it is all zeros.
    const std::vector<loadcase> cases = {
        {bytedt, {0, 4, 255, 1, 2, 3}, {{0, 4, 255}, {1, 2, 3}}},
        {smallintdt,
         cat({i16(-5), i16(300), i16(32767), i16(0), i16(1), i16(-32768)}),
         {{-5, 300, 32767}, {0, 1, -32768}}},
        {singledt,
         cat({f32(missing), f32(3.6f), f32(1e37f), f32(-2), f32(0.5f), f32(2.5f)}),
         {{missing, 3.6f, 1e37f}, {-2, 0.5f, 2.5f}}},
        {integerdt,
         cat({i32(2147483647), i32(-7), i32(0), i32(1), i32(2), i32(3)}),
         {{2147483648.0f, -7, 0}, {1, 2, 3}}},
        {extendeddt,
         cat({tenth, minus, tenth, minus, tenth, minus}),
         {{0.1f, -2.5f, 0.1f}, {-2.5f, 0.1f, -2.5f}}},
        {nodelistdt, cat({i32(2), i32(3), i32(1), i32(0)}), {{1, 0, 1}, {0, 0, 0}}},
    };
    for (const loadcase& c : cases) {
        cellfixture fixture;
        ufile& f = fixture.open(c.content, c.t);
        tsmat m;
        setrows(m, {{9, 9, 9}, {9, 9, 9}});
        EXPECT_TRUE(m.loadmat(f)) << int(c.t);
        EXPECT_EQ(rowsof(m), c.expected) << int(c.t);
    }
}

TEST(TsmatLoad, AnIntegerMissingCodeLoadsAsAPresentValue) {
    cellfixture fixture;
    ufile& f = fixture.open(i32(2147483647), integerdt);
    tsmat m;
    // setn(1) sets the size without cells, and loadmat allocates them before reading.
    m.setn(1);
    ASSERT_TRUE(m.loadmat(f));  // sizes the cells first
    EXPECT_EQ(m.fget(1, 1), 2147483648.0L);
    // An integer INT32_MAX is not turned into the missing code.
    EXPECT_FALSE(m.isna(1, 1));
}

TEST(TsmatLoad, NodeListRowSetsTheListedColumns) {
    cellfixture fixture;
    // Count 2 with columns 3 and 5: those cells become 1 and the rest of the row is cleared.
    ufile& f = fixture.open(cat({i32(2), i32(3), i32(5)}), nodelistdt);
    tsmat m;
    setrows(m, {{7, 7, 7, 7, 7}});
    ASSERT_TRUE(m.loadmat(f));
    EXPECT_EQ(rowsof(m), (rows{{0, 0, 1, 0, 1}}));
}

TEST(TsmatLoad, ListedColumnsOutsideTheMatrixAreSkipped) {
    for (datatype t : {nodelistdt, sparsedt}) {
        // Sparse entries take 8 bytes, a column and a second word, while node list entries take 4,
        // so each entry is cut to that width.
        const int width = t == sparsedt ? 8 : 4;
        bytes content = i32(3);
        for (int32_t col : {0, 2, 4}) {
            const bytes entry = cat({i32(col), i32(-1)});
            content.insert(content.end(), entry.begin(), entry.begin() + width);
        }
        // Columns 0 and 4 lie outside 1..3, so only column 2 of row 1 gets a 1.
        content.insert(content.end(), {0, 0, 0, 0});  // row 2: count 0
        cellfixture fixture;
        ufile& f = fixture.open(content, t);
        tsmat m;
        setrows(m, {{7, 7, 7}, {7, 7, 7}});
        EXPECT_TRUE(m.loadmat(f)) << int(t);
        EXPECT_EQ(rowsof(m), (rows{{0, 1, 0}, {0, 0, 0}})) << int(t);
    }
}

TEST(TsmatLoad, ANegativeCountFailsWithTheRowCleared) {
    for (datatype t : {nodelistdt, sparsedt}) {
        cellfixture fixture;
        // A count of -1 fails with errorcode 1 after row 1 has been cleared; row 2 keeps its 7s.
        ufile& f = fixture.open(cat({i32(-1), i32(0)}), t);
        tsmat m;
        setrows(m, {{7, 7}, {7, 7}});
        EXPECT_FALSE(m.loadmat(f)) << int(t);
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(rowsof(m), (rows{{0, 0}, {7, 7}})) << int(t);
    }
}

TEST(TsmatLoad, ACountPastTheEndOfTheFileRaises) {
    for (datatype t : {nodelistdt, sparsedt}) {
        cellfixture fixture;
        // A count of a million runs past the file's end, and the read raises ioerror instead of
        // returning false.
        ufile& f = fixture.open(cat({i32(1000000), i32(1)}), t);
        tsmat m;
        setrows(m, {{7, 7}});
        EXPECT_THROW(m.loadmat(f), ioerror) << int(t);
    }
}

TEST(TsmatLoad, SparseEntriesCarryAColumnAndFourIgnoredBytes) {
    cellfixture fixture;
    // Count 2 with entries (3, 99) and (1, -5): columns 3 and 1 get 1 and the second words are not
    // used.
    ufile& f = fixture.open(cat({i32(2), i32(3), i32(99), i32(1), i32(-5)}), sparsedt);
    tsmat m;
    setrows(m, {{7, 7, 7}});
    ASSERT_TRUE(m.loadmat(f));
    EXPECT_EQ(rowsof(m), (rows{{1, 0, 1}}));
}

TEST(TsmatLoad, OtherCellTypesReadNothing) {
    // Boolean, label and set cell types return true without reading, so the 7s stay.
    for (datatype t : {booleandt, labeldt, setdt}) {
        cellfixture fixture;
        ufile& f = fixture.open(bytes(300, 1), t);
        tsmat m;
        setrows(m, {{7, 7}});
        EXPECT_TRUE(m.loadmat(f)) << int(t);
        EXPECT_EQ(rowsof(m), (rows{{7, 7}}));
    }
    EXPECT_TRUE(testmessages().record.empty());
}

TEST_F(TsmatFile, RoundTripsOfEveryWrittenCellType) {
    // Round trips each written cell type with 0/1 cells, which every type, the node list included,
    // stores exactly.
    for (datatype t : {bytedt, smallintdt, singledt, integerdt, nodelistdt}) {
        tsmat m;
        setrows(m, {{0, 1, 1}, {1, 0, 0}});
        save(m, t);
        ASSERT_TRUE(result) << int(t);
        ufile f;
        ASSERT_EQ(f.open(path("m.dat"), 'R'), 0);
        f.dt = t;
        tsmat back;
        // The reader takes its size from the matrix, so the 2 x 3 shape is set before loading.
        back.setdim(2, 3, 1, false);
        ASSERT_TRUE(back.loadmat(f)) << int(t);
        EXPECT_EQ(rowsof(back), rowsof(m)) << int(t);
    }
}

// ---- Text listings ----

TEST_F(TsmatFile, DisplayWritesTheShortListing) {
    tsmat m;
    setrows(m, {{1, 0.5f}});
    m.title = "T";
    setlabels(m.rdvn, {"a"});
    textrec f;
    f.assign(path("list.txt"));
    ASSERT_EQ(f.rewrite(), 0);
    // The output must match the stored listing byte for byte.
    m.display(f, 6, 2);
    ASSERT_EQ(f.close(), 0);
    EXPECT_EQ(readfile(path("list.txt")), readfile(fixture("tsmat_display.txt")));
}

TEST_F(TsmatFile, DisplayCutsLabelsAndBlanksMissingCells) {
    tsmat m;
    setrows(m, {{missing, -1.25f}, {2, 3}});
    setlabels(m.rdvn, {"abcdefghijkl", ""});
    m.rdvn.n = 1;  // row 2 has no label: the generated one
    textrec f;
    f.assign(path("list.txt"));
    ASSERT_EQ(f.rewrite(), 0);
    // The 12-character label is cut to 10 and the missing cell is left blank. Row 2, with no
    // label, shows its row number instead. Every line ends in CR LF.
    m.display(f, -4, -1);
    f.close();
    EXPECT_EQ(readfile(path("list.txt")),
              "\r\n\r\n"
              "    1 abcdefghij  -1.250 \r\n"
              "    2          2 2.000 3.000 \r\n"
              "\r\n");
}

// The matrix of the listing fixtures: title "T", rows "a" and "bb", columns "x" and "y".
void listed(tsmat& m) {
    // Includes a negative fraction and a missing cell, so the listings show both formats.
    setrows(m, {{1, 0.5f}, {-12.25f, missing}});
    m.title = "T";
    setlabels(m.rdvn, {"a", "bb"});
    setlabels(m.cdvn, {"x", "y"});
}

TEST_F(TsmatFile, MatrixListingsOfASingleMatrix) {
    tsmat m;
    listed(m);
    textrec f;
    f.assign(path("list.txt"));
    ASSERT_EQ(f.rewrite(), 0);
    // The same listing goes to a text file and to a stream writer, and each has its own expected
    // file.
    m.displayasmatrix(f, 0, 2);
    ASSERT_EQ(f.close(), 0);
    EXPECT_EQ(readfile(path("list.txt")), readfile(fixture("tsmat_listing_textfile.txt")));
    tstreamwriter w;
    ASSERT_EQ(w.open(path("writer.txt"), false), 0);
    m.displayasmatrix(w, 0, 2);
    ASSERT_EQ(w.close(), 0);
    EXPECT_EQ(readfile(path("writer.txt")), readfile(fixture("tsmat_listing_writer.txt")));
}

TEST_F(TsmatFile, CsvWritesTheMissingSingleWidened) {
    tsmat m;
    listed(m);
    textrec f;
    f.assign(path("m.csv"));
    ASSERT_EQ(f.rewrite(), 0);
    // The missing cell is written as the single widened, so the expected file holds its number,
    // not a blank.
    m.writecsv(f);
    ASSERT_EQ(f.close(), 0);
    EXPECT_EQ(readfile(path("m.csv")), readfile(fixture("tsmat_listing.csv")));
}

TEST(TsmatMemo, DisplaytomemoAppendsTheListing) {
    tsmat m;
    setrows(m, {{1, 0.5f}});
    m.title = "T";
    setlabels(m.rdvn, {"a"});
    std::vector<std::string> memo = {"before"};
    // Appends the title, a blank line, one tab-separated line per row and a closing blank line,
    // keeping the existing "before".
    m.displaytomemo(memo);
    EXPECT_EQ(memo, (texts{"before", "T", "", "1 a  1.000\t 0.500\t", ""}));
    m.setvalue(1, 2, missing);
    setlabels(m.rdvn, {"abcdefghijkl"});
    memo.clear();
    m.displaytomemo(memo);
    ASSERT_EQ(memo.size(), 4u);
    // Unlike the file listing, the memo writes a missing cell as its widened number and cuts the
    // label to 10 characters.
    EXPECT_EQ(memo[2].rfind("1 abcdefghij  1.000\t 99999996", 0), 0u);  // missing as a number
}

}  // namespace
}  // namespace gravlin
