#include "lib/uparsedsl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uvector.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

std::vector<int32_t> members(const dslvector& list) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= list.n; ++i) out.push_back(list.iget(i));
    return out;
}

std::vector<int32_t> span(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t p = from; p <= to; ++p) out.push_back(p);
    return out;
}

struct dslcase {
    std::string text;
    long double low;
    long double high;
    long double step;
    std::vector<int32_t> expected;
    int32_t error;
};

TEST(Parsedsl, SelectionTexts) {
    const std::vector<dslcase> cases = {
        {"1 3 5", 1, 10, 0, {1, 3, 5}, 0},
        {"5 TO 1", 1, 10, 0, {5, 4, 3, 2, 1}, 0},
        {"2 to 4", 1, 10, 0, {2, 3, 4}, 0},
        {"2 THRU 4", 1, 10, 0, {2, 3, 4}, 0},  // any word beginning with T
        {"2 - 4", 1, 10, 0, {2, 3, 4}, 0},
        {"1-10 BY 3", 1, 10, 0, {1, 4, 7, 10}, 0},
        {"1-3 7", 1, 10, 0, {1, 2, 3, 7}, 0},
        {"-5--3", -9, 9, 0, {-5, -4, -3}, 0},
        {"1 -3", -9, 9, 0, {1, -3}, 0},  // a leading minus belongs to the number
        {"10 TO 1 BY 4", 1, 10, 0, {10, 6, 2}, 0},
        {"1 TO 5 BY 7", 1, 10, 0, {1}, 0},
        {"3 BY 2", 1, 10, 0, {3}, 0},
        {"F 3", 1, 10, 0, {1, 2, 3}, 0},
        {"F 3 BY 2", 2, 10, 0, {2, 4, 6}, 0},
        {"F 2.5", 1, 10, 0, {1, 2}, 0},  // counts rounded, halves to even
        {"F 0", 1, 10, 0, {}, 0},
        {"F -2", 1, 10, 0, {}, 0},
        {"L 2", 1, 10, 0, {9, 10}, 0},
        {"L 2 BY 3", 1, 10, 0, {7, 10}, 0},
        {"NOT 2 4", 1, 5, 0, {1, 3, 5}, 0},
        {"2 N 4", 1, 5, 0, {1, 3, 5}, 0},
        {"ALL", 1, 4, 0, {1, 2, 3, 4}, 0},
        {"INCLUDE", 1, 4, 0, {1, 2, 3, 4}, 0},
        {"XYZ", 1, 4, 0, {1, 2, 3, 4}, 0},
        {"/", 1, 3, 0, {1, 2, 3}, 0},
        {"ALL BY 2", 1, 7, 0, {1, 3, 5, 7}, 0},
        {"ALL", 1, 7, 2, {1, 3, 5, 7}, 0},   // the caller's step
        {"ALL", 1, 7, -2, {1, 3, 5, 7}, 0},  // its absolute value
        {"1 TO 5 BY 1", 1, 7, 2, {1, 2, 3, 4, 5}, 0},
        {"1 | 3", 1, 10, 0, {1}, 0},
        {"1 3|NOT", 1, 4, 0, {1, 3}, 0},
        {"none", 1, 4, 0, {1, 2, 3, 4}, 0},  // not the exact text: a word beginning with N
        {" NONE", 1, 4, 0, {1, 2, 3, 4}, 0},
        {"1 2 TO x", 1, 10, 0, {1}, 1},
        {"1 TO", 1, 10, 0, {}, 1},
        {"2-x 4", 1, 10, 0, {}, 1},
        {"1 BY x", 1, 10, 0, {}, 1},
        {"-2 TO 2", -3, 3, 0, {-2, -1, 0, 1, 2}, 0},
        {"1 TO 5 BY 0", 1, 10, 0, {}, 0},
        {"1 TO 5 BY -1", 1, 10, 0, {1, 2, 3, 4, 5}, 0},
        {"0 2 99", 1, 5, 0, {0, 2, 99}, 0},  // not checked against the range
        {"NOT 2 7", 1, 5, 0, {1, 3, 4, 5}, 0},
        {"2.5 3.5 1 TO 2 BY 0.5", 1, 10, 0, {2, 4, 1, 2, 2}, 0},  // halves to even
        {"1,2;(3)=4", 1, 10, 0, {1, 2, 3, 4}, 0},
        {"", 1, 10, 0, {}, 0},
    };
    for (const dslcase& c : cases) {
        dslvector list;
        EXPECT_EQ(parsedsl(c.text, list, c.low, c.high, c.step), c.error) << c.text;
        EXPECT_EQ(errorcode, c.error) << c.text;
        EXPECT_EQ(members(list), c.expected) << c.text;
    }
    EXPECT_TRUE(testing::testmessages().record.empty());  // numbers are parsed silently
}

TEST(Parsedsl, OnlyTheExactTextNoneGivesAnEmptyListWithoutCells) {
    dslvector list;
    EXPECT_EQ(parsedsl("NONE", list, 1, 4, 0), 0);
    EXPECT_EQ(list.n, 0);
    EXPECT_FALSE(list.hasval());
}

TEST(Parsedsl, AnEmptyResultGivesUpItsCells) {
    dslvector list;
    EXPECT_EQ(parsedsl("1 TO 5 BY 0", list, 1, 10, 0), 0);
    EXPECT_FALSE(list.hasval());
    EXPECT_EQ(list.iget(3), 3);  // reads as every position; callers use n
    // After an error the cells stay, with what came before the bad item.
    dslvector failed;
    EXPECT_EQ(parsedsl("1 F x", failed, 1, 10, 0), 1);
    EXPECT_TRUE(failed.hasval());
}

TEST(Parsedsl, AListWithoutCellsIsSizedToTheRangeThenGrowsBy10) {
    dslvector list;
    EXPECT_EQ(parsedsl("1 2", list, 1, 5, 0), 0);
    EXPECT_EQ(list.allocn, 5);
    EXPECT_EQ(parsedsl("0 2 99 4 5 6", list, 1, 5, 0), 0);
    EXPECT_EQ(list.allocn, 15);
    EXPECT_EQ(members(list), (std::vector<int32_t>{0, 2, 99, 4, 5, 6}));
    // A list that has cells keeps them.
    dslvector big;
    ASSERT_EQ(big.allocsize(20), 0);
    EXPECT_EQ(parsedsl("3", big, 1, 5, 0), 0);
    EXPECT_EQ(big.allocn, 20);
    EXPECT_EQ(members(big), (std::vector<int32_t>{3}));
}

TEST(Parsedsl, LongRangesAreSizedAtOnceAsTenCellStepsWouldSizeThem) {
    // Ranges and counted items of tens of thousands of positions used to copy the list once
    // per ten positions. They now size it in one step, to the size the steps reach.
    struct rangecase {
        const char* text;
        int32_t n, allocn;
    };
    const rangecase cases[] = {
        {"1 TO 60000", 60000, 60000},      // from 10 cells: 10 + 5999 steps of 10
        {"3 5 F 59997", 59999, 60000},     // two singles, then 59997 counted positions
        {"1 TO 16", 16, 20},               // one step past the first ten
        {"2 TO 1E9", 65536, 65540},        // stops at the position cap, as the steps did
        {"7 TO 1 BY 2", 4, 10},            // downward, within the first cells
    };
    for (const rangecase& c : cases) {
        SCOPED_TRACE(c.text);
        dslvector list;
        const int16_t result = parsedsl(c.text, list, 1, 10, 0);
        EXPECT_EQ(result, c.n == 65536 ? 1 : 0);
        EXPECT_EQ(list.n, c.n);
        EXPECT_EQ(list.allocn, c.allocn);
    }
    dslvector list;
    ASSERT_EQ(parsedsl("1 TO 60000", list, 1, 10, 0), 0);
    for (int32_t k = 1; k <= 32000; k += 3999) EXPECT_EQ(list.iget(k), k);
}

TEST(Parsedsl, AFailedSizingEndsTheParse) {
    allocationcap = 8;
    dslvector list;
    EXPECT_EQ(parsedsl("1", list, 1, 100, 0), 1);
    EXPECT_FALSE(list.hasval());
    EXPECT_EQ(list.n, 0);
}

TEST(Parsedsl, TheComplementIsTakenWithinLowToHigh) {
    dslvector list;
    EXPECT_EQ(parsedsl("NOT 0", list, -3, 3, 0), 0);
    EXPECT_EQ(members(list), (std::vector<int32_t>{-3, -2, -1, 1, 2, 3}));
    // The same as before when low is 1.
    EXPECT_EQ(parsedsl("NOT 1", list, 1, 3, 0), 0);
    EXPECT_EQ(members(list), (std::vector<int32_t>{2, 3}));
}

TEST(Parsedsl, ANonNumberAfterFOrLIsAnError) {
    for (const std::string text : {"1 F x", "1 L x", "1 F"}) {
        dslvector list;
        EXPECT_EQ(parsedsl(text, list, 1, 10, 0), 1) << text;
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(members(list), (std::vector<int32_t>{1})) << text;
    }
}

TEST(Parsedsl, AnErrorSkipsTheComplement) {
    dslvector list;
    EXPECT_EQ(parsedsl("NOT 2 TO x", list, 1, 5, 0), 1);
    EXPECT_EQ(members(list), (std::vector<int32_t>{}));
    EXPECT_TRUE(list.hasval());
}

TEST(Parsedsl, RunawayRangesStopAtTheLimitOfTheCells) {
    // A range with no usable end, or a missing word read as 1E38, cannot be held in 16-bit
    // cells: the parse ends with an error instead of growing without end.
    dslvector grown;
    EXPECT_EQ(parsedsl("1 TO 1E38", grown, 1, 10, 0), 1);
    EXPECT_EQ(grown.n, 65536);
    for (const std::string text : {"1-NA", "F 1E9", "L 1E38 BY 1E-30"}) {
        dslvector list;
        ASSERT_EQ(list.allocsize(70000), 0);  // cells enough: no growth on the way
        EXPECT_EQ(parsedsl(text, list, 1, 10, 0), 1) << text;
        EXPECT_EQ(list.n, 65536) << text;
    }
    // A dimension larger than that may still be listed whole.
    dslvector all;
    EXPECT_EQ(parsedsl("ALL", all, 1, 70000, 0), 0);
    EXPECT_EQ(all.n, 70000);
}

TEST(Complementdsl, RefillsWithTheMissingPositionsAscending) {
    dslvector list;
    ASSERT_EQ(list.allocsize(3), 0);
    list.iput(1, 4);
    list.iput(2, 2);
    list.iput(3, 9);  // outside 1..5: ignored
    EXPECT_EQ(complementdsl(list, 5), 0);
    EXPECT_EQ(members(list), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(list.allocn, 5);

    dslvector none;
    ASSERT_EQ(none.alloc(2), 0);
    EXPECT_EQ(complementdsl(none, 4), 0);  // n = 0: every position
    EXPECT_EQ(members(none), span(1, 4));

    dslvector diagonals;
    ASSERT_EQ(diagonals.allocsize(1), 0);
    diagonals.iput(1, -1);
    EXPECT_EQ(complementdsl(diagonals, -2, 1), 0);
    EXPECT_EQ(members(diagonals), (std::vector<int32_t>{-2, 0, 1}));

    EXPECT_EQ(complementdsl(diagonals, 0), 0);
    EXPECT_EQ(diagonals.n, 0);
}

}  // namespace
}  // namespace gravlin
