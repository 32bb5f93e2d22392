/*
 * Exercises tmat, the matrix base, mostly through testmat from testmatrix.h, which supplies cell
 * storage so the base class's dimensions, allocation entry points, cell helpers, label lookups and
 * file paths can run. Cells are set with setrows and read back with rows(). In the helpers checked
 * here, a 1e38 cell counts as missing. Some tests change the globals allocationcap or errorcode
 * before a call and read messages recorded by testmessages(), so the order of those steps matters.
 */
#include "lib/utmat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/correlaterows_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/utivec.h"
#include "lib/utstrvec.h"
#include "support/scriptedmessages.h"
#include "testmatrix.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::cat;
using testing::cellfixture;
using testing::f32;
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

// ---- Creation and the base class itself ----

TEST(Tmat, NewMatrixHoldsTheBaseState) {
    // A bare tmat has zero rows and columns, one relation, no data type and no cells. Its missing
    // value is the largest float, and its three label lists carry the names row, column and
    // relation.
    tmat m;
    EXPECT_EQ(m.nr, 0);
    EXPECT_EQ(m.nc, 0);
    EXPECT_EQ(m.nm, 1);
    EXPECT_EQ(m.nd, 2);
    EXPECT_EQ(m.nways, 3);
    EXPECT_EQ(m.nmodes, 3);
    EXPECT_EQ(m.dt, nodt);
    EXPECT_EQ(m.mt, mt_unknown);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_EQ(m.allocnc, 0);
    EXPECT_EQ(m.n(), 0);
    EXPECT_TRUE(m.vmissing == tvariant(3.4028235e38));
    EXPECT_EQ(m.rdvn.name, "row");
    EXPECT_EQ(m.cdvn.name, "column");
    EXPECT_EQ(m.mdvn.name, "relation");
    EXPECT_EQ(m.rdsl.n, 0);
    EXPECT_EQ(m.colformat.allocn(), -1);
    EXPECT_EQ(m.comments.delimiter(), U'|');
    EXPECT_EQ(m.binary, 0);
    EXPECT_EQ(m.similarities, 0);
    EXPECT_TRUE(m.writerownumbers);
    EXPECT_TRUE(m.writecolnumbers);
    EXPECT_TRUE(m.writedimensions);
    EXPECT_FALSE(m.hasval());
}

TEST(Tmat, AbstractSlotsNameClassAndOperation) {
    tmat m;
    // Runs the call and returns the logic_error text, or "no exception" if nothing is thrown.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    // The base class has no storage, so both allocation slots throw, naming the class and
    // "allocate".
    for (const std::string& text :
         {message([&] { m.allocsize(2, 2); }), message([&] { m.realloc(2, 2, true); })}) {
        EXPECT_NE(text.find("tmat"), std::string::npos) << text;
        EXPECT_NE(text.find("allocate"), std::string::npos) << text;
    }
    const std::string dealloc = message([&] { m.dealloc(); });
    EXPECT_NE(dealloc.find("tmat"), std::string::npos);
    EXPECT_NE(dealloc.find("deallocate"), std::string::npos);
    const std::string transpose = message([&] { m.transpose(); });
    EXPECT_NE(transpose.find("transpose"), std::string::npos);
}

TEST(Tmat, EmptySlotsGiveNeutralValues) {
    tmat m;
    // Without cells, reads give 0 or null, pointers are null, and every put below is ignored.
    EXPECT_EQ(m.fget(1, 1), 0);
    EXPECT_EQ(m.iget(1, 1), 0);
    EXPECT_TRUE(m.vget(1, 1).isnull());
    EXPECT_TRUE(m.vget(1, 1, 1).isnull());
    EXPECT_EQ(m.mptr(), nullptr);
    EXPECT_EQ(m.rptr(1), nullptr);
    EXPECT_FALSE(m.resizerowsto(5, true));
    m.fput(1, 1, 2);  // nothing to store into, nothing happens
    m.iput(1, 1, 2);
    m.vput(1, 1, tvariant(2));
    m.vput(1, 1, 1, tvariant(2));
    m.sortrowsbylabel('a');
    // A Null cell is not below the missing value.
    EXPECT_TRUE(m.isna(1, 1));
}

// copy and copydsl are built on the definition and value slots.
class recordingmat : public testmat {
public:
    std::vector<std::string> calls;
    bool defresult = true;

    bool copydef(const tmat&) override { return record("copydef", defresult); }
    bool copyval(const tmat&) override { return record("copyval", true); }
    bool copydefdsl(tmat&) override { return record("copydefdsl", defresult); }
    bool copyvaldsl(tmat&) override { return record("copyvaldsl", true); }

private:
    bool record(const char* name, bool result) {
        calls.push_back(name);
        errorcode = result ? 0 : 1;
        return result;
    }
};

TEST(Tmat, CopyRunsTheValueCopyOnlyAfterTheDefinition) {
    testmat source;
    recordingmat target;
    // copy runs copydef then copyval, and copydsl runs copydefdsl then copyvaldsl.
    EXPECT_TRUE(target.copy(source));
    EXPECT_TRUE(target.copydsl(source));
    EXPECT_EQ(target.calls, texts({"copydef", "copyval", "copydefdsl", "copyvaldsl"}));

    target.calls.clear();
    target.defresult = false;
    // When the definition step fails, the value step never runs, and both calls return false.
    EXPECT_FALSE(target.copy(source));
    EXPECT_FALSE(target.copydsl(source));
    EXPECT_EQ(target.calls, texts({"copydef", "copydefdsl"}));
}

// ---- Dimensions ----

TEST(Tmat, NodeCountFollowsTheSmallerPositiveDimension) {
    struct row {
        int32_t nr, nc, n;
    };
    // n is the smaller of nr and nc when both are positive, otherwise the nonzero one: 3x5 gives 3
    // and 0x4 gives 4.
    for (const row& r : {row{3, 5, 3}, row{5, 3, 3}, row{0, 4, 4}, row{3, 0, 3}, row{0, 0, 0}}) {
        testmat m;
        m.setdim(r.nr, r.nc, -1, false);
        EXPECT_EQ(m.n(), r.n) << r.nr << " x " << r.nc;
        EXPECT_EQ(m.calcn(), r.n);
    }
    testmat m;
    // setn makes a square 4x4 with one relation and allocates nothing.
    m.setn(4);
    EXPECT_EQ(m.nr, 4);
    EXPECT_EQ(m.nc, 4);
    EXPECT_EQ(m.nm, 1);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_TRUE(m.IsSquare());
}

TEST(Tmat, CellCountIsSixtyFourBitWithoutAllocating) {
    testmat m;
    // 50000 x 50000 = 2,500,000,000 cells, which exceeds int32, so ncells must be 64-bit. setdim
    // alone allocates nothing.
    m.setdim(50000, 50000, 1, false);
    EXPECT_EQ(m.ncells(), 2500000000LL);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_FALSE(m.hasval());
    // -1 keeps a dimension as it was, so three relations give 7,500,000,000 cells.
    m.setdim(-1, -1, 3, false);
    EXPECT_EQ(m.ncells(), 7500000000LL);
    EXPECT_FALSE(m.smallenoughtodisplay());
}

TEST(Tmat, DisplayLimitAndRangeTests) {
    testmat m;
    // 250 in all three dimensions passes the display test; widening nc to 251 fails it.
    m.setdim(250, 250, 250, false);
    EXPECT_TRUE(m.smallenoughtodisplay());
    m.setdim(250, 251, -1, false);
    EXPECT_FALSE(m.smallenoughtodisplay());

    m.setdim(2, 3, 1, false);
    // inrange is 1-based and inclusive: rows 1..2 and columns 1..3 pass, while 0 and values past
    // the dimensions fail.
    EXPECT_TRUE(m.inrange(2, 3));
    EXPECT_TRUE(m.inrange(1, 1));
    EXPECT_FALSE(m.inrange(0, 1));
    EXPECT_FALSE(m.inrange(3, 1));
    EXPECT_FALSE(m.inrange(1, 4));
}

TEST(Tmat, SetdimSetsLabelLengthsOnlyForLabelsThatHoldCells) {
    testmat m;
    setlabels(m.rdvn, {"a", "b", "c"});
    // With true, label lists that exist follow the new length: rdvn is trimmed to 2. cdvn has no
    // cells and stays unallocated.
    m.setdim(2, 5, -1, true);
    EXPECT_EQ(m.rdvn.n, 2);
    EXPECT_EQ(m.cdvn.allocn(), -1);  // no column labels: generated labels stay
    EXPECT_EQ(m.nc, 5);
    // Four rows against three labels grows rdvn with an empty fourth label. false leaves the
    // labels alone.
    m.setdim(4, -1, -1, true);  // longer than the cells: grows with empty labels
    EXPECT_EQ(labelsof(m.rdvn), texts({"a", "b", "c", ""}));
    m.setdim(1, -1, -1, false);
    EXPECT_EQ(m.rdvn.n, 4);
}

TEST(Tmat, AlloclabelsSizesTheAskedDimensions) {
    testmat m;
    m.setdim(2, 3, 4, false);
    // alloclabels(1) sizes only the column labels and alloclabels(3) only the relation labels;
    // rows stay unallocated.
    EXPECT_TRUE(m.alloclabels(1));
    EXPECT_EQ(m.cdvn.n, 3);
    EXPECT_EQ(m.rdvn.allocn(), -1);
    EXPECT_TRUE(m.alloclabels(3));
    EXPECT_EQ(m.mdvn.n, 4);
    EXPECT_EQ(m.rdvn.allocn(), -1);

    testmat all;
    all.setdim(2, 3, 4, false);
    errorcode = 1;  // left over from an earlier failure
    // alloclabels(0) sizes all three, and it succeeds even with a stale errorcode of 1.
    EXPECT_TRUE(all.alloclabels(0));
    EXPECT_EQ(all.cdvn.n, 3);
    EXPECT_EQ(all.rdvn.n, 2);
    EXPECT_EQ(all.mdvn.n, 4);
}

// ---- Allocation ----

TEST(Tmat, AllocationEntryPointsSizeAndFillAsTheySay) {
    testmat m;
    // A -1 column count makes the matrix square: 5x5, zero-filled.
    EXPECT_TRUE(m.allocsize(5, -1));
    EXPECT_EQ(m.nr, 5);
    EXPECT_EQ(m.nc, 5);
    EXPECT_EQ(m.allocnr, 5);
    EXPECT_EQ(m.allocnc, 5);
    EXPECT_EQ(m.rows(), rows(5, std::vector<float>(5, 0)));
    EXPECT_TRUE(m.hasval());

    testmat sized;
    // alloc reserves cells but leaves nr and nc at 0 unless its third argument is true. The
    // single-argument form changes only allocnc.
    EXPECT_TRUE(sized.alloc(5, 5));
    EXPECT_EQ(sized.nr, 0);
    EXPECT_EQ(sized.nc, 0);
    EXPECT_EQ(sized.allocnr, 5);
    EXPECT_TRUE(sized.alloc(3, 4, true));
    EXPECT_EQ(sized.nr, 3);
    EXPECT_EQ(sized.nc, 4);
    EXPECT_TRUE(sized.alloc(6));
    EXPECT_EQ(sized.allocnc, 6);
    EXPECT_EQ(sized.nr, 3);
    EXPECT_TRUE(sized.allocsize(2, 3, 1));
    EXPECT_EQ(sized.nr, 2);
    EXPECT_EQ(sized.nc, 3);
}

TEST(Tmat, ReallocKeepsValuesWhileAllocZeroFills) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    // reallocsize keeps values and pads the new cells with zeros.
    EXPECT_TRUE(m.reallocsize(3, 3));
    EXPECT_EQ(m.rows(), rows({{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}));
    // Shrinking the storage to 2x2 leaves nr at 3, so setdim must bring the dimensions back in
    // line with the cells.
    EXPECT_TRUE(m.realloc(2, 2, false));  // shrinks the cells, dimensions kept
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.nr, 3);
    m.setdim(2, 2, -1, false);
    EXPECT_EQ(m.rows(), rows({{1, 2}, {3, 4}}));
    // alloc, unlike realloc, zero-fills.
    EXPECT_TRUE(m.alloc(2, 2));
    EXPECT_EQ(m.rows(), rows({{0, 0}, {0, 0}}));
}

TEST(Tmat, AllocateatleastGrowsOnlyWhenShort) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    // allocateatleast never shrinks: asking for 1 column keeps 2. Growing to 4 columns keeps the
    // values and the 2x2 dimensions.
    EXPECT_TRUE(m.allocateatleast(2, 1));
    EXPECT_EQ(m.allocnc, 2);
    EXPECT_TRUE(m.allocateatleast(1, 4));
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.allocnc, 4);
    EXPECT_EQ(m.rows(), rows({{1, 2}, {3, 4}}));  // dimensions and values kept
    m.dealloc();
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_EQ(m.allocnc, 0);
    EXPECT_FALSE(m.hasval());
}

TEST(Tmat, CellStoreSizesPastSixtyFourBitsOfBytesAreRefused) {
    // The byte count of two billion rows of two billion cells passes 2^63: it must be refused,
    // not formed as a signed overflow inside the guard.
    std::vector<std::vector<float>> cells{{1.f}};
    // 2e9 x 2e9 cells of 4 bytes is about 1.6e19 bytes, beyond 2^63 (about 9.2e18). The resize is
    // refused and the cells cleared, without forming the overflowing product.
    EXPECT_FALSE(resizematrixcells(cells, 1, 2000000000, 2000000000));
    EXPECT_TRUE(cells.empty());
    std::vector<std::vector<long double>> wide;
    EXPECT_FALSE(resizematrixcells(wide, 0, INT32_MAX, INT32_MAX));
}

TEST(Tmat, SizingOverTheAllocationCapFailsWithoutMessage) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    // Under a 1000 cap, a 100x100 sizing fails quietly: errorcode becomes 1, the old cells are
    // released, and no message box is recorded.
    allocationcap = 1000;
    EXPECT_FALSE(m.allocsize(100, 100));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_EQ(m.allocnc, 0);
    EXPECT_EQ(m.vptr, nullptr);
    EXPECT_FALSE(m.hasval());
    EXPECT_TRUE(testmessages().record.empty());

    // Every grower reports the same way.
    allocationcap = INT64_MAX;
    // The cap is lifted while grown is built and then lowered again, so only the growing calls
    // below meet it.
    testmat grown;
    grown.setrows({{1}, {2}});
    allocationcap = 1000;
    EXPECT_FALSE(grown.addkeypair("a", 1, 300));
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(grown.allocateatleast(300, 300));
    testsvec v;
    v.allocsize(2, true);
    EXPECT_FALSE(grown.copyvec2col(v, 400));

    // Lifting the cap lets allocation succeed again, and success resets errorcode to 0.
    allocationcap = INT64_MAX;
    EXPECT_TRUE(m.allocsize(2, 2));
    EXPECT_EQ(errorcode, 0);
}

// ---- Cell helpers ----

TEST(Tmat, SafeiputGrowsOnlyBeyondTheAllocation) {
    testmat m;
    m.allocsize(5, 5);
    // A row of 0 or a column of -1 is ignored, and the matrix stays all zeros.
    m.safeiput(0, 3, 9);
    m.safeiput(3, -1, 9);
    EXPECT_EQ(m.rows(), rows(5, std::vector<float>(5, 0)));

    m.fput(2, 2, 4);
    // Row 7 lies past the five allocated rows: storage and nr grow to 7, nc stays 5, and the
    // earlier value at (2,2) survives.
    m.safeiput(7, 2, 9);
    EXPECT_EQ(m.nr, 7);
    EXPECT_EQ(m.nc, 5);
    EXPECT_EQ(m.fget(7, 2), 9);
    EXPECT_EQ(m.fget(2, 2), 4);

    m.setdim(3, 3, -1, false);  // within the allocation: stored, dimensions left alone
    // (5,5) lies inside the 5x5 allocation but outside the 3x3 dimensions: the value is stored and
    // nr stays 3.
    m.safeiput(5, 5, 8);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.fget(5, 5), 8);
}

TEST(Tmat, AccumulatorsAndFills) {
    testmat m;
    m.setrows({{1, 1e38f}, {2, 3}});
    m.faddto(1, 1, 0.5);
    m.iaddto(2, 1, 2);
    // faddtona replaces a missing cell with x and adds to any other: 1e38 becomes 7, and 3 + 1
    // becomes 4.
    m.faddtona(1, 2, 7);  // missing: becomes x
    m.faddtona(2, 2, 1);  // present: adds
    EXPECT_EQ(m.rows(), rows({{1.5f, 7}, {4, 4}}));

    m.vaddtona(1, 1, tvariant(2));
    m.fput(2, 1, 1e38);
    // vaddtona follows the same rule: the 1e38 just written at (2,1) becomes 5.
    m.vaddtona(2, 1, tvariant(5));
    EXPECT_EQ(m.rows(), rows({{3.5f, 7}, {5, 4}}));

    // With false, fill spares the diagonal; nafill(true) covers it too; zerofill(false) again
    // leaves the diagonal at 1e38.
    m.fill(9, false);
    EXPECT_EQ(m.rows(), rows({{3.5f, 9}, {9, 4}}));
    m.nafill(true);
    EXPECT_EQ(m.rows(), rows({{1e38f, 1e38f}, {1e38f, 1e38f}}));
    m.zerofill(false);
    EXPECT_EQ(m.rows(), rows({{1e38f, 0}, {0, 1e38f}}));
    m.addtie(1, 1);
    EXPECT_TRUE(m.adjacent(1, 1));
    EXPECT_FALSE(m.adjacent(1, 2));
}

TEST(Tmat, RecodenaSparesTheDiagonalOnlyOfSquareMatrices) {
    testmat square;
    square.setrows({{1e38f, 1e38f}, {2, 1e38f}});
    // In a square matrix, false spares the diagonal: only (1,2) becomes 0. With true, the diagonal
    // is recoded to -1.
    square.recodena(0, false);
    EXPECT_EQ(square.rows(), rows({{1e38f, 0}, {2, 1e38f}}));
    square.recodena(-1, true);
    EXPECT_EQ(square.rows(), rows({{-1, 0}, {2, -1}}));

    testmat wide;
    wide.setrows({{1e38f, 1, 1e38f}, {1, 1e38f, 2}});
    // A non-square matrix has no diagonal to spare, so every missing cell becomes 5 even with
    // false.
    wide.recodena(5, false);
    EXPECT_EQ(wide.rows(), rows({{5, 1, 5}, {1, 5, 2}}));
}

TEST(Tmat, ClearEmptiesTheDimensions) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    m.nd = 3;
    // clear zeroes nr, nc and nm and resets nd to 2, but keeps the allocated cells.
    m.clear();
    EXPECT_EQ(m.nr, 0);
    EXPECT_EQ(m.nc, 0);
    EXPECT_EQ(m.nm, 0);
    EXPECT_EQ(m.nd, 2);
    EXPECT_EQ(m.allocnr, 2);
}

TEST(Tmat, CellComparisonsAndText) {
    testmat m;
    m.setrows({{2, 2.5f, 1e38f}, {2.00005f, -0.125f, 1e37f}, {0, 1e-8f, -1e-7f}});
    // sget prints three decimals. A missing cell prints as empty text even after the missing text
    // is set to "NA".
    EXPECT_EQ(m.sget(1, 1), "2.000");
    EXPECT_EQ(m.sget(1, 2), "2.500");
    EXPECT_EQ(m.sget(2, 2), "-0.125");
    setmissingtext("NA");
    EXPECT_EQ(m.sget(1, 3), "");
    // equal allows a difference up to 1e-4, so 2 and 2.00005 match, while sameas compares the
    // variants exactly.
    EXPECT_TRUE(m.equal(1, 1, 2, 1));    // within 1e-4
    EXPECT_FALSE(m.sameas(1, 1, 2, 1));  // variants differ
    EXPECT_TRUE(m.sameas(1, 1, 1, 1));
    EXPECT_TRUE(m.isna(1, 3));
    EXPECT_FALSE(m.isvalid(1, 3));
    EXPECT_TRUE(m.isvalid(1, 1));
    // nonzero reports 0 and 1e-8 as zero but -1e-7 as nonzero.
    EXPECT_FALSE(m.nonzero(3, 1));
    EXPECT_FALSE(m.nonzero(3, 2));
    EXPECT_TRUE(m.nonzero(3, 3));
}

TEST(Tmat, IstieTable) {
    testmat m;
    m.setrows({{1, 1e38f}});
    struct row {
        int32_t op;
        long double cut;
        bool tie;
    };
    // Against the cell value 1: op 2 ties when cell and cut are within 1e-4 (0.99995 yes, 0.9998
    // no) and op 5 is its reverse, op 4 ties when the cell is below the cut, ops 1 and 3 tie at
    // cut 1, and ops 0, 6 and -1 never tie.
    for (const row& r :
         {row{0, 1, false}, row{1, 1, true}, row{2, 0.99995L, true}, row{2, 0.9998L, false},
          row{3, 1, true}, row{4, 1, false}, row{4, 1.5L, true}, row{5, 0.99995L, false},
          row{5, 0.9998L, true}, row{6, 0, false}, row{-1, 0, false}}) {
        EXPECT_EQ(m.istie(1, 1, r.op, r.cut), r.tie) << "op " << r.op << " cut " << double(r.cut);
    }
    // A missing cell never ties, whatever the op or cut.
    for (int32_t op = -1; op <= 6; ++op) {
        EXPECT_FALSE(m.istie(1, 2, op, 0)) << "missing cell, op " << op;
        EXPECT_FALSE(m.istie(1, 2, op, 1e38L)) << "missing cell, op " << op;
    }
}

TEST(Tmat, RowAndColumnSumsAddMissingCells) {
    testmat m;
    m.setrows({{1, 2, 1e38f}, {3, 4, 5}});
    // With true, the missing cell is added as its own value: row 1 sums to 1e38f + 1 + 2. Row 2
    // gives 3 + 4 + 5 = 12.
    EXPECT_EQ(m.rowsum(2, false), 12);
    EXPECT_EQ(m.colsum(1, true), 4);
    EXPECT_GT(m.rowsum(1, true), 1e37L);
    EXPECT_EQ(m.rowsum(1, true), static_cast<long double>(1e38f) + 3);
}

// ---- Whole-matrix tests ----

TEST(Tmat, SymmetryAndAutomorphism) {
    tivec swap;
    setints(swap, {2, 1});
    testmat symmetric;
    symmetric.setrows({{0, 1}, {1, 0}});
    EXPECT_TRUE(symmetric.IsSymmetric());
    // isautomorphism checks that the matrix is unchanged under the node mapping: swapping 1 and 2
    // preserves the symmetric pair but not the single arc.
    EXPECT_TRUE(symmetric.isautomorphism(swap));

    testmat arc;
    arc.setrows({{0, 1}, {0, 0}});
    EXPECT_FALSE(arc.IsSymmetric());
    EXPECT_FALSE(arc.isautomorphism(swap));

    testmat nearly;
    nearly.setrows({{0, 1}, {1.00005f, 0}});
    // Both checks use the same 1e-4 tolerance, so 1 against 1.00005 counts as symmetric.
    EXPECT_TRUE(nearly.IsSymmetric());
    EXPECT_TRUE(nearly.isautomorphism(swap));

    testmat wide;
    wide.setrows({{0, 1, 0}, {1, 0, 0}});
    EXPECT_FALSE(wide.IsSymmetric());
    tivec identity;
    setints(identity, {1, 2});
    // The 2x3 matrix is tested over n = 2 nodes, so its third column is ignored.
    EXPECT_TRUE(wide.isautomorphism(identity));  // over n = 2 nodes
}

TEST(Tmat, CorrelaterowsMatchesNumpy) {
    using namespace correlatecrosscheck;
    struct row {
        const long double* i;
        const long double* j;
        int32_t width;
        long double r;
    };
    // The three fixtures cover plain rows, a missing cell and twelve columns. Each correlation
    // must match in both row orders and with either flag.
    for (const row& c :
         {row{plain_i, plain_j, 5, plain_r}, row{onemissing_i, onemissing_j, 5, onemissing_r},
          row{wide_i, wide_j, 12, wide_r}}) {
        testmat m;
        m.allocsize(2, c.width);
        for (int32_t k = 1; k <= c.width; ++k) {
            m.fput(1, k, c.i[k - 1]);
            m.fput(2, k, c.j[k - 1]);
        }
        EXPECT_NEAR(static_cast<double>(m.correlaterows(1, 2, true)), static_cast<double>(c.r),
                    1e-12)
            << c.width << " columns";
        EXPECT_NEAR(static_cast<double>(m.correlaterows(2, 1, false)), static_cast<double>(c.r),
                    1e-12);
    }
    EXPECT_NEAR(static_cast<double>(plain_r), 0.7745966692, 1e-10);
    EXPECT_NEAR(static_cast<double>(onemissing_r), 0.8705715001, 1e-10);
}

TEST(Tmat, CorrelationWithAConstantRowIsMissing) {
    testmat m;
    m.setrows({{1, 2, 3, 4, 5}, {3, 3, 3, 3, 3}});
    // A constant row has no variance, so the correlation is the missing value 1E38.
    EXPECT_EQ(m.correlaterows(1, 2, true), 1E38L);
}

// ---- Reshaping: rows, columns and their labels ----

TEST(Tmat, DeleterowMovesRowsUpWithTheirLabels) {
    testmat m;
    m.setrows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    setlabels(m.rdvn, {"a", "b", "c"});
    // The rows below move up and nr drops to 2, while allocnr stays 3. The labels shift with their
    // rows.
    m.deleterow(2);
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.allocnr, 3);
    EXPECT_EQ(m.rows(), rows({{1, 2, 3}, {7, 8, 9}}));
    EXPECT_EQ(labelsof(m.rdvn), texts({"a", "c"}));

    testmat unlabelled;
    unlabelled.setrows({{1, 2}, {3, 4}});
    // Without row labels, the label list stays unallocated after the delete.
    unlabelled.deleterow(1);
    EXPECT_EQ(unlabelled.rows(), rows({{3, 4}}));
    EXPECT_EQ(unlabelled.rdvn.allocn(), -1);
}

TEST(Tmat, ColumnMovesCarryTheirLabels) {
    testmat m;
    m.setrows({{1, 2, 3, 4}, {5, 6, 7, 8}});
    setlabels(m.cdvn, {"a", "b", "c", "d"});
    // The columns right of column 2 move left with their labels, and the allocation keeps 4
    // columns.
    m.deletecol(2);
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(m.allocnc, 4);
    EXPECT_EQ(m.rows(), rows({{1, 3, 4}, {5, 7, 8}}));
    EXPECT_EQ(labelsof(m.cdvn), texts({"a", "c", "d"}));

    m.swapcols(1, 3);
    EXPECT_EQ(m.rows(), rows({{4, 3, 1}, {8, 7, 5}}));
    EXPECT_EQ(labelsof(m.cdvn), texts({"d", "c", "a"}));

    testmat even;
    even.setrows({{1, 2, 3, 4}});
    setlabels(even.cdvn, {"a", "b", "c", "d"});
    // Reversing swaps columns pairwise from the ends; with an odd count, the middle column stays
    // put.
    even.reversecols();
    EXPECT_EQ(even.rows(), rows({{4, 3, 2, 1}}));
    EXPECT_EQ(labelsof(even.cdvn), texts({"d", "c", "b", "a"}));

    testmat odd;
    odd.setrows({{1, 2, 3}});
    setlabels(odd.cdvn, {"a", "b", "c"});
    odd.reversecols();
    EXPECT_EQ(odd.rows(), rows({{3, 2, 1}}));
    EXPECT_EQ(labelsof(odd.cdvn), texts({"c", "b", "a"}));
}

TEST(Tmat, SwapcellsAndCopycellGoThroughVariants) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    // swapcells exchanges (1,1) and (2,2). copycell then copies (2,1)'s 3 into (1,2).
    m.swapcells(1, 1, 2, 2);
    m.copycell(1, 2, 2, 1);
    EXPECT_EQ(m.rows(), rows({{4, 3}, {3, 1}}));
}

TEST(Tmat, SwaprowsOfTheBaseMustBeOverridden) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    // The base swaprows only shows "must override" and leaves the cells as they were.
    m.swaprows(1, 2);
    EXPECT_EQ(testmessages().boxtexts(), texts({"must override"}));
    EXPECT_EQ(m.rows(), rows({{1, 2}, {3, 4}}));
}

TEST(Tmat, AddkeypairAppendsALabelledRow) {
    testmat m;
    // A new labelled row is added; nc grows to 3 and 2.5 is placed in column 3.
    EXPECT_TRUE(m.addkeypair("a", 2.5, 3));
    EXPECT_EQ(m.nr, 1);
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(m.rows(), rows({{0, 0, 2.5f}}));
    EXPECT_EQ(labelsof(m.rdvn), texts({"a"}));

    // Column 1 fits inside the current width, so nc stays 3 and the new row is zero elsewhere.
    EXPECT_TRUE(m.addkeypair("b", 7, 1));
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(m.rows(), rows({{0, 0, 2.5f}, {7, 0, 0}}));
    EXPECT_EQ(labelsof(m.rdvn), texts({"a", "b"}));
}

TEST(Tmat, VectorsIntoColumnsAndRows) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    testsvec v;
    testing::setvalues(v, {0.5, 9.0});
    // Column 0 appends a new column, column 1 overwrites, and column 5 grows nc to 5 with the
    // skipped column 4 left at 0.
    EXPECT_TRUE(m.copyvec2col(v, 0));
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(m.rows(), rows({{1, 2, 0.5f}, {3, 4, 9}}));
    EXPECT_TRUE(m.copyvec2col(v, 1));
    EXPECT_EQ(m.rows(), rows({{0.5f, 2, 0.5f}, {9, 4, 9}}));
    EXPECT_TRUE(m.copyvec2col(v, 5));  // beyond nc: the columns between stay 0
    EXPECT_EQ(m.nc, 5);
    EXPECT_EQ(m.rows(), rows({{0.5f, 2, 0.5f, 0, 0.5f}, {9, 4, 9, 0, 9}}));

    testmat r;
    r.setrows({{1, 2}});
    // Row 3 lies past the single row, so a zero row 2 is added between.
    EXPECT_TRUE(r.copyvec2row(v, 3));
    EXPECT_EQ(r.nr, 3);
    EXPECT_EQ(r.rows(), rows({{1, 2}, {0, 0}, {0.5f, 9}}));
    EXPECT_TRUE(r.copyvec2row(v, 1));
    EXPECT_EQ(r.nr, 3);
    EXPECT_EQ(r.rows(), rows({{0.5f, 9}, {0, 0}, {0.5f, 9}}));
}

TEST(Tmat, ColumnsAndRowsIntoVectors) {
    testmat m;
    m.setrows({{1.5f, 2}, {2.5f, 4}, {3.5f, 6}});
    tivec whole;
    EXPECT_TRUE(m.extractcolumn(whole, 1));
    // Into an integer vector, iget rounds halves to even: 1.5 and 2.5 become 2, and 3.5 becomes 4.
    EXPECT_EQ(intsof(whole), ints({2, 2, 4}));  // rounded by iget, halves to even
    testsvec real;
    EXPECT_TRUE(m.extractcolumn(real, 1));
    EXPECT_EQ(testing::realsof(real), std::vector<long double>({1.5L, 2.5L, 3.5L}));
    EXPECT_TRUE(m.extractrow(real, 2));
    EXPECT_EQ(testing::realsof(real), std::vector<long double>({2.5L, 4}));
    EXPECT_TRUE(m.copycol2vec(real, 2));
    EXPECT_EQ(testing::realsof(real), std::vector<long double>({2, 4, 6}));
    EXPECT_TRUE(m.copyrow2vec(real, 3));
    EXPECT_EQ(testing::realsof(real), std::vector<long double>({3.5L, 6}));

    // A cap of 8 makes the vector allocation fail, and both copies then return false.
    allocationcap = 8;
    EXPECT_FALSE(m.extractcolumn(real, 1));
    EXPECT_FALSE(m.copyrow2vec(real, 1));
}

// ---- Labels and access by name ----

TEST(Tmat, LabelsFallBackToPrefixAndPosition) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    // Without labels, the text is the prefix plus the position: "2" with no prefix, "c2" with
    // prefix c.
    EXPECT_EQ(m.getrowlabel(2), "2");
    m.cdvn.prefix = "c";
    EXPECT_EQ(m.getcollabel(2), "c2");
    setlabels(m.rdvn, {"x", "y"});
    EXPECT_EQ(m.getrowlabel(2), "y");
    EXPECT_EQ(m.getmatlabel(1), "1");
}

TEST(Tmat, CopylabelsSetsTheRelationLength) {
    testmat source;
    setlabels(source.rdvn, {"a", "b"});
    setlabels(source.mdvn, {"r1", "r2", "r3"});
    testmat target;
    setlabels(target.cdvn, {"keep"});
    target.nm = 2;
    // Row labels are copied, and column labels stay because the source has none. Relation labels
    // are trimmed to the target's nm of 2.
    EXPECT_TRUE(target.copylabels(source));
    EXPECT_EQ(labelsof(target.rdvn), texts({"a", "b"}));
    EXPECT_EQ(labelsof(target.cdvn), texts({"keep"}));  // the source has none to copy
    EXPECT_EQ(labelsof(target.mdvn), texts({"r1", "r2"}));
}

TEST(Tmat, AccessByNameIsCaseSensitiveAndWithinTheDimensions) {
    testmat m;
    m.setrows({{1, 2}, {3, 4}});
    setlabels(m.rdvn, {"a", "b", "c"});
    setlabels(m.cdvn, {"x", "y", "z"});
    // Lookups match labels case-sensitively and only within nr and nc: "c" is the third label but
    // the matrix has two rows, so it gives 1E38.
    EXPECT_EQ(m.getvbrn("b", 2), 4);
    EXPECT_EQ(m.getvbrn("B", 2), 1E38L);
    EXPECT_EQ(m.getvbrn("nobody", 1), 1E38L);
    EXPECT_EQ(m.getvbrn("c", 1), 1E38L);  // a label beyond nr
    EXPECT_EQ(m.getvbcn(1, "y"), 2);
    EXPECT_EQ(m.getvbcn(1, "Y"), 1E38L);
    EXPECT_EQ(m.getvbcn(0, "y"), 1E38L);
    EXPECT_EQ(m.getvbcn(3, "y"), 1E38L);
    EXPECT_EQ(m.getvbcn(1, "z"), 1E38L);

    // Setters follow the same rules, so only the "a" and column "x" writes land, giving 8 at (1,2)
    // and 6 at (2,1).
    m.setvbrn("a", 2, 8);
    m.setvbrn("A", 1, 9);
    m.setvbrn("c", 1, 9);
    m.setvbcn(2, "x", 6);
    m.setvbcn(0, "x", 9);
    m.setvbcn(2, "X", 9);
    EXPECT_EQ(m.rows(), rows({{1, 8}, {6, 4}}));
}

TEST(Tmat, TrygetcolResolvesColumnReferences) {
    testmat unlabelled;
    unlabelled.setdim(3, 4, -1, false);
    int32_t col = -5;
    // "Row" and "labels" name the label column 0.
    EXPECT_TRUE(unlabelled.trygetcol("Row", col));
    EXPECT_EQ(col, 0);
    EXPECT_TRUE(unlabelled.trygetcol("labels", col));
    EXPECT_EQ(col, 0);
    // Without column labels a number is checked against the label count, not nc.
    EXPECT_FALSE(unlabelled.trygetcol("2", col));
    EXPECT_EQ(col, 2);
    EXPECT_FALSE(unlabelled.trygetcol("size", col));
    EXPECT_EQ(col, 0);

    testmat labelled;
    labelled.setdim(3, 3, -1, false);
    setlabels(labelled.cdvn, {"size", "7", "Age"});
    struct row {
        const char* text;
        bool found;
        int32_t col;
    };
    // Labels match regardless of case ("AGE" finds 3). "7" matches the label in column 2 before
    // being read as a number. "5" is accepted as a number past nc. "height" fails with 0, and "-1"
    // fails with -1.
    for (const row& r : {row{"AGE", true, 3}, row{"size", true, 1}, row{"7", true, 2},
                         row{"5", true, 5}, row{"height", false, 0}, row{"-1", false, -1}}) {
        col = -5;
        EXPECT_EQ(labelled.trygetcol(r.text, col), r.found) << r.text;
        EXPECT_EQ(col, r.col) << r.text;
    }
}

// ---- Cell files ----

TEST(Tmat, LoadmatReadsRowsInTheMatrixType) {
    cellfixture fixture;
    ufile& f =
        fixture.open(cat({f32(11), f32(12), f32(13), f32(21), f32(22.5f), f32(1e38f)}), singledt);
    testmat m;
    // loadmat sizes the cells from nr, nc and nm, and reads the 1e38 cell as it is.
    m.setdim(2, 3, 1, false);  // nothing allocated yet: loadmat sizes the cells
    EXPECT_TRUE(m.loadmat(f));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.rows(), rows({{11, 12, 13}, {21, 22.5f, 1e38f}}));
    // The first load consumed every cell, so a second read runs past the end and throws ioerror.
    EXPECT_THROW(m.loadmat(f), ioerror);  // the file is used up
}

TEST(Tmat, LoadmatStopsAtAnUnreadableCellType) {
    cellfixture fixture;
    ufile& f = fixture.open(testing::bytes(2 * 256, 0), labeldt);
    testmat m;
    m.allocsize(2, 1);
    m.fput(1, 1, 5);
    // Label cells cannot be read into a matrix: loadmat reports "Illegal datatype", errorcode
    // becomes 1, and the cells keep 5 and 0.
    EXPECT_FALSE(m.loadmat(f));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(), texts({"Illegal datatype"}));
    EXPECT_EQ(m.rows(), rows({{5}, {0}}));
}

TEST(Tmat, SavematdslFillsEmptySelectionsThenCallsSavemat) {
    testmat m;
    m.setrows({{1, 2, 3}, {4, 5, 6}});
    m.nm = 1;
    setints(m.cdsl, {3, 1});
    ufile f;
    // Empty selection lists are filled with 1..nr and 1..nm, while cdsl keeps its entries. The
    // base savemat then only shows "must override", so savematdsl fails.
    EXPECT_FALSE(m.savematdsl(f));
    EXPECT_EQ(intsof(m.rdsl), ints({1, 2}));
    EXPECT_EQ(intsof(m.cdsl), ints({3, 1}));  // a list with entries is kept
    EXPECT_EQ(intsof(m.mdsl), ints({1}));
    EXPECT_EQ(testmessages().boxtexts(), texts({"must override"}));
}

TEST(Tmat, DestroyconstituentsReleasesLabelsListsAndComments) {
    testmat m;
    setlabels(m.rdvn, {"a"});
    setlabels(m.colformat, {"%d"});
    m.cdsl.allocsize(3, true);
    m.comments.add("note");
    // Labels, column formats and the selection lists are released, and the comments are emptied.
    m.destroyconstituents();
    EXPECT_EQ(m.rdvn.allocn(), -1);
    EXPECT_EQ(m.colformat.allocn(), -1);
    EXPECT_EQ(m.cdsl.n, 0);
    EXPECT_EQ(m.comments.count(), 0);
}

}  // namespace
}  // namespace gravlin
