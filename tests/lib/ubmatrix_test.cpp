/*
 * Checks the byte matrix: how integer and real puts are kept in a byte cell, the adj and tied
 * predicates, transposition of cells and labels, and a save and load whose data file holds one
 * byte per cell. cellsof reads every cell through iget over rows 1 to nr and columns 1 to nc, so
 * whole matrices compare as nested vectors.
 */
#include "lib/ubmatrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "texttesting.h"

namespace gravlin {
namespace {

std::vector<std::vector<int32_t>> cellsof(const bmatrix& m) {
    std::vector<std::vector<int32_t>> out;
    for (int32_t i = 1; i <= m.nr; ++i) {
        out.emplace_back();
        for (int32_t j = 1; j <= m.nc; ++j) out.back().push_back(m.iget(i, j));
    }
    return out;
}

TEST(BmatrixCells, PutsKeepOnlyByteValues) {
    bmatrix m;
    EXPECT_EQ(m.dt, bytedt);
    EXPECT_EQ(m.df.outdf.dt, bytedt);
    ASSERT_EQ(m.allocsize(1, 1), 0);
    const struct {
        long double x;
        int32_t stored;
    } reals[] = {{300, 0},      {-1, 0},    {1.4L, 1}, {2.5L, 2}, {3.5L, 4},
                 {255.4L, 255}, {-0.4L, 0}, {256, 0},  {1e38L, 0}};
    for (const auto& c : reals) {
        // Writing 7 before each put makes a put that stored nothing show 7. Reals round half to
        // even (2.5 gives 2, 3.5 gives 4), and any value outside 0 to 255 after rounding, such as
        // 256 or 1e38, stores 0.
        m.iput(1, 1, 7);
        m.fput(1, 1, c.x);
        EXPECT_EQ(m.iget(1, 1), c.stored) << static_cast<double>(c.x);
        EXPECT_EQ(m.fget(1, 1), c.stored);
    }
    const struct {
        int32_t x, stored;
    } integers[] = {{0, 0}, {255, 255}, {256, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : integers) {
        m.iput(1, 1, 7);
        // Integers outside 0 to 255 store 0 rather than wrapping: 1000 gives 0 where wrapping
        // would give 232.
        m.iput(1, 1, c.x);
        EXPECT_EQ(m.iget(1, 1), c.stored) << c.x;
    }
}

TEST(BmatrixCells, AdjacentOnlyAtOneTiedAtAnyValue) {
    bmatrix m;
    ASSERT_EQ(m.allocsize(1, 3), 0);
    m.iput(1, 1, 1);
    m.iput(1, 2, 2);
    // adj holds only for a cell of exactly 1, while tied holds for any nonzero cell; both are
    // false outside the 1 × 3 cells.
    EXPECT_TRUE(m.adj(1, 1));
    EXPECT_FALSE(m.adj(1, 2));
    EXPECT_FALSE(m.adj(1, 3));
    EXPECT_TRUE(m.tied(1, 1));
    EXPECT_TRUE(m.tied(1, 2));
    EXPECT_FALSE(m.tied(1, 3));
    EXPECT_FALSE(m.tied(2, 1));  // outside the cells
}

TEST(BmatrixTranspose, SwapsCellsAndLabelsButNotTheTitle) {
    bmatrix m;
    ASSERT_EQ(m.allocsize(2, 3), 0);
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= 3; ++j) m.iput(i, j, 10 * i + j);
    m.cdvn.sput(3, "c3");
    m.title = "B";
    // Cell (i, j) = 10i + j moves to (j, i), the column label c3 becomes row label 3, and the
    // title stays as it was.
    ASSERT_EQ(m.transpose(), 0);
    EXPECT_EQ(cellsof(m), (std::vector<std::vector<int32_t>>{{11, 21}, {12, 22}, {13, 23}}));
    EXPECT_EQ(m.rdvn.sget(3), "c3");
    EXPECT_EQ(m.title, "B");
}

class BmatrixFiles : public testing::textfolder {};

TEST_F(BmatrixFiles, DataFileHoldsOneByteACell) {
    bmatrix m, back;
    ASSERT_EQ(m.allocsize(2, 2), 0);
    m.iput(1, 2, 1);
    m.iput(2, 1, 200);
    // The four cells of this 2 × 2 matrix give a 4-byte data file.
    ASSERT_EQ(m.save(path("b")), 0);
    EXPECT_EQ(readfile(path("b.##d")), std::string("\x00\x01\xC8\x00", 4));
    ASSERT_EQ(back.load(path("b")), 0);
    EXPECT_EQ(cellsof(back), cellsof(m));
}

}  // namespace
}  // namespace gravlin
