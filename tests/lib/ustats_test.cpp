/*
 * Tests for the accumulators tunivariate, uestimator and tbivariate. Cases go in through addcase
 * or addcasewt, calc turns the running sums into results, and accessors or the record and array
 * views read those results. Values of 1E37 and above are missing, and a missing value or a
 * negative weight only raises the missing count. asTstatsRec, asArray and asRec run calc only
 * while needsreset is set, and calc on tbivariate transforms some results in place, so a second
 * calc changes them again. The global olderbuild switches off the counts against the reference.
 */
#include "lib/ustats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "fixtures/stats_crosscheck.h"
#include "lib/ucommon.h"

namespace gravlin {
namespace {

// This value is the missing input, and it is also what a result takes when no case was counted.
constexpr long double missing = 1E38L;

::testing::AssertionResult near(long double actual, long double expected, long double rel) {
    const long double diff = std::fabs(actual - expected);
    // A difference within rel times |expected| passes, so an expected 0 passes only on an exact
    // match.
    if (diff <= rel * std::fabs(expected) || diff == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << static_cast<double>(actual) << " expected "
                                         << static_cast<double>(expected) << " (relative error "
                                         << static_cast<double>(diff / std::fabs(expected)) << ")";
}

::testing::AssertionResult near(long double actual, long double expected) {
    // The default tolerance is a relative error of 1e-15.
    return near(actual, expected, 1e-15L);
}

// Every value gets the same reference, and calc runs once at the end. The default reference is the
// missing value.
tunivariate univariateof(const std::vector<long double>& xs, long double ref = missing) {
    tunivariate u;
    for (long double x : xs) u.addcase(x, ref);
    u.calc();
    return u;
}

// ---- tunivariate ----

TEST(Tunivariate, OneTwoThreeAgainstReferenceTwo) {
    // Every step of the running sums is exact here, so the results are too.
    tunivariate u = univariateof({1, 2, 3}, 2);
    EXPECT_EQ(u.mean(), 2);
    EXPECT_EQ(u.variance(), 2.0L / 3);
    EXPECT_EQ(u.sd(), std::sqrt(2.0L / 3));
    // estvar divides the centred sum 2 by n - 1 = 2, while variance divides it by n = 3.
    EXPECT_EQ(u.estvar(), 1);
    EXPECT_EQ(u.estsd(), 1);
    EXPECT_EQ(u.nrm(), std::sqrt(14.0L));
    EXPECT_EQ(u.ssq(), 14);
    EXPECT_EQ(u.mcssq(), 2);
    EXPECT_EQ(u.tot(), 6);
    EXPECT_EQ(u.n(), 3);
    EXPECT_EQ(u.sumwt(), 3);
    EXPECT_EQ(u.min(), 1);
    EXPECT_EQ(u.max(), 3);
    // Against reference 2, the values 2 and 3 are at or above it and 1 and 2 at or below it, each
    // 2 of 3 cases.
    EXPECT_EQ(u.ge(), 2);
    EXPECT_EQ(u.le(), 2);
    EXPECT_EQ(u.pge(), 2.0L / 3);
    EXPECT_EQ(u.ple(), 2.0L / 3);
    EXPECT_TRUE(u.whole());
    EXPECT_FALSE(u.binary());
    EXPECT_EQ(u.nmiss(), 0);
}

TEST(Tunivariate, PropertiesReadTheirFields) {
    tunivariate u = univariateof({2, 4});
    // sum reads tot and avg reads the mean. stddev for {2, 4} is the divide-by-n deviation of 1.
    EXPECT_EQ(u.sum(), 6);
    EXPECT_EQ(u.avg(), 3);
    EXPECT_EQ(u.average(), 3);
    EXPECT_EQ(u.stddev(), 1);
    // setsum overwrites tot, and the record reads the new value.
    u.setsum(10);
    EXPECT_EQ(u.tot(), 10);
    EXPECT_EQ(u.asTstatsRec().tot, 10);
}

struct flagcase {
    std::vector<long double> xs;
    bool binary, whole;
    int32_t numnegs, ge, le;  // ge and le against the reference 0
};

TEST(Tunivariate, BinaryWholeNegativeAndReferenceCounts) {
    // binary holds while every present value is 0 or 1, and whole holds while every present value
    // is integral. In {-2, 1, -0.25} only 1 is at or above 0, while -2 and -0.25 are both negative
    // and at or below it.
    const flagcase cases[] = {
        {{0, 1, 1, 0}, true, true, 0, 4, 2},
        {{0, 1, 2}, false, true, 0, 3, 1},
        {{1, 0.5L}, false, false, 0, 2, 0},
        {{-2, 1, -0.25L}, false, false, 2, 1, 2},
        {{1, missing}, true, true, 0, 1, 0},  // a missing case touches no flag
        // Beyond 64 bits: counted negative, never tested whole nor counted against the reference.
        {{-1E30L}, false, true, 1, 0, 0},
        {{1e19L}, false, true, 0, 0, 0},
        {{-1e19L}, false, true, 1, 0, 0},
    };
    for (const auto& c : cases) {
        tunivariate u = univariateof(c.xs, 0);
        SCOPED_TRACE(::testing::Message() << "first " << static_cast<double>(c.xs.front()));
        EXPECT_EQ(u.binary(), c.binary);
        EXPECT_EQ(u.whole(), c.whole);
        EXPECT_EQ(u.numnegs(), c.numnegs);
        EXPECT_EQ(u.ge(), c.ge);
        EXPECT_EQ(u.le(), c.le);
        EXPECT_EQ(u.numpos(), 0);  // reported, never counted
    }
}

TEST(Tunivariate, MissingValuesOnlyCountInNmiss) {
    // 1E37 and above is missing; a Single or Double "1e37" lies just below and is present.
    const struct {
        long double x;
        bool ismissing;
    } cases[] = {{1E37L, true},
                 {5E37L, true},
                 {1E38L, true},
                 {1E300L, true},
                 {static_cast<long double>(1e37), false},
                 {static_cast<long double>(1e37f), false},
                 {-1E38L, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        tunivariate u;
        u.addcase(0);
        u.addcase(1);
        u.addcase(c.x, 0);
        u.calc();
        EXPECT_EQ(u.nmiss(), c.ismissing ? 1 : 0);
        EXPECT_EQ(u.n(), c.ismissing ? 2 : 3);
        EXPECT_EQ(u.tot(), c.ismissing ? 1 : 1 + c.x);
        // The missing value never reaches max.
        EXPECT_EQ(u.max(), c.ismissing ? 1 : std::max(1.0L, c.x));
        // binary stays true only when the third value is missing, because every present third
        // value is neither 0 nor 1.
        EXPECT_EQ(u.binary(), c.ismissing);
    }
}

TEST(Tunivariate, ValuesBeyondSixtyFourBitsAreNotCountedAgainstTheReference) {
    tunivariate u;
    u.addcase(0x1p63L - 1, 0);  // the largest 64-bit integer: counted
    u.addcase(0x1p63L, 0);      // one more: not counted
    u.addcase(-0x1p63L, 0);     // the smallest 64-bit integer: counted
    u.addcase(-1E30L, 0);       // not counted, but negative
    u.calc();
    // Only 2^63 - 1 is counted at or above 0, and only -2^63 at or below 0.
    EXPECT_EQ(u.ge(), 1);
    EXPECT_EQ(u.le(), 1);
    EXPECT_EQ(u.numnegs(), 2);
    EXPECT_EQ(u.n(), 4);
    // Values too large to count against the reference still set max and min.
    EXPECT_EQ(u.max(), 0x1p63L);
    EXPECT_EQ(u.min(), -1E30L);
}

TEST(Tunivariate, NoCasesGiveMissingResults) {
    tunivariate u;
    u.addcase(missing);
    u.calc();
    // With every case missing, the record holds the missing value in every result, n is 0, and pge
    // is 0 rather than a division by zero.
    const tstatsrec r = u.asTstatsRec();
    for (long double v :
         {r.mean, r.sd, r.variance, r.nrm, r.tot, r.ssq, r.mcssq, r.max, r.min, r.estsd, r.estvar})
        EXPECT_EQ(v, missing);
    EXPECT_EQ(r.n, 0);
    EXPECT_EQ(r.nmiss, 1);
    EXPECT_EQ(u.pge(), 0);
}

// With one case the estimates are 0 rather than a division by n - 1 = 0, and nrm is sqrt(25).
TEST(Tunivariate, OneCaseHasNoEstimate) {
    tunivariate u = univariateof({5});
    EXPECT_EQ(u.mean(), 5);
    EXPECT_EQ(u.variance(), 0);
    EXPECT_EQ(u.sd(), 0);
    EXPECT_EQ(u.estvar(), 0);
    EXPECT_EQ(u.estsd(), 0);
    EXPECT_EQ(u.nrm(), 5);
}

TEST(Tunivariate, StartValuesAfterClear) {
    tunivariate u = univariateof({-3, 7.5L}, 0);
    u.clear();
    // min starts at 1E38 and max at -1E37, so the first present case replaces both.
    EXPECT_EQ(u.min(), missing);
    EXPECT_EQ(u.max(), -1E37L);
    // whole and binary start true and stay true until a case disproves them.
    EXPECT_TRUE(u.whole());
    EXPECT_TRUE(u.binary());
    EXPECT_TRUE(u.needsreset());
    for (long double v : {u.n(), u.tot(), u.ssq(), u.mcssq(), u.mean(), u.sumwt(), u.variance(),
                          u.estvar(), u.pge(), u.ple()})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(u.ge() + u.le() + u.nmiss() + u.numnegs(), 0);
}

TEST(Tunivariate, CalcRunsFromTheRecordOnlyUntilTheFirstCalc) {
    tunivariate u;
    for (long double x : {1, 2, 3}) u.addcase(x, 2);
    EXPECT_TRUE(u.needsreset());
    tstatsrec r = u.asTstatsRec();  // runs calc
    EXPECT_FALSE(u.needsreset());
    // This is the variance of {1, 2, 3}: centred sum 2 over 3.
    EXPECT_EQ(r.variance, 2.0L / 3);
    // The record leaves the reference counts unfilled.
    EXPECT_EQ(r.pge, 0);
    EXPECT_EQ(r.ple, 0);
    EXPECT_EQ(r.ge, 0);
    EXPECT_EQ(r.le, 0);

    // A case after calc does not set needsreset again: the record keeps the old results
    // while the running sums move on.
    u.addcase(10);
    EXPECT_FALSE(u.needsreset());
    r = u.asTstatsRec();
    EXPECT_EQ(r.variance, 2.0L / 3);
    EXPECT_EQ(r.n, 4);
    // n and mean follow the running sums, with (1 + 2 + 3 + 10) / 4 = 4.
    EXPECT_EQ(r.mean, 4);
    u.calc();
    // After calc, the centred sum 9 + 4 + 1 + 36 = 50 over 4 gives 12.5.
    EXPECT_TRUE(near(u.variance(), 12.5L));
}

TEST(Tunivariate, ArrayHoldsEighteenStatisticsAfterAnEmptyFirst) {
    // Element 0 stays empty. In the second case, with the reference missing and one missing value,
    // n is 2, the mean is 1, the centred sum is 8, the variance is 4 and estvar is 8 / (2 - 1).
    const long double r23 = std::sqrt(2.0L / 3), r14 = std::sqrt(14.0L);
    const struct {
        std::vector<long double> xs;
        long double ref;
        tstatsarray expected;
    } cases[] = {
        {{1, 2, 3}, 2, {0, 1, 2, 3, 6, r23, 2.0L / 3, 14, 2, r14, 3, 0, 1, 1, 0, 0, 1, 3, 0}},
        {{-1, 3, missing},
         missing,
         {0, -1, 1, 3, 2, 2, 4, 10, 8, std::sqrt(10.0L), 2, 1, std::sqrt(8.0L), 8, 0, 1, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        tunivariate u;
        for (long double x : c.xs) u.addcase(x, c.ref);
        const tstatsarray a = u.asArray();  // runs calc
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(::testing::Message()
                         << "first " << static_cast<double>(c.xs.front()) << ", element " << i);
            EXPECT_EQ(a[i], c.expected[i]);
        }
    }
}

TEST(Tunivariate, OlderBuildCountsNothingAgainstTheReference) {
    // With olderbuild set, ge, le, pge and ple stay 0 even against reference 2.
    olderbuild = true;
    tunivariate u = univariateof({1, 2, 3}, 2);
    EXPECT_EQ(u.ge(), 0);
    EXPECT_EQ(u.le(), 0);
    EXPECT_EQ(u.pge(), 0);
    EXPECT_EQ(u.ple(), 0);
    // The rest is as in the current build.
    EXPECT_EQ(u.sumwt(), 3);
    EXPECT_EQ(u.mean(), 2);
    EXPECT_EQ(u.variance(), 2.0L / 3);
    EXPECT_EQ(u.estvar(), 1);
}

TEST(Tunivariate, WeightedCasesWeighTheMeanAndCentredSum) {
    tunivariate u;
    u.addcasewt(1, 1);
    u.addcasewt(3, 3);
    u.addcasewt(4, -1);       // negative weight: missing
    u.addcasewt(missing, 1);  // missing value
    u.calc();
    EXPECT_EQ(u.n(), 2);
    EXPECT_EQ(u.nmiss(), 2);
    EXPECT_EQ(u.sumwt(), 4);
    // The weighted mean is (1*1 + 3*3) / 4 = 2.5.
    EXPECT_EQ(u.mean(), 2.5L);
    EXPECT_EQ(u.mcssq(), 3);
    EXPECT_EQ(u.variance(), 0.75L);  // (1 * 1.5^2 + 3 * 0.5^2) / 4
    EXPECT_EQ(u.estvar(), 1.5L);     // mcssq / ((n - 1) * sumwt / n)
    EXPECT_EQ(u.tot(), 4);           // plain sums are unweighted
    EXPECT_EQ(u.ssq(), 10);
}

TEST(Tunivariate, WeightedOneTwoThree) {
    tunivariate u;
    u.addcasewt(1, 1);
    u.addcasewt(2, 1);
    u.addcasewt(3, 2);
    u.calc();
    EXPECT_EQ(u.sumwt(), 4);
    EXPECT_EQ(u.mean(), 2.25L);
    // The weighted mean is (1 + 2 + 2*3) / 4 = 2.25. The variance is (1.5625 + 0.0625 + 2*0.5625)
    // / 4 = 2.75 / 4.
    EXPECT_EQ(u.variance(), 0.6875L);
    EXPECT_TRUE(near(u.estvar(), 1.03125L, 1e-18L));  // 2.75 / (2 * 4 / 3)
}

TEST(Tunivariate, ZeroWeightFirstLeavesTheMeanAlone) {
    tunivariate u;
    u.addcasewt(5, 0);
    // A case of weight 0 leaves the mean at 0 instead of dividing by a zero weight sum.
    EXPECT_EQ(u.mean(), 0);
    u.addcasewt(1, 1);
    u.addcasewt(3, 3);
    u.calc();
    // The zero-weight case still counts in n, max and tot, but not in the weighted mean or
    // variance.
    EXPECT_EQ(u.n(), 3);
    EXPECT_EQ(u.max(), 5);
    EXPECT_EQ(u.tot(), 9);
    EXPECT_EQ(u.mean(), 2.5L);
    EXPECT_EQ(u.variance(), 0.75L);
    // estvar is 3 / ((3 - 1) * 4 / 3) = 1.125, finite because sumwt is 4.
    EXPECT_FALSE(std::isnan(u.estvar()));
}

// ---- uestimator ----

TEST(Uestimator, EstimatesNeedMoreThanTwoCases) {
    uestimator e;
    e.addcase(1);
    e.addcase(3);
    e.calc();
    EXPECT_EQ(e.variance, 1);
    EXPECT_EQ(e.stddev, 1);
    // With two cases the estimates stay 0, though the variance is 1.
    EXPECT_EQ(e.estvar, 0);
    EXPECT_EQ(e.estsd, 0);
    e.addcase(5);
    e.calc();
    EXPECT_TRUE(near(e.variance, 8.0L / 3));
    // For {1, 3, 5} the centred sum 8 over n - 1 = 2 gives 4, and nrm is sqrt(1 + 9 + 25).
    EXPECT_EQ(e.estvar, 4);
    EXPECT_EQ(e.estsd, 2);
    EXPECT_EQ(e.nrm, std::sqrt(35.0L));

    uestimator f;
    for (long double x : {1, 2, 3, 4}) f.addcase(x);
    f.calc();
    // For {1, 2, 3, 4} the centred sum is 5, so the variance is 5/4 and estvar is 5/3.
    EXPECT_EQ(f.variance, 1.25L);
    EXPECT_EQ(f.estvar, 5.0L / 3);
    EXPECT_EQ(f.estsd, std::sqrt(5.0L / 3));
}

TEST(Uestimator, MissingAndEmpty) {
    uestimator e;
    EXPECT_EQ(e.min, missing);
    EXPECT_EQ(e.max, -1E37L);
    EXPECT_TRUE(e.binary);
    // 1E37 itself is missing, so no case is counted and every result is missing.
    e.addcase(1E37L);
    e.calc();
    EXPECT_EQ(e.nmiss, 1);
    for (long double v : {e.stddev, e.variance, e.mean, e.nrm, e.tot, e.ssq, e.mcssq, e.max, e.min,
                          e.estsd, e.estvar})
        EXPECT_EQ(v, missing);
    e.clear();
    e.addcase(0);
    e.addcase(1);
    // 0 and 1 keep binary true, and -2 clears it.
    EXPECT_TRUE(e.binary);
    e.addcase(-2);
    EXPECT_FALSE(e.binary);
    EXPECT_EQ(e.min, -2);
    EXPECT_EQ(e.max, 1);
}

// ---- tbivariate ----

TEST(Tbivariate, ProportionalPairsCorrelateFully) {
    tbivariate b;
    for (long double x : {1, 2, 3}) b.addcase(x, 2 * x);
    const bistatsrec r = b.asRec();
    EXPECT_TRUE(near(r.corr, 1));
    // cov(x, 2x) is twice the variance of {1, 2, 3}: 2 * 2/3.
    EXPECT_TRUE(near(r.cov, 4.0L / 3));
}

TEST(Tbivariate, ConstantVariableHasNoCorrelation) {
    tbivariate b;
    for (long double x : {1, 2, 3}) b.addcase(x, 5);
    // With y constant, sy is 0 and corr is missing rather than a division by zero.
    EXPECT_EQ(b.asRec().corr, missing);
    EXPECT_EQ(b.sy(), 0);
}

TEST(Tbivariate, RunningSumsOfASmallTable) {
    // x = 2 1 0 4, y = 1 2 3 0, and two incomplete pairs.
    tbivariate b;
    const long double xs[] = {2, 1, 0, 4}, ys[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) b.addcase(xs[i], ys[i]);
    b.addcase(missing, 1);
    b.addcase(1, 1E37L);
    b.calc();
    EXPECT_EQ(b.nummiss(), 2);
    EXPECT_EQ(b.n(), 4);
    EXPECT_EQ(b.wtsum(), 4);
    // mx is 7/4 and my is 6/4. The missing x and the y of 1E37 give the two missing pairs.
    EXPECT_EQ(b.mx(), 1.75L);
    EXPECT_EQ(b.my(), 1.5L);
    EXPECT_TRUE(near(b.vx(), 2.1875L));
    EXPECT_TRUE(near(b.vy(), 1.25L));
    // sxy is 2*1 + 1*2. minsum takes the smaller of each pair, 1 + 1 + 0 + 0, and maxsum the
    // larger, 2 + 2 + 3 + 4.
    EXPECT_EQ(b.sxy(), 4);
    EXPECT_EQ(b.minsum(), 2);
    EXPECT_EQ(b.maxsum(), 11);
    // Two pairs have both values nonzero and four have either. Three x values and three y values
    // are nonzero.
    EXPECT_EQ(b.intersection(), 2);
    EXPECT_EQ(b.union_(), 4);
    EXPECT_EQ(b.nperceived(), 3);
    EXPECT_EQ(b.ntrue(), 3);
}

TEST(Tbivariate, EveryResultOfSmallTables) {
    using result = long double (tbivariate::*)() const;
    // Member pointers let one loop check every result against a row of expected values.
    const std::pair<const char*, result> results[] = {
        {"cov", &tbivariate::cov},
        {"corr", &tbivariate::corr},
        {"euc", &tbivariate::euc},
        {"identity", &tbivariate::identity},
        {"chisq", &tbivariate::chisq},
        {"gsq", &tbivariate::gsq},
        {"absdiff", &tbivariate::absdiff},
        {"minmax", &tbivariate::minmax},
        {"jaccard", &tbivariate::jaccard},
        {"precision", &tbivariate::precision},
        {"recall", &tbivariate::recall},
        {"wtdprecision", &tbivariate::wtdprecision},
        {"wtdrecall", &tbivariate::wtdrecall},
    };
    const struct {
        std::vector<long double> xs, ys;
        std::array<long double, std::size(results)> expected;  // in the order of results
        long double tolerance;  // relative; the second row's corr and gsq are given to 15 digits
    } cases[] = {
        // Worked by hand.
        {{2, 1, 0, 4},
         {1, 2, 3, 0},
         {-1.625L, -1.625L / std::sqrt(2.1875L * 1.25L), std::sqrt(27.0L), 8.0L / 35, 4.5L,
          2 * std::log(2.0L), 2.25L, 2.0L / 11, 0.5L, 2.0L / 3, 2.0L / 3, 2.0L / 7, 1.0L / 3},
         1e-15L},
        {{1, 3, 0, 2},
         {2, 1, 4, 2},
         {-1.125L, -0.92338051687664L, std::sqrt(21.0L), 6.0L / 13, 8.5L, 5.20537937088877L, 1.75L,
          4.0L / 11, 0.75L, 1, 0.75L, 2.0L / 3, 4.0L / 9},
         1e-14L},
    };
    // In the first row, euc is sqrt(1 + 1 + 9 + 16) and absdiff is the mean absolute difference
    // 9/4. jaccard is intersection over union, 2/4, and minmax is minsum over maxsum, 2/11.
    // precision and recall are both 2/3, the pairs with both values nonzero over the nonzero x
    // values and over the nonzero y values.
    for (const auto& c : cases) {
        tbivariate b;
        for (size_t i = 0; i < c.xs.size(); ++i) b.addcase(c.xs[i], c.ys[i]);
        b.calc();
        for (size_t i = 0; i < std::size(results); ++i) {
            SCOPED_TRACE(::testing::Message()
                         << "first pair (" << static_cast<double>(c.xs[0]) << ", "
                         << static_cast<double>(c.ys[0]) << "), " << results[i].first);
            EXPECT_TRUE(near((b.*results[i].second)(), c.expected[i], c.tolerance));
        }
    }
}

TEST(Tbivariate, DisjointPairsHaveNoOverlap) {
    tbivariate b;
    b.addcase(1, 0);
    b.addcase(0, 1);
    b.calc();
    // No pair has both values nonzero, so the intersection and every ratio built on it are 0.
    EXPECT_EQ(b.intersection(), 0);
    EXPECT_EQ(b.union_(), 2);
    EXPECT_EQ(b.jaccard(), 0);
    EXPECT_EQ(b.precision(), 0);
    EXPECT_EQ(b.recall(), 0);
}

TEST(Tbivariate, UndefinedRatiosAreMissing) {
    tbivariate b;
    b.addcase(0, 0);
    b.addcase(-1, -2);
    b.calc();
    // With no nonzero pair the ratio denominators are 0, and the results are missing.
    for (long double v : {b.jaccard(), b.precision(), b.recall(), b.wtdprecision(), b.wtdrecall()})
        EXPECT_EQ(v, missing);
    EXPECT_EQ(b.minmax(), -2.0L / -1);  // minsum -2 over maxsum -1
    tbivariate z;
    z.addcase(0, 0);
    z.calc();
    // A single zero pair makes maxsum 0, so identity and minmax are missing.
    EXPECT_EQ(z.identity(), missing);
    EXPECT_EQ(z.minmax(), missing);
}

TEST(Tbivariate, NoCasesGiveMissingCorrelationAndDistance) {
    tbivariate b;
    b.addcase(missing, 0);
    const bistatsrec r = b.asRec();
    EXPECT_EQ(r.corr, missing);
    EXPECT_EQ(b.euc(), missing);
    // With no complete pair, corr and euc are missing.
    EXPECT_EQ(b.jaccard(), 0);  // nothing else is computed
    EXPECT_EQ(b.nummiss(), 1);
}

TEST(Tbivariate, CalcTransformsInPlace) {
    tbivariate b;
    b.addcase(2, 1);
    b.addcase(1, 2);
    // asRec runs calc here because needsreset is still set.
    const bistatsrec first = b.asRec();
    EXPECT_TRUE(near(b.gsq(), 2 * std::log(2.0L)));
    EXPECT_EQ(b.asRec().corr, first.corr);  // asRec calls calc only while needsreset is set
    EXPECT_TRUE(near(b.gsq(), 2 * std::log(2.0L)));
    b.calc();
    // A second calc applies its transformation again: gsq doubles, and euc, which was sqrt 2,
    // becomes its square root.
    EXPECT_TRUE(near(b.gsq(), 4 * std::log(2.0L)));
    EXPECT_TRUE(near(b.euc(), std::sqrt(std::sqrt(2.0L))));
    b.asRec();  // after calc: no further transformation
    EXPECT_TRUE(near(b.gsq(), 4 * std::log(2.0L)));
    b.clear();
    // clear sets needsreset again and empties the sums.
    EXPECT_TRUE(b.needsreset());
    EXPECT_EQ(b.gsq(), 0);
}

TEST(Tbivariate, WeightedCases) {
    tbivariate b;
    b.addcasewt(2, 1, 2);
    b.addcasewt(0, 3, 1);
    b.addcasewt(1, 1, -1);  // negative weight: missing
    b.calc();
    EXPECT_EQ(b.nummiss(), 1);
    EXPECT_EQ(b.n(), 2);
    EXPECT_EQ(b.wtsum(), 3);
    // mx is (2*2 + 0*1) / 3 and my is (1*2 + 3*1) / 3.
    EXPECT_TRUE(near(b.mx(), 4.0L / 3));
    EXPECT_TRUE(near(b.my(), 5.0L / 3));
    EXPECT_TRUE(near(b.cov(), -8.0L / 9));  // sum w (x - mx)(y - my) / sum w
    EXPECT_TRUE(near(b.vx(), 8.0L / 9));
    EXPECT_TRUE(near(b.vy(), 8.0L / 9));
    // minsum is 2*1 + 1*0 and maxsum is 2*2 + 1*3. Only the weight-2 pair has both values nonzero,
    // which gives intersection and nperceived 2, and ntrue 3.
    EXPECT_EQ(b.minsum(), 2);
    EXPECT_EQ(b.maxsum(), 7);
    EXPECT_EQ(b.intersection(), 2);
    EXPECT_EQ(b.union_(), 3);
    EXPECT_EQ(b.nperceived(), 2);
    EXPECT_EQ(b.ntrue(), 3);
    EXPECT_EQ(b.sumx(), 2);  // the remaining sums are unweighted
    EXPECT_EQ(b.sumy(), 4);
    EXPECT_EQ(b.chisq(), 4);
    EXPECT_TRUE(near(b.absdiff(), 4.0L / 3));
    EXPECT_EQ(b.wtdprecision(), 1);
    EXPECT_EQ(b.wtdrecall(), 0.5L);
}

TEST(Tbivariate, OnlyZeroWeightsDivideByNothing) {
    tbivariate b;
    b.addcasewt(1, 2, 0);
    b.calc();
    EXPECT_EQ(b.n(), 1);
    // The only case has weight 0, so n counts it but cov and mx stay 0 instead of dividing by
    // zero.
    EXPECT_EQ(b.cov(), 0);
    EXPECT_EQ(b.mx(), 0);
    EXPECT_EQ(b.corr(), missing);
    EXPECT_FALSE(std::isnan(b.absdiff()));
    b.clear();
    b.addcasewt(5, 5, 0);
    b.addcasewt(1, 2, 1);
    b.calc();
    // After clear, the zero-weight case leaves the means to the weighted case alone.
    EXPECT_EQ(b.mx(), 1);
    EXPECT_EQ(b.my(), 2);
    EXPECT_EQ(b.vx(), 0);
}

// ---- cross-check against an independent computation ----

TEST(StatsCrosscheck, ColumnsWithMissingValues) {
    using namespace statscrosscheck;
    tunivariate ux, uy;
    uestimator ex, ey;
    tbivariate b;
    // Every value goes into all five accumulators, so their results can be compared with the
    // statscrosscheck values.
    for (size_t i = 0; i < std::size(xs); ++i) {
        ux.addcase(xs[i]);
        uy.addcase(ys[i]);
        ex.addcase(xs[i]);
        ey.addcase(ys[i]);
        b.addcase(xs[i], ys[i]);
    }
    ux.calc();
    uy.calc();
    ex.calc();
    ey.calc();
    // 11 x values are present and one y is missing.
    EXPECT_EQ(ux.n(), 11);
    EXPECT_EQ(uy.nmiss(), 1);
    EXPECT_TRUE(near(ux.mean(), xmean));
    EXPECT_TRUE(near(ux.variance(), xvariance));
    EXPECT_TRUE(near(ux.estvar(), xestvar));
    EXPECT_TRUE(near(uy.mean(), ymean));
    EXPECT_TRUE(near(uy.variance(), yvariance));
    EXPECT_TRUE(near(uy.estvar(), yestvar));
    EXPECT_TRUE(near(ex.mean, xmean));
    EXPECT_TRUE(near(ex.variance, xvariance));
    EXPECT_TRUE(near(ex.estvar, xestvar));
    EXPECT_TRUE(near(ey.variance, yvariance));
    EXPECT_TRUE(near(ey.estvar, yestvar));
    const bistatsrec r = b.asRec();
    // Ten pairs are complete and two are incomplete.
    EXPECT_EQ(b.n(), 10);
    EXPECT_EQ(b.nummiss(), 2);
    EXPECT_TRUE(near(r.corr, correlation));
}

}  // namespace
}  // namespace gravlin
