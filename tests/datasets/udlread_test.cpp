/*
 * Tests reading DL data through tdldataset::load into a tsmat, covering each data format's cells,
 * labels, count checks, limits and messages. The DlRead fixture writes text to d.txt, closes
 * earlier files, makes a fresh tsmat and loads it with mode 'P'. cells() and the at() overloads
 * then read values back by index or by label. testmessages records the boxes shown and supplies
 * queued answers such as cancel. Shared cases come from commondlcases, and fixture files under
 * GRAVLIN_FIXTURES cover huge headers and long paired-comparison data.
 */
#include "datasets/udlread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "datasets/utdldataset.h"
#include "dlcases.h"
#include "lib/uran.h"
#include "lib/uruntime.h"
#include "lib/uvector.h"
#include "lib/utsmat.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::commondlcases;
using testing::dlcase;
using testing::tempfolder;
using testing::testmessages;
using grid = testing::dlgrid;
// The value that missing cells read back as.
const double na = testing::dlmissing;

// Reads DL text through the dataset, as the loaders do.
class DlRead : public ::testing::Test {
protected:
    void SetUp() override { resetprogramstate(); }
    void TearDown() override { ds_.closeall(); }
    bool load(const std::string& text) {
        path_ = folder.write("d.txt", text);
        // Closes the earlier load's files before d.txt is rewritten.
        ds_.closeall();
        // A new matrix for each load, so no sizes or labels carry over from a previous case.
        m_ = std::make_unique<tsmat>();
        return ds_.load(path_, *m_, 'P');
    }
    // Builds rows 1..nr and columns 1..nc as doubles, so they compare directly with grid literals
    // and na.
    grid cells() const {
        grid g;
        for (int32_t i = 1; i <= m_->nr; ++i) {
            g.emplace_back();
            for (int32_t j = 1; j <= m_->nc; ++j)
                g.back().push_back(static_cast<double>(m_->fget(i, j)));
        }
        return g;
    }
    double at(int32_t i, int32_t j) const { return static_cast<double>(m_->fget(i, j)); }
    // The cell between two labels.
    double at(const std::string& r, const std::string& c) const {
        // lookupstr returns 0 for an absent label. The checks below report it, and -1 is returned
        // rather than indexing cell 0.
        const int32_t i = m_->rdvn.lookupstr(r, true);
        const int32_t j = m_->cdvn.lookupstr(c, true);
        EXPECT_GT(i, 0) << r;
        EXPECT_GT(j, 0) << c;
        return i > 0 && j > 0 ? at(i, j) : -1;
    }
    std::vector<std::string> labels(const tstrvec& v) const {
        std::vector<std::string> out;
        // Stops at the first slot without a value.
        for (int32_t i = 1; i <= v.n && v.hasval(i); ++i) out.push_back(v.getvalue(i));
        return out;
    }

    tempfolder folder;
    std::string path_;
    tdldataset ds_;
    std::unique_ptr<tsmat> m_;
};

TEST_F(DlRead, MatrixFormatsGiveTheirCells) {
    std::vector<dlcase> cases = commondlcases();
    // Rows of this generation only (the older grammar reads a D word as a diagonal list).
    const std::vector<dlcase> newonly{
        {"qvector 16-bit seed",
         "DL n=3 format=qvector\ndata:\n65537 10 20 30\n0 4 5 6\n0 7 8 9\n",
         {{30, 10, 20}, {4, 5, 6}, {7, 8, 9}}},
        {"blockmatrix probability 1",
         "DL n=3 format=bm\ndata:\nR 1\nDENSITY 1\n",
         {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}}},
        {"blockmatrix all ones",
         "DL n=3 format=bm\ndata:\nR 1 TO 3\nD 1\n",
         {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
    };
    cases.insert(cases.end(), newonly.begin(), newonly.end());
    for (const dlcase& c : cases) {
        testmessages().clear();
        // Cleared per case, so boxes from one case are not counted against the next.
        EXPECT_TRUE(load(c.text)) << c.name;
        EXPECT_EQ(cells(), c.expected) << c.name;
    }
}

// The first data line gives the column labels, and each row starts with its label. Values run
// freely across line breaks: "1 b 1 0 1 c" ends row a, labels row b, fills it, then labels row c.
TEST_F(DlRead, LabelledMatrixFormatsKeepTheirLabels) {
    ASSERT_TRUE(
        load("DL n=3 format=fm labels embedded\ndata:\na b c\na 0 1\n1 b 1 0 1 c\n1 1 0\n"));
    EXPECT_EQ(labels(m_->rdvn), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(labels(m_->cdvn), (std::vector<std::string>{"a", "b", "c"}));
}

// The first number on a line is the sender, and each later number gets a 1 in its row. Both the
// bad alter 9 and the bad sender 7 are gathered into one box, in the order they were found.
TEST_F(DlRead, NodeListNumbersReportBadIdsInOneBox) {
    ASSERT_TRUE(load("DL n=3 format=nodelist1\ndata:\n1 2 3\n2 9\n7 1\n"));
    EXPECT_EQ(at(1, 2), 1);
    EXPECT_EQ(at(1, 3), 1);
    EXPECT_EQ(at(2, 1), 0);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR: File contains the following bad IDs:\n9\n7"});
}

// A "!" line ends the data, so "c a" after it is never read.
TEST_F(DlRead, NodeListLabelsStopAtBang) {
    ASSERT_TRUE(load("DL n=3 format=nodelist1 labels embedded\ndata:\na b c\nb a\n!\nc a\n"));
    EXPECT_EQ(at("a", "b"), 1);
    EXPECT_EQ(at("a", "c"), 1);
    EXPECT_EQ(at("b", "a"), 1);
    EXPECT_EQ(at("c", "a"), 0);
}

// With sym=yes each tie is mirrored. A self-tie is stored once, so 5 stays 5 and is not doubled.
TEST_F(DlRead, SymmetrizedSelfTiesCountOnce) {
    ASSERT_TRUE(load("DL n=2 format=el1 sym=yes\ndata:\n1 1 5\n1 2 3\n"));
    EXPECT_EQ(at(1, 1), 5);
    EXPECT_EQ(at(1, 2), 3);
    EXPECT_EQ(at(2, 1), 3);
    ASSERT_TRUE(load("DL n=2 format=nodelist1 sym=yes\ndata:\n1 1\n"));
    EXPECT_EQ(at(1, 1), 1);
}

// The repeated "a b" adds up to 2, a non-numeric value gives a missing cell, and the "#" line ends
// reading, so "b a" stays 0. In the second load, labels listed in the header fix the order c b a,
// so the edge a b lands at row 3, column 2.
TEST_F(DlRead, EdgeListWithLabels) {
    ASSERT_TRUE(load("DL n=3 format=el1 labels embedded\ndata:\na b\nb c 2\nc a x\na b\n#\nb a\n"));
    EXPECT_EQ(at("a", "b"), 2);
    EXPECT_EQ(at("b", "c"), 2);
    EXPECT_EQ(at("c", "a"), na);
    EXPECT_EQ(at("b", "a"), 0);
    EXPECT_TRUE(testmessages().boxtexts().empty());

    ASSERT_TRUE(load("DL n=3 format=el1\nlabels: c b a\nlabels embedded\ndata:\na b\n"));
    EXPECT_EQ(at(3, 2), 1);
    EXPECT_EQ(labels(m_->rdvn), (std::vector<std::string>{"c", "b", "a"}));
}

// Fewer distinct nodes than n shrinks the matrix to 2×2. More nodes than n gives a count message,
// and only the first two labels are kept.
TEST_F(DlRead, EdgeListCountChecks) {
    ASSERT_TRUE(load("DL n=3 format=el1 labels embedded\ndata:\na b\n"));
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Only 2 nodes found."});
    EXPECT_EQ(m_->nr, 2);
    EXPECT_EQ(m_->nc, 2);
    testmessages().clear();
    ASSERT_TRUE(load("DL n=2 format=el1 labels embedded\ndata:\na b\nc a\n"));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"Data file contains 3 nodes, not 2"});
    EXPECT_EQ(labels(m_->rdvn), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(at(1, 2), 1);
}

// Item 9 is skipped with a box and takes no rank, so 3 ranks 1 and 2 ranks 2. An out-of-range node
// in el1 with cancel queued fails the load. An out-of-range block row leaves every cell at 0.
TEST_F(DlRead, ItemCheckSkipsOrCancels) {
    ASSERT_TRUE(load("DL n=4 format=rl\ndata:\n1 3 9 2\n"));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR: Item [9] is not a number between 1 and 4."});
    EXPECT_EQ(at(1, 3), 1);
    EXPECT_EQ(at(1, 2), 2);

    testmessages().clear();
    testmessages().boxanswers.push_back(boxresult::cancel);
    EXPECT_FALSE(load("DL n=3 format=el1\ndata:\n1 2\n2 5\n3 1\n"));
    EXPECT_EQ(testmessages().boxtexts().back(),
              "ERROR: 5 nodes in datafile, but only 3 allocated.");

    testmessages().clear();
    ASSERT_TRUE(load("DL n=3 format=bm\ndata:\nR 9\nV 1\n"));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR: Item [9] is not a number between 1 and 3."});
    EXPECT_EQ(cells(), (grid{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
}

// Rows and columns have separate label lists. The repeated "x p" sums to 2. Only two column labels
// are met, so nc shrinks from 3 to 2.
TEST_F(DlRead, EdgeList2TwoLabelLists) {
    ASSERT_TRUE(
        load("DL nr=2 nc=3 format=el2 row labels embedded col labels embedded\n"
             "data:\nx p\ny q 3\nx p\n"));
    EXPECT_EQ(at("x", "p"), 2);
    EXPECT_EQ(at("y", "q"), 3);
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Only 2 columns found."});
    EXPECT_EQ(m_->nc, 2);
}

// An unknown block word is reported with its text. Row and column choices with no V line give the
// missing-VALUE box, whose text has two spaces.
TEST_F(DlRead, BlockMatrixMessages) {
    ASSERT_TRUE(load("DL n=3 format=bm\ndata:\nX 1\n"));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR: Unexpected characters (X) in file."});
    testmessages().clear();
    ASSERT_TRUE(load("DL n=3 format=bm\ndata:\nR 1\nC 1\nC 2\n"));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR:  Missing VALUE statement."});
}

// Each word under a row label counts in that word's column, so "the" twice gives 2. The INFO box
// reports two columns found, although nc=3 was declared.
TEST_F(DlRead, NodeList2bTextDocuments) {
    ASSERT_TRUE(
        load("DL nr=2 nc=3 format=nodelist2b row labels embedded col labels embedded\n"
             "data:\n"
             "d1\nthe cat the\n#\nd2\ncat\nNEXT ROW\n"));
    EXPECT_EQ(at("d1", "the"), 2);
    EXPECT_EQ(at("d1", "cat"), 1);
    EXPECT_EQ(at("d2", "cat"), 1);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"INFO: 2 rows and 2 cols found in data file."});
}

// Of 3300 distinct words only 3276 become columns, with w3277 onward dropped. The repeated w1
// still counts twice.
TEST_F(DlRead, NodeList2bKeeps3276Words) {
    std::string words;
    for (int k = 1; k <= 3300; ++k) words += " w" + std::to_string(k);
    ASSERT_TRUE(
        load("DL nr=1 nc=4000 format=nodelist2b row labels embedded col labels embedded\n"
             "data:\nd1\n" +
             words + " w1\n#\n"));
    EXPECT_EQ(
        testmessages().boxtexts(),
        (std::vector<std::string>{"ERROR: Program limited to 3276 words. Additional words ignored.",
                                  "INFO: 1 rows and 3276 cols found in data file."}));
    EXPECT_EQ(m_->nc, 3276);
    EXPECT_EQ(at("d1", "w1"), 2);
    EXPECT_EQ(at("d1", "w3276"), 1);
    EXPECT_EQ(m_->cdvn.lookupstr("w3277", true), 0);
}

// "#Ann" names a respondent, and each later line is an item whose cell holds its position in that
// respondent's list. Ann has apple at 1 and pear at 2, and Bob has pear at 1. n=3 with two
// respondents gives the row-count box. In the word list, repeated words count, so red gives 2, and
// the "/skip" line adds no column, leaving nc at 2.
TEST_F(DlRead, FreeListAndWordList) {
    ASSERT_TRUE(load("DL n=3 format=freelist\ndata:\n#Ann\napple\npear\n;\nBob\npear\n!\n"));
    EXPECT_EQ(at(1, 1), 1);
    EXPECT_EQ(at(1, 2), 2);
    EXPECT_EQ(at(2, 2), 1);
    EXPECT_EQ(testmessages().boxtexts().front(), "Only 2 respondents (rows) found.");
    EXPECT_EQ(labels(m_->rdvn), (std::vector<std::string>{"Ann", "Bob"}));

    ASSERT_TRUE(load("DL format=wordlist\ndata:\n#Ann\nred apple red\n/skip\n"));
    EXPECT_EQ(at("Ann", "red"), 2);
    EXPECT_EQ(at("Ann", "apple"), 1);
    EXPECT_EQ(m_->nc, 2);
}

TEST_F(DlRead, PartitionCountsCoMembership) {
    // B B' for the membership matrix B of groups {1,2}, {2,3,4}, {5,1}, computed by hand.
    ASSERT_TRUE(load("DL n=5 format=partition\ndata:\n1 2\n2 TO 4\n5 1\n"));
    EXPECT_EQ(
        cells(),
        (grid{
            {2, 1, 0, 0, 1}, {1, 2, 1, 1, 0}, {0, 1, 1, 1, 0}, {0, 1, 1, 1, 0}, {1, 0, 0, 0, 1}}));
    EXPECT_TRUE(testmessages().boxtexts().empty());
    // 7 is dropped from the group "1 7", leaving groups {1} and {2} and so an identity matrix.
    ASSERT_TRUE(load("DL n=2 format=partition\ndata:\n1 7\n2\n"));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR: Item [7] is not a number between 1 and 2."});
    EXPECT_EQ(cells(), (grid{{1, 0}, {0, 1}}));
}

// Commas separate words and a trailing comma adds nothing. Quotes keep "Ann Lee" whole on both
// lines.
TEST_F(DlRead, ListLinesFollowTheCommaTextRule) {
    ASSERT_TRUE(
        load("DL n=2 format=el1 labels embedded\ndata:\n\"Ann Lee\", Bo,\nBo \"Ann Lee\" 4\n"));
    EXPECT_EQ(at("Ann Lee", "Bo"), 1);
    EXPECT_EQ(at("Bo", "Ann Lee"), 4);
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

// With matrix labels embedded, the first data word names the level before the cells.
TEST_F(DlRead, LevelLabelIsTheFirstDataWord) {
    ASSERT_TRUE(load("DL n=2 format=fm matrix labels embedded\ndata:\nfriends\n1 2\n3 4\n"));
    EXPECT_EQ(m_->mdvn.getvalue(1), "friends");
    EXPECT_EQ(cells(), (grid{{1, 2}, {3, 4}}));
    // A partition's "#" name replaces it when row labels are embedded too.
    const std::string groups = "data:\nfirst\n1 2\n#friends\n";
    ASSERT_TRUE(
        load("DL n=2 format=partition matrix labels embedded row labels embedded\n" + groups));
    EXPECT_EQ(m_->mdvn.getvalue(1), "friends");
    EXPECT_EQ(cells(), (grid{{1, 1}, {1, 1}}));
    ASSERT_TRUE(load("DL n=2 format=partition matrix labels embedded\n" + groups));
    // Without embedded row labels, "first" stays the level label.
    EXPECT_EQ(m_->mdvn.getvalue(1), "first");
}

// Eight numbers for nine cells gives one warning naming the path. The cells read keep their values
// and the rest are missing. A cancel answer to that warning makes the load fail.
TEST_F(DlRead, ShortDataWarnsOnce) {
    ASSERT_TRUE(load("DL n=3 format=fm\ndata:\n1 2 3 4 5 6 7 8\n"));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"WARNING: " + path_ +
                                       " ends before the data are complete; the remaining "
                                       "cells are missing."});
    EXPECT_EQ(at(3, 3), na);
    EXPECT_EQ(at(3, 2), 8);
    testmessages().clear();
    testmessages().boxanswers.push_back(boxresult::cancel);
    EXPECT_FALSE(load("DL n=3 format=fm\ndata:\n1 2 3 4 5 6 7 8\n"));
}

TEST_F(DlRead, ShortDataStopsReadingAtTheEndInsteadOfWalkingEveryCell) {
    // 36 million declared cells over two numbers: each cell past the end used to cost a parse
    // (a 13244-node header over one number took over two minutes). Past the end every cell is
    // missing at the cost of storing it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(load("DL n=6000 format=fm\ndata:\n0 5\n"));
    // n=6000 declares 36,000,000 cells, and the load must finish within ten seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Only the single short-data warning appears.
    EXPECT_EQ(testmessages().boxtexts().size(), 1u);
    EXPECT_EQ(at(1, 1), 0);
    EXPECT_EQ(at(1, 2), 5);
    EXPECT_EQ(at(1, 3), na);
    EXPECT_EQ(at(6000, 6000), na);
}

TEST_F(DlRead, FuzzedHeadersEndInTheMemoryMessage) {
    // dl-overflow: a header of two billion rows and columns, whose byte count overflowed inside
    // the allocation guard. The matrix stays as the header left it, without cells.
    const std::string fn = std::string(GRAVLIN_FIXTURES) + "/fuzz/dl-overflow.dl";
    tsmat m;
    EXPECT_FALSE(ds_.load(fn, m, 'P'));
    // errorcode is left at 1 after the failed load.
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"Not enough memory for the matrix of 2000000000 \xC3\x97 "
                                       "2000000000 in " + fn + "."});
    EXPECT_FALSE(m.hasval());
}

TEST_F(DlRead, PairedComparisonsBeyond32767PairsKeepTheirOrder) {
    // dl-pairedcomparison: 446 nodes make 99235 pairs, whose order was kept in SmallInt cells
    // that wrapped and indexed before the pair list. Now every answer lands on its own pair.
    const std::string fn = std::string(GRAVLIN_FIXTURES) + "/fuzz/dl-pairedcomparison.dl";
    tsmat m;
    EXPECT_TRUE(ds_.load(fn, m, 'P'));
    EXPECT_EQ(m.nr, 446);
    EXPECT_EQ(testmessages().boxtexts().size(), 1u);  // the short-data warning

    // Unseeded, the answers run through the pairs (2,1), (3,1), (3,2), ... in order; the
    // 99235th is the last pair (446, 445).
    std::string answers;
    // 446 × 445 / 2 = 99235 pairs. Every answer is 1 except the last, which is 2.
    for (int32_t k = 1; k <= 99235; ++k) answers += k == 99235 ? "2\n" : "1 ";
    testmessages().clear();
    // The leading 0 is the seed word, and here it leaves the order unseeded.
    ASSERT_TRUE(load("DL n=446 format=pa\ndata:\n0\n" + answers));
    EXPECT_TRUE(testmessages().record.empty());
    // Answer 1 marks the cell (a, b) of the pair, and answer 2 marks (b, a). So the last pair,
    // answered 2, sets (445, 446) and leaves (446, 445) at 0.
    EXPECT_EQ(at(2, 1), 1);
    EXPECT_EQ(at(446, 444), 1);
    EXPECT_EQ(at(446, 445), 0);
    EXPECT_EQ(at(445, 446), 1);
}

TEST_F(DlRead, SeededOrdersMatchTheSmallIntPermutationWhereItFits) {
    // Up to 32767 positions the 32-bit order is the one randompermutation gives.
    const int32_t n = 200;  // 19900 pairs
    std::string answers = "7\n";
    // 200 × 199 / 2 = 19900 answers, with every third one a 2.
    for (int32_t k = 1; k <= n * (n - 1) / 2; ++k) answers += k % 3 == 0 ? "2 " : "1 ";
    ASSERT_TRUE(load("DL n=200 format=pa\ndata:\n" + answers));
    // Reseeding with 7 repeats the draws the loader made: first the permutation, then one
    // randomint(2) per pair deciding reversal. The loop below must draw in that same order.
    randseed = 7;
    dslvector order;
    order.allocsize(n * (n - 1) / 2);
    randompermutation(order);
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t a = 2; a <= n; ++a)
        for (int32_t b = 1; b < a; ++b) pairs.emplace_back(a, b);
    for (int32_t k = 1; k <= order.n; ++k) {
        const bool reversed = randomint(2) == 1;
        // Answer 1 picks (a, b) unless the pair is reversed, and answer 2 flips that choice. For
        // example, k=3 (answer 2) with no reversal picks (b, a).
        const bool first = (k % 3 != 0) != reversed;
        // The permutation holds 1-based pair numbers.
        const auto [a, b] = pairs[static_cast<std::size_t>(order.iget(k)) - 1];
        ASSERT_EQ(first ? at(a, b) : at(b, a), 1) << k;
    }
}

// Slot 0 is empty and c and b occupy 1 and 2. addifnew must return a label's existing 1-based
// index, or append it and return the new last index. The 20000 labels come from a linear
// congruential sequence, wrapping modulo 2^32, over 5000 names, so repeats are frequent.
TEST(DlLabelList, IndexMatchesALinearScan) {
    dllabellist list({"", "c", "b"});
    std::vector<std::string> scan{"c", "b"};
    uint32_t seed = 7;
    for (int k = 0; k < 20000; ++k) {
        seed = seed * 134775813u + 1u;
        const std::string label = "n" + std::to_string(seed % 5000);
        int32_t expected = 0;
        for (std::size_t i = 0; i < scan.size(); ++i)
            if (scan[i] == label) {
                expected = static_cast<int32_t>(i) + 1;
                break;
            }
        if (expected == 0) {
            scan.push_back(label);
            expected = static_cast<int32_t>(scan.size());
        }
        ASSERT_EQ(list.addifnew(label), expected);
    }
    // The empty label is never added and returns 0.
    EXPECT_EQ(list.addifnew(""), 0);
}

}  // namespace
}  // namespace gravlin
