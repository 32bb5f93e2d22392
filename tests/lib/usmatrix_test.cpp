/*
 * Tests for smatrix, a matrix of Single cells numbered from 1, covering cell reads and writes with
 * rounding and bounds, missing-value fills, products and cross products summed in extended
 * precision, transposition of cells, labels and titles, copying a vector into a column, and
 * writing and reading files. Each test builds its matrices with setrows and compares them through
 * cellsof, so cells are checked as exact Single values. Failing calls are checked through both a
 * return of 1 and the global errorcode, which each such test sets to 0 before the call.
 */
#include "lib/usmatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/usmatrix_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/uvector.h"
#include "singlerows.h"
#include "texttesting.h"

namespace gravlin {
namespace {

using testing::cellsof;
using testing::rows;
using testing::setrows;

// ---- Cells ------------------------------------------------------------------------------------

TEST(SmatrixCells, StoreSingleAndRoundHalvesToEven) {
    smatrix m;
    EXPECT_EQ(m.dt, singledt);
    EXPECT_EQ(m.df.outdf.dt, singledt);
    // allocsize returns 0 on success, and every cell used below lies inside row 1, columns 1 to 4.
    ASSERT_EQ(m.allocsize(1, 4), 0);
    m.fput(1, 1, 0.1L);
    // The cell keeps 0.1 rounded to Single, so fget gives the widened float value and not 0.1L.
    EXPECT_EQ(m.fget(1, 1), static_cast<long double>(0.1f));
    const struct {
        long double x;
        int32_t rounded;
    } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {2.6L, 3}, {1e38L, 2147483647}};
    for (const auto& c : cases) {
        m.fput(1, 2, c.x);
        EXPECT_EQ(m.iget(1, 2), c.rounded) << static_cast<double>(c.x);
    }
    m.iput(1, 3, 16777217);  // beyond Single's integers: stored rounded
    // 16777217 is 2^24 + 1 and needs 25 significant bits, but Single has 24, so the cell holds
    // 2^24.
    EXPECT_EQ(m.fget(1, 3), 16777216.0L);
}

TEST(SmatrixCells, OutsideTheCellsReadsZeroAndWritesNothing) {
    smatrix m;
    ASSERT_EQ(m.allocsize(2, 2), 0);
    // Row 3, column 0 and column 3 all lie outside the 2 by 2 cells, so none of these calls may
    // reach a cell.
    m.fput(3, 1, 7);
    m.fput(1, 0, 7);
    m.faddto(2, 3, 7);
    EXPECT_EQ(m.fget(3, 1), 0);
    // Index 0 is outside too, so reading it gives 0 like row 3.
    EXPECT_EQ(m.fget(0, 0), 0);
    EXPECT_EQ(cellsof(m), (rows{{0, 0}, {0, 0}}));
}

TEST(SmatrixCells, MissingValueOperations) {
    smatrix m;
    setrows(m, {{1, 2, 3}});
    // nafill sets every cell to the missing value 1e38, which isna then recognises.
    m.nafill();
    EXPECT_EQ(cellsof(m), (rows{{1e38f, 1e38f, 1e38f}}));
    EXPECT_TRUE(m.isna(1, 2));

    m.faddtona(1, 1, 4);  // a missing cell takes x
    m.fput(1, 2, 5);
    m.faddtona(1, 2, 4);   // a present one adds it
    m.recodena(1, 2, -1);  // not missing: unchanged
    m.recodena(1, 3, -1);
    // Cell (1,1) was missing and takes 4, (1,2) is 5 + 4, and (1,3) was missing and is recoded to
    // -1.
    EXPECT_EQ(cellsof(m), (rows{{4, 9, -1}}));

    m.faddto(1, 1, 0.5L);
    m.iaddto(1, 2, -10);
    // copycell writes cell (1,1) into (1,3), so the target comes first in the arguments.
    m.copycell(1, 3, 1, 1);
    EXPECT_EQ(cellsof(m), (rows{{4.5f, -1, 4.5f}}));
}

// ---- Products ---------------------------------------------------------------------------------

TEST(SmatrixProduct, TwoByThreeTimesThreeByTwoWithAZeroRow) {
    smatrix a, b, c;
    setrows(a, {{1, 2, 3}, {0, 0, 0}});
    setrows(b, {{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(c.product(a, b), 0);
    EXPECT_EQ(c.nr, 2);
    EXPECT_EQ(c.nc, 2);
    // Row 1 is 1*1 + 2*3 + 3*5 = 22 and 1*2 + 2*4 + 3*6 = 28, and the zero row of a gives a zero
    // row.
    EXPECT_EQ(cellsof(c), (rows{{22, 28}, {0, 0}}));
}

TEST(SmatrixProduct, SkipsZeroCellsOfTheLeftOperand) {
    // 0 x infinity would be NaN: the zero cells of a take no part.
    const float inf = std::numeric_limits<float>::infinity();
    smatrix a, b, c;
    setrows(a, {{0, 2}, {0, 0}});
    setrows(b, {{inf, inf}, {1, 3}});
    ASSERT_EQ(c.product(a, b), 0);
    // Row 1 is 2*1 and 2*3, because the infinities in b's first row meet only zero cells of a.
    EXPECT_EQ(cellsof(c), (rows{{2, 6}, {0, 0}}));
}

TEST(SmatrixProduct, SumsInExtendedOverAscendingPositions) {
    // In Single, 1e8 + 1 is 1e8 again and the row would come out 0.
    smatrix a, b, c;
    setrows(a, {{1e8f, 1, -1e8f}});
    setrows(b, {{1}, {1}, {1}});
    ASSERT_EQ(c.product(a, b), 0);
    // In extended, the sum in position order is 1e8 + 1 = 100000001, and adding -1e8 leaves 1.
    EXPECT_EQ(c.fget(1, 1), 1);
}

TEST(SmatrixProduct, MismatchedSizesFailAndLeaveTheReceiver) {
    smatrix a, b, c;
    setrows(a, {{1, 2, 3}, {4, 5, 6}});
    setrows(b, {{1, 2}, {3, 4}});
    setrows(c, {{9}});
    errorcode = 0;
    // a has 3 columns but b has only 2 rows.
    EXPECT_EQ(c.product(a, b), 1);
    EXPECT_EQ(errorcode, 1);
    // The receiver keeps its 1 by 1 cells.
    EXPECT_EQ(cellsof(c), (rows{{9}}));
}

TEST(SmatrixProduct, AnOperandMayBeTheReceiver) {
    smatrix a, b;
    setrows(a, {{1, 2}, {3, 4}});
    setrows(b, {{0, 1}, {1, 0}});
    // Multiplying by the swap matrix exchanges a's columns.
    ASSERT_EQ(a.product(a, b), 0);
    EXPECT_EQ(cellsof(a), (rows{{2, 1}, {4, 3}}));
    // The new a {{2,1},{4,3}} times the swap matrix gives {{1,2},{3,4}}, so b must be read as it
    // stood before the call.
    ASSERT_EQ(b.product(a, b), 0);
    EXPECT_EQ(cellsof(b), (rows{{1, 2}, {3, 4}}));
}

TEST(SmatrixProduct, CrossProductsMatchNumpy) {
    smatrix x, xtx, xxt;
    setrows(x, smatrixcrossx);
    ASSERT_EQ(xtx.xtx(x), 0);
    ASSERT_EQ(xxt.xxt(x), 0);
    // x has 3 rows and 2 columns, as these sizes show: xtx is columns by columns and xxt is rows
    // by rows.
    EXPECT_EQ(xtx.nr, 2);
    EXPECT_EQ(xtx.nc, 2);
    EXPECT_EQ(xxt.nr, 3);
    EXPECT_EQ(xxt.nc, 3);
    EXPECT_EQ(cellsof(xtx), smatrixcrossxtx);
    EXPECT_EQ(cellsof(xxt), smatrixcrossxxt);
    // In place, through a copy of the operand.
    ASSERT_EQ(x.xtx(x), 0);
    EXPECT_EQ(cellsof(x), smatrixcrossxtx);
}

TEST(SmatrixProduct, CrossProductsSkipZeroFactors) {
    const float inf = std::numeric_limits<float>::infinity();
    smatrix x, p;
    setrows(x, {{inf, 0}, {1, 2}});
    ASSERT_EQ(p.xtx(x), 0);
    // Cell (1,2) is inf*0 + 1*2, which comes to 2 rather than NaN because the zero factor is
    // skipped.
    EXPECT_EQ(cellsof(p), (rows{{inf, 2}, {2, 4}}));
    ASSERT_EQ(p.xxt(x), 0);
    // Cell (2,2) is 1*1 + 2*2 = 5, and every other cell has an infinite factor met by a nonzero
    // one.
    EXPECT_EQ(cellsof(p), (rows{{inf, inf}, {inf, 5}}));
}

// ---- Transpose and columns --------------------------------------------------------------------

TEST(SmatrixTranspose, SwapsCellsLabelsAndTitles) {
    smatrix m;
    setrows(m, {{1, 2, 3}, {4, 5, 6}});
    m.title = "Data";
    m.rdvn.sput(1, "r1");
    m.rdvn.sput(2, "r2");
    ASSERT_EQ(m.transpose(), 0);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(cellsof(m), (rows{{1, 4}, {2, 5}, {3, 6}}));
    // The row labels move to the columns and the rows are left with none.
    EXPECT_EQ(m.cdvn.sget(2), "r2");
    EXPECT_FALSE(m.rdvn.hasval());
    EXPECT_EQ(m.title, "Transpose of Data");

    // The prefix "Transpose of " is 13 characters. An empty title becomes just "Transpose", and a
    // 250-character title is cut to 255 characters in all, keeping 242 of its own.
    const struct {
        std::string before, after;
    } titles[] = {
        {"", "Transpose"},
        {"Transpose", "Transpose of Transpose"},
        {std::string(250, 'x'), "Transpose of " + std::string(242, 'x')},
    };
    for (const auto& t : titles) {
        m.title = t.before;
        ASSERT_EQ(m.transpose(), 0);
        EXPECT_EQ(m.title, t.after);
    }
}

TEST(SmatrixColumns, CopyVectorAsColumn) {
    smatrix m;
    setrows(m, {{1, 2}, {3, 4}, {5, 6}});
    evector v;
    ASSERT_EQ(v.allocsize(3), 0);
    for (int32_t j = 1; j <= 3; ++j) v.fput(j, 10 * j + 0.5L);
    // Column 2 takes the vector's cells, and column 1 is untouched.
    EXPECT_EQ(m.copyvecascol(v, 2), 0);
    EXPECT_EQ(cellsof(m), (rows{{1, 10.5f}, {3, 20.5f}, {5, 30.5f}}));

    evector shorter;
    ASSERT_EQ(shorter.allocsize(2), 0);
    const struct {
        const vector* v;
        int32_t column;
    } failures[] = {{&v, 3}, {&v, 0}, {&shorter, 1}};
    for (const auto& f : failures) {
        errorcode = 0;
        EXPECT_EQ(m.copyvecascol(*f.v, f.column), 1);
        EXPECT_EQ(errorcode, 1);
    }
    // None of the failing calls changed a cell.
    EXPECT_EQ(cellsof(m), (rows{{1, 10.5f}, {3, 20.5f}, {5, 30.5f}}));
}

// ---- Files ------------------------------------------------------------------------------------

class SmatrixFiles : public testing::textfolder {};

TEST_F(SmatrixFiles, SelectedColumnsOfARowInSelectionOrder) {
    smatrix m;
    setrows(m, {{1, 2, 3}, {4, 5, 6}});
    // cdsl lists the columns to write and their order.
    ASSERT_EQ(m.cdsl.allocsize(3), 0);
    m.cdsl.iput(1, 3);
    m.cdsl.iput(2, 1);
    m.cdsl.iput(3, 9);  // beyond the cells: written as 0
    ufile f;
    ASSERT_EQ(f.open(path("row.##d"), 'W'), 0);
    // The row goes out as Single cells.
    f.dt = singledt;
    // Row 2 is {4, 5, 6}, so the selection 3, 1, 9 writes the cells 6, 4 and 0.
    m.saverowdsl(f, 2);
    f.closeufile();
    // The length is given because the literal holds zero bytes, which would end a C string.
    const std::string expected("\x00\x00\xC0\x40\x00\x00\x80\x40\x00\x00\x00\x00", 12);
    EXPECT_EQ(readfile(path("row.##d")), expected);
}

TEST_F(SmatrixFiles, SaveAndLoadKeepEveryCell) {
    smatrix m, back;
    // The cells include the missing value 1e38 and 0.1f, which is not exact in binary.
    setrows(m, {{1.5f, -2, 1e38f}, {0.1f, 3, 4}});
    m.title = "T";
    ASSERT_EQ(m.save(path("s")), 0);
    ASSERT_EQ(back.load(path("s")), 0);
    EXPECT_EQ(back.title, "T");
    EXPECT_EQ(cellsof(back), cellsof(m));
}

}  // namespace
}  // namespace gravlin
