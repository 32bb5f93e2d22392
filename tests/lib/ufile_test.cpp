/*
 * Tests the binary cell file `ufile`. It covers the name and mode rules of `open` and its error
 * boxes, raw block transfers, and typed reads and writes that convert between the file's cell type
 * `dt` and a memory cell type. It also covers node lists, sets, labels and seeks into matrices.
 * The `Ufile` fixture works in a temporary folder, writes byte-exact fixtures with the
 * little-endian helpers, opens them as `f` with a chosen `dt`, and `saved` collects what a fresh
 * `ufile` writes. Reads advance the position, so `nextbyte` after a read shows how far it went,
 * and `resetufile` returns to the start between reads. The tests also steer and check the shared
 * globals `errorcode` and `allocationcap` and the scripted message service that records each box a
 * call shows.
 */
#include "lib/ufile.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::testmessages;
using bytes = std::vector<uint8_t>;

// Fixtures are built byte by byte, little-endian, never through the writer under test.
bytes le(uint64_t v, int width) {
    bytes b;
    // Low-order byte first: `le(0x1234, 2)` gives {0x34, 0x12}.
    for (int i = 0; i < width; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return b;
}
bytes i16(int16_t v) {
    // The cast to unsigned keeps the two's-complement bits: `i16(-3)` is 0xFFFD, written {0xFD,
    // 0xFF}.
    return le(static_cast<uint16_t>(v), 2);
}
bytes i32(int32_t v) {
    return le(static_cast<uint32_t>(v), 4);
}
bytes f32(float v) {
    // `bit_cast` writes the float's IEEE bit pattern rather than a converted integer.
    return le(std::bit_cast<uint32_t>(v), 4);
}
bytes cat(std::initializer_list<bytes> parts) {
    bytes all;
    for (const bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
bytes zeros(size_t n) {
    return bytes(n, 0);
}
bytes label(const std::string& text) {
    // A label cell is 256 bytes: a length byte, the text, then zeros, so `label("abc")` starts {3,
    // 'a', 'b', 'c', 0}.
    bytes cell(256, 0);
    cell[0] = static_cast<uint8_t>(text.size());
    std::memcpy(cell.data() + 1, text.data(), text.size());
    return cell;
}

// x87 extended cells of decimal values: numpy's longdouble(value).tobytes()[:10], computed once.
struct extendedgolden {
    long double value;
    std::array<uint8_t, 10> cell;
};
const extendedgolden goldens[] = {
    {1.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xff, 0x3f}},
    {-2.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0xc0}},
    {-2.5L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa0, 0x00, 0xc0}},
    {0.1L, {0xcd, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xfb, 0x3f}},
    {1e38L, {0xf4, 0x88, 0x0d, 0xb5, 0x50, 0x99, 0x76, 0x96, 0x7d, 0x40}},
    {300.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x96, 0x07, 0x40}},
    {0.3L, {0x9a, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0xfd, 0x3f}},
    {-5.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa0, 0x01, 0xc0}},
    {32767.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xfe, 0xff, 0x0d, 0x40}},
    {32767.5L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x0d, 0x40}},
    {-32768.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x0e, 0xc0}},
    {-32769.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x80, 0x0e, 0xc0}},
    {255.4L, {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xff, 0x06, 0x40}},
    {255.6L, {0x9a, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0xff, 0x06, 0x40}},
    {1e37L, {0x20, 0xdb, 0x48, 0xbb, 0x1a, 0xc2, 0xbd, 0xf0, 0x79, 0x40}},
    {2.5L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa0, 0x00, 0x40}},
    {-40000.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x9c, 0x0e, 0xc0}},
    {70000.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xb8, 0x88, 0x0f, 0x40}},
};
// The Single 0.1 widened: longdouble(float32(0.1)).
const bytes singlepointonewidened = {0x00, 0x00, 0x00, 0x00, 0x00, 0xcd, 0xcc, 0xcc, 0xfb, 0x3f};

bytes ext(long double v) {
    // Values must match a golden entry exactly; a missing one fails the test and yields ten zeros,
    // so the fixture keeps its size.
    for (const extendedgolden& g : goldens)
        if (g.value == v) return bytes(g.cell.begin(), g.cell.end());
    ADD_FAILURE() << "no golden cell for " << static_cast<double>(v);
    return zeros(10);
}

class Ufile : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.path(name); }
    void writefile(const std::string& name, const bytes& content) const {
        folder.write(name, std::string(content.begin(), content.end()));
    }
    bytes readfile(const std::string& name) const {
        const std::string content = testing::readbytes(path(name));
        return bytes(content.begin(), content.end());
    }
    // Opens content as a cell file of type ft for reading.
    void openfixture(const bytes& content, datatype ft) {
        writefile("cells.dat", content);
        ASSERT_EQ(f.open(path("cells.dat"), 'I'), 0);
        // The file type is set after opening because the raw fixture bytes carry no type of their
        // own.
        f.dt = ft;
    }
    // The bytes that one savetyped call leaves in a new file of type ft.
    bytes saved(datatype ft, const void* x, datatype m, int32_t n) {
        ufile out;
        EXPECT_EQ(out.open(path("out.dat"), 'W'), 0);
        out.dt = ft;
        out.savetyped(x, m, n);
        out.closeufile();
        return readfile("out.dat");
    }
    // The byte that follows the current position (shows how far a read advanced).
    uint8_t nextbyte() {
        uint8_t b = 0;
        // `loadblock` moves raw bytes whatever `dt` is, so it shows the next byte unconverted.
        f.loadblock(&b, 1);
        return b;
    }

    testing::tempfolder folder;
    // Kept as a string so that a test can find where the folder part of a path ends.
    const std::string dir = folder.dir().string();
    // Declared after the folder, so that the file is closed before the folder goes.
    ufile f;
};

// ---- Opening: name rule, modes, results ---------------------------------------------------------

TEST_F(Ufile, NameWithoutDotGetsTheDataExtensionInTheFileNameOnly) {
    // The folder name has a dot, showing that only the file name's own dot counts: `a.b/net` still
    // gets `.##d`.
    fs::create_directory(path("a.b"));
    struct namecase {
        std::string given, created;
    } cases[] = {{"net", "net.##d"}, {"net.dat", "net.dat"}, {"a.b/net", "a.b/net.##d"}};
    for (const namecase& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(f.open(path(c.given), 'O'), 0);
        EXPECT_TRUE(f.isopen);
        EXPECT_EQ(errorcode, 0);
        EXPECT_TRUE(fs::exists(path(c.created)));
        f.closeufile();
        EXPECT_FALSE(f.isopen);
    }
    // A name that already has a dot gets no second extension.
    EXPECT_FALSE(fs::exists(path("net.dat.##d")));
}

TEST_F(Ufile, EmptyNameOpensScratchFileInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    // The empty name opens `SCRATCH.##D` relative to the current folder, so the test moves into
    // the temporary folder and moves back at the end.
    fs::current_path(dir);
    errorcode = 0;
    // No scratch file exists yet, so the first open fails and the box names the upper-case scratch
    // name.
    EXPECT_EQ(f.open("", 'I'), ioresultfilenotfound);
    EXPECT_EQ(errorcode, ioresultfilenotfound);
    EXPECT_FALSE(f.isopen);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR: Unable to open file SCRATCH.##D for INPUT."});
    writefile("SCRATCH.##D", {7});
    EXPECT_EQ(f.open("", 'I'), 0);
    EXPECT_EQ(nextbyte(), 7);
    f.closeufile();
    fs::current_path(before);
}

TEST_F(Ufile, EveryOutputLetterTruncatesInEitherCase) {
    // Letters a, o and w open for output in either case, and each empties the three-byte file.
    for (char mode : {'a', 'A', 'o', 'O', 'w', 'W'}) {
        SCOPED_TRACE(mode);
        writefile("old.dat", {1, 2, 3});
        ASSERT_EQ(f.open(path("old.dat"), mode), 0);
        f.closeufile();
        EXPECT_EQ(fs::file_size(path("old.dat")), 0u);
    }
}

TEST_F(Ufile, InputLettersOpenReadOnlyWithoutTruncating) {
    for (char mode : {'i', 'I', 'r', 'R'}) {
        SCOPED_TRACE(mode);
        writefile("in.dat", {9, 8});
        ASSERT_EQ(f.open(path("in.dat"), mode), 0);
        EXPECT_EQ(nextbyte(), 9);
        const uint8_t b = 1;
        // A file opened for input refuses writes with an `ioerror`; the size check below shows
        // nothing was written.
        EXPECT_THROW(f.saveblock(&b, 1), ioerror);
        f.closeufile();
        EXPECT_EQ(fs::file_size(path("in.dat")), 2u);
    }
}

TEST_F(Ufile, InputFallsBackToANameDifferingInLetterCase) {
    // The file exists only in upper case; `net` first gets its extension and is then matched
    // ignoring letter case.
    writefile("NET.##D", {42});
    ASSERT_EQ(f.open(path("net"), 'I'), 0);
    EXPECT_EQ(nextbyte(), 42);
    f.closeufile();
    // The character just after the folder, the separator, becomes a backslash, and the mixed-case
    // name still finds the file.
    ASSERT_EQ(f.open(path("Net.##d").replace(dir.size(), 1, "\\"), 'R'), 0);
    EXPECT_EQ(nextbyte(), 42);
}

TEST_F(Ufile, FailedOpenShowsTheBoxAndReturnsTheResult) {
    fs::create_directory(path("folder.d"));
    struct failcase {
        std::string name;
        char mode;
        int32_t result;
        std::string direction;
    } cases[] = {
        {path("missing.dat"), 'I', ioresultfilenotfound, "INPUT"},
        {path("nofolder/x.dat"), 'I', ioresultpathnotfound, "INPUT"},
        {path("nofolder/x.dat"), 'W', ioresultpathnotfound, "OUTPUT"},
        {path("folder.d"), 'I', ioresultaccessdenied, "INPUT"},
        {path("folder.d"), 'A', ioresultaccessdenied, "OUTPUT"},
        {path("any.dat"), 'X', 1, "INPUT"},
    };
    // Each failure must give the same result through the return value and `errorcode`, leave the
    // file closed, and show exactly one error box with an OK button.
    for (const failcase& c : cases) {
        SCOPED_TRACE(c.name + " " + c.mode);
        testmessages().clear();
        errorcode = 0;
        EXPECT_EQ(f.open(c.name, c.mode), c.result);
        EXPECT_EQ(errorcode, c.result);
        EXPECT_FALSE(f.isopen);
        ASSERT_EQ(testmessages().record.size(), 1u);
        EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
        EXPECT_EQ(testmessages().record[0].buttons, boxbuttons::ok);
        EXPECT_EQ(testmessages().record[0].text,
                  "ERROR: Unable to open file " + c.name + " for " + c.direction + ".");
    }
    // The unknown mode letter fails before anything is created.
    EXPECT_FALSE(fs::exists(path("any.dat")));
}

TEST_F(Ufile, SecondOpenClosesTheFirstFile) {
    writefile("one.dat", {1});
    writefile("two.dat", {2});
    ASSERT_EQ(f.open(path("one.dat"), 'I'), 0);
    ASSERT_EQ(f.open(path("two.dat"), 'I'), 0);
    EXPECT_TRUE(f.isopen);
    EXPECT_EQ(nextbyte(), 2);
    // The failed third open also closes the second file, so the read below throws.
    EXPECT_NE(f.open(path("three.dat"), 'I'), 0);
    EXPECT_FALSE(f.isopen);
    EXPECT_THROW(nextbyte(), ioerror);
}

// A service whose box fails, as a platform call failing inside open would.
class failingboxes : public messageservice {
public:
    boxresult box(boxkind, const std::string&, boxbuttons) override {
        throw std::runtime_error("no display");
    }
    std::optional<std::string> askstring(const std::string&) override { return std::nullopt; }
    std::optional<std::string> inputquery(const std::string&, const std::string&,
                                          const std::string&) override {
        return std::nullopt;
    }
    void progress(const std::string&) override {}
    void processevents() override {}
};

TEST_F(Ufile, ExceptionDuringOpenBecomesTheOpenFailure) {
    failingboxes boxes;
    scopedmessageservice guard(&boxes);
    try {
        f.open(path("missing"), 'I');
        FAIL() << "no exception";
    } catch (const ioerror& e) {
        EXPECT_EQ(e.result(), ioresultfilenotfound);
        EXPECT_EQ(std::string(e.what()), "Unable to open file " + path("missing.##d") + ": code 2");
    }
    EXPECT_FALSE(f.isopen);
}

// ---- Raw blocks and I/O failures ----------------------------------------------------------------

TEST_F(Ufile, BlocksMoveRawBytesAndReadingPastTheEndThrows) {
    ASSERT_EQ(f.open(path("raw.dat"), 'W'), 0);
    const uint8_t out[5] = {1, 2, 3, 4, 5};
    f.saveblock(out, 5);
    f.closeufile();
    EXPECT_EQ(readfile("raw.dat"), bytes({1, 2, 3, 4, 5}));

    ASSERT_EQ(f.open(path("raw.dat"), 'I'), 0);
    uint8_t in[4] = {};
    f.loadblock(in, 4);
    EXPECT_EQ(bytes(in, in + 4), bytes({1, 2, 3, 4}));
    try {
        // Only the fifth byte is left, so asking for two throws with the read-past-end result.
        f.loadblock(in, 2);
        FAIL() << "no exception";
    } catch (const ioerror& e) {
        EXPECT_EQ(e.result(), ioresultreadpastend);
        EXPECT_STREQ(e.what(), "I/O error 100");
    }
}

TEST_F(Ufile, ClosedFileRefusesTransfersAndClosesSilently) {
    uint8_t b = 0;
    try {
        f.loadblock(&b, 1);
        FAIL() << "no exception";
    } catch (const ioerror& e) {
        EXPECT_EQ(e.result(), ioresultnotopen);
    }
    EXPECT_THROW(f.seekmatrix(1, 1, 1), ioerror);
    // Closing and `done` on a file that is not open do nothing and show no box.
    f.closeufile();
    f.done();
    EXPECT_FALSE(f.isopen);
    EXPECT_TRUE(testmessages().record.empty());
}

TEST_F(Ufile, FullDeviceFailsAtTheWriteItself) {
    // On Linux `/dev/full` opens normally but every write to it fails for lack of space.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The name needs a dot of its own, or the data extension would be appended.
    fs::create_symlink("/dev/full", path("full.dat"));
    ASSERT_EQ(f.open(path("full.dat"), 'W'), 0);
    const int32_t cells[3] = {1, 2, 3};
    f.dt = integerdt;
    try {
        // The open succeeded, so the failure has to come from the write inside `savetyped`.
        f.savetyped(cells, integerdt, 3);
        FAIL() << "no exception";
    } catch (const ioerror& e) {
        EXPECT_EQ(e.result(), ioresultwritefailed);
    }
}

TEST_F(Ufile, ResetReopensTheAssignedFileForReadingFromItsStart) {
    try {
        // No file was ever assigned, so reset has nothing to reopen.
        f.resetufile();
        FAIL() << "no exception";
    } catch (const ioerror& e) {
        EXPECT_EQ(e.result(), ioresultnotassigned);
    }
    ASSERT_EQ(f.open(path("reset"), 'W'), 0);
    const uint8_t out[3] = {4, 5, 6};
    f.saveblock(out, 3);
    // Reset after writing reopens the same file for input at its start, so the three bytes are
    // readable and a further write throws.
    f.resetufile();
    EXPECT_EQ(nextbyte(), 4);
    EXPECT_THROW(f.saveblock(out, 1), ioerror);
    EXPECT_TRUE(f.isopen);
    fs::remove(path("reset.##d"));
    f.closeufile();
    // After closing, and with the file removed, reset throws again.
    EXPECT_THROW(f.resetufile(), ioerror);
}

TEST_F(Ufile, SavingWithoutAnyDatatypeWritesNothingAndThrows) {
    ASSERT_EQ(f.open(path("none.dat"), 'W'), 0);
    const int32_t cell = 5;
    ::testing::internal::CaptureStderr();
    try {
        // Neither the memory type nor the file type names a datatype, so the call prints to
        // stderr, throws `ioresultnotforoutput` and writes nothing.
        f.savetyped(&cell, nodt, 1);
        FAIL() << "no exception";
    } catch (const ioerror& e) {
        EXPECT_EQ(e.result(), ioresultnotforoutput);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error: no datatype specified\n");
    f.closeufile();
    EXPECT_EQ(fs::file_size(path("none.dat")), 0u);
}

// ---- Reading: file cells into every target
// --------------------------------------------------------

// One float file cell read into a whole-number or Boolean target.
struct floatread {
    datatype ft;  // singledt or extendeddt
    long double v;
    datatype m;
    // Held as int64_t so that every target width, signed or unsigned, fits.
    int64_t expected;
};

// A stable name for each case; the default printer shows the struct's bytes, padding included,
// so the test names would change from one build to the next.
void PrintTo(const floatread& c, std::ostream* os) {
    *os << (c.ft == singledt ? "single " : "extended ") << FloatToStr(c.v) << " as type "
        << intstr(c.m, 0);
}

class UfileFloatCells : public Ufile, public ::testing::WithParamInterface<floatread> {};

TEST_P(UfileFloatCells, FollowTheWholeNumberRule) {
    const floatread& c = GetParam();
    // Single fixtures narrow the value to float; Extended fixtures come from the golden table.
    const bytes cell = c.ft == singledt ? f32(static_cast<float>(c.v)) : ext(c.v);
    // The trailing 0xAB after the one cell shows the read took exactly one cell.
    openfixture(cat({cell, {0xAB}}), c.ft);
    // Raised beforehand, so a successful read must clear it.
    errorcode = 1;
    uint8_t buffer[8];
    // The 0x5A fill shows any byte written beyond the one target cell.
    std::memset(buffer, 0x5A, sizeof buffer);
    f.loadtyped(buffer, c.m, 1);
    EXPECT_EQ(errorcode, 0);
    int64_t got = 0;
    // The target is decoded by its width: one byte for byte and Boolean, two unsigned for word,
    // two signed for smallint, four signed otherwise.
    switch (c.m) {
        case bytedt:
            got = buffer[0];
            break;
        case booleandt:
            got = buffer[0];
            break;
        case worddt: {
            uint16_t v;
            std::memcpy(&v, buffer, 2);
            got = v;
            break;
        }
        case smallintdt: {
            int16_t v;
            std::memcpy(&v, buffer, 2);
            got = v;
            break;
        }
        default: {
            int32_t v;
            std::memcpy(&v, buffer, 4);
            got = v;
            break;
        }
    }
    EXPECT_EQ(got, c.expected);
    // `memorycellsize(c.m)` indexes the first byte after the target cell.
    EXPECT_EQ(buffer[memorycellsize(c.m)], 0x5A);  // nothing beyond the one cell
    EXPECT_EQ(nextbyte(), 0xAB);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, UfileFloatCells,
    ::testing::Values(
        // upper limits differ between Single and Extended cells
        floatread{singledt, 300, bytedt, 254}, floatread{extendeddt, 300, bytedt, 255},
        floatread{singledt, 255.6f, bytedt, 254}, floatread{extendeddt, 255.6L, bytedt, 255},
        floatread{singledt, 70000, worddt, 65534}, floatread{extendeddt, 70000, worddt, 65534},
        floatread{singledt, 32767, smallintdt, 32766},
        floatread{extendeddt, 32767, smallintdt, 32767},
        floatread{extendeddt, 32767.5L, smallintdt, 32766},
        floatread{singledt, 3e9f, integerdt, 2147483646},
        // lower limits
        floatread{singledt, -40000, smallintdt, -32767},
        floatread{extendeddt, -40000, smallintdt, -32767},
        floatread{singledt, -32768, smallintdt, -32767},
        floatread{extendeddt, -32768, smallintdt, 0},
        floatread{extendeddt, -32769, smallintdt, -32767},
        floatread{singledt, -3e9f, integerdt, -2147483647}, floatread{singledt, -1, worddt, 0},
        floatread{singledt, -1, bytedt, 0},
        // missing values read as 0 everywhere
        floatread{singledt, 1e38f, bytedt, 0}, floatread{singledt, 1e38f, worddt, 0},
        floatread{singledt, 1e38f, smallintdt, 0}, floatread{singledt, 1e38f, integerdt, 0},
        floatread{extendeddt, 1e38L, bytedt, 0}, floatread{extendeddt, 1e38L, integerdt, 0},
        // small positives read as 1, other negatives as 0, halves round to even
        floatread{singledt, 0.3f, bytedt, 1}, floatread{extendeddt, 0.3L, integerdt, 1},
        floatread{singledt, 0.5f, smallintdt, 1}, floatread{singledt, 1e-8f, integerdt, 0},
        floatread{singledt, -5, smallintdt, 0}, floatread{singledt, -5, integerdt, 0},
        floatread{extendeddt, -5, integerdt, 0}, floatread{extendeddt, 2.5L, integerdt, 2},
        floatread{singledt, 3.5f, bytedt, 4}, floatread{extendeddt, 255.4L, bytedt, 255},
        floatread{singledt, 254.5f, bytedt, 254},
        // Boolean: 0 < v <= 1e37
        floatread{singledt, 1e37f, booleandt, 1}, floatread{singledt, 1e38f, booleandt, 0},
        floatread{extendeddt, 1e37L, booleandt, 1}, floatread{singledt, 0.3f, booleandt, 1},
        floatread{extendeddt, -5, booleandt, 0}, floatread{extendeddt, 0.1L, booleandt, 1}));

template <class T>
std::vector<T> cellsof(const void* x, size_t n) {
    // Cells are copied out with `memcpy` rather than read through a cast pointer, which keeps the
    // typed access well defined.
    std::vector<T> v(n);
    std::memcpy(v.data(), x, n * sizeof(T));
    return v;
}

TEST_F(Ufile, WholeNumberCellsConvertByTheirSign) {
    // byte cells are unsigned and count as present when non-zero
    openfixture({0, 7, 255}, bytedt);
    int16_t small[3];
    // Byte cells 0, 7 and 255 keep their values in signed 16-bit targets.
    f.loadtyped(small, smallintdt, 3);
    EXPECT_EQ(cellsof<int16_t>(small, 3), (std::vector<int16_t>{0, 7, 255}));
    f.resetufile();
    uint8_t flags[3];
    f.loadtyped(flags, booleandt, 3);
    EXPECT_EQ(bytes(flags, flags + 3), bytes({0, 1, 1}));
    f.resetufile();
    long double wide[3];
    f.loadtyped(wide, extendeddt, 3);
    EXPECT_EQ(wide[2], 255.0L);

    // smallint and integer cells are signed and count as present when positive
    openfixture(cat({i16(-3), i16(300)}), smallintdt);
    uint8_t low[2];
    // Signed cells wrap to the byte: -3 is 0xFFFD, low byte 253, and 300 - 256 = 44.
    f.loadtyped(low, bytedt, 2);
    EXPECT_EQ(bytes(low, low + 2), bytes({253, 44}));
    f.resetufile();
    uint16_t word[2];
    // -3 becomes 65533 in an unsigned 16-bit target.
    f.loadtyped(word, worddt, 2);
    EXPECT_EQ(cellsof<uint16_t>(word, 2), (std::vector<uint16_t>{65533, 300}));
    f.resetufile();
    f.loadtyped(flags, booleandt, 2);
    EXPECT_EQ(bytes(flags, flags + 2), bytes({0, 1}));
    f.resetufile();
    int32_t whole[2];
    f.loadtyped(whole, integerdt, 2);
    EXPECT_EQ(cellsof<int32_t>(whole, 2), (std::vector<int32_t>{-3, 300}));

    // 70000 is 65536 + 4464, so 16-bit targets get 4464 and a byte gets its low byte 0x70 = 112;
    // 16777217 is 2^24 + 1, which a Single cannot hold, so it reads as 16777216.
    openfixture(cat({i32(70000), i32(16777217), i32(-1)}), integerdt);
    f.loadtyped(word, worddt, 2);
    EXPECT_EQ(word[0], 4464);
    f.resetufile();
    f.loadtyped(small, smallintdt, 1);
    EXPECT_EQ(small[0], 4464);
    f.resetufile();
    f.loadtyped(low, bytedt, 1);
    EXPECT_EQ(low[0], 112);
    f.resetufile();
    float single[3];
    f.loadtyped(single, singledt, 3);
    EXPECT_EQ(cellsof<float>(single, 3), (std::vector<float>{70000.0f, 16777216.0f, -1.0f}));
    f.resetufile();
    std::memset(single, 0, sizeof single);
    f.loadtyped(single, doubledt, 3);  // doubledt means Single cells in memory
    EXPECT_EQ(cellsof<float>(single, 3), (std::vector<float>{70000.0f, 16777216.0f, -1.0f}));
    f.resetufile();
    f.loadtyped(flags, booleandt, 3);
    // -1 is not positive, so it reads as false.
    EXPECT_EQ(bytes(flags, flags + 3), bytes({1, 1, 0}));
}

TEST_F(Ufile, BooleanCellsKeepTheStoredByteExceptAsBooleans) {
    openfixture({0, 2, 255, 0xAB}, booleandt);
    uint8_t flags[3];
    f.loadtyped(flags, booleandt, 3);
    EXPECT_EQ(bytes(flags, flags + 3), bytes({0, 1, 1}));
    f.resetufile();
    int32_t whole[3];
    f.loadtyped(whole, integerdt, 3);
    // As whole numbers the stored bytes 2 and 255 come back unchanged; only Boolean targets fold
    // them to 1.
    EXPECT_EQ(cellsof<int32_t>(whole, 3), (std::vector<int32_t>{0, 2, 255}));
    f.resetufile();
    long double wide[3];
    f.loadtyped(wide, extendeddt, 3);
    EXPECT_EQ(wide[1], 2.0L);
    // byte is no target of Boolean cells: nothing stored, the block still passed
    f.resetufile();
    uint8_t target[3] = {9, 9, 9};
    // `errorcode` becomes 1 and the target keeps its 9s, yet the three cells are consumed, as the
    // next byte 0xAB shows.
    f.loadtyped(target, bytedt, 3);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(bytes(target, target + 3), bytes({9, 9, 9}));
    EXPECT_EQ(nextbyte(), 0xAB);
}

TEST_F(Ufile, FloatCellsIntoFloatTargets) {
    openfixture(cat({ext(0.1L), ext(-2.5L), ext(1e38L)}), extendeddt);
    float single[3];
    f.loadtyped(single, singledt, 3);
    EXPECT_EQ(cellsof<float>(single, 3), (std::vector<float>{0.1f, -2.5f, 1e38f}));
    f.resetufile();
    long double wide[3];
    f.loadtyped(wide, extendeddt, 3);
    EXPECT_EQ(wide[0], 0.1L);
    EXPECT_EQ(wide[1], -2.5L);
    EXPECT_EQ(wide[2], 1e38L);
    f.resetufile();
    uint8_t set[32];
    // A set target is 32 bytes and cell k is bit k, so cell 1 is bit 1 of byte 0, value 0x02.
    f.loadtyped(set, setdt, 3);
    EXPECT_EQ(set[0], 0x02);  // cell 1 only: -2.5 is not positive, 1e38 is missing

    openfixture(cat({f32(0.1f), f32(1e38f)}), singledt);
    f.loadtyped(wide, extendeddt, 2);
    // A Single 0.1 widens to the float's own value, not to 0.1L.
    EXPECT_EQ(wide[0], static_cast<long double>(0.1f));
    EXPECT_EQ(wide[1], static_cast<long double>(1e38f));
    f.resetufile();
    f.loadtyped(single, doubledt, 2);
    EXPECT_EQ(single[0], 0.1f);
}

TEST_F(Ufile, SetBlockIsOneBlockWhateverTheCount) {
    bytes block = zeros(32);
    // 0x0B is bits 0, 1 and 3; member 0 has no cell, so cells 1 and 3 (indices 0 and 2) read 1 and
    // cell 2 reads 0.
    block[0] = 0x0B;   // members 0, 1, 3 (member 0 is no cell)
    block[31] = 0x80;  // member 255
    openfixture(cat({block, {0xAB}}), setdt);
    std::vector<int32_t> cells(300, 7);
    f.loadtyped(cells.data(), integerdt, 300);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(cells[0], 1);
    EXPECT_EQ(cells[1], 0);
    EXPECT_EQ(cells[2], 1);
    EXPECT_EQ(cells[254], 1);
    // The set has members up to 255 only, so cells 256 to 300 are cleared to 0.
    for (int k = 255; k < 300; ++k) EXPECT_EQ(cells[k], 0) << "cell " << k + 1;
    EXPECT_EQ(nextbyte(), 0xAB);

    f.resetufile();
    float single[1];
    f.loadtyped(single, singledt, 1);
    EXPECT_EQ(single[0], 1.0f);
    EXPECT_EQ(nextbyte(), 0xAB);  // one cell asked, the whole block read

    f.resetufile();
    uint8_t copy[32];
    f.loadtyped(copy, setdt, 1);
    // Set into set copies the 32-byte block unchanged.
    EXPECT_EQ(bytes(copy, copy + 32), block);

    f.resetufile();
    uint8_t target[2] = {9, 9};
    // A byte target is not handled for a set file: the flag is raised and the target keeps its 9s.
    f.loadtyped(target, bytedt, 2);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(bytes(target, target + 2), bytes({9, 9}));
}

TEST_F(Ufile, UnhandledTargetLeavesCellsAndPassesTheBlock) {
    openfixture(cat({f32(1), f32(2), {0xAB}}), singledt);
    errorcode = 0;
    uint8_t target[512];
    std::memset(target, 9, sizeof target);
    // A label target of Single cells is unhandled: the flag is raised, the target stays as filled,
    // and both cells are still consumed, all without a box.
    f.loadtyped(target, labeldt, 2);
    EXPECT_EQ(errorcode, 1);
    for (uint8_t b : target) ASSERT_EQ(b, 9);
    EXPECT_EQ(nextbyte(), 0xAB);
    EXPECT_TRUE(testmessages().record.empty());
}

TEST_F(Ufile, LabelAndUnknownFileTypesAreIllegal) {
    // Label, word and double are file types that `loadtyped` refuses with an "Illegal datatype"
    // box.
    for (datatype ft : {labeldt, worddt, doubledt}) {
        SCOPED_TRACE(static_cast<int>(ft));
        testmessages().clear();
        openfixture(cat({label("abc"), label("de")}), ft);
        uint8_t cells[512] = {};
        f.loadtyped(cells, labeldt, 2);
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Illegal datatype"});
        EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
        // The next byte is 3, the length byte of the first label "abc", so the refusal consumed
        // nothing.
        EXPECT_EQ(nextbyte(), 3);  // nothing was read
    }
}

TEST_F(Ufile, LabelReaderCopiesLabelCells) {
    openfixture(cat({label("abc"), label("de")}), labeldt);
    uint8_t cells[512];
    // `loadlabel` copies 256-byte cells verbatim.
    f.loadlabel(cells, labeldt, 2);
    EXPECT_EQ(bytes(cells, cells + 512), cat({label("abc"), label("de")}));
}

TEST_F(Ufile, ScratchThatCannotBeHadReadsNothing) {
    openfixture(cat({i32(1), i32(2)}), integerdt);
    // A four-byte cap refuses the working buffer, so nothing is read and the first raw cell is
    // still next.
    allocationcap = 4;
    float single[2] = {9, 9};
    f.loadtyped(single, singledt, 2);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(single[0], 9.0f);
    uint8_t first[4];
    f.loadblock(first, 4);
    EXPECT_EQ(bytes(first, first + 4), i32(1));
}

// ---- Node lists
// -----------------------------------------------------------------------------------

TEST_F(Ufile, NodeListSetsListedCellsWithinRange) {
    // Count 2, then positions 3 and 500: position 3 sets cell 3, position 500 lies beyond the four
    // targets and is dropped, and every other target is cleared from 9 to 0.
    openfixture(cat({i32(2), i32(3), i32(500), {0xAB}}), nodelistdt);
    int32_t whole[4] = {9, 9, 9, 9};
    errorcode = 1;
    f.loadtyped(whole, integerdt, 4);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(cellsof<int32_t>(whole, 4), (std::vector<int32_t>{0, 0, 1, 0}));
    EXPECT_EQ(nextbyte(), 0xAB);

    f.resetufile();
    long double wide[4] = {9, 9, 9, 9};
    f.loadtyped(wide, extendeddt, 4);
    EXPECT_EQ(wide[2], 1.0L);
    EXPECT_EQ(wide[0], 0.0L);
    f.resetufile();
    uint8_t flags[4] = {9, 9, 9, 9};
    f.loadtyped(flags, booleandt, 4);
    EXPECT_EQ(bytes(flags, flags + 4), bytes({0, 0, 1, 0}));
}

TEST_F(Ufile, NodeListCountAboveTheCellsIsReadInPiecesAndFiltered) {
    // Count 6, then 2, 9, 1, 2, 0 and -4. With two targets only positions 1 and 2 apply. 9, 0 and
    // -4 are out of range, and the repeated 2 changes nothing.
    openfixture(cat({i32(6), i32(2), i32(9), i32(1), i32(2), i32(0), i32(-4), {0xAB}}), nodelistdt);
    allocationcap = 8;  // room for two positions at a time, no more
    float single[2] = {9, 9};
    f.loadtyped(single, singledt, 2);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(cellsof<float>(single, 2), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(nextbyte(), 0xAB);
}

TEST_F(Ufile, NegativeNodeListCountFailsWithAClearedTarget) {
    // A count of -1 is refused: `errorcode` becomes 1 and every target is cleared to 0.
    openfixture(cat({i32(-1), i32(1)}), nodelistdt);
    int16_t small[3] = {9, 9, 9};
    f.loadtyped(small, smallintdt, 3);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(cellsof<int16_t>(small, 3), (std::vector<int16_t>{0, 0, 0}));
}

TEST_F(Ufile, NodeListCountPastTheEndThrowsWithoutALargeAllocation) {
    // The count promises a billion positions but only two follow; under the 64-byte cap the list
    // is read piece by piece until it runs past the end.
    openfixture(cat({i32(1000000000), i32(1), i32(2)}), nodelistdt);
    allocationcap = 64;
    int32_t whole[4];
    try {
        f.loadtyped(whole, integerdt, 4);
        FAIL() << "no exception";
    } catch (const ioerror& e) {
        EXPECT_EQ(e.result(), ioresultreadpastend);
    }
}

TEST_F(Ufile, NodeListIntoASetIsUnhandledButConsumed) {
    // A set target is unhandled for node lists, yet the count and position are consumed, since
    // 0xAB comes next.
    openfixture(cat({i32(1), i32(1), {0xAB}}), nodelistdt);
    uint8_t set[32];
    std::memset(set, 9, sizeof set);
    f.loadtyped(set, setdt, 4);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(set[0], 9);
    EXPECT_EQ(nextbyte(), 0xAB);
}

// ---- Writing: memory cells into every file type
// ---------------------------------------------------

TEST_F(Ufile, SingleCellsIntoWholeNumberFiles) {
    const float single[] = {70000.0f, 1e38f, 2.5f, -1.0f, 300.0f, -1e30f};
    // Traced: 70000 is out of 16-bit range, giving 0; 1e38 is missing, giving 0; 2.5 rounds to
    // even, giving 2; -1 stays -1.
    EXPECT_EQ(saved(smallintdt, single, singledt, 4), cat({i16(0), i16(0), i16(2), i16(-1)}));
    // From the second cell on: 1e38 gives 0, 2.5 gives 2, -1 wraps to 255, and 300 and -1e30 lie
    // out of range, giving 0.
    EXPECT_EQ(saved(bytedt, single + 1, singledt, 5), bytes({0, 2, 255, 0, 0}));
    EXPECT_EQ(saved(integerdt, single, singledt, 4), cat({i32(70000), i32(0), i32(2), i32(-1)}));
    const float extremes[] = {-3e9f, 2147483648.0f, -2147483648.0f, 3.5f};
    // Read as Singles, -3e9 clamps to -2147483647, 2^31 gives 0, -2^31 is kept exactly, and 3.5
    // rounds to 4.
    EXPECT_EQ(saved(integerdt, extremes, doubledt, 4),
              cat({i32(-2147483647), i32(0), i32(-2147483647 - 1), i32(4)}));
}

TEST_F(Ufile, WholeNumbersWrapToTheFileWidth) {
    const int32_t whole[] = {70000, -1, 300};
    // Whole numbers keep only the file width's low bits: 70000 gives 4464 in 16 bits, 300 gives 44
    // and -1 gives 255 in a byte.
    EXPECT_EQ(saved(smallintdt, whole, integerdt, 3), cat({i16(4464), i16(-1), i16(300)}));
    EXPECT_EQ(saved(bytedt, whole, integerdt, 3), bytes({112, 255, 44}));
    const uint16_t word[] = {65535, 2};
    EXPECT_EQ(saved(smallintdt, word, worddt, 2), cat({i16(-1), i16(2)}));
    EXPECT_EQ(saved(integerdt, word, worddt, 2), cat({i32(65535), i32(2)}));
    const int16_t small[] = {-1, 258};
    EXPECT_EQ(saved(integerdt, small, smallintdt, 2), cat({i32(-1), i32(258)}));
    EXPECT_EQ(saved(bytedt, small, smallintdt, 2), bytes({255, 2}));
    const uint8_t byte[] = {200, 1};
    EXPECT_EQ(saved(smallintdt, byte, bytedt, 2), cat({i16(200), i16(1)}));
    EXPECT_EQ(saved(bytedt, byte, bytedt, 2), bytes({200, 1}));
}

TEST_F(Ufile, NumbersIntoFloatFiles) {
    const int32_t whole[] = {300, 16777217};
    // 16777217 becomes 16777216, the nearest Single.
    EXPECT_EQ(saved(singledt, whole, integerdt, 2), cat({f32(300.0f), f32(16777216.0f)}));
    EXPECT_EQ(saved(extendeddt, whole, integerdt, 1), ext(300));
    const long double wide[] = {0.1L, -2.5L, 1e38L};
    EXPECT_EQ(saved(singledt, wide, extendeddt, 3), cat({f32(0.1f), f32(-2.5f), f32(1e38f)}));
    const float single[] = {0.1f, -2.5f};
    // The Single 0.1 is written as its own widened value, so its cell differs from `ext(0.1L)`.
    EXPECT_EQ(saved(extendeddt, single, singledt, 2), cat({singlepointonewidened, ext(-2.5L)}));
    EXPECT_EQ(saved(singledt, single, doubledt, 2), cat({f32(0.1f), f32(-2.5f)}));
    const int16_t small[] = {32767};
    EXPECT_EQ(saved(extendeddt, small, smallintdt, 1), ext(32767));
}

TEST_F(Ufile, ExtendedCellsMatchTheGoldenBytes) {
    for (const extendedgolden& g : goldens) {
        SCOPED_TRACE(static_cast<double>(g.value));
        unsigned char cell[10];
        // Each golden value must encode to its cell, decode back from it and save to the same
        // bytes.
        encodeextended(g.value, cell);
        EXPECT_EQ(bytes(cell, cell + 10), bytes(g.cell.begin(), g.cell.end()));
        EXPECT_EQ(decodeextended(g.cell.data()), g.value);
        EXPECT_EQ(saved(extendeddt, &g.value, extendeddt, 1), bytes(g.cell.begin(), g.cell.end()));
    }
}

TEST_F(Ufile, ExtendedCellsSurviveAReadAndWriteBitForBit) {
    // An unnormal and a signalling NaN: patterns arithmetic would change.
    const bytes cells = cat(
        {{0x01, 0, 0, 0, 0, 0, 0, 0x40, 0xff, 0x3f}, {0x01, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x7f}});
    openfixture(cells, extendeddt);
    long double wide[2];
    f.loadtyped(wide, extendeddt, 2);
    // A load and a save through long double must not touch the ten stored bytes.
    EXPECT_EQ(saved(extendeddt, wide, extendeddt, 2), cells);
}

TEST_F(Ufile, LabelCellsHoldDecimalTexts) {
    const int32_t whole[] = {-12, 0};
    // Whole numbers become plain decimals, Singles get eight decimals, 1e38 becomes "NA", and set
    // cells become "1" or an empty text.
    EXPECT_EQ(saved(labeldt, whole, integerdt, 2), cat({label("-12"), label("0")}));
    const float single[] = {0.1f, 1.5f, 1e38f, -3.0f};
    EXPECT_EQ(saved(labeldt, single, singledt, 4),
              cat({label("0.10000000"), label("1.50000000"), label("NA"), label("-3.00000000")}));
    uint8_t set[32] = {};
    set[0] = 0x04;  // member 2
    // 0x04 is member 2, so only cell 2 gets "1".
    EXPECT_EQ(saved(labeldt, set, setdt, 3), cat({label(""), label("1"), label("")}));
    const bytes labels = cat({label("x y"), label("z")});
    EXPECT_EQ(saved(labeldt, labels.data(), labeldt, 2), labels);
}

TEST_F(Ufile, SetFileIsOneBlockOfPresentCells) {
    const int16_t small[] = {0, 5, -1, 2};
    bytes expected = zeros(32);
    expected[0] = 0x14;  // members 2 and 4
    // The positive cells are 2 and 4, so bits 2 and 4 are set: 0x04 + 0x10 = 0x14.
    EXPECT_EQ(saved(setdt, small, smallintdt, 4), expected);
    const uint16_t word[] = {0, 65535};
    expected[0] = 0x04;
    // 65535 is unsigned and so present, giving member 2 alone (0x04); the Single case matches
    // because 1e38 is missing and -1 is not positive.
    EXPECT_EQ(saved(setdt, word, worddt, 2), expected);
    const float single[] = {1e38f, 0.5f, -1.0f};
    EXPECT_EQ(saved(setdt, single, singledt, 3), expected);

    std::vector<int32_t> many(300, 1);
    bytes full(32, 0xFF);
    full[0] = 0xFE;  // no member 0; cells above 255 dropped
    EXPECT_EQ(saved(setdt, many.data(), integerdt, 300), full);
    EXPECT_EQ(saved(setdt, many.data(), integerdt, 0), zeros(32));  // one block whatever n
    EXPECT_EQ(errorcode, 0);

    const uint8_t byte[] = {1, 1};
    // A byte source is unhandled for set files: the block is still written, all zero, and
    // `errorcode` is 1.
    EXPECT_EQ(saved(setdt, byte, bytedt, 2), zeros(32));
    EXPECT_EQ(errorcode, 1);
}

TEST_F(Ufile, SetCellsIntoNumberFiles) {
    uint8_t set[32] = {};
    set[0] = 0x0A;  // members 1 and 3
    // 0x0A is bits 1 and 3, so cells 1 and 3 read 1.
    EXPECT_EQ(saved(bytedt, set, setdt, 3), bytes({1, 0, 1}));
    EXPECT_EQ(saved(integerdt, set, setdt, 4), cat({i32(1), i32(0), i32(1), i32(0)}));
    EXPECT_EQ(saved(singledt, set, setdt, 2), cat({f32(1), f32(0)}));
    EXPECT_EQ(saved(extendeddt, set, setdt, 1), ext(1));
}

TEST_F(Ufile, UnhandledSourceWritesZeroCellsAndFails) {
    const uint8_t flags[] = {1, 1};
    struct zerocase {
        datatype ft;
        bytes written;
    } cases[] = {{integerdt, zeros(8)},
                 {bytedt, zeros(2)},
                 {singledt, zeros(8)},
                 {extendeddt, zeros(20)},
                 {labeldt, cat({label(""), label("")})}};
    for (const zerocase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ft));
        errorcode = 0;
        // A Boolean source is unhandled for every file type. Each still gets two zero cells of its
        // width, 4, 1, 4 and 10 bytes, or two empty labels, and the flag is raised with no box.
        EXPECT_EQ(saved(c.ft, flags, booleandt, 2), c.written);
        EXPECT_EQ(errorcode, 1);
    }
    const long double wide[] = {1.0L, 2.0L};
    // An Extended source into a byte file is unhandled in the same way.
    EXPECT_EQ(saved(bytedt, wide, extendeddt, 2), zeros(2));
    EXPECT_EQ(errorcode, 1);
    EXPECT_TRUE(testmessages().record.empty());
}

TEST_F(Ufile, FileTypeComesFromTheSourceWhenTheFileHasNone) {
    const int32_t whole[] = {70000};
    // With no file type set, the Integer source's own type is written: four bytes holding 70000.
    EXPECT_EQ(saved(nodt, whole, integerdt, 1), i32(70000));
}

TEST_F(Ufile, SuccessfulWriteLeavesErrorcodeAsItWas) {
    ASSERT_EQ(f.open(path("keep.dat"), 'W'), 0);
    f.dt = integerdt;
    const float single[] = {2.5f};
    errorcode = 1;
    // Unlike a successful read, a successful write leaves a raised flag raised; 2.5 is stored as
    // 2.
    f.savetyped(single, singledt, 1);
    EXPECT_EQ(errorcode, 1);
    f.closeufile();
    EXPECT_EQ(readfile("keep.dat"), i32(2));
}

TEST_F(Ufile, UnwritableFileTypeIsAnInternalError) {
    const uint8_t flags[] = {1, 0};
    // These file types, and no file type at all, cannot be written: the file stays empty and an
    // internal error box appears.
    for (datatype ft : {booleandt, nodelistdt, worddt, doubledt}) {
        SCOPED_TRACE(static_cast<int>(ft));
        testmessages().clear();
        errorcode = 0;
        EXPECT_TRUE(saved(ft, flags, booleandt, 2).empty());
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(testmessages().boxtexts(),
                  std::vector<std::string>{"Internal error in SAVETYPED"});
    }
    testmessages().clear();
    EXPECT_TRUE(saved(nodt, flags, booleandt, 2).empty());
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Internal error in SAVETYPED"});
}

TEST_F(Ufile, NodeListWriterListsThePresentCells) {
    ASSERT_EQ(f.open(path("list.dat"), 'W'), 0);
    const int16_t small[] = {0, 3, -1, 1};
    f.savenodelist(small, smallintdt, 4);
    const float single[] = {1e38f, 0.5f};
    f.savenodelist(single, singledt, 2);
    f.closeufile();
    // Each call appends a count and the 1-based positions of its present cells: {0, 3, -1, 1}
    // gives 2, then 2 and 4; {1e38, 0.5} gives 1, then 2.
    EXPECT_EQ(readfile("list.dat"), cat({i32(2), i32(2), i32(4), i32(1), i32(2)}));
}

// ---- Positioning
// ----------------------------------------------------------------------------------

// A Single file of count cells whose cell c (from 0) holds c.
bytes numberedcells(int count) {
    bytes all;
    for (int c = 0; c < count; ++c) {
        const bytes cell = f32(static_cast<float>(c));
        all.insert(all.end(), cell.begin(), cell.end());
    }
    return all;
}

TEST_F(Ufile, SeeksReachMatricesAndRows) {
    openfixture(numberedcells(300), singledt);
    float cell = 0;
    f.seekmatrix(3, 10, 10);  // byte 800
    f.loadtyped(&cell, singledt, 1);
    EXPECT_EQ(cell, 200.0f);
    // Matrix 2 of 3 x 4 starts at cell 12, and row 2 adds 4 more, reaching cell 16.
    f.seekrow(2, 2, 3, 4, 99);  // matrix 2 of 3 x 4, row 2
    f.loadtyped(&cell, singledt, 1);
    EXPECT_EQ(cell, 16.0f);
    f.dt = integerdt;  // the cell width follows the file type
    // Matrix 2 of 5 x 5 starts after 25 cells of four bytes, at cell 25.
    f.seekmatrix(2, 5, 5);
    f.dt = singledt;
    f.loadtyped(&cell, singledt, 1);
    EXPECT_EQ(cell, 25.0f);
    // Matrix number 0 throws, and so does an offset of INT64_MAX matrices of 2^40 cells, which no
    // 64-bit value can hold.
    EXPECT_THROW(f.seekmatrix(0, 10, 10), ioerror);
    EXPECT_THROW(f.seekmatrix(INT64_MAX, 1 << 20, 1 << 20), ioerror);
}

// A 3 x 4 Single matrix whose cell (i, j) holds 10 i + j: 11..14, 21..24, 31..34.
bytes matrix34() {
    bytes all;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j) {
            const bytes cell = f32(static_cast<float>(10 * i + j));
            all.insert(all.end(), cell.begin(), cell.end());
        }
    return all;
}

TEST_F(Ufile, RowReadsItsCellsIntoTheTarget) {
    openfixture(matrix34(), singledt);
    float single[4];
    f.loadrow(single, 2, singledt, 4);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(cellsof<float>(single, 4), (std::vector<float>{21, 22, 23, 24}));
    int32_t whole[4];
    f.loadrow(whole, 3, integerdt, 4);
    EXPECT_EQ(cellsof<int32_t>(whole, 4), (std::vector<int32_t>{31, 32, 33, 34}));
}

TEST_F(Ufile, ColumnReadsOneCellPerRowIntoItsTargets) {
    openfixture(matrix34(), singledt);
    float single[3];
    errorcode = 1;
    // Column 3 of a 3 x 4 matrix is read one cell per row: 13, 23, 33; the flag is raised
    // beforehand and must be cleared.
    f.loadcol(single, 3, singledt, 3, 4);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(cellsof<float>(single, 3), (std::vector<float>{13, 23, 33}));
    long double wide[3];
    f.loadcol(wide, 2, extendeddt, 3, 4);
    EXPECT_EQ(wide[0], 12.0L);
    EXPECT_EQ(wide[1], 22.0L);
    EXPECT_EQ(wide[2], 32.0L);
    f.loadcol(single, 4, doubledt, 3, 4);
    EXPECT_EQ(cellsof<float>(single, 3), (std::vector<float>{14, 24, 34}));
    uint8_t low[3];
    f.loadcol(low, 1, bytedt, 3, 4);
    EXPECT_EQ(bytes(low, low + 3), bytes({11, 21, 31}));

    errorcode = 0;
    uint16_t word[3] = {9, 9, 9};
    // Word targets are not handled for columns: the flag is raised and the 9s stay.
    f.loadcol(word, 1, worddt, 3, 4);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(cellsof<uint16_t>(word, 3), (std::vector<uint16_t>{9, 9, 9}));
}

TEST_F(Ufile, DiagonalReadsTheShorterSideIntoFewTargets) {
    openfixture(matrix34(), singledt);
    float single[3];
    errorcode = 1;
    // The diagonal runs along the shorter side, 3 of 3 x 4, giving 11, 22, 33; with 2 rows it
    // gives 11 and 22.
    f.loaddiag(single, singledt, 3, 4);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(cellsof<float>(single, 3), (std::vector<float>{11, 22, 33}));
    int16_t small[2];
    f.loaddiag(small, smallintdt, 2, 4);
    EXPECT_EQ(cellsof<int16_t>(small, 2), (std::vector<int16_t>{11, 22}));
    // `loaddiag` handles none of these targets: each raises the flag and leaves the target as it
    // was.
    for (datatype m : {integerdt, doubledt, extendeddt}) {
        SCOPED_TRACE(static_cast<int>(m));
        errorcode = 0;
        long double untouched[3] = {9, 9, 9};
        f.loaddiag(untouched, m, 3, 4);
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(untouched[0], 9.0L);
    }
}

TEST_F(Ufile, ShortFileFailsEveryReadThatRunsPastItsEnd) {
    openfixture(matrix34(), singledt);
    auto readpastend = [](auto read) {
        try {
            read();
            ADD_FAILURE() << "no exception";
        } catch (const ioerror& e) {
            EXPECT_EQ(e.result(), ioresultreadpastend);
        }
    };
    float cells[13];
    // The 12-cell file has no cell 13, no row 4, and no fourth cell for the column or diagonal.
    readpastend([&] { f.loadtyped(cells, singledt, 13); });
    readpastend([&] { f.loadrow(cells, 4, singledt, 4); });
    readpastend([&] { f.loadcol(cells, 1, singledt, 4, 4); });
    readpastend([&] { f.loaddiag(cells, singledt, 4, 4); });
}

TEST_F(Ufile, CellsBeyondFourGigabytesArePositionedExactly) {
    ASSERT_EQ(f.open(path("sparse.dat"), 'W'), 0);
    f.dt = singledt;
    // Matrix 2 of 40000 x 40000 starts at cell 1.6e9, byte 6.4e9, past 2^32, and the file ends 4
    // bytes later at 6400000004.
    f.seekmatrix(2, 40000, 40000);
    const float out = 42.5f;
    f.savetyped(&out, singledt, 1);
    f.closeufile();
    EXPECT_EQ(fs::file_size(path("sparse.dat")), 6400000004u);

    ASSERT_EQ(f.open(path("sparse.dat"), 'I'), 0);
    f.dt = singledt;
    float in = 0;
    f.seekmatrix(2, 40000, 40000);
    f.loadtyped(&in, singledt, 1);
    EXPECT_EQ(in, 42.5f);
    // Row 40000 of matrix 1 starts at cell 39999 * 40000 = 1599960000, in the unwritten gap, where
    // the file reads as zero.
    f.seekrow(40000, 1, 40000, 40000, 1);
    f.loadtyped(&in, singledt, 1);
    EXPECT_EQ(in, 0.0f);
    f.closeufile();
    // The large sparse file is removed at once rather than left for the folder's cleanup.
    fs::remove(path("sparse.dat"));
}

}  // namespace
}  // namespace gravlin
