/*
 * Tests the runtime's text helpers. valinteger and valreal return 0 or the 1-based position of the
 * first bad character, and leave the target untouched on failure. trystrtofloat follows the
 * program-wide decimalseparator. Further tests cover fixed-point and general number formatting,
 * UTF-8 walking and upcasing, trimming, and case-insensitive file-name resolution. The parsing and
 * fixed-point suites are instantiated under the C and a German locale through underlocale, so
 * their results must not depend on the process locale. The file-name tests create real files in a
 * temporary folder.
 */
#include "lib/uruntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/tempfolder.h"
#include "support/underlocale.h"

namespace gravlin {
namespace {

using testing::localename;
using testing::underlocale;

// ---- Val --------------------------------------------------------------------------------------

using RuntimeVal = underlocale;

// code is 0 on success or the 1-based position where parsing failed; value is checked only when
// code is 0.
TEST_P(RuntimeVal, IntegersGiveTheValueOrTheFirstBadPosition) {
    struct row {
        const char* text;
        int32_t code;
        int32_t value;
    };
    // Positions count the sign. "2147483648" fails at its 10th character, the digit that
    // overflows, while "-2147483649" fails at 11. "$100000000" fails at the 10th character, its
    // ninth hex digit, but leading zeros such as those in "$000000001" do not count towards the
    // limit.
    const std::vector<row> rows = {
        {"12", 0, 12},
        {"+7", 0, 7},
        {"-2147483648", 0, std::numeric_limits<int32_t>::min()},
        {"2147483647", 0, 2147483647},
        {"2147483648", 10, 0},  // the digit that leaves Int32
        {"-2147483649", 11, 0},
        {"99999999999", 10, 0},
        {"$1F", 0, 31},
        {"$1f", 0, 31},
        {"$FFFFFFFF", 0, -1},  // a 32-bit pattern
        {"-$1", 0, -1},
        {"$000000001", 0, 1},
        {"$100000000", 10, 0},
        {"$", 2, 0},
        {"$G", 2, 0},
        {"", 1, 0},
        {"-", 2, 0},
        {" 12", 1, 0},  // no blanks anywhere
        {"12 ", 3, 0},
        {"12a", 3, 0},
        {"1.0", 2, 0},
        {"é1", 1, 0},
        {"1é", 2, 0},
        {"0x10", 2, 0},
    };
    for (const row& r : rows) {
        // The sentinel -777 shows whether a failed parse left the target unchanged.
        int32_t value = -777;
        EXPECT_EQ(valinteger(r.text, value), r.code) << r.text;
        EXPECT_EQ(value, r.code == 0 ? r.value : -777) << r.text;
    }
}

TEST_P(RuntimeVal, RealsFollowTheSyntaxWithTheirBadPosition) {
    struct row {
        const char* text;
        int32_t code;
        long double value;
    };
    // A missing exponent digit is reported one past the end: "1e" gives 3 and "1e+" gives 4. A
    // zero mantissa succeeds even with an exponent too large to hold, as in "0e99999999999".
    const std::vector<row> rows = {
        {"0", 0, 0.0L},
        {"5.", 0, 5.0L},
        {".5", 0, 0.5L},
        {"-.5e-1", 0, -0.05L},
        {"+2.5E+2", 0, 250.0L},
        {"1e5", 0, 100000.0L},
        {"0e99999999999", 0, 0.0L},
        {"0.000", 0, 0.0L},
        {"", 1, 0},
        {"-", 2, 0},
        {".", 2, 0},
        {"+.", 3, 0},
        {"1e", 3, 0},
        {"1e+", 4, 0},
        {"1ex", 3, 0},
        {"e5", 1, 0},
        {"1.2.3", 4, 0},
        {"1,5", 2, 0},  // the point is the only decimal mark
        {" 1", 1, 0},
        {"1 ", 2, 0},
        {"12a", 3, 0},
        {"INF", 1, 0},
        {"NAN", 1, 0},
        {"$10", 1, 0},  // hex is for integers only
        {"1é", 2, 0},
    };
    for (const row& r : rows) {
        long double value = -777;
        EXPECT_EQ(valreal(r.text, value), r.code) << r.text;
        if (r.code == 0) {
            EXPECT_EQ(value, r.value) << r.text;
        } else {
            EXPECT_EQ(value, -777) << r.text;
        }
    }
    // "-0" must keep its sign bit rather than come back as plain zero.
    long double negativezero = 1;
    EXPECT_EQ(valreal("-0", negativezero), 0);
    EXPECT_TRUE(std::signbit(negativezero));
}

TEST_P(RuntimeVal, RealsAreCorrectlyRoundedIn80Bits) {
    // Expected values from exact rational rounding (Python fractions), ties to even.
    struct row {
        const char* text;
        long double value;
    };
    // The hex-float literals give the exact 80-bit targets; 0.1 rounds to the 64-bit mantissa
    // 0xCCCCCCCCCCCCCCCD × 2^-67. 2.5e-4951 is above half of the smallest subnormal and rounds up
    // to it, while a value just below half rounds to zero.
    const std::vector<row> rows = {
        {"0.1", 0xCCCCCCCCCCCCCCCDp-67L},
        {"3.6451995318824746025e-4951", 0x1p-16445L},  // smallest subnormal
        {"2.5e-4951", 0x1p-16445L},
        {"1.8225997659412373012e-4951", 0.0L},  // just below half of it
        {"1e-5000", 0.0L},
        {"1.18973149535723176502e4932", LDBL_MAX},
        // 1 + 2^-64 is halfway between 1 and the next value: ties go to the even 1; anything
        // above it goes up, however far down the text the difference lies.
        {"1.0000000000000000000542101086242752217003726400434970855712890625", 1.0L},
        {"1.00000000000000000005421010862427522170037264004349708557128906250000000000001",
         0x8000000000000001p-63L},
        {"12345678901234567890123456789e-10", 1234567890123456789.0123456789L},
    };
    for (const row& r : rows) {
        long double value = -1;
        EXPECT_EQ(valreal(r.text, value), 0) << r.text;
        EXPECT_EQ(value, r.value) << r.text;
    }
}

TEST_P(RuntimeVal, NarrowTargetsTakeThe80BitValueAndFailOutsideTheirRange) {
    // 1 + 2^-53 + 2^-70: nearest double is 1 + 2^-52, but the 80-bit value is 1 + 2^-53, a
    // double tie that goes to the even 1.
    const char* doubletie =
        "1.0000000000000001110231494954629083427022351315827108919620513916015625";
    long double wide = 0;
    double narrow = 0;
    ASSERT_EQ(valreal(doubletie, wide), 0);
    ASSERT_EQ(valreal(doubletie, narrow), 0);
    EXPECT_EQ(wide, 1.0L + 0x1p-53L);
    EXPECT_EQ(narrow, 1.0);
    // A double target receives the 80-bit result cast down, so it can differ from rounding the
    // text straight to double.
    EXPECT_EQ(narrow, static_cast<double>(wide));

    double d = 7;
    // An out-of-range value reports the text length plus one and leaves the target unchanged:
    // "1e400" has 5 characters and gives 6, "-1e309" gives 7. An underflow like "1e-400" succeeds
    // with 0.
    EXPECT_EQ(valreal("1e400", d), 6);  // length + 1
    EXPECT_EQ(d, 7);
    EXPECT_EQ(valreal("-1e309", d), 7);
    EXPECT_EQ(valreal("1e-400", d), 0);
    EXPECT_EQ(d, 0);
    float f = 7;
    EXPECT_EQ(valreal("1e39", f), 5);
    EXPECT_EQ(f, 7);
    EXPECT_EQ(valreal("1e38", f), 0);
    EXPECT_EQ(f, 1e38f);
    long double e = 7;
    // 1.2e4932 exceeds LDBL_MAX (about 1.19e4932), so even the 80-bit target fails; the
    // 8-character text gives 9.
    EXPECT_EQ(valreal("1.2e4932", e), 9);
    EXPECT_EQ(valreal("1e99999999999", e), 14);
    EXPECT_EQ(e, 7);
}

// ---- The separator-following conversion ---------------------------------------------------------

TEST_P(RuntimeVal, SeparatorConversionUsesTheProgramSetting) {
    long double v = 0;
    // With the default separator the point is accepted and surrounding blanks are ignored, while a
    // comma fails.
    EXPECT_TRUE(trystrtofloat(" 2.5 ", v));
    EXPECT_EQ(v, 2.5L);
    EXPECT_FALSE(trystrtofloat("2,5", v));

    // After switching to a comma, the point is rejected. Blanks around the number are allowed, but
    // a tab, grouping spaces, INF, NAN and empty or all-blank text all fail.
    decimalseparator = ',';
    struct row {
        const char* text;
        bool ok;
        long double value;
    };
    const std::vector<row> rows = {
        {"1,5", true, 1.5L},   {"  -1,5e1  ", true, -15.0L},
        {",5", true, 0.5L},    {"1E38", true, 1E38L},
        {"1.5", false, 0},     {"1 000", false, 0},
        {"1.000,5", false, 0}, {"INF", false, 0},
        {"NAN", false, 0},     {"", false, 0},
        {"  ", false, 0},      {"\t1", false, 0},
    };
    for (const row& r : rows) {
        long double value = -777;
        EXPECT_EQ(trystrtofloat(r.text, value), r.ok) << r.text;
        EXPECT_EQ(value, r.ok ? r.value : -777) << r.text;
    }
    // A value beyond float range fails and leaves the target unchanged.
    float f = 3;
    EXPECT_FALSE(trystrtofloat("1e39", f));
    EXPECT_EQ(f, 3);
    double d = 3;
    EXPECT_TRUE(trystrtofloat("0,1", d));
    // "0,1" read into a double must equal the double literal 0.1.
    EXPECT_EQ(d, 0.1);
}

// ---- Fixed-point text ---------------------------------------------------------------------------

using RuntimeFixed = underlocale;

TEST_P(RuntimeFixed, EighteenDigitsThenHalvesAwayFromZero) {
    struct row {
        long double x;
        int32_t d;
        const char* text;
    };
    // 2.675 without L is the double just below 2.675, and that gap shows within 18 digits, so it
    // rounds down. The last big row shows only 18 significant digits are kept: ...678|901 rounds
    // to ...679, followed by zeros. A negative value that rounds to zero prints without a sign.
    const std::vector<row> rows = {
        {0.125L, 2, "0.13"},
        {-0.125L, 2, "-0.13"},
        {2.675, 2, "2.67"},     // the double lies below 2.675 within 18 digits
        {0.0015L, 3, "0.002"},  // the long double lies just below, but not within 18 digits
        {2.5L, 0, "3"},
        {-2.5L, 0, "-3"},
        {0.5L, 0, "1"},
        {0.49L, 0, "0"},
        {-0.001L, 2, "0.00"},  // a zero result has no sign
        {-0.0L, 1, "0.0"},
        {0.0L, 0, "0"},
        {9.995L, 2, "10.00"},
        {99.96L, 1, "100.0"},
        {3.14159L, 4, "3.1416"},
        {1234567.0L, -1, "1234567"},
        {0.1L, 20, "0.10000000000000000000"},
        {1e30L, 2, "1000000000000000000000000000000.00"},
        {123456789012345678901.0L, 0, "123456789012345679000"},
        {1e-30L, 2, "0.00"},
        {0x1p-16445L, 3, "0.000"},
        {std::numeric_limits<long double>::infinity(), 2, "INF"},
        {-std::numeric_limits<long double>::infinity(), 2, "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), 2, "NAN"},
    };
    // The third argument is the decimal mark that is written, independent of decimalseparator.
    for (const row& r : rows) EXPECT_EQ(fixedtext(r.x, r.d, '.'), r.text) << r.text;
    EXPECT_EQ(fixedtext(1.5L, 2, ','), "1,50");
}

TEST_P(RuntimeFixed, StrPadsAndFormatFollowsTheSeparator) {
    // strfixed pads on the left to the given width but never truncates, as the width of 3 shows.
    EXPECT_EQ(strfixed(3.14159L, 8, 2), "    3.14");
    EXPECT_EQ(strfixed(-3.14159L, 3, 2), "-3.14");
    EXPECT_EQ(strfixed(2.0L, 0, 0), "2");
    EXPECT_EQ(formatdecimals(1.5L, 2), "1.50");
    // formatdecimals follows the program's separator, while strfixed keeps the point.
    decimalseparator = ',';
    EXPECT_EQ(formatdecimals(1.5L, 2), "1,50");
    EXPECT_EQ(strfixed(1.5L, 0, 2), "1.50");  // Str always writes a point
}

// Each parameterised test runs once per locale name, and localename turns the name into the
// instance label.
INSTANTIATE_TEST_SUITE_P(Locales, RuntimeVal, ::testing::Values("C", "de_DE.UTF-8"), localename);
INSTANTIATE_TEST_SUITE_P(Locales, RuntimeFixed, ::testing::Values("C", "de_DE.UTF-8"), localename);

// ---- UTF-8 and letter case
// ------------------------------------------------------------------------

TEST(RuntimeUtf8, WalksCodePoints) {
    // Byte offsets: a at 0, é at 1–2, € at 3–5, 😀 at 6–9. utf8offset(text, 3) is therefore 6, and
    // a count past the end clamps to the byte size. utf8copy takes a 1-based start and a character
    // count.
    const std::string text = "aé€😀";  // 1, 2, 3 and 4 bytes
    EXPECT_EQ(utf8length(text), 4u);
    EXPECT_EQ(toutf32(text), U"aé€😀");
    EXPECT_EQ(fromutf32(U"aé€😀"), text);
    std::size_t pos = 1;
    EXPECT_EQ(decodeutf8(text, pos), U'é');
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(utf8offset(text, 3), 6u);
    EXPECT_EQ(utf8offset(text, 9), text.size());
    EXPECT_EQ(utf8copy(text, 2, 2), "é€");
    EXPECT_EQ(utf8copy(text, 0, 2), "a");  // an index below 1 counts from 1
    EXPECT_EQ(utf8copy(text, 4, 10), "😀");
    EXPECT_EQ(utf8copy(text, 5, 1), "");
    EXPECT_EQ(utf8copy(text, 2, 0), "");
    // A value above the last code point encodes as U+FFFD, the replacement character.
    EXPECT_EQ(encodeutf8(0x110000), "\xEF\xBF\xBD");
}

TEST(RuntimeUtf8, BytesOutsideUtf8CountAsOneCharacterEach) {
    // Each byte that does not start a valid sequence becomes its own character, with a code point
    // equal to the byte value. Overlong forms and surrogates are rejected the same way.
    const std::string text = "a\xE9z\xC3";  // a Windows-1252 e-acute, a cut-off sequence
    EXPECT_EQ(utf8length(text), 4u);
    EXPECT_EQ(toutf32(text), (std::u32string{U'a', 0xE9, U'z', 0xC3}));
    EXPECT_EQ(utf8length("\xC0\x80"), 2u);      // overlong
    EXPECT_EQ(utf8length("\xED\xA0\x80"), 3u);  // surrogate
}

TEST(RuntimeUtf8, UpcaseMapsAsciiAndWindows1252Letters) {
    struct row {
        char32_t lower;
        char32_t upper;
    };
    // ÿ, š, œ and ž map to their uppercase forms. ß, µ and ÷ have no uppercase form among the
    // mapped letters and stay unchanged, as do letters beyond those such as ą and ж. { and ` sit
    // just outside a–z and must stay unchanged.
    const std::vector<row> rows = {
        {U'a', U'A'}, {U'z', U'Z'}, {U'A', U'A'}, {U'1', U'1'}, {U'à', U'À'}, {U'é', U'É'},
        {U'þ', U'Þ'}, {U'÷', U'÷'}, {U'ÿ', U'Ÿ'}, {U'š', U'Š'}, {U'œ', U'Œ'}, {U'ž', U'Ž'},
        {U'ß', U'ß'}, {U'µ', U'µ'}, {U'ą', U'ą'}, {U'ж', U'ж'}, {U'{', U'{'}, {U'`', U'`'},
    };
    for (const row& r : rows) EXPECT_EQ(upcase(r.lower), r.upper) << static_cast<uint32_t>(r.lower);
}

// ---- File names ---------------------------------------------------------------------------------

class RuntimeFiles : public ::testing::Test {
protected:
    // The sub folder lets the tests use names that include a folder part.
    void SetUp() override { std::filesystem::create_directories(folder_.dir() / "sub"); }

    // Writes a one-byte file and returns its full name with forward slashes.
    std::string make(const std::string& relative) {
        folder_.write(relative, "x");
        return base() + relative;
    }
    std::string base() const { return folder_.dir().string() + "/"; }

    testing::tempfolder folder_;
};

TEST_F(RuntimeFiles, ExistingNamesOnlyChangeTheirSeparators) {
    const std::string file = make("sub/net.##h");
    EXPECT_EQ(resolvefilename(file), file);
    std::string backslashed = file;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    EXPECT_EQ(resolvefilename(backslashed), file);
    // A missing file still has its backslashes turned into slashes; an empty name stays empty.
    EXPECT_EQ(resolvefilename(base() + "sub\\missing.txt"), base() + "sub/missing.txt");
    EXPECT_EQ(resolvefilename(""), "");
}

TEST_F(RuntimeFiles, MissingNamesFallBackToTheFirstCaseVariant) {
    make("Net.##H");
    make("NET.##h");
    make("nét.txt");
    // Both case variants match. NET.##h wins because its second byte 'E' (0x45) sorts before 'e'
    // (0x65) in Net.##H. The case match also covers é/É.
    EXPECT_EQ(resolvefilename(base() + "net.##h"), base() + "NET.##h");  // byte order
    EXPECT_EQ(resolvefilename(base() + "NÉT.TXT"), base() + "nét.txt");
    EXPECT_EQ(resolvefilename(base() + "net.##"), base() + "net.##");
    // Only the file name is matched, never the folders.
    make("sub/x.vna");
    // The folder part is not case-matched, so the name comes back as given even though the file
    // exists under sub.
    EXPECT_EQ(resolvefilename(base() + "SUB/x.vna"), base() + "SUB/x.vna");
    // A folder is not a file to fall back to.
    EXPECT_EQ(resolvefilename(base() + "SUB"), base() + "SUB");
}

TEST_F(RuntimeFiles, BareNamesResolveInTheCurrentFolder) {
    make("Data.VNA");
    // The working folder is restored before the checks, so later tests run in the original folder.
    // The result keeps the bare form, with no folder prefix.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder_.dir());
    const std::string resolved = resolvefilename("data.vna");
    std::filesystem::current_path(saved);
    EXPECT_EQ(resolved, "Data.VNA");
}

TEST(RuntimeTrim, BytesUpToTheBlankCountAsBlanks) {
    struct row {
        std::string in, trimmed, leftonly;
    };
    // Any byte up to and including the blank (0x20) counts as a blank, including NUL, tab, CR and
    // LF. Bytes above it, such as the UTF-8 lead 0xC3, are kept. trimleft strips only the front.
    const row rows[] = {
        {"", "", ""},
        {"  a b \t", "a b", "a b \t"},
        {std::string("\0x\r\n", 4), "x", "x\r\n"},
        {"\xC3\xAB ", "\xC3\xAB", "\xC3\xAB "},
    };
    for (const row& r : rows) {
        EXPECT_EQ(trim(r.in), r.trimmed);
        EXPECT_EQ(trimleft(r.in), r.leftonly);
    }
}

TEST(RuntimeGeneralText, PrecisionExponentWidthAndMark) {
    struct row {
        long double x;
        int32_t precision, expdigits;
        char separator;
        std::string text;
    };
    // precision counts significant digits. 1234.56 at 4 prints 1235, but 123456 at 5 needs more
    // integer digits than that, so it switches to exponent form. expdigits pads the exponent,
    // giving E005. Trailing zeros are dropped, and zero prints as a bare 0.
    const row rows[] = {
        {0.123456L, 4, 0, '.', "0.1235"},     {1234.56L, 4, 0, '.', "1235"},
        {123456, 5, 0, '.', "1.2346E5"},      {123456, 5, 3, ',', "1,2346E005"},
        {-0.000012345L, 3, 2, '.', "-1.23E-05"}, {2.5L, 15, 0, ',', "2,5"},
        {1e38L, 5, 0, '.', "1E38"},           {0, 4, 2, '.', "0"},
        {std::numeric_limits<long double>::infinity(), 4, 0, '.', "INF"},
        {std::numeric_limits<long double>::quiet_NaN(), 4, 0, '.', "NAN"},
    };
    for (const row& r : rows)
        EXPECT_EQ(generalfloattext(r.x, r.precision, r.expdigits, r.separator), r.text)
            << double(r.x);
}

}  // namespace
}  // namespace gravlin
