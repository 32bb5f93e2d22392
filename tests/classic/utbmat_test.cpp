#include "classic/utbmat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/utivec.h"

namespace gravlin {
namespace {

using rows = std::vector<std::vector<int32_t>>;

void fill(tbmat& m, const rows& cells) {
    const auto r = static_cast<int32_t>(cells.size());
    const auto c = static_cast<int32_t>(cells.front().size());
    ASSERT_TRUE(m.alloc(r, c, true));
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= c; ++j)
            m.setvalue(i, j, cells[std::size_t(i - 1)][std::size_t(j - 1)]);
}

rows cellsof(const tbmat& m) {
    rows out(std::size_t(m.nr), std::vector<int32_t>(std::size_t(m.nc)));
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) out[std::size_t(i - 1)][std::size_t(j - 1)] = m.getvalue(i, j);
    return out;
}

TEST(Tbmat, CreateIgnoresItsSizesAndAllocSetsThem) {
    tbmat m(5, 7);
    EXPECT_EQ(m.dt, bytedt);
    EXPECT_EQ(m.mptr(), nullptr);
    EXPECT_EQ(m.nr, 0);
    EXPECT_EQ(m.allocnr, 0);
    errorcode = 9;
    ASSERT_TRUE(m.alloc(2, 3, true));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.allocnc, 3);
    // Row 0 holds no cells; every other row has its count cell and nc data cells.
    EXPECT_TRUE(m.cell[0].empty());
    EXPECT_EQ(m.cell[2].size(), 4u);
    EXPECT_EQ(cellsof(m), (rows{{0, 0, 0}, {0, 0, 0}}));
}

TEST(Tbmat, AllocKeepsCellsAndZeroFillsNewOnes) {
    tbmat m;
    fill(m, {{1, 2}, {3, 4}});
    ASSERT_TRUE(m.alloc(3, 3, true));
    EXPECT_EQ(cellsof(m), (rows{{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}));
}

TEST(Tbmat, RefusedAllocationLeavesNoCells) {
    tbmat m;
    fill(m, {{1}});
    allocationcap = 1024;
    EXPECT_FALSE(m.alloc(10, 1000, true));
    allocationcap = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(m.mptr(), nullptr);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_EQ(m.allocnc, 0);
    m.dealloc();
    EXPECT_EQ(m.allocnr, 0);
}

TEST(Tbmat, NumbersAreRoundedHalfToEvenOnTheWayIn) {
    struct row {
        const char* what;
        void (*op)(tbmat&);
        int32_t expected;
    };
    const row cases[] = {
        {"fput 2.5", [](tbmat& m) { m.fput(1, 1, 2.5L); }, 2},
        {"fput 3.5", [](tbmat& m) { m.fput(1, 1, 3.5L); }, 4},
        {"fput -2.5", [](tbmat& m) { m.fput(1, 1, -2.5L); }, -2},
        {"faddto 0.4 to 5", [](tbmat& m) { m.iput(1, 1, 5); m.faddto(1, 1, 0.4L); }, 5},
        {"faddto 1.6 to 5", [](tbmat& m) { m.iput(1, 1, 5); m.faddto(1, 1, 1.6L); }, 7},
        // The rounded value is added, not the sum rounded.
        {"faddto 0.5 to 1", [](tbmat& m) { m.iput(1, 1, 1); m.faddto(1, 1, 0.5L); }, 1},
        {"faddtona 1.6 to 5", [](tbmat& m) { m.iput(1, 1, 5); m.faddtona(1, 1, 1.6L); }, 7},
        {"vaddtona \"2\" to 5", [](tbmat& m) { m.iput(1, 1, 5); m.vaddtona(1, 1, tvariant("2")); }, 7},
        {"vput \"7\"", [](tbmat& m) { m.vput(1, 1, tvariant("7")); }, 7},
        {"vput 2.5", [](tbmat& m) { m.vput(1, 1, tvariant(2.5)); }, 2},
        {"fput 1E38 (no missing value)", [](tbmat& m) { m.fput(1, 1, 1E38L); }, 0},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        tbmat m;
        fill(m, {{0}});
        c.op(m);
        EXPECT_EQ(m.getvalue(1, 1), c.expected);
        EXPECT_EQ(m.iget(1, 1), c.expected);
        EXPECT_EQ(m.fget(1, 1), c.expected);
        EXPECT_EQ(m.vget(1, 1).asinteger(), c.expected);
    }
}

TEST(Tbmat, VputOfATextThatIsNoNumberRaisesAndKeepsTheCell) {
    tbmat m;
    fill(m, {{3}});
    EXPECT_THROW(m.vput(1, 1, tvariant("x")), std::runtime_error);
    EXPECT_EQ(m.getvalue(1, 1), 3);
    EXPECT_TRUE(m.isvalid(1, 1));
}

TEST(Tbmat, CountReadsColumnZeroAndFillsGiveZeros) {
    tbmat m;
    fill(m, {{1, 1}, {1, 1}});
    m.cell[1][0] = 4;
    EXPECT_EQ(m.count(1), 4);
    EXPECT_EQ(m.rptr(2), &m.cell[2][1]);
    m.nafill(true);
    EXPECT_EQ(cellsof(m), (rows{{0, 0}, {0, 0}}));
    m.setvalue(2, 1, 1);
    m.zerofill(false);
    EXPECT_EQ(cellsof(m), (rows{{0, 0}, {0, 0}}));
    EXPECT_EQ(m.count(1), 4);
}

TEST(Tbmat, CopyVecAsColChecksColumnAndLength) {
    tbmat m;
    fill(m, {{0, 0}, {0, 0}});
    tivec v;
    v.allocsize(2, true);
    v.setvalue(1, 1);
    v.setvalue(2, 1);
    EXPECT_TRUE(m.copyvecascol(v, 2));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(cellsof(m), (rows{{0, 1}, {0, 1}}));
    EXPECT_FALSE(m.copyvecascol(v, 3));
    EXPECT_EQ(errorcode, 1);
    tivec longer;
    longer.allocsize(3, true);
    EXPECT_FALSE(m.copyvecascol(longer, 1));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(cellsof(m), (rows{{0, 1}, {0, 1}}));
}

TEST(Tbmat, TransposeExchangesCellsLabelsSelectionsAndTitle) {
    tbmat m;
    fill(m, {{1, 0, 1}, {0, 1, 1}});
    m.rdvn.allocsize(2, true);
    m.rdvn.setvalue(1, "r1");
    m.rdvn.setvalue(2, "r2");
    m.cdvn.allocsize(3, true);
    m.cdvn.setvalue(1, "a");
    m.cdvn.setvalue(2, "b");
    m.cdvn.setvalue(3, "c");
    m.cdsl.allocsize(1, true);
    m.cdsl.setvalue(1, 3);
    m.title = "net";
    ASSERT_TRUE(m.transpose());
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(cellsof(m), (rows{{1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(m.rdvn.lget(3), "c");
    EXPECT_EQ(m.cdvn.lget(2), "r2");
    EXPECT_EQ(m.rdsl.n, 1);
    EXPECT_EQ(m.rdsl.getvalue(1), 3);
    EXPECT_EQ(m.cdsl.n, 0);
    EXPECT_EQ(m.title, "Transpose of net");
    tbmat untitled;
    fill(untitled, {{1}});
    ASSERT_TRUE(untitled.transpose());
    EXPECT_EQ(untitled.title, "Transpose");
}

}  // namespace
}  // namespace gravlin
