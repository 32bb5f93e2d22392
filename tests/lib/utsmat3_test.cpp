/*
 * Tests the three-way Single matrix: a stack of row-by-column levels addressed as
 * cell[level][row][column] from 1. Two-way calls act on the level in currentmat, and three-way
 * calls name the level first. The helpers setlevels and levelof write and read cells directly
 * through cell, so each level can be checked apart from the matrix's own get and put. Groups cover
 * allocation, access, access by column label, fills, column storing, copies, transposing, binary
 * round trips through savewith and cellfixture, and text listings compared with fixture files.
 * Some tests set globals such as allocationcap, errorcode, pagewidth and defaultdecimals before
 * the checks that depend on them.
 */
#include "lib/utsmat3.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/utextio.h"
#include "lib/utivec.h"
#include "lib/utstrvec.h"
#include "support/scriptedmessages.h"
#include "testmatrix.h"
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
using testing::readbytes;
using testing::saved;
using testing::savewith;
using testing::setlabels;
using testing::setints;
using testing::tempfolder;
using testing::testmat;
using testing::testmessages;
using testing::testsvec;
using level = std::vector<std::vector<float>>;

// The Single missing code used in fills; the matrix's missingvalue is 1e37, and cells at that
// value also read as missing.
constexpr float missingcell = 1e38f;

// Sizes m to the levels given (all of one shape, dimensions set) and stores them.
void setlevels(tsmat3& m, std::initializer_list<level> levels) {
    // levels must not be empty, and every level must have the first level's shape, since nr comes
    // from the first level's row count and nc from its first row's length.
    const auto& first = *levels.begin();
    m.allocsize(static_cast<int32_t>(first.size()), static_cast<int32_t>(first[0].size()),
                static_cast<int32_t>(levels.size()));
    int32_t k = 0;
    for (const level& l : levels) {
        ++k;
        for (std::size_t i = 0; i < l.size(); ++i)
            for (std::size_t j = 0; j < l[i].size(); ++j) m.cell[k][i + 1][j + 1] = l[i][j];
    }
}

// The cells of level k within the dimensions.
level levelof(const tsmat3& m, int32_t k) {
    level rows;
    for (int32_t i = 1; i <= m.nr; ++i)
        rows.emplace_back(m.cell[k][i].begin() + 1, m.cell[k][i].begin() + 1 + m.nc);
    return rows;
}

// ---- Creation and allocation ----

TEST(Tsmat3, NewMatrixIsOneEmptyLevel) {
    tsmat3 m;
    // A new matrix has one level, current level 1, no cells and a missing value of 1e37, so mptr
    // is null.
    EXPECT_EQ(m.currentmat, 1);
    EXPECT_EQ(m.mt, mt_tsmat3);
    EXPECT_EQ(m.dt, singledt);
    EXPECT_EQ(m.nr, 0);
    EXPECT_EQ(m.nc, 0);
    EXPECT_EQ(m.nm, 1);
    EXPECT_EQ(m.n(), 0);
    EXPECT_EQ(m.missingvalue, 1e37f);
    EXPECT_EQ(m.mptr(), nullptr);
}

TEST(Tsmat3, AllocationSizesEveryLevel) {
    tsmat3 m;
    // allocsize(2, 3, 4) sets the allocated sizes and the level count, and zeroes every cell.
    ASSERT_TRUE(m.allocsize(2, 3, 4));
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.allocnc, 3);
    EXPECT_EQ(m.allocnm, 4);
    EXPECT_EQ(m.nm, 4);
    // cell holds allocnm + 1 entries. Entry 0 and row 0 of each level stay empty, so data starts
    // at index 1 in each dimension.
    EXPECT_EQ(m.cell.size(), 5u);
    EXPECT_TRUE(m.cell[0].empty());
    for (int32_t k = 1; k <= 4; ++k) {
        EXPECT_TRUE(m.cell[k][0].empty());
        EXPECT_EQ(levelof(m, k), level({{0, 0, 0}, {0, 0, 0}}));
    }
    EXPECT_EQ(m.mptr(), m.cell.data());
    // rptr returns row 2 of the current level from column 1, so changing currentmat to 3 moves it
    // to level 3.
    EXPECT_EQ(m.rptr(2), &m.cell[1][2][1]);
    m.currentmat = 3;
    EXPECT_EQ(m.rptr(2), &m.cell[3][2][1]);

    // alloc leaves the dimensions; the plain two-way entry keeps the level count.
    tsmat3 other;
    // alloc(2, 2) allocates cells but leaves nr at 0 and keeps a single level.
    ASSERT_TRUE(other.alloc(2, 2));
    EXPECT_EQ(other.nr, 0);
    EXPECT_EQ(other.allocnm, 1);
}

TEST(Tsmat3, Alloc3KeepsSurvivingCellsAndLeavesTheSizes) {
    tsmat3 m;
    setlevels(m, {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}});
    // alloc3 grows every dimension to 3 cells, keeps the old values (cell[2][2][2] is still 8) and
    // zeroes the new ones, but leaves allocnr and allocnm at 2.
    ASSERT_TRUE(m.alloc3(3, 3, 3));
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.allocnm, 2);
    EXPECT_EQ(m.cell[2][2][2], 8);
    EXPECT_EQ(m.cell[3][3][3], 0);
    EXPECT_EQ(m.cell[1][3][1], 0);
    // realloc shrinks to one row and one column, keeps the 5 at [2][1][1], and leaves each level
    // with row 0 plus one row.
    ASSERT_TRUE(m.realloc(1, 1, false));
    EXPECT_EQ(m.cell[2][1][1], 5);
    EXPECT_EQ(m.cell[2].size(), 2u);
}

TEST(Tsmat3, SizingOverTheAllocationCapFailsSilently) {
    tsmat3 m;
    setlevels(m, {{{1}}});
    // A 10 by 10 by 10 request is over the cap of 1000. allocsize returns false, sets errorcode 1,
    // and leaves no cells and zero sizes. A negative dimension also fails, and neither failure
    // records a message.
    allocationcap = 1000;
    EXPECT_FALSE(m.allocsize(10, 10, 10));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_EQ(m.allocnc, 0);
    EXPECT_EQ(m.allocnm, 0);
    EXPECT_TRUE(m.cell.empty());
    EXPECT_FALSE(m.alloc3(-1, 2, 2));
    EXPECT_TRUE(testmessages().record.empty());
}

// ---- Cell access ----

TEST(Tsmat3, TwoWayAccessWorksOnTheCurrentLevel) {
    tsmat3 m;
    setlevels(m, {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}});
    // Two-way reads follow currentmat: row 2, column 1 is 3 on level 1 and 7 on level 2.
    EXPECT_EQ(m.fget(2, 1), 3);
    m.currentmat = 2;
    EXPECT_EQ(m.fget(2, 1), 7);
    // fput narrows to float, so the cell equals 0.1f.
    m.fput(1, 2, 0.1L);
    EXPECT_EQ(m.cell[2][1][2], 0.1f);
    EXPECT_EQ(m.vget(1, 2).kind(), tvariantkind::single);
    m.vput(2, 2, tvariant(int32_t{9}));
    EXPECT_EQ(m.cell[2][2][2], 9);
    // The writes on level 2 leave level 1's 4 untouched, and text that does not convert throws.
    EXPECT_EQ(m.cell[1][2][2], 4);
    EXPECT_THROW(m.vput(1, 1, tvariant("abc")), std::runtime_error);

    // Three-way access names the level whatever the current one.
    EXPECT_EQ(m.vget(1, 2, 1).assingle(), 3);
    m.vput(1, 1, 1, tvariant(2.5));
    EXPECT_EQ(m.cell[1][1][1], 2.5f);
}

TEST(Tsmat3, ASingle1e37IsMissing) {
    tsmat3 m;
    setlevels(m, {{{0, 0, 0}, {0, 0, 0}}});
    // 1e37 marks a cell missing in both the two-way and the level-named checks, while 9.9e36, just
    // below it, is valid.
    m.fput(2, 3, 1e37L);
    EXPECT_TRUE(m.isna(2, 3));
    EXPECT_FALSE(m.isvalid(2, 3));
    EXPECT_TRUE(m.isna(1, 2, 3));
    EXPECT_FALSE(m.isna(1, 1));
    m.fput(1, 1, 9.9e36L);
    EXPECT_TRUE(m.isvalid(1, 1));
    EXPECT_TRUE(m.isvalid(1, 1, 1));
}

TEST(Tsmat3, TextIsTheGeneralFloatTextOfTheWidenedCell) {
    tsmat3 m;
    setlevels(m, {{{2, 2.5f, 0.1f, missingcell}}});
    // sget widens the float to double and prints up to 15 significant digits. 0.1f therefore shows
    // its float error, and the missing 1e38f prints as 9.99999968028569E37.
    EXPECT_EQ(m.sget(1, 1), "2");
    EXPECT_EQ(m.sget(1, 2), "2.5");
    EXPECT_EQ(m.sget(1, 3), "0.100000001490116");
    EXPECT_EQ(m.sget(1, 4), "9.99999968028569E37");
}

TEST(Tsmat3, IntegerAccessReadsAndWritesTheCurrentLevel) {
    tsmat3 m;
    setlevels(m, {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}});
    m.currentmat = 2;
    // iput writes only the current level 2; level 1 stays 0.
    m.iput(1, 2, 3);
    EXPECT_EQ(m.fget(1, 2), 3);
    EXPECT_EQ(m.cell[1][1][2], 0);
    m.fput(1, 1, missingcell);
    // A missing cell reads as 2147483647, the largest int32.
    EXPECT_EQ(m.iget(1, 1), 2147483647);
    // iget rounds halves to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and 2.6 gives 3.
    for (const auto& [x, expected] :
         std::vector<std::pair<float, int32_t>>{{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.6f, 3}}) {
        m.fput(2, 2, x);
        EXPECT_EQ(m.iget(2, 2), expected) << x;
    }
    // addtie sets the cell at row 2, column 1 of the current level to 1.
    m.addtie(2, 1);
    EXPECT_EQ(m.cell[2][2][1], 1);
    // A row past nr makes safeiput grow the matrix to 3 rows, and the value lands on the current
    // level.
    m.safeiput(3, 2, 6);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.cell[2][3][2], 6);
}

TEST(Tsmat3, VaddtonaAddsToPresentCellsOfTheNamedLevel) {
    tsmat3 m;
    setlevels(m, {{{1, missingcell}}, {{4, 1e37f}}});
    // vaddtona adds to a present cell and replaces a missing one. 4 + 2.5 gives 6.5, the 1e37 on
    // level 2 becomes 3, and the 1e38 on level 1 becomes 7.
    m.vaddtona(2, 1, 1, tvariant(2.5));
    m.vaddtona(2, 1, 2, tvariant(3));
    m.vaddtona(1, 1, 2, tvariant(int32_t{7}));
    EXPECT_EQ(levelof(m, 2), level({{6.5f, 3}}));
    EXPECT_EQ(levelof(m, 1), level({{1, 7}}));
    // The two-way form goes through the current level.
    m.vaddtona(1, 1, tvariant(1));
    EXPECT_EQ(m.cell[1][1][1], 2);
}

// ---- Access by column name ----

TEST(Tsmat3, AccessByNameChecksLevelRowAndColumn) {
    tsmat3 m;
    setlevels(m, {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}});
    setlabels(m.cdvn, {"x", "y"});
    // getbyname finds the column whose label matches and reads that cell on the given level and
    // row.
    EXPECT_EQ(m.getbyname(2, 2, "y"), 8);
    EXPECT_EQ(m.getbyname(1, 1, "x"), 1);
    struct outside {
        int32_t k, i;
        const char* name;
    };
    // Every case is outside the matrix or unlabelled: row 0, level 3, level 0, row 3, Y (labels
    // match case-sensitively) and z. getbyname returns 1e38 and setbyname writes nothing, which is
    // checked after the loop.
    for (const outside& c : {outside{1, 0, "x"}, outside{3, 1, "x"}, outside{0, 1, "x"},
                             outside{1, 3, "x"}, outside{1, 1, "Y"}, outside{1, 1, "z"}}) {
        EXPECT_EQ(m.getbyname(c.k, c.i, c.name), 1e38L) << c.k << " " << c.i << " " << c.name;
        m.setbyname(c.k, c.i, c.name, 99);
    }
    EXPECT_EQ(levelof(m, 1), level({{1, 2}, {3, 4}}));
    EXPECT_EQ(levelof(m, 2), level({{5, 6}, {7, 8}}));
    m.setbyname(2, 1, "x", 0.5f);
    EXPECT_EQ(m.cell[2][1][1], 0.5f);
}

TEST(Tsmat3, AColumnLabelBeyondTheColumnsReadsMissing) {
    tsmat3 m;
    setlevels(m, {{{1, 2}}});
    setlabels(m.cdvn, {"x", "y", "z"});
    // z labels column 3, but nc is 2, so the read is missing.
    EXPECT_EQ(m.getbyname(1, 1, "z"), 1e38L);
}

// ---- Fills and recoding ----

TEST(Tsmat3, FillsReachEveryLevelAndSpareTheDiagonalUnlessAsked) {
    tsmat3 m;
    setlevels(m, {{{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}});
    // zerofill(false) skips the diagonal on every level, so level 2 keeps its 1s there.
    m.zerofill(false);
    EXPECT_EQ(levelof(m, 2), level({{1, 0}, {0, 1}}));
    // nafill(true) reaches the diagonal too, so every cell becomes missing.
    m.nafill(true);
    EXPECT_EQ(levelof(m, 1), level({{missingcell, missingcell}, {missingcell, missingcell}}));
    // fill(3, false) writes only the off-diagonal cells, and the diagonal stays missing.
    m.fill(3, false);
    EXPECT_EQ(levelof(m, 2), level({{missingcell, 3}, {3, missingcell}}));
}

TEST(Tsmat3, ReplacenaCountsTheCellsItReplaces) {
    tsmat3 m;
    ASSERT_TRUE(m.allocsize(3, 3, 2));
    m.nafill(true);
    // Every cell starts missing. replacena(0, false) replaces the 6 off-diagonal cells per level,
    // 12 in all, and returns that count.
    EXPECT_EQ(m.replacena(0, false), 12);
    EXPECT_TRUE(m.isna(2, 2, 2));
    EXPECT_EQ(m.cell[2][1][3], 0);
    // With true it also reaches the diagonal, where only 3 missing cells per level, 6 in all,
    // remain.
    EXPECT_EQ(m.replacena(5, true), 6);
    EXPECT_EQ(m.cell[1][3][3], 5);
    // No missing cells are left, so the count is 0.
    EXPECT_EQ(m.replacena(5, true), 0);
}

TEST(Tsmat3, DichotomizeKeepsMissingCells) {
    tsmat3 m;
    setlevels(m, {{{0.5f, 0.6f, missingcell}}, {{-1, 2, 1e37f}}});
    // Cells above 0.5 become 1 and the rest 0 (0.5 itself gives 0); both missing codes keep their
    // values.
    m.dichotomize(0.5f);
    EXPECT_EQ(levelof(m, 1), level({{0, 1, missingcell}}));
    EXPECT_EQ(levelof(m, 2), level({{0, 1, 1e37f}}));
}

TEST(Tsmat3, IssymmetricLooksAtEveryLevel) {
    tsmat3 m;
    setlevels(m, {{{0, 2}, {2.00005f, 0}}, {{0, 1}, {1, 0}}});
    // 2 and 2.00005f compare equal, so level 1 passes. After a 1.5 against a 1 on level 2 the
    // whole matrix fails, and a 2 by 3 level is not symmetric.
    EXPECT_TRUE(m.issymmetric());
    m.cell[2][2][1] = 1.5f;
    EXPECT_FALSE(m.issymmetric());
    tsmat3 wide;
    setlevels(wide, {{{0, 0, 0}, {0, 0, 0}}});
    EXPECT_FALSE(wide.issymmetric());
}

// ---- Column store ----

TEST(Tsmat3, StorecolumnAddsTheColumnToEveryLevelAndFillsOne) {
    tsmat3 m;
    setlevels(m, {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}});
    setlabels(m.cdvn, {"a", "b"});
    testsvec v;
    testing::setvalues(v, {10.5, 20.0});
    // The new label adds column 3 on every level. The column is filled with 0, except on level 2,
    // which receives the vector's values; the return is the column position.
    EXPECT_EQ(m.storecolumn(2, "deg", &v), 3);
    EXPECT_EQ(m.nc, 3);
    EXPECT_GE(m.allocnc, 3);
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"a", "b", "deg"}));
    EXPECT_EQ(levelof(m, 1), level({{1, 2, 0}, {3, 4, 0}}));
    EXPECT_EQ(levelof(m, 2), level({{5, 6, 10.5f}, {7, 8, 20}}));

    // A known name stores into its column of the named level only.
    EXPECT_EQ(m.storecolumn(1, "a", &v), 1);
    EXPECT_EQ(levelof(m, 1), level({{10.5f, 2, 0}, {20, 4, 0}}));
    EXPECT_EQ(m.cell[2][1][1], 5);
    // Without data only the label and the column are made.
    EXPECT_EQ(m.storecolumn(1, "e", nullptr), 4);
    EXPECT_EQ(m.nc, 4);
    // None of these stores records a message.
    EXPECT_TRUE(testmessages().record.empty());
}

TEST(Tsmat3, StorecolumnIntoAMissingLevelShowsItsMessage) {
    tsmat3 m;
    setlevels(m, {{{1}}});
    setlabels(m.cdvn, {"a"});
    testsvec v;
    testing::setvalues(v, {3.0});
    // Level 5 does not exist. The column is still added at position 2 (zero on level 1), and a
    // message box reports the failure.
    EXPECT_EQ(m.storecolumn(5, "deg", &v), 2);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"Unable to store results for deg for matrix 5"});
    EXPECT_EQ(levelof(m, 1), level({{1, 0}}));
}

// ---- Copies ----

TEST(Tsmat3, Copyval3SizesPerDimension) {
    tsmat3 source;
    setlevels(source, {{{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}, {10, 11, 12}}});
    // Twelve cells a level but a single row: the allocation is smaller than the source's.
    tsmat3 target;
    ASSERT_TRUE(target.allocsize(1, 12, 4));
    // One allocated row is fewer than the source's two, so copyval3 reallocates and takes the
    // source's dimensions.
    ASSERT_TRUE(target.copyval3(source));
    EXPECT_EQ(target.nr, 2);
    EXPECT_EQ(target.nc, 3);
    EXPECT_EQ(target.nm, 2);
    EXPECT_EQ(levelof(target, 2), levelof(source, 2));

    // A large enough allocation keeps the dimensions; the cells still arrive.
    tsmat3 roomy;
    ASSERT_TRUE(roomy.allocsize(3, 4, 2));
    // A 3 by 4 by 2 allocation already holds the source, so nr stays 3 and row 3 keeps its zeros.
    ASSERT_TRUE(roomy.copyval3(source));
    EXPECT_EQ(roomy.nr, 3);
    EXPECT_EQ(roomy.cell[2][2][3], 12);
    EXPECT_EQ(roomy.cell[2][3][3], 0);
}

TEST(Tsmat3, Copyvaldsl3TakesTheSelectedCellsAndFillsEmptyLists) {
    tsmat3 source;
    setlevels(source, {{{1, 2}, {3, 4}, {5, 6}}, {{7, 8}, {9, 10}, {11, 12}}});
    // mdsl picks level 2 and rdsl picks rows 3 then 1. The empty column list on the source is
    // filled with every column, 1 and 2.
    setints(source.mdsl, {2});
    setints(source.rdsl, {3, 1});
    tsmat3 target;
    ASSERT_TRUE(target.copyvaldsl3(source));
    EXPECT_EQ(intsof(source.cdsl), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(target.nm, 1);
    // Level 2's rows 3 and 1 give {11, 12} and {7, 8}.
    EXPECT_EQ(levelof(target, 1), level({{11, 12}, {7, 8}}));

    // A listed position outside the source's cells reads as missing.
    setints(source.rdsl, {7});
    ASSERT_TRUE(target.copyvaldsl3(source));
    EXPECT_EQ(target.cell[1][1][1], missingcell);
}

TEST(Tsmat3, CopyvalOfAThreeWaySourceTakesEveryLevel) {
    tsmat3 source;
    setlevels(source, {{{1, 2}}, {{3, 4}}});
    tsmat3 target;
    // A three-way source copies all its levels, and its empty level list is filled with both
    // levels.
    ASSERT_TRUE(target.copyval(source));
    EXPECT_EQ(target.nm, 2);
    EXPECT_EQ(levelof(target, 2), level({{3, 4}}));
    EXPECT_EQ(source.mdsl.n, 2);
}

TEST(Tsmat3, CopyvalOfATwoWaySourceFillsTheCurrentLevel) {
    testmat source;
    source.setrows({{1, 2}, {3, 4}});
    tsmat3 target;
    setlevels(target, {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}});
    target.currentmat = 2;
    // A two-way source fills only the current level 2 and leaves level 1 at zero.
    ASSERT_TRUE(target.copyvaldsl(source));
    EXPECT_EQ(levelof(target, 2), level({{1, 2}, {3, 4}}));
    EXPECT_EQ(levelof(target, 1), level({{0, 0}, {0, 0}}));
}

TEST(Tsmat3, CopyTakesEveryLevelWithItsLabels) {
    tsmat3 source;
    setlevels(source, {{{1, 2}}, {{3, 4}}});
    setlabels(source.mdvn, {"friend", "advice"});
    tsmat3 copy;
    // copy brings the level labels along with the cells.
    ASSERT_TRUE(copy.copy(source));
    EXPECT_EQ(copy.nm, 2);
    EXPECT_EQ(levelof(copy, 2), level({{3, 4}}));
    EXPECT_EQ(labelsof(copy.mdvn), (std::vector<std::string>{"friend", "advice"}));
}

TEST(Tsmat3, TwoWayReadersSeeTheCurrentLevel) {
    tsmat3 source;
    setlevels(source, {{{1, 2}}, {{3, 4}}});
    source.currentmat = 2;
    testmat copy;
    // A two-way reader of the three-way matrix sees only the current level, 2.
    ASSERT_TRUE(copy.copyval(source));
    EXPECT_EQ(copy.rows(), level({{3, 4}}));
}

TEST(Tsmat3, TransposeTurnsEveryLevel) {
    tsmat3 m;
    setlevels(m, {{{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}, {10, 11, 12}}});
    m.title = "T";
    setlabels(m.rdvn, {"r1", "r2"});
    setlabels(m.cdvn, {"c1", "c2", "c3"});
    setints(m.rdsl, {2});
    setints(m.cdsl, {3, 1});
    // transpose swaps the sizes and allocations, turns every level, exchanges the row and column
    // labels and selection lists, and prefixes the title with Transpose of.
    ASSERT_TRUE(m.transpose());
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(m.allocnr, 3);
    EXPECT_EQ(m.allocnc, 2);
    EXPECT_EQ(levelof(m, 1), level({{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(levelof(m, 2), level({{7, 10}, {8, 11}, {9, 12}}));
    EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(intsof(m.rdsl), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(intsof(m.cdsl), (std::vector<int32_t>{2}));
    EXPECT_EQ(m.title, "Transpose of T");
    m.title.clear();
    // An empty title becomes just Transpose, and a second transpose restores the original layout.
    ASSERT_TRUE(m.transpose());
    EXPECT_EQ(m.title, "Transpose");
    EXPECT_EQ(levelof(m, 2), level({{7, 8, 9}, {10, 11, 12}}));
}

// ---- Data files ----

TEST(Tsmat3, SingleCellsRoundTripInLevelMajorOrder) {
    tsmat3 m;
    setlevels(m, {{{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}, {10, 11, 12.5f}}});
    // savemat writes level 1 and then level 2, each row by row, as 4-byte floats, ending with
    // 12.5f.
    const saved out = savewith(singledt, [&](ufile& f) { return m.savemat(f); });
    ASSERT_TRUE(out.result);
    bytes expected;
    for (float x : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) expected = cat({expected, f32(x)});
    EXPECT_EQ(out.content, cat({expected, f32(12.5f)}));

    cellfixture file;
    tsmat3 back;
    // setdim gives loadmat the sizes to read; the load then allocates two levels.
    back.setdim(2, 3, 2, false);
    ASSERT_TRUE(back.loadmat(file.open(out.content, singledt)));
    EXPECT_EQ(back.allocnm, 2);
    EXPECT_EQ(levelof(back, 1), levelof(m, 1));
    EXPECT_EQ(levelof(back, 2), levelof(m, 2));
}

TEST(Tsmat3, WritersNarrowEachCellToTheFileType) {
    tsmat3 m;
    setlevels(m, {{{300, 3.6f, missingcell}}, {{-2, 0.4f, 70000}}});
    struct writecase {
        datatype dt;
        bytes expected;
    };
    // Cells go out level by level. In the smallint and integer rows, 3.6 writes 4, 0.4 writes 0
    // and the missing cell writes 0.
    const std::vector<writecase> cases = {
        {bytedt, {44, 4, 0, 254, 0, 112}},
        {smallintdt, cat({i16(300), i16(4), i16(0), i16(-2), i16(0), i16(4464)})},
        {integerdt, cat({i32(300), i32(4), i32(0), i32(-2), i32(0), i32(70000)})},
        // Every cell above 0 is listed, a missing one too.
        {nodelistdt, cat({i32(3), i32(1), i32(2), i32(3), i32(2), i32(2), i32(3)})},
    };
    for (const writecase& c : cases) {
        const saved out = savewith(c.dt, [&](ufile& f) { return m.savemat(f); });
        EXPECT_TRUE(out.result) << int(c.dt);
        EXPECT_EQ(out.content, c.expected) << int(c.dt);
    }
    // These types have no writer here: savemat returns false, sets errorcode 1 and writes nothing.
    for (datatype other : {nodt, labeldt, extendeddt, doubledt}) {
        errorcode = 0;
        const saved out = savewith(other, [&](ufile& f) { return m.savemat(f); });
        EXPECT_FALSE(out.result) << int(other);
        EXPECT_EQ(errorcode, 1);
        EXPECT_TRUE(out.content.empty());
    }
}

TEST(Tsmat3, SavematdslWritesTheSelectedCellsInTheFileType) {
    tsmat3 m;
    setlevels(m, {{{1, 0, 5}}, {{-2, 0, 70000}}});
    setints(m.mdsl, {2});
    setints(m.cdsl, {3, 1});
    // Level 2, columns 3 then 1, over the one row; the empty row list is filled with row 1.
    saved out = savewith(bytedt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.content, (bytes{112, 254}));
    EXPECT_EQ(intsof(m.rdsl), (std::vector<int32_t>{1}));

    // Node-list positions count within the column selection.
    setints(m.mdsl, {1});
    setints(m.cdsl, {2, 3});
    out = savewith(nodelistdt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_EQ(out.content, cat({i32(1), i32(2)}));

    // The Single file gets level 1's selected columns 2 and 3, which are 0 and 5.
    out = savewith(singledt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_EQ(out.content, cat({f32(0), f32(5)}));

    errorcode = 0;
    out = savewith(nodt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_FALSE(out.result);
    EXPECT_EQ(errorcode, 1);
    EXPECT_TRUE(out.content.empty());

    // A listed column the matrix does not have stops the writer before it writes.
    setints(m.cdsl, {1, 4});
    errorcode = 0;
    out = savewith(bytedt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_FALSE(out.result);
    EXPECT_EQ(errorcode, 1);
    EXPECT_TRUE(out.content.empty());
}

TEST(Tsmat3, LoadmatStoresEveryReadableTypeAsSingle) {
    unsigned char extended[10];
    // The extended cell holds 2.5 in its 10-byte form; the 20 zero bytes after it make cells 2 and
    // 3 zero.
    encodeextended(2.5L, extended);
    struct loadcase {
        datatype dt;
        bytes content;
        level expected;
    };
    const std::vector<loadcase> cases = {
        {bytedt, {0, 200, 255}, {{0, 200, 255}}},
        {smallintdt, cat({i16(-5), i16(300), i16(32767)}), {{-5, 300, 32767}}},
        // The integer missing code is an ordinary (large) value here.
        {integerdt, cat({i32(2147483647), i32(-1), i32(7)}), {{2147483648.0f, -1, 7}}},
        {extendeddt, cat({bytes(extended, extended + 10), bytes(20, 0)}), {{2.5f, 0, 0}}},
        {nodelistdt, cat({i32(2), i32(3), i32(1)}), {{1, 0, 1}}},
    };
    for (const loadcase& c : cases) {
        cellfixture file;
        tsmat3 m;
        m.setdim(1, 3, 1, false);
        EXPECT_TRUE(m.loadmat(file.open(c.content, c.dt))) << int(c.dt);
        EXPECT_EQ(levelof(m, 1), c.expected) << int(c.dt);
        // The first cell is present after every load, including the integer 2147483647.
        EXPECT_TRUE(m.isvalid(1, 1));
    }
}

TEST(Tsmat3, LoadmatReadsNothingOfAnotherType) {
    cellfixture file;
    tsmat3 m;
    setlevels(m, {{{4, 5}}});
    // A Boolean file is not read: loadmat still returns true, and the cells keep 4 and 5.
    EXPECT_TRUE(m.loadmat(file.open(bytes{1, 1}, booleandt)));
    EXPECT_EQ(levelof(m, 1), level({{4, 5}}));
}

TEST(Tsmat3, NodeListRowsKeepToTheColumnsAndRejectANegativeCount) {
    {
        cellfixture file;
        tsmat3 m;
        m.setdim(1, 3, 1, false);
        // The count of 3 lists 0, 2 and 4; only 2 falls within the 3 columns, so only column 2
        // becomes 1.
        ASSERT_TRUE(m.loadmat(file.open(cat({i32(3), i32(0), i32(2), i32(4)}), nodelistdt)));
        EXPECT_EQ(levelof(m, 1), level({{0, 1, 0}}));
    }
    {
        cellfixture file;
        tsmat3 m;
        setlevels(m, {{{7, 7, 7}, {7, 7, 7}}});
        // A negative count fails with errorcode 1. Row 1 has already been zeroed, while row 2
        // keeps its 7s.
        EXPECT_FALSE(m.loadmat(file.open(cat({i32(-1), i32(1), i32(2)}), nodelistdt)));
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(levelof(m, 1), level({{0, 0, 0}, {7, 7, 7}}));
    }
    {
        // A count past the end of the file is a read failure.
        cellfixture file;
        tsmat3 m;
        m.setdim(1, 3, 1, false);
        // A count of 5 with one listed column runs past the data and throws ioerror.
        EXPECT_THROW(m.loadmat(file.open(cat({i32(5), i32(1)}), nodelistdt)), ioerror);
    }
}

// ---- Listings ----

std::string fixture(const std::string& name) {
    // GRAVLIN_FIXTURES is a path supplied at build time to the expected listings.
    return readbytes(std::string(GRAVLIN_FIXTURES) + "/" + name);
}

// The text-file listing of m.
std::string listtofile(tsmat3& m, int32_t w, int32_t d) {
    tempfolder folder;
    textrec f;
    f.assign(folder.path("listing.txt"));
    f.rewrite();
    m.displayasmatrix(f, w, d);
    // The file is closed before it is read back.
    f.close();
    return readbytes(folder.path("listing.txt"));
}

// The text-writer listing of m.
std::string listtowriter(tsmat3& m, int32_t w, int32_t d) {
    tempfolder folder;
    {
        // The braces end the writer before the file is read back.
        tstreamwriter f(folder.path("listing.txt"), false);
        m.displayasmatrix(f, w, d);
    }
    return readbytes(folder.path("listing.txt"));
}

std::string crlf(std::initializer_list<std::string> lines) {
    std::string text;
    // Each line ends in CRLF, to match the listings.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Two levels with labelled rows, columns and levels; a missing cell in each.
void setlistingmatrix(tsmat3& m) {
    // Each level has a missing cell, and rows, columns and levels are all labelled.
    setlevels(m, {{{1, 0.5f}, {-12.25f, missingcell}}, {{2, 3}, {missingcell, 4}}});
    m.title = "R";
    setlabels(m.rdvn, {"a", "bb"});
    setlabels(m.cdvn, {"x", "y"});
    setlabels(m.mdvn, {"friend", "advice"});
}

TEST(Tsmat3, TextFileListingKeepsTheFirstLevelsWidth) {
    tsmat3 m;
    setlistingmatrix(m);
    // Width 0 and 2 decimals; after the listing, currentmat is left on the last level, 2.
    EXPECT_EQ(listtofile(m, 0, 2), fixture("tsmat3_listing_textfile.txt"));
    EXPECT_EQ(m.currentmat, 2);
}

TEST(Tsmat3, TextWriterListingDecidesTheWidthPerLevel) {
    tsmat3 m;
    setlistingmatrix(m);
    EXPECT_EQ(listtowriter(m, 0, 2), fixture("tsmat3_listing_writer.txt"));
}

TEST(Tsmat3, OneLevelIsNamedOnlyInTheTextFileListing) {
    tsmat3 m;
    setlevels(m, {{{1, 0}}});
    m.title = "T";
    setlabels(m.rdvn, {"a"});
    setlabels(m.cdvn, {"p", "q"});
    // The text file names the single level as Matrix: 1 and puts the values on the row label's
    // line. The writer heads the columns with numbers, labels and dashes and ends with a size
    // summary.
    EXPECT_EQ(listtofile(m, -1, -1), crlf({"T", "", "Matrix: 1", "", "    1          a 1 0 ", ""}));
    EXPECT_EQ(listtowriter(m, -1, -1),
              crlf({"T", "", "         1 2 ", "         p q ", "         - - ", "    1 a  1 0 ", "",
                    "", "1 rows, 2 columns, 1 levels."}));
}

TEST(Tsmat3, TextWriterListingCutsColumnsIntoBlocksThatFitThePage) {
    tsmat3 m;
    setlevels(m, {{{1, 0, 1}}});
    m.title = "T";
    setlabels(m.cdvn, {"p", "q", "r"});
    // Unlabelled rows: the label width is the number of digits of nr.
    pagewidth = 14;
    // At pagewidth 14, columns p and q fit in one block, and r starts a second block with its own
    // header.
    EXPECT_EQ(listtowriter(m, 1, 0),
              crlf({"T", "", "         1 2 ", "         p q ", "         - - ", "      1  1 0 ", "",
                    "         3 ", "         r ", "         - ", "      1  1 ", "", "",
                    "1 rows, 3 columns, 1 levels."}));
    // A page too narrow for one column still takes one column a block.
    pagewidth = 9;
    const std::string narrow = listtowriter(m, 1, 0);
    EXPECT_NE(narrow.find("         2 \r\n         q \r\n         - \r\n      1  0 \r\n"),
              std::string::npos);
    EXPECT_NE(narrow.find("         3 \r\n         r \r\n         - \r\n      1  1 \r\n"),
              std::string::npos);
}

TEST(Tsmat3, ListingsWithoutColumnLabelsHeadWithNumbersOnce) {
    tsmat3 m;
    setlevels(m, {{{1, 0}}});
    // Without labels, the column numbers head the block once, with no label line, and the title
    // line is blank.
    EXPECT_EQ(listtowriter(m, 1, 0),
              crlf({"", "", "         1 2 ", "         - - ", "      1  1 0 ", "", "",
                    "1 rows, 2 columns, 1 levels."}));
}

TEST(Tsmat3, NegativeDefaultDecimalsAreTakenWhole) {
    tsmat3 m;
    setlevels(m, {{{0.5f, 1}}});
    setlabels(m.rdvn, {"a"});
    defaultdecimals = -2;
    // The text writer takes the absolute value; the text file passes the count on, which
    // writes whole numbers without decimals.
    EXPECT_NE(listtowriter(m, -1, -1).find("    1 a  0.50 1.00 \r\n"), std::string::npos);
    // The text file shows 0.5 as 0.50 but the whole 1 without decimals.
    EXPECT_NE(listtofile(m, -1, -1).find("    1          a 0.50    1 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace gravlin
