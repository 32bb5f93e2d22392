/*
 * Tests the DL text format layer: the lookups between format words, header keywords and their
 * numeric codes, the header reader importdlheader, and the header writer dlheaderlines. The
 * DlHeader fixture writes a string to a temporary file, opens it as a textrec and passes it to
 * importdlheader with an smatrix and a dlrecord. Each test then checks the sizes, flags, labels
 * and file names that were read, and the message boxes that testmessages collected. A second
 * importdlheader overload fills a dlheaderdata, whose raw label lists keep an empty slot 0. Writer
 * tests fix the date text through setdldatetext and compare whole line lists.
 */
#include "datasets/udlformat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/usmatrix.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::tempfolder;
using testing::testmessages;

// SetUp resets program state before each test, which the checks on an empty or counted box list
// depend on. TearDown clears any date-text hook a test installed.
class DlHeader : public ::testing::Test {
protected:
    void SetUp() override { resetprogramstate(); }
    void TearDown() override { setdldatetext(nullptr); }
    // Reads the header of the given text; the file stays open at the data on success.
    int16_t read(const std::string& bytes) {
        // Each call rewrites h.txt, so one test can read several headers in turn. path_ keeps the
        // path for the error texts that quote it.
        path_ = folder.write("h.txt", bytes);
        f_.assign(path_);
        // A non-fatal check, so importdlheader still runs and its return code shows any open
        // failure.
        EXPECT_EQ(f_.reset(), 0);
        return importdlheader(f_, mat_, dl_);
    }
    // Copies slots 1..n of an lvector into a vector. It returns an empty vector when the lvector
    // has no value, which is how tests confirm that no labels were set.
    std::vector<std::string> labels(const lvector& v) {
        std::vector<std::string> out;
        if (!v.hasval()) return out;
        for (int32_t i = 1; i <= v.n; ++i) out.push_back(v.sget(i));
        return out;
    }

    tempfolder folder;
    std::string path_;
    textrec f_;
    smatrix mat_;
    dlrecord dl_;
};

// Matching ignores case, and abbreviations share their full word's code. An empty word selects 1,
// while unknown or near-miss words such as qpcx and xyz give 0. Note that edgelist1b and el1b give
// 6 but 1b gives 7.
TEST(DlFormatCode, WordsSelectTheTabledCodes) {
    const std::vector<std::pair<std::string, int>> cases{{"fullmatrix", 1},
                                                         {"fm", 1},
                                                         {"FULLMATRIX", 1},
                                                         {"lowerhalf", 2},
                                                         {"lt", 2},
                                                         {"upperhalf", 3},
                                                         {"ut", 3},
                                                         {"nodelist1", 4},
                                                         {"nodelist1b", 5},
                                                         {"nl1b", 5},
                                                         {"edgelist1", 6},
                                                         {"edgelist1b", 6},
                                                         {"el1b", 6},
                                                         {"ne", 7},
                                                         {"1b", 7},
                                                         {"edgelist2", 8},
                                                         {"blockmatrix", 9},
                                                         {"partition", 10},
                                                         {"pairedcomparison", 11},
                                                         {"qpc", 11},
                                                         {"qpcx", 0},
                                                         {"qvector", 12},
                                                         {"vanilla", 12},
                                                         {"q1lh", 13},
                                                         {"q1fm", 14},
                                                         {"q2", 15},
                                                         {"qpr2", 16},
                                                         {"qpr1fm", 17},
                                                         {"qpr1lh", 18},
                                                         {"nodelist2", 19},
                                                         {"nodelist2b", 20},
                                                         {"textual", 20},
                                                         {"rankedlist1", 21},
                                                         {"rl", 21},
                                                         {"rankedlist2", 22},
                                                         {"rl2", 22},
                                                         {"ea1", 23},
                                                         {"edgearray2", 24},
                                                         {"freelist", 25},
                                                         {"pilesort", 26},
                                                         {"sp", 26},
                                                         {"wordlist", 27},
                                                         {"triads", 28},
                                                         {"morva", 29},
                                                         {"edgelist3", 30},
                                                         {"", 1},
                                                         {"xyz", 0}};
    // Streaming the word names the failing row in the test output.
    for (const auto& [word, code] : cases) EXPECT_EQ(dlformatcode(word), code) << word;
}

// Codes map back to upper-case names. Codes 0 and 31, outside the table, and 24, which has no
// name, all give UNKNOWN.
TEST(DlFormatName, NamesAndUnknownCodes) {
    EXPECT_EQ(dlformatname(1), "FULLMATRIX");
    EXPECT_EQ(dlformatname(11), "PAIREDCOMPARISON");
    EXPECT_EQ(dlformatname(23), "EDGEARRAY1");
    EXPECT_EQ(dlformatname(24), "UNKNOWN");
    EXPECT_EQ(dlformatname(30), "EDGELIST3");
    EXPECT_EQ(dlformatname(0), "UNKNOWN");
    EXPECT_EQ(dlformatname(31), "UNKNOWN");
    // EDGELIST1B's own name selects EDGELIST1 (the prefix rule); 24 has no name.
    for (int code = 1; code <= 30; ++code) {
        if (code != 7 && code != 24) {
            // Each named code except 7 survives the round trip from code to name and back.
            EXPECT_EQ(dlformatcode(dlformatname(code)), code) << code;
        }
    }
    EXPECT_EQ(dlformatcode(dlformatname(7)), 6);
}

// An empty word gives 29, the highest code listed, and a word matching several entries takes the
// later one, as the test name says. The word "nrows" gives 0, so not every word starting with n is
// taken as a count.
TEST(DlKeywordCode, LookupRunsFromTheLastEntry) {
    const std::vector<std::pair<std::string, int>> cases{
        {"undirected", 28}, {"datafile", 10}, {"data:", 9},  {"start", 9}, {"n", 8},
        {"nitems", 5},      {"ncol", 6},      {"nresp", 7},  {"nrows", 0}, {"fmt", 11},
        {"labels", 14},     {"all", 16},      {"items", 17}, {"col", 18},  {"levels", 19},
        {"recode", 22},     {"alpha", 24},    {"", 29},      {"DL", 1},    {"symmetric", 23},
        {"diagonal", 20}};
    for (const auto& [word, code] : cases) EXPECT_EQ(dlkeywordcode(word), code) << word;
}

// n=3 sizes both rows and columns. Format fm gives code 1, and the defaults are diagonal present,
// no recoding and no alphabetic sorting.
TEST_F(DlHeader, SimpleHeaderReadsSizesAndDefaults) {
    ASSERT_EQ(read("dl n=3 format=fm\ndata:\n1 2 3\n"), 0);
    EXPECT_EQ(mat_.nr, 3);
    EXPECT_EQ(mat_.nc, 3);
    EXPECT_EQ(dl_.format, 1);
    EXPECT_TRUE(dl_.diagonal);
    EXPECT_FALSE(dl_.rec2zero);
    EXPECT_FALSE(dl_.alpha);
    EXPECT_TRUE(testmessages().boxtexts().empty());
    EXPECT_EQ(f_.readln(), "1 2 3");  // positioned at the data
}

// NODELIST1 turns on rec2zero and alpha without any keyword, and "N 4" works without an equals
// sign. DATA: as the last line, with nothing after it, fails with return 1 and closes the file.
// The flags and size read before that point stay set.
TEST_F(DlHeader, NodeListImpliesFlagsButDataOnTheLastLineFails) {
    EXPECT_EQ(read("DL N 4\nFORMAT = NODELIST1\nDATA:"), 1);
    EXPECT_TRUE(dl_.rec2zero);
    EXPECT_TRUE(dl_.alpha);
    EXPECT_EQ(mat_.nr, 4);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR: File contains no DATA or DATAFILE statements."});
    EXPECT_FALSE(f_.isopen());
}

// el1 turns recoding on by default, but an explicit recode=no wins whether it comes before or
// after the format.
TEST_F(DlHeader, RecodingGivenOverridesTheFormat) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"format=el1", true}, {"recode=no format=el1", false}, {"format=el1 recode=no", false}};
    for (const auto& [line, rec] : cases) {
        ASSERT_EQ(read("DL n=2 " + line + "\ndata:\n1 2\n"), 0) << line;
        EXPECT_EQ(dl_.rec2zero, rec) << line;
        // Closed so the next iteration can rewrite and reopen h.txt.
        f_.close();
    }
}

// "absent" is taken as the diagonal's value. "foo" is not a yes/no word, so diagonal keeps its
// default of true and foo is read as a word of its own, which gives one unexpected-word box. A
// bare "symmetric" sets symmet.
TEST_F(DlHeader, YesNoValuesPutBackOtherWords) {
    ASSERT_EQ(read("DL n=2 diagonal absent\ndata:\n1\n"), 0);
    EXPECT_FALSE(dl_.diagonal);
    f_.close();
    ASSERT_EQ(read("DL n=2 diagonal foo\ndata:\n1\n"), 0);
    EXPECT_TRUE(dl_.diagonal);
    EXPECT_EQ(testmessages().boxtexts().size(), 1u);  // foo is an unexpected word
    f_.close();
    ASSERT_EQ(read("DL n=2 symmetric\ndata:\n1\n"), 0);
    EXPECT_TRUE(dl_.symmet);
}

// A non-numeric count ("n = x") leaves the size at 1 without any message. "nrows" gives two boxes,
// the first naming it as unexpected.
TEST_F(DlHeader, CountsAndUnexpectedWords) {
    ASSERT_EQ(read("DL n = x\ndata:\n1\n"), 0);
    EXPECT_EQ(mat_.nr, 1);
    EXPECT_TRUE(testmessages().boxtexts().empty());
    f_.close();

    ASSERT_EQ(read("DL nrows = 5\ndata:\n1\n"), 0);
    EXPECT_EQ(testmessages().boxtexts().size(), 2u);
    EXPECT_EQ(testmessages().boxtexts()[0],
              "ERROR: The word [nrows] was unexpectedly encountered and is being ignored.");
    EXPECT_EQ(mat_.nr, 1);
    f_.close();

    // The cancel answer is consumed by the first box shown. That makes the read return 1 before
    // any second box appears.
    testmessages().clear();
    testmessages().boxanswers.push_back(boxresult::cancel);
    EXPECT_EQ(read("DL nrows = 5\ndata:\n1\n"), 1);
    EXPECT_EQ(testmessages().boxtexts().size(), 1u);
}

// A file that does not start with DL returns 200, and every other failure here returns 1. Counts
// of 0 and -2 are both rejected, and the text quotes them.
TEST_F(DlHeader, HeaderFailures) {
    EXPECT_EQ(read("XL n=2\ndata:\n"), 200);
    EXPECT_EQ(testmessages().boxtexts().back(), "ERROR: Not a DL file.");
    EXPECT_EQ(read("DL n=2 format=zz\ndata:\n1\n"), 1);
    EXPECT_EQ(testmessages().boxtexts().back(), "ERROR: Unknown format: [zz]");
    EXPECT_EQ(read("DL n=0\ndata:\n1\n"), 1);
    EXPECT_EQ(testmessages().boxtexts().back(), "ERROR: Bad count [0] in " + path_ + ".");
    EXPECT_EQ(read("DL nc=-2\ndata:\n1\n"), 1);
    EXPECT_EQ(testmessages().boxtexts().back(), "ERROR: Bad count [-2] in " + path_ + ".");
    EXPECT_EQ(read("DL n=2\ndatafile = x.txt\n"), 1);
    EXPECT_EQ(testmessages().boxtexts().back(),
              "ERROR: Data in a separate file (x.txt) cannot be read; put them after DATA: in " +
                  path_ + ".");
    // The separate data file's name is recorded even though the read fails.
    EXPECT_EQ(dl_.dfn, "x.txt");
}

// Words after the data keyword on the same line go into firstdataline instead of staying in the
// file. Reading then resumes at the next line.
TEST_F(DlHeader, WordsAfterTheDataKeywordAreTheFirstDataLine) {
    ASSERT_EQ(read("DL n=2 format=el1 data: 1 2"), 0);
    EXPECT_EQ(dl_.firstdataline, "1 2");
    f_.close();
    ASSERT_EQ(read("DL n=3\nformat=fm data: 0 1 1\n1 0 1 1 1 0\n"), 0);
    EXPECT_EQ(dl_.firstdataline, "0 1 1");
    EXPECT_EQ(f_.readln(), "1 0 1 1 1 0");
    f_.close();
    // The last line's words are read even without a line end.
    ASSERT_EQ(read("DL\ndata:\n1\n"), 0);
    ASSERT_EQ(read("DL n=2 title=T\ndata: 5"), 0);
    EXPECT_EQ(mat_.title, "T");
}

// Double or single quotes keep spaces inside one label, and a slash inside quotes does not split
// it. Either kind of quote may appear inside the other.
TEST_F(DlHeader, QuotedLabelsStayWhole) {
    ASSERT_EQ(read("DL nr=2 nc=2 row labels: \"Ann Lee\" \"Bo Li\"\ndata:\n1\n"), 0);
    EXPECT_EQ(labels(mat_.rdvn), (std::vector<std::string>{"Ann Lee", "Bo Li"}));
    f_.close();
    ASSERT_EQ(read("DL n=3 labels: \"a/b\" 'O''x' c\ndata:\n1\n"), 0);
    EXPECT_EQ(labels(mat_.rdvn)[0], "a/b");
    f_.close();
    ASSERT_EQ(read("DL n=3 labels: \"O'Brien\" 'say \"hi\"' c\ndata:\n1\n"), 0);
    EXPECT_EQ(labels(mat_.rdvn), (std::vector<std::string>{"O'Brien", "say \"hi\"", "c"}));
}

// Plain labels on a square header fill both rows and columns, and commas and line breaks separate
// them just as spaces do. With nr 2 and nc 3, plain labels fill only the rows. Matrix labels go to
// df.ldvn, with nm giving df.nl. "all labels" fills all three lists.
TEST_F(DlHeader, LabelsInEveryHeaderPosition) {
    ASSERT_EQ(read("DL n=3\nlabels:\na,b\nc\ndata:\n1\n"), 0);
    EXPECT_EQ(labels(mat_.rdvn), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(labels(mat_.cdvn), (std::vector<std::string>{"a", "b", "c"}));
    f_.close();
    ASSERT_EQ(read("DL nr=2 nc=3\nlabels: a b\ndata:\n1\n"), 0);
    EXPECT_EQ(labels(mat_.rdvn), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(labels(mat_.cdvn).empty());
    f_.close();
    ASSERT_EQ(read("DL nr=2 nc=3\nrow labels: a b\ncol labels: x y z\ndata:\n1\n"), 0);
    EXPECT_EQ(labels(mat_.rdvn), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(labels(mat_.cdvn), (std::vector<std::string>{"x", "y", "z"}));
    // Labels given in the header do not turn on alphabetic sorting.
    EXPECT_FALSE(dl_.alpha);
    f_.close();
    ASSERT_EQ(read("DL n=2 nm=2\nmatrix labels: m1 m2\ndata:\n1\n"), 0);
    EXPECT_EQ(mat_.df.nl, 2);
    EXPECT_EQ(labels(mat_.df.ldvn), (std::vector<std::string>{"m1", "m2"}));
    f_.close();
    ASSERT_EQ(read("DL n=2 nm=2\nall labels: p q\ndata:\n1\n"), 0);
    EXPECT_EQ(labels(mat_.rdvn), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(labels(mat_.cdvn), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(labels(mat_.df.ldvn), (std::vector<std::string>{"p", "q"}));
}

// One case for the test below: a header, the row and column labels expected, and the final sizes.
struct countafterlabels {
    std::string header;
    std::vector<std::string> rows, cols;
    int32_t nr, nc;
};

TEST_F(DlHeader, ACountAfterTheLabelsSizesThemAsOneBeforeWould) {
    const countafterlabels cases[] = {
        // Read while the size is still 1: one label (b is an unexpected word); the count that
        // follows asks for no more words.
        {"DL labels a b n=3\ndata:\n1 1 1\n", {"a"}, {"a"}, 3, 3},
        {"DL lab/n=3\ndata\n4", {"/"}, {"/"}, 3, 3},
        // Labels beyond a smaller count go, as they would never have been read.
        {"DL n=3 labels: a b c n=2\ndata:\n1\n", {"a", "b"}, {"a", "b"}, 2, 2},
        {"DL n=3 labels: a b c nr=2\ndata:\n1\n", {"a", "b"}, {"a", "b", "c"}, 2, 3},
        {"DL nr=2 nc=3 col labels: x y z nc=1\ndata:\n1\n", {}, {"x"}, 2, 1},
        {"DL n=2 labels: a b n=4\ndata:\n1\n", {"a", "b"}, {"a", "b"}, 4, 4},
    };
    for (const countafterlabels& c : cases) {
        SCOPED_TRACE(c.header);
        ASSERT_EQ(read(c.header), 0);
        EXPECT_EQ(mat_.nr, c.nr);
        EXPECT_EQ(mat_.nc, c.nc);
        EXPECT_EQ(labels(mat_.rdvn), c.rows);
        EXPECT_EQ(labels(mat_.cdvn), c.cols);
        f_.close();
    }
    // The dlheaderdata overload exposes the raw level list. nm=3 read three labels, and the later
    // nm=2 trims the list to slot 0 plus m1 and m2.
    dlheaderdata h;
    path_ = folder.write("levels.txt", "DL n=2 nm=3 matrix labels: m1 m2 m3 nm=2\ndata:\n1\n");
    f_.assign(path_);
    ASSERT_EQ(f_.reset(), 0);
    ASSERT_EQ(importdlheader(f_, h), 0);
    EXPECT_EQ(h.nl, 2);
    EXPECT_EQ(h.mlab, (std::vector<std::string>{"", "m1", "m2"}));
}

TEST_F(DlHeader, ALabelListHoldsOnlyTheWordsTheFileHas) {
    // Twenty million labels declared and seven words left in the file: the list takes the
    // words and reserves nothing for the count, so a cap far below what the count would need
    // is never met. The data keyword went as a label, so the header has none.
    allocationcap = int64_t{16} << 20;
    const std::string text = "DL n=20000000 format=edgelist1\nlabels:\na b c\ndata:\na b 1\n";
    // Slot 0 is empty. labels: took every word up to the end of the file, including data: and the
    // words on the data line.
    const std::vector<std::string> words = {"", "a", "b", "c", "data:", "a", "b", "1"};
    dlheaderdata h;
    path_ = folder.write("count.dl", text);
    f_.assign(path_);
    ASSERT_EQ(f_.reset(), 0);
    EXPECT_EQ(importdlheader(f_, h), 1);
    EXPECT_EQ(h.rlab, words);
    EXPECT_EQ(h.clab, words);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR: File contains no DATA or DATAFILE statements."});

    // The same text read into the smatrix gives the same words from slot 1 onward.
    EXPECT_EQ(read(text), 1);
    EXPECT_EQ(labels(mat_.rdvn), std::vector<std::string>(words.begin() + 1, words.end()));
    EXPECT_EQ(testmessages().boxtexts().back(),
              "ERROR: File contains no DATA or DATAFILE statements.");
    // allocationcap is global, so it is restored for later tests.
    allocationcap = INT64_MAX;
}

// A plain "labels embedded" marks rows and columns when the header is square, but only rows when
// nr differs from nc. "all" marks rows, columns and matrix levels.
TEST_F(DlHeader, EmbeddedLabelFlags) {
    struct row {
        std::string header;
        bool erl, ecl, ell;
    };
    const std::vector<row> cases{{"n=3 labels embedded", true, true, false},
                                 {"nr=2 nc=3 labels embedded", true, false, false},
                                 {"n=3 row labels embedded", true, false, false},
                                 {"n=3 col labels embedded", false, true, false},
                                 {"n=3 matrix labels embedded", false, false, true},
                                 {"n=3 all labels embedded", true, true, true}};
    for (const row& c : cases) {
        ASSERT_EQ(read("DL " + c.header + "\ndata:\n1\n"), 0) << c.header;
        EXPECT_EQ(dl_.erl, c.erl) << c.header;
        EXPECT_EQ(dl_.ecl, c.ecl) << c.header;
        EXPECT_EQ(dl_.ell, c.ell) << c.header;
        f_.close();
    }
}

// The same six lines are joined with CRLF, LF or CR. One variant replaces the title with its
// cp1252 bytes, one adds a three-byte prefix, and one is a two-bytes-per-character form. Every
// variant must give the same title bytes, labels and data position.
TEST_F(DlHeader, EncodingsAndLineEndsReadAlike) {
    const std::string body[] = {"",      "DL n=2", "title = M\xC3\xBCller", "labels: a b",
                                "data:", "1 2"};
    auto joined = [&](const std::string& end, bool cp1252) {
        std::string out;
        for (const std::string& line : body) {
            std::string l = line;
            if (cp1252 && l.find("M\xC3\xBC") != std::string::npos) l = "title = M\xFCller";
            out += l + end;
        }
        return out;
    };
    std::vector<std::string> inputs{joined("\r\n", false), joined("\n", false), joined("\r", false),
                                    joined("\r\n", true), "\xEF\xBB\xBF" + joined("\n", false)};
    std::string utf16{"\xFF\xFE", 2};
    // Each byte of the cp1252 CRLF text is followed by a zero byte, after the two-byte prefix.
    for (char c : joined("\r\n", true)) {
        utf16 += c;
        utf16 += '\0';
    }
    inputs.push_back(utf16);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        ASSERT_EQ(read(inputs[k]), 0) << k;
        EXPECT_EQ(mat_.title, "M\xC3\xBCller") << k;
        EXPECT_EQ(labels(mat_.rdvn), (std::vector<std::string>{"a", "b"})) << k;
        EXPECT_EQ(f_.readln(), "1 2") << k;
        f_.close();
    }
}

// comment and rem each add a comment line, and a quoted comment stays whole. ign and design record
// the file names that follow them.
TEST_F(DlHeader, CommentsAndRecordedFileNames) {
    ASSERT_EQ(read("DL n=2 comment \"one two\" rem x ign stop.txt design d.txt\ndata:\n1\n"), 0);
    ASSERT_EQ(mat_.comment.n, 2);
    EXPECT_EQ(mat_.comment.sget(1), "one two");
    EXPECT_EQ(mat_.comment.sget(2), "x");
    EXPECT_EQ(dl_.igfn, "stop.txt");
    EXPECT_EQ(dl_.designfn, "d.txt");
}

// A square size is written as "n =". The title is quoted, and the comment line embeds the hooked
// date text. diagonalpresent false adds "Diagonal absent" to the format line. Each label is quoted
// on its own line under its heading.
TEST(DlHeaderText, ExactLinesForALabelledMatrix) {
    setdldatetext([] { return "2026-12-13"; });
    dlheaderinfo h;
    h.nrow = h.ncol = 3;
    h.title = "T";
    h.format = 1;
    h.diagonalpresent = false;
    h.rlab = h.clab = {"", "a", "b", "c"};
    h.mlabpos = 0;
    const std::vector<std::string> expected{"DL",
                                            "n = 3",
                                            "Title = \"T\"",
                                            "Comment = \"File created 2026-12-13\"",
                                            "Format = FULLMATRIX Diagonal absent",
                                            "Sym = no Alpha = no RecodeNA = no",
                                            "Row labels:",
                                            "\"a\"",
                                            "\"b\"",
                                            "\"c\"",
                                            "Col labels:",
                                            "\"a\"",
                                            "\"b\"",
                                            "\"c\"",
                                            "DATA:"};
    EXPECT_EQ(dlheaderlines(h), expected);
    setdldatetext(nullptr);
}

// Unequal sizes are written as nr and nc with nm appended. An empty title writes no title line.
// rlabpos 2 writes only "Row labels embedded", while clabpos 3 writes both the list and the
// embedded line. Note the different capitalisation of the recode word when the flags are true.
TEST(DlHeaderText, SizesFlagsAndEmbeddedLabelLines) {
    setdldatetext([] { return "D"; });
    dlheaderinfo h;
    h.nrow = 2;
    h.ncol = 3;
    h.nmat = 2;
    h.format = 6;
    h.symmetrize = true;
    h.sortalphabetically = true;
    h.rec2zero = true;
    h.rlab = {"", "x", "y"};
    h.rlabpos = 2;
    h.clab = {"", "p", "q", "r"};
    h.clabpos = 3;
    const std::vector<std::string> expected{"DL",
                                            "nr = 2, nc = 3 nm = 2",
                                            "Comment = \"File created D\"",
                                            "Format = EDGELIST1",
                                            "Sym = yes Alpha = yes Recodena = yes",
                                            "Row labels embedded",
                                            "Col labels:",
                                            "\"p\"",
                                            "\"q\"",
                                            "\"r\"",
                                            "Col labels embedded",
                                            "DATA:"};
    EXPECT_EQ(dlheaderlines(h), expected);
    setdldatetext(nullptr);
    // With the hook cleared, the date text is ten characters long with a dash after the first
    // four.
    EXPECT_EQ(dldatetext().size(), 10u);
    EXPECT_EQ(dldatetext()[4], '-');
}

}  // namespace
}  // namespace gravlin
