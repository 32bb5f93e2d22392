/*
 * Tests for tdmat, a matrix of Double cells indexed from 1: row 0 holds no cells and column 0 is
 * skipped. The helpers setrows and rowsof build a matrix from literal rows and read back its
 * visible cells, and f64 gives the file bytes of one Double. The tests cover allocation, cell
 * access and rounding, the missing-value threshold, copying and transposing, marginals, and saving
 * and loading cells for each file datatype through savewith and cellfixture. Several tests read or
 * set the globals errorcode and allocationcap.
 */
#include "lib/utdmat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utstrvec.h"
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
using testing::le;
using testing::saved;
using testing::savewith;
using testing::setints;
using testing::setlabels;
using testing::testmat;
using testing::testsvec;
using rows = std::vector<std::vector<double>>;

// Lies above the 1e37 threshold the tests treat as missing, and it is the value nafill writes into
// cells.
constexpr double missingcell = 1e38;

// The column count comes from the first row, so every row should be that long. Cells are written
// from index 1, leaving row 0 and column 0 alone: {{1,2},{3,4}} gives cell[1][1]=1 and
// cell[2][2]=4. An empty list allocates 0 by 0.
void setrows(tdmat& m, std::initializer_list<std::initializer_list<double>> values) {
    m.allocsize(static_cast<int32_t>(values.size()),
                static_cast<int32_t>(values.size() == 0 ? 0 : values.begin()->size()));
    int32_t i = 0;
    for (const auto& row : values) {
        ++i;
        int32_t j = 0;
        for (double x : row) m.cell[i][++j] = x;
    }
}

// Copies columns 1..nc of rows 1..nr, so comparisons never see the unused index 0 of a row.
rows rowsof(const tdmat& m) {
    rows all;
    for (int32_t i = 1; i <= m.nr; ++i)
        all.emplace_back(m.cell[i].begin() + 1, m.cell[i].begin() + 1 + m.nc);
    return all;
}

// The 8 little-endian bytes of the Double's bit pattern, as Double cells appear in a data file.
bytes f64(double v) {
    return le(std::bit_cast<uint64_t>(v), 8);
}

// ---- Creation, allocation and cells ----

TEST(Tdmat, NewMatrixHasDoubleCellsAndTheBaseMissingValue) {
    tdmat m;
    EXPECT_EQ(m.dt, doubledt);
    EXPECT_EQ(m.mt, mt_unknown);
    // 3.4028235e38 is the largest Single, not the missingcell constant.
    EXPECT_TRUE(m.vmissing == tvariant(3.4028235e38));
    EXPECT_EQ(m.mptr(), nullptr);
}

TEST(Tdmat, AllocationSizesOneLevelOfZeroCells) {
    tdmat m;
    ASSERT_TRUE(m.allocsize(3, 3));
    EXPECT_EQ(m.allocnr, 3);
    EXPECT_EQ(m.allocnc, 3);
    EXPECT_EQ(m.allocnm, 1);
    EXPECT_EQ(m.nm, 1);
    EXPECT_EQ(rowsof(m), rows({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    // Row 0 gets no cells, and rptr points at a row's column 1 rather than column 0.
    EXPECT_TRUE(m.cell[0].empty());
    EXPECT_EQ(m.rptr(2), &m.cell[2][1]);
    // The level count asked for is not used.
    ASSERT_TRUE(m.allocsize(2, 2, 5));
    EXPECT_EQ(m.nm, 1);
    m.cell[2][2] = 7;
    // Growing with realloc keeps the cells already there and zeroes the new ones.
    ASSERT_TRUE(m.realloc(3, 3, false));
    EXPECT_EQ(m.cell[2][2], 7);
    EXPECT_EQ(m.cell[3][3], 0);

    // A cap of 100 makes the 20 by 20 request fail with errorcode 1, and the failed call leaves
    // the matrix with no rows at all.
    allocationcap = 100;
    EXPECT_FALSE(m.allocsize(20, 20));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_TRUE(m.cell.empty());
}

TEST(Tdmat, CellsKeepDoublePrecision) {
    tdmat m;
    ASSERT_TRUE(m.allocsize(2, 2));
    m.fput(1, 1, 0.1L);
    // fget gives back the Double, not the long double 0.1L that was put, so cells hold Double
    // precision only.
    EXPECT_EQ(m.fget(1, 1), static_cast<long double>(0.1));
    EXPECT_EQ(m.getvalue(1, 1), 0.1f);
    m.setvalue(1, 2, 0.1f);
    EXPECT_EQ(m.cell[1][2], static_cast<double>(0.1f));
    EXPECT_EQ(m.vget(1, 1).kind(), tvariantkind::double_);
    m.vput(2, 1, tvariant("2.25"));
    EXPECT_EQ(m.cell[2][1], 2.25);
    // A string that does not parse as a number raises instead of storing anything.
    EXPECT_THROW(m.vput(2, 1, tvariant("abc")), std::runtime_error);
    m.iput(2, 2, 5);
    m.iaddto(2, 2, 2);
    m.faddto(2, 2, 0.5L);
    // 5 from iput, plus 2, plus 0.5.
    EXPECT_EQ(m.cell[2][2], 7.5);
    // Exact comparison of the two Doubles.
    m.cell[1][2] = 0.1 + 1e-12;
    EXPECT_FALSE(m.sameas(1, 1, 1, 2));
    m.cell[1][2] = 0.1;
    EXPECT_TRUE(m.sameas(1, 1, 1, 2));
}

TEST(Tdmat, IgetRoundsHalvesToEven) {
    tdmat m;
    // Row 1 column 5 is missing and column 6 lies outside the 32-bit range.
    setrows(m, {{2.5, 3.5, -2.5, 2.6, missingcell, -3e9}});
    // 2.5 becomes 2 and 3.5 becomes 4 (halves go to the even neighbour); -2.5 becomes -2; 2.6
    // becomes 3. Both the missing cell and -3e9 give 2147483647.
    const std::vector<int32_t> expected = {2, 4, -2, 3, 2147483647, 2147483647};
    for (int32_t j = 1; j <= 6; ++j) EXPECT_EQ(m.iget(1, j), expected[j - 1]) << j;
}

TEST(Tdmat, CellsOf1e37OrMoreAreMissing) {
    tdmat m;
    setrows(m, {{1, 2e37, 9.9e36}, {1e37, 0, 0}});
    EXPECT_TRUE(m.isna(1, 2));
    EXPECT_TRUE(m.isvalid(1, 3));
    // The Double nearest 1e37 lies just below it, as the Single does in a Single matrix.
    EXPECT_TRUE(m.isvalid(2, 1));
    // nafill stores missingcell in every cell, whatever it held.
    m.nafill(false);
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= 3; ++j) EXPECT_TRUE(m.isna(i, j));
    EXPECT_EQ(m.cell[1][1], missingcell);
    m.zerofill(false);
    EXPECT_EQ(rowsof(m), rows({{0, 0, 0}, {0, 0, 0}}));
}

TEST(Tdmat, AddingToMissingCellsStoresTheValue) {
    tdmat m;
    setrows(m, {{1, missingcell, 2e37}});
    // On a missing cell the value is stored instead of added: 1 + 2 = 3, the missing cell becomes
    // 3 and the 2e37 cell becomes 4.
    m.faddtona(1, 1, 2);
    m.faddtona(1, 2, 3);
    m.faddtona(1, 3, 4);
    EXPECT_EQ(rowsof(m), rows({{3, 3, 4}}));
    m.cell[1][2] = missingcell;
    // The variant form behaves the same: the missing cell takes 2.5 and cell (1,1) becomes 3 + 1 =
    // 4.
    m.vaddtona(1, 2, tvariant(2.5));
    m.vaddtona(1, 1, tvariant(int32_t{1}));
    EXPECT_EQ(rowsof(m), rows({{4, 2.5, 4}}));
}

// ---- Copies and shape ----

TEST(Tdmat, CopyvalTakesDoublesDirectlyAndOthersThroughVariants) {
    tdmat source;
    setrows(source, {{0.1, 2}, {3, missingcell}});
    tdmat copy;
    ASSERT_TRUE(copy.copyval(source));
    EXPECT_EQ(rowsof(copy), rowsof(source));
    // The copy keeps its own cells, so changing the source afterwards leaves it alone.
    source.cell[1][1] = 9;
    EXPECT_EQ(copy.cell[1][1], 0.1);

    testmat single;
    single.setrows({{0.1f, 1e38f}});
    // A Single matrix goes through variants; copy is resized to one row, and 1e38f carries over as
    // its Double value rather than as missingcell.
    ASSERT_TRUE(copy.copyval(single));
    EXPECT_EQ(copy.nr, 1);
    EXPECT_EQ(rowsof(copy), rows({{static_cast<double>(0.1f), static_cast<double>(1e38f)}}));

    tdmat values;
    ASSERT_TRUE(values.copyvalues(single));
    EXPECT_EQ(rowsof(values), rowsof(copy));
}

TEST(Tdmat, AddReadsOnlyTheCellsOfTheSmallerMatrix) {
    tdmat m;
    setrows(m, {{1, 1}, {1, 1}});
    tdmat x;
    setrows(x, {{5}});
    // Only the overlap of the two shapes is added, here cell (1,1) alone: 1 + 5 = 6.
    m.add(x);
    EXPECT_EQ(rowsof(m), rows({{6, 1}, {1, 1}}));
    tdmat big;
    setrows(big, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Only the top-left 2 by 2 of big is read: 6+1=7, 1+2=3, 1+4=5, 1+5=6.
    m.add(big);
    EXPECT_EQ(rowsof(m), rows({{7, 3}, {5, 6}}));
}

TEST(Tdmat, AppendedRowsReadOnlyTheOtherMatrixsColumns) {
    tdmat m;
    setrows(m, {{1, 2, 3}, {4, 5, 6}});
    tdmat x;
    setrows(x, {{7.5, 8}});
    // x has two columns, so the new row's third cell stays 0.
    ASSERT_TRUE(m.appendrows(x));
    EXPECT_EQ(rowsof(m), rows({{1, 2, 3}, {4, 5, 6}, {7.5, 8, 0}}));
}

TEST(Tdmat, CopyTakesDefinitionAndCells) {
    tdmat source;
    setrows(source, {{0.1, 2}});
    source.title = "S";
    setlabels(source.cdvn, {"x", "y"});
    tdmat copy;
    ASSERT_TRUE(copy.copy(source));
    EXPECT_EQ(rowsof(copy), rowsof(source));
    EXPECT_EQ(labelsof(copy.cdvn), (std::vector<std::string>{"x", "y"}));
}

TEST(Tdmat, TransposeKeepsTitleAndSelections) {
    tdmat m;
    setrows(m, {{1, 2, 3}, {4, 5, 6}});
    m.title = "T";
    setlabels(m.rdvn, {"r1", "r2"});
    setlabels(m.cdvn, {"c1", "c2", "c3"});
    setints(m.rdsl, {2});
    setints(m.cdsl, {3, 1});
    // Values and labels swap axes, while title and both selection lists stay as they were.
    ASSERT_TRUE(m.transpose());
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(rowsof(m), rows({{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(m.title, "T");
    EXPECT_EQ(intsof(m.rdsl), std::vector<int32_t>{2});
    EXPECT_EQ(intsof(m.cdsl), (std::vector<int32_t>{3, 1}));
}

TEST(Tdmat, TransposeofTakesTheOtherMatrixTurned) {
    tdmat t;
    setrows(t, {{1, 2, 3}, {4, 5, 6}});
    t.title = "T";
    setlabels(t.rdvn, {"r1", "r2"});
    setints(t.cdsl, {3});
    tdmat m;
    setrows(m, {{9}});
    setlabels(m.rdvn, {"old"});
    // m's old cells and row labels are replaced: cdvn takes t's row labels, rdvn has none left
    // (allocn -1) because t had no column labels, and rdsl takes t's column selection.
    ASSERT_TRUE(m.transposeof(t));
    EXPECT_EQ(rowsof(m), rows({{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(m.title, "Transpose of T");
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(m.rdvn.allocn(), -1);
    EXPECT_EQ(intsof(m.rdsl), std::vector<int32_t>{3});
    t.title.clear();
    // With an empty source title the title is just "Transpose".
    ASSERT_TRUE(m.transposeof(t));
    EXPECT_EQ(m.title, "Transpose");
}

TEST(Tdmat, CopyvaltransposedLeavesTheDimensionsToTheDefinition) {
    tdmat t;
    setrows(t, {{1, 2, 3}, {4, 5, 6}});
    tdmat m;
    ASSERT_TRUE(m.copyvaltransposed(t));
    EXPECT_EQ(rowsof(m), rows({{1, 4}, {2, 5}, {3, 6}}));
    tdmat roomy;
    ASSERT_TRUE(roomy.allocsize(4, 4));
    // A matrix already large enough keeps its 4 rows; cell (3,2) takes t's (2,3), which is 6.
    ASSERT_TRUE(roomy.copyvaltransposed(t));
    EXPECT_EQ(roomy.nr, 4);
    EXPECT_EQ(roomy.cell[3][2], 6);
}

TEST(Tdmat, CopyvecascolChecksColumnAndLength) {
    tdmat m;
    setrows(m, {{0, 0}, {0, 0}});
    testsvec longer;
    testing::setvalues(longer, {1.0, 2.0, 3.0});
    // A return of 1 means failure: three values do not fit two rows, and errorcode is set to 1.
    EXPECT_EQ(m.copyvecascol(longer, 1), 1);
    EXPECT_EQ(errorcode, 1);
    testsvec fits;
    testing::setvalues(fits, {1.5, 2.5});
    // Columns 0 and 3 fall outside 1..nc, so both calls fail and leave every cell unchanged.
    EXPECT_EQ(m.copyvecascol(fits, 0), 1);
    EXPECT_EQ(m.copyvecascol(fits, 3), 1);
    EXPECT_EQ(rowsof(m), rows({{0, 0}, {0, 0}}));
    // A valid column returns 0, clears errorcode and fills that column from the top.
    EXPECT_EQ(m.copyvecascol(fits, 2), 0);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(rowsof(m), rows({{0, 1.5}, {0, 2.5}}));
}

TEST(Tdmat, MarginalsAddEveryCell) {
    tdmat m;
    setrows(m, {{1, 2, 3}, {4, 5, missingcell}});
    tsvec r, c;
    r.allocsize(2, true);
    c.allocsize(3, true);
    // Missing cells are added as ordinary values: row 1 is 1+2+3=6, column 2 is 2+5=7, and column
    // 3 is 3 plus missingcell, narrowed to Single.
    ASSERT_TRUE(m.getmarginals(r, c));
    EXPECT_EQ(r.getvalue(1), 6);
    EXPECT_EQ(c.getvalue(2), 7);
    EXPECT_EQ(c.getvalue(3), static_cast<float>(3 + missingcell));
    tsvec tooshort;
    tooshort.allocsize(1, true);
    // A row vector of length 1 is shorter than nr=2, so the call fails with errorcode 1.
    EXPECT_FALSE(m.getmarginals(tooshort, c));
    EXPECT_EQ(errorcode, 1);
}

// ---- Data files ----

TEST(Tdmat, DoubleCellsRoundTrip) {
    tdmat m;
    setrows(m, {{0.1, -2.5, missingcell}, {1e-300, 4, 5}});
    const saved out = savewith(doubledt, [&](ufile& f) { return m.savemat(f); });
    ASSERT_TRUE(out.result);
    // Cells are written row by row, 8 bytes each, with the missing cell stored as its own bit
    // pattern.
    EXPECT_EQ(out.content,
              cat({f64(0.1), f64(-2.5), f64(missingcell), f64(1e-300), f64(4), f64(5)}));
    cellfixture file;
    tdmat back;
    // loadmat reads into the shape already set, so the dimensions are set before loading.
    back.setdim(2, 3, 1, false);
    ASSERT_TRUE(back.loadmat(file.open(out.content, doubledt)));
    EXPECT_EQ(rowsof(back), rowsof(m));

    // A file without a cell type takes Double cells.
    const saved untyped = savewith(nodt, [&](ufile& f) { return m.savemat(f); });
    EXPECT_EQ(untyped.filetype, doubledt);
    EXPECT_EQ(untyped.content, out.content);
}

TEST(Tdmat, WritersNarrowEachCellToTheFileType) {
    tdmat m;
    setrows(m, {{300, 3.6, missingcell}, {-2, 0.4, 70000}});
    struct writecase {
        datatype dt;
        bytes expected;
    };
    const std::vector<writecase> cases = {
        {bytedt, {44, 4, 0, 254, 0, 112}},
        {smallintdt, cat({i16(300), i16(4), i16(0), i16(-2), i16(0), i16(4464)})},
        {integerdt, cat({i32(300), i32(4), i32(0), i32(-2), i32(0), i32(70000)})},
        {singledt, cat({f32(300), f32(3.6f), f32(1e38f), f32(-2), f32(0.4f), f32(70000)})},
        {nodelistdt, cat({i32(3), i32(1), i32(2), i32(3), i32(2), i32(2), i32(3)})},
    };
    for (const writecase& c : cases) {
        const saved out = savewith(c.dt, [&](ufile& f) { return m.savemat(f); });
        EXPECT_TRUE(out.result) << int(c.dt);
        EXPECT_EQ(out.content, c.expected) << int(c.dt);
    }
}

TEST(Tdmat, SavematRaisesForATypeItCannotWrite) {
    tdmat m;
    setrows(m, {{1}});
    // savemat raises runtime_error for these types rather than returning false.
    for (datatype other : {labeldt, extendeddt, booleandt}) {
        try {
            savewith(other, [&](ufile& f) { return m.savemat(f); });
            ADD_FAILURE() << int(other);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "unknown datatype");
        }
    }
}

TEST(Tdmat, SavematdslWritesTheSelectedCells) {
    tdmat m;
    setrows(m, {{0, 0, 0, 1}, {5, 6, 7, 8}});
    setints(m.cdsl, {4, 2});
    setints(m.rdsl, {1});
    // Only row 1 and columns 4, 2 are written, in list order. A node list numbers columns by their
    // position in the selection, so cell (1,4)=1 appears as column 1, while the selected (1,2)=0
    // is left out.
    saved out = savewith(nodelistdt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.content, cat({i32(1), i32(1)}));
    setints(m.rdsl, {2, 1});
    out = savewith(doubledt, [&](ufile& f) { return m.savematdsl(f); });
    // Row 2 first, as listed: (2,4)=8, (2,2)=6, then (1,4)=1, (1,2)=0.
    EXPECT_EQ(out.content, cat({f64(8), f64(6), f64(1), f64(0)}));
    out = savewith(bytedt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_EQ(out.content, (bytes{8, 6, 1, 0}));

    errorcode = 0;
    // Unlike savemat, an unknown type here returns false with errorcode 1 and writes no bytes.
    out = savewith(labeldt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_FALSE(out.result);
    EXPECT_EQ(errorcode, 1);
    EXPECT_TRUE(out.content.empty());

    // Empty lists stand for every row and column; a listed row beyond nr writes nothing.
    m.rdsl.dealloc();
    m.cdsl.dealloc();
    out = savewith(bytedt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_EQ(out.content, (bytes{0, 0, 0, 1, 5, 6, 7, 8}));
    setints(m.rdsl, {3});
    errorcode = 0;
    out = savewith(bytedt, [&](ufile& f) { return m.savematdsl(f); });
    EXPECT_FALSE(out.result);
    EXPECT_TRUE(out.content.empty());
}

TEST(Tdmat, LoadmatReadsEveryKnownRowLayout) {
    unsigned char extended[10];
    // Fills the 10-byte extended encoding of 0.1L so the extended case needs no hand-written
    // bytes.
    encodeextended(0.1L, extended);
    struct loadcase {
        datatype dt;
        bytes content;
        rows expected;
    };
    const std::vector<loadcase> cases = {
        {bytedt, {0, 200, 255}, {{0, 200, 255}}},
        {smallintdt, cat({i16(-5), i16(300), i16(32767)}), {{-5, 300, 32767}}},
        {integerdt, cat({i32(2147483647), i32(-1), i32(7)}), {{2147483647.0, -1, 7}}},
        {singledt,
         cat({f32(0.1f), f32(1e38f), f32(2)}),
         {{static_cast<double>(0.1f), static_cast<double>(1e38f), 2}}},
        {extendeddt,
         cat({bytes(extended, extended + 10), bytes(20, 0)}),
         {{static_cast<double>(0.1L), 0, 0}}},
        {nodelistdt, cat({i32(2), i32(3), i32(1)}), {{1, 0, 1}}},
        {sparsedt, cat({i32(2), i32(3), i32(-9), i32(1), i32(77)}), {{1, 0, 1}}},
    };
    for (const loadcase& c : cases) {
        cellfixture file;
        tdmat m;
        m.setdim(1, 3, 1, false);
        EXPECT_TRUE(m.loadmat(file.open(c.content, c.dt))) << int(c.dt);
        EXPECT_EQ(rowsof(m), c.expected) << int(c.dt);
    }
    // The integer missing code loads as a present value.
    cellfixture file;
    tdmat m;
    m.setdim(1, 1, 1, false);
    ASSERT_TRUE(m.loadmat(file.open(i32(2147483647), integerdt)));
    // 2147483647 lies far below 1e37, so it stays a valid cell.
    EXPECT_TRUE(m.isvalid(1, 1));
}

TEST(Tdmat, LoadmatReadsNothingOfAnotherType) {
    cellfixture file;
    tdmat m;
    setrows(m, {{4, 5}});
    // A file of an unlisted type loads nothing and still reports success, leaving the cells as
    // they were.
    EXPECT_TRUE(m.loadmat(file.open(bytes(32, 0xFF), setdt)));
    EXPECT_EQ(rowsof(m), rows({{4, 5}}));
}

TEST(Tdmat, ListedColumnsOutsideTheRowAreSkippedAndNegativeCountsFail) {
    for (datatype dt : {nodelistdt, sparsedt}) {
        const auto entry = [dt](int32_t col) {
            // A sparse entry is a column followed by a value, while a node-list entry is the
            // column alone.
            return dt == sparsedt ? cat({i32(col), i32(0)}) : i32(col);
        };
        {
            cellfixture file;
            tdmat m;
            m.setdim(2, 3, 1, false);
            // Row 1 lists columns 0, 2 and 4, and only 2 lies inside 1..3. Row 2 lists column 3
            // three times and column 1; the repeats only set the same cell again.
            const bytes content = cat({i32(3), entry(0), entry(2), entry(4), i32(4), entry(3),
                                       entry(3), entry(3), entry(1)});
            ASSERT_TRUE(m.loadmat(file.open(content, dt))) << int(dt);
            EXPECT_EQ(rowsof(m), rows({{0, 1, 0}, {1, 0, 1}})) << int(dt);
        }
        {
            cellfixture file;
            tdmat m;
            setrows(m, {{7, 7, 7}, {7, 7, 7}});
            errorcode = 0;
            // A negative count fails with errorcode 1. Row 1 has already been zeroed by then and
            // row 2 keeps its cells.
            EXPECT_FALSE(m.loadmat(file.open(cat({i32(-1), entry(1)}), dt))) << int(dt);
            EXPECT_EQ(errorcode, 1);
            EXPECT_EQ(rowsof(m), rows({{0, 0, 0}, {7, 7, 7}})) << int(dt);
        }
        {
            cellfixture file;
            tdmat m;
            m.setdim(1, 3, 1, false);
            // A count of 5 with only one entry reads past the end of the file and raises ioerror.
            EXPECT_THROW(m.loadmat(file.open(cat({i32(5), entry(1)}), dt)), ioerror);
        }
    }
}

}  // namespace
}  // namespace gravlin
