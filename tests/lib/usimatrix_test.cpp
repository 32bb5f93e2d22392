/*
 * Tests simatrix, whose cells hold 16-bit integers. The tests cover how values are converted on
 * store, the symmetrize, binarize and transpose transformations, and saving and loading a dataset
 * as a .##h header plus a .##d data file. The file tests run in a text folder with a fixed clock,
 * so a saved header can be compared byte for byte with golden6000. Byte 16 of that header carries
 * the cell type. The load tests require bad or oversized input to return 1 or throw ioerror before
 * the matrix is allocated, leaving it without values.
 */
#include "lib/usimatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/usmatrix.h"
#include "oldmatrixtesting.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::fillrows;
using testing::hex;
using testing::setlabels;
using testing::testmessages;

// Flattens the cells row by row, so a 2 × 3 matrix gives its first row then its second.
std::vector<int32_t> cells(const simatrix& m) {
    std::vector<int32_t> all;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) all.push_back(m.iget(i, j));
    return all;
}

// ---- Cells ------------------------------------------------------------------------------------

TEST(simatrixcells, FputRoundsHalfToEvenWithinRange) {
    // Out-of-range values store 0 instead of clamping, and the range is checked before rounding:
    // 32767.4 would round to 32767 but still stores 0. Halves go to even, so 2.5 gives 2 and 3.5
    // gives 4.
    const struct {
        long double x;
        int32_t stored;
    } cases[] = {
        {40000, 0},       {2.5L, 2},
        {3.5L, 4},        {-2.5L, -2},
        {32767, 32767},   {32767.4L, 0},
        {-32768, -32768}, {-32768.2L, 0},
        {1e38L, 0},       {std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    simatrix m;
    ASSERT_EQ(m.allocsize(1, 1), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        // Writing 77 first makes a stored 0 distinguishable from a cell left unchanged.
        m.iput(1, 1, 77);
        m.fput(1, 1, c.x);
        EXPECT_EQ(m.iget(1, 1), c.stored);
        EXPECT_EQ(m.fget(1, 1), c.stored);
    }
}

TEST(simatrixcells, IputAndIaddto) {
    simatrix m;
    ASSERT_EQ(m.allocsize(1, 2), 0);
    // iput applies the same range rule, so 40000 stores 0. iaddto wraps instead: 32767 + 1 gives
    // -32768, and subtracting 3 gives 32765.
    m.iput(1, 1, 40000);
    EXPECT_EQ(m.iget(1, 1), 0);
    m.iput(1, 1, -32768);
    EXPECT_EQ(m.iget(1, 1), -32768);
    m.iput(1, 2, 32767);
    m.iaddto(1, 2, 1);
    EXPECT_EQ(m.iget(1, 2), -32768);  // 16-bit arithmetic wraps
    m.iaddto(1, 2, -3);
    EXPECT_EQ(m.iget(1, 2), 32765);
    // Outside the cells nothing is stored and 0 is read.
    m.iput(2, 1, 5);
    m.fput(1, 3, 5);
    EXPECT_EQ(m.iget(2, 1), 0);
    EXPECT_EQ(m.fget(0, 1), 0);
    EXPECT_EQ(m.dt, smallintdt);
    EXPECT_EQ(m.df.outdf.dt, smallintdt);
}

// ---- Transformations --------------------------------------------------------------------------

TEST(simatrixtransform, SymmetrizeRoundsTheMeanAndCountsEveryPair) {
    const struct {
        const char* what;
        std::vector<std::vector<int32_t>> cells;
        uint8_t method;
        int16_t result;
        std::vector<int32_t> after;
        float sym;
    } cases[] = {
        {"mean of 2 and 3", {{0, 2}, {3, 0}}, 3, 0, {0, 2, 2, 0}, 0},
        {"mean of 3 and 4", {{0, 3}, {4, 0}}, 3, 0, {0, 4, 4, 0}, 0},
        {"larger", {{0, 3, 1}, {4, 0, 2}, {1, 2, 0}}, 1, 0, {0, 4, 1, 4, 0, 2, 1, 2, 0}, 2.0f / 3},
        {"smaller", {{0, 3}, {-4, 0}}, 2, 0, {0, -4, -4, 0}, 0},
        {"method 0", {{0, 3}, {4, 0}}, 0, 2, {0, 3, 4, 0}, -1},
        {"one node", {{5}}, 1, 0, {5}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        simatrix m;
        const int32_t n = static_cast<int32_t>(c.cells.size());
        ASSERT_EQ(m.allocsize(n, n), 0);
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j) m.iput(i, j, c.cells[i - 1][j - 1]);
        float sym = -1;
        EXPECT_EQ(m.symmetrize(sym, c.method), c.result);
        EXPECT_EQ(cells(m), c.after);
        EXPECT_FLOAT_EQ(sym, c.sym);
    }
    simatrix wide;
    ASSERT_EQ(wide.allocsize(3, 2), 0);
    float sym = -1;
    // A matrix that is not square is refused with 1.
    EXPECT_EQ(wide.symmetrize(sym, 1), 1);
}

TEST(simatrixtransform, BinarizeOfATwo) {
    simatrix m;
    fillrows(m, {{2, 1, -3}, {0, 1, 1}});
    bool bin = true;
    // With false, negatives become 0 and positive values stay. With true, the 2 becomes 1. bin
    // comes back true only on the third call, when every cell was already 0 or 1.
    m.binarize(bin, false);
    EXPECT_FALSE(bin);
    EXPECT_EQ(cells(m), (std::vector<int32_t>{2, 1, 0, 0, 1, 1}));
    m.binarize(bin, true);
    EXPECT_FALSE(bin);
    EXPECT_EQ(cells(m), (std::vector<int32_t>{1, 1, 0, 0, 1, 1}));
    m.binarize(bin, true);
    EXPECT_TRUE(bin);
}

TEST(simatrixtransform, TransposeSwapsCellsLabelsAndSelections) {
    simatrix m;
    fillrows(m, {{1, 2, 3}, {4, 5, 6}});
    setlabels(m.rdvn, {"r1", "r2"});
    setlabels(m.cdvn, {"a", "b", "c"});
    // The column selection {3} must become the row selection after the transpose.
    ASSERT_EQ(m.cdsl.allocsize(1), 0);
    m.cdsl.iput(1, 3);
    ASSERT_EQ(m.transpose(), 0);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(cells(m), (std::vector<int32_t>{1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(m.rdvn.lget(3), "c");
    EXPECT_EQ(m.cdvn.lget(2), "r2");
    ASSERT_TRUE(m.rdsl.hasval());
    EXPECT_EQ(m.rdsl.iget(1), 3);
    EXPECT_FALSE(m.cdsl.hasval());
    EXPECT_EQ(m.cdsl.n, 2);
}

// ---- Dataset files ----------------------------------------------------------------------------

class simatrixfiles : public testing::textfolder {
protected:
    void SetUp() override {
        textfolder::SetUp();
        // The fixed clock makes the date written into a header repeatable.
        testing::setgoldenclock();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
};

TEST_F(simatrixfiles, RoundTripInThe6000Layout) {
    simatrix m;
    fillrows(m, {{1, -2, 300}, {4, 5, 32767}});
    m.title = "T";
    setlabels(m.cdvn, {"a", "b", "c"});
    setlabels(m.rdvn, {"r1", "r2"});
    ASSERT_EQ(m.save("si"), 0);
    std::string header = testing::golden6000();
    // golden6000 loads elsewhere as singledt, so the saved SmallInt header differs from it only at
    // byte 16.
    header[16] = 0x05;
    EXPECT_EQ(readfile(path("si.##h")), header);
    // Cells are 16-bit little-endian, row by row: -2 is FE FF, 300 is 2C 01 and 32767 is FF 7F.
    EXPECT_EQ(readfile(path("si.##d")), hex("01 00 FE FF 2C 01 04 00 05 00 FF 7F"));

    simatrix back;
    ASSERT_EQ(back.load("si"), 0);
    EXPECT_EQ(back.nr, 2);
    EXPECT_EQ(back.nc, 3);
    EXPECT_EQ(cells(back), (std::vector<int32_t>{1, -2, 300, 4, 5, 32767}));
    EXPECT_EQ(back.title, "T");
    EXPECT_EQ(back.cdvn.lget(3), "c");
    EXPECT_EQ(back.rdvn.lget(2), "r2");
    EXPECT_EQ(back.df.nl, 1);
    EXPECT_EQ(back.df.indf.dt, smallintdt);
    EXPECT_FALSE(back.df.indf.isopen);
}

TEST_F(simatrixfiles, SaveWritesTheSelectedPartAndLevels) {
    simatrix m;
    fillrows(m, {{1, 2}, {3, 4}, {5, 6}});
    setlabels(m.rdvn, {"a", "b", "c"});
    ASSERT_EQ(m.rdsl.allocsize(2), 0);
    m.rdsl.iput(1, 3);
    m.rdsl.iput(2, 1);
    m.df.nl = 2;
    ASSERT_EQ(m.save("part"), 0);
    // Rows are written in selection order, so row 3 (5, 6) comes before row 1 (1, 2). Two levels
    // give a header of three dimensions, and the row labels follow the same order.
    EXPECT_EQ(readfile(path("part.##d")), hex("05 00 06 00 01 00 02 00"));

    header h;
    ASSERT_EQ(h.load("part"), 0);
    EXPECT_EQ(h.ndim, 3);
    EXPECT_EQ(h.idim[2], 2);
    EXPECT_EQ(h.idim[3], 2);
    EXPECT_EQ(h.labels[2]->lget(1), "c");
    EXPECT_EQ(h.labels[2]->lget(2), "a");
}

TEST_F(simatrixfiles, LoadsSingleCellsIntoSmallInt) {
    writefile("g.##h", testing::golden6000());
    writefile("g.##d", testing::goldendata());
    simatrix m;
    // Single-precision cells in the file are converted into SmallInt cells, while indf records the
    // file's own type.
    ASSERT_EQ(m.load("g"), 0);
    EXPECT_EQ(cells(m), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(m.df.indf.dt, singledt);

    // Labels of an earlier dataset do not survive a load of one without labels.
    std::string unlabelled =
        hex("05 44 41 54 45 3A 18 00 03 00 05 00 03 00 03 00 07 02 00 03 00"
            "02 00 00 00 00");
    writefile("g.##h", unlabelled);
    // Reloading from a header without labels must clear the earlier labels and title. Unlabelled
    // rows then read back their number as text.
    ASSERT_EQ(m.load("g"), 0);
    EXPECT_FALSE(m.rdvn.hasval());
    EXPECT_EQ(m.rdvn.lget(1), "1");
    EXPECT_EQ(m.title, "");
}

TEST_F(simatrixfiles, LoadOfAMissingDatasetIsOneWithoutAMessage) {
    simatrix m;
    // A missing dataset sets errorcode to 1 and records no message.
    EXPECT_EQ(m.load("nothere"), 1);
    EXPECT_EQ(errorcode, 1);
    EXPECT_TRUE(testmessages().record.empty());
    EXPECT_FALSE(m.hasval());
}

TEST_F(simatrixfiles, LoadStopsAtABadHeader) {
    std::string header = testing::golden6000();
    // A cell type the reader does not know makes the load return 1.
    header[16] = 0x63;  // no such cell type
    writefile("bad.##h", header);
    writefile("bad.##d", testing::goldendata());
    simatrix m;
    EXPECT_EQ(m.load("bad"), 1);
    EXPECT_FALSE(m.hasval());
}

TEST_F(simatrixfiles, FuzzedHeadersFailOnTheirDataBeforeAllocating) {
    // header-overflow: a 6404 header of 2^31 - 1 rows and columns, whose byte count overflowed
    // inside the data-size check; header-nodt: a cell type of no bytes, which asked the data
    // file for nothing and sized the matrix from the header alone.
    for (const char* name : {"header-overflow", "header-nodt"}) {
        SCOPED_TRACE(name);
        smatrix m;
        fillrows(m, {{1, 2}, {3, 4}});
        // Each fuzzed header must throw with the input file closed. The 2 × 2 allocation must stay
        // under 100 cells, so the header's sizes were never allocated.
        EXPECT_THROW(m.load(std::string(GRAVLIN_FIXTURES) + "/fuzz/" + name), ioerror);
        EXPECT_FALSE(m.df.indf.isopen);
        EXPECT_LT(int64_t{m.allocnr} * m.allocnc, 100);
    }
}

TEST_F(simatrixfiles, LoadChecksTheDataFileBeforeAllocating) {
    // A 6404 header claiming 100000 x 100000 beside a 24-byte data file.
    writefile("huge.##h", hex("05 56 36 34 30 34 18 00 03 00 05 00 03 00 03 00 05 02 00"
                              "A0 86 01 00 A0 86 01 00 00 00 00"));
    writefile("huge.##d", testing::goldendata());
    simatrix m;
    EXPECT_THROW(m.load("huge"), ioerror);
    EXPECT_FALSE(m.hasval());
    EXPECT_FALSE(m.df.indf.isopen);

    // One cell short of a 2 x 3 SmallInt matrix.
    std::string header = testing::golden6000();
    header[16] = 0x05;
    writefile("short.##h", header);
    // 10 bytes hold only 5 two-byte cells, one fewer than 2 × 3 needs.
    writefile("short.##d", hex("01 00 02 00 03 00 04 00 05 00"));
    simatrix s;
    EXPECT_THROW(s.load("short"), ioerror);
    EXPECT_FALSE(s.hasval());
}

TEST_F(simatrixfiles, SaveOfARowCountAbove32767WritesNothing) {
    simatrix m;
    // 40000 rows exceed the 32767 limit, so the save returns 1, sets errorcode and leaves no
    // header, no data file and no open output.
    ASSERT_EQ(m.allocsize(40000, 1), 0);
    errorcode = 0;
    EXPECT_EQ(m.save("tall"), 1);
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(exists("tall.##h"));
    EXPECT_FALSE(exists("tall.##d"));
    EXPECT_FALSE(m.df.outdf.isopen);

    // Selecting rows brings the saved size back within range.
    ASSERT_EQ(m.rdsl.allocsize(2), 0);
    // Two selected rows of one column give 2 cells × 2 bytes = 4 bytes of data.
    m.rdsl.iput(1, 7);
    m.rdsl.iput(2, 8);
    EXPECT_EQ(m.save("tall"), 0);
    EXPECT_EQ(readfile(path("tall.##d")).size(), 4u);
}

}  // namespace
}  // namespace gravlin
