/*
 * Checks the runtime's float and integer text conversions, its random generator and the variant
 * type against fixed expected values. FloatToStr and StrToFloat run under both decimal separators,
 * and randomint, randomreal and randomize are traced through the shared randseed, which
 * resetprogramstate sets back to zero. The tvariant tests cover its kinds, its texts, its integer,
 * real and boolean conversions, and its comparison operators. Several tests change program-wide
 * state (decimalseparator, randseed, the randomize clock), so expectations such as randseed
 * starting at 0 rest on that state being at its reset values when each test begins.
 */
#include "lib/tvariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "lib/ucommon.h"
#include "lib/uruntime.h"

namespace gravlin {
namespace {

// ---- General float text ----

TEST(FloatToStr, FifteenSignificantDigitsFixedOrExponent) {
    struct row {
        long double x;
        const char* text;
    };
    // Fifteen significant digits decide the form. 1e14 still prints fixed, while 1e15 switches to
    // the exponent form. 999999999999999.9 rounds at the fifteenth digit to 1000000000000000,
    // which prints as 1E15. Below one, 0.0001 stays fixed and 0.00001 already takes E-5.
    const row rows[] = {
        {0.1f, "0.100000001490116"},  // a Single widened
        {1e38f, "9.99999968028569E37"},
        {1E38, "1E38"},
        {0.1, "0.1"},
        {1234567, "1234567"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},  // rounds up into the exponent form
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-10, "1.5E-10"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {1.0L / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {-1.25e-7, "-1.25E-7"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    };
    // The value is streamed as a double so that a failing row names its input.
    for (const row& r : rows) EXPECT_EQ(FloatToStr(r.x), r.text) << static_cast<double>(r.x);
}

TEST(FloatToStr, FollowsTheDecimalSeparatorBothWays) {
    // Once the separator is a comma, parsing follows it as well, so the point form is no longer a
    // valid float.
    decimalseparator = ',';
    EXPECT_EQ(FloatToStr(2.5), "2,5");
    EXPECT_EQ(FloatToStr(1.5e-10), "1,5E-10");
    EXPECT_EQ(StrToFloat("2,5"), 2.5);
    EXPECT_THROW(StrToFloat("2.5"), std::runtime_error);
}

TEST(StrToFloat, ThrowsTheFloatingPointMessage) {
    // Surrounding blanks are accepted here, unlike strtoint below, which rejects a leading blank.
    EXPECT_EQ(StrToFloat(" 1E38 "), 1E38L);
    EXPECT_EQ(StrToFloat("-0.5"), -0.5);
    try {
        StrToFloat("abc");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not a valid floating point value: abc");
    }
}

// ---- Runtime random generator ----

TEST(RuntimeRandom, LinearCongruentialSteps) {
    EXPECT_EQ(randseed, 0u);  // as after every reset
    // Each step sets the seed to seed * 134775813 + 1 modulo 2^32 and then returns the high 32
    // bits of seed * range: from 0 the seed becomes 1, and (1 * 10) >> 32 is 0.
    EXPECT_EQ(randomint(10), 0);
    EXPECT_EQ(randseed, 1u);
    EXPECT_EQ(randomint(100), 3);  // seed 134775814: (134775814 * 100) >> 32
    EXPECT_EQ(randseed, 134775814u);
    randseed = 0xFFFFFFFFu;
    // Then (4160191484 * 7) >> 32 is 6, the top of the range 0..6.
    EXPECT_EQ(randomint(7), 6);  // seed 4294967295 * 134775813 + 1 = 4160191484 (mod 2^32)
    randseed = 0;
    // randomreal steps the seed the same way and scales it by 2^-32, so from seed 0 it returns 1 *
    // 2^-32.
    EXPECT_EQ(randomreal(), std::ldexp(1.0L, -32));
    randseed = 5;
    resetprogramstate();
    EXPECT_EQ(randseed, 0u);
}

TEST(RuntimeRandom, RandomizeTakesTheLowBitsOfAReplaceableClock) {
    setrandomizeclock([] { return uint64_t{0x123456789ABCDEF0}; });
    randomize();
    // Only the low 32 bits of the clock's 64-bit value become the seed.
    EXPECT_EQ(randseed, 0x9ABCDEF0u);
    resetprogramstate();  // the system clock again
    randomize();
    // After the reset the hook is the system clock again, so the seed is not expected to match the
    // hooked value.
    EXPECT_NE(randseed, 0x9ABCDEF0u);
}

TEST(RuntimeStrToInt, IntegersOnlyElseTheConversionError) {
    EXPECT_EQ(strtoint("-12"), -12);
    EXPECT_EQ(strtoint("$FF"), 255);
    // The rejected forms are empty text, a leading blank, a fraction, a lone sign and 2147483648,
    // one past the Int32 maximum; the message ends with the text exactly as given.
    for (const char* bad : {"", "abc", " 3", "2.5", "-", "2147483648"}) {
        try {
            strtoint(bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Not a valid integer: ") + bad);
        }
    }
}

// ---- Variant conversions ----

TEST(Tvariant, KindsAndTexts) {
    EXPECT_TRUE(tvariant().isnull());
    EXPECT_EQ(tvariant(true).kind(), tvariantkind::boolean);
    EXPECT_EQ(tvariant(int32_t{3}).kind(), tvariantkind::integer);
    EXPECT_EQ(tvariant(2.5f).kind(), tvariantkind::single);
    EXPECT_EQ(tvariant(2.5).kind(), tvariantkind::double_);
    EXPECT_EQ(tvariant(1.0L / 3).kind(), tvariantkind::double_);  // Extended held as Double
    EXPECT_EQ(tvariant("a").kind(), tvariantkind::string);

    EXPECT_EQ(tvariant().asstring(), "");
    EXPECT_EQ(tvariant(true).asstring(), "True");
    EXPECT_EQ(tvariant(false).asstring(), "False");
    EXPECT_EQ(tvariant(-42).asstring(), "-42");
    EXPECT_EQ(tvariant(0.1f).asstring(), "0.100000001490116");
    EXPECT_EQ(tvariant(1E38).asstring(), "1E38");
    EXPECT_EQ(tvariant(1.0L / 3).asreal(), static_cast<double>(1.0L / 3));
}

TEST(Tvariant, IntegerConversions) {
    struct row {
        tvariant v;
        bool ok;
        int32_t value;
    };
    // Reals round half to even (2.5 to 2, 3.5 to 4, -2.5 to -2, 7.5 to 8), and texts that are not
    // plain integers are read as floats and then rounded. 2147483647.5 rounds to 2147483648, which
    // overflows Int32 and fails, while -2147483648 fits exactly.
    const row rows[] = {
        {tvariant(2.5), true, 2},
        {tvariant(3.5), true, 4},
        {tvariant(-2.5f), true, -2},
        {tvariant(true), true, 1},
        {tvariant("12"), true, 12},
        {tvariant("$1F"), true, 31},
        {tvariant("2.5"), true, 2},
        {tvariant(" 7.5 "), true, 8},
        {tvariant("1E3"), true, 1000},
        {tvariant("x"), false, 0},
        {tvariant(""), false, 0},
        {tvariant(), false, 0},
        {tvariant(2147483647.4), true, 2147483647},
        {tvariant(2147483647.5), false, 0},
        {tvariant(-2147483648.0), true, -2147483647 - 1},
        {tvariant(1E38), false, 0},
    };
    for (const row& r : rows) {
        int32_t value = 0;
        // Value is compared only when the conversion succeeds.
        EXPECT_EQ(r.v.tryinteger(value), r.ok) << r.v.asstring();
        if (r.ok) {
            EXPECT_EQ(value, r.value) << r.v.asstring();
        }
    }
    try {
        tvariant("x").asinteger();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not a valid integer: x");
    }
}

TEST(Tvariant, RealAndBooleanConversions) {
    EXPECT_EQ(tvariant("2.5").asreal(), 2.5);
    EXPECT_EQ(tvariant(false).asreal(), 0);
    EXPECT_EQ(tvariant(0.1f).asreal(), static_cast<long double>(0.1f));
    EXPECT_EQ(tvariant(2.5).assingle(), 2.5f);
    // NA is not a number text, so asreal throws just as it does for any other word.
    EXPECT_THROW(tvariant("NA").asreal(), std::runtime_error);
    try {
        tvariant("x").asreal();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not a valid floating point value: x");
    }
    decimalseparator = ',';
    EXPECT_EQ(tvariant("2,5").asreal(), 2.5);
    EXPECT_EQ(tvariant(2.5).asstring(), "2,5");

    // Boolean words compare without regard to case, and numbers and numeric texts count as true
    // when they are nonzero; other words such as yes throw.
    EXPECT_TRUE(tvariant("true").asboolean());
    EXPECT_FALSE(tvariant("FALSE").asboolean());
    EXPECT_TRUE(tvariant(-3).asboolean());
    EXPECT_FALSE(tvariant(0.0).asboolean());
    EXPECT_TRUE(tvariant("2").asboolean());
    EXPECT_THROW(tvariant("yes").asboolean(), std::runtime_error);
}

// ---- Variant comparisons ----

TEST(Tvariant, ComparisonsNeverThrow) {
    struct row {
        tvariant a, b;
        bool eq, lt, gt;
    };
    // Where both sides convert to numbers, they compare numerically, and two texts compare by
    // their bytes. A non-numeric text against a number, or null against anything but null, leaves
    // all three relations false. A widened Single 1e38 is 9.99999968028569E37, so it is less than
    // the Double 1E38.
    const row rows[] = {
        {tvariant(2), tvariant(2.0), true, false, false},
        {tvariant(2), tvariant("2"), true, false, false},
        {tvariant("10"), tvariant(9), false, false, true},    // the text converts first
        {tvariant("10"), tvariant("9"), false, true, false},  // texts by their bytes
        {tvariant("a"), tvariant(1), false, false, false},    // no number: unordered
        {tvariant(), tvariant(), true, false, false},
        {tvariant(), tvariant(0), false, false, false},
        {tvariant(), tvariant(""), false, false, false},
        {tvariant(true), tvariant(1), true, false, false},
        {tvariant(false), tvariant(0.5), false, true, false},
        {tvariant(1e38f), tvariant(1E38), false, true, false},
        {tvariant("Z"), tvariant("a"), false, true, false},
        {tvariant("é"), tvariant("z"), false, false, true},  // code-point order
        {tvariant(2147483647), tvariant(2147483646), false, false, true},
    };
    for (const row& r : rows) {
        const std::string what = r.a.asstring() + " vs " + r.b.asstring();
        EXPECT_EQ(r.a == r.b, r.eq) << what;
        EXPECT_EQ(r.a < r.b, r.lt) << what;
        EXPECT_EQ(r.a > r.b, r.gt) << what;
        // <= and >= must agree with == combined with < or >, so an unordered pair satisfies
        // neither.
        EXPECT_EQ(r.a <= r.b, r.lt || r.eq) << what;
        EXPECT_EQ(r.a >= r.b, r.gt || r.eq) << what;
    }
}

}  // namespace
}  // namespace gravlin
