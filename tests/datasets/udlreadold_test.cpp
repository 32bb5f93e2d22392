/*
 * Tests the older DL reader (importdlheader, then allocation, then readdlmatrix into an smatrix)
 * against the newer loader that goes through the DL dataset into a tsmat, and against fixed
 * expected grids. The DlReadOld fixture writes each text to a temporary file, runs one reader, and
 * collects into an outcome the result flag, the cells, the row and column labels and the texts of
 * any message boxes shown. Two outcomes can then be compared field by field. Scripted box answers
 * are queued in testmessages before a read. Later levels are read by calling readdlmatrix again on
 * the same open f_ and dl_, so state carries over between those calls.
 */
#include "datasets/udlreadold.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datasets/udlformat.h"
#include "datasets/utdldataset.h"
#include "dlcases.h"
#include "lib/uruntime.h"
#include "lib/usmatrix.h"
#include "lib/utsmat.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::commondlcases;
using testing::dlcase;
using testing::readbytes;
using testing::tempfolder;
using testing::testmessages;
using grid = testing::dlgrid;
using labellist = std::vector<std::string>;
// Cells left without data are expected to hold this marker, as in the short-data grids.
const double na = testing::dlmissing;

// What one read gave: result, cells, labels and the boxes shown.
struct outcome {
    bool ok = false;
    grid cells;
    labellist rows, cols;
    // Message-box texts in the order testmessages recorded them during the read.
    std::vector<std::string> boxes;
};

// Reads DL text into the older matrix as the older loaders do (header, allocation,
// readdlmatrix) and, for comparison, into a newer matrix through the DL dataset.
class DlReadOld : public ::testing::Test {
protected:
    // Each test starts from reset program-wide state; MatrixWithoutCellsGivesOne checks the global
    // errorcode after its read.
    void SetUp() override { resetprogramstate(); }
    void TearDown() override {
        // Releases the text file and any datasets still open from the last read in the test.
        f_.close();
        ds_.closeall();
    }
    std::string write(const std::string& text) {
        // Every write uses the same name, d.txt, so each read replaces the text of the previous
        // one.
        path_ = folder.write("d.txt", text);
        return path_;
    }
    // The older path; the matrix stays in mat_.
    int16_t readold(const std::string& text) {
        // A test may call readold several times, so the file from an earlier read is closed before
        // it is reassigned.
        f_.close();
        f_.assign(write(text));
        EXPECT_EQ(f_.reset(), 0);
        // A fresh matrix and dlrecord on each call keep sizes and labels from an earlier text out
        // of this read. Only direct repeat calls to readdlmatrix share them.
        mat_ = std::make_unique<smatrix>();
        dl_ = dlrecord();
        // A header failure gives -1, apart from readdlmatrix's own codes: 0 on success, and 1 when
        // cancelled or failing, as the tests below show.
        if (importdlheader(f_, *mat_, dl_) != 0) return -1;
        // Storage is sized from the nr and nc the header set; readdlmatrix then fills level 1.
        mat_->alloc(mat_->nr, mat_->nc);
        return readdlmatrix(f_, *mat_, 1, dl_);
    }
    outcome older(const std::string& text) {
        testmessages().clear();
        outcome o;
        // Cells and labels are still collected when the read fails, so partial results are
        // compared as well.
        o.ok = readold(text) == 0;
        for (int32_t i = 1; i <= mat_->nr; ++i) {
            o.cells.emplace_back();
            for (int32_t j = 1; j <= mat_->nc; ++j)
                o.cells.back().push_back(static_cast<double>(mat_->fget(i, j)));
        }
        o.rows = labels(mat_->rdvn);
        o.cols = labels(mat_->cdvn);
        o.boxes = testmessages().boxtexts();
        return o;
    }
    outcome newer(const std::string& text) {
        testmessages().clear();
        outcome o;
        ds_.closeall();
        tsmat m;
        o.ok = ds_.load(write(text), m, 'P');
        for (int32_t i = 1; i <= m.nr; ++i) {
            o.cells.emplace_back();
            for (int32_t j = 1; j <= m.nc; ++j)
                o.cells.back().push_back(static_cast<double>(m.fget(i, j)));
        }
        // Stops at the first label without a value, so a partly filled vector yields only its
        // leading labels.
        for (int32_t i = 1; i <= m.rdvn.n && m.rdvn.hasval(i); ++i)
            o.rows.push_back(m.rdvn.getvalue(i));
        for (int32_t i = 1; i <= m.cdvn.n && m.cdvn.hasval(i); ++i)
            o.cols.push_back(m.cdvn.getvalue(i));
        o.boxes = testmessages().boxtexts();
        return o;
    }
    // Gives an empty list when the vector holds no values; otherwise it gives all n entries, empty
    // ones included, e.g. {"friends", "", ""}.
    static labellist labels(const lvector& v) {
        labellist out;
        if (!v.hasval()) return out;
        for (int32_t i = 1; i <= v.n; ++i) out.push_back(v.lget(i));
        return out;
    }
    double at(int32_t i, int32_t j) const { return static_cast<double>(mat_->fget(i, j)); }
    // An unknown label makes scanlookup give a non-positive index. The expectation then fails
    // naming that label, and -1 is returned instead of reading a cell.
    double at(const std::string& r, const std::string& c) const {
        const int32_t i = mat_->rdvn.scanlookup(r);
        const int32_t j = mat_->cdvn.scanlookup(c);
        EXPECT_GT(i, 0) << r;
        EXPECT_GT(j, 0) << c;
        return i > 0 && j > 0 ? at(i, j) : -1;
    }

    tempfolder folder;
    std::string path_;
    textrec f_;
    std::unique_ptr<smatrix> mat_;
    dlrecord dl_;
    tdldataset ds_;
};

struct paritycase {
    const char* name;
    std::string text;
    grid expected;  // empty: checked by parity only
    // Box results handed out, in order, to the boxes a reader shows.
    std::vector<boxresult> answers = {};
};

// Where the two grammars agree, the same text gives the same cells, labels, boxes and result
// through both readers.
TEST_F(DlReadOld, SameCellsAsTheNewerReaders) {
    std::vector<paritycase> cases;
    // The shared cases carry no scripted answers, so every box takes its default.
    for (const dlcase& c : commondlcases()) cases.push_back({c.name, c.text, c.expected});
    // Rows of this table only: scripted answers, parity-only checks and texts the newer
    // reader's format table does not run.
    const std::vector<paritycase> parityonly{
        {"edgelist1 labels",
         "DL n=3 format=el1 labels embedded\ndata:\na b\nb c 2\nc a x\na b\n#\nb a\n",
         {{0, 2, 0}, {0, 0, 2}, {na, 0, 0}}},
        {"edgelist1 header labels",
         "DL n=3 format=el1\nlabels: c b a\nlabels embedded\ndata:\na b\n",
         {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}},
        {"edgelist1 symmetrized self tie",
         "DL n=2 format=el1 sym=yes\ndata:\n1 1 5\n1 2 3\n",
         {{5, 3}, {3, 0}}},
        {"edgelist1 too few labels",
         "DL n=3 format=el1 labels embedded\ndata:\na b\n",
         {{0, 1}, {0, 0}}},
        {"edgelist1 too many labels",
         "DL n=2 format=el1 labels embedded\ndata:\na b\nc a\n",
         {{0, 1}, {0, 0}}},
        {"edgelist1 cancelled item",
         "DL n=3 format=el1\ndata:\n1 2\n2 5\n3 1\n",
         {},
         {boxresult::cancel}},
        {"edgelist2",
         "DL nr=2 nc=3 format=el2 row labels embedded col labels embedded\n"
         "data:\nx p\ny q 3\nx p\n",
         {{2, 0}, {0, 3}}},
        {"blockmatrix unexpected", "DL n=3 format=bm\ndata:\nX 1\n", {}},
        {"blockmatrix no value", "DL n=3 format=bm\ndata:\nR 1\nC 1\nC 2\n", {}},
        {"blockmatrix item box", "DL n=3 format=bm\ndata:\nR 9\nV 1\n", {}},
        {"paired comparison seeded", "DL n=3 format=pairedcomparison\ndata:\n7\n1 2 1\n", {}},
        {"nodelist2b",
         "DL nr=2 nc=3 format=nodelist2b row labels embedded col labels embedded\n"
         "data:\nd1\nthe cat the\n#\nd2\ncat\nNEXT ROW\n",
         {{2, 1}, {0, 1}}},
        {"rankedlist1 item box",
         "DL n=4 format=rl\ndata:\n1 3 9 2\n",
         {{0, 2, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"freelist", "DL n=3 format=freelist\ndata:\n#Ann\napple\npear\n;\nBob\npear\n!\n", {}},
        {"freelist without sizes",
         "DL format=freelist\ndata:\n#Ann\napple\npear\n;\n#Bob\npear\n",
         {{1, 2}, {0, 1}}},
        {"wordlist", "DL format=wordlist\ndata:\n#Ann\nred apple red\n/skip\n", {{2, 1}}},
        {"short data",
         "DL n=3 format=fm\ndata:\n1 2 3 4 5 6 7 8\n",
         {{1, 2, 3}, {4, 5, 6}, {7, 8, na}}},
        {"short data cancelled",
         "DL n=3 format=fm\ndata:\n1 2 3 4 5 6 7 8\n",
         {},
         {boxresult::cancel}},
        {"quoted labels",
         "DL n=2 format=el1 labels embedded\ndata:\n\"Ann Lee\", Bo,\nBo \"Ann Lee\" 4\n",
         {{0, 1}, {4, 0}}},
    };
    cases.insert(cases.end(), parityonly.begin(), parityonly.end());
    for (const paritycase& c : cases) {
        // The same answers are queued before each reader so both face the same replies.
        testmessages().boxanswers.assign(c.answers.begin(), c.answers.end());
        const outcome n = newer(c.text);
        testmessages().boxanswers.assign(c.answers.begin(), c.answers.end());
        const outcome o = older(c.text);
        EXPECT_EQ(o.ok, n.ok) << c.name;
        EXPECT_EQ(o.cells, n.cells) << c.name;
        EXPECT_EQ(o.rows, n.rows) << c.name;
        EXPECT_EQ(o.cols, n.cols) << c.name;
        EXPECT_EQ(o.boxes, n.boxes) << c.name;
        // A case with an expected grid must also succeed through the older reader and match that
        // grid, not just the newer one.
        if (!c.expected.empty()) {
            EXPECT_TRUE(o.ok) << c.name;
            EXPECT_EQ(o.cells, c.expected) << c.name;
        }
    }
}

TEST_F(DlReadOld, CancelsAndBoxesMatchTheirTexts) {
    testmessages().boxanswers.push_back(boxresult::cancel);
    // Eight values for a 3x3 matrix raise a box; cancelling it makes the read return 1.
    EXPECT_EQ(readold("DL n=3 format=fm\ndata:\n1 2 3 4 5 6 7 8\n"), 1);
    testmessages().clear();
    testmessages().boxanswers.push_back(boxresult::cancel);
    // Node 5 is beyond n=3; cancelling that error box stops the read with 1.
    EXPECT_EQ(readold("DL n=3 format=el1\ndata:\n1 2\n2 5\n3 1\n"), 1);
    EXPECT_EQ(testmessages().boxtexts().back(),
              "ERROR: 5 nodes in datafile, but only 3 allocated.");
    testmessages().clear();
    // Rows d1 and d2 and the columns "the" and "cat" come from the data. "the" appears twice under
    // d1, so that cell is 2.
    EXPECT_EQ(readold("DL nr=2 nc=3 format=nodelist2b row labels embedded col labels embedded\n"
                      "data:\nd1\nthe cat the\n#\nd2\ncat\nNEXT ROW\n"),
              0);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"INFO: 2 rows and 2 cols found in data file."});
    EXPECT_EQ(at("d1", "the"), 2);
}

// BLOCKMATRIX here: every D word lists diagonals, and there is neither N nor probability.
TEST_F(DlReadOld, BlockMatrixDiagonalWordsAndNoNodeCommand) {
    struct blockcase {
        const char* name;
        std::string data;
        grid expected;
        std::vector<std::string> boxes;
    };
    // "d -1 TO 1" marks diagonals -1, 0 and 1, so the 3x3 grid is tridiagonal in 4. "r 2 / c 3 / v
    // 6" sets only cell (2,3) to 6.
    const std::vector<blockcase> cases{
        {"D is a diagonal list", "R 1 TO 3\nD 1\nV 5\n", {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}, {}},
        {"density is a diagonal list", "density 0\nV 2\n", {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {}},
        {"d range", "d -1 TO 1\nv 4\n", {{4, 4, 0}, {4, 4, 4}, {0, 4, 4}}, {}},
        {"no value, no cells", "R 1\nDENSITY 1\n", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}},
        {"no node command",
         "N 1 2\nV 1\n",
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
         {"ERROR: Unexpected characters (N) in file."}},
        {"commands in any case", "r 2\nc 3\nv 6\n", {{0, 0, 0}, {0, 0, 6}, {0, 0, 0}}, {}},
    };
    for (const blockcase& c : cases) {
        const outcome o = older("DL n=3 format=bm\ndata:\n" + c.data);
        EXPECT_TRUE(o.ok) << c.name;
        EXPECT_EQ(o.cells, c.expected) << c.name;
        EXPECT_EQ(o.boxes, c.boxes) << c.name;
    }
    // The newer readers take "R 1 TO 3 / D 1" as a probability block: all ones, the V alone.
    EXPECT_EQ(newer("DL n=3 format=bm\ndata:\nR 1 TO 3\nD 1\nV 5\n").cells,
              (grid{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}));
}

TEST_F(DlReadOld, EdgeListMirrorsOnlyASquareMatrix) {
    // nr=2 nc=3 is not square: the older reader ignores sym and keeps (1,2)=1 and (2,1)=4. The
    // newer one mirrors and adds, giving 1+4=5 in both cells.
    const std::string text = "DL nr=2 nc=3 format=el1 sym=yes\ndata:\n1 2\n2 1 4\n";
    EXPECT_EQ(older(text).cells, (grid{{0, 1, 0}, {4, 0, 0}}));
    EXPECT_EQ(newer(text).cells, (grid{{0, 5, 0}, {5, 0, 0}}));
    // When square, the older reader mirrors (1,2) onto (2,1), and the self tie 3 3 5 stays a
    // single 5.
    EXPECT_EQ(older("DL n=3 format=el1 sym=yes\ndata:\n1 2\n3 3 5\n").cells,
              (grid{{0, 1, 0}, {1, 0, 0}, {0, 0, 5}}));
}

// NODELIST1 through the general node-list reader.
TEST_F(DlReadOld, NodeListNumbersGoThroughTheItemCheck) {
    // Row 1 lists 2 and 3. Item 9 and row heading 7 are out of range: each gets an error box and
    // is skipped. With no scripted answer the read goes on, and ok stays true.
    const outcome o = older("DL n=3 format=nodelist1\ndata:\n1 2 3\n2 9\n7 1\n");
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.cells, (grid{{0, 1, 1}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(o.boxes,
              (std::vector<std::string>{"ERROR: Item [9] is not a number between 1 and 3.",
                                        "ERROR: Item [7] is not a number between 1 and 3."}));
    testmessages().clear();
    // Cancelling the box for item 9 stops the read: (1,2) was already set, but line "3 1" is never
    // reached, so (3,1) stays 0.
    testmessages().boxanswers.push_back(boxresult::cancel);
    EXPECT_EQ(readold("DL n=3 format=nodelist1\ndata:\n1 2\n2 9\n3 1\n"), 1);
    EXPECT_EQ(at(1, 2), 1);
    EXPECT_EQ(at(3, 1), 0);
}

TEST_F(DlReadOld, NodeListEndsAtBangOrSemicolon) {
    // Each terminator ends the data, so "c a" after it is never read and row c stays zero. ";
    // more" shows that the rest of the terminator line is ignored too.
    for (const char* end : {"!", ";", "; more"}) {
        const outcome o = older(std::string("DL n=3 format=nodelist1 labels embedded\ndata:\n"
                                            "a b c\nb a\n") +
                                end + "\nc a\n");
        EXPECT_TRUE(o.ok) << end;
        EXPECT_EQ(o.rows, (labellist{"a", "b", "c"})) << end;
        EXPECT_EQ(o.cells, (grid{{0, 1, 1}, {1, 0, 0}, {0, 0, 0}})) << end;
        EXPECT_TRUE(o.boxes.empty()) << end;
    }
}

TEST_F(DlReadOld, NodeListSymmetrizes) {
    // A self tie is not doubled: (1,1) stays 1. The tie 1-2, listed in both rows, adds up to 2
    // after mirroring.
    EXPECT_EQ(older("DL n=2 format=nodelist1 sym=yes\ndata:\n1 1\n").cells, (grid{{1, 0}, {0, 0}}));
    EXPECT_EQ(older("DL n=3 format=nodelist1 sym=yes\ndata:\n1 2 3\n2 1\n").cells,
              (grid{{0, 2, 1}, {2, 0, 0}, {1, 0, 0}}));
    // Labels x, y and z take indices 1 to 3. The ties (1,2) and (3,1) are each mirrored once.
    EXPECT_EQ(older("DL n=3 format=nodelist1 col labels embedded sym=yes\ndata:\n"
                    "x y\nz x\n")
                  .cells,
              (grid{{0, 1, 1}, {1, 0, 0}, {1, 0, 0}}));
}

TEST_F(DlReadOld, NodeListWithFewerLabelsShrinks) {
    // n=4, but only a, b and c occur, so the matrix and both label lists shrink to three.
    const outcome o = older("DL n=4 format=nodelist1 labels embedded\ndata:\na b\nb c\n");
    EXPECT_EQ(o.boxes, std::vector<std::string>{"Only 3 nodes found."});
    EXPECT_EQ(o.cells, (grid{{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}));
    EXPECT_EQ(o.rows, (labellist{"a", "b", "c"}));
    EXPECT_EQ(o.cols, (labellist{"a", "b", "c"}));
}

// Run inside a temporary current folder, restored afterwards, since the side file lands there.
TEST_F(DlReadOld, NodeListWithExtraLabelsListsThemAndWritesDiagnostics) {
    // The working folder is restored afterwards so later tests are unaffected.
    const fs::path here = fs::current_path();
    const fs::path work = folder.path("cwd");
    fs::create_directories(work);
    std::string data;
    const labellist all{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    for (std::size_t k = 0; k + 1 < all.size(); ++k) data += all[k] + " " + all[k + 1] + "\n";
    fs::current_path(work);
    // The stale contents show that the read replaces the diagnostics file rather than appending to
    // it.
    std::ofstream(work / "Import diagnostics.txt") << "old contents\n";
    // Twelve labels, a to l, chained as eleven ties, against n=10.
    const outcome o = older("DL n=10 format=nodelist1 labels embedded\ndata:\n" + data);
    const std::string bytes = readbytes(work / "Import diagnostics.txt");
    fs::current_path(here);

    EXPECT_TRUE(o.ok);
    // The box names the labels beyond the tenth.
    EXPECT_EQ(o.boxes, std::vector<std::string>{"Data file contains 12 nodes, not 10 |k|l|"});
    std::string expected;
    // The diagnostics file lists all twelve labels in order, each ending in CRLF.
    for (const std::string& l : all) expected += l + "\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(o.rows, labellist(all.begin(), all.begin() + 10));
    EXPECT_EQ(o.cols, o.rows);
    ASSERT_EQ(o.cells.size(), 10u);
    EXPECT_EQ(o.cells[8][9], 1);  // (i, j); (j, k) fell outside
    EXPECT_EQ(o.cells[0][1], 1);
}

TEST_F(DlReadOld, WordListAddsWholeNumbers) {
    // Ann's two "red" add up to 2. Columns follow first appearance: red, then apple.
    const outcome o = older("DL format=wordlist\ndata:\n#Ann\nred apple red\n;\nBob\nred\n");
    EXPECT_EQ(o.cells, (grid{{2, 1}, {1, 0}}));
    EXPECT_EQ(o.rows, (labellist{"Ann", "Bob"}));
    EXPECT_EQ(o.cols, (labellist{"red", "apple"}));
}

TEST_F(DlReadOld, LevelLabelVectorIsSizedToTheLevels) {
    // nm=3 gives three level labels: the embedded "friends" first and two empty ones.
    ASSERT_EQ(readold("DL n=2 nm=3 format=fm matrix labels embedded\ndata:\nfriends\n1 2\n3 4\n"),
              0);
    EXPECT_EQ(labels(mat_->df.ldvn), (labellist{"friends", "", ""}));
    EXPECT_EQ(at(2, 1), 3);
    // A list format's first word is data, not the level label.
    ASSERT_EQ(readold("DL format=freelist matrix labels embedded\ndata:\n#Ann\npear\n"), 0);
    EXPECT_EQ(labels(mat_->df.ldvn), (labellist{""}));
    EXPECT_EQ(labels(mat_->rdvn), (labellist{"Ann"}));
    // A partition's "#" name replaces it when row labels are embedded too.
    ASSERT_EQ(readold("DL n=2 nm=2 format=partition matrix labels embedded row labels embedded\n"
                      "data:\nfirst\n1 2\n#friends\n"),
              0);
    EXPECT_EQ(labels(mat_->df.ldvn), (labellist{"friends", ""}));
}

// The older loaders read one level a call over the same open file: what the first call met for
// the next (a pile sort's next name line) carries over, and the header's first data line is the
// first level's only.
TEST_F(DlReadOld, LaterLevelsContinueWhereTheLastStopped) {
    // The first call reads level 1 only: pile R1 holds 1 and 2, so (1,2)=1, while R2's (2,3) is
    // not read yet.
    ASSERT_EQ(readold("DL n=3 nm=2 format=pilesort matrix labels embedded\ndata:\n"
                      "#R1\n1 2\n#R2\n2 3\n;\n"),
              0);
    EXPECT_EQ(at(1, 2), 1);
    EXPECT_EQ(at(2, 3), 0);
    // Zeroing keeps level 1's cells from showing in the level 2 checks.
    mat_->zerofill();
    // The second call continues on the same f_ and dl_ from the "#R2" line that the first call had
    // already met.
    ASSERT_EQ(readdlmatrix(f_, *mat_, 2, dl_), 0);
    EXPECT_EQ(labels(mat_->df.ldvn), (labellist{"R1", "R2"}));
    EXPECT_EQ(at(2, 3), 1);
    EXPECT_EQ(at(1, 2), 0);

    // "data: 1 2" on the header line is level 1's first data row. Level 2 is "5 6 7 8" on one
    // line, giving (1,1)=5 and (2,2)=8.
    ASSERT_EQ(readold("DL n=2 nm=2 format=fm data: 1 2\n3 4\n5 6 7 8\n"), 0);
    ASSERT_EQ(readdlmatrix(f_, *mat_, 2, dl_), 0);
    EXPECT_EQ(at(1, 1), 5);
    EXPECT_EQ(at(2, 2), 8);
}

TEST_F(DlReadOld, MatrixWithoutCellsGivesOne) {
    // The matrix is never allocated here, so readdlmatrix has no cells to fill; it returns 1 and
    // sets errorcode to 1.
    f_.assign(write("DL n=2\ndata:\n1 2 3 4\n"));
    ASSERT_EQ(f_.reset(), 0);
    smatrix m;
    ASSERT_EQ(importdlheader(f_, m, dl_), 0);
    EXPECT_EQ(readdlmatrix(f_, m, 1, dl_), 1);
    EXPECT_EQ(errorcode, 1);
}

// One file's cells and labels as an independent program read them (fixtures/dl/crosscheck.py).
struct crosscheck {
    std::string file;
    labellist labels;
    grid cells;
};

// A "file" line starts a record, and a "labels" line adds labels with "-" skipped. Any other line
// is one row of numbers. A word that from_chars cannot parse leaves x at 0.
std::vector<crosscheck> loadcrosschecks() {
    std::ifstream in(std::string(GRAVLIN_FIXTURES) + "/dl/crosscheck.txt");
    std::vector<crosscheck> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "file") {
            out.emplace_back();
            words >> out.back().file;
        } else if (word == "labels") {
            while (words >> word)
                if (word != "-") out.back().labels.push_back(word);
        } else {
            out.back().cells.emplace_back();
            // The word is cleared before each extraction because a failed extraction leaves it
            // unchanged; an empty word ends the row.
            for (; !word.empty(); word.clear(), words >> word) {
                double x = 0;
                std::from_chars(word.data(), word.data() + word.size(), x);
                out.back().cells.back().push_back(x);
            }
        }
    }
    return out;
}

// The checked-in DL files read as igraph (FULLMATRIX, EDGELIST1, NODELIST1) and numpy
// (PARTITION as B B') read them, through both readers.
TEST_F(DlReadOld, AgreesWithIndependentReaders) {
    const std::vector<crosscheck> checks = loadcrosschecks();
    // The fixture lists four files, one for each format named above.
    ASSERT_EQ(checks.size(), 4u);
    for (const crosscheck& c : checks) {
        // Read in binary so the line endings reach both readers unchanged.
        std::ifstream in(std::string(GRAVLIN_FIXTURES) + "/dl/" + c.file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const outcome& o : {newer(text.str()), older(text.str())}) {
            EXPECT_TRUE(o.ok) << c.file;
            EXPECT_EQ(o.cells, c.cells) << c.file;
            EXPECT_TRUE(o.boxes.empty()) << c.file;
            // Labels are checked only when the fixture gives any.
            if (!c.labels.empty()) {
                EXPECT_EQ(o.rows, c.labels) << c.file;
                EXPECT_EQ(o.cols, c.labels) << c.file;
            }
        }
    }
}

TEST_F(DlReadOld, CountsBeyondSixteenBits) {
    // 33000 rows exceed the 16-bit range; each row holds i % 1000.
    std::string text = "DL nr=33000 nc=1 format=fm\ndata:\n";
    for (int i = 1; i <= 33000; ++i) text += std::to_string(i % 1000) + "\n";
    ASSERT_EQ(readold(text), 0);
    EXPECT_EQ(mat_->nr, 33000);
    // Rows 32767 and 32768 sit on either side of the 16-bit limit and give 767 and 768. Row 33000
    // gives 33000 % 1000 = 0.
    EXPECT_EQ(at(32767, 1), 767);
    EXPECT_EQ(at(32768, 1), 768);
    EXPECT_EQ(at(33000, 1), 0);
    EXPECT_EQ(at(32999, 1), 999);
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

}  // namespace
}  // namespace gravlin
