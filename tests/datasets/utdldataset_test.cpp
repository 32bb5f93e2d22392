/*
 * Tests the DL text reader and writer: tdldataset header parsing into label positions and fields,
 * loading into a dense tsmat or a tefficientadjlist, writedlmatrix output for each format against
 * exact text, and save-then-load round trips. The fixture resets program state and pins the date
 * text, so the dated comment that save writes is fixed. The written helper runs writedlmatrix into
 * a temporary file and returns its bytes. fill and cells convert between nested vectors and the
 * one-based cells of a tsmat.
 */
#include "datasets/utdldataset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/utefficientadjlist.h"
#include "lib/utsmat.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::readbytes;
using testing::tempfolder;
using testing::testmessages;
using grid = std::vector<std::vector<double>>;

class DlDataset : public ::testing::Test {
protected:
    // State is reset before every test and the date hook returns a fixed text, so the "File
    // created" line in saved headers matches the expected bytes; TearDown clears the hook so later
    // tests get the default again.
    void SetUp() override {
        resetprogramstate();
        setdldatetext([] { return "2026-12-13"; });
    }
    void TearDown() override { setdldatetext(nullptr); }
    // Sizes the matrix from the row count and the first row's length, so g must not be empty and
    // no row may be longer than the first; g[0][0] goes to cell (1,1).
    static void fill(tsmat& m, const grid& g) {
        m.allocsize(static_cast<int32_t>(g.size()), static_cast<int32_t>(g[0].size()));
        for (std::size_t i = 0; i < g.size(); ++i)
            for (std::size_t j = 0; j < g[i].size(); ++j)
                m.fput(static_cast<int32_t>(i) + 1, static_cast<int32_t>(j) + 1, g[i][j]);
    }
    // Reads m.nr by m.nc cells in row order, converting each to double so whole grids compare with
    // EXPECT_EQ.
    static grid cells(const tsmat& m) {
        grid g;
        for (int32_t i = 1; i <= m.nr; ++i) {
            g.emplace_back();
            for (int32_t j = 1; j <= m.nc; ++j)
                g.back().push_back(static_cast<double>(m.fget(i, j)));
        }
        return g;
    }
    // The data lines writedlmatrix gives, CRLF-joined.
    std::string written(const tsmat& m, int32_t format, bool sym, bool erl, bool ecl, bool diag,
                        int32_t width = 0, int32_t decimals = -1) {
        // Each call rewrites w.txt in the fixture's folder, so successive calls in one test
        // replace the file rather than append to it.
        textrec f;
        f.assign(folder.path("w.txt"));
        f.rewrite();
        // The helper's flags reach writedlmatrix in the order ecl, erl, diag, not in the order of
        // the helper's own parameters; decimals -1 and width 0 apply when a test gives neither.
        writedlmatrix(f, m, 1, sym, format, decimals, width, 80, " ", false, ecl, erl, diag);
        f.close();
        return readbytes(folder.path("w.txt"));
    }

    tempfolder folder;
};

// Each header puts a different label clause before "data:"; the expected numbers are what loadhdr
// stores in rlabpos, clabpos and mlabpos, e.g. "labels:" gives 1 for both rows and columns, while
// "row labels embedded" gives only rlabpos 2.
TEST_F(DlDataset, LabelPositionsFollowTheHeader) {
    struct row {
        std::string header;
        int rpos, cpos, mpos;
    };
    const std::vector<row> cases{
        {"n=2", 0, 0, 0},
        {"n=2 labels: a b", 1, 1, 0},
        {"n=2 row labels embedded", 2, 0, 0},
        {"n=2 labels: a b labels embedded", 3, 3, 0},
        {"n=2 nm=2 matrix labels: x y", 0, 0, 1},
    };
    for (const row& c : cases) {
        tdldataset ds;
        // Four values give a full 2 by 2 matrix for n=2, but only the header fields are checked.
        ASSERT_TRUE(ds.loadhdr(folder.write("h.txt", "DL " + c.header + "\ndata:\n1 2 3 4\n")))
            << c.header;
        EXPECT_EQ(ds.rlabpos, c.rpos) << c.header;
        EXPECT_EQ(ds.clabpos, c.cpos) << c.header;
        EXPECT_EQ(ds.mlabpos, c.mpos) << c.header;
        // The dataset is closed before the next case writes h.txt again.
        ds.closeall();
    }
}

TEST_F(DlDataset, LoadhdrFillsFieldsAndMatrix) {
    tdldataset ds;
    tsmat m;
    ASSERT_TRUE(ds.loadhdr(folder.write("h.txt",
                                        "DL nr=2 nc=3 title=\"Two rows\" format=el2 "
                                        "row labels: a b\ndata:\n1 2 1\n"),
                           m, 'P'));
    // format=el2 is stored as format code 8 and also sets rec2zero; the title and the row labels
    // reach both the dataset and the matrix.
    EXPECT_EQ(ds.format, 8);
    EXPECT_TRUE(ds.rec2zero);
    EXPECT_EQ(ds.nrow, 2);
    EXPECT_EQ(ds.ncol, 3);
    EXPECT_EQ(ds.title, "Two rows");
    EXPECT_EQ(ds.infn, folder.path("h.txt"));
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(m.title, "Two rows");
    EXPECT_EQ(m.rdvn.getvalue(2), "b");
}

// Two labels come before n=3 declares three rows; rdvn ends with one stored entry, and for row and
// column 3 labelget falls back to the number text "3".
TEST_F(DlDataset, LabelsBeforeTheSizeLeaveTheLaterRowsTheirNumbers) {
    tdldataset ds;
    tsmat m;
    ASSERT_TRUE(ds.load(folder.write("n.dl", "DL labels a b n=3\ndata:\n1 2 3\n4 5 6\n7 8 9\n"),
                        m, 'P'));
    EXPECT_EQ(ds.rlabpos, 1);
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.rdvn.n, 1);
    for (const tstrvec* v : {&m.rdvn, &m.cdvn}) {
        EXPECT_EQ(v->labelget(1), "a");
        EXPECT_EQ(v->labelget(3), "3");
    }
    EXPECT_EQ(m.fget(3, 2), 8);
}

TEST_F(DlDataset, RowsLongerThanAnAdjacencyListRowAreWrittenOnlyWithinIt) {
    // Twelve columns against the ten cells each row of the growing list starts with.
    std::string full = "DL n=12\ndata:\n";
    // Builds a 12 by 12 matrix with 0 on the diagonal and 1 everywhere else.
    for (int32_t i = 1; i <= 12; ++i) {
        for (int32_t j = 1; j <= 12; ++j) full += j == i ? "0 " : "1 ";
        full += "\n";
    }
    tdldataset ds;
    tefficientadjlist a;
    ASSERT_TRUE(ds.load(folder.write("full.dl", full), a, 'P'));
    // Reading through the tmat base gives iget; only columns 1 to 9 are compared, inside the ten
    // cells each row keeps.
    const tmat& raw = a;
    EXPECT_EQ(a.nr, 12);
    for (int32_t i = 1; i <= 12; ++i) {
        // Each row still has ten cells, so values beyond them were not stored and the row did not
        // grow.
        ASSERT_EQ(a.cell[static_cast<std::size_t>(i)].size(), 10u);
        for (int32_t j = 1; j <= 9; ++j) EXPECT_EQ(raw.iget(i, j), j == i ? 0 : 1) << i << j;
    }
    // An edge list adds into the cells the same way.
    ASSERT_TRUE(ds.load(folder.write("edges.dl", "DL n=12 format=el1\ndata:\n3 12\n12 3\n"), a, 'P'));
    EXPECT_EQ(a.cell[3].size(), 10u);
    EXPECT_EQ(raw.iget(12, 3), 1);
}

TEST_F(DlDataset, FailedOpenAndHeaderReportFalse) {
    tdldataset ds;
    tsmat m;
    EXPECT_FALSE(ds.load(folder.path("missing.txt"), m, 'P'));
    // The missing file produces one message box; the file that does not start with DL produces the
    // exact error text checked below.
    EXPECT_EQ(testmessages().boxtexts().size(), 1u);
    EXPECT_FALSE(ds.load(folder.write("x.txt", "XL n=2\ndata:\n"), m, 'P'));
    EXPECT_EQ(testmessages().boxtexts().back(), "ERROR: Not a DL file.");
}

// An empty lvector returns true yet leaves the target's value as it was; a two-label source
// resizes the target to two entries.
TEST(LvectorToStrvec, CopiesLabelsOrLeavesTheTarget) {
    tstrvec target;
    target.alloc(1, true, true);
    target.setvalue(1, "kept");
    lvector empty;
    EXPECT_TRUE(lvectortostrvec(target, empty));
    EXPECT_EQ(target.getvalue(1), "kept");
    lvector source;
    source.allocsize(2);
    source.sput(1, "a");
    source.sput(2, "b");
    EXPECT_TRUE(lvectortostrvec(target, source));
    EXPECT_EQ(target.n, 2);
    EXPECT_EQ(target.getvalue(1), "a");
    EXPECT_EQ(target.getvalue(2), "b");
}

TEST_F(DlDataset, WriterGoldenText) {
    tsmat m;
    fill(m, {{0, 1, 2.5}, {3, 0, 0}, {1e38, 1, 0}});
    m.rdvn.alloc(3, true, true);
    m.cdvn.alloc(3, true, true);
    for (int32_t i = 1; i <= 3; ++i) {
        m.rdvn.setvalue(i, std::string(1, static_cast<char>('a' + i - 1)));
        m.cdvn.setvalue(i, std::string(1, static_cast<char>('a' + i - 1)));
    }
    // Cell (3,1) holds 1e38 and prints as ?; with both label flags on, the header line starts with
    // two spaces, then the quoted labels, and each row gets its quoted label and values with two
    // decimals.
    EXPECT_EQ(written(m, 1, false, true, true, true),
              "  \"a\" \"b\" \"c\"\r\n"
              "\"a\" 0.00 1.00 2.50\r\n"
              "\"b\" 3.00 0.00 0.00\r\n"
              "\"c\" ? 1.00 0.00\r\n");
    fill(m, {{0, 1, 2}, {3, 0, 0}, {0, 1, 0}});
    // With diag false each row omits its diagonal cell, so three columns print as two values: row
    // 1 {0,1,2} gives " 1 2"; these whole values print without decimals.
    EXPECT_EQ(written(m, 1, false, false, false, false), " 1 2\r\n 3 0\r\n 0 1\r\n");
    // Format 4 lists each row number followed by its nonzero columns, e.g. row 1 {0,1,2} gives "1
    // 2 3", and the data end with "!".
    EXPECT_EQ(written(m, 4, false, false, false, true), "1 2 3\r\n2 1\r\n3 2\r\n!\r\n");
    // Format 5 writes, per row, the number of nonzero columns, two spaces, then those columns,
    // with no row number and no "!".
    EXPECT_EQ(written(m, 5, false, false, false, true), "2  2 3\r\n1  1\r\n1  2\r\n");
    // Format 6 writes row, column, value triples for nonzero cells and ends with "!".
    EXPECT_EQ(written(m, 6, false, false, false, true),
              " 1 2 1\r\n 1 3 2\r\n 2 1 3\r\n 3 2 1\r\n!\r\n");
    // Format 8 writes the same triples with quoted labels in place of numbers and no "!".
    EXPECT_EQ(written(m, 8, false, true, true, true),
              " \"a\" \"b\" 1\r\n \"a\" \"c\" 2\r\n \"b\" \"a\" 3\r\n \"c\" \"b\" 1\r\n");
    // An unsupported format writes this message as the only line.
    EXPECT_EQ(written(m, 9, false, false, false, true),
              "Selected matrix format not yet implemented.\r\n");
}

TEST_F(DlDataset, WriterRestoresTheMissingText) {
    const std::string before = missingtext;
    tsmat m;
    fill(m, {{1e38}});
    // Width 3 and one decimal still print ? for 1e38; the global missingtext must be the same
    // after the call as before it.
    EXPECT_EQ(written(m, 1, false, false, false, true, 3, 1), " ?\r\n");
    EXPECT_EQ(missingtext, before);
}

TEST_F(DlDataset, SaveWritesHeaderAndData) {
    tsmat m;
    fill(m, {{0, 1}, {1, 0}});
    m.rdvn.alloc(2, true, true);
    m.rdvn.setvalue(1, "p");
    m.rdvn.setvalue(2, "q");
    tdldataset ds;
    ds.format = 6;
    ds.fwidth = 1;
    ds.fdecimals = 0;
    ASSERT_TRUE(ds.save(folder.path("s.txt"), m, 1));
    ds.closeall();
    // With width 1 and 0 decimals the header lists the node count, the comment built from the
    // pinned date, EDGELIST1, three no flags and the row labels, then the two off-diagonal triples
    // and "!".
    EXPECT_EQ(readbytes(folder.path("s.txt")),
              "DL\r\nn = 2\r\nComment = \"File created 2026-12-13\"\r\nFormat = EDGELIST1\r\n"
              "Sym = no Alpha = no RecodeNA = no\r\nRow labels:\r\n\"p\"\r\n\"q\"\r\nDATA:\r\n"
              " 1 2 1\r\n 2 1 1\r\n!\r\n");
}

TEST_F(DlDataset, SaveThenLoadRoundTrips) {
    const grid g{{0, 2, 0, 1}, {2, 0, 3, 0}, {0, 3, 5, 4}, {1, 0, 4, 0}};
    // The symmetric 4 by 4 grid is saved in each listed format and read back; any message box
    // fails the case.
    for (int32_t format : {1, 2, 3, 4, 5, 6, 8, 19}) {
        tsmat m;
        fill(m, g);
        tdldataset out;
        out.format = format;
        ASSERT_TRUE(out.save(folder.path("r.txt"), m, 1)) << format;
        out.closeall();
        tdldataset in;
        tsmat back;
        ASSERT_TRUE(in.load(folder.path("r.txt"), back, 'P')) << format;
        grid expected = g;
        if (format == 4 || format == 5 || format == 19)  // presence lists carry no values
            for (auto& r : expected)
                for (double& x : r) x = x > 0 ? 1 : 0;
        EXPECT_EQ(cells(back), expected) << format;
        EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{}) << format;
        // Messages are cleared after each format so the empty-list check only sees the current
        // format's messages.
        testmessages().clear();
    }
}

// Saving an edge list with symmetrize set keeps the diagonal 3, and the loaded dataset reports
// symmetrize as well.
TEST_F(DlDataset, SymmetricEdgeListKeepsTheDiagonal) {
    tsmat m;
    fill(m, {{3, 1}, {1, 0}});
    tdldataset out;
    out.format = 6;
    out.symmetrize = true;
    ASSERT_TRUE(out.save(folder.path("e.txt"), m, 1));
    out.closeall();
    tdldataset in;
    tsmat back;
    ASSERT_TRUE(in.load(folder.path("e.txt"), back, 'P'));
    EXPECT_TRUE(in.symmetrize);
    EXPECT_EQ(cells(back), (grid{{3, 1}, {1, 0}}));
}

}  // namespace
}  // namespace gravlin
