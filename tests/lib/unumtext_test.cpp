/*
 * Checks the text conversions in both directions. Parsers turn text into integers, floats,
 * booleans and typed variables; the tests check their return codes, the global convstatus and any
 * message box raised. getnumber's fast path for plain decimals is checked bit for bit against
 * parsedouble. Also covered are fixed and real formatting, small arithmetic helpers and UTF-8
 * aware text edits. expectbox inspects and clears the recorded boxes after each call. The parser
 * and formatter suites run under two locales with identical expectations; decimalseparator and
 * convstatus are program globals that resetprogramstate sets back to '.' and 0.
 */
#include "lib/unumtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstring>
#include <random>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lib/uruntime.h"
#include "support/scriptedmessages.h"

#include "support/underlocale.h"

namespace gravlin {
namespace {

using testing::recordedmessage;
using testing::testmessages;

// Passed as parseinteger's default, where it means that a failed parse keeps the variable's old
// value.
constexpr int32_t maxint = std::numeric_limits<int32_t>::max();
// getnumber reads through a Double: its missing value is the Double 1E38, widened.
const long double doublemissing = static_cast<double>(1E38L);

// The one box a call showed, or nothing: kind, OK button and text.
void expectbox(boxkind kind, const std::string& text, const std::string& context) {
    // The recorder holds every message since the last clear; clearing at the end keeps the boxes
    // of one check from leaking into the next.
    const auto& record = testmessages().record;
    // An empty expected text means no box at all. gtest evaluates the streamed front() only when
    // the check fails, that is, when the record is not empty.
    if (text.empty()) {
        EXPECT_TRUE(record.empty()) << context << ": " << record.front().text;
    } else {
        ASSERT_EQ(record.size(), 1u) << context;
        EXPECT_EQ(record[0].what, recordedmessage::box) << context;
        EXPECT_EQ(record[0].kind, kind) << context;
        EXPECT_EQ(record[0].buttons, boxbuttons::ok) << context;
        EXPECT_EQ(record[0].text, text) << context;
    }
    testmessages().clear();
}

using testing::localename;
using testing::underlocale;

using ParserTables = underlocale;
using FormatterTables = underlocale;

// ---- Parsers ------------------------------------------------------------------------------------

TEST_P(ParserTables, ParseInteger) {
    struct row {
        const char* text;
        bool warn;
        int32_t def;
        int32_t old;
        int32_t value;
        int32_t result;
        const char* box;
    };
    // A nonzero result is the 1-based position where parsing stopped. The 'a' of 12a gives 3, and
    // empty text or a leading blank gives 1. 2147483648 gives 10, overflowing at its last digit. $
    // introduces hexadecimal, and $FFFFFFFF wraps to -1 in 32 bits. On failure the value becomes
    // def unless def is maxint.
    const std::vector<row> rows = {
        {"42", true, 7, 1, 42, 0, ""},
        {"-17", false, 7, 1, -17, 0, ""},
        {"12a", true, 7, 1, 7, 3, "Not a valid integer: 12a"},
        {"12a", false, 7, 1, 7, 3, ""},
        {"12a", true, maxint, 5, 5, 3, "Not a valid integer: 12a"},  // MaxInt keeps the value
        {"$1F", false, 7, 1, 31, 0, ""},
        {"$FFFFFFFF", false, 7, 1, -1, 0, ""},
        {"2147483648", false, 7, 1, 7, 10, ""},
        {"", false, 7, 1, 7, 1, ""},
        {" 12", false, 7, 1, 7, 1, ""},
        {"NA", true, 0, 1, 0, 1, "Not a valid integer: NA"},  // no missing words here
    };
    for (const row& r : rows) {
        // Set to 99 so the check below can show that parseinteger never writes convstatus.
        convstatus = 99;
        int32_t value = r.old;
        EXPECT_EQ(parseinteger(r.text, value, r.warn, r.def), r.result) << r.text;
        EXPECT_EQ(value, r.value) << r.text;
        EXPECT_EQ(convstatus, 99) << r.text;  // parseinteger leaves the status alone
        expectbox(boxkind::error, r.box, r.text);
    }
}

TEST_P(ParserTables, ParseSingle) {
    struct row {
        const char* text;
        bool warn;
        float value;
        int32_t result;
        const char* box;
    };
    const float def = -3.0f;
    // Missing words give 1e38 with result 0. Blanks around a number are accepted, while a comma
    // fails under the default point. 1e39 is beyond Single range. A failure returns 1 and stores
    // def, and the warning for .x quotes the text with a 0 put before the point.
    const std::vector<row> rows = {
        {"", false, 1e38f, 0, ""},
        {"NA", false, 1e38f, 0, ""},
        {"?x", false, 1e38f, 0, ""},
        {"missing", false, 1e38f, 0, ""},
        {".", false, 1e38f, 0, ""},  // a missing word before the point is completed
        {".5", false, 0.5f, 0, ""},
        {"-2.25", true, -2.25f, 0, ""},
        {" 1.5 ", false, 1.5f, 0, ""},  // blanks around are allowed here
        {".x", true, def, 1, "Not a valid floating point value: 0.x"},
        {"1e39", true, def, 1, "Not a valid floating point value: 1e39"},
        {"1,5", false, def, 1, ""},
        {"abc", false, def, 1, ""},
    };
    for (const row& r : rows) {
        // value starts at 99 so every row shows whether it was written.
        float value = 99;
        EXPECT_EQ(parsesingle(r.text, value, r.warn, def), r.result) << r.text;
        EXPECT_EQ(value, r.value) << r.text;
        expectbox(boxkind::error, r.box, r.text);
    }
}

TEST_P(ParserTables, ParseExtendedAndDouble) {
    struct row {
        const char* text;
        bool warn;
        long double value;
        int32_t result;
        const char* box;
    };
    const long double def = -3.5L;
    // Results here are positions. 1e fails at 3, one past its end, and 1.2.3 fails at the second
    // point, 4. 1,5 fails at the comma, 2, and .x at 3 once it reads as 0.x. The leading blank of
    // " 1" fails at 1, so unlike parsesingle, no blanks are trimmed.
    const std::vector<row> rows = {
        {"2.5", true, 2.5L, 0, ""},
        {"NA", false, 1E38L, 0, ""},
        {"", false, 1E38L, 0, ""},
        {".", false, 1E38L, 0, ""},
        {".25", false, 0.25L, 0, ""},
        {"1e", true, def, 3, "Not a valid floating point value: 1e"},
        {"1.2.3", false, def, 4, ""},
        {"1,5", false, def, 2, ""},  // always the point
        {".x", true, def, 3, "Not a valid floating point value: 0.x"},
        {" 1", false, def, 1, ""},
    };
    for (const row& r : rows) {
        long double extended = 99;
        EXPECT_EQ(parseextended(r.text, extended, r.warn, def), r.result) << r.text;
        EXPECT_EQ(extended, r.value) << r.text;
        expectbox(boxkind::error, r.box, r.text);
        // parsedouble runs on the same text without warnings and must give the same code and the
        // Extended value narrowed to a Double.
        double narrow = 99;
        EXPECT_EQ(parsedouble(r.text, narrow, false, def), r.result) << r.text;
        EXPECT_EQ(narrow, static_cast<double>(r.value)) << r.text;
    }
    long double extended = 0;
    EXPECT_EQ(parseextended("0.1", extended, false, 0), 0);
    EXPECT_EQ(extended, 0.1L);
    double narrow = 0;
    // 1e400 fits an Extended but overflows a Double, so the result is 6, one past the last
    // character, and the narrowed default is stored.
    EXPECT_EQ(parsedouble("1e400", narrow, true, 1E38L), 6);
    EXPECT_EQ(narrow, static_cast<double>(1E38L));
    expectbox(boxkind::error, "Not a valid floating point value: 1e400", "1e400");
    // The default is an Extended, narrowed on the way in.
    EXPECT_EQ(parsedouble("x", narrow, false, 0.1L), 1);
    EXPECT_EQ(narrow, static_cast<double>(0.1L));
}

TEST_P(ParserTables, ParseDoubleIsTheExtendedValueNarrowed) {
    // 1 + 2^-53 + 2^-70 rounds to 1 + 2^-52 directly, but through 80 bits to a tie that goes
    // to 1.
    const char* text = "1.0000000000000001110231494954629083427022351315827108919620513916015625";
    long double extended = 0;
    double narrow = 0;
    ASSERT_EQ(parseextended(text, extended, false, 0), 0);
    ASSERT_EQ(parsedouble(text, narrow, false, 0), 0);
    EXPECT_EQ(narrow, static_cast<double>(extended));
    EXPECT_EQ(narrow, 1.0);
    // getnumber goes through the same Extended-then-Double path, so it also gives exactly 1.
    EXPECT_EQ(getnumber(text), 1.0L);
}

TEST_P(ParserTables, ParseBoolean) {
    struct row {
        const char* text;
        bool warn;
        bool def;
        bool value;
        int32_t status;
        const char* box;
    };
    // Yes and no words match the whole text regardless of case, abbreviations such as pres and abs
    // included. Anything else returns status 1 and stores def; this includes an untrimmed word and
    // empty text. The warning box appears only when warn is set.
    const std::vector<row> rows = {
        {"pres", false, false, true, 0, ""},
        {"Yes", false, false, true, 0, ""},
        {"tRuE", false, false, true, 0, ""},
        {"VALID", false, false, true, 0, ""},
        {"keep", false, false, true, 0, ""},
        {"NOT VALID", false, true, false, 0, ""},
        {"abs", false, true, false, 0, ""},
        {"Absent", false, true, false, 0, ""},
        {"n", false, true, false, 0, ""},
        {"drop", false, true, false, 0, ""},
        {" yes", false, false, false, 1, ""},  // untrimmed
        {"maybe", false, true, true, 1, ""},
        {"maybe", true, false, false, 1, "Warning: maybe is not a boolean. Default selected."},
        {"", false, true, true, 1, ""},
    };
    for (const row& r : rows) {
        // value starts opposite to the expected result, so a variable left unwritten shows.
        bool value = !r.value;
        convstatus = 99;
        EXPECT_EQ(parseboolean(r.text, value, r.warn, r.def), r.status) << r.text;
        EXPECT_EQ(value, r.value) << r.text;
        // Unlike parseinteger, parseboolean also stores its status in convstatus.
        EXPECT_EQ(convstatus, r.status) << r.text;
        expectbox(boxkind::warning, r.box, r.text);
    }
}

TEST_P(ParserTables, ParseTypedConvertsByLetter) {
    const char* nawarning = "Warning: NA is not a valid number. Default selected.";
    int32_t integer = 5;
    // L reads an Integer. NA fails with 1 and leaves the value, and the warning quotes the text as
    // given.
    EXPECT_EQ(parsetyped("NA", integer, U'L', true), 1);
    EXPECT_EQ(integer, 5);
    EXPECT_EQ(convstatus, 1);
    expectbox(boxkind::warning, nawarning, "NA into L");  // the text as given

    int32_t n = 5;
    // n and N both read an Integer; 3.5 fails and leaves 5.
    EXPECT_EQ(parsetyped("3.5", n, U'n', false), 1);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(parsetyped("-12", n, U'N', false), 0);
    EXPECT_EQ(n, -12);

    // M and w read 16 bits and keep the low bits: 70000 − 65536 = 4464, and 40000 − 65536 =
    // -25536.
    int16_t small = 1;
    EXPECT_EQ(parsetyped("70000", small, U'M', false), 0);  // cut to 16 bits, unchecked
    EXPECT_EQ(small, 4464);
    EXPECT_EQ(parsetyped("40000", small, U'w', false), 0);
    EXPECT_EQ(small, -25536);
    EXPECT_EQ(parsetyped("7", small, U'Q', false), 0);  // any other letter is SmallInt
    EXPECT_EQ(small, 7);

    // b and B keep the low 8 bits: 300 − 256 = 44, and -1 becomes 255.
    uint8_t byte = 1;
    EXPECT_EQ(parsetyped("300", byte, U'b', false), 0);
    EXPECT_EQ(byte, 44);
    EXPECT_EQ(parsetyped("-1", byte, U'B', false), 0);
    EXPECT_EQ(byte, 255);

    // S stores 1e38 for a missing word without any warning. 1e39, beyond Single range, returns 1.
    float single = 2;
    EXPECT_EQ(parsetyped("NA", single, U'S', true), 0);
    EXPECT_EQ(single, 1e38f);
    expectbox(boxkind::warning, "", "NA into S");
    EXPECT_EQ(parsetyped("1e39", single, U'S', false), 1);
    EXPECT_EQ(single, 1e38f);

    // D turns a lone point into 0, where parsesingle gave the missing value; ? still gives 1e38
    // below.
    double d = 2;
    EXPECT_EQ(parsetyped(".", d, U'D', false), 0);  // "0." is no missing word
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(parsetyped(".5", d, U'd', false), 0);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(parsetyped("?", d, U'D', false), 0);
    EXPECT_EQ(d, 1e38);

    long double e = 2;
    // E trims the surrounding blanks that parseextended refuses. On failure it keeps the old 2.5
    // and warns.
    EXPECT_EQ(parsetyped(" 2.5 ", e, U'E', false), 0);
    EXPECT_EQ(e, 2.5L);
    EXPECT_EQ(parsetyped("x", e, U'E', true), 1);
    EXPECT_EQ(e, 2.5L);
    expectbox(boxkind::warning, "Warning: x is not a valid number. Default selected.", "x");
}

// Empty text returns -1 and sets convstatus to -1 for every type letter. It leaves each variable
// at 8 and shows no box, even with warn on.
TEST_P(ParserTables, ParseTypedLeavesEmptyTextAlone) {
    uint8_t byte = 8;
    int16_t small = 8;
    int32_t integer = 8;
    float single = 8;
    double d = 8;
    long double e = 8;
    const std::vector<std::pair<typedvar, char32_t>> targets = {
        {byte, U'B'}, {small, U'M'}, {integer, U'L'}, {single, U'S'}, {d, U'D'}, {e, U'E'}};
    for (const auto& [v, letter] : targets) {
        convstatus = 0;
        EXPECT_EQ(parsetyped("", v, letter, true), -1);
        EXPECT_EQ(convstatus, -1);
    }
    EXPECT_EQ(byte, 8);
    EXPECT_EQ(small, 8);
    EXPECT_EQ(integer, 8);
    EXPECT_EQ(single, 8);
    EXPECT_EQ(d, 8);
    EXPECT_EQ(e, 8);
    expectbox(boxkind::warning, "", "empty");
}

TEST_P(ParserTables, ParseTypedRefusesAVariableOfAnotherType) {
    // The letter must match the variable's type: an Integer under D or M throws invalid_argument.
    int32_t i = 0;
    EXPECT_THROW(parsetyped("1", i, U'D', false), std::invalid_argument);
    EXPECT_THROW(parsetyped("1", i, U'M', false), std::invalid_argument);
}

TEST_P(ParserTables, QuietConversionsAndChecks) {
    convstatus = 0;
    // getintdef stores the stop position in convstatus: 3 for 12a, 0 on success and 1 for empty
    // text.
    EXPECT_EQ(getintdef("12a", 9), 9);
    EXPECT_EQ(convstatus, 3);
    EXPECT_EQ(getintdef("-12", 9), -12);
    EXPECT_EQ(convstatus, 0);
    EXPECT_EQ(getintdef("", 9), 9);
    EXPECT_EQ(convstatus, 1);

    // getfloatdef accepts a leading blank but returns its default for a missing word, not 1e38.
    EXPECT_EQ(getfloatdef(" 2.5", 0), 2.5L);
    EXPECT_EQ(getfloatdef("NA", 7), 7);
    EXPECT_EQ(getfloatdef("", 7), 7);

    EXPECT_EQ(getnumber("2.5"), 2.5L);
    EXPECT_EQ(getnumber("0.1"), static_cast<long double>(0.1));  // read as a Double
    // Missing words, empty text, bad text and a Double overflow all give 1E38 narrowed to a
    // Double, which is the value parsedouble stores as its default.
    EXPECT_EQ(getnumber("NA"), doublemissing);
    EXPECT_EQ(getnumber(""), doublemissing);
    EXPECT_EQ(getnumber("x"), doublemissing);
    EXPECT_EQ(getnumber("1e400"), doublemissing);

    // isinteger accepts hexadecimal with $ but rejects 5.0 and empty text.
    EXPECT_TRUE(isinteger("-5"));
    EXPECT_TRUE(isinteger("$ff"));
    EXPECT_FALSE(isinteger("5.0"));
    EXPECT_FALSE(isinteger(""));

    // isnumber stores the stop position in convstatus like the parsers do: 1 for NA, 4 at the
    // second point of 1.2.3.
    EXPECT_TRUE(isnumber(".5"));
    EXPECT_EQ(convstatus, 0);
    EXPECT_FALSE(isnumber("NA"));
    EXPECT_EQ(convstatus, 1);
    EXPECT_FALSE(isnumber("1.2.3"));
    EXPECT_EQ(convstatus, 4);
    EXPECT_TRUE(isnumber("1e4000"));  // an Extended takes it
    EXPECT_TRUE(testmessages().record.empty());
}

// The Double parsedouble gives, as getnumber's reference: every bit, the sign of zero included.
uint64_t referencebits(const std::string& text) {
    double value = 0;
    // On failure the default 1E38, narrowed, is stored, which matches getnumber's missing value
    // for bad text.
    parsedouble(text, value, false, 1E38L);
    return std::bit_cast<uint64_t>(value);
}

uint64_t numberbits(const std::string& text) {
    // Narrows getnumber's result back to a Double before taking its bits, so any difference from
    // parsedouble in the last bit or the sign of zero fails the comparison.
    return std::bit_cast<uint64_t>(static_cast<double>(getnumber(text)));
}

// Plain decimals are read without the general reader; they must come out as it reads them,
// where an 80-bit value rounds twice (to the 80-bit type, then to a Double), and everything
// else must still reach it.
TEST(GetNumberPlainDecimals, SameDoubleAsTheGeneralReader) {
    // The list mixes signs, bare points, leading zeros, long digit runs, exponent forms, blanks,
    // commas, missing words, text that looks like hexadecimal and overflowing values. Each one is
    // read by both paths.
    const std::vector<std::string> texts = {
        "0", "-0", "+0", "-0.0", "0.", ".5", "-.5", "+.5", "5.", "-5.", ".", "-", "+", "-.",
        "1.50", "007", "000000000000000000001", "0.1", "0.3", "2.675", "-123.456",
        "9999999999999999999", "18446744073709551615", "18446744073709551616",
        "99999999999999999999", "1.0000000000000000001", "0.0000000000000000001",
        "9007199254740993", "9007199254740993.0", "4503599627370497.5", "0.1000000000000000055511151231257827",
        "123456789012345678.9", "1e5", "1E-3", "1.5e", "1..5", "1.5.", " 1", "1 ", "1,5", "NA",
        "na", "?", "?5", "missing", "", "0x10", "$10", "1_000", "--1", "+-1", "inf", "nan",
        "1e400", "-1e400", "340282366920938463463374607431768211456",
    };
    for (const std::string& text : texts) EXPECT_EQ(numberbits(text), referencebits(text)) << text;
}

TEST(GetNumberPlainDecimals, RandomDecimalsMatchTheGeneralReader) {
    // A fixed seed makes the 200000 drawn texts the same on every run, so a failure can be
    // reproduced from its printed text.
    std::mt19937_64 draw(20261214);
    const auto below = [&](uint64_t n) { return draw() % n; };
    // Two of the four entries are empty, so half the texts carry no sign.
    const std::string signs[] = {"", "", "-", "+"};
    for (int k = 0; k < 200000; ++k) {
        std::string text = signs[below(4)];
        const auto digits = [&](uint64_t most) {
            const uint64_t count = below(most + 1);
            // count runs from 0 to most. Each digit is a forced 9 or a forced 0 with chance 1/8
            // each, and otherwise any digit.
            for (uint64_t d = 0; d < count; ++d) {
                // Long runs of nines and zeros reach the rounding boundaries.
                const uint64_t kind = below(8);
                text += kind == 0 ? '9' : kind == 1 ? '0' : char('0' + below(10));
            }
        };
        // Up to 22 digits on each side, and two texts in three get a point between them.
        digits(22);
        if (below(3) != 0) text += '.';
        digits(22);
        // About one text in fifty gets an e, a point, a blank or an x inserted at any position, so
        // it is no longer a plain decimal.
        if (below(50) == 0) text.insert(below(text.size() + 1), 1, "e. x"[below(4)]);
        ASSERT_EQ(numberbits(text), referencebits(text)) << text;
    }
}

TEST_P(ParserTables, CommaSeparatorMovesOnlyTheFollowingConversions) {
    // The comma switches parsesingle, parsetyped and getfloatdef, after which a point fails for
    // them.
    decimalseparator = ',';
    float single = 0;
    EXPECT_EQ(parsesingle("1,5", single, false, -1), 0);
    EXPECT_EQ(single, 1.5f);
    EXPECT_EQ(parsesingle("1.5", single, false, -1), 1);
    EXPECT_EQ(single, -1);
    EXPECT_EQ(parsesingle(",5", single, false, -1), 0);
    EXPECT_EQ(single, 0.5f);
    // Missing words still give 1e38 under the comma.
    EXPECT_EQ(parsesingle("NA", single, false, -1), 0);
    EXPECT_EQ(single, 1e38f);

    double d = 4;
    EXPECT_EQ(parsetyped(".", d, U'D', false), 1);  // "0." has no comma
    EXPECT_EQ(d, 4);
    EXPECT_EQ(parsetyped("2,5", d, U'D', false), 0);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(getfloatdef("2,5", 0), 2.5L);
    EXPECT_EQ(getfloatdef("2.5", 0), 0);

    // The point-only conversions and Str do not move.
    long double e = 0;
    // parseextended, getnumber and isnumber keep reading only the point.
    EXPECT_EQ(parseextended("1.5", e, false, 0), 0);
    EXPECT_EQ(e, 1.5L);
    EXPECT_EQ(parseextended("1,5", e, false, 0), 2);
    EXPECT_EQ(getnumber("2.5"), 2.5L);
    EXPECT_EQ(getnumber("2,5"), doublemissing);
    EXPECT_TRUE(isnumber("2.5"));
    EXPECT_FALSE(isnumber("2,5"));
    // realstr still writes the point, while formatfixed writes the comma.
    EXPECT_EQ(realstr(3.14159L, 8, 2), "    3.14");
    EXPECT_EQ(formatfixed(2, 1.5L), "1,50");
}

// ---- Number to text -----------------------------------------------------------------------------

TEST_P(FormatterTables, FormatFixed) {
    struct row {
        int32_t d;
        long double x;
        const char* text;
    };
    // d is the number of decimals. A negative d gives whole values none and other values -d
    // decimals, so 5.5 with -2 gives 5.50. Halves round away from zero: 0.125 gives 0.13, and 2.5
    // and -2.5 give 3 and -3. The Double 2.675 lies just below 2.675 and gives 2.67. Results that
    // round to zero lose their sign, so -0.001 gives 0.00.
    const std::vector<row> rows = {
        {2, 0.125L, "0.13"},      {2, 2.675, "2.67"},   {3, 0.0015L, "0.002"},
        {0, 2.5L, "3"},           {0, -2.5L, "-3"},     {-2, 5, "5"},
        {-2, 5.5L, "5.50"},       {2, -0.001L, "0.00"}, {1, -0.04L, "0.0"},
        {3, 1234.5L, "1234.500"}, {-3, -7, "-7"},       {0, 0, "0"},
    };
    for (const row& r : rows) EXPECT_EQ(formatfixed(r.d, r.x), r.text) << r.text;
}

TEST_P(FormatterTables, RealStrAndIntStr) {
    struct row {
        long double x;
        int32_t w;
        int32_t d;
        const char* text;
    };
    // w is a minimum width, padded on the left and never cut: 1234.5 at width 3 gives 1235. d
    // follows formatfixed's rule for negative values, and -1E37 prints in full.
    const std::vector<row> rows = {
        {3.14159L, 8, 2, "    3.14"},
        {2, 0, -3, "2"},
        {2.5L, 0, -3, "2.500"},
        {-2.5L, 6, -1, "  -2.5"},
        {0.125L, 0, 2, "0.13"},
        {1234.5L, 3, 0, "1235"},
        {-1E37L, 0, 0, "-10000000000000000000000000000000000000"},
    };
    for (const row& r : rows) EXPECT_EQ(realstr(r.x, r.w, r.d), r.text) << r.text;

    // 1E37 and everything above it print as missingtext.
    EXPECT_EQ(realstr(1E37L, 8, 2), "");  // missingtext, empty at start
    EXPECT_EQ(realstr(1E38L, 8, 2), "");
    // With ? as the missing text, the same values print as ?, and so does NaN.
    setmissingtext("?");
    EXPECT_EQ(realstr(1E37L, 8, 2), "?");
    // The Single and Double 1e37 lie just below 1E37 and count as present.
    EXPECT_NE(realstr(1e37f, 0, 0), "?");
    EXPECT_NE(realstr(1e37, 0, 0), "?");
    EXPECT_EQ(realstr(std::numeric_limits<long double>::quiet_NaN(), 8, 2), "?");

    // intstr pads to the width without cutting, and handles the most negative 32-bit value.
    EXPECT_EQ(intstr(42, 5), "   42");
    EXPECT_EQ(intstr(-42, 1), "-42");
    EXPECT_EQ(intstr(std::numeric_limits<int32_t>::min(), 0), "-2147483648");
}

// The German locale uses a comma as its C-library decimal separator, yet every row expects the
// same result there as in C.
INSTANTIATE_TEST_SUITE_P(Locales, ParserTables, ::testing::Values("C", "de_DE.UTF-8"), localename);
INSTANTIATE_TEST_SUITE_P(Locales, FormatterTables, ::testing::Values("C", "de_DE.UTF-8"),
                         localename);

// ---- Small arithmetic ---------------------------------------------------------------------------

TEST(NumTextArithmetic, TestsAndMinMax) {
    // A tolerance near 1e-4 applies: 0.00011 counts as nonzero, while -0.0001 does not. 1 equals
    // 1.00009 but not 1.0001.
    EXPECT_TRUE(fnonzero(0.00011L));
    EXPECT_FALSE(fnonzero(-0.0001L));
    EXPECT_TRUE(fequal(1, 1.00009L));
    EXPECT_FALSE(fequal(1, 1.0001L));
    EXPECT_TRUE(fnotequal(1, 1.0001L));
    // iswhole holds for 1e30, well past the range of any integer type.
    EXPECT_TRUE(iswhole(-3));
    EXPECT_TRUE(iswhole(1e30L));
    EXPECT_FALSE(iswhole(2.5L));
    EXPECT_EQ(imin(-2, 3), -2);
    EXPECT_EQ(imax(-2, 3), 3);
    EXPECT_EQ(fmin(2, 1), 1);
    EXPECT_EQ(fmax(1, 2), 2);
    // Which operand comes back shows with signed zeros.
    EXPECT_TRUE(std::signbit(fmin(-0.0L, 0.0L)));  // a > b is false: a
    EXPECT_FALSE(std::signbit(fmin(0.0L, -0.0L)));
    EXPECT_TRUE(std::signbit(fmax(-0.0L, 0.0L)));  // a >= b: a
    EXPECT_FALSE(std::signbit(fmax(0.0L, -0.0L)));
    EXPECT_EQ(mean2(1, 2), 1.5L);
}

TEST(NumTextArithmetic, SignPythagLogAndRescale) {
    // sign gives |a| when b is positive and -|a| otherwise, so b = 0 gives -3.
    EXPECT_EQ(sign(3, 1), 3);
    EXPECT_EQ(sign(-3, 1), 3);
    EXPECT_EQ(sign(3, 0), -3);
    EXPECT_EQ(sign(-3, -2), -3);
    // pythag gives the length of (a, b), and a zero component or the 1e4000 case below still comes
    // out exactly.
    EXPECT_EQ(pythag(3, 4), 5);
    EXPECT_EQ(pythag(-4, 3), 5);
    EXPECT_EQ(pythag(0, 0), 0);
    EXPECT_EQ(pythag(0, -2), 2);
    EXPECT_EQ(pythag(1e4000L, 1e4000L), 1e4000L * std::sqrt(2.0L));  // no overflow
    // Zero and negative input give 0. Other values give ln x / ln 10, which matches 3 for 1000
    // only to within 1e-15.
    EXPECT_EQ(log10(0), 0);
    EXPECT_EQ(log10(-5), 0);
    EXPECT_EQ(log10(1000), std::log(1000.0L) / std::log(10.0L));
    EXPECT_NEAR(static_cast<double>(log10(1000)), 3.0, 1e-15);
    // An empty source range, 2 to 2, gives 1E38. Otherwise the value maps linearly: 5 in 0..10
    // becomes 150 in 100..200, and 0 becomes 1 in the reversed target 1..-1.
    EXPECT_EQ(rescalevalue(5, 2, 2, 0, 1), 1E38L);
    EXPECT_EQ(rescalevalue(5, 0, 10, 100, 200), 150);
    EXPECT_EQ(rescalevalue(0, 0, 10, 1, -1), 1);
}

TEST(NumTextArithmetic, RoundToDatatypeKeepsTheLowBits) {
    struct row {
        datatype dt;
        long double x;
        int32_t value;
    };
    // Ties round to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2. The result
    // keeps only the type's low bits: 3e9 − 2^32 = -1294967296, and -4294967291 + 2^32 = 5. Values
    // outside 64 signed bits, such as 9.3e18 or 1e30, give 0, as do NaN and the types singledt,
    // doubledt, longintdt and worddt.
    const std::vector<row> rows = {
        {bytedt, 300, 44},
        {bytedt, -1, 255},
        {bytedt, 2.5L, 2},
        {bytedt, 3.5L, 4},
        {smallintdt, 40000, -25536},
        {smallintdt, -0.5L, 0},
        {integerdt, -2.5L, -2},
        {integerdt, 3e9L, -1294967296},
        {integerdt, 1e30L, 0},
        {integerdt, 1E37L, 0},
        {integerdt, -1E37L, 0},
        {integerdt, 9.3e18L, 0},
        {integerdt, -0x1p63L - 4096, 0},
        {integerdt, -4294967291.0L, 5},
        {integerdt, 1.5L, 2},
        {singledt, 3, 0},
        {doubledt, 3, 0},
        {longintdt, 3, 0},
        {worddt, 3, 0},
        {integerdt, std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const row& r : rows)
        EXPECT_EQ(roundtodt(r.dt, r.x), r.value) << int(r.dt) << " " << static_cast<double>(r.x);
}

TEST(NumTextArithmetic, WidthsCountDigitsExactly) {
    struct row {
        int32_t d;
        long double x;
        int32_t width;
    };
    // The width counts the digits of the whole part, a sign, a point with d decimals and one
    // separating blank, capped at 20. 12345 gives 5 + 1 = 6, and -0.5 with 2 decimals gives -0.50
    // plus a blank, 6. 999.9 counts three digits, 4, with no rounding up. 1e15 with 10 decimals
    // would need 28 and gets 20.
    const std::vector<row> rows = {
        {2, -0.5L, 6},
        {0, 12345, 6},
        {0, 1000, 5},
        {0, 999.9L, 4},
        {10, 1e15L, 20},
        {0, 0, 2},
        {0, -1, 3},
        {3, 1e18L, 20},
        {0, 1e17L, 19},
        {0, 99999999999999999.0L, 18},
        {0, -1e18L, 20},
        {0, 1e300L, 20},
        {0, std::numeric_limits<long double>::infinity(), 20},
    };
    for (const row& r : rows)
        EXPECT_EQ(numwidth(r.d, r.x), r.width) << r.d << " " << static_cast<double>(r.x);
    // The wider extreme sets the width: with 1 decimal, 123.0 needs 5 + 1 = 6, and -500.0 needs 6
    // + 1 = 7.
    EXPECT_EQ(rangewidth(1, -5, 123), 6);
    EXPECT_EQ(rangewidth(1, -500, 3), 7);
    // A whole value needs no decimals; otherwise the requested count is used.
    EXPECT_EQ(decimalsfor(3, 2), 0);
    EXPECT_EQ(decimalsfor(3, 2.5L), 3);
}

// ---- Text ---------------------------------------------------------------------------------------

charset makeset(const std::string& members) {
    // Sets one bit per byte value, so only single-byte members can be expressed.
    charset set;
    for (unsigned char c : members) set.set(c);
    return set;
}

TEST(NumTextEdits, ReplaceAndRemove) {
    // Works on whole UTF-8 characters, and a replacement of 0 deletes the character.
    EXPECT_EQ(replacechar("a,b,c", U',', U';'), "a;b;c");
    EXPECT_EQ(replacechar("a,b", U',', 0), "ab");
    EXPECT_EQ(replacechar("é-é", U'é', U'e'), "e-e");
    EXPECT_EQ(replacechar("a b", U' ', U'€'), "a€b");
    EXPECT_EQ(removechar("a\"b\"", U'"'), "ab");
    EXPECT_EQ(removechar("naïve", U'ï'), "nave");

    // A long text ending in a two-byte character checks that removechars keeps that character
    // whole after many removals.
    std::string longtext;
    for (int k = 0; k < 1000; ++k) longtext += k % 2 == 0 ? "x" : "-";
    longtext += "é";
    const std::string kept = removechars(longtext, makeset("-"));
    EXPECT_EQ(kept, std::string(500, 'x') + "é");
    // Characters above 255 never belong to a set, whatever bits are set.
    charset all;
    all.set();
    EXPECT_EQ(removechars("ab€c", all), "€");
    // Bit 0xE9 matches the decoded character é, so its two UTF-8 bytes go together.
    charset latin;
    latin.set(0xE9);
    EXPECT_EQ(removechars("café", latin), "caf");
}

TEST(NumTextEdits, TrimBySet) {
    const charset blanks = makeset(" \t");
    // Only members of the set are stripped, and only from the chosen end.
    EXPECT_EQ(trimleftset(" \t a b \t", blanks), "a b \t");
    EXPECT_EQ(trimrightset(" \t a b \t", blanks), " \t a b");
    EXPECT_EQ(trimset(" \t a b \t", blanks), "a b");
    EXPECT_EQ(trimset(" \t ", blanks), "");
    EXPECT_EQ(trimset("", blanks), "");
    charset accents;
    accents.set(0xE9);
    // Set members are matched as decoded characters, so the two-byte é is trimmed from both ends.
    EXPECT_EQ(trimset("ééxéé", accents), "x");
}

TEST(NumTextEdits, EnclosingQuotesAndLastCharacter) {
    EXPECT_EQ(stripenclosing("\"\"", U'"'), "\"\"");  // not longer than 2
    EXPECT_EQ(stripenclosing("\"a\"", U'"'), "a");
    EXPECT_EQ(stripenclosing("\"a", U'"'), "\"a");
    EXPECT_EQ(stripenclosing("'ab'", U'"'), "'ab'");
    // The enclosing character may take several bytes, and the length rule counts characters.
    EXPECT_EQ(stripenclosing("éaé", U'é'), "a");
    EXPECT_EQ(stripenclosing("é\"", U'é'), "é\"");  // 2 characters, 3 bytes
    EXPECT_EQ(quote("\"a\""), "\"a\"");
    EXPECT_EQ(quote("a"), "\"a\"");
    EXPECT_EQ(quote("say \"x\" now"), "\"say \"x\" now\"");  // inner quotes stay single
    // Empty text gives 0, and a valid UTF-8 sequence gives its decoded character.
    EXPECT_EQ(lastcharof(""), 0u);
    EXPECT_EQ(lastcharof("abé"), U'é');
    EXPECT_EQ(lastcharof("a\xE9"), 0xE9u);  // a Windows-1252 byte counts as itself
}

TEST(NumTextEdits, PaddingAndRepeats) {
    // padleft pads with the given character up to the width and never cuts longer text.
    EXPECT_EQ(padleft("ab", 5, U'0'), "000ab");
    EXPECT_EQ(padleft("é", 3, U'·'), "··é");  // counted in characters, not bytes
    EXPECT_EQ(padleft("abcdef", 3, U' '), "abcdef");
    std::string text = "7";
    // padleftto pads in place with blanks.
    padleftto(text, 3);
    EXPECT_EQ(text, "  7");
    EXPECT_EQ(repeatstr("ab", 3), "ababab");
    EXPECT_EQ(repeatstr("ab", 0), "");
    // A zero or negative count gives empty text.
    EXPECT_EQ(repeatstr("ab", -1), "");
    EXPECT_EQ(dashes(4), "----");
    EXPECT_EQ(dashes(0), "");
}

TEST(NumTextEdits, UpperCaseAndComparison) {
    // upper maps letters with case pairs, Latin ones outside ASCII included, but leaves ß, ÷ and
    // digits as they are.
    EXPECT_EQ(upper("éa ß"), "ÉA ß");
    EXPECT_EQ(upper("ÿšœž÷"), "ŸŠŒŽ÷");
    EXPECT_EQ(upper("abc-xyz_123"), "ABC-XYZ_123");
    EXPECT_EQ(upper("a\xE9"), "A\xE9");  // a stray byte is kept as it is
    // Only empty text counts as blank; a single space does not.
    EXPECT_TRUE(isblank(""));
    EXPECT_FALSE(isblank(" "));
    // The third argument makes the comparison case-sensitive.
    EXPECT_TRUE(samestring("Éva", "éva", false));
    EXPECT_FALSE(samestring("Éva", "éva", true));
    EXPECT_TRUE(samestring("abc", "abc", true));
    // Case folding maps one character to one, so ß never matches SS.
    EXPECT_FALSE(samestring("straße", "STRASSE", false));
}

TEST(NumTextEdits, WordLists) {
    // Words match the whole text regardless of case, short forms such as y, pres and abs included.
    for (const char* w : {"y", "Yes", "ON", "true", "Valid", "KEEP", "present", "Pres"})
        EXPECT_TRUE(isyesword(w)) << w;
    for (const char* w :
         {"n", "No", "off", "FALSE", "not valid", "Drop", "invalid", "abs", "ABSENT"})
        EXPECT_TRUE(isnoword(w)) << w;
    // Empty text, any text starting with ?, missing, NA in any case and a lone point are missing
    // words; a leading blank, N/A, .. or 0 are not.
    for (const char* w : {"", "?", "?anything", "missing", "Na", "."})
        EXPECT_TRUE(ismissingword(w)) << w;
    for (const char* w : {" yes", "yes ", "Y E S", "1"}) EXPECT_FALSE(isyesword(w)) << w;
    for (const char* w : {" ?", "N/A", "..", "0", " NA"}) EXPECT_FALSE(ismissingword(w)) << w;
}

TEST(NumTextState, ResetRestoresSeparatorAndStatus) {
    decimalseparator = ',';
    convstatus = 3;
    // resetprogramstate puts the separator back to the point and convstatus back to 0.
    resetprogramstate();
    EXPECT_EQ(decimalseparator, '.');
    EXPECT_EQ(convstatus, 0);
}

}  // namespace
}  // namespace gravlin
