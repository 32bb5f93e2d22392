/*
 * Tests tgrid, a string grid whose row 0 and column 0 hold labels and whose cell calls take the
 * column before the row: the count of used data rows and columns, exact column lookup and adding,
 * copying a tsmat or one level of a tsmat3 with labels at the edges, and that decimal and format
 * settings leave cell text unchanged.
 */
#include "datasets/utgrid.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/utsmat.h"
#include "lib/utsmat3.h"

namespace gravlin {
namespace {

TEST(TGridDimensions, UsedDimensionsCountDataRowsAndColumns) {
    tgrid g;
    g.setRowCount(6);
    g.setColCount(6);
    int32_t nr = -1;
    int32_t nc = -1;
    // With only the label corner set, 0 rows and 0 columns are in use; the cell at column 3, row 2
    // then gives nr 2 and nc 3.
    g.getuseddimensions(nr, nc);
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(nc, 0);
    g.setCells(0, 0, "x");
    g.setCells(3, 2, "y");
    g.getuseddimensions(nr, nc);
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(nc, 3);
}

TEST(TGridColumns, LookupIsExactAndCaseSensitive) {
    tgrid g;
    g.setCells(0, 0, "id");
    EXPECT_EQ(g.findcolumn("ID"), -1);
    // addcolumn returns the existing index on an exact match and appends otherwise, so "size"
    // becomes a new column 2.
    EXPECT_EQ(g.addcolumn("Size"), 1);
    EXPECT_EQ(g.addcolumn("Size"), 1);
    EXPECT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.addcolumn("size"), 2);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.findcolumn("id"), 0);
    EXPECT_EQ(g.findcolumn("Siz"), -1);
}

TEST(TGridCopy, SingleMatrixWithLabelsAndAMissingCell) {
    tsmat m;
    ASSERT_TRUE(m.allocsize(2, 3));
    ASSERT_TRUE(m.alloclabels(0));
    for (int32_t i = 1; i <= 2; ++i) {
        for (int32_t j = 1; j <= 3; ++j) {
            m.fput(i, j, i * 10 + j + 0.5);
        }
    }
    // 1e38 is stored as a float and is copied as the digits 9.99999968028569E37, not as a missing
    // word.
    m.fput(2, 3, 1e38);
    m.rdvn.sput(1, "r1", "");
    m.rdvn.sput(2, "r2", "");
    m.cdvn.sput(1, "a", "");
    m.cdvn.sput(2, "b", "");
    m.cdvn.sput(3, "c", "");
    tgrid g;
    g.CopyFromTsmat(m);
    ASSERT_EQ(g.RowCount(), 3);
    ASSERT_EQ(g.ColCount(), 4);
    // Column labels fill row 0 and row labels column 0, which makes the grid one larger than the
    // matrix each way.
    EXPECT_EQ(g.Cells(1, 0) + g.Cells(2, 0) + g.Cells(3, 0), "abc");
    EXPECT_EQ(g.Cells(0, 1) + g.Cells(0, 2), "r1r2");
    EXPECT_EQ(g.Cells(1, 1), "11.5");
    EXPECT_EQ(g.Cells(2, 2), "22.5");
    EXPECT_EQ(g.Cells(3, 2), "9.99999968028569E37");
    EXPECT_EQ(g.updatecount(), 0);
}

TEST(TGridCopy, UnlabelledMatrixGetsGeneratedLabels) {
    tsmat m;
    ASSERT_TRUE(m.allocsize(1, 1));
    m.fput(1, 1, 2);
    tgrid g;
    g.CopyFromTsmat(m);
    EXPECT_EQ(g.Cells(1, 0), m.cdvn.labelget(1));
    EXPECT_EQ(g.Cells(0, 1), m.rdvn.labelget(1));
    EXPECT_EQ(g.Cells(1, 1), "2");
}

TEST(TGridCopy, LevelOfAThreeWayMatrix) {
    tsmat3 x;
    ASSERT_TRUE(x.allocsize(1, 2, 2));
    x.currentmat = 2;
    x.fput(1, 1, 0.25);
    x.fput(1, 2, -3);
    // currentmat is set back to 1 before the copy, so the result shows that CopyFromTsmat3 uses
    // the level it is given.
    x.currentmat = 1;
    tgrid g;
    g.CopyFromTsmat3(2, x);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.Cells(1, 1) + "|" + g.Cells(2, 1), "0.25|-3");
}

TEST(TGridFormat, DecimalsChangeNoCell) {
    tgrid g;
    g.setCells(0, 0, "1.23456");
    g.setdecimals(2);
    g.setdecimals(0);
    g.setformat("0.0");
    EXPECT_EQ(g.Cells(0, 0), "1.23456");
    EXPECT_FALSE(g.ssenabled);
}

}  // namespace
}  // namespace gravlin
