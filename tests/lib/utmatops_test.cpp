// The whole-matrix operations of tmat, run through the generic forms of the base on the
// test-only Single matrix (and, where cell types matter, small test-only text and two-level
// matrices).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/utmatops_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "lib/utmat.h"
#include "lib/utstrvec.h"
#include "support/scriptedmessages.h"
#include "testmatrix.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::intsof;
using testing::labelsof;
using testing::setints;
using testing::setlabels;
using testing::testmat;
using testing::testmessages;
using testing::testsvec;
using rows = std::vector<std::vector<float>>;
using texts = std::vector<std::string>;
using ints = std::vector<int32_t>;

// Cells holding this value count as missing in the operations tested below.
constexpr float na = 1e38f;

// Runs call and returns what a runtime_error it throws says, or "(nothing thrown)", so tests
// compare messages as plain strings.
std::string messageof(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// A matrix of text cells: what a cell holds is a text, numbers read through it.
class textmat : public tmat {
public:
    // The cell texts; at() indexes them with positions exactly as the tmat calls pass them.
    std::vector<std::vector<std::string>> cell;

    // The cell type is fixed at construction; copydef keeps it rather than taking the source's.
    textmat() { dt = stringdt; }
    // Frees here because a virtual call made from the base destructor would not reach this
    // override.
    ~textmat() override { deallocate(); }
    using tmat::vget;
    using tmat::vput;

    // errorcode is cleared first, so a failed resize leaves whatever allocationfailed sets.
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override {
        errorcode = 0;
        if (!resizematrixcells(cell, 1, xnr, xnc)) {
            allocationfailed();
            return false;
        }
        // The allocated size is recorded before setdim, which sets the dimensions within it.
        allocnr = xnr;
        allocnc = xnc;
        if (setsize) setdim(xnr, xnc, xnm, false);
        // zfill writes the text "0", which is what an unset cell reads as after a copy.
        if (zfill)
            for (auto& row : cell) std::fill(row.begin(), row.end(), "0");
        return true;
    }
    void deallocate() override {
        cell.clear();
        allocnr = allocnc = 0;
    }
    // A number is read by parsing the text: "NA" and "abc" come out missing, "2.5" as 2.5.
    long double fget(int32_t i, int32_t j) const override { return getnumber(at(i, j)); }
    tvariant vget(int32_t i, int32_t j) const override { return tvariant(at(i, j)); }
    // Writing a number stores its text form, so a later fget parses the same value back.
    void fput(int32_t i, int32_t j, long double x) override { at(i, j) = FloatToStr(x); }
    void iput(int32_t i, int32_t j, int32_t x) override { at(i, j) = std::to_string(x); }
    // The variant accessors pass the text itself, which is how texts like "abc" survive a copy
    // between two text matrices.
    void vput(int32_t i, int32_t j, const tvariant& x) override { at(i, j) = x.asstring(); }

    std::string& at(int32_t i, int32_t j) {
        return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    const std::string& at(int32_t i, int32_t j) const {
        return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
};

// Two levels of Single cells; two-way access reads and writes level currentmat.
class twolevelmat : public testmat {
public:
    // Each level is a full one-level Single matrix; the two-way accessors forward to
    // level[currentmat - 1], so currentmat must be 1 or 2.
    testmat level[2];

    // The matrix reports two levels, reading level 1, before any allocation.
    twolevelmat() {
        nm = 2;
        currentmat = 1;
    }
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override {
        // Both levels get the full size; if the first fails, && leaves the second unallocated and
        // the call reports false.
        const bool ok = level[0].allocate(xnr, xnc, 1, true, zfill) &&
                        level[1].allocate(xnr, xnc, 1, true, zfill);
        allocnr = xnr;
        allocnc = xnc;
        if (setsize) setdim(xnr, xnc, xnm, false);
        return ok;
    }
    long double fget(int32_t i, int32_t j) const override { return current().fget(i, j); }
    int32_t iget(int32_t i, int32_t j) const override { return current().iget(i, j); }
    void iput(int32_t i, int32_t j, int32_t x) override { current().iput(i, j, x); }
    tvariant vget(int32_t i, int32_t j) const override { return current().vget(i, j); }
    void fput(int32_t i, int32_t j, long double x) override { current().fput(i, j, x); }
    void vput(int32_t i, int32_t j, const tvariant& x) override { current().vput(i, j, x); }

private:
    // currentmat counts from 1, hence the minus one.
    testmat& current() { return level[currentmat - 1]; }
    const testmat& current() const { return level[currentmat - 1]; }
};

// ---- Copies ----

TEST(TmatOps, CopydefTakesWhatTheSourceHoldsAndKeepsTheRest) {
    testmat source;
    source.setrows({{1, 2, 3}, {4, 5, 6}});
    setlabels(source.cdvn, {"x", "y", "z"});
    setints(source.cdsl, {3, 1});
    source.comments.add("first");
    // The level count is set directly; copydef must carry it to the target.
    source.nm = 2;

    testmat target;
    // A target without a type takes the source's type, singledt.
    target.dt = nodt;
    setlabels(target.rdvn, {"own1", "own2"});
    target.comments.add("old");
    // Preset to 5 so the test shows copydef clears errorcode on success.
    errorcode = 5;
    EXPECT_TRUE(target.copydef(source));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(target.nr, 2);
    EXPECT_EQ(target.nc, 3);
    EXPECT_EQ(target.nm, 2);
    EXPECT_EQ(target.dt, singledt);
    EXPECT_EQ(labelsof(target.rdvn), texts({"own1", "own2"}));  // source has no row labels
    EXPECT_EQ(labelsof(target.cdvn), texts({"x", "y", "z"}));
    EXPECT_EQ(intsof(target.cdsl), ints({3, 1}));
    ASSERT_EQ(target.comments.count(), 1);
    // The comments are replaced, not added to: "old" is gone.
    EXPECT_EQ(target.comments[0], "first");

    textmat typed;  // a type of its own stays
    EXPECT_TRUE(typed.copydef(source));
    EXPECT_EQ(typed.dt, stringdt);
}

TEST(TmatOps, CopydefFailsWhenALabelVectorCannotBeCopied) {
    testmat source;
    source.setrows({{1, 2}});
    setlabels(source.cdvn, {"x", "y"});
    testmat target;
    // A cap of 16 is too little for copying the two column labels, so copydef fails with errorcode
    // 1.
    allocationcap = 16;
    EXPECT_FALSE(target.copydef(source));
    EXPECT_EQ(errorcode, 1);
    // Restored so the cap reaches no later test; failed EXPECTs above do not skip this line.
    allocationcap = INT64_MAX;
}

TEST(TmatOps, CopyCopiesDefinitionAndCells) {
    testmat source;
    // A missing cell copies as missing.
    source.setrows({{1, 2.5f, na}, {4, 5, 6}});
    setlabels(source.rdvn, {"a", "b"});
    testmat target;
    target.setrows({{9}});
    // The target's own single cell gives way to the source's size, labels and cells.
    EXPECT_TRUE(target.copy(source));
    EXPECT_EQ(target.rows(), source.rows());
    EXPECT_EQ(labelsof(target.rdvn), texts({"a", "b"}));
}

TEST(TmatOps, CopyvalOfTextCellsCopiesTheTexts) {
    textmat source;
    source.allocsize(2, 2);
    source.at(1, 1) = "NA";
    source.at(1, 2) = "abc";
    source.at(2, 1) = "2.5";
    textmat copy;
    EXPECT_TRUE(copy.copyval(source));
    // Changing the source after the copy leaves the copy alone: each cell's text was copied.
    source.at(1, 2) = "changed";
    EXPECT_EQ(copy.at(1, 1), "NA");
    EXPECT_EQ(copy.at(1, 2), "abc");
    EXPECT_EQ(copy.at(2, 1), "2.5");
    EXPECT_EQ(copy.at(2, 2), "0");

    // Between cell types the values pass as numbers.
    testmat numbers;
    EXPECT_TRUE(numbers.copyval(source));
    // "NA" and "abc" parse to no number and arrive missing; the unset cell "0" arrives as 0.
    EXPECT_EQ(numbers.rows(), rows({{na, na}, {2.5f, 0}}));
}

TEST(TmatOps, CopyvalFromATwoLevelMatrixTakesItsCurrentLevel) {
    twolevelmat source;
    source.allocsize(1, 2, 2);
    source.currentmat = 1;
    source.fput(1, 1, 1);
    source.currentmat = 2;
    // Level 1 holds a 1 and level 2 holds 7 and 8; with currentmat left at 2, the copy reads only
    // level 2.
    source.fput(1, 1, 7);
    source.fput(1, 2, 8);
    testmat copy;
    EXPECT_TRUE(copy.copyval(source));
    EXPECT_EQ(copy.rows(), rows({{7, 8}}));
}

TEST(TmatOps, CopydefdslFillsTheSourceListsAndCopiesSelectedLabels) {
    testmat source;
    source.setrows({{1, 2}, {3, 4}, {5, 6}});
    setlabels(source.rdvn, {"a", "b", "c"});
    setlabels(source.cdvn, {"x", "y"});
    testmat target;
    // With empty selection lists, copydefdsl fills the source's lists with every position,
    // changing the source itself.
    EXPECT_TRUE(target.copydefdsl(source));
    EXPECT_EQ(intsof(source.rdsl), ints({1, 2, 3}));
    EXPECT_EQ(intsof(source.cdsl), ints({1, 2}));
    EXPECT_EQ(intsof(source.mdsl), ints({1}));
    EXPECT_EQ(target.nr, 3);
    EXPECT_EQ(target.nc, 2);
    EXPECT_EQ(target.nm, 1);
    EXPECT_EQ(labelsof(target.rdvn), texts({"a", "b", "c"}));

    // Rows 3 then 1 and column 2: copydsl follows the list order for cells and labels, giving 6
    // from row c and 2 from row a.
    setints(source.rdsl, {3, 1});
    setints(source.cdsl, {2});
    testmat part;
    EXPECT_TRUE(part.copydsl(source));
    EXPECT_EQ(part.nr, 2);
    EXPECT_EQ(part.nc, 1);
    EXPECT_EQ(labelsof(part.rdvn), texts({"c", "a"}));
    EXPECT_EQ(labelsof(part.cdvn), texts({"y"}));
    EXPECT_EQ(part.rows(), rows({{6}, {2}}));
}

TEST(TmatOps, CopyvaldslSizesOnlyWhenTheAllocationIsShort) {
    testmat source;
    source.setrows({{1, 2, 3}, {4, 5, 6}});
    setints(source.rdsl, {2});
    setints(source.cdsl, {3, 1});
    testmat target;
    target.allocsize(4, 4);
    // Room for 4 by 4 but sized 1 by 1; copyvaldsl writes source row 2, columns 3 and 1, which are
    // 6 and 4.
    target.setdim(1, 1, -1, false);
    EXPECT_TRUE(target.copyvaldsl(source));
    EXPECT_EQ(target.nr, 1);  // the allocation sufficed: dimensions left to copydefdsl
    EXPECT_EQ(target.fget(1, 1), 6);
    EXPECT_EQ(target.fget(1, 2), 4);

    testmat small;
    // A target with no room is sized to the selection, 1 by 2.
    EXPECT_TRUE(small.copyvaldsl(source));
    EXPECT_EQ(small.rows(), rows({{6, 4}}));

    // Positions beyond the source's dimensions are not read.
    setints(source.rdsl, {1, 9});
    testmat outside;
    EXPECT_TRUE(outside.copyvaldsl(source));
    // Row 1, columns 3 and 1, gives 3 and 1; row 9 lies past the source's two rows, so its cells
    // stay 0.
    EXPECT_EQ(outside.rows(), rows({{3, 1}, {0, 0}}));
}

TEST(TmatOps, TransposedCopiesExchangeRowsAndColumns) {
    testmat source;
    source.setrows({{1, 2, 3}, {4, 5, 6}});
    setlabels(source.rdvn, {"a", "b"});
    setlabels(source.cdvn, {"x", "y", "z"});
    setints(source.rdsl, {2});
    setlabels(source.mdvn, {"rel"});
    testmat target;
    // Sizes, labels and selection lists change sides: the source's row list {2} becomes the column
    // list, the empty column list the row list; relation labels stay.
    EXPECT_TRUE(target.copydeftransposed(source));
    EXPECT_EQ(target.nr, 3);
    EXPECT_EQ(target.nc, 2);
    EXPECT_EQ(labelsof(target.rdvn), texts({"x", "y", "z"}));
    EXPECT_EQ(labelsof(target.cdvn), texts({"a", "b"}));
    EXPECT_EQ(intsof(target.cdsl), ints({2}));
    EXPECT_EQ(target.rdsl.n, 0);
    EXPECT_EQ(labelsof(target.mdvn), texts({"rel"}));

    // Target cell (i, j) takes source cell (j, i).
    EXPECT_TRUE(target.copyvaltransposed(source));
    EXPECT_EQ(target.rows(), rows({{1, 4}, {2, 5}, {3, 6}}));

    // Onto itself: the matrix becomes its transpose.
    EXPECT_TRUE(source.copyvaltransposed(source));
    // copyvaltransposed writes only cells, so the 3 by 2 dimensions are set before reading the
    // result; its rows show no cell was overwritten before being read.
    source.setdim(3, 2, -1, false);
    EXPECT_EQ(source.rows(), rows({{1, 4}, {2, 5}, {3, 6}}));
}

// ---- Shape changes ----

TEST(TmatOps, TransposesquarematrixExchangesCellsLabelsListsAndTitles) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    setlabels(m.rdvn, {"r1", "r2"});
    setints(m.cdsl, {2});
    m.title = "T";
    // The cells transpose, row labels move to the columns, the empty column labels to the rows,
    // the column list to the rows, and the title gains "Transpose of ".
    EXPECT_TRUE(m.transposesquarematrix());
    EXPECT_EQ(m.rows(), rows({{1, 3}, {2, 4}}));
    EXPECT_EQ(labelsof(m.cdvn), texts({"r1", "r2"}));
    EXPECT_FALSE(m.rdvn.hasval(0));
    EXPECT_EQ(intsof(m.rdsl), ints({2}));
    EXPECT_EQ(m.title, "Transpose of T");

    testmat untitled;
    untitled.setrows({{1}});
    untitled.transposesquarematrix();
    // An empty title becomes "Transpose" alone.
    EXPECT_EQ(untitled.title, "Transpose");

    testmat wide;
    wide.setrows({{1, 2, 3}, {4, 5, 6}});
    // A 2 by 3 matrix throws "Not square" and keeps its cells.
    EXPECT_EQ(messageof([&] { wide.transposesquarematrix(); }), "Not square");
    EXPECT_EQ(wide.rows(), rows({{1, 2, 3}, {4, 5, 6}}));
}

TEST(TmatOps, ReorderPutsOldRowOrColumnAtEachPositionWithoutLabels) {
    testmat m;
    m.setrows({{1, 2, 3}, {4, 5, 6}});
    setlabels(m.rdvn, {"a", "b"});
    tivec order;
    setints(order, {2, 1});
    // Position k takes old row order[k]; the labels stay where they were, "a" still first.
    EXPECT_TRUE(m.reorderrows(order));
    EXPECT_EQ(m.rows(), rows({{4, 5, 6}, {1, 2, 3}}));
    EXPECT_EQ(labelsof(m.rdvn), texts({"a", "b"}));

    setints(order, {3, 3, 1});
    // Repeats are allowed: {3, 3, 1} turns row {4, 5, 6} into {6, 6, 4}.
    EXPECT_TRUE(m.reordercols(order));
    EXPECT_EQ(m.rows(), rows({{6, 6, 4}, {3, 3, 1}}));

    // An order that names a position outside the matrix, or too few, changes nothing.
    setints(order, {1, 4, 2});
    // 4 is past the 3 columns: false with errorcode 1.
    EXPECT_FALSE(m.reordercols(order));
    EXPECT_EQ(errorcode, 1);
    setints(order, {1});
    // A list shorter than the two rows fails too; the cells stay as they were.
    EXPECT_FALSE(m.reorderrows(order));
    EXPECT_EQ(m.rows(), rows({{6, 6, 4}, {3, 3, 1}}));
}

TEST(TmatOps, SubmatrixKeepsTheSelectedCellsInAscendingOrder) {
    testmat m;
    m.setrows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    setlabels(m.rdvn, {"r1", "r2", "r3"});
    setlabels(m.cdvn, {"c1", "c2", "c3"});
    setints(m.rdsl, {3, 1});
    setints(m.cdsl, {2});
    // The lists {3, 1} and {2} keep rows 1 and 3 in ascending order, cells 2 and 8, with their
    // labels; both lists are then emptied.
    EXPECT_TRUE(m.submatrix());
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 1);
    EXPECT_EQ(m.rows(), rows({{2}, {8}}));
    EXPECT_EQ(labelsof(m.rdvn), texts({"r1", "r3"}));
    EXPECT_EQ(labelsof(m.cdvn), texts({"c2"}));
    EXPECT_EQ(m.rdsl.n, 0);
    EXPECT_EQ(m.cdsl.n, 0);

    // Repeated positions each take the old cell, not one moved before.
    testmat repeated;
    repeated.setrows({{1}, {2}, {3}});
    setints(repeated.rdsl, {1, 1, 2});
    setints(repeated.cdsl, {1});
    repeated.submatrix();
    EXPECT_EQ(repeated.rows(), rows({{1}, {1}, {2}}));

    // An empty list gives no rows.
    testmat none;
    none.setrows({{1, 2}, {3, 4}});
    setints(none.cdsl, {1});
    none.submatrix();
    EXPECT_EQ(none.nr, 0);
    EXPECT_EQ(none.nc, 1);
}

TEST(TmatOps, AppendrowsReadsNoCellBeyondTheAppendedMatrix) {
    testmat m;
    m.setrows({{1, 2, 3}, {4, 5, 6}});
    setlabels(m.rdvn, {"a", "b"});
    testmat x;
    x.setrows({{7, 8}});
    x.allocateonly(1, 5);  // cells beyond x's columns exist but are not x's
    // 99 lies in x's storage past its two columns; the appended row must show 0 there.
    x.fput(1, 3, 99);
    setlabels(x.rdvn, {"c"});
    EXPECT_TRUE(m.appendrows(x));
    EXPECT_EQ(m.nr, 3);
    // m has three columns and x two, so the third cell of the new row is 0, not the stored 99.
    EXPECT_EQ(m.rows(), rows({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}));
    EXPECT_EQ(labelsof(m.rdvn), texts({"a", "b", "c"}));

    // Onto itself: the rows are doubled.
    testmat twice;
    twice.setrows({{1, 2}});
    // Appending itself must read its one row before growing; the result is two equal rows.
    EXPECT_TRUE(twice.appendrows(twice));
    EXPECT_EQ(twice.rows(), rows({{1, 2}, {1, 2}}));
}

// ---- Column stores ----

TEST(TmatOps, StorecolGrowsStoresAndNamesTheColumn) {
    testmat m;
    m.setrows({{1}, {2}});
    testsvec v;
    v.allocsize(3, true);
    v.fput(1, 10);
    v.fput(2, 20);
    v.fput(3, 30);
    // Position 0 adds a column, here 2; the vector's three values make the matrix three rows,
    // padding column 1 with 0; the format comes before the label.
    EXPECT_EQ(m.storecol(0, &v, "f8.2", "deg"), 2);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(m.rows(), rows({{1, 10}, {2, 20}, {0, 30}}));
    EXPECT_EQ(m.cdvn.getvalue(2), "deg");
    EXPECT_EQ(m.colformat.getvalue(2), "f8.2");

    // By name: the same column again, a new name a new column.
    v.fput(1, 11);
    // storevariable finds "deg" in column 2 and writes there again, as the 11 shows.
    EXPECT_EQ(m.storevariable("deg", &v, ""), 2);
    EXPECT_EQ(m.fget(1, 2), 11);
    // Without a vector a column is still added and named, here 3, then 4 through appendcol.
    EXPECT_EQ(m.storevariable("other", nullptr, ""), 3);
    EXPECT_EQ(m.appendcol("last", nullptr, ""), 4);
    EXPECT_EQ(m.nc, 4);
    // Column 1 never got a label and reads empty.
    EXPECT_EQ(labelsof(m.cdvn), texts({"", "deg", "other", "last"}));
    // Success records no message.
    EXPECT_TRUE(testmessages().record.empty());
}

TEST(TmatOps, StorecolThatCannotGrowSaysSoAndStillGivesTheColumn) {
    testmat m;
    m.setrows({{1}});
    // The cap is too small for 500 columns; storecol still returns 500 and reports the failure by
    // name through the message box.
    allocationcap = 1000;
    EXPECT_EQ(m.storecol(500, nullptr, "", "deg"), 500);
    allocationcap = INT64_MAX;
    EXPECT_EQ(testmessages().boxtexts(), texts({"Unable to store results for deg"}));
}

TEST(TmatOps, InsertcolMovesLaterColumnsWithTheirLabelsAndFormats) {
    testmat m;
    m.setrows({{1, 2, 3}, {4, 5, 6}});
    setlabels(m.cdvn, {"a", "b", "c"});
    setlabels(m.colformat, {"fa", "fb", "fc"});
    testsvec v;
    v.allocsize(2, true);
    v.fput(1, 8);
    v.fput(2, 9);
    // Position 2 takes the new column; b and c move right with their labels and formats; the name
    // comes before the vector and the format.
    EXPECT_EQ(m.insertcol(2, "new", &v, "f"), 2);
    EXPECT_EQ(m.nc, 4);
    EXPECT_EQ(m.rows(), rows({{1, 8, 2, 3}, {4, 9, 5, 6}}));
    EXPECT_EQ(labelsof(m.cdvn), texts({"a", "new", "b", "c"}));
    EXPECT_EQ(labelsof(m.colformat), texts({"fa", "f", "fb", "fc"}));

    // Position 0 inserts nothing, returns 0 and leaves four columns.
    EXPECT_EQ(m.insertcol(0, "x", nullptr, ""), 0);
    EXPECT_EQ(m.nc, 4);

    // Without formats or labels the lists are first brought to the column count; an empty name
    // becomes the prefix and position.
    testmat bare;
    bare.setrows({{1, 2}});
    // The empty name becomes the prefix, empty here, followed by position 1, "1"; the other labels
    // are padded with empty texts.
    EXPECT_EQ(bare.insertcol(1, "", nullptr, ""), 1);
    EXPECT_EQ(bare.nc, 3);
    EXPECT_EQ(bare.rows(), rows({{1, 1, 2}}));
    EXPECT_EQ(labelsof(bare.cdvn), texts({"1", "", ""}));
}

TEST(TmatOps, ReplacecolGrowsKeepingTheCells) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    testsvec v;
    v.allocsize(3, true);
    v.fput(3, 7);
    // Column 1 takes the vector's 0, 0, 7; the matrix grows to three rows, column 2 getting 0 in
    // the new row.
    EXPECT_EQ(m.replacecol(1, &v, "f", "new"), 1);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.rows(), rows({{0, 2}, {0, 4}, {7, 0}}));
    EXPECT_EQ(m.cdvn.getvalue(1), "new");
    // -1 adds a column instead, here 3, keeping the cells already held.
    EXPECT_EQ(m.replacecol(-1, nullptr, "", ""), 3);
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(m.fget(2, 2), 4);
}

// ---- Sums and statistics ----

TEST(TmatOps, MarginalsAddConsideredCellsIncludingMissingOnes) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    testsvec r, c;
    c.allocsize(5, true);
    // Without the diagonal, row sums are 2 and 3 and column sums 3 and 2, written into the vectors
    // without changing n.
    EXPECT_TRUE(m.getmarginals(r, c, false));
    EXPECT_EQ(r.fget(1), 2);
    EXPECT_EQ(r.fget(2), 3);
    EXPECT_EQ(c.fget(1), 3);
    EXPECT_EQ(c.fget(2), 2);
    EXPECT_EQ(c.n, 5);  // lengths are left alone
    EXPECT_EQ(r.n, 0);
    m.fput(1, 2, na);
    // With the diagonal read and (1, 2) missing, the marker is added into row 1's sum, so it
    // reaches at least 1e37.
    m.getmarginals(r, c, true);
    EXPECT_GE(r.fget(1), 1e37);
}

TEST(TmatOps, RowSumsAreIntegerZeroWithoutCellsElseDouble) {
    testmat m;
    m.setrows({{5, 0.5f}, {na, 7}});
    // Row 1 without its diagonal gives 0.5 as a double, with it 5.5; row 2 with it skips the
    // missing cell and gives 7.
    EXPECT_EQ(m.getrowsum(1, false).kind(), tvariantkind::double_);
    EXPECT_EQ(m.getrowsum(1, false).asreal(), 0.5);
    EXPECT_EQ(m.getrowsum(1, true).asreal(), 5.5);
    EXPECT_EQ(m.getrowsum(2, true).asreal(), 7);
    // Without its diagonal, row 2 has only the missing cell, so nothing is added and the sum is
    // integer 0.
    EXPECT_EQ(m.getrowsum(2, false).kind(), tvariantkind::integer);
    EXPECT_EQ(m.getrowsum(2, false).asinteger(), 0);
    testmat wide;  // not square: the diagonal counts anyway
    wide.setrows({{5, 0.5f, na}});
    EXPECT_EQ(wide.getrowsum(1, false).asreal(), 5.5);

    testsvec w;
    w.allocsize(2, true);
    w.fput(1, 2);
    w.fput(2, 4);
    // Weights 2 and 4: row 1 with its diagonal gives 5 × 2 + 0.5 × 4 = 12, without it 0.5 × 4 = 2.
    EXPECT_EQ(m.getweightedrowsum(1, w, true).asreal(), 12);
    EXPECT_EQ(m.getweightedrowsum(1, w, false).asreal(), 2);
    EXPECT_EQ(m.getweightedrowsum(2, w, false).kind(), tvariantkind::integer);
}

TEST(TmatOps, StatisticsOfConsideredCells) {
    testmat m;
    m.setrows({{100, 1, 2}, {3, 100, na}, {5, 6, 100}});
    // Off the diagonal six cells, one missing: n 5, nmiss 1 and tot 1 + 2 + 3 + 5 + 6 = 17; with
    // the diagonal eight are present.
    const tstatsrec all = m.getstats(false);
    EXPECT_EQ(all.n, 5);
    EXPECT_EQ(all.nmiss, 1);
    EXPECT_EQ(all.tot, 17);
    EXPECT_EQ(m.getstats(true).n, 8);
    // Row 3 off the diagonal holds 5 and 6, mean 5.5; column 3 with its diagonal has 2 and 100
    // present, max 100.
    const tstatsrec row = m.getrowstats(3, false);
    EXPECT_EQ(row.n, 2);
    EXPECT_EQ(row.mean, 5.5);
    const tstatsrec col = m.getcolstats(3, true);
    EXPECT_EQ(col.n, 2);
    EXPECT_EQ(col.max, 100);
}

TEST(TmatOps, GetminmaxReadsConsideredPresentCells) {
    testmat m;
    m.setrows({{-1, -5}, {-3, na}});
    long double mi = 0, ma = 0;
    // With these flags all three present cells are read: -5 to -1, also returned as a pair.
    const pairofextended p = m.getminmax(mi, ma, false, true);
    EXPECT_EQ(mi, -5);
    EXPECT_EQ(ma, -1);
    EXPECT_EQ(p.x, -5);
    EXPECT_EQ(p.y, -1);
    // With the flags the other way only cell (2, 1) is read, so -3 is both minimum and maximum.
    m.getminmax(mi, ma, true, false);
    EXPECT_EQ(mi, -3);
    EXPECT_EQ(ma, -3);

    testmat wide;  // not square: read whole whatever is asked
    wide.setrows({{9, 1, 2}});
    wide.getminmax(mi, ma, true, false);
    EXPECT_EQ(mi, 1);
    EXPECT_EQ(ma, 9);

    testmat empty;
    empty.setrows({{na}});
    empty.getminmax(mi, ma, false, true);
    // With no present cell the minimum stays at the largest long double and the maximum at its
    // negation.
    EXPECT_EQ(mi, std::numeric_limits<long double>::max());
    EXPECT_EQ(ma, -std::numeric_limits<long double>::max());
}

// ---- Transformations ----

TEST(TmatOps, MeancenterAndStandardizeMatchNumpyOffTheDiagonal) {
    namespace x = matopscrosscheck;
    // Fills a 3 by 3 matrix from the cross-check table; EXPECT_FLOAT_EQ allows the few units of
    // rounding that Single cells bring.
    const auto load = [](testmat& m) {
        m.allocsize(3, 3);
        for (int32_t i = 1; i <= 3; ++i)
            for (int32_t j = 1; j <= 3; ++j) m.fput(i, j, x::m[i - 1][j - 1]);
    };
    testmat centred, standardized;
    load(centred);
    load(standardized);
    centred.meancenter(false);
    standardized.standardize(false);
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j) {
            EXPECT_FLOAT_EQ(centred.fget(i, j), x::centred[i - 1][j - 1]) << i << "," << j;
            EXPECT_FLOAT_EQ(standardized.fget(i, j), x::standardized[i - 1][j - 1])
                << i << "," << j;
        }
}

TEST(TmatOps, CentringSkipsTheDiagonalEvenWhenNotSquareAndLeavesMissingCells) {
    testmat m;
    m.setrows({{10, 1, 3}, {na, 20, 5}});
    m.meancenter(false);  // mean of 1, 3, 5 = 3
    // 1, 3 and 5 less 3 give -2, 0 and 2; the diagonal cells 10 and 20 and the missing cell stay.
    EXPECT_EQ(m.rows(), rows({{10, -2, 0}, {na, 20, 2}}));

    testmat constant;
    constant.setrows({{4, 4}, {4, 4}});
    // Equal values have no spread, so standardizing leaves every cell as it was.
    constant.standardize(true);
    EXPECT_EQ(constant.rows(), rows({{4, 4}, {4, 4}}));
}

TEST(TmatOps, RecodeTestsEveryConsideredCellIncludingMissingOnes) {
    constexpr float near1 = 1.00005f;  // equal to 1 within 1e-4, not exactly
    struct opcase {
        int32_t op;
        rows expected;
    };
    // Ops 0, 1 and 5 set both near1 and the missing cell to 7; op 2 sets only near1; ops 3, 4 and
    // 6 change neither. The diagonal 5 and 9 stays.
    const std::vector<opcase> cases = {
        {0, {{5, 7}, {7, 9}}},      {1, {{5, 7}, {7, 9}}},      {2, {{5, 7}, {na, 9}}},
        {3, {{5, near1}, {na, 9}}}, {4, {{5, near1}, {na, 9}}}, {5, {{5, 7}, {7, 9}}},
        {6, {{5, near1}, {na, 9}}},
    };
    for (const opcase& c : cases) {
        testmat m;
        m.setrows({{5, near1}, {na, 9}});
        m.recode(c.op, 1, 7, false);
        EXPECT_EQ(m.rows(), c.expected) << "op " << c.op;
    }
    testmat diagonal;
    diagonal.setrows({{5, 0}, {0, 9}});
    // With the diagonal read, op 0 takes 5 and 9 to 7 while the zeros stay.
    diagonal.recode(0, 1, 7, true);
    EXPECT_EQ(diagonal.rows(), rows({{7, 0}, {0, 7}}));
    testmat wide;  // not square: the diagonal is tested too
    wide.setrows({{5, 3, 2}});
    // Op 0 with bound 2.5: 5 and 3 become 0, while 2 stays.
    wide.recode(0, 2.5, 0, false);
    EXPECT_EQ(wide.rows(), rows({{0, 0, 2}}));
}

TEST(TmatOps, DichotomizeTable) {
    // The diagonal 5 comes out as listed for each diags value; off the diagonal 3 becomes 1, 0
    // stays 0 and the missing cell stays missing.
    const std::vector<std::pair<int32_t, float>> diagonal = {{0, 0}, {1, na}, {2, 1},
                                                             {3, 0}, {4, 1},  {7, 0}};
    for (const auto& [diags, expected] : diagonal) {
        testmat m;
        m.setrows({{5, 3}, {0, na}});
        m.dichotomize(0, 1, diags, 1, 0);
        EXPECT_EQ(m.rows(), rows({{expected, 1}, {0, na}})) << "diags " << diags;
    }
    testmat wide;
    wide.setrows({{5, 0, 3}, {0, 2, na}});
    wide.dichotomize(0, 1, 0, 1, 0);
    // Not square, so the cells where i equals j are treated like the rest: 5 and 2 become 1 even
    // with diags 0.
    EXPECT_EQ(wide.rows(), rows({{1, 0, 1}, {0, 1, na}}));
}

TEST(TmatOps, SymmetrizeTable) {
    struct symcase {
        symtype method;
        float low, high;  // cells (2, 1) and (1, 2) after
    };
    // From 5 above and 3 below: union gives 5, intersection 3, average 4, sum 8, and none keeps
    // both.
    const std::vector<symcase> cases = {
        {sy_union, 5, 5}, {sy_inter, 3, 3}, {sy_avg, 4, 4}, {sy_sum, 8, 8}, {sy_none, 3, 5}};
    for (const symcase& c : cases) {
        testmat m;
        m.setrows({{0, 5}, {3, 0}});
        m.symmetrize(c.method);
        EXPECT_EQ(m.fget(2, 1), c.low) << int(c.method);
        EXPECT_EQ(m.fget(1, 2), c.high) << int(c.method);
    }
    // With the lower cell missing, none and intersection both copy 5 across.
    for (symtype method : {sy_none, sy_inter}) {
        testmat m;
        m.setrows({{0, 5}, {na, 0}});
        m.symmetrize(method);
        EXPECT_EQ(m.rows(), rows({{0, 5}, {5, 0}}));
    }
    testmat missing;
    missing.setrows({{0, 2e38f}, {na, 0}});
    // Union copies a value above the marker, 2e38, across unchanged.
    missing.symmetrize(sy_union);
    EXPECT_EQ(missing.fget(2, 1), 2e38f);
}

TEST(TmatOps, SetdiagonalOnlyInASquareMatrix) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    m.setdiagonal(9);
    EXPECT_EQ(m.rows(), rows({{9, 2}, {3, 9}}));
    testmat wide;
    wide.setrows({{1, 2}});
    wide.setdiagonal(9);
    // A 1 by 2 matrix is left unchanged.
    EXPECT_EQ(wide.rows(), rows({{1, 2}}));
}

// ---- Products ----

TEST(TmatOps, ProductMatchesNumpy) {
    namespace x = matopscrosscheck;
    testmat a, b, ab;
    a.allocsize(2, 3);
    b.allocsize(3, 2);
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= 3; ++j) {
            a.fput(i, j, x::a[i - 1][j - 1]);
            // b is filled in the same loop, with its row and column exchanged against a's.
            b.fput(j, i, x::b[j - 1][i - 1]);
        }
    EXPECT_TRUE(ab.product(a, b, true));
    EXPECT_EQ(ab.nr, 2);
    EXPECT_EQ(ab.nc, 2);
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= 2; ++j) EXPECT_EQ(ab.fget(i, j), x::ab[i - 1][j - 1]);

    // With false the product's diagonal comes out 0 while the other cells match.
    EXPECT_TRUE(ab.product(a, b, false));
    EXPECT_EQ(ab.rows(), rows({{0, -5}, {16, 0}}));
}

TEST(TmatOps, ProductLeavesOutMissingTermsAndMarksCellsWithoutAny) {
    testmat row, col, p;
    row.setrows({{1, na}});
    col.setrows({{2}, {3}});
    EXPECT_TRUE(p.product(row, col, true));
    // The missing term is left out: 1 × 2 gives 2.
    EXPECT_EQ(p.rows(), rows({{2}}));

    testmat empty2x0, empty0x2;
    empty2x0.allocsize(2, 0);
    empty0x2.allocsize(0, 2);
    // With no inner terms, false gives 0 on the diagonal and missing elsewhere; true gives missing
    // everywhere.
    EXPECT_TRUE(p.product(empty2x0, empty0x2, false));
    EXPECT_EQ(p.rows(), rows({{0, na}, {na, 0}}));
    EXPECT_TRUE(p.product(empty2x0, empty0x2, true));
    EXPECT_EQ(p.rows(), rows({{na, na}, {na, na}}));
}

TEST(TmatOps, ProductOfMismatchedSizesFreesTheCells) {
    testmat a, b, p;
    a.setrows({{1, 2}});
    b.setrows({{1, 2}});
    p.setrows({{1}});
    // 1 by 2 times 1 by 2 does not fit: false, errorcode 1, and the target's cells are freed.
    EXPECT_FALSE(p.product(a, b, true));
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(p.hasval());
}

TEST(TmatOps, ProductWithItselfSquares) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    // The result is right although it is written into its own factors: [[7, 10], [15, 22]].
    EXPECT_TRUE(m.product(m, m, true));
    EXPECT_EQ(m.rows(), rows({{7, 10}, {15, 22}}));
}

TEST(TmatOps, EmultMultipliesCellsAndChecksSizes) {
    testmat a, b, p;
    a.setrows({{1, 2}, {3, na}});
    b.setrows({{5, na}, {2, 4}});
    EXPECT_TRUE(p.emult(a, b));
    EXPECT_EQ(p.rows(), rows({{5, na}, {6, na}}));
    // Squaring in place; a missing cell stays missing.
    EXPECT_TRUE(a.emult(a, a));
    EXPECT_EQ(a.rows(), rows({{1, 4}, {9, na}}));

    testmat wide;
    wide.setrows({{1, 2, 3}});
    // Different sizes throw this message.
    EXPECT_EQ(messageof([&] { p.emult(a, wide); }),
              "Matrices must same size for elementwise multiplication");
}

// ---- Tests ----

TEST(TmatOps, IntegerValuedAllowsAMillionthAndSkipsMissingCells) {
    testmat m;
    m.setrows({{0.5f, 2}, {na, 3}});
    // With the diagonal read, 0.5 fails the test; without it, only 2 remains, since the missing
    // cell is skipped.
    EXPECT_FALSE(m.isintegervalued(true));
    EXPECT_TRUE(m.isintegervalued(false));
    // Within a millionth of 1, so it counts as an integer.
    m.fput(1, 1, 1.0000005L);
    EXPECT_TRUE(m.isintegervalued(true));
}

TEST(TmatOps, IsValuedTestsEachLevelAndStaysOnTheLastTested) {
    testmat binary;
    binary.setrows({{5, 1}, {0, 1.00005f}});
    // Off the diagonal the cells are 1 and 0, so not valued; the diagonal 5 makes it valued. One
    // level leaves currentmat at 1.
    EXPECT_FALSE(binary.IsValued(false));
    EXPECT_TRUE(binary.IsValued(true));
    EXPECT_EQ(binary.currentmat, 1);

    twolevelmat levels;
    levels.allocsize(2, 2, 2);
    levels.currentmat = 2;
    levels.fput(1, 2, 3);
    levels.currentmat = 1;
    // Level 2 holds a 3, so the answer is true and currentmat stays at 2.
    EXPECT_TRUE(levels.IsValued(false));
    EXPECT_EQ(levels.currentmat, 2);
    levels.fput(1, 2, 1);  // level 2 again: now 0/1
    // Level 2 is now 0/1, so false, and currentmat is still the last level tested.
    EXPECT_FALSE(levels.IsValued(false));
    EXPECT_EQ(levels.currentmat, 2);
}

TEST(TmatOps, OneModeWhenRowAndColumnLabelsAgree) {
    testmat m;
    m.setrows({{0, 1}, {1, 0}});
    EXPECT_TRUE(m.Is1mode());  // generated labels agree
    setlabels(m.rdvn, {"a", "b"});
    // Row labels held against generated column labels differ.
    EXPECT_FALSE(m.Is1mode());
    setlabels(m.cdvn, {"a", "B"});
    // "B" and "b" differ: case counts.
    EXPECT_FALSE(m.Is1mode());
    setlabels(m.cdvn, {"a", "b"});
    EXPECT_TRUE(m.Is1mode());
    testmat wide;
    wide.setrows({{1, 2}});
    EXPECT_FALSE(wide.Is1mode());
}

TEST(TmatOps, OneModeAnswersAsTheWholeComparisonDid) {
    // The comparison over every position, as it ran before it stopped past the held labels.
    const auto everyposition = [](const tmat& m) {
        // The reference: square, and each position's row label equal to its column label.
        if (!m.IsSquare()) return false;
        for (int32_t i = 1; i <= m.nr; ++i)
            if (m.getrowlabel(i) != m.getcollabel(i)) return false;
        return true;
    };
    const std::vector<std::string> words = {"a", "b", "1", "2", "R2", "C1", ""};
    const std::vector<std::string> prefixes = {"", "R", "C", "R"};
    uint32_t seed = 2024;
    // Steps the 32-bit seed and maps it into 0 to n - 1 by multiplying by n and keeping the top 32
    // bits; the fixed seed repeats the run.
    const auto draw = [&seed](uint32_t n) {
        seed = seed * 134775813u + 1;
        return static_cast<int32_t>((uint64_t{seed} * n) >> 32);
    };
    bool seen[2] = {false, false};
    for (int k = 0; k < 3000; ++k) {
        testmat m;
        const int32_t n = draw(8);
        // n may be 0; one draw in four adds a column, so non-square matrices come up too.
        m.setdim(n, draw(4) == 0 ? n + 1 : n, -1, false);
        for (tstrvec* v : {&m.rdvn, &m.cdvn}) {
            v->prefix = prefixes[std::size_t(draw(4))];
            v->returnblank = draw(5) == 0;
            // Between 0 and n + 2 labels are held, fewer or more than the positions.
            const int32_t held = draw(uint32_t(n) + 3);
            if (held > 0) v->allocsize(held, true);
            // Each held label is either prefix plus position or one of the fixed words, some of
            // which look like another vector's prefix and number.
            for (int32_t j = 1; j <= held; ++j)
                v->setvalue(j, draw(3) == 0 ? v->prefix + std::to_string(j)
                                            : words[std::size_t(draw(7))]);
        }
        SCOPED_TRACE(k);
        // Is1mode must match the position-by-position reference on every draw.
        EXPECT_EQ(m.Is1mode(), everyposition(m));
        seen[everyposition(m) ? 1 : 0] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);  // the draws reach both answers
    // A header's two billion unlabelled rows and columns answer at once.
    testmat huge;
    huge.setn(2147483647);
    EXPECT_TRUE(huge.Is1mode());
    huge.cdvn.prefix = "C";
    // Giving the columns prefix C makes the labels differ.
    EXPECT_FALSE(huge.Is1mode());
}

TEST(TmatOps, GetmodesCountsTheLabelPairsThatAreTheSame) {
    struct modecase {
        texts rowlabels, collabels, rellabels;
        int32_t expected;
    };
    // The base's sameness counts label lists of different lengths as the same.
    const std::vector<modecase> cases = {
        {{"a", "b"}, {"c", "d"}, {"e", "f"}, 1},  // no pair
        {{"a", "b"}, {"a", "b"}, {"e", "f"}, 2},  // columns and rows
        {{"a", "b"}, {"a", "c"}, {"a"}, -1},      // both pairs with the relations
        {{"a"}, {"a"}, {"a"}, 1},                 // all three pairs
    };
    for (const modecase& c : cases) {
        testmat m;
        // Sizes the vector to the labels and sets them from position 1.
        const auto fill = [](tstrvec& v, const texts& labels) {
            v.allocsize(static_cast<int32_t>(labels.size()), true);
            for (std::size_t k = 0; k < labels.size(); ++k)
                v.setvalue(static_cast<int32_t>(k + 1), labels[k]);
        };
        fill(m.rdvn, c.rowlabels);
        fill(m.cdvn, c.collabels);
        fill(m.mdvn, c.rellabels);
        // The message names the case by its label counts.
        EXPECT_EQ(m.getmodes(), c.expected) << c.rowlabels.size() << c.collabels.size();
    }
}

}  // namespace
}  // namespace gravlin
