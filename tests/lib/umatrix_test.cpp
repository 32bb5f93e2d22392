/*
 * Exercises the matrix types through small filled instances: each test builds a singlematrix or
 * simatrix, usually with fillrows, calls one group of methods, and compares every cell against an
 * expected list read row by row through the cells helper. The groups cover allocation and
 * resizing, single-cell edits, searches, symmetry and binary checks, reshaping transforms, copies
 * between matrices, text listings written through the textfolder fixture, and reading single cells
 * from a text file. The value 1e38 marks a missing cell throughout. The globals errorcode,
 * allocationcap and defaultdecimals are read or set around the calls.
 */
#include "lib/umatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/usimatrix.h"
#include "oldmatrixtesting.h"

namespace gravlin {
namespace {

using testing::fillrows;
using testing::setlabels;
using testing::singlematrix;

// Flattens the matrix in row-major order over rows 1..nr and columns 1..nc, as the matrix
// accessors are 1-based; a 2 by 3 matrix gives six values, with row 1 first.
std::vector<long double> cells(const matrix& m) {
    std::vector<long double> all;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) all.push_back(m.fget(i, j));
    return all;
}

// Lists the selection vector's entries 1..n in order, so the tests can compare a whole row or
// column selection at once; an empty selection gives an empty list.
std::vector<int32_t> selection(const dslvector& v) {
    std::vector<int32_t> all;
    for (int32_t i = 1; i <= v.n; ++i) all.push_back(v.iget(i));
    return all;
}

// ---- Storage ----------------------------------------------------------------------------------

TEST(oldmatrixstorage, AllocSizesLabelsAndZeroFills) {
    singlematrix m;
    EXPECT_FALSE(m.hasval());
    // allocsize returns 0 on success; a fresh allocation also sizes the row and column label
    // vectors and zero-fills every cell.
    ASSERT_EQ(m.allocsize(2, 3), 0);
    EXPECT_TRUE(m.hasval());
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.allocnc, 3);
    EXPECT_EQ(m.rdvn.n, 2);
    EXPECT_EQ(m.cdsl.n, 3);
    EXPECT_EQ(cells(m), std::vector<long double>(6, 0));
    // Indices out of range give a null pointer: row 3 of a 2-row matrix fails, and so does row 0,
    // because rows start at 1.
    EXPECT_EQ(m.cptr(3, 1), nullptr);
    EXPECT_EQ(m.rptr(0), nullptr);
    EXPECT_TRUE(m.inrange(2, 3));
    EXPECT_FALSE(m.inrange(3, 1));
    // dealloc drops the cells and sets allocnr back to 0, so hasval turns false again.
    m.dealloc();
    EXPECT_FALSE(m.hasval());
    EXPECT_EQ(m.allocnr, 0);
}

TEST(oldmatrixstorage, AllocFailureLeavesNoCells) {
    singlematrix m;
    // With allocationcap set to 100, a 2 by 1000 request fails with 1, sets the global errorcode
    // to 1 and leaves neither a cell table nor a row count behind.
    allocationcap = 100;
    EXPECT_EQ(m.allocsize(2, 1000), 1);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(m.celltable, nullptr);
    EXPECT_EQ(m.allocnr, 0);
}

TEST(oldmatrixstorage, ReallocsizeKeepsTheOverlap) {
    singlematrix m;
    fillrows(m, {{1, 2, 3}, {4, 5, 6}});
    // Only cells inside both shapes survive. Going from 2x3 to 3x2 keeps columns 1 and 2 of the
    // old rows (1,2 and 4,5), and the new third row is zero.
    ASSERT_EQ(m.reallocsize(3, 2), 0);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.allocnc, 2);
    EXPECT_EQ(cells(m), (std::vector<long double>{1, 2, 4, 5, 0, 0}));
    // Going to 1 row by 4 columns keeps row 1's surviving 1 and 2 and zero-fills columns 3 and 4.
    ASSERT_EQ(m.reallocsize(1, 4), 0);
    EXPECT_EQ(cells(m), (std::vector<long double>{1, 2, 0, 0}));
}

TEST(oldmatrixstorage, CellOperations) {
    singlematrix m;
    fillrows(m, {{1, 1e38}, {2, 3}});
    EXPECT_TRUE(m.isna(1, 2));
    EXPECT_FALSE(m.isna(1, 1));
    // faddtona counts a missing cell as zero before adding, so 1e38 becomes 5, while the present 1
    // becomes 6.
    m.faddtona(1, 2, 5);
    m.faddtona(1, 1, 5);
    EXPECT_EQ(m.fget(1, 2), 5);
    EXPECT_EQ(m.fget(1, 1), 6);
    m.fput(2, 1, 1e38);
    // recodena replaces only a missing cell: (2,1) becomes -1, while the present 3 at (2,2) stays.
    m.recodena(2, 1, -1);
    m.recodena(2, 2, -1);
    EXPECT_EQ(m.fget(2, 1), -1);
    EXPECT_EQ(m.fget(2, 2), 3);
    // iaddto adds 4 and faddto adds 0.5 to the 3 at (2,2), giving 7.5.
    m.iaddto(2, 2, 4);
    m.faddto(2, 2, 0.5);
    EXPECT_EQ(m.fget(2, 2), 7.5);
    // The first index pair is the destination: (1,2) takes the 7.5 from (2,2).
    m.copycell(1, 2, 2, 2);
    const float x = 9;
    // put reads the value through a pointer; here a float 9 lands at (2,1).
    m.put(2, 1, &x);
    EXPECT_EQ(cells(m), (std::vector<long double>{6, 7.5, 9, 7.5}));
    m.zerofill();
    EXPECT_EQ(cells(m), std::vector<long double>(4, 0));
}

// ---- Searching --------------------------------------------------------------------------------

TEST(oldmatrixsearch, NextalterWalksPositiveCells) {
    singlematrix m;
    // nextalter moves alter to the next column of row 1 holding a value above zero and returns
    // nonzero. It skips 0 and -1, so it visits columns 2 and 4. After the last one it returns 0
    // and leaves alter at 0, ready for a new walk.
    fillrows(m, {{0, 2, -1, 0.5, 0}});
    int16_t alter = 0;
    std::vector<int16_t> walk;
    while (m.nextalter(1, alter) != 0) walk.push_back(alter);
    EXPECT_EQ(walk, (std::vector<int16_t>{2, 4}));
    EXPECT_EQ(alter, 0);
}

TEST(oldmatrixsearch, FindlargestSkipsMissingAndTheDiagonal) {
    singlematrix m;
    fillrows(m, {{9, 1, 1e38}, {4, 9, 4}, {7, 2, 9}});
    int32_t i = 0;
    int32_t j = 0;
    // With false, the 9s on the diagonal and the missing 1e38 are skipped, so 7 at (3,1) is the
    // largest value.
    m.findlargest(i, j, false);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(j, 1);
    // With true, the diagonal counts, and the 9 at (1,1) is returned.
    m.findlargest(i, j, true);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 1);
}

TEST(oldmatrixsearch, GetmaxminwholeOverTheSelection) {
    singlematrix m;
    fillrows(m, {{3, -100, 1e38}, {5, 0.5, 2}});
    long double ma = 0;
    long double mi = 0;
    bool whole = false;
    // The missing 1e38 is skipped, giving max 5 and min -100; the 0.5 makes whole false.
    m.getmaxminwhole(ma, mi, whole);
    EXPECT_EQ(ma, 5);
    EXPECT_EQ(mi, -100);
    EXPECT_FALSE(whole);
    // After allocation the selection holds 1,2, as cdsl reads 1,2,3 in the copyd test. Setting
    // entry 2 to 3 selects columns 1 and 3, which hold 3, 5, the missing cell and 2. That gives
    // max 5 and min 2, all of them whole.
    ASSERT_EQ(m.cdsl.allocsize(2), 0);
    m.cdsl.iput(2, 3);
    m.getmaxminwhole(ma, mi, whole);
    EXPECT_EQ(ma, 5);
    EXPECT_EQ(mi, 2);
    EXPECT_TRUE(whole);

    singlematrix small;
    // A single fraction, 0.5 next to 0, is enough to clear whole.
    fillrows(small, {{0.5f, 0}});
    small.getmaxminwhole(ma, mi, whole);
    EXPECT_FALSE(whole);
}

// ---- Checks -----------------------------------------------------------------------------------

TEST(oldmatrixchecks, SymmetryAndBinaryChecks) {
    singlematrix m;
    fillrows(m, {{5, 1, 0}, {1, 7, 0.00005}, {0, 0, 1}});
    bool sym = false;
    // checksymmetry accepts the 0.00005 gap between (2,3) and (3,2), while checkbinsym below
    // counts that same gap as asymmetric.
    EXPECT_EQ(m.checksymmetry(sym), 0);
    EXPECT_TRUE(sym);
    bool binary = false;
    bool symmetric = false;
    m.checkbinsym(binary, symmetric, false);
    EXPECT_FALSE(binary);     // 0.00005
    EXPECT_FALSE(symmetric);  // beyond 1e-7
    // Zeroing (2,3) makes the off-diagonal cells all 0 or 1 and exactly symmetric.
    m.fput(2, 3, 0);
    m.checkbinsym(binary, symmetric, false);
    EXPECT_TRUE(binary);
    EXPECT_TRUE(symmetric);
    // Passing true also checks the diagonal, where 5 and 7 are not binary; checkbinary below
    // follows the same rule.
    m.checkbinsym(binary, symmetric, true);
    EXPECT_FALSE(binary);
    m.checkbinary(binary, false);
    EXPECT_TRUE(binary);
    m.checkbinary(binary, true);
    EXPECT_FALSE(binary);

    singlematrix wide;
    fillrows(wide, {{0, 1, 1e38}});
    // A 1 by 3 matrix is not square, so checksymmetry returns 1 and sym is false. checkbinsym
    // still reports binary over 0, 1 and the missing cell.
    EXPECT_EQ(wide.checksymmetry(sym), 1);
    EXPECT_FALSE(sym);
    wide.checkbinsym(binary, symmetric, true);
    EXPECT_TRUE(binary);
    EXPECT_FALSE(symmetric);
}

// ---- Transformations --------------------------------------------------------------------------

TEST(oldmatrixtransform, SymmetrizeTable) {
    // Each case gives the cells, the symmetrize method code, the expected return, the cells
    // afterwards and the sym value. Methods 1, 2 and 3 set each pair to the larger value, the
    // smaller value or the mean. sym is the share of counted pairs that were already equal: 1 of 2
    // gives 0.5. A pair holding a missing cell becomes missing on both sides and is not counted.
    // With nothing counted, sym is 1e38, and method 4 returns 2 and leaves sym untouched.
    const struct {
        const char* what;
        std::vector<std::vector<float>> cells;
        uint8_t method;
        int16_t result;
        std::vector<long double> after;
        float sym;
    } cases[] = {
        {"method 4", {{0, 2}, {3, 0}}, 4, 2, {0, 2, 3, 0}, -1},
        {"larger", {{0, 2}, {3, 0}}, 1, 0, {0, 3, 3, 0}, 0},
        {"smaller", {{0, 2}, {3, 0}}, 2, 0, {0, 2, 2, 0}, 0},
        {"mean", {{0, 2}, {3, 0}}, 3, 0, {0, 2.5, 2.5, 0}, 0},
        {"equal pair", {{0, 2}, {2.00001f, 0}}, 1, 0, {0, 2.00001f, 2.00001f, 0}, 1},
        {"a missing pair is not counted",
         {{0, 1e38f, 4}, {5, 0, 1}, {4, 2, 0}},
         1,
         0,
         {0, 1e38f, 4, 1e38f, 0, 2, 4, 2, 0},
         0.5},
        {"nothing counted", {{0, 1e38f}, {1, 0}}, 3, 0, {0, 1e38f, 1e38f, 0}, 1e38f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        singlematrix m;
        // Each case is square, n by n, filled from its table with 1-based indices.
        const int32_t n = static_cast<int32_t>(c.cells.size());
        ASSERT_EQ(m.allocsize(n, n), 0);
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j) m.fput(i, j, c.cells[i - 1][j - 1]);
        // sym starts at -1 so that a call which never writes it shows up.
        float sym = -1;
        EXPECT_EQ(m.symmetrize(sym, c.method), c.result);
        EXPECT_EQ(cells(m), c.after);
        EXPECT_EQ(sym, c.sym);
    }
    singlematrix wide;
    fillrows(wide, {{1, 2}, {3, 4}, {5, 6}});
    float sym = -1;
    // A 3 by 2 matrix is refused with 1, and its cells stay as they were.
    EXPECT_EQ(wide.symmetrize(sym, 1), 1);
    EXPECT_EQ(cells(wide), (std::vector<long double>{1, 2, 3, 4, 5, 6}));
}

TEST(oldmatrixtransform, BinarizeSetsPositiveToOneAndNegativeToZero) {
    singlematrix m;
    fillrows(m, {{2, 0.5, -1}, {1e38, 3, 1}, {0, 1, 1}});
    bool bin = true;
    // With false the diagonal (2, 3, 1) is left alone. Off-diagonal positives become 1, the 0.5
    // included, the -1 becomes 0, and the missing cell stays. bin comes back false for this
    // matrix.
    m.binarize(bin, false);
    EXPECT_FALSE(bin);
    EXPECT_EQ(cells(m), (std::vector<long double>{2, 1, 0, 1e38f, 3, 1, 0, 1, 1}));
    singlematrix ones;
    fillrows(ones, {{0, 1}, {1, 0}});
    // A matrix that is already 0/1 reports bin true when true is passed.
    ones.binarize(bin, true);
    EXPECT_TRUE(bin);
}

TEST(oldmatrixtransform, TransposesquareExchangesPairs) {
    singlematrix m;
    fillrows(m, {{1, 2}, {3, 4}});
    // transposesquare swaps each (i,j) with (j,i) in place and leaves errorcode at 0.
    m.transposesquare();
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(cells(m), (std::vector<long double>{1, 3, 2, 4}));
    singlematrix wide;
    fillrows(wide, {{1, 2}});
    // A matrix that is not square sets errorcode to 1.
    wide.transposesquare();
    EXPECT_EQ(errorcode, 1);
}

TEST(oldmatrixtransform, ReorderRowsAndColumns) {
    singlematrix m;
    fillrows(m, {{1, 2, 3}, {4, 5, 6}});
    sivector o;
    ASSERT_EQ(o.allocsize(3), 0);
    // Entry k names the old row placed at position k, so 2,1 swaps the two rows; entry 3 is not
    // read for a 2-row matrix.
    o.iput(1, 2);
    o.iput(2, 1);
    EXPECT_EQ(m.reorderrows(o), 0);
    EXPECT_EQ(cells(m), (std::vector<long double>{4, 5, 6, 1, 2, 3}));
    // With 3,3,1 the new columns 1 and 2 both copy old column 3, and new column 3 copies old
    // column 1. Old column 2 is lost: row 4,5,6 becomes 6,6,4.
    o.iput(1, 3);
    o.iput(2, 3);
    o.iput(3, 1);
    EXPECT_EQ(m.reordercols(o), 0);
    EXPECT_EQ(cells(m), (std::vector<long double>{6, 6, 4, 3, 3, 1}));
}

TEST(oldmatrixtransform, SortrowsOrdersTheSelectionOnly) {
    singlematrix m;
    fillrows(m, {{2, 10}, {5, 20}, {1, 30}, {5, 40}});
    // sortrows orders only rdsl, the row selection, by the given column; the cells stay where they
    // are. 'D' sorts column 1 descending, and here row 2 comes before row 4 for the equal 5s.
    EXPECT_EQ(m.sortrows(1, 'D'), 0);
    EXPECT_EQ(selection(m.rdsl), (std::vector<int32_t>{2, 4, 1, 3}));
    EXPECT_EQ(cells(m), (std::vector<long double>{2, 10, 5, 20, 1, 30, 5, 40}));
    // 'a' sorts ascending by column 2, whose values 10..40 give the selection 1,2,3,4.
    EXPECT_EQ(m.sortrows(2, 'a'), 0);
    EXPECT_EQ(selection(m.rdsl), (std::vector<int32_t>{1, 2, 3, 4}));
}

// ---- Copies -----------------------------------------------------------------------------------

TEST(oldmatrixcopy, CopyTakesDefinitionAndCells) {
    singlematrix m;
    fillrows(m, {{1, 2}, {3, 4}});
    setlabels(m.rdvn, {"r1", "r2"});
    setlabels(m.comment, {"note"});
    m.df.nl = 2;
    simatrix s;
    // copy into a simatrix switches the data type to smallintdt and brings the cells, row labels,
    // comment lines and df.nl along.
    ASSERT_EQ(s.copy(m), 0);
    EXPECT_EQ(s.dt, smallintdt);
    EXPECT_EQ(cells(s), (std::vector<long double>{1, 2, 3, 4}));
    EXPECT_EQ(s.rdvn.lget(2), "r2");
    EXPECT_EQ(s.comment.lget(1), "note");
    EXPECT_EQ(s.df.nl, 2);
}

TEST(oldmatrixcopy, CopyvalAcrossSizesCopiesOnlySharedCells) {
    singlematrix big;
    fillrows(big, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    singlematrix small;
    fillrows(small, {{0, 0}, {0, 0}});
    // copyval never resizes; it copies only the top-left block both matrices share, here 2 by 2.
    EXPECT_EQ(small.copyval(big), 0);
    EXPECT_EQ(cells(small), (std::vector<long double>{1, 2, 4, 5}));
    singlematrix other;
    fillrows(other, {{-1, -2}});
    // The 1 by 2 source overwrites only (1,1) and (1,2) of the 3 by 3 target.
    EXPECT_EQ(big.copyval(other), 0);
    EXPECT_EQ(cells(big), (std::vector<long double>{-1, -2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(oldmatrixcopy, CopydTakesTheSelectedPart) {
    singlematrix m;
    fillrows(m, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    setlabels(m.rdvn, {"a", "b", "c"});
    // A row selection of 3,1 makes copyd build a 2 by 3 matrix with row 3 first and row 1 second,
    // and the row labels follow in that order.
    ASSERT_EQ(m.rdsl.allocsize(2), 0);
    m.rdsl.iput(1, 3);
    m.rdsl.iput(2, 1);
    singlematrix part;
    ASSERT_EQ(part.copyd(m), 0);
    EXPECT_EQ(part.nr, 2);
    EXPECT_EQ(part.nc, 3);
    EXPECT_EQ(cells(part), (std::vector<long double>{7, 8, 9, 1, 2, 3}));
    EXPECT_EQ(part.rdvn.lget(1), "c");
    EXPECT_EQ(part.rdvn.lget(2), "a");
    EXPECT_EQ(selection(m.cdsl), (std::vector<int32_t>{1, 2, 3}));
}

TEST(oldmatrixcopy, SubmatrixMovesTheSelectionToTheFront) {
    singlematrix m;
    fillrows(m, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    setlabels(m.cdvn, {"x", "y", "z"});
    // The row selection lists 3,2 and the column selection lists 3,1; both are out of order on
    // purpose.
    ASSERT_EQ(m.rdsl.allocsize(2), 0);
    m.rdsl.iput(1, 3);
    m.rdsl.iput(2, 2);
    ASSERT_EQ(m.cdsl.allocsize(2), 0);
    m.cdsl.iput(1, 3);
    m.cdsl.iput(2, 1);
    // submatrix keeps the original order, rows 2,3 and columns 1,3, so cells read 4,6,7,9 and the
    // column labels x,z. Both selections are cleared afterwards.
    EXPECT_EQ(m.submatrix(), 0);
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 2);
    EXPECT_FALSE(m.rdsl.hasval());
    EXPECT_FALSE(m.cdsl.hasval());
    EXPECT_EQ(cells(m), (std::vector<long double>{4, 6, 7, 9}));
    EXPECT_EQ(m.cdvn.lget(1), "x");
    EXPECT_EQ(m.cdvn.lget(2), "z");
}

// ---- Listing ----------------------------------------------------------------------------------

class oldmatrixlisting : public testing::textfolder {
protected:
    // Ends every expected line with CR LF, the line end that displaytofile is expected to write.
    static std::string lines(std::initializer_list<const char*> all) {
        std::string text;
        for (const char* line : all) text += std::string(line) + "\r\n";
        return text;
    }
};

TEST_F(oldmatrixlisting, LabelledMatrixWithAMissingCell) {
    singlematrix m;
    fillrows(m, {{1, 2.5, 3}, {4, 1e38, 6}, {-7, 8, 9}});
    m.title = "M";
    setlabels(m.rdvn, {"a", "bb", "c"});
    setlabels(m.cdvn, {"x", "y", "longlabel"});
    setlabels(m.comment, {"note"});
    // The missing cell at (2,2) prints as this text, right-aligned in its column.
    setmissingtext(".");
    // The expected listing runs: a blank line, the title, a blank line, column numbers, column
    // labels, a dash rule, one line per row with its number and label, then a blank line and the
    // comment.
    ASSERT_EQ(m.displaytofile("out.txt", 80, -1, -1), 0);
    // Width 7 fits -7.000 and its separating blank; labels are cut to 6 characters.
    EXPECT_EQ(
        readfile(path("out.txt")),
        lines({"", "M", "", "               1      2      3", "               x      y longla",
               "          ------ ------ ------", "    1 a    1.000  2.500  3.000",
               "    2 bb   4.000      .  6.000", "    3 c   -7.000  8.000  9.000", "", "note"}));
}

TEST_F(oldmatrixlisting, NarrowColumnsGetVerticalNumbersAndBlocks) {
    simatrix m;
    ASSERT_EQ(m.allocsize(1, 12), 0);
    for (int32_t j = 1; j <= 12; ++j) m.iput(1, j, j % 10);
    // Width 10 leaves room for five one-character columns after the 6-character row prefix, so 12
    // columns split into blocks of 5, 5 and 2. Column numbers are written vertically, a tens line
    // above a units line. The 1 above the final 0 in block two marks column 10, and block three
    // shows tens 11 over units 12.
    ASSERT_EQ(m.displaytofile("narrow.txt", 10, 1, 0), 0);
    EXPECT_EQ(readfile(path("narrow.txt")),
              lines({"", "           ", "      12345", "           ", "    1 12345", "",
                     "          1", "      67890", "           ", "    1 67890", "", "      11",
                     "      12", "        ", "    1 12", ""}));
}

TEST_F(oldmatrixlisting, WholeValuesAndTheWiderExtremeSetTheWidth) {
    simatrix m;
    fillrows(m, {{-100, 5}});
    defaultdecimals = -2;  // a negative default: whole values get no decimals
    // Both columns take width 5: the four characters of -100 plus a separating blank. With the
    // negative default, the whole values print without decimals.
    ASSERT_EQ(m.displaytofile("w.txt", 80, -1, -1), 0);
    EXPECT_EQ(readfile(path("w.txt")),
              lines({"", "          1    2", "       ---- ----", "    1  -100    5", ""}));
}

// ---- Reading one cell -------------------------------------------------------------------------

TEST_F(oldmatrixlisting, ReadcellIsPointOnly) {
    // Cells are separated by blanks and either line end. readcell reads 1,5 as bad text, because
    // it accepts only a point as the decimal separator.
    writefile("cells.txt", "2.5 x\r\n  1,5\n-3e1");
    textrec f;
    f.assign("cells.txt");
    ASSERT_EQ(f.reset(), 0);
    singlematrix m;
    ASSERT_EQ(m.allocsize(1, 4), 0);
    EXPECT_EQ(m.readcell(f, 1, 1), 0);
    // Text that fails to parse returns 1 and stores the missing value 1e38 in the cell.
    EXPECT_EQ(m.readcell(f, 1, 2), 1);
    EXPECT_EQ(m.readcell(f, 1, 3), 1);
    EXPECT_EQ(m.readcell(f, 1, 4), 0);
    EXPECT_EQ(cells(m), (std::vector<long double>{2.5, 1e38f, 1e38f, -30}));
    EXPECT_EQ(m.readcell(f, 1, 1), 1);  // the end of the file
    simatrix s;
    ASSERT_EQ(s.allocsize(1, 1), 0);
    s.iput(1, 1, 9);
    // In an integer matrix a failed read, here at the end of the file, stores 0 over the earlier
    // 9.
    EXPECT_EQ(s.readcell(f, 1, 1), 1);
    EXPECT_EQ(s.iget(1, 1), 0);
}

}  // namespace
}  // namespace gravlin
