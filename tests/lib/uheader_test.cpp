/*
 * Tests the header reader and writer for matrix datasets: label forms, version-dependent layouts,
 * date blocks, size limits and label-count bounds, plus the header and datafile copy helpers. The
 * headerfiles fixture works in a scratch text folder with the clock fixed to a golden date. Tests
 * build bytes with the little-endian helpers below, load them through header::load or the single
 * label routines, and compare against golden layouts from the testing support. Several cases set
 * the globals errorcode and allocationcap, or install a clock hook, before calling the code under
 * test.
 */
#include "lib/uheader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "oldmatrixtesting.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::fillrows;
using testing::hex;
using testing::setgoldenclock;
using testing::setlabels;
using testing::testmessages;

// Writes two bytes, low byte first, as the 16-bit fields are laid out; u16(300) gives 0x2C then
// 0x01.
std::string u16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// Writes four bytes, low byte first; a negative value passes through uint32_t, so -5 yields FB FF
// FF FF.
std::string i32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}
// Writes one length byte followed by the text, the form used below for version words and titles.
std::string counted(const std::string& text) {
    return static_cast<char>(text.size()) + text;
}
// The count is in bytes, two per UTF-16 unit, so u"c1" starts with a count of 4 followed by its
// two units.
std::string utf16label(const std::u16string& units) {
    std::string bytes = u16(static_cast<int>(2 * units.size()));
    for (const char16_t u : units) bytes += u16(u);
    return bytes;
}
// Fixed bytes come first and then the label form number; each load case below pairs this number
// with the label layout that follows it.
std::string dateblock(int labtype) {
    return hex("18 00 03 00 05 00 03 00") + u16(labtype);
}
// A 10- or 20-byte label cell, built by hand.
std::string cell(const std::string& text, int size) {
    // The cell is zero-filled to size, with the length at byte 0 and the text from byte 1, so "ab"
    // in a 10-byte cell is 02 61 62 followed by seven zeros.
    std::string c(static_cast<std::size_t>(size), '\0');
    c[0] = static_cast<char>(text.size());
    c.replace(1, text.size(), text);
    return c;
}

class headerfiles : public testing::textfolder {
protected:
    void SetUp() override {
        textfolder::SetUp();
        // The clock is fixed after the base setup so that every date block written here matches
        // the golden bytes.
        setgoldenclock();
    }

    // Writes one label in form labtype to a scratch file and returns the bytes.
    std::string labelbytes(const std::string& label, int labtype) {
        {
            // The inner block ends f's lifetime before the file is read back.
            ufile f;
            EXPECT_EQ(f.open("label.bin", 'W'), 0);
            writelabel(f, label, labtype);
        }
        return readfile(path("label.bin"));
    }
    // Reads labels in form labtype from bytes.
    std::vector<std::string> readlabels(const std::string& bytes, int labtype, int count) {
        writefile("in.bin", bytes);
        ufile f;
        EXPECT_EQ(f.open("in.bin", 'R'), 0);
        std::vector<std::string> labels;
        for (int k = 0; k < count; ++k) labels.push_back(readlabel(f, labtype));
        // Every byte must be consumed, so a label form that reads too little or too much fails
        // here.
        EXPECT_EQ(remainingbytes(f), 0);
        return labels;
    }
    std::string roundtrip(const std::string& label, int labtype) {
        return readlabels(labelbytes(label, labtype), labtype, 1).at(0);
    }

    // The golden dataset has title T, two dimensions of sizes 3 and 2, and dimension 3 unset and
    // therefore 1. Its labels are a..c on dimension 1 and r1, r2 on dimension 2.
    static void expectgolden(const header& h) {
        EXPECT_EQ(h.title, "T");
        EXPECT_EQ(h.ndim, 2);
        EXPECT_EQ(h.indt, singledt);
        EXPECT_EQ(h.idim[1], 3);
        EXPECT_EQ(h.idim[2], 2);
        EXPECT_EQ(h.idim[3], 1);
        ASSERT_TRUE(h.labels[1]->hasval());
        ASSERT_TRUE(h.labels[2]->hasval());
        EXPECT_EQ(h.labels[1]->n, 3);
        EXPECT_EQ(h.labels[1]->lget(1), "a");
        EXPECT_EQ(h.labels[1]->lget(3), "c");
        EXPECT_EQ(h.labels[2]->lget(1), "r1");
        EXPECT_EQ(h.labels[2]->lget(2), "r2");
        EXPECT_FALSE(h.labels[3]->hasval());
    }
};

// ---- Golden layouts ---------------------------------------------------------------------------

TEST_F(headerfiles, SaveWritesTheGolden6000Layout) {
    header h;
    h.ndim = 2;
    h.idim[1] = 3;
    h.idim[2] = 2;
    h.title = "T";
    h.outdt = singledt;
    setlabels(*h.labels[1], {"a", "b", "c"});
    setlabels(*h.labels[2], {"r1", "r2"});
    // The saved header must equal the golden 6000-layout bytes exactly, date block included.
    EXPECT_EQ(h.save("net"), 0);
    EXPECT_EQ(readfile(path("net.##h")), testing::golden6000());
}

TEST_F(headerfiles, OlderMatrixSaveWritesTheGoldenHeaderAndData) {
    testing::singlematrix m;
    fillrows(m, {{1, 2, 3}, {4, 5, 6}});
    m.title = "T";
    setlabels(m.cdvn, {"a", "b", "c"});
    setlabels(m.rdvn, {"r1", "r2"});
    // The older matrix class writes the same header plus a data file, and its output data file is
    // closed once save returns.
    EXPECT_EQ(m.save("net"), 0);
    EXPECT_EQ(readfile(path("net.##h")), testing::golden6000());
    EXPECT_EQ(readfile(path("net.##d")), testing::goldendata());
    EXPECT_FALSE(m.df.outdf.isopen);
}

TEST_F(headerfiles, LoadReadsEveryVersionOfTheGoldenHeader) {
    // This fixed part with 16-bit sizes is shared by the older layouts; only the label area after
    // it differs between cases.
    const std::string fixed16 = hex("07 02 00 03 00 02 00 01 54 01 01");
    const std::string utf16 =
        hex("02 00 61 00 02 00 62 00 02 00 63 00 04 00 72 00 31 00 04 00 72 00 32 00");
    // Builds the five labels a, b, c, r1 and r2 as fixed cells of the given width.
    auto cells = [](int size) {
        std::string all;
        for (const char* t : {"a", "b", "c", "r1", "r2"}) all += cell(t, size);
        return all;
    };
    // Each layout pairs a date-block form number with its label area: 10-byte cells, 20-byte
    // cells, 16-bit counted bytes, or UTF-16 after 32-bit sizes. A DATE: block with form 0 reads
    // the same cells as the bare 4010 layout, and the version word's letter case is ignored.
    const struct {
        const char* version;
        std::string bytes;
    } cases[] = {
        {"4010", fixed16 + cells(10)},
        {"4020", counted("DATE:") + dateblock(1) + fixed16 + cells(20)},
        {"5000", counted("DATE:") + dateblock(2) + fixed16 +
                     hex("01 00 61 01 00 62 01 00 63 02 00 72 31 02 00 72 32")},
        {"6000", testing::golden6000()},
        {"6404", counted("V6404") + dateblock(3) +
                     hex("07 02 00 03 00 00 00 02 00 00 00 01 54 01 01") + utf16},
        {"4010 form with a DATE: block", counted("DATE:") + dateblock(0) + fixed16 + cells(10)},
        {"lower-case version word", counted("v6404") + dateblock(3) +
                                        hex("07 02 00 03 00 00 00 02 00 00 00 01 54 01 01") +
                                        utf16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        writefile("net.##h", c.bytes);
        header h;
        ASSERT_EQ(h.load("net"), 0);
        expectgolden(h);
    }
    // No load may raise a message box.
    EXPECT_TRUE(testmessages().record.empty());
}

TEST_F(headerfiles, LoadPresetsSizesBeyondNdimToOne) {
    writefile("net.##h", testing::golden6000());
    header h;
    // Every size is set to 7 first, to show that load resets each entry past ndim, up to index
    // 255, to 1. The name passed here already carries the .##h extension.
    h.idim.fill(7);
    ASSERT_EQ(h.load("net.##h"), 0);
    EXPECT_EQ(h.idim[3], 1);
    EXPECT_EQ(h.idim[255], 1);
    EXPECT_EQ(h.smalldim[2], 2);
}

TEST_F(headerfiles, FourDimensional6404LoadsEverySizeAndFlaggedLabels) {
    // The header has cell type 05, four dimensions with 32-bit sizes 2, 1, 2 and 3, title X, then
    // one flag byte per dimension. Dimension 2's flag is 0, so only the seven labels for
    // dimensions 1, 3 and 4 follow.
    const std::string bytes = counted("V6404") + dateblock(3) + hex("05") + u16(4) + i32(2) +
                              i32(1) + i32(2) + i32(3) + counted("X") + hex("01 00 01 01") +
                              utf16label(u"c1") + utf16label(u"c2") + utf16label(u"m1") +
                              utf16label(u"m2") + utf16label(u"x1") + utf16label(u"x2") +
                              utf16label(u"x3");
    writefile("four.##h", bytes);
    header h;
    ASSERT_EQ(h.load("four"), 0);
    EXPECT_EQ(h.ndim, 4);
    EXPECT_EQ(h.indt, smallintdt);
    EXPECT_EQ((std::vector<int32_t>{h.idim[1], h.idim[2], h.idim[3], h.idim[4], h.idim[5]}),
              (std::vector<int32_t>{2, 1, 2, 3, 1}));
    EXPECT_EQ(h.labels[1]->lget(2), "c2");
    EXPECT_FALSE(h.labels[2]->hasval());
    EXPECT_EQ(h.labels[3]->lget(1), "m1");
    EXPECT_EQ(h.labels[4]->n, 3);
    EXPECT_EQ(h.labels[4]->lget(3), "x3");
}

TEST_F(headerfiles, SavedslWritesTheSelectedSizeAndLabels) {
    header h;
    h.ndim = 2;
    h.idim[1] = 1;
    h.idim[2] = 10;
    h.title = "S";
    ASSERT_EQ(h.labels[2]->allocsize(10), 0);
    for (int i = 1; i <= 10; ++i) h.labels[2]->sput(i, "r" + std::to_string(i));
    ASSERT_EQ(h.dsls[2]->allocsize(3), 0);
    h.dsls[2]->iput(1, 2);
    h.dsls[2]->iput(2, 5);
    h.dsls[2]->iput(3, 9);
    // Only rows 2, 5 and 9, listed in dsls[2], are written, so the saved dimension 2 has size 3
    // and just their labels.
    ASSERT_EQ(h.savedsl("sel"), 0);

    header back;
    ASSERT_EQ(back.load("sel"), 0);
    EXPECT_EQ(back.idim[1], 1);
    EXPECT_EQ(back.idim[2], 3);
    EXPECT_FALSE(back.labels[1]->hasval());
    EXPECT_EQ(back.labels[2]->n, 3);
    EXPECT_EQ(back.labels[2]->lget(1), "r2");
    EXPECT_EQ(back.labels[2]->lget(2), "r5");
    EXPECT_EQ(back.labels[2]->lget(3), "r9");
    // The source keeps its own size and labels.
    EXPECT_EQ(h.idim[2], 10);
    EXPECT_EQ(h.labels[2]->n, 10);
}

TEST_F(headerfiles, SaveKeepsTabsInLabels) {
    header h;
    h.ndim = 2;
    h.idim[1] = 1;
    h.idim[2] = 1;
    // A tab inside a label survives save and load unchanged.
    setlabels(*h.labels[1], {"a\tb"});
    ASSERT_EQ(h.save("tab"), 0);
    header back;
    ASSERT_EQ(back.load("tab"), 0);
    EXPECT_EQ(back.labels[1]->lget(1), "a\tb");
}

// ---- Faults in the header's values ------------------------------------------------------------

TEST_F(headerfiles, LoadRejectsBadDimensionsAndCellTypes) {
    // Builds a 6404 header with the given cell type, dimension count and 32-bit sizes, an empty
    // title and one zero label flag per dimension.
    auto v6404 = [](int celltype, int ndim, std::vector<int32_t> dims) {
        std::string b = counted("V6404") + dateblock(3) +
                        std::string(1, static_cast<char>(celltype)) + u16(ndim);
        for (const int32_t d : dims) b += i32(d);
        return b + counted("") + std::string(dims.size(), '\0');
    };
    const struct {
        const char* what;
        std::string bytes;
        int16_t result;
    } cases[] = {
        {"ndim 0", v6404(7, 0, {}), 1},
        {"ndim 300", v6404(7, 300, std::vector<int32_t>(300, 1)), 1},
        {"negative dim", v6404(7, 2, {3, -5}), 1},
        {"negative 16-bit dim",
         counted("DATE:") + dateblock(3) + hex("07 02 00 03 00 FB FF") + counted("") + hex("00 00"),
         1},
        {"cell type 0x63", v6404(0x63, 2, {3, 2}), 1},
        {"V5000 word",
         counted("V5000") + dateblock(2) + hex("07 02 00 03 00 02 00") + counted("") + hex("00 00"),
         1},
        {"labtype 9",
         counted("DATE:") + dateblock(9) + hex("07 02 00 03 00 02 00") + counted("") + hex("00 00"),
         1},
        {"ndim 1", v6404(7, 1, {4}), 0},
    };
    // Each rejected header must make load return 1 and set errorcode to 1; errorcode is cleared
    // first so a stale value cannot pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writefile("bad.##h", c.bytes);
        header h;
        errorcode = 0;
        EXPECT_EQ(h.load("bad"), c.result);
        EXPECT_EQ(errorcode, c.result);
    }
    // ndim 1 is accepted, and dimension 2 then reads as 1.
    header one;
    writefile("bad.##h", v6404(7, 1, {4}));
    ASSERT_EQ(one.load("bad"), 0);
    EXPECT_EQ(one.idim[1], 4);
    EXPECT_EQ(one.idim[2], 1);
}

TEST_F(headerfiles, LoadOfAMissingFileReturnsTheOpenResult) {
    header h;
    // The open result for the missing file, 2, is passed back as load's result.
    EXPECT_EQ(h.load("nothere"), 2);
}

TEST_F(headerfiles, TruncationThrowsAndAHugeLabelCountAllocatesLittle) {
    header h;
    // At both cut points, 20 and 45 bytes, reading runs past the end of the file, which throws
    // ioerror instead of returning a code.
    writefile("cut.##h", testing::golden6000().substr(0, 20));
    EXPECT_THROW(h.load("cut"), ioerror);
    writefile("cut.##h", testing::golden6000().substr(0, 45));
    EXPECT_THROW(h.load("cut"), ioerror);

    // 10^8 flagged row labels in a file holding two: sized by what the file can hold.
    allocationcap = 1 << 16;
    // With the cap set, storage for the declared 10^8 labels is bounded by what the rest of the
    // file can hold. The two labels present are still stored before reading runs out and throws.
    writefile("huge.##h", counted("V6404") + dateblock(3) + hex("07 02 00") + i32(1) +
                              i32(100000000) + counted("") + hex("00 01") + utf16label(u"r1") +
                              utf16label(u"r2"));
    header big;
    EXPECT_THROW(big.load("huge"), ioerror);
    EXPECT_EQ(big.labels[2]->lget(2), "r2");
}

TEST_F(headerfiles, SaveRefusesSizesA16BitLayoutCannotHold) {
    header h;
    h.ndim = 2;
    h.idim[1] = 1;
    h.idim[2] = 40000;
    errorcode = 0;
    // 40000 exceeds 32767, the largest value a signed 16-bit field holds, so save returns 1, sets
    // errorcode and creates no file. 32767 itself is saved, and ndim 0 is refused without a file.
    EXPECT_EQ(h.save("big"), 1);
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(std::filesystem::exists(path("big.##h")));
    h.idim[2] = 32767;
    EXPECT_EQ(h.save("big"), 0);
    h.ndim = 0;
    EXPECT_EQ(h.save("none"), 1);
    EXPECT_FALSE(std::filesystem::exists(path("none.##h")));
}

// ---- Label forms ------------------------------------------------------------------------------

TEST_F(headerfiles, LabelFormsRoundTripWithinTheirLimits) {
    // Each form keeps what its count allows: 9 characters in a 10-byte cell, 19 in a 20-byte cell,
    // 255 for ANSI on the way back, and all 300 in UTF-16. Characters outside Windows-1252, such
    // as Ω or an emoji, come back as "?" except in UTF-16, while ë survives the single-byte forms.
    const std::string long300(300, 'x');
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
    const struct {
        std::string label;
        int labtype;
        std::string expected;
    } cases[] = {
        {long300, lf_cell10, std::string(9, 'x')},
        {long300, lf_cell20, std::string(19, 'x')},
        {long300, lf_ansi, std::string(255, 'x')},
        {long300, lf_utf16, long300},
        {"Zo\xC3\xAB", lf_cell10, "Zo\xC3\xAB"},
        {"Zo\xC3\xAB", lf_ansi, "Zo\xC3\xAB"},
        {"\xCE\xA9", lf_cell20, "?"},
        {"\xCE\xA9", lf_ansi, "?"},
        {"\xCE\xA9", lf_utf16, "\xCE\xA9"},
        {emoji, lf_ansi, "?"},
        {emoji, lf_utf16, emoji},
        {"\xE2\x82\xAC"
         "5",
         lf_ansi,
         "\xE2\x82\xAC"
         "5"},  // the euro sign is byte 0x80
        {"a\tb", lf_utf16, "a\tb"},
        {"", lf_cell10, ""},
        {"", lf_utf16, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected + " in form " + std::to_string(c.labtype));
        EXPECT_EQ(roundtrip(c.label, c.labtype), c.expected);
    }
}

TEST_F(headerfiles, LabelBytesAreExact) {
    // The ANSI label has a 16-bit count of 4, with Ω written as "?". The euro sign takes a single
    // byte in a 20-byte cell, and the emoji after "a" is written as a surrogate pair.
    EXPECT_EQ(labelbytes("ab", lf_cell10), hex("02 61 62 00 00 00 00 00 00 00"));
    EXPECT_EQ(labelbytes("Zo\xC3\xAB\xCE\xA9", lf_ansi), hex("04 00 5A 6F EB 3F"));
    EXPECT_EQ(labelbytes("\xE2\x82\xAC", lf_cell20), hex("01 80") + std::string(18, '\0'));
    EXPECT_EQ(labelbytes("a\xF0\x9F\x98\x80", lf_utf16), hex("06 00 61 00 3D D8 00 DE"));
}

TEST_F(headerfiles, LongLabelsAreCutToTheirCountField) {
    // 70000 characters are cut to 65535, the largest 16-bit count, plus the two count bytes.
    EXPECT_EQ(labelbytes(std::string(70000, 'a'), lf_ansi).size(), 2u + 65535u);
    // 40000 units are cut to 32767, so the byte count 65534 is stored low byte first as FE FF.
    const std::string units = labelbytes(std::string(40000, 'a'), lf_utf16);
    EXPECT_EQ(units.substr(0, 2), hex("FE FF"));
    EXPECT_EQ(units.size(), 2u + 65534u);
    // A pair that would straddle the 32767th unit is dropped whole.
    const std::string straddling =
        labelbytes(std::string(32766, 'a') + "\xF0\x9F\x98\x80", lf_utf16);
    // 32766 units plus a two-unit pair would make 32768, so the pair is dropped and 32766 units,
    // 65532 bytes, remain.
    EXPECT_EQ(straddling.substr(0, 2), hex("FC FF"));
    EXPECT_EQ(straddling.size(), 2u + 65532u);
}

TEST_F(headerfiles, ReadingToleratesOddCountsSurrogatesAndLongCells) {
    // An odd count: one unit decoded, the stray byte consumed, the next label aligned.
    EXPECT_EQ(readlabels(hex("03 00 41 00 42 02 00 43 00"), lf_utf16, 2),
              (std::vector<std::string>{"A", "C"}));
    // Unpaired surrogates, high and low, and a valid pair.
    EXPECT_EQ(readlabels(hex("04 00 00 D8 41 00 02 00 00 DC 04 00 3D D8 00 DE"), lf_utf16, 3),
              (std::vector<std::string>{"\xEF\xBF\xBD"
                                        "A",
                                        "\xEF\xBF\xBD", "\xF0\x9F\x98\x80"}));
    // A length byte above what the cell holds reads the cell's characters.
    std::string over = cell("ABCDEFGHI", 10);
    // The length byte claims 15, but a 10-byte cell holds at most nine characters.
    over[0] = 15;
    EXPECT_EQ(readlabels(over, lf_cell10, 1), (std::vector<std::string>{"ABCDEFGHI"}));
    // 8-bit bytes are Windows-1252, undefined ones kept as their control characters.
    EXPECT_EQ(readlabels(hex("03 00 80 E9 81"), lf_ansi, 1),
              (std::vector<std::string>{"\xE2\x82\xAC\xC3\xA9\xC2\x81"}));
    // Going back, U+0081 returns to byte 81, while U+0080 has no byte of its own, since 0x80 is
    // the euro sign, and becomes "?".
    EXPECT_EQ(utf8towindows1252("\xC2\x81\xC2\x80"), hex("81 3F"));
}

TEST_F(headerfiles, CountedStringsAndLeadingWords) {
    {
        ufile f;
        ASSERT_EQ(f.open("s.bin", 'W'), 0);
        // 300 characters are cut to 255, the most a one-byte count holds. The second call keeps
        // only 3 characters, with ë written as one byte, so four bytes follow the first string.
        writecountedstring(f, std::string(300, 'y'));
        writecountedstring(f,
                           "Zo\xC3\xAB"
                           "abc",
                           3);
    }
    const std::string bytes = readfile(path("s.bin"));
    EXPECT_EQ(bytes.size(), 1u + 255u + 4u);
    EXPECT_EQ(bytes.substr(256), hex("03 5A 6F EB"));
    ufile f;
    ASSERT_EQ(f.open("s.bin", 'R'), 0);
    EXPECT_EQ(readcountedstring(f), std::string(255, 'y'));
    EXPECT_EQ(readcountedstring(f), "Zo\xC3\xAB");

    writefile("w.bin", hex("05 56 36 34 30 34 07 02 00 03 00 02 00 FF FF"));
    ufile w;
    ASSERT_EQ(w.open("w.bin", 'R'), 0);
    // The first word consumes 6 of the 15 bytes: its length byte and five characters.
    EXPECT_EQ(readleadingword(w), "V6404");
    // A header without a leading block: the cell type byte 07 caps at 5 characters.
    EXPECT_EQ(readleadingword(w), hex("02 00 03 00 02"));
    // 6 + 6 bytes consumed leaves 3 of the 15.
    EXPECT_EQ(remainingbytes(w), 3);
}

TEST_F(headerfiles, LabelCountBoundFollowsTheRestOfTheFile) {
    writefile("b.bin", std::string(45, '\0'));
    ufile f;
    ASSERT_EQ(f.open("b.bin", 'R'), 0);
    // Of 45 remaining bytes, 4 ten-byte cells, 2 twenty-byte cells or 22 two-byte counts fit. The
    // ANSI form returns the requested 3, a negative request gives 0, and the unknown form 7 gives
    // 0.
    EXPECT_EQ(labelcountbound(f, lf_cell10, 1000), 4);
    EXPECT_EQ(labelcountbound(f, lf_cell20, 1000), 2);
    EXPECT_EQ(labelcountbound(f, lf_utf16, 1000), 22);
    EXPECT_EQ(labelcountbound(f, lf_ansi, 3), 3);
    EXPECT_EQ(labelcountbound(f, lf_ansi, -3), 0);
    EXPECT_EQ(labelcountbound(f, 7, 3), 0);
}

// ---- Date block and clock ---------------------------------------------------------------------

TEST_F(headerfiles, DateBlockFollowsTheClockInItsFieldOrder) {
    // The golden clock yields two-digit year 24, month 3, day 5, weekday 3, and the requested
    // label form as the last field.
    EXPECT_EQ(currentdrec(3), (drec{24, 3, 5, 3, 3}));
    {
        ufile f;
        ASSERT_EQ(f.open("d.bin", 'W'), 0);
        writedateblock(f, drec{99, 12, 31, 6, 2});
    }
    // Fields are written in the order year, month, day, weekday, label form, each as 16 bits low
    // byte first.
    EXPECT_EQ(readfile(path("d.bin")), hex("63 00 0C 00 1F 00 06 00 02 00"));
    ufile f;
    ASSERT_EQ(f.open("d.bin", 'R'), 0);
    drec back;
    readdateblock(f, back);
    EXPECT_EQ(back, (drec{99, 12, 31, 6, 2}));
}

TEST(headerclock, DayOfWeekCountsFromSunday) {
    const struct {
        clockdate date;
        uint16_t dow;
    } cases[] = {{{2024, 3, 5}, 3}, {{2023, 1, 1}, 1}, {{2000, 1, 1}, 7}, {{2100, 3, 1}, 2}};
    // Weekdays are numbered from Sunday as 1 up to Saturday as 7.
    for (const auto& c : cases) EXPECT_EQ(dayofweek(c.date), c.dow);
    setclockhook([] { return clockdate{2100, 3, 1}; });
    // Through the hook, the year 2100 is stored as 0, its last two digits.
    EXPECT_EQ(currentdrec(1), (drec{0, 3, 1, 2, 1}));
}

TEST(headerclock, ResetBringsBackTheLocalClock) {
    setclockhook([] { return clockdate{1999, 1, 2}; });
    // resetprogramstate removes the hook, so currentdate reads the local clock again instead of
    // the hooked year.
    resetprogramstate();
    const clockdate today = currentdate();
    EXPECT_GE(today.year, 2024);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
}

// ---- Copies -----------------------------------------------------------------------------------

TEST(headercopy, CopyTakesSizesAndLabelledDimensions) {
    header a;
    a.ndim = 3;
    a.idim[1] = 2;
    a.idim[3] = 4;
    a.title = "A";
    a.indt = bytedt;
    setlabels(*a.labels[3], {"m1", "m2", "m3", "m4"});
    header b;
    setlabels(*b.labels[1], {"keep"});
    // copy takes ndim, sizes, title and cell type, but labels only for dimensions labelled in a,
    // so b keeps its own label on dimension 1.
    ASSERT_EQ(b.copy(a), 0);
    EXPECT_EQ(b.ndim, 3);
    EXPECT_EQ(b.idim[3], 4);
    EXPECT_EQ(b.title, "A");
    EXPECT_EQ(b.indt, bytedt);
    EXPECT_EQ(b.labels[3]->lget(4), "m4");
    EXPECT_EQ(b.labels[1]->lget(1), "keep");

    // swapdim exchanges both the sizes and the labels of the two dimensions, so idim[1] receives
    // a's 4.
    b.swapdim(1, 3);
    EXPECT_EQ(b.idim[1], 4);
    EXPECT_EQ(b.labels[1]->lget(2), "m2");
    EXPECT_EQ(b.labels[3]->lget(1), "keep");
}

TEST(datafilecopy, CopyTakesLevelsTypesAndSizes) {
    datafile a;
    a.nl = 2;
    a.indf.dt = bytedt;
    a.outdf.dt = integerdt;
    setlabels(a.ldvn, {"x", "y"});
    a.idim[3] = 2;
    datafile b;
    ASSERT_EQ(b.ldsl.allocsize(2), 0);
    // copy takes levels, data types, level labels and sizes, but leaves the selection empty,
    // dropping the two cells b held.
    ASSERT_EQ(b.copy(a), 0);
    EXPECT_EQ(b.nl, 2);
    EXPECT_EQ(b.indf.dt, bytedt);
    EXPECT_EQ(b.outdf.dt, integerdt);
    EXPECT_EQ(b.ldvn.lget(2), "y");
    EXPECT_FALSE(b.ldsl.hasval());
    EXPECT_EQ(b.idim[3], 2);

    // done clears the level labels; setnl sizes both the level labels and idim[3] to the level
    // count.
    b.done();
    EXPECT_FALSE(b.ldvn.hasval());
    datafile c;
    c.setnl(5);
    EXPECT_EQ(c.nl, 5);
    EXPECT_EQ(c.ldvn.n, 5);
    EXPECT_EQ(c.idim[3], 5);
}

}  // namespace
}  // namespace gravlin
