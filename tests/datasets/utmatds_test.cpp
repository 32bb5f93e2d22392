/*
 * Tests the binary matrix datasets timatds, tsmatds and tsmat3ds, each saved as a .##h header and
 * a .##d data file, by comparing with stored fixtures and by loading what was saved. The fixture
 * pins the clock date, so headers stamped with it match the fixture bytes. Further tests cover the
 * layout written under olderbuild, loading header and data in two steps, an explicit cell type,
 * quiet failure on absent datasets, and splitdelimited, which splits a text into a tstringlist.
 */
#include "datasets/utmatds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datasettesting.h"
#include "lib/uheader.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::fixture;
using testing::labelsof;
using testing::readbytes;
using testing::setlabels;
using testing::tempfolder;

class Matrixdatasets : public ::testing::Test {
protected:
    void SetUp() override {
        // The date must equal the one stamped in the fixture headers, or the byte comparisons
        // fail.
        setclockhook([] { return clockdate{2026, 12, 13}; });
    }

    tempfolder folder;
};

// The Integer matrix of the intmat fixtures: 2 x 2 titled "W", cells 1 2 / 3 4.
void makeintmat(timat& m) {
    m.allocsize(2, 2);
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= 2; ++j) m.iput(i, j, (i - 1) * 2 + j);
    m.title = "W";
    setlabels(m.cdvn, {"a", "b"});
    setlabels(m.rdvn, {"r1", "r2"});
}

// ---- Integer matrix saves ----------------------------------------------------------------------

TEST_F(Matrixdatasets, IntegerMatrixSavesAVersion6404HeaderWithSingleCells) {
    timatds m;
    makeintmat(m);
    // save takes a base name, writes net.##h and net.##d, and leaves the output file closed.
    ASSERT_TRUE(m.save(folder.path("net")));
    EXPECT_EQ(errorcode, 0);
    const std::string header = readbytes(folder.path("net.##h"));
    EXPECT_EQ(header.substr(0, 6), std::string("\x05V6404"));
    EXPECT_EQ(header[16], '\x07');
    EXPECT_EQ(header, readbytes(fixture("intmat6404.##h")));
    EXPECT_EQ(readbytes(folder.path("net.##d")), readbytes(fixture("intmat6404.##d")));
    EXPECT_FALSE(m.ds.outfile.isopen);
}

TEST_F(Matrixdatasets, OlderBuildSavesTheIntegerMatrixInThe6000Layout) {
    // olderbuild is a global switch; with it set the header starts with the date text instead of
    // the version word.
    olderbuild = true;
    timatds m;
    makeintmat(m);
    ASSERT_TRUE(m.save(folder.path("net")));
    const std::string header = readbytes(folder.path("net.##h"));
    EXPECT_EQ(header.substr(0, 6), std::string(1, '\x05') + "DATE:");
    EXPECT_EQ(header[14], '\x03');  // labtype of the 6000 layout
    EXPECT_EQ(header, readbytes(fixture("intmat6000.##h")));
    EXPECT_EQ(readbytes(folder.path("net.##d")), readbytes(fixture("intmat6000.##d")));

    // The older build reads it back without a version dispatch.
    timatds back;
    ASSERT_TRUE(back.load(folder.path("net")));
    EXPECT_EQ(back.title, "W");
    EXPECT_EQ(labelsof(back.rdvn), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(back.iget(2, 1), 3);
}

TEST_F(Matrixdatasets, IntegerMatrixRoundTripsThroughItsOwnDataset) {
    timatds out;
    makeintmat(out);
    ASSERT_TRUE(out.save(folder.path("net")));
    timatds in;
    ASSERT_TRUE(in.load(folder.path("net")));
    EXPECT_EQ(in.nr, 2);
    EXPECT_EQ(in.nc, 2);
    EXPECT_EQ(in.title, "W");
    EXPECT_EQ(labelsof(in.cdvn), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(labelsof(in.rdvn), (std::vector<std::string>{"r1", "r2"}));
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= 2; ++j) EXPECT_EQ(in.iget(i, j), (i - 1) * 2 + j);
    EXPECT_EQ(in.ds.headerversion, 6404);
    EXPECT_FALSE(in.ds.infile.isopen);
}

TEST_F(Matrixdatasets, IntegerSavedatWritesTheDataFileOfTheName) {
    timatds m;
    makeintmat(m);
    // savedat swaps the extension of the name it is given, so cells.txt becomes cells.##d.
    ASSERT_TRUE(m.savedat(folder.path("cells.txt")));
    m.ds.closeall();
    EXPECT_EQ(m.ds.outfn, folder.path("cells.##d"));
    // No header chose a cell type, so the matrix's own Integer cells are written.
    const std::string bytes = readbytes(folder.path("cells.##d"));
    // Four cells of four bytes make 16 bytes; the int at offset 12 is the last cell, value 4.
    ASSERT_EQ(bytes.size(), 16u);
    int32_t last = 0;
    std::memcpy(&last, bytes.data() + 12, 4);
    EXPECT_EQ(last, 4);
}

// ---- Single matrix: header, then cells ---------------------------------------------------------

TEST_F(Matrixdatasets, LoaddatWithAnEmptyNameReadsTheDataOfTheHeaderReadLast) {
    tsmatds out;
    out.allocsize(2, 3);
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= 3; ++j) out.fput(i, j, 10 * i + j);
    setlabels(out.cdvn, {"x", "y", "z"});
    ASSERT_TRUE(out.save(folder.path("net"), nodt));

    tsmatds in;
    // loadhdr reads the size and labels only, so hasval stays false until loaddat.
    ASSERT_TRUE(in.loadhdr(folder.path("net")));
    EXPECT_EQ(in.nr, 2);
    EXPECT_EQ(in.nc, 3);
    EXPECT_EQ(labelsof(in.cdvn), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_FALSE(in.hasval());
    errorcode = 7;  // a stale code must not fail the read
    // The empty name makes loaddat read net.##d, the data of the header loaded above.
    ASSERT_TRUE(in.loaddat(""));
    EXPECT_EQ(in.fget(2, 3), 23);
    EXPECT_EQ(in.fget(1, 1), 11);
}

TEST_F(Matrixdatasets, SingleSaveWithACellTypeAndSavehdrResults) {
    tsmatds m;
    m.allocsize(1, 2);
    m.fput(1, 1, 300);
    m.fput(1, 2, -2);
    // The 1 by 2 matrix saved with integerdt writes 8 data bytes, and 300 and -2 load back
    // exactly.
    ASSERT_TRUE(m.save(folder.path("ints"), integerdt));
    EXPECT_EQ(readbytes(folder.path("ints.##h"))[16], '\x11');
    EXPECT_EQ(readbytes(folder.path("ints.##d")).size(), 8u);
    // The output cell type persists: a header saved without one repeats it.
    ASSERT_TRUE(m.savehdr(folder.path("again")));
    EXPECT_EQ(readbytes(folder.path("again.##h"))[16], '\x11');
    // Passing 5000 writes the header form that starts with the date text.
    ASSERT_TRUE(m.savehdr(folder.path("v5"), 5000));
    EXPECT_EQ(readbytes(folder.path("v5.##h")).substr(0, 6), std::string(1, '\x05') + "DATE:");

    tsmatds back;
    ASSERT_TRUE(back.load(folder.path("ints")));
    EXPECT_EQ(back.fget(1, 1), 300);
    EXPECT_EQ(back.fget(1, 2), -2);
}

TEST_F(Matrixdatasets, MissingDatasetFailsQuietly) {
    tsmatds s;
    EXPECT_FALSE(s.load(folder.path("absent")));
    // The failed load sets errorcode to 1, and none of the three types shows a message box.
    EXPECT_EQ(errorcode, 1);
    tsmat3ds t;
    EXPECT_FALSE(t.loadhdr(folder.path("absent")));
    timatds i;
    EXPECT_FALSE(i.load(folder.path("absent")));
    EXPECT_TRUE(testing::testmessages().boxtexts().empty());
}

// ---- Three-way matrix --------------------------------------------------------------------------

TEST_F(Matrixdatasets, ThreeWayLoadGivesBothLevelsAndTheirLabels) {
    tsmat3ds m;
    ASSERT_TRUE(m.load(fixture("twolevel")));
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(m.nm, 2);
    EXPECT_EQ(m.title, "Two");
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(labelsof(m.mdvn), (std::vector<std::string>{"L1", "L2"}));
    for (int32_t k = 1; k <= 2; ++k)
        for (int32_t i = 1; i <= 2; ++i)
            for (int32_t j = 1; j <= 3; ++j)
                EXPECT_EQ(m.vget(k, i, j).asdouble(), 100 * k + 10 * i + j) << k << i << j;
}

TEST_F(Matrixdatasets, ThreeWaySaveReproducesTheTwoLevelDataset) {
    tsmat3ds in;
    ASSERT_TRUE(in.load(fixture("twolevel")));
    // The fixture is stamped with the same date as the clock.
    ASSERT_TRUE(in.save(folder.path("copy")));
    EXPECT_EQ(readbytes(folder.path("copy.##h")), readbytes(fixture("twolevel.##h")));
    EXPECT_EQ(readbytes(folder.path("copy.##d")), readbytes(fixture("twolevel.##d")));

    tsmat3ds header;
    // Loading the copy's header alone gives both levels, and loaddat("") then fills its cells.
    ASSERT_TRUE(header.loadhdr(folder.path("copy")));
    EXPECT_EQ(header.nm, 2);
    ASSERT_TRUE(header.loaddat(""));
    EXPECT_EQ(header.vget(2, 2, 3).asdouble(), 223);
}

// ---- splitdelimited ----------------------------------------------------------------------------

struct splitcase {
    std::string delims;
    std::string text;
    std::vector<std::string> fields;
};

TEST(Splitdelimited, SplitsStrictlyAtTheFirstDelimiter) {
    // Any one of the delimiters splits; no delimiters means space; quotes keep a field whole, with
    // "" inside giving one quote; adjacent or trailing delimiters give empty fields; empty text
    // gives none; spaces around a comma stay; an unclosed quote runs to the end.
    const splitcase cases[] = {
        {" ,", "a,b c", {"a", "b", "c"}},
        {"", "a b", {"a", "b"}},
        {",", "\"x,y\",z", {"x,y", "z"}},
        {",", "a,,b", {"a", "", "b"}},
        {",", "a,b,", {"a", "b", ""}},
        {",", "", {}},
        {",", "\"say \"\"hi\"\"\",z", {"say \"hi\"", "z"}},
        {" ", "a  b", {"a", "", "b"}},
        {",", " a b , c", {" a b ", " c"}},
        {";,", "1;2,3", {"1", "2", "3"}},
        {",", "\"open,rest", {"open,rest"}},
        {"\t", "caf\xC3\xA9\tx y", {"caf\xC3\xA9", "x y"}},
    };
    for (const splitcase& c : cases) {
        SCOPED_TRACE("[" + c.delims + "] " + c.text);
        tstringlist list;
        // The stale entry shows that splitdelimited clears the list before filling it.
        list.add("stale");
        splitdelimited(list, c.text, c.delims);
        std::vector<std::string> got;
        for (int32_t i = 0; i < list.count(); ++i) got.push_back(list[i]);
        EXPECT_EQ(got, c.fields);
    }
}

TEST(Splitdelimited, TheListTakesTheFirstDelimiter) {
    tstringlist list;
    // The list's delimiter becomes the first character of delims, or a space when delims is empty.
    splitdelimited(list, "a;b", ";,");
    EXPECT_EQ(list.delimiter(), U';');
    splitdelimited(list, "a b", "");
    EXPECT_EQ(list.delimiter(), U' ');
}

}  // namespace
}  // namespace gravlin
