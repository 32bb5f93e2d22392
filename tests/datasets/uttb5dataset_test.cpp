/*
 * Tests ttb5dataset, a version-5000 writer and a reader of unversioned headers. Each test saves
 * matrices into a temporary folder, then either compares the written header (.##h) and data (.##d)
 * bytes against fixtures or reads them back. The fixture pins the clock so any date a header
 * carries is the same on every run. Several tests use ttbdataset as a separate reader of what
 * ttb5dataset wrote. Others check state that one ttb5dataset object carries from one save to the
 * next, such as the output cell type and the matrix labels. The data file of a save stays open
 * until the object is destroyed or closeall is called, so tests close it before comparing lengths.
 */
#include "datasets/uttb5dataset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "datasets/uttbdataset.h"
#include "datasettesting.h"
#include "lib/uheader.h"
#include "lib/utextio.h"
#include "lib/utimat.h"
#include "lib/utsmat.h"
#include "lib/utsmat3.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::fixture;
using testing::labelsof;
using testing::laterversion;
using testing::readbytes;
using testing::setlabels;
using testing::tempfolder;
using testing::thrown;

// The bytes written as hexadecimal pairs, such as "05 44 41".
std::string hex(const std::string& pairs) {
    // Reads one pair every three characters, so the last pair needs no trailing space: "05 44" has
    // five characters, is read at 0 and 3, and gives two bytes.
    std::string out;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 3)
        out += static_cast<char>(std::stoi(pairs.substr(i, 2), nullptr, 16));
    return out;
}

// The header bytes from the title on of a 5000 header for nd dimensions.
std::size_t titleoffset(int32_t nd) {
    // Sixteen leading bytes, one cell-type byte (byte 16, as the tests read it), a two-byte
    // dimension count and two bytes per dimension size; for two dimensions this is 16 + 1 + 2 + 4
    // = 23.
    return 16 + 1 + 2 + 2 * static_cast<std::size_t>(nd);
}

class Valueddatasets : public ::testing::Test {
protected:
    void SetUp() override {
        // Pins the clock so a date written into a header matches the golden fixtures on every run.
        setclockhook([] { return clockdate{2026, 12, 13}; });
    }

    // Each test writes into its own temporary folder.
    tempfolder folder;
};

// The matrix of the valued5000 fixture: 5 x 5 Single, cell (i, j) = 10i + j, columns C1..C5,
// rows R1..R5.
void makevalued(tsmat& m) {
    m.allocsize(5, 5);
    for (int32_t i = 1; i <= 5; ++i)
        for (int32_t j = 1; j <= 5; ++j) m.fput(i, j, 10 * i + j);
    setlabels(m.cdvn, {"C1", "C2", "C3", "C4", "C5"});
    setlabels(m.rdvn, {"R1", "R2", "R3", "R4", "R5"});
}

// ---- The version-5000 writer -------------------------------------------------------------------

TEST_F(Valueddatasets, AHeaderOfACellTypeWithoutBytesFailsOnItsData) {
    // tb5dataset-nodt: ten bytes of header whose cell type stores nothing asked the empty data
    // file for nothing and sized the matrix from the header alone.
    tsmat m;
    ttb5dataset ds;
    bool loaded = false;
    const std::string error =
        thrown([&] { loaded = ds.load(fixture("fuzz/tb5dataset-nodt"), m, '?'); });
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(error.empty());
    // Bounds the allocated cells, so the test also fails if the matrix was sized from the header
    // before the data ran out.
    EXPECT_LT(int64_t{m.allocnr} * m.allocnc, 100);
}

TEST_F(Valueddatasets, ValuedMatrixWritesTheGolden5000Header) {
    tsmat m;
    makevalued(m);
    // A title is set only to show that the 5000 writer leaves it out; the read-back test finds an
    // empty title.
    m.title = "not written";
    {
        ttb5dataset ds;
        // nodt names no cell type, so the Single type of the matrix is written.
        ASSERT_TRUE(ds.save(folder.path("w"), m, nodt));
        EXPECT_EQ(errorcode, 0);
        const std::string header = readbytes(folder.path("w.##h"));
        EXPECT_EQ(header.substr(0, 16), hex("05 44 41 54 45 3A 1A 00 0C 00 0D 00 01 00 02 00"));
        EXPECT_EQ(header.substr(16, 10), hex("07 02 00 05 00 05 00 00 01 01"));
        // Past the two checked prefixes, the whole header must equal the golden fixture.
        EXPECT_EQ(header, readbytes(fixture("valued5000.##h")));
        // The data file stays open until the object goes.
        EXPECT_TRUE(ds.outfile.isopen);
        EXPECT_EQ(readbytes(folder.path("w.##d")), readbytes(fixture("valued5000.##d")));
    }
    // Once the object is gone the data file holds 25 cells of 4 bytes each, 100 bytes.
    EXPECT_EQ(readbytes(folder.path("w.##d")).size(), 100u);
}

TEST_F(Valueddatasets, TheWrittenDatasetReadsBackAsVersion5000) {
    tsmat m;
    makevalued(m);
    {
        ttb5dataset ds;
        ASSERT_TRUE(ds.save(folder.path("w"), m, nodt));
    }
    // ttbdataset reads what the 5000 writer made and detects the version from the header itself.
    ttbdataset reader;
    tsmat back;
    ASSERT_TRUE(reader.load(folder.path("w"), back, '?'));
    EXPECT_EQ(reader.headerversion, 5000);
    EXPECT_EQ(back.nr, 5);
    EXPECT_EQ(back.nc, 5);
    EXPECT_EQ(back.title, "");
    EXPECT_EQ(labelsof(back.cdvn), labelsof(m.cdvn));
    EXPECT_EQ(labelsof(back.rdvn), labelsof(m.rdvn));
    EXPECT_EQ(back.fget(4, 2), 42);
    EXPECT_EQ(back.fget(5, 5), 55);
}

TEST_F(Valueddatasets, CellTypeIsTheGivenOneElseTheFilesElseTheMatrixs) {
    timat im;
    im.allocsize(1, 2);
    im.iput(1, 1, 7);
    im.iput(1, 2, -1);
    ttb5dataset ds;
    ASSERT_TRUE(ds.save(folder.path("i"), im, nodt));
    // The files are closed before their bytes are read.
    ds.closeall();
    EXPECT_EQ(readbytes(folder.path("i.##h"))[16], '\x11');  // integer cells, as the matrix holds
    // 7 and -1 come out as two little-endian four-byte integers.
    EXPECT_EQ(readbytes(folder.path("i.##d")), std::string("\x07\x00\x00\x00\xFF\xFF\xFF\xFF", 8));

    ttb5dataset typed;
    // An explicit singledt wins over the integer matrix: two cells, still 8 bytes.
    ASSERT_TRUE(typed.save(folder.path("s"), im, singledt));
    typed.closeall();
    EXPECT_EQ(readbytes(folder.path("s.##h"))[16], '\x07');
    EXPECT_EQ(readbytes(folder.path("s.##d")).size(), 8u);
    // The output file's type persists into the next save without one.
    tsmat sm;
    sm.allocsize(1, 1);
    // nodt again, so the type kept on the object from the previous save is used.
    ASSERT_TRUE(typed.save(folder.path("t"), sm, nodt));
    EXPECT_EQ(readbytes(folder.path("t.##h"))[16], '\x07');
    // A new explicit type replaces the kept one.
    ASSERT_TRUE(typed.save(folder.path("u"), sm, bytedt));
    EXPECT_EQ(readbytes(folder.path("u.##h"))[16], '\x01');
}

struct labelcase {
    std::string label;
    std::string bytes;  // the label as written: u16 count, then the bytes
};

TEST_F(Valueddatasets, LabelsAreWindows1252WithTabsKept) {
    // Each UTF-8 label is converted to Windows-1252 and counted in converted bytes, so "café"
    // counts 4; a character with no Windows-1252 byte becomes '?'.
    const labelcase cases[] = {
        {"a\tb", hex("03 00 61 09 62")},
        {"caf\xC3\xA9", hex("04 00 63 61 66 E9")},
        {"\xE2\x82\xAC\x35", hex("02 00 80 35")},  // the euro sign is 0x80
        {"\xC4\x81x", hex("02 00 3F 78")},         // a-macron lies outside
        {"", hex("00 00")},
    };
    for (const labelcase& c : cases) {
        SCOPED_TRACE(c.label);
        tsmat m;
        m.allocsize(1, 1);
        setlabels(m.cdvn, {c.label});
        ttb5dataset ds;
        ASSERT_TRUE(ds.save(folder.path("l"), m, nodt));
        const std::string header = readbytes(folder.path("l.##h"));
        // With one 1 x 1 matrix the column label starts at 23 + 1 + 2 = 26 and runs to the end of
        // the header, so the comparison also shows that nothing follows it.
        const std::size_t labels = titleoffset(2) + 1 + 2;
        EXPECT_EQ(header.substr(16, 1), "\x07");
        EXPECT_EQ(header.substr(titleoffset(2) + 1, 2), std::string("\x01\x00", 2));
        EXPECT_EQ(header.substr(labels), c.bytes);
    }
}

TEST_F(Valueddatasets, MatrixLabelsOrSeveralMatricesMakeThreeDimensions) {
    tsmat3 m;
    m.allocsize(2, 2, 2);
    for (int32_t k = 1; k <= 2; ++k)
        for (int32_t i = 1; i <= 2; ++i)
            for (int32_t j = 1; j <= 2; ++j) m.vput(k, i, j, tvariant(100 * k + 10 * i + j));
    setlabels(m.mdvn, {"L1", "L2"});
    {
        ttb5dataset ds;
        ASSERT_TRUE(ds.save3(folder.path("three"), m, nodt));
    }
    const std::string header = readbytes(folder.path("three.##h"));
    // A dimension count of 3, then three sizes of 2.
    EXPECT_EQ(header.substr(17, 8), std::string("\x03\x00\x02\x00\x02\x00\x02\x00", 8));
    // For three dimensions the fixed part ends at 16 + 1 + 2 + 6 = 25.
    EXPECT_EQ(header.substr(titleoffset(3), 4), std::string("\x00\x00\x00\x01", 4));
    // Only the two matrix labels follow, each a two-byte count and its characters.
    EXPECT_EQ(header.substr(titleoffset(3) + 4), std::string("\x02\x00L1\x02\x00L2", 8));
    // Eight cells of 4 bytes.
    EXPECT_EQ(readbytes(folder.path("three.##d")).size(), 32u);

    ttb5dataset reader;
    tsmat3 back;
    ASSERT_TRUE(reader.load3(folder.path("three"), back, '?'));
    EXPECT_EQ(back.nm, 2);
    EXPECT_EQ(labelsof(back.mdvn), (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(back.vget(2, 1, 2).asdouble(), 212);

    // One matrix with matrix labels is three-way too; without them two-way.
    tsmat one;
    one.allocsize(1, 1);
    tstrvec level;
    setlabels(level, {"only"});
    ttb5dataset labelled;
    // A matrix count of 1 with a level label still writes three dimensions, each of size 1.
    ASSERT_TRUE(labelled.savehdr(folder.path("one"), one, 1, level, nodt));
    EXPECT_EQ(readbytes(folder.path("one.##h")).substr(17, 8),
              std::string("\x03\x00\x01\x00\x01\x00\x01\x00", 8));
    ttb5dataset plain;
    // Without level labels the dimension count is 2.
    ASSERT_TRUE(plain.savehdr(folder.path("two"), one, nodt));
    EXPECT_EQ(readbytes(folder.path("two.##h")).substr(17, 2), std::string("\x02\x00", 2));
}

TEST_F(Valueddatasets, MatrixLabelsAreKeptBetweenSaves) {
    tsmat m;
    m.allocsize(1, 1);
    ttb5dataset ds;
    // mlab set on the object is used by every later save; the first and second headers come out
    // identical.
    setlabels(ds.mlab, {"weights"});
    ASSERT_TRUE(ds.save(folder.path("first"), m, nodt));
    ASSERT_TRUE(ds.save(folder.path("second"), m, nodt));
    const std::string second = readbytes(folder.path("second.##h"));
    EXPECT_EQ(second.substr(17, 2), std::string("\x03\x00", 2));
    // The last 9 bytes are a count of 7 and the seven characters.
    EXPECT_EQ(second.substr(second.size() - 9), std::string("\x07\x00weights", 9));
    EXPECT_EQ(readbytes(folder.path("first.##h")), second);
}

TEST_F(Valueddatasets, SizesBeyondSixteenBitsAreRefusedBeforeAnythingIsWritten) {
    tsmat m;
    // 32768 is one past the signed 16-bit maximum, 32767, which the second half accepts.
    m.setdim(32768, 1, 1, false);
    ttb5dataset ds;
    // The save throws rather than returning false, sets errorcode to 1 and leaves neither file
    // behind.
    EXPECT_EQ(thrown([&] { ds.save(folder.path("big"), m, nodt); }),
              "Problem saving header file " + folder.path("big.##h"));
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(fs::exists(folder.path("big.##h")));
    EXPECT_FALSE(fs::exists(folder.path("big.##d")));

    tsmat edge;
    edge.allocsize(1, 1);
    edge.setdim(32767, 1, 1, false);
    ttb5dataset fits;
    EXPECT_TRUE(fits.savehdr(folder.path("edge"), edge, nodt));
}

TEST_F(Valueddatasets, SingleFileFormKeepsHeaderAndCellsTogether) {
    tsmat m;
    makevalued(m);
    ttb5dataset ds;
    // savetbx writes the header and then the cells into one .tbxdb file, byte for byte the golden
    // pair joined.
    ASSERT_TRUE(ds.savetbx(folder.path("one"), m, nodt));
    ds.closeall();
    const std::string all = readbytes(folder.path("one.tbxdb"));
    const std::string golden = readbytes(fixture("valued5000.##h"));
    EXPECT_EQ(all, golden + readbytes(fixture("valued5000.##d")));
    EXPECT_FALSE(fs::exists(folder.path("one.##h")));
}

TEST_F(Valueddatasets, UncreatableHeaderGivesFalseAfterTheErrorBox) {
    tsmat m;
    m.allocsize(1, 1);
    ttb5dataset ds;
    // The missing subfolder makes the header uncreatable; the save shows one message box, sets
    // errorcode and returns false instead of throwing.
    EXPECT_FALSE(ds.save(folder.path("nofolder/x"), m, nodt));
    EXPECT_NE(errorcode, 0);
    ASSERT_EQ(testing::testmessages().boxtexts().size(), 1u);
}

// ---- The reader --------------------------------------------------------------------------------

TEST_F(Valueddatasets, ReaderTakesEveryUnversionedLabelForm) {
    // The four unversioned label forms all describe the same 2 x 3 dataset titled T, whose cell
    // (2, 3) is 6.
    for (const std::string name : {"golden4010", "golden4020", "golden5000", "golden6000"}) {
        SCOPED_TRACE(name);
        ttb5dataset ds;
        tsmat m;
        ASSERT_TRUE(ds.load(fixture(name), m, '?'));
        // The object keeps the header's sizes, title and column labels itself, besides filling the
        // matrix.
        EXPECT_EQ(ds.nr, 2);
        EXPECT_EQ(ds.nc, 3);
        EXPECT_EQ(ds.nm, 1);
        EXPECT_EQ(ds.title, "T");
        EXPECT_EQ(labelsof(ds.clab), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"r1", "r2"}));
        EXPECT_EQ(m.title, "T");
        EXPECT_EQ(m.fget(2, 3), 6);
        // One matrix and no matrix labels leave mlab empty.
        EXPECT_FALSE(ds.mlab.hasval(0));
    }
}

TEST_F(Valueddatasets, ReaderPutsFourthDimensionLabelsIntoXlab) {
    ttb5dataset ds;
    // loadhdr without a matrix reads only the header and closes the input file.
    ASSERT_TRUE(ds.loadhdr(fixture("fourdims5000"), '?'));
    EXPECT_EQ(ds.nm, 1);
    EXPECT_EQ(labelsof(ds.rlab), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(labelsof(ds.xlab), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_FALSE(ds.infile.isopen);
    tsmat m;
    ASSERT_TRUE(ds.loadmat(m));  // a matrix without rows takes the header first
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.title, "F");
    EXPECT_EQ(m.fget(2, 1), 3);
}

TEST_F(Valueddatasets, ReaderRefusesVersionedAndMissingHeaders) {
    ttb5dataset ds;
    // A header carrying a version word raises the later-version error, and the input is closed
    // afterwards.
    EXPECT_EQ(thrown([&] { ds.loadhdr(fixture("golden6404"), '?'); }),
              laterversion(fixture("golden6404")));
    EXPECT_FALSE(ds.infile.isopen);
    // A bad date block and a missing file both return false with errorcode 1 rather than throwing,
    // whatever file type is passed.
    EXPECT_FALSE(ds.loadhdr(fixture("date9"), '?'));
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(ds.loadhdr(folder.path("absent"), 'P'));
    EXPECT_EQ(errorcode, 1);
}

TEST_F(Valueddatasets, WritematrixlabelNamesMatricesOnlyWhenThereAreSeveralOrLabels) {
    ttb5dataset ds;
    textrec f;
    f.assign(folder.path("list.txt"));
    ASSERT_EQ(f.rewrite(), 0);
    ds.writematrixlabel(f, 1);  // one unlabelled matrix: nothing
    ds.nm = 2;
    setlabels(ds.mlab, {"first", "second"});
    // With two matrices, the label of matrix 2 is written as one line ending in CR LF.
    ds.writematrixlabel(f, 2);
    f.close();
    // The file holds only that line, so the call for matrix 1 wrote nothing.
    EXPECT_EQ(readbytes(folder.path("list.txt")), "Matrix: second\r\n");
}

}  // namespace
}  // namespace gravlin
