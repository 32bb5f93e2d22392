// The text output of tmat: the comma-separated table, the fixed-width listing in its three forms
// and the cell width, on the test-only Single matrix.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/utextio.h"
#include "lib/utmat.h"
#include "testmatrix.h"
#include "texttesting.h"

namespace gravlin {
namespace {

using testing::setlabels;
using testing::testmat;
using texts = std::vector<std::string>;

constexpr float na = 1e38f;

// Fixture for the listing tests; each helper writes through one output form into a file named by
// path() and reads the bytes back, so every test compares exactly what the writer produced.
class TmatListing : public testing::textfolder {
protected:
    // The matrix of the golden listings: titled "T", rows a and bb, columns x and y.
    static void golden(testmat& m) {
        // Row bb's second cell is missing, so the golden listings leave that place blank.
        m.setrows({{1, 0.5f}, {-12.25f, na}});
        m.title = "T";
        setlabels(m.rdvn, {"a", "bb"});
        setlabels(m.cdvn, {"x", "y"});
    }

    // The listing written to a text file, as lines without their CR LF.
    texts filelisting(const tmat& m, int32_t w, int32_t d) {
        textrec f;
        f.assign(path("listing.txt"));
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void
        // and this helper returns the lines.
        EXPECT_EQ(f.rewrite(), 0);
        // w and d pass straight through; the tests give 0 for a computed width and negative values
        // to fall back on defaultwidth and defaultdecimals.
        m.displayasmatrix(f, w, d);
        f.close();
        return linesof(readfile(path("listing.txt")));
    }

    texts writerlisting(const tmat& m, int32_t w, int32_t d) {
        // The stream-writer form, whose lines differ from the textrec form when a row label is
        // empty.
        tstreamwriter f(path("writer.txt"), false);
        m.displayasmatrix(f, w, d);
        f.close();
        return linesof(readfile(path("writer.txt")));
    }

    std::string csv(const tmat& m) {
        textrec f;
        f.assign(path("table.csv"));
        EXPECT_EQ(f.rewrite(), 0);
        // The text is returned whole, CR LF included, so the tests check line ends as well as
        // fields.
        m.writecsv(f);
        f.close();
        return readfile(path("table.csv"));
    }

    // Lines ended by CR LF; a line end missing at the end would show as a last part.
    static texts linesof(const std::string& text) {
        texts lines;
        std::size_t from = 0;
        // Each step takes the text up to the next CR LF and resumes two characters after it, so a
        // bare LF stays inside its line.
        for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
            lines.push_back(text.substr(from, end - from));
        // Text left after the last CR LF is kept with a "<unended>" mark, so a missing final line
        // end fails the comparison instead of vanishing.
        if (from < text.size()) lines.push_back("<unended>" + text.substr(from));
        return lines;
    }
};

// ---- Golden files ----

TEST_F(TmatListing, TextFileFormMatchesTheGoldenFile) {
    testmat m;
    golden(m);
    textrec f;
    f.assign(path("listing.txt"));
    ASSERT_EQ(f.rewrite(), 0);
    // Width 0 asks for the width computed from the cells; 2 decimals fixes the fraction.
    m.displayasmatrix(f, 0, 2);
    f.close();
    EXPECT_EQ(readfile(path("listing.txt")), readfile(fixture("matrixlisting_textfile.txt")));
}

TEST_F(TmatListing, TextWriterAndNamedFileFormsMatchTheGoldenFile) {
    testmat m;
    golden(m);
    tstreamwriter f(path("writer.txt"), false);
    m.displayasmatrix(f, 0, 2);
    f.close();
    EXPECT_EQ(readfile(path("writer.txt")), readfile(fixture("matrixlisting_writer.txt")));

    // The named-file form must give the same bytes as the stream-writer form, so both are checked
    // against one fixture.
    m.displayasmatrix(path("named.txt"), 0, 2);
    EXPECT_EQ(readfile(path("named.txt")), readfile(fixture("matrixlisting_writer.txt")));
}

TEST_F(TmatListing, CsvMatchesTheGoldenFile) {
    testmat m;
    golden(m);
    EXPECT_EQ(csv(m), readfile(fixture("matrixlisting.csv")));
}

TEST_F(TmatListing, NamedFileThatCannotBeCreatedThrows) {
    testmat m;
    golden(m);
    // The folder does not exist, so opening the file for output fails.
    const std::string name = path("missing-folder/out.txt");
    try {
        m.displayasmatrix(name, 0, 2);
        // Reached only when the call returned normally.
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        // The message carries the name exactly as it was passed.
        EXPECT_EQ(std::string(e.what()), "ERROR: Unable to open file " + name + " for OUTPUT.");
    }
}

// ---- Comma-separated table ----

TEST_F(TmatListing, CsvDoublesQuotesInsideFields) {
    testmat m;
    m.setrows({{1}});
    setlabels(m.cdvn, {"say \"hi\""});
    setlabels(m.rdvn, {"\"q\""});
    // Every field is quoted and inner quotes are doubled; the header starts with "ID", and the row
    // label is followed by a comma and a space, while later fields are joined by a bare comma.
    EXPECT_EQ(csv(m), "\"ID\",\"say \"\"hi\"\"\"\r\n\"\"\"q\"\"\", \"1\"\r\n");
}

TEST_F(TmatListing, CsvWithoutLabelsWritesGeneratedLabels) {
    testmat m;
    m.setrows({{1, 2, 3}});
    m.rdvn.prefix = "R";
    // Without column labels the header gives column numbers; with only a prefix the row label is
    // prefix plus row number, "R1".
    EXPECT_EQ(csv(m), "\"ID\",\"1\",\"2\",\"3\"\r\n\"R1\", \"1\",\"2\",\"3\"\r\n");
}

// ---- Cell width ----

TEST_F(TmatListing, MinimumWidthTable) {
    struct widthcase {
        std::vector<std::vector<float>> cells;
        int32_t d, num, expected;
    };
    // The case comments show how each width is built; for 123.5 and 7 with one decimal, 5 places
    // fit "123.5".
    const std::vector<widthcase> cases = {
        {{{0, 1}, {1, 0}}, 0, 2, 1},      // 0/1 cells, few columns
        {{{0, 1}, {1, 0}}, 0, 12, 2},     // the column number decides
        {{{0.5f, -12.25f}}, 2, 2, 6},     // 1 + 1 + 2 + 1 and a sign place
        {{{0.05f, 0.01f}}, 2, 1, 3},      // trunc(log10) of values below 0.1 is negative
        {{{123.5f, 7}}, 1, 1, 5},         // 1 + 2 + 1 + 1
        {{{-1, -2}}, 0, 1, 2},            // a negative minimum takes a sign place
        {{{na, na}, {na, na}}, 0, 2, 1},  // nothing present: as if every value were 0
        {{{na, na}, {na, na}}, 3, 2, 5},
    };
    for (const widthcase& c : cases) {
        testmat m;
        // front() needs at least one row, which every case has.
        m.allocsize(static_cast<int32_t>(c.cells.size()),
                    static_cast<int32_t>(c.cells.front().size()));
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            for (std::size_t j = 0; j < c.cells[i].size(); ++j)
                m.fput(static_cast<int32_t>(i + 1), static_cast<int32_t>(j + 1), c.cells[i][j]);
        // Passing true reads the diagonal too, so every cell of each case counts.
        EXPECT_EQ(m.getminwidth(c.d, c.num, true), c.expected)
            << c.cells.front().front() << " d " << c.d << " num " << c.num;
    }
}

TEST_F(TmatListing, MinimumWidthReadsOnlyConsideredCells) {
    testmat m;
    m.setrows({{-500, 1}, {2, 3}});
    // -500 sits on the diagonal: read, it needs four places, three digits and a sign; left out,
    // the remaining 1, 2 and 3 fit in one.
    EXPECT_EQ(m.getminwidth(0, 1, true), 4);
    EXPECT_EQ(m.getminwidth(0, 1, false), 1);
}

TEST_F(TmatListing, AllMissingMatrixListsInWidthOne) {
    testmat m;
    m.setrows({{na, na}, {na, na}});
    // The first line is the empty title, then a blank line, the column numbers over dashes, the
    // row numbers with blank cells, two blank lines and the dimensions line.
    EXPECT_EQ(filelisting(m, 0, -1),
              texts({"", "", "        1 2 ", "        - - ", "      1     ", "      2     ", "", "",
                     "2 rows, 2 columns, 1 levels."}));
}

// ---- Fixed-width listing ----

TEST_F(TmatListing, ZeroOneMatrixWithoutLabelsUsesNoDecimalsAndWidthOne) {
    testmat m;
    m.setrows({{0, 1}, {1, 0}});
    m.title = "binary";
    // A matrix of only 0s and 1s lists with no decimals and width one although d is -1.
    EXPECT_EQ(filelisting(m, 0, -1),
              texts({"binary", "", "        1 2 ", "        - - ", "      1 0 1 ", "      2 1 0 ",
                     "", "", "2 rows, 2 columns, 1 levels."}));
}

TEST_F(TmatListing, LongColumnLabelsAreCutIntoPiecesOfTheWidth) {
    testmat m;
    m.setrows({{1, 2}});
    setlabels(m.cdvn, {"abcdefgh", "ab"});
    // At width 3 "abcdefgh" is cut into "abc", "def" and "gh", the shorter last piece
    // right-aligned; "ab" takes only the first label line.
    EXPECT_EQ(filelisting(m, 3, 0),
              texts({"", "", "          1   2 ", "        abc  ab ", "        def     ",
                     "         gh     ", "        --- --- ", "      1   1   2 ", "", "",
                     "1 rows, 2 columns, 1 levels."}));
}

TEST_F(TmatListing, FlagsDropNumbersAndDimensions) {
    testmat m;
    golden(m);
    m.writecolnumbers = false;
    m.writerownumbers = false;
    m.writedimensions = false;
    // With all three flags off, the column numbers, row numbers and dimensions line go and the
    // labels remain; -12.25 at two decimals makes the computed width 6.
    EXPECT_EQ(filelisting(m, 0, 2),
              texts({"T", "", "              x      y ", "         ------ ------ ",
                     "       a   1.00   0.50 ", "      bb -12.25        ", "", ""}));
    EXPECT_EQ(writerlisting(m, 0, 2),
              texts({"T", "", "              x      y ", "         ------ ------ ",
                     "       a   1.00   0.50 ", "      bb -12.25        ", "", ""}));
}

TEST_F(TmatListing, DefaultsStandInForNegativeWidthAndDecimals) {
    testmat m;
    m.setrows({{0.5f}});
    // These globals are read when w and d are negative; they keep their values after the test.
    defaultdecimals = 1;
    defaultwidth = 4;
    // Index 4 is the first data row: title, blank line, column numbers and dashes come before it.
    EXPECT_EQ(filelisting(m, -1, -1)[4], "      1  0.5 ");
    defaultwidth = 0;  // computed: 1 + 0 + 1 + 1
    EXPECT_EQ(filelisting(m, -1, -1)[4], "      1 0.5 ");
}

TEST_F(TmatListing, WriterFormGivesEmptyRowLabelsAtLeastOneCharacter) {
    testmat m;
    m.setrows({{7}});
    setlabels(m.rdvn, {""});
    // In the textrec form the empty label takes no place; the writer form gives it one, moving the
    // cell right by one.
    EXPECT_EQ(filelisting(m, 1, 0)[4], "    1  7 ");
    EXPECT_EQ(writerlisting(m, 1, 0)[4], "    1   7 ");
    // The writer form's column number lines up with that moved cell, both at the ninth character.
    EXPECT_EQ(writerlisting(m, 1, 0)[2], "        1 ");
}

TEST_F(TmatListing, GeneratedRowLabelsAreCutToTheDigitsOfTheRowCount) {
    testmat m;
    m.setrows({{1}, {2}});
    m.rdvn.prefix = "R";
    // Two rows need one digit, so the generated label "R1" is cut to its first character, "R".
    EXPECT_EQ(filelisting(m, 1, 0)[4], "      R 1 ");
}

}  // namespace
}  // namespace gravlin
