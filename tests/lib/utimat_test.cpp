/*
 * Tests timat, a matrix of 32-bit integers whose cells are addressed from 1 and whose only missing
 * value is the largest integer, maxint. Real values written to cells round halves to even, and
 * anything outside the 32-bit range is stored as missing. Further tests cover allocation under
 * allocationcap, arc and edge edits, copies driven by the row and column selection lists rdsl and
 * cdsl, transposing, automorphism checks, random node order, marginals, and savemat and loadmat
 * for each file data type through the scratchcells helper. fill and cellsof move nested rows in
 * and out of the visible nr by nc cells.
 */
#include "lib/utimat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "scratchcells.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::cat;
using testing::f32;
using testing::i16;
using testing::i32;
using testing::intsof;
using testing::scratchcells;
using testing::setints;
using bytes = std::vector<uint8_t>;
using ints = std::vector<int32_t>;
using rows = std::vector<ints>;

// The largest 32-bit integer, which timat treats as its missing value.
constexpr int32_t maxint = 2147483647;

// Sizes m to the rows given, with 0 columns for no rows; every row must have as many values as the
// first.
void fill(timat& m, const rows& values) {
    const auto r = static_cast<int32_t>(values.size());
    const auto c = r == 0 ? 0 : static_cast<int32_t>(values[0].size());
    ASSERT_TRUE(m.allocsize(r, c));
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= c; ++j)
            m.setvalue(i, j,
                       values[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
}

// Reads only the visible nr by nc cells, so values kept past nc in the allocation stay hidden.
rows cellsof(const timat& m) {
    rows out;
    for (int32_t i = 1; i <= m.nr; ++i) {
        ints row;
        for (int32_t j = 1; j <= m.nc; ++j) row.push_back(m.getvalue(i, j));
        out.push_back(row);
    }
    return out;
}

// The 10-byte extended encoding of v, used to build extended-type file contents.
bytes ext(long double v) {
    bytes b(10);
    encodeextended(v, b.data());
    return b;
}

// The values every file-type table runs through, as one row of a 1 x 6 matrix.
const ints probe = {0, 1, 2, 300, -1, maxint};

// ---- Creation and cell access ----

TEST(Timat, NewMatrixIsAnEmptyIntegerMatrix) {
    timat m;
    EXPECT_EQ(m.dt, integerdt);
    EXPECT_EQ(m.nr, 0);
    EXPECT_EQ(m.mptr(), nullptr);
    EXPECT_FALSE(m.hasval());
    // The missing value reported as a variant is maxint itself.
    EXPECT_TRUE(m.vmissing == tvariant(maxint));
    EXPECT_TRUE(m.wholenumbers());
}

TEST(Timat, TheLargestIntegerIsTheOnlyMissingValue) {
    timat m;
    // The smallest integer is an ordinary value; only maxint is missing.
    fill(m, {{maxint, maxint - 1, -2147483647 - 1}});
    EXPECT_TRUE(m.isna(1, 1));
    EXPECT_FALSE(m.isna(1, 2));
    EXPECT_FALSE(m.isna(1, 3));
}

TEST(Timat, FputRoundsHalvesToEvenAndStoresOutOfRangeAsMissing) {
    struct probecase {
        long double x;
        int32_t stored;
    };
    // 2.5 goes to 2, 3.5 to 4 and -2.5 to -2; 2147483647.4 rounds to maxint, which is the missing
    // value, while -2147483648 still fits and -2147483649 does not.
    const probecase cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {2.6L, 3},
        {-0.4L, 0},
        {1e38L, maxint},
        {-1e38L, maxint},
        {2147483647.4L, maxint},
        {2147483648.0L, maxint},
        {-2147483648.0L, -2147483647 - 1},
        {-2147483649.0L, maxint},
    };
    timat m;
    ASSERT_TRUE(m.allocsize(1, 1));
    for (const probecase& c : cases) {
        m.fput(1, 1, c.x);
        EXPECT_EQ(m.getvalue(1, 1), c.stored) << static_cast<double>(c.x);
    }
}

TEST(Timat, AddingRoundsTheSumAndNeverOverflows) {
    timat m;
    fill(m, {{5, maxint - 1}});
    // The sum is rounded: 5 + 0.4 = 5.4 gives 5, then 5 + 0.5 = 5.5 gives 6 by rounding to even.
    m.faddto(1, 1, 0.4L);
    EXPECT_EQ(m.getvalue(1, 1), 5);
    m.faddto(1, 1, 0.5L);  // 5.5 -> 6
    EXPECT_EQ(m.getvalue(1, 1), 6);
    m.faddtona(1, 1, 1.5L);  // every integer cell counts as present: 7.5 -> 8
    EXPECT_EQ(m.getvalue(1, 1), 8);
    // maxint - 1 + 10 leaves the 32-bit range, so the cell becomes missing instead of wrapping.
    m.faddto(1, 2, 10);
    EXPECT_EQ(m.getvalue(1, 2), maxint);
    m.faddtona(1, 2, 1e38L);
    EXPECT_EQ(m.getvalue(1, 2), maxint);
}

TEST(Timat, VariantsConvertToIntegers) {
    timat m;
    ASSERT_TRUE(m.allocsize(1, 1));
    // A real variant rounds to even, a numeric string is parsed, and 1e38 becomes missing.
    m.vput(1, 1, tvariant(2.5));
    EXPECT_EQ(m.getvalue(1, 1), 2);
    m.vput(1, 1, tvariant("12"));
    EXPECT_EQ(m.getvalue(1, 1), 12);
    m.vput(1, 1, tvariant(1e38));
    EXPECT_EQ(m.getvalue(1, 1), maxint);
    // A string that is no number throws instead of storing a value.
    EXPECT_THROW(m.vput(1, 1, tvariant("abc")), std::runtime_error);
    m.iput(1, 1, -7);
    EXPECT_TRUE(m.vget(1, 1) == tvariant(int32_t{-7}));
    EXPECT_EQ(m.fget(1, 1), -7.0L);
}

TEST(Timat, AllocationKeepsValuesOnReallocAndFillsOnAlloc) {
    timat m;
    fill(m, {{1, 2}, {3, 4}});
    // reallocsize keeps each old cell at its row and column and zeroes the new ones.
    ASSERT_TRUE(m.reallocsize(3, 3));
    EXPECT_EQ(cellsof(m), (rows{{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}));
    // alloc zeroes every cell, including ones that held values before.
    ASSERT_TRUE(m.alloc(3, 3));
    EXPECT_EQ(cellsof(m), (rows{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(m.allocnr, 3);
    EXPECT_EQ(m.allocnc, 3);
}

TEST(Timat, RefusedAllocationFreesTheCells) {
    timat m;
    fill(m, {{1, 2}});
    // With the cap lowered, a 100 by 100 request is refused; errorcode becomes 1 and the old cells
    // are dropped too.
    allocationcap = 64;
    EXPECT_FALSE(m.allocsize(100, 100));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_EQ(m.allocnc, 0);
    EXPECT_EQ(m.mptr(), nullptr);
}

TEST(Timat, ZeroAndMissingFillsBothWriteZero) {
    timat m;
    fill(m, {{1, 2}, {3, 4}});
    // The missing fill of an integer matrix writes 0, as the zero fill does.
    m.nafill(false);
    EXPECT_EQ(cellsof(m), (rows{{0, 0}, {0, 0}}));
    fill(m, {{1, 2}, {3, 4}});
    m.zerofill(false);
    EXPECT_EQ(cellsof(m), (rows{{0, 0}, {0, 0}}));
}

TEST(Timat, ComparisonsAreExact) {
    timat m;
    fill(m, {{1, 1}, {2, 0}});
    // Cells (1,1) and (1,2) both hold 1; (2,1) holds 2.
    EXPECT_TRUE(m.equal(1, 1, 1, 2));
    EXPECT_FALSE(m.equal(1, 1, 2, 1));
    EXPECT_TRUE(m.sameas(1, 1, 1, 2));
    // adjacent is true for the nonzero cell (2,1) and false for the zero cell (2,2).
    EXPECT_TRUE(m.adjacent(2, 1));
    EXPECT_FALSE(m.adjacent(2, 2));
}

TEST(Timat, RowsAreResizedWithoutChangingTheAllocationOrTheCount) {
    timat m;
    fill(m, {{1, 2}, {3, 4}});
    // Column 0 of row 2 holds a value that count(2) returns, and resizing keeps it.
    m.setvalue(2, 0, 9);
    // Asking for 10 columns leaves nc and allocnc at 2.
    ASSERT_TRUE(m.resizerowsto(10, false));
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(m.allocnc, 2);
    EXPECT_EQ(m.count(2), 9);
    // A write to column 10 leaves every visible cell as it was.
    m.setvalue(1, 10, 5);
    EXPECT_EQ(cellsof(m), (rows{{1, 2}, {3, 4}}));
    // Shrinking to one column lowers nc only, so getvalue(2, 2) still reads the old 4.
    ASSERT_TRUE(m.resizerowsto(1, true));
    EXPECT_EQ(m.nc, 1);
    // The allocation still holds every allocated column.
    EXPECT_EQ(m.getvalue(2, 2), 4);
}

// ---- Network edits ----

TEST(Timat, ArcAndEdgeEdits) {
    timat m;
    ASSERT_TRUE(m.allocsize(3, 3));
    // addarc sets one cell; addedge sets the cell and its mirror, as the rows below show for (2,3)
    // and (3,2).
    m.addarc(1, 2);
    m.addedge(2, 3);
    EXPECT_EQ(cellsof(m), (rows{{0, 1, 0}, {0, 0, 1}, {0, 1, 0}}));
    m.addtie(3, 1);
    EXPECT_EQ(m.getvalue(1, 3), 1);
    EXPECT_EQ(m.getvalue(3, 1), 1);
    // removeedge clears both (2,3) and (3,2); removearc clears only (1,2), leaving the tie set by
    // addtie.
    m.removeedge(2, 3);
    m.removearc(1, 2);
    EXPECT_EQ(cellsof(m), (rows{{0, 0, 1}, {0, 0, 0}, {1, 0, 0}}));
}

TEST(Timat, SwapcellsExchangesTheMirrorCellsWithSym) {
    timat m;
    fill(m, {{0, 1, 2}, {3, 0, 4}, {5, 6, 0}});
    // Without sym only (1,2) and (1,3) trade places.
    m.swapcells(1, 2, 1, 3, false);
    EXPECT_EQ(cellsof(m), (rows{{0, 2, 1}, {3, 0, 4}, {5, 6, 0}}));
    // With sym the mirror cells (2,1) and (3,1) trade too, giving 5 and 3 in column 1.
    m.swapcells(1, 2, 1, 3, true);
    EXPECT_EQ(cellsof(m), (rows{{0, 1, 2}, {5, 0, 4}, {3, 6, 0}}));
    m.swapcells(1, 1, 2, 2, false);  // the base form through the virtual slot
    EXPECT_EQ(m.getvalue(1, 1), 0);
}

// ---- Shape and copies ----

TEST(Timat, CopyvecToColumnGrowsTheMatrix) {
    timat m;
    fill(m, {{1}, {2}});
    tivec v;
    setints(v, {7, 8});
    // Writing to column 3 of a one-column matrix raises nc to 3 and leaves column 2 zero.
    ASSERT_TRUE(m.copyvec2col(v, 3));
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(cellsof(m), (rows{{1, 0, 7}, {2, 0, 8}}));
    ASSERT_TRUE(m.copyvec2col(v, 0));  // a column past the last
    EXPECT_EQ(m.nc, 4);
    EXPECT_EQ(m.getvalue(2, 4), 8);
}

// copyvecascol needs a column within 1..nc and a vector as long as nr; a failure sets errorcode 1
// and leaves the cells untouched.
TEST(Timat, CopyvecascolChecksTheColumnAndTheLength) {
    timat m;
    fill(m, {{1, 1}, {2, 2}});
    tivec v;
    setints(v, {7, 8});
    EXPECT_TRUE(m.copyvecascol(v, 2));
    EXPECT_EQ(cellsof(m), (rows{{1, 7}, {2, 8}}));
    EXPECT_FALSE(m.copyvecascol(v, 3));
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(m.copyvecascol(v, 0));
    setints(v, {7, 8, 9});
    EXPECT_FALSE(m.copyvecascol(v, 1));
    EXPECT_EQ(cellsof(m), (rows{{1, 7}, {2, 8}}));
}

TEST(Timat, SelectedCopyFollowsTheSelectionLists) {
    timat src;
    fill(src, {{11, 12, 13}, {21, 22, 23}, {31, 32, 33}});
    setints(src.rdsl, {3, 1});
    setints(src.cdsl, {2});
    timat m;
    // Rows follow rdsl and columns follow cdsl: rows 3 and 1 of column 2 give 32 and 12.
    ASSERT_TRUE(m.icopyvaldsl(src));
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 1);
    EXPECT_EQ(cellsof(m), (rows{{32}, {12}}));
    // Empty lists select everything, and are left filled.
    timat all;
    fill(all, {{1, 2}, {3, 4}});
    timat copy;
    ASSERT_TRUE(copy.icopyvaldsl(all));
    EXPECT_EQ(cellsof(copy), (rows{{1, 2}, {3, 4}}));
    // The empty selection list was filled with every column, 1 and 2.
    EXPECT_EQ(intsof(all.cdsl), (ints{1, 2}));
    // A listed position outside the source's cells reads as missing.
    setints(all.rdsl, {2});
    setints(all.cdsl, {9, 1});
    ASSERT_TRUE(copy.icopyvaldsl(all));
    // The first copied row takes source row 2 through columns 9 and 1; column 9 lies outside the
    // cells and reads as maxint, column 1 gives 3.
    EXPECT_EQ(cellsof(copy), (rows{{maxint, 3}, {3, 4}}));
}

TEST(Timat, TransposeExchangesCellsLabelsSelectionsAndTitles) {
    timat m;
    fill(m, {{1, 2, 3}, {4, 5, 6}});
    m.rdvn.allocsize(2, true);
    m.rdvn.setvalue(1, "r1");
    m.rdvn.setvalue(2, "r2");
    m.cdvn.allocsize(3, true);
    m.cdvn.setvalue(1, "a");
    m.cdvn.setvalue(2, "b");
    m.cdvn.setvalue(3, "c");
    setints(m.cdsl, {3});
    m.title = "Data";
    // Cells, row and column labels and selection lists change places, and the title gets the
    // prefix "Transpose of".
    ASSERT_TRUE(m.transpose());
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(cellsof(m), (rows{{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(m.rdvn.lget(3), "c");
    EXPECT_EQ(m.cdvn.lget(2), "r2");
    // The new column labels are the two former row labels.
    EXPECT_EQ(m.cdvn.n, 2);
    EXPECT_EQ(intsof(m.rdsl), (ints{3}));
    EXPECT_EQ(m.cdsl.n, 0);
    EXPECT_EQ(m.title, "Transpose of Data");
    timat blank;
    fill(blank, {{1}});
    ASSERT_TRUE(blank.transpose());
    // An empty title becomes just "Transpose".
    EXPECT_EQ(blank.title, "Transpose");
}

// ---- Analysis ----

TEST(Timat, AutomorphismOfADirectedCycle) {
    timat m;
    fill(m, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}});
    tivec rotation;
    setints(rotation, {2, 3, 1});
    tivec swap;
    setints(swap, {2, 1, 3});
    tivec outside;
    setints(outside, {2, 3, 4});
    tivec shorter;
    setints(shorter, {2, 3});
    // Node i maps to position i of the vector: the rotation sends arc 1->2 to 2->3, which exists,
    // while the swap sends it to 2->1, which does not.
    EXPECT_TRUE(m.isautomorphism(rotation));
    EXPECT_FALSE(m.isautomorphism(swap));
    // A vector naming a node past 3, or one shorter than the node count, is no automorphism.
    EXPECT_FALSE(m.isautomorphism(outside));
    EXPECT_FALSE(m.isautomorphism(shorter));
}

TEST(Timat, RandomNodeOrderLeavesTheCells) {
    timat m;
    fill(m, {{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    // Seed 0 leaves the node order unchanged.
    randseed = 0;
    ASSERT_TRUE(m.randomlypermutenodes());
    EXPECT_EQ(intsof(m.rdsl), (ints{1, 2, 3, 4, 5}));
    // Stepped by hand through the runtime generator: position i swaps with 1 + random(5).
    randseed = 12345;
    ASSERT_TRUE(m.randomlypermutenodes());
    EXPECT_EQ(intsof(m.rdsl), (ints{3, 1, 4, 5, 2}));
    EXPECT_EQ(randseed, 2721613530u);
    // Only the row order list changes; the cells stay where they were.
    EXPECT_EQ(m.getvalue(1, 5), 5);
}

TEST(Timat, MarginalsAddEveryCellToExistingTotals) {
    timat m;
    fill(m, {{1, 2, 3}, {4, 5, 6}});
    tivec r;
    tivec c;
    ASSERT_TRUE(m.getmarginals(r, c));
    EXPECT_EQ(intsof(r), (ints{6, 15}));
    EXPECT_EQ(intsof(c), (ints{5, 7, 9}));
    // Totals are added to, not reset: 100 + 6 gives 106, the new second row total is 15, and each
    // column total doubles.
    setints(r, {100});
    ASSERT_TRUE(m.getmarginals(r, c));
    EXPECT_EQ(intsof(r), (ints{106, 15}));
    EXPECT_EQ(intsof(c), (ints{10, 14, 18}));
}

TEST(Timat, MarginalsCountMissingCellsAndWrapIn32Bits) {
    timat m;
    // A missing cell counts as maxint, so 1 + 2147483647 wraps to -2147483648.
    fill(m, {{1, maxint}});
    tivec r;
    tivec c;
    ASSERT_TRUE(m.getmarginals(r, c));
    EXPECT_EQ(intsof(r), (ints{-2147483647 - 1}));
    EXPECT_EQ(intsof(c), (ints{1, maxint}));
}

// ---- Data-file reader and writer ----

struct filecase {
    // The file's data type, the bytes savemat writes for the probe row, and the cells loadmat
    // gives back.
    datatype ft;
    bytes written;  // probe row as savemat writes it
    ints readback;  // what loadmat gives for those bytes
};

TEST(Timat, EachFileTypeWritesAndReadsTheProbeRow) {
    const filecase cases[] = {
        {bytedt, {0, 1, 2, 44, 255, 255}, {0, 1, 2, 44, 255, 255}},
        {smallintdt,
         cat({i16(0), i16(1), i16(2), i16(300), i16(-1), i16(-1)}),
         {0, 1, 2, 300, -1, -1}},
        // 2147483647 is nearest the Single 2^31, which reads back through the low 32 bits.
        {singledt,
         cat({f32(0), f32(1), f32(2), f32(300), f32(-1), f32(2147483648.0f)}),
         {0, 1, 2, 300, -1, -2147483647 - 1}},
        {integerdt, cat({i32(0), i32(1), i32(2), i32(300), i32(-1), i32(maxint)}), probe},
        {nodelistdt, cat({i32(4), i32(2), i32(3), i32(4), i32(6)}), {0, 1, 1, 1, 0, 1}},
    };
    for (const filecase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ft));
        scratchcells files;
        timat m;
        fill(m, {probe});
        // written runs the lambda on a scratch file of the given type and returns the bytes it
        // holds.
        const bytes out = files.written(c.ft, [&](ufile& f) { EXPECT_TRUE(m.savemat(f)); });
        EXPECT_EQ(out, c.written);
        timat back;
        // setdim gives the shape that loadmat reads into.
        back.setdim(1, 6, 1, false);
        ASSERT_TRUE(back.loadmat(files.reading(out, c.ft)));
        EXPECT_EQ(cellsof(back), (rows{c.readback}));
    }
}

TEST(Timat, ExtendedCellsAreReadButNeverWritten) {
    scratchcells files;
    timat m;
    fill(m, {probe});
    // Saving to an extended file fails with errorcode 1 and writes nothing.
    const bytes out = files.written(extendeddt, [&](ufile& f) { EXPECT_FALSE(m.savemat(f)); });
    EXPECT_EQ(errorcode, 1);
    EXPECT_TRUE(out.empty());
    const bytes in =
        cat({ext(0), ext(1), ext(2), ext(300), ext(-1), ext(2.5L), ext(2.6L), ext(1e38L)});
    timat back;
    back.setdim(1, 8, 1, false);
    ASSERT_TRUE(back.loadmat(files.reading(in, extendeddt)));
    // Extended values round halves to even, 2.5 to 2 and 2.6 to 3, and 1e38 loads as 0, not as the
    // missing value.
    EXPECT_EQ(cellsof(back), (rows{{0, 1, 2, 300, -1, 2, 3, 0}}));
}

TEST(Timat, SingleCellsRoundAndMissingOnesLoadAsZero) {
    scratchcells files;
    timat m;
    m.setdim(2, 3, 1, false);
    // Cells fill row by row; 3e9 - 2^32 = -1294967296 gives the last cell.
    const bytes in = cat({f32(2.6f), f32(1e38f), f32(1e37f), f32(-2.5f), f32(3.5f), f32(3e9f)});
    ASSERT_TRUE(m.loadmat(files.reading(in, singledt)));
    // 3e9 keeps its low 32 bits; the Single nearest 1e37 is past 64 bits and gives 0.
    EXPECT_EQ(cellsof(m), (rows{{3, 0, 0}, {-2, 4, -1294967296}}));
}

TEST(Timat, NodeListsOfZeroAndLargeCells) {
    scratchcells files;
    timat m;
    fill(m, {{0, 0, 0}, {5, 0, 1}});
    const bytes out = files.written(nodelistdt, [&](ufile& f) { EXPECT_TRUE(m.savemat(f)); });
    // The all-zero row writes only its count 0, and row 2 writes count 2 with columns 1 and 3.
    EXPECT_EQ(out, cat({i32(0), i32(2), i32(1), i32(3)}));
    timat back;
    back.setdim(2, 3, 1, false);
    ASSERT_TRUE(back.loadmat(files.reading(out, nodelistdt)));
    // The cell that held 5 reads back as 1.
    EXPECT_EQ(cellsof(back), (rows{{0, 0, 0}, {1, 0, 1}}));
}

TEST(Timat, NodeListPositionsFromTheFileAreChecked) {
    scratchcells files;
    timat m;
    m.setdim(1, 3, 1, false);
    // Of the listed columns 0, 2 and 9, only 2 lies within the three columns and is set.
    ASSERT_TRUE(m.loadmat(files.reading(cat({i32(3), i32(0), i32(2), i32(9)}), nodelistdt)));
    EXPECT_EQ(cellsof(m), (rows{{0, 1, 0}}));

    timat negative;
    negative.setdim(2, 3, 1, false);
    // A negative count makes loadmat fail with errorcode 1 and leaves every cell zero.
    const bytes twice = cat({i32(-1), i32(1), i32(1), i32(2)});
    EXPECT_FALSE(negative.loadmat(files.reading(twice, nodelistdt)));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(cellsof(negative), (rows{{0, 0, 0}, {0, 0, 0}}));

    timat huge;
    huge.setdim(1, 3, 1, false);
    allocationcap = 1 << 20;  // a buffer sized by the count would be refused
    // A count of 1000000000 with only two positions behind it raises the I/O error rather than an
    // allocation failure.
    EXPECT_THROW(huge.loadmat(files.reading(cat({i32(1000000000), i32(1), i32(2)}), nodelistdt)),
                 ioerror);
}

TEST(Timat, SavingToAnUntypedFileWritesIntegers) {
    scratchcells files;
    timat m;
    fill(m, {{7, -1}});
    datatype after = nodt;
    const bytes out = files.written(
        nodt, [&](ufile& f) { EXPECT_TRUE(m.savemat(f)); }, &after);
    EXPECT_EQ(after, integerdt);
    EXPECT_EQ(out, cat({i32(7), i32(-1)}));
}

TEST(Timat, ReadingAllocatesWhenTheCellsAreTooFew) {
    scratchcells files;
    timat m;
    // The existing 1 by 1 cells are too few for the 2 by 2 shape, so loadmat allocates 2 by 2
    // before reading.
    fill(m, {{9}});
    m.setdim(2, 2, 1, false);
    ASSERT_TRUE(m.loadmat(files.reading(cat({i32(1), i32(2), i32(3), i32(4)}), integerdt)));
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(cellsof(m), (rows{{1, 2}, {3, 4}}));
}

TEST(Timat, OtherFileTypesReadAndWriteNothing) {
    scratchcells files;
    timat m;
    fill(m, {{7, 8}});
    // A label file loads without error and leaves the cells as they were.
    ASSERT_TRUE(m.loadmat(files.reading(bytes{1, 2, 3, 4}, labeldt)));
    EXPECT_EQ(cellsof(m), (rows{{7, 8}}));
    // Saving to a label file fails with errorcode 1 and writes no bytes.
    const bytes out = files.written(labeldt, [&](ufile& f) { EXPECT_FALSE(m.savemat(f)); });
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(errorcode, 1);
}

TEST(Timat, ATruncatedFileRaisesTheIoError) {
    scratchcells files;
    timat m;
    m.setdim(2, 2, 1, false);
    // Three integers for four cells raise the I/O error.
    EXPECT_THROW(m.loadmat(files.reading(cat({i32(1), i32(2), i32(3)}), integerdt)), ioerror);
}

}  // namespace
}  // namespace gravlin
