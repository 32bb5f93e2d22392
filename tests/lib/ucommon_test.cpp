/*
 * Tests the shared library layer: the data-type size table, the program globals and
 * resetprogramstate, the zero-filled block and row-table allocators with their 64-bit guards
 * against allocationcap, saturating byte arithmetic, the check that asks before a large declared
 * load, and the message boxes behind the scripted message service. Most tests set globals such as
 * allocationcap, errorcode or the queued box answers, call one function, and then read errorcode
 * and the recorded messages. Several tests leave allocationcap lowered, and a later test expects
 * it at the physical memory, so each test expects to start from the reset state.
 */
#include "lib/ucommon.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::testmessages;

// Scans n bytes and gives true when n is 0.
bool allzero(const void* p, size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

TEST(Datatypes, StoredSizesFollowTheTable) {
    // datatype and symtype must each fit in one byte, and dtsize, indexed by datatype, must match
    // the whole table.
    EXPECT_EQ(sizeof(datatype), 1u);
    EXPECT_EQ(sizeof(symtype), 1u);
    const std::array<int32_t, 21> expected = {0, 1, 1, 1, 2, 2, 4, 4, 6, 8, 8,
                                              10, 256, 32, 256, 4, 1, 4, 4, 8, 8};
    EXPECT_EQ(dtsize, expected);
    EXPECT_EQ(dtsize[int64dt], 8);
    EXPECT_EQ(sy_sum, 4);
}

TEST(Globals, StartValuesComeBackWithTheReset) {
    // Every global is changed first so that the reset has something to restore. setmissingtext
    // does not keep the text as given: "missing!!" reads back as "missing".
    errorcode = 5;
    defaultheaderversion = 4010;
    setmissingtext("missing!!");
    defaultdelimiters.reset();
    olderbuild = true;
    EXPECT_EQ(missingtext, "missing");
    resetprogramstate();
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(defaultheaderversion, 6404);
    EXPECT_EQ(defaultlabelformat, 3);
    EXPECT_EQ(pagewidth, 1024);
    EXPECT_TRUE(stripdisplaynames);
    EXPECT_EQ(productname, "tabrix");
    EXPECT_EQ(missingtext, "");
    EXPECT_FALSE(olderbuild);
    // The default delimiters are exactly nine characters: tab, newline, carriage return, space,
    // both parentheses, comma, semicolon and equals.
    EXPECT_EQ(defaultdelimiters.count(), 9u);
    for (char c : std::string("\t\n\r (),;=")) EXPECT_TRUE(defaultdelimiters.test(c));
    EXPECT_TRUE(defaultstandalone.test('/'));
    EXPECT_TRUE(defaultstandalone.test('|'));
    EXPECT_EQ(defaultstandalone.count(), 2u);
}

// One allocblock case holds an element size, a count, the expected result (also the expected
// errorcode) and whether a block is handed out.
struct allocblockcase {
    int32_t elemsize, count;
    int16_t result;
    bool allocated;
};

TEST(Allocblock, ResultAndBlockFollowTheSizes) {
    // A zero count succeeds with no block, a zero or negative element size fails, and a negative
    // count returns 0 with no block. Only 4 × 3 allocates.
    const allocblockcase cases[] = {
        {4, 0, 0, false}, {0, 5, 1, false}, {-4, 5, 1, false}, {4, 3, 0, true}, {4, -1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.elemsize << " x " << c.count);
        errorcode = 9;
        // p starts as a non-null dummy, so a call that allocates nothing must set it to null
        // rather than leave it.
        void* p = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(allocblock(p, c.elemsize, c.count), c.result);
        EXPECT_EQ(errorcode, c.result);
        EXPECT_EQ(p != nullptr, c.allocated);
        if (p != nullptr) {
            // The one allocated case, 4 × 3, is 12 bytes, and all of them must start at zero.
            EXPECT_TRUE(allzero(p, 12));
        }
        // freeblock takes the same sizes and leaves p null in every case.
        freeblock(p, c.elemsize, c.count);
        EXPECT_EQ(p, nullptr);
    }
}

TEST(Allocblock, ProductIsFormedInSixtyFourBits) {
    // 2147483647 * 2147483647 wraps to 1 in 32 bits; it must fail, not hand out one byte.
    allocationcap = 1 << 20;
    void* p = nullptr;
    EXPECT_EQ(allocblock(p, 2147483647, 2147483647), 1);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(allocblock(p, 1024, 1025), 1);  // just above the cap
    EXPECT_EQ(allocblock(p, 1024, 1024), 0);  // exactly the cap
    freeblock(p, 1024, 1024);
}

TEST(Freeblock, NilIsSuccess) {
    // freeblock on null still sets errorcode to 0, clearing the 3 set before.
    errorcode = 3;
    void* p = nullptr;
    freeblock(p, 4, 4);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(p, nullptr);
}

TEST(Allocrows, EmptyShapesGiveNilTable) {
    for (auto [nrows, ncols] : {std::pair{0, 5}, std::pair{3, 0}}) {
        // Either dimension being zero returns success with a null table, overwriting the non-null
        // dummy.
        int32_t** t = reinterpret_cast<int32_t**>(0x1);
        EXPECT_EQ(allocrows(t, 4, nrows, ncols), 0);
        EXPECT_EQ(t, nullptr);
    }
}

TEST(Allocrows, RowsAreZeroFilledAndNumberedFromZero) {
    int16_t** t = nullptr;
    // Arguments are the element size, row count and column count: 3 rows of 4 two-byte cells, each
    // row 8 zeroed bytes, indexed t[0..2][0..3].
    ASSERT_EQ(allocrows(t, 2, 3, 4), 0);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(t[i], nullptr);
        EXPECT_TRUE(allzero(t[i], 8));
        t[i][3] = static_cast<int16_t>(i + 1);  // the last cell of every row is writable
    }
    freerows(t, 2, 3, 4);
    EXPECT_EQ(t, nullptr);
    freerows(t, 2, 3, 4);  // nil: nothing happens
    EXPECT_EQ(t, nullptr);
}

TEST(Allocrows, AFailingRowLeavesNoHalfTable) {
    // 1024 rows of 2 MiB each: every row is above a 1 MiB cap, so the first one fails.
    allocationcap = 1 << 20;
    int32_t** t = nullptr;
    // 2048-byte cells, 1024 to a row, make 2 MiB per row, above the 1 MiB cap. The table is left
    // null, and freerows on it does nothing.
    EXPECT_EQ(allocrows(t, 2048, 1024, 1024), 1);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(errorcode, 1);
    freerows(t, 2048, 1024, 1024);
    EXPECT_EQ(t, nullptr);
}

TEST(Allocrows, ATotalBeyondSixtyFourBitsOfIntegerFails) {
    int32_t** t = nullptr;
    // A negative element size is refused with 1 and leaves no table.
    EXPECT_EQ(allocrows(t, -4, 3, 3), 1);
    EXPECT_EQ(t, nullptr);
}

TEST(Allocrows, SizesWhoseByteCountOverflowsAreRefusedWithoutUndefinedArithmetic) {
    // Two billion rows of two billion Single cells: the byte count passes 2^63, which the
    // sanitizers reported as a signed overflow inside the guard itself.
    int32_t** t = nullptr;
    // 2e9 × 2e9 × 4 is about 1.6e19, beyond the largest int64 of about 9.2e18, so the request
    // fails with errorcode 1.
    EXPECT_EQ(allocrows(t, 4, 2000000000, 2000000000), 1);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(errorcode, 1);
}

TEST(Bytecounts, ProductsAndSumsSaturateInsteadOfOverflowing) {
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    struct productcase {
        int64_t a, b, c, expected;
    };
    // bytesproduct returns the largest int64 when the product overflows or any factor is negative.
    // A zero factor gives 0 even beside two maximal ones.
    const productcase products[] = {
        {3, 4, 5, 60},
        {0, top, top, 0},
        {2000000000, 2000000000, 4, top},
        {int64_t{1} << 31, int64_t{1} << 31, 2, top},
        {-1, 4, 4, top},
    };
    for (const productcase& c : products) {
        SCOPED_TRACE(::testing::Message() << c.a << " * " << c.b << " * " << c.c);
        EXPECT_EQ(bytesproduct(c.a, c.b, c.c), c.expected);
    }
    // bytessum saturates the same way and maps a negative operand to the maximum, so a sum never
    // wraps below zero.
    EXPECT_EQ(bytessum(top - 1, 1), top);
    EXPECT_EQ(bytessum(top, 1), top);
    EXPECT_EQ(bytessum(-5, 1), top);
    EXPECT_EQ(bytessum(40, 2), 42);
    // A saturated product is refused by allocationallowed.
    EXPECT_FALSE(allocationallowed(bytesproduct(top, 2)));
}

TEST(Allocationcap, StartsAtThePhysicalMemoryAndComesBackThereOnReset) {
    // physicalmemory must report a real size, above 64 MiB and below the int64 maximum, and the
    // cap starts equal to it.
    EXPECT_GT(physicalmemory(), int64_t{1} << 26);
    EXPECT_LT(physicalmemory(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(allocationcap, physicalmemory());
    allocationcap = 8;
    resetprogramstate();
    EXPECT_EQ(allocationcap, physicalmemory());
    // More than the machine has is refused whatever the allocator might promise.
    EXPECT_FALSE(allocationallowed(physicalmemory() + 1));
}

TEST(Allocationcap, ARefusedLoadNamesWhatTheSizesAndTheFile) {
    errorcode = 0;
    // The call returns false, sets errorcode to 1 and shows one error box naming what was being
    // loaded, both sizes and the file.
    EXPECT_FALSE(notenoughmemory("the matrix", 45055, 45055, "big.net"));
    EXPECT_EQ(errorcode, 1);
    ASSERT_EQ(testmessages().record.size(), 1u);
    EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
    EXPECT_EQ(testmessages().record[0].text,
              "Not enough memory for the matrix of 45055 \xC3\x97 45055 in big.net.");
}

// ---- Counts a file declares ---------------------------------------------------------------

constexpr int64_t mib = int64_t{1} << 20;

// A load of count values taking bytes, as a reader weighs a matrix.
loadweight values(int64_t count, int64_t bytes) {
    // Each case varies only bytes and count, since n is the count and m is 1.
    return {.what = "the matrix", .n = count, .m = 1, .count = count, .bytes = bytes};
}

TEST(DeclaredCounts, OnlyALoadAboveBothThresholdsAsks) {
    struct thresholdcase {
        const char* what;
        int64_t bytes, filebytes;
        bool asks;
    };
    // Asking needs both conditions: more than 256 MiB, and more than 256 bytes per byte of the
    // file. With 4 MiB on disk, 1024 MiB passes and one byte more asks; a missing file counts as 0
    // bytes, so anything above 256 MiB asks.
    const thresholdcase rows[] = {
        {"256 MB from a tiny file", 256 * mib, 12, false},
        {"a byte more from a tiny file", 256 * mib + 1, 12, true},
        {"256 bytes a byte of the file", 1024 * mib, 4 * mib, false},
        {"a byte more than 256 a byte", 1024 * mib + 1, 4 * mib, true},
        // The open of a million ties: about 630 MB from 10 MB.
        {"an ordinary large network", 630000000, 10000000, false},
        // A sparse edge list declaring 20,000 nodes, stored as a full matrix.
        {"a sparse list over a full matrix", 1600000000, 1000000, true},
        {"nothing read from a missing file", 300 * mib, 0, true},
    };
    // Whatever this machine has, the cap is not what is tested here.
    allocationcap = std::numeric_limits<int64_t>::max();
    for (const thresholdcase& row : rows) {
        SCOPED_TRACE(row.what);
        testmessages().clear();
        errorcode = 0;
        // One yes is queued per case, so a case that asks still passes, and the record size shows
        // whether it asked.
        testmessages().boxanswers.push_back(boxresult::yes);
        EXPECT_TRUE(declaredcountallowed("x.net", values(1, row.bytes), row.filebytes));
        EXPECT_EQ(testmessages().record.size(), row.asks ? 1u : 0u);
        EXPECT_EQ(errorcode, 0);
    }
}

TEST(DeclaredCounts, BeyondTheCapTheLoadIsRefusedAtOnceWithoutAQuestion) {
    // Whether asked about or not below the cap, a load above it ends in the refused-load
    // message, never in a pass for the allocation to refuse.
    allocationcap = 1024 * mib;
    const struct {
        const char* what;
        int64_t bytes, filebytes;
    } beyond[] = {{"from a tiny file", 1024 * mib + 1, 12},
                  {"from a file that backs it", 1024 * mib + 1, 1024 * mib},
                  {"a size that does not fit", std::numeric_limits<int64_t>::max(), 12}};
    for (const auto& row : beyond) {
        SCOPED_TRACE(row.what);
        testmessages().clear();
        testmessages().boxanswers.push_back(boxresult::yes);
        errorcode = 0;
        // The message names the load's n and m, 45055 and 7, not its count.
        const loadweight load{.what = "the network", .n = 45055, .m = 7, .count = 45062,
                              .bytes = row.bytes};
        EXPECT_FALSE(declaredcountallowed("x.net", load, row.filebytes));
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(testmessages().boxtexts(),
                  std::vector<std::string>{
                      "Not enough memory for the network of 45055 \xC3\x97 7 in x.net."});
        EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
    }
    // At the cap the question is still the user's.
    testmessages().clear();
    testmessages().boxanswers.push_back(boxresult::yes);
    errorcode = 0;
    // At exactly the cap the load passes after the yes. It is still asked about, because 1024 MiB
    // from a 12-byte file crosses both thresholds.
    EXPECT_TRUE(declaredcountallowed("x.net", values(1, 1024 * mib), 12));
    EXPECT_EQ(testmessages().record.size(), 1u);
    EXPECT_EQ(errorcode, 0);
    // Nobody there to answer: still the message, not a silent No.
    testmessages().clear();
    // unattendedscope sets unattended for its lifetime, and beyond the cap the refused-load
    // message is still shown.
    const unattendedscope batch;
    EXPECT_FALSE(declaredcountallowed("x.net", values(1, 1024 * mib + 1), 12));
    EXPECT_EQ(testmessages().boxtexts().size(), 1u);
}

TEST(DeclaredCounts, AQuestionAnsweredForWhatTheLoadHoldsIsAskedAgainOnlyForMuchMore) {
    // The matrix of a sparse file needed the question; the ties then counted in it are weighed
    // with it. Tiny file: every part beyond 256 MB would need the question by itself.
    allocationcap = std::numeric_limits<int64_t>::max();
    const struct {
        const char* what;
        int64_t held, added;
        bool asks;
    } rows[] = {
        {"a few ties more over an agreed matrix", 300 * mib, 10 * mib, false},
        {"256 MB more over an agreed matrix", 300 * mib, 256 * mib, false},
        {"ties beyond the threshold over an agreed matrix", 300 * mib, 256 * mib + 1, true},
        // The matrix was not asked about: the whole decides.
        {"ties over a matrix below the threshold", 200 * mib, 100 * mib, true},
        {"a whole below the threshold", 100 * mib, 100 * mib, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testmessages().clear();
        testmessages().boxanswers.push_back(boxresult::yes);
        // held is the part already asked about. When held is above 256 MiB, only an added part
        // beyond 256 MiB asks again; otherwise held plus added is weighed as one load, so 200 +
        // 100 MiB asks and 100 + 100 does not.
        loadweight load = values(1, row.held + row.added);
        load.held = row.held;
        EXPECT_TRUE(declaredcountallowed("x.dl", load, 40));
        EXPECT_EQ(testmessages().record.size(), row.asks ? 1u : 0u);
    }
}

TEST(DeclaredCounts, TheQuestionNamesTheFileTheCountAndTheMemory) {
    allocationcap = std::numeric_limits<int64_t>::max();
    testmessages().boxanswers.push_back(boxresult::yes);
    errorcode = 0;
    // 5,600,000,000 bytes shows as 5.6 GB in decimal units, and the question is a yes/no warning
    // naming the file and the declared count.
    EXPECT_TRUE(declaredcountallowed("pajekvec-alloc.vec", values(147483647, 5600000000), 12));
    EXPECT_EQ(errorcode, 0);
    ASSERT_EQ(testmessages().record.size(), 1u);
    const testing::recordedmessage& asked = testmessages().record[0];
    EXPECT_EQ(asked.buttons, boxbuttons::yesno);
    EXPECT_EQ(asked.kind, boxkind::warning);
    EXPECT_EQ(asked.text,
              "pajekvec-alloc.vec declares 147483647 values, which need about 5.6 GB. Load it?");
}

TEST(DeclaredCounts, NoEndsTheLoadAsARefusedAllocationWithoutASecondMessage) {
    allocationcap = std::numeric_limits<int64_t>::max();
    testmessages().boxanswers.push_back(boxresult::no);
    errorcode = 0;
    // A No returns false, sets errorcode to 1, and leaves only the question in the record.
    EXPECT_FALSE(declaredcountallowed("big.dl", values(175403536, 701614144), 17));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{
                  "big.dl declares 175403536 values, which need about 702 MB. Load it?"});
}

TEST(DeclaredCounts, NobodyThereAnswersNoWithoutAsking) {
    allocationcap = std::numeric_limits<int64_t>::max();
    {
        const unattendedscope batch;
        EXPECT_TRUE(unattended);
        testmessages().boxanswers.push_back(boxresult::yes);
        errorcode = 0;
        // When unattended, a load that would ask returns false at once: the queued yes goes unused
        // and no box is recorded.
        EXPECT_FALSE(declaredcountallowed("big.dl", values(1, 701614144), 17));
        EXPECT_EQ(errorcode, 1);
        EXPECT_TRUE(testmessages().record.empty());
        // Ordinary files still pass.
        EXPECT_TRUE(declaredcountallowed("small.dl", values(1, 1000), 17));
    }
    EXPECT_FALSE(unattended);
    unattended = true;
    // resetprogramstate also clears unattended, so a flag left set does not carry over.
    resetprogramstate();
    EXPECT_FALSE(unattended);
}

TEST(DeclaredCounts, TheFileSizeIsTheFileTheReaderOpens) {
    const testing::tempfolder folder;
    // filebytes gives a file's size in bytes, and 0 for a missing file.
    const std::string fn = folder.write("Vec.VEC", std::string(2 * mib, 'x'));
    EXPECT_EQ(filebytes(fn), 2 * mib);
    // A name that differs only in letter case finds the same file, as the readers do.
    const std::string other = folder.path("vec.vec");
    EXPECT_EQ(filebytes(other), 2 * mib);
    EXPECT_EQ(filebytes(folder.path("none.vec")), 0);
    allocationcap = std::numeric_limits<int64_t>::max();
    // Without a size given, the file's own: 2 MB back up to 512 MB.
    EXPECT_TRUE(declaredcountallowed(other, values(1, 512 * mib)));
    EXPECT_TRUE(testmessages().record.empty());
    EXPECT_FALSE(declaredcountallowed(other, values(1, 512 * mib + 1)));
    EXPECT_EQ(testmessages().record.size(), 1u);
}

TEST(DeclaredCounts, MemoryIsShownInMegabytesBelowAGigabyte) {
    // Below 1e9 bytes the text is whole decimal megabytes rounded to nearest (701614144 gives 702
    // MB); from 1e9 up it is gigabytes with one decimal.
    const std::pair<int64_t, std::string> rows[] = {
        {268435457, "268 MB"},      {701614144, "702 MB"},      {1000000000, "1.0 GB"},
        {5600000000, "5.6 GB"},     {5949999999, "5.9 GB"},     {1600000000000, "1600.0 GB"},
    };
    for (const auto& [bytes, text] : rows) EXPECT_EQ(memorytext(bytes), text) << bytes;
}

TEST(DeclaredCounts, RowTablesWeighAsAllocrowsAlwaysWeighedThem) {
    // The weighing allocrows did in place before it was shared, kept as the oracle.
    const auto before = [](int64_t elemsize, int64_t nrows, int64_t ncols) {
        // A row table weighs its cells plus a per-row overhead of a pointer's size and 16 bytes,
        // both computed with the saturating helpers.
        constexpr int64_t rowoverhead = sizeof(void*) + 16;
        return bytessum(bytesproduct(nrows, ncols, elemsize), bytesproduct(rowoverhead, nrows));
    };
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    std::vector<std::array<int64_t, 3>> sizes = {
        {4, 1, 1},        {4, 0, 7},           {1, 7, 0},         {10, 2000000000, 2000000000},
        {-4, 3, 3},       {4, -1, 3},          {256, top, 1},     {4, int64_t{1} << 31, 1},
        {8, 147483647, 1}, {4, 45055, 45055},
    };
    // A fixed-seed linear congruential sequence adds 500 reproducible cases: element sizes below
    // 300, row counts shifted left by up to 19 bits, and column counts below 100000.
    uint32_t seed = 12345;
    for (int k = 0; k < 500; ++k) {
        seed = seed * 134775813u + 1;
        const int64_t e = int64_t(seed % 300);
        seed = seed * 134775813u + 1;
        const int64_t r = int64_t(seed) << (seed % 20);
        seed = seed * 134775813u + 1;
        sizes.push_back({e, r, int64_t(seed % 100000)});
    }
    for (const auto& [e, r, c] : sizes) EXPECT_EQ(rowtablebytes(e, r, c), before(e, r, c));
}

TEST(Swapblock, ExchangesCellsOfAnySize) {
    double a = 1.5, b = -2.25;
    swapblock(&a, &b, 8);
    EXPECT_EQ(a, -2.25);
    EXPECT_EQ(b, 1.5);

    // At 300 bytes, more than 256, these arrays check that a longer block is swapped in full.
    unsigned char x[300], y[300];
    for (int i = 0; i < 300; ++i) {
        x[i] = static_cast<unsigned char>(i);
        y[i] = static_cast<unsigned char>(255 - i % 256);
    }
    swapblock(x, y, 300);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(y[i], static_cast<unsigned char>(i));
        EXPECT_EQ(x[i], static_cast<unsigned char>(255 - i % 256));
    }
    // A zero size swaps nothing, so y[1] still holds the 1 put there by the swap before.
    swapblock(x, y, 0);
    EXPECT_EQ(y[1], 1);
}

TEST(Boxes, WarningIsTrueUnlessOkWasPressed) {
    const std::pair<boxresult, bool> cases[] = {
        {boxresult::ok, false}, {boxresult::cancel, true}, {boxresult::no, true}};
    for (auto [answer, expected] : cases) {
        // Two answers are queued per case, one for warning and one for warningcancelled. Only Ok
        // gives false.
        testmessages().boxanswers = {answer, answer};
        EXPECT_EQ(warning("w"), expected);
        EXPECT_EQ(warningcancelled("w"), expected);
    }
    // Three cases of two boxes each make 6 records, each one an ok/cancel warning.
    ASSERT_EQ(testmessages().record.size(), 6u);
    EXPECT_EQ(testmessages().record[0].kind, boxkind::warning);
    EXPECT_EQ(testmessages().record[0].buttons, boxbuttons::okcancel);
    EXPECT_EQ(testmessages().record[0].text, "w");
}

TEST(Boxes, ErrorBoxesHaveOneOkButton) {
    errordlg("e");
    errormsg("f");
    ASSERT_EQ(testmessages().record.size(), 2u);
    for (const auto& entry : testmessages().record) {
        EXPECT_EQ(entry.kind, boxkind::error);
        EXPECT_EQ(entry.buttons, boxbuttons::ok);
    }
    EXPECT_EQ(testmessages().boxtexts(), (std::vector<std::string>{"e", "f"}));
}

TEST(Boxes, AskstringGivesTextOnlyOnOk) {
    // askstring returns the text on Ok and an empty string when the prompt is cancelled (nullopt),
    // so a cancel and an empty answer look the same.
    testmessages().promptanswers = {std::string("abc"), std::nullopt, std::string("")};
    EXPECT_EQ(askstring("p"), "abc");
    EXPECT_EQ(askstring("p"), "");
    EXPECT_EQ(askstring("p"), "");
    ASSERT_EQ(testmessages().record.size(), 3u);
    EXPECT_EQ(testmessages().record[0].what, testing::recordedmessage::prompt);
    EXPECT_EQ(testmessages().record[0].text, "p");
}

TEST(Boxes, DefaultServiceWritesToStandardErrorAndAnswersTheDefault) {
    // With no service installed, each box writes one labelled line to standard error and takes the
    // default answer: warning returns false as for Ok, a prompt gives empty text, yes/no gives No,
    // and ok gives Ok.
    scopedmessageservice none(nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(warning("w"));
    EXPECT_EQ(askstring("p"), "");
    errordlg("e");
    EXPECT_EQ(messages().box(boxkind::plain, "yn", boxbuttons::yesno), boxresult::no);
    EXPECT_EQ(messages().box(boxkind::information, "i", boxbuttons::ok), boxresult::ok);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: w\nQuestion: p\nError: e\nMessage: yn\nInformation: i\n");
}

TEST(Boxes, ScopedServiceRestoresThePreviousOne) {
    testing::scriptedmessages inner;
    {
        // The guard installs inner only for this scope, so the box after it goes back to the test
        // service.
        scopedmessageservice guard(&inner);
        errordlg("inside");
    }
    errordlg("outside");
    EXPECT_EQ(inner.boxtexts(), std::vector<std::string>{"inside"});
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"outside"});
}

TEST(Reset, HooksRunAfterTheLibraryReset) {
    // Static so that the hook is added only once per process even if the test runs again. The
    // count is compared with its value just before the reset.
    static int calls = 0;
    static bool registered = false;
    if (!registered) {
        addresethook([] { ++calls; });
        registered = true;
    }
    const int before = calls;
    resetprogramstate();
    EXPECT_EQ(calls, before + 1);
}

}  // namespace
}  // namespace gravlin
