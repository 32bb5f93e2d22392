/*
 * Tests ttbdataset, the reader and writer of the .##h/.##d dataset pair, across header versions
 * 4010, 4020, 5000, 6000 and 6404. Golden fixtures fix the exact header bytes of one 2 x 3 matrix
 * per version. The writer must reproduce them, and the reader must recover sizes, labels, title,
 * date and cells from them. Further groups cover how a name and a header's leading bytes select a
 * version, how dimensions and labels are laid out and cut, and which corrupt or oversized files
 * raise or return false before allocating. The last group covers how the olderbuild flag narrows
 * both writing and reading.
 */
#include "datasets/uttbdataset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "datasets/uttb5dataset.h"
#include "datasettesting.h"
#include "lib/uheader.h"
#include "lib/utrealvec.h"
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

// Copies four bytes at offset into a float instead of casting the pointer, so any offset works;
// cell 6 of the golden data, at 5 × 4 = 20, gives 6.0.
float floatat(const std::string& bytes, std::size_t offset) {
    float x = 0;
    std::memcpy(&x, bytes.data() + offset, sizeof x);
    return x;
}

// The matrix every golden header describes: 2 x 3 Single cells 1..6 titled "T", columns a, b,
// c, rows r1, r2.
void makegolden(tsmat& m) {
    m.allocsize(2, 3);
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= 3; ++j) m.fput(i, j, (i - 1) * 3 + j);
    m.title = "T";
    setlabels(m.cdvn, {"a", "b", "c"});
    setlabels(m.rdvn, {"r1", "r2"});
}

// The date block expected in every dated golden header; between versions only its labtype differs.
const drec goldendate{24, 3, 5, 3, 0};

drec dated(uint16_t labtype) {
    // Returns the golden date with labtype set to the version's value from goldens.
    drec d = goldendate;
    d.labtype = labtype;
    return d;
}

class Datasetfiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Pins the clock so headers written during a test carry the same date as the goldens.
        setclockhook([] { return clockdate{2024, 3, 5}; });
    }

    tempfolder folder;
};

// ---- Golden headers ----------------------------------------------------------------------------

struct goldencase {
    // The header version, the labtype expected in its date block, and whether the header has a
    // date block at all.
    int32_t version;
    uint16_t labtype;
    bool dated;
};

// 4010 is the only undated version; 6404 is the layout save writes by default.
const goldencase goldens[] = {
    {4010, 0, false}, {4020, 1, true}, {5000, 2, true}, {6000, 3, true}, {6404, 3, true}};

// The 24 bytes of the golden cells, six 4-byte Singles, read once when the test program starts.
const std::string goldendata = readbytes(fixture("golden6404.##d"));

TEST_F(Datasetfiles, FuzzedHeadersFailOnTheirDataBeforeAllocating) {
    // Headers of 30 bytes or less beside an empty data file: a cell type of no bytes
    // (tbdataset-nodt), a zero size beside 2^31 - 1 (tbdataset-zerodim) and sizes whose byte
    // count overflowed inside the allocation guard (tbdataset-overflow). The data-size check
    // asked for nothing and gigabytes were allocated before the end of the data was met.
    for (const char* name : {"tbdataset-nodt", "tbdataset-zerodim", "tbdataset-overflow"}) {
        SCOPED_TRACE(name);
        tsmat m;
        ttbdataset ds;
        bool loaded = false;
        const std::string error = thrown([&] { loaded = ds.load(fixture("fuzz/") + name, m, '?'); });
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(error.empty());
        // Bounds the allocated cells, so sizing the matrix from the header before the data ran out
        // fails the test.
        EXPECT_LT(int64_t{m.allocnr} * m.allocnc, 100);
        // The input is closed even though loading raised.
        EXPECT_FALSE(ds.infile.isopen);
    }
}

TEST_F(Datasetfiles, WriterReproducesEveryGoldenHeaderByteForByte) {
    tsmat m;
    makegolden(m);
    for (const goldencase& g : goldens) {
        SCOPED_TRACE(g.version);
        ttbdataset ds;
        const std::string name = folder.path("g" + std::to_string(g.version));
        // savehdr writes only the header, in the requested layout, and closes it.
        ASSERT_TRUE(ds.savehdr(name, m, g.version, singledt));
        EXPECT_EQ(errorcode, 0);
        const std::string golden = fixture("golden" + std::to_string(g.version) + ".##h");
        EXPECT_EQ(readbytes(name + ".##h"), readbytes(golden));
        // 4010 writes no date block, so datemodified stays empty.
        EXPECT_EQ(ds.datemodified, g.dated ? dated(g.labtype) : drec{});
        EXPECT_FALSE(ds.outfile.isopen);
    }
}

TEST_F(Datasetfiles, SaveWritesTheDefaultHeaderAndTheCells) {
    tsmat m;
    makegolden(m);
    ttbdataset ds;
    // Spaces around the name are trimmed before extensions are added, as outfn shows.
    ASSERT_TRUE(ds.save(" " + folder.path("net") + " ", m, singledt));
    EXPECT_EQ(ds.outfn, folder.path("net"));
    // save with no version writes the 6404 layout.
    EXPECT_EQ(readbytes(folder.path("net.##h")), readbytes(fixture("golden6404.##h")));
    EXPECT_EQ(readbytes(folder.path("net.##d")), goldendata);
    EXPECT_EQ(goldendata.size(), 24u);
    // The sixth cell sits 20 bytes in.
    EXPECT_FLOAT_EQ(floatat(goldendata, 20), 6.0f);
    // Unlike ttb5dataset, this save closes the output before returning.
    EXPECT_FALSE(ds.outfile.isopen);
}

TEST_F(Datasetfiles, ReaderReadsEveryGoldenHeaderAndItsCells) {
    for (const goldencase& g : goldens) {
        SCOPED_TRACE(g.version);
        const std::string name = fixture("golden" + std::to_string(g.version));
        tsmat m;
        ttbdataset ds;
        // loadhdr fills m's sizes, labels and title, records the header's version and date, and
        // leaves the input closed.
        ASSERT_TRUE(ds.loadhdr(name, m, '?'));
        EXPECT_EQ(errorcode, 0);
        EXPECT_EQ(ds.headerversion, g.version);
        EXPECT_EQ(ds.datemodified, g.dated ? dated(g.labtype) : drec{});
        // infn is the given name with .##h added.
        EXPECT_EQ(ds.infn, name + ".##h");
        EXPECT_EQ(ds.ndim, 2);
        EXPECT_EQ(ds.infile.dt, singledt);
        EXPECT_FALSE(ds.infile.isopen);
        EXPECT_EQ(m.title, "T");
        EXPECT_EQ(m.nr, 2);
        EXPECT_EQ(m.nc, 3);
        EXPECT_EQ(m.nm, 1);
        EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"r1", "r2"}));
        EXPECT_FALSE(m.mdvn.hasval(0));

        tsmat full;
        // load reads the header again and then the cells.
        ASSERT_TRUE(ds.load(name, full, '?'));
        EXPECT_FALSE(ds.infile.isopen);
        for (int32_t i = 1; i <= 2; ++i)
            for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(full.fget(i, j), (i - 1) * 3 + j);
    }
}

// ---- Detection ---------------------------------------------------------------------------------

struct detectcase {
    // A fixture name, whether loadhdr accepts it, and the headerversion it should record, -1 on
    // failure.
    const char* name;
    bool ok;
    int32_t version;
};

TEST_F(Datasetfiles, VersionDetectionByNameAndLeadingWord) {
    // A .##d or .##h extension in either case still finds the header, while any other extension is
    // kept and .##h appended; a header without its data file beside it fails.
    const detectcase cases[] = {
        {"golden6404", true, 6404},
        {"golden6404.##d", true, 6404},
        {"golden6404.##D", true, 6404},
        {"golden6404.##H", true, 6404},
        {"dotted.txt", true, 6404},  // reads dotted.txt.##h
        {"nodata", false, -1},       // no data file beside the header
        {"absent", false, -1},
        {"lower6404", true, 6404},
        {"word6000", true, 6000},
        {"word4010", true, 4010},  // the V4010 word with a date block
        {"date4010", true, 4010},  // "DATE:" with labtype 0
        {"date9", false, -1},
        {"wordabcd", false, -1},
    };
    for (const detectcase& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages from earlier cases are cleared so the empty check covers only this one.
        testing::testmessages().clear();
        tsmat m;
        ttbdataset ds;
        EXPECT_EQ(ds.loadhdr(fixture(c.name), m, '?'), c.ok);
        // Every failure here returns false with errorcode 1 and shows no message box.
        EXPECT_EQ(errorcode, c.ok ? 0 : 1);
        EXPECT_EQ(ds.headerversion, c.version);
        EXPECT_TRUE(testing::testmessages().boxtexts().empty());
        if (!c.ok) continue;
        EXPECT_EQ(m.nr, 2);
        EXPECT_EQ(m.nc, 3);
        EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"r1", "r2"}));
    }
}

TEST_F(Datasetfiles, BlockedFormsOf4010KeepTheirDate) {
    tsmat m;
    ttbdataset ds;
    ASSERT_TRUE(ds.loadhdr(fixture("date4010"), m, '?'));
    // Both blocked 4010 forms carry a date block with labtype 0, unlike golden4010, which has
    // none.
    EXPECT_EQ(ds.datemodified, dated(0));
    ASSERT_TRUE(ds.loadhdr(fixture("word4010"), m, '?'));
    EXPECT_EQ(ds.datemodified, dated(0));
    EXPECT_EQ(ds.headerversion, 4010);
}

TEST_F(Datasetfiles, LaterVersionWordRaisesNamingTheFile) {
    tsmat m;
    ttbdataset ds;
    const std::string fn = fixture("word7000");
    // The error names the header file.
    EXPECT_EQ(thrown([&] { ds.loadhdr(fn, m, '?'); }), laterversion(fn + ".##h"));
    // headerversion keeps the later version, read before raising.
    EXPECT_EQ(ds.headerversion, 7000);
}

TEST_F(Datasetfiles, OlderReaderTakesTbx61With32BitSizesAnd10ByteCells) {
    tsmat m;
    ttbdataset ds;
    // loadhdrold reads the tbx61 layout and sets filetype to 'P' from the file although '?' was
    // passed; it leaves no date.
    ASSERT_TRUE(ds.loadhdrold(fixture("tbx61"), m, '?'));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(ds.filetype, 'P');
    EXPECT_EQ(ds.datemodified, drec{});
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"r1", "r2"}));
}

TEST_F(Datasetfiles, SingleFileDatasetIsWrittenButNotRead) {
    tsmat m;
    makegolden(m);
    {
        ttbdataset ds;
        ASSERT_TRUE(ds.savetbx(folder.path("one"), m, singledt));
        // savetbx leaves the output open while the object lives, and the file is complete once the
        // object is destroyed.
        EXPECT_TRUE(ds.outfile.isopen);
    }
    EXPECT_EQ(readbytes(folder.path("one.tbxdb")),
              readbytes(fixture("golden6404.##h")) + goldendata);
    {
        // The older reader keeps a single file open after its header, for the cells that follow.
        ttbdataset writer;
        // With filetype 'U' the header and the cells are written by separate calls.
        writer.filetype = 'U';
        ASSERT_TRUE(writer.savehdr(folder.path("old"), m, 6000, singledt));
        ASSERT_TRUE(writer.savemat(m, false));
        writer.closeall();
        tsmat whole;
        ttbdataset ds;
        ASSERT_TRUE(ds.loadhdrold(folder.path("old"), whole, 'U'));
        // loadhdrold given 'U' leaves the input open so loadmat reads the cells that follow the
        // header.
        EXPECT_TRUE(ds.infile.isopen);
        ASSERT_TRUE(ds.loadmat(whole, ""));
        EXPECT_EQ(whole.fget(2, 3), 6);
    }
    // The single file of the name the reader looks up wins over the pair beside it.
    fs::copy_file(fixture("golden6404.##h"), folder.path("one.##h"));
    fs::copy_file(fixture("golden6404.##d"), folder.path("one.##d"));
    // A full golden pair and a copy of the single file named one.##h.tbxdb sit side by side.
    fs::copy_file(folder.path("one.tbxdb"), folder.path("one.##h.tbxdb"));
    tsmat back;
    ttbdataset ds;
    // The load fails quietly: false, errorcode 1, version -1 and no message box.
    EXPECT_FALSE(ds.loadhdr(folder.path("one"), back, '?'));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(ds.headerversion, -1);
    EXPECT_TRUE(testing::testmessages().boxtexts().empty());
}

// ---- Layout and labels -------------------------------------------------------------------------

TEST_F(Datasetfiles, ThirdDimensionOfZeroGivesOneMatrix) {
    tsmat m;
    ttbdataset ds;
    ASSERT_TRUE(ds.loadhdr(fixture("level0"), m, '?'));
    EXPECT_EQ(ds.ndim, 3);
    // dims holds the sizes from index 1, columns first (3 columns, 2 rows, third dimension 0);
    // index 0 is 0. A third size of 0 still gives one matrix.
    EXPECT_EQ(ds.dims, (std::vector<int32_t>{0, 3, 2, 0}));
    EXPECT_EQ(m.nm, 1);
}

TEST_F(Datasetfiles, FourthDimensionLabelsGoToTheExtraLabels) {
    tsmat m;
    ttbdataset ds;
    ASSERT_TRUE(ds.loadhdr(fixture("fourdims"), m, '?'));
    EXPECT_EQ(ds.ndim, 4);
    // haslab is indexed like dims: the columns, rows and fourth dimension carry labels, the third
    // does not.
    EXPECT_EQ(ds.haslab, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(m.nm, 1);
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"r1", "r2"}));
    // The fourth dimension's labels go to xlab, not to the matrix.
    EXPECT_EQ(labelsof(ds.xlab), (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(Datasetfiles, ThreeWayCellsLieMatrixAfterMatrix) {
    tsmat3 m;
    m.allocsize(3, 4, 2);
    for (int32_t k = 1; k <= 2; ++k)
        for (int32_t i = 1; i <= 3; ++i)
            for (int32_t j = 1; j <= 4; ++j) m.vput(k, i, j, tvariant(100.0 * k + 10 * i + j));
    ttbdataset ds;
    ASSERT_TRUE(ds.save(folder.path("cube"), m, nodt));
    const std::string header = readbytes(folder.path("cube.##h"));
    // A dimension count of 3, then 4 columns, 3 rows and 2 matrices as four-byte sizes in the
    // default layout.
    EXPECT_EQ(header.substr(17, 14), std::string("\x03\x00\x04\x00\x00\x00\x03\x00\x00\x00"
                                                 "\x02\x00\x00\x00",
                                                 14));
    const std::string data = readbytes(folder.path("cube.##d"));
    // 24 cells of 4 bytes.
    ASSERT_EQ(data.size(), 96u);
    // Matrix 2 starts at cell 12, byte 48; row 2 adds 4 cells to reach byte 64, and column 3 adds
    // 2 more to reach byte 72.
    EXPECT_EQ(floatat(data, 72), 223.0f);  // row 2, column 3, matrix 2

    tsmat3 back;
    ASSERT_TRUE(ds.load(folder.path("cube"), back, '?'));
    EXPECT_EQ(back.nm, 2);
    EXPECT_EQ(back.vget(2, 2, 3).assingle(), 223.0f);
}

TEST_F(Datasetfiles, TruncatedLabelsAreKeptButATruncatedFixedPartRaises) {
    tsmat m;
    ttbdataset ds;
    // A header that ends inside the labels still loads and keeps the labels read so far.
    ASSERT_TRUE(ds.loadhdr(fixture("cutlabels"), m, '?'));
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"r1"}));
    EXPECT_FALSE(ds.infile.isopen);

    tsmat cut;
    // A header that ends inside the fixed part throws ioerror and closes the input.
    EXPECT_THROW(ds.loadhdr(fixture("cutfixed"), cut, '?'), ioerror);
    EXPECT_FALSE(ds.infile.isopen);
}

// A 5 x 2 dataset with columns C1, C2 and rows R1..R5 in the 5000 form, which both readers
// take, its header cut right after the first row label: the rest of the file could hold at
// most two more labels, fewer than the five rows.
std::string rowscutshort(tempfolder& folder) {
    tsmat m;
    m.allocsize(5, 2);
    for (int32_t i = 1; i <= 5; ++i)
        for (int32_t j = 1; j <= 2; ++j) m.fput(i, j, 10 * i + j);
    setlabels(m.cdvn, {"C1", "C2"});
    setlabels(m.rdvn, {"R1", "R2", "R3", "R4", "R5"});
    const std::string name = folder.path("rowscut");
    // The 5000 writer makes a file that both readers take.
    EXPECT_TRUE(ttb5dataset().save(name, m, nodt));
    const std::string header = readbytes(name + ".##h");
    // Each label is a two-byte count and its bytes, so this finds where R2 begins.
    const std::size_t second = header.find(std::string("\x02\x00R2", 4));
    EXPECT_NE(second, std::string::npos);
    // Cutting there leaves R1 as the last whole label.
    fs::resize_file(name + ".##h", second);
    return name;
}

// The whole dataset name loaded by a reader of type Reader: its rows numbered past R1.
template <class Reader>
void expectnumberedrows(const std::string& name) {
    Reader ds;
    tsmat m;
    // The whole load succeeds because the data file holds all 5 rows; each missing label becomes
    // its row number, and cell (5, 2) is 52.
    ASSERT_TRUE(ds.load(name, m, '?'));
    EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"R1", "2", "3", "4", "5"}));
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(m.fget(5, 2), 52);
}

TEST_F(Datasetfiles, RowLabelsCutShortAreNumberedOnceTheDataHoldTheRows) {
    const std::string name = rowscutshort(folder);
    // The header alone keeps what it read; a label past them is the row's number.
    ttbdataset ds;
    tsmat m;
    // The header alone keeps nr at 5 but only the one label it read.
    ASSERT_TRUE(ds.loadhdr(name, m, '?'));
    EXPECT_EQ(m.nr, 5);
    EXPECT_EQ(labelsof(m.rdvn), std::vector<std::string>{"R1"});
    // labelget generates the number for a row past the stored labels.
    EXPECT_EQ(m.rdvn.labelget(4), "4");

    expectnumberedrows<ttbdataset>(name);
    expectnumberedrows<ttb5dataset>(name);
}

struct labelcase {
    // A header version and the labels expected after writing and reading in it.
    int32_t version;
    std::vector<std::string> expected;
};

TEST_F(Datasetfiles, LabelsThroughEveryVersion) {
    std::string long300;
    // long300 is 300 characters of repeating digits.
    for (int k = 0; k < 30; ++k) long300 += "0123456789";
    // A long label, one with a tab, one with a character Windows-1252 holds, one with a character
    // it lacks, and one beyond 16 bits.
    const std::vector<std::string> given = {long300, "a\tb", "Zo\u00eb", "\u03a9", "\U0001F600"};
    // Each version cuts long labels to its own length, 9, 19, 255 or none, and drops tabs;
    // versions up to 5000 turn characters without a Windows-1252 byte into '?', while 6000 and
    // 6404 keep them.
    const labelcase cases[] = {
        {4010, {long300.substr(0, 9), "ab", "Zo\u00eb", "?", "?"}},
        {4020, {long300.substr(0, 19), "ab", "Zo\u00eb", "?", "?"}},
        {5000, {long300.substr(0, 255), "ab", "Zo\u00eb", "?", "?"}},
        {6000, {long300, "ab", "Zo\u00eb", "\u03a9", "\U0001F600"}},
        {6404, {long300, "ab", "Zo\u00eb", "\u03a9", "\U0001F600"}},
    };
    tsmat m;
    m.allocsize(1, 5);
    m.title = "Zo\u00eb";
    setlabels(m.cdvn, given);
    for (const labelcase& c : cases) {
        SCOPED_TRACE(c.version);
        ttbdataset ds;
        const std::string name = folder.path("labels" + std::to_string(c.version));
        ASSERT_TRUE(ds.savehdr(name, m, c.version, singledt));
        // A 20-byte data file, 5 cells of 4 bytes, is written because loadhdr fails without one.
        std::ofstream(name + ".##d", std::ios::binary) << std::string(20, '\0');
        tsmat back;
        ASSERT_TRUE(ds.loadhdr(name, back, '?'));
        EXPECT_EQ(back.title, "Zo\u00eb");
        EXPECT_EQ(labelsof(back.cdvn), c.expected);
    }
    // The 8-bit forms hold Windows-1252 bytes, counted in bytes.
    EXPECT_NE(readbytes(folder.path("labels5000.##h")).find(std::string("\x03\x00Zo\xeb", 5)),
              std::string::npos);
}

TEST_F(Datasetfiles, LabelsPastTheVectorAreWrittenAsGenerated) {
    tsmat m;
    m.allocsize(1, 3);
    // Only the first column label is given.
    setlabels(m.cdvn, {"a"});
    ttbdataset ds;
    ASSERT_TRUE(ds.save(folder.path("short"), m, singledt));
    tsmat back;
    ASSERT_TRUE(ds.loadhdr(folder.path("short"), back, '?'));
    // The writer fills columns 2 and 3 with their numbers, which read back as labels; rows with no
    // label stay unlabelled.
    EXPECT_EQ(labelsof(back.cdvn), (std::vector<std::string>{"a", "2", "3"}));
    EXPECT_FALSE(back.rdvn.hasval(0));
}

TEST_F(Datasetfiles, LevelLabelsMakeAThirdDimension) {
    tsmat m;
    m.allocsize(1, 1);
    // A matrix label on one matrix makes the header three-dimensional, with labels only on the
    // third dimension.
    setlabels(m.mdvn, {"only"});
    ttbdataset ds;
    ASSERT_TRUE(ds.save(folder.path("lev"), m, singledt));
    tsmat back;
    ASSERT_TRUE(ds.loadhdr(folder.path("lev"), back, '?'));
    EXPECT_EQ(ds.ndim, 3);
    EXPECT_EQ(ds.haslab, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(labelsof(back.mdvn), (std::vector<std::string>{"only"}));
}

TEST_F(Datasetfiles, OutputCellTypePersistsAcrossSaves) {
    tsmat m;
    makegolden(m);
    ttbdataset ds;
    ASSERT_TRUE(ds.save(folder.path("first"), m, integerdt));
    // The integer type given to the first save is kept by the second, which passes nodt.
    ASSERT_TRUE(ds.save(folder.path("second"), m, nodt));
    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readbytes(folder.path(std::string(name) + ".##h"))[16], '\x11');
        const std::string data = readbytes(folder.path(std::string(name) + ".##d"));
        // Both data files hold 1..6 as four-byte little-endian integers.
        EXPECT_EQ(data, std::string("\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0\5\0\0\0\6\0\0\0", 24));
    }
}

TEST_F(Datasetfiles, AutomaticVersionPicks6000ForSmallSizes) {
    tsmat m;
    makegolden(m);
    // autoheaderversion overrides the requested 4010, and for this small matrix the header equals
    // the 6000 golden.
    autoheaderversion = true;
    ttbdataset ds;
    ASSERT_TRUE(ds.savehdr(folder.path("auto"), m, 4010, singledt));
    EXPECT_EQ(readbytes(folder.path("auto.##h")), readbytes(fixture("golden6000.##h")));
}

TEST_F(Datasetfiles, ColumnAndRowOfADatasetIntoAVector) {
    tsvec v;
    ttbdataset ds;
    // Column 2 of the golden cells is 2 and 5; row 2 is 4, 5 and 6.
    ASSERT_TRUE(ds.loadcolvec(v, 2, fixture("golden6404")));
    ASSERT_EQ(v.n, 2);
    EXPECT_EQ(v.fget(1), 2);
    EXPECT_EQ(v.fget(2), 5);
    ASSERT_TRUE(ds.loadrowvec(v, 2, fixture("golden6404")));
    ASSERT_EQ(v.n, 3);
    EXPECT_EQ(v.fget(3), 6);
    // A missing dataset returns false with errorcode 1.
    EXPECT_FALSE(ds.loadcolvec(v, 1, fixture("absent")));
    EXPECT_EQ(errorcode, 1);
}

TEST_F(Datasetfiles, HeaderThatCannotBeCreatedFailsWithTheIoResult) {
    tsmat m;
    makegolden(m);
    ttbdataset ds;
    // Opening the header fails with errorcode 3 and exactly one message box naming the .##h file.
    EXPECT_FALSE(ds.savehdr(folder.path("nofolder/net"), m, 6404, singledt));
    EXPECT_EQ(errorcode, 3);
    EXPECT_EQ(testing::testmessages().boxtexts(),
              (std::vector<std::string>{"ERROR: Unable to open file " +
                                        folder.path("nofolder/net.##h") + " for OUTPUT."}));
}

// ---- Faults ------------------------------------------------------------------------------------

TEST_F(Datasetfiles, DimensionBlocksOutsideTheirRangeRaise) {
    // No dimensions, 300 dimensions and a negative size all raise the same message and close the
    // input.
    for (const char* name : {"ndim0", "ndim300", "negdim"}) {
        SCOPED_TRACE(name);
        tsmat m;
        ttbdataset ds;
        EXPECT_EQ(thrown([&] { ds.loadhdr(fixture(name), m, '?'); }),
                  "Problems reading data dimensions in header file");
        EXPECT_FALSE(ds.infile.isopen);
    }
    tsmat m;
    ttbdataset ds;
    // A one-dimensional header loads as a single row with the three column labels, cell (1, 3)
    // being 3.
    ASSERT_TRUE(ds.load(fixture("ndim1"), m, '?'));
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(m.nr, 1);
    EXPECT_EQ(m.nm, 1);
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(m.fget(1, 3), 3);
}

TEST_F(Datasetfiles, CellTypeBeyondTheKnownOnesIsALaterVersion) {
    tsmat m;
    ttbdataset ds;
    const std::string fn = fixture("celltype99");
    // An unknown cell-type code raises the later-version error naming the header.
    EXPECT_EQ(thrown([&] { ds.loadhdr(fn, m, '?'); }), laterversion(fn + ".##h"));
}

TEST_F(Datasetfiles, SizesTheDataFileCannotHoldFailBeforeAllocating) {
    tsmat m;
    makegolden(m);
    ttbdataset ds;
    // Sizes larger than the data file can hold raise ioerror before the matrix is reallocated, so
    // m keeps the 2 x 3 golden cells it had.
    EXPECT_THROW(ds.load(fixture("huge"), m, '?'), ioerror);
    EXPECT_FALSE(ds.infile.isopen);
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.allocnc, 3);
    EXPECT_EQ(m.fget(2, 3), 6);
    // The column labels are sized by what the header can hold, not by the count it claims.
    EXPECT_LE(m.cdvn.n, 6);
    EXPECT_EQ(m.cdvn.getvalue(1), "a");
    EXPECT_EQ(m.cdvn.getvalue(3), "c");
}

TEST_F(Datasetfiles, SixteenBitLayoutsRefuseSizesAbove32767) {
    tsmat m;
    // 40000 rows do not fit a signed 16-bit size.
    m.allocsize(40000, 1);
    for (int32_t version : {4010, 4020, 5000, 6000}) {
        SCOPED_TRACE(version);
        ttbdataset ds;
        // errorcode is reset so that each version's failure sets it on its own.
        errorcode = 0;
        EXPECT_EQ(thrown([&] { ds.savehdr(folder.path("big"), m, version, singledt); }),
                  "Problem saving header file " + folder.path("big.##h"));
        EXPECT_EQ(errorcode, 1);
        EXPECT_FALSE(fs::exists(folder.path("big.##h")));
    }
    ttbdataset ds;
    // 6404 takes the size: a dimension count of 2, then 1 column and 40000 rows as four-byte
    // little-endian values.
    ASSERT_TRUE(ds.savehdr(folder.path("big"), m, 6404, singledt));
    EXPECT_EQ(readbytes(folder.path("big.##h")).substr(17, 10),
              std::string("\x02\x00\x01\x00\x00\x00\x40\x9c\x00\x00", 10));
}

TEST_F(Datasetfiles, OtherVersionsAreRefusedBeforeOpening) {
    tsmat m;
    makegolden(m);
    ttbdataset ds;
    // An unknown version is refused before the header is created, so no file appears.
    EXPECT_EQ(thrown([&] { ds.savehdr(folder.path("v"), m, 7000, singledt); }),
              "Problem saving header file " + folder.path("v.##h"));
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(fs::exists(folder.path("v.##h")));
}

// ---- Older build -------------------------------------------------------------------------------

TEST_F(Datasetfiles, OlderBuildWritesOnlyThe6000Layout) {
    // olderbuild makes save and savehdr write the 6000 layout whatever version is asked.
    olderbuild = true;
    tsmat m;
    makegolden(m);
    ttbdataset ds;
    ASSERT_TRUE(ds.save(folder.path("old"), m, singledt));
    EXPECT_EQ(readbytes(folder.path("old.##h")), readbytes(fixture("golden6000.##h")));
    EXPECT_EQ(readbytes(folder.path("old.##d")), goldendata);
    ASSERT_TRUE(ds.savehdr(folder.path("old404"), m, 6404, singledt));
    EXPECT_EQ(readbytes(folder.path("old404.##h")), readbytes(fixture("golden6000.##h")));

    // Tabs stay in the older layout.
    setlabels(m.cdvn, {"a\tb", "b", "c"});
    // Under olderbuild a tab in a label survives the write and read.
    ASSERT_TRUE(ds.save(folder.path("tab"), m, singledt));
    tsmat back;
    ASSERT_TRUE(ds.loadhdr(folder.path("tab"), back, '?'));
    EXPECT_EQ(back.cdvn.getvalue(1), "a\tb");

    tsmat big;
    big.allocsize(40000, 1);
    // 40000 rows are refused as in the 6000 layout, before either file exists.
    EXPECT_EQ(thrown([&] { ds.save(folder.path("big"), big, singledt); }),
              "Problem saving header file " + folder.path("big.##h"));
    EXPECT_FALSE(fs::exists(folder.path("big.##h")));
    EXPECT_FALSE(fs::exists(folder.path("big.##d")));
}

TEST_F(Datasetfiles, OlderBuildReadsUnversionedHeadersAndRefusesVersionWords) {
    olderbuild = true;
    for (const goldencase& g : goldens) {
        // 6404 is skipped here because its version word is refused under olderbuild.
        if (g.version == 6404) continue;
        SCOPED_TRACE(g.version);
        tsmat m;
        ttbdataset ds;
        ASSERT_TRUE(ds.load(fixture("golden" + std::to_string(g.version)), m, '?'));
        EXPECT_EQ(errorcode, 0);
        EXPECT_EQ(m.nc, 3);
        EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"r1", "r2"}));
        EXPECT_EQ(m.fget(2, 1), 4);
    }
    tsmat m;
    ttbdataset ds;
    const std::string fn = fixture("golden6404");
    // The 6404 header raises later-version naming the given name, and the input is left closed.
    EXPECT_EQ(thrown([&] { ds.loadhdr(fn, m, '?'); }), laterversion(fn));
    EXPECT_FALSE(ds.infile.isopen);
    // A bad date block still returns false with errorcode 1 under olderbuild.
    EXPECT_FALSE(ds.loadhdr(fixture("date9"), m, '?'));
    EXPECT_EQ(errorcode, 1);
}

}  // namespace
}  // namespace gravlin
