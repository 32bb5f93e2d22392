/*
 * Tests tfreq, which counts distinct texts in order of first appearance: dvn holds the values, f
 * their counts, map the value position of each case added, and tot the number of cases counted.
 * The tests cover exact lookup, empty and integer cases, the global errorcode and allocation
 * failures, heterogeneity, sorts that leave map unchanged, the index used for lookups, listings to
 * a textrec or a tstreamwriter, and saving as a two-column single matrix that tsmatds can load.
 */
#include "datasets/utfreq.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datasets/utmatds.h"
#include "datasettesting.h"
#include "lib/ucommon.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::labelsof;
using testing::readbytes;
using testing::tempfolder;
using testing::testmessages;

// Copies values 1 to n of v into a zero-based vector for comparison.
std::vector<int32_t> cellsof(const tivec& v) {
    std::vector<int32_t> all;
    for (int32_t i = 1; i <= v.n; ++i) all.push_back(v.getvalue(i));
    return all;
}

// Passes false, under which a new text becomes a new value; with true, as the lookup test shows,
// an unknown text returns 0 and adds nothing.
void count(tfreq& t, const std::vector<std::string>& cases) {
    for (const std::string& s : cases) t.addcase(s, false);
}

// ---- Counting ----------------------------------------------------------------------------------

TEST(FrequencyTable, CountsCasesInOrderOfFirstAppearance) {
    tfreq t;
    count(t, {"a", "b", "a"});
    EXPECT_EQ(t.n(), 2);
    EXPECT_EQ(labelsof(t.dvn), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cellsof(t.f), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(cellsof(t.map), (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(t.tot, 3);
    EXPECT_EQ(t.gettot(), 3);
    // prop and pct divide a count by tot: 2 of 3 cases gives 0.6666667 and 66.66667.
    EXPECT_FLOAT_EQ(t.prop(1), 0.6666667F);
    EXPECT_FLOAT_EQ(t.pct(1), 66.66667F);
    EXPECT_EQ(t.dvnofmap(2), "b");
    // dvnofmap takes a case number; only three cases exist, so case 4 gives empty text.
    EXPECT_EQ(t.dvnofmap(4), "");
}

TEST(FrequencyTable, LookupIsExactAndCaseSensitive) {
    tfreq t;
    count(t, {"a", "b", "a"});
    // "A" differs from "a" only by case, so with true it is not found, returns 0 and leaves tot at
    // 3; "b" is found at position 2 and raises tot to 4.
    EXPECT_EQ(t.addcase("A", true), 0);
    EXPECT_EQ(t.addcase("b", true), 2);
    EXPECT_EQ(t.n(), 2);
    EXPECT_EQ(t.tot, 4);
    EXPECT_EQ(cellsof(t.f), (std::vector<int32_t>{2, 2}));
}

TEST(FrequencyTable, EmptyTextIsNeverAddedAsAValue) {
    tfreq t;
    count(t, {"a"});
    // Empty text returns 0 and changes neither tot nor map.
    EXPECT_EQ(t.addcase("", false), 0);
    EXPECT_EQ(t.n(), 1);
    EXPECT_EQ(t.tot, 1);
    EXPECT_EQ(t.map.n, 1);
}

TEST(FrequencyTable, IntegerCaseCountsItsDecimalText) {
    tfreq t;
    // The integer 7 and the text "7" reach the same value, position 1, with count 2.
    EXPECT_EQ(t.addcase(7, false), 1);
    EXPECT_EQ(t.addcase(std::string("7"), false), 1);
    EXPECT_EQ(t.dvn.getvalue(1), "7");
    EXPECT_EQ(t.f.getvalue(1), 2);
    EXPECT_TRUE(t.build("8"));
}

TEST(FrequencyTable, CodevectorCountsEveryTextOfTheVector) {
    tstrvec v;
    for (const char* s : {"x", "", "y", "x"}) v.appendstr(s);
    tfreq t;
    // The empty text in v is skipped, so four texts give three map entries.
    t.codevector(v);
    EXPECT_EQ(labelsof(t.dvn), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(cellsof(t.map), (std::vector<int32_t>{1, 2, 1}));
}

TEST(FrequencyTable, AnswersMinusOneWhileErrorcodeIsSet) {
    tfreq t;
    errorcode = 1;
    // With a nonzero errorcode addcase returns -1 and build returns false.
    EXPECT_EQ(t.addcase("a", false), -1);
    EXPECT_FALSE(t.build("a"));
}

TEST(FrequencyTable, ClearallKeepsTheCaseMapAndClearvalsTheValues) {
    tfreq t;
    count(t, {"a", "b", "a"});
    // clearvals zeroes tot but keeps the values, so "b" is still found at position 2 with true.
    t.clearvals();
    EXPECT_EQ(t.tot, 0);
    EXPECT_EQ(t.n(), 2);
    EXPECT_EQ(t.addcase("b", true), 2);
    // clearall empties the values, yet map keeps all four entries, including the one from the
    // addcase just above.
    t.clearall();
    EXPECT_EQ(t.n(), 0);
    EXPECT_EQ(t.tot, 0);
    EXPECT_EQ(t.map.n, 4);
    // The kept map points at values that are gone.
    EXPECT_EQ(t.dvnofmap(1), "");
    // After clearall "b" is new again and takes position 1.
    EXPECT_EQ(t.addcase("b", false), 1);
}

TEST(FrequencyTable, AllocSizesWithoutChangingLengths) {
    tfreq t;
    count(t, {"a"});
    // alloc(10) reserves capacity only: n and f.n stay 1 while allocn reaches at least 10.
    EXPECT_TRUE(t.alloc(10));
    EXPECT_EQ(t.n(), 1);
    EXPECT_EQ(t.f.n, 1);
    EXPECT_GE(t.dvn.allocn(), 10);
    EXPECT_GE(t.f.allocn(), 10);
}

// A failure while counting leaves the table as it was and names the text and the value count.
TEST(FrequencyTable, FailedCountShowsTheTextAndCountsNothing) {
    struct failcase {
        std::string text;
        int64_t cap;
        int32_t answer;
    };
    // A new value fails when dvn cannot grow; a known one when map cannot.
    for (const failcase& c : {failcase{"c", 64, 0}, failcase{"a", 16, 1}}) {
        SCOPED_TRACE(c.text);
        testmessages().clear();
        tfreq t;
        count(t, {"a", "b", "a"});
        // The cap makes the growth fail, for dvn with the new "c" and for map with the known "a";
        // it is set back to INT64_MAX before the checks so later allocations work.
        allocationcap = c.cap;
        EXPECT_EQ(t.addcase(c.text, false), c.answer);
        allocationcap = INT64_MAX;
        // The one message is the text and the value count 2 joined by "|"; tot, f and map keep
        // their values from before the failed add, though "a" still returns its position 1.
        EXPECT_EQ(testmessages().boxtexts(), (std::vector<std::string>{c.text + "|2"}));
        EXPECT_EQ(t.tot, 3);
        EXPECT_EQ(cellsof(t.f), (std::vector<int32_t>{2, 1}));
        EXPECT_EQ(cellsof(t.map), (std::vector<int32_t>{1, 2, 1}));
        EXPECT_EQ(t.n(), 2);
    }
}

// ---- Heterogeneity -----------------------------------------------------------------------------

TEST(FrequencyTable, Heterogeneity) {
    struct hetcase {
        std::vector<std::string> cases;
        long double het, iqv;
    };
    // For a,b,a the proportions 2/3 and 1/3 give 1 - (4/9 + 1/9) = 4/9, and dividing by 1 - 1/2
    // for two values gives 8/9; one value gives het 0 with iqv 1E38, and no cases give 1E38 for
    // both.
    for (const hetcase& c : {hetcase{{"a", "b", "a"}, 4.0L / 9, 8.0L / 9},
                             hetcase{{"a", "a"}, 0, 1E38L}, hetcase{{}, 1E38L, 1E38L}}) {
        tfreq t;
        count(t, c.cases);
        // Both outputs start at -1 so the test shows that getheterogeneity writes each of them.
        long double het = -1, iqv = -1;
        t.getheterogeneity(het, iqv);
        EXPECT_NEAR(static_cast<double>(het), static_cast<double>(c.het), 1e-15);
        EXPECT_NEAR(static_cast<double>(iqv), static_cast<double>(c.iqv), 1e-15);
    }
}

// ---- Sorting -----------------------------------------------------------------------------------

TEST(FrequencyTable, SortsLeaveTheCaseMapAsItWas) {
    tfreq t;
    count(t, {"a", "b", "b"});
    // Sorting by descending frequency puts b first, while map still reads 1,2,2, so case 1 now
    // names b.
    t.sortbyfreq('d');
    EXPECT_EQ(labelsof(t.dvn), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(cellsof(t.f), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(cellsof(t.map), (std::vector<int32_t>{1, 2, 2}));
    EXPECT_EQ(t.dvnofmap(1), "b");
    // Later cases find their values at the sorted positions.
    EXPECT_EQ(t.addcase("a", false), 2);
    EXPECT_EQ(t.f.getvalue(2), 2);
    t.sortbyvalue('a');
    EXPECT_EQ(labelsof(t.dvn), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cellsof(t.f), (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(t.addcase("b", true), 2);
}

// The index beside dvn gives what a linear search of the values gives. (The linear reference
// is quadratic, so the case count stays moderate.)
TEST(FrequencyTable, IndexedLookupMatchesLinearLookup) {
    std::vector<std::string> cases;
    // 7919 shares no factor with 10000, so i*7919 mod 10000 visits each of v0 to v9999 once in the
    // first 10000 cases and again in the next, mixing new and repeated lookups.
    for (int32_t i = 0; i < 20000; ++i) cases.push_back("v" + std::to_string((i * 7919) % 10000));
    tfreq t;
    count(t, cases);

    std::vector<std::string> dvn;
    std::vector<int32_t> f, map;
    for (const std::string& s : cases) {
        const auto found = std::find(dvn.begin(), dvn.end(), s);
        // k is the found position, or the next free one when not found, since the push below makes
        // dvn.size() equal k+1.
        const auto k = static_cast<std::size_t>(found - dvn.begin());
        if (found == dvn.end()) {
            dvn.push_back(s);
            f.push_back(0);
        }
        ++f[k];
        map.push_back(static_cast<int32_t>(k) + 1);
    }
    EXPECT_EQ(labelsof(t.dvn), dvn);
    EXPECT_EQ(cellsof(t.f), f);
    EXPECT_EQ(cellsof(t.map), map);
}

// ---- Listings and saving -----------------------------------------------------------------------

class FrequencyTableFiles : public ::testing::Test {
protected:
    tempfolder folder;
};

TEST_F(FrequencyTableFiles, ListingToATextFile) {
    tfreq t;
    count(t, {"a", "b", "a"});
    textrec out;
    out.assign(folder.path("freq.txt"));
    ASSERT_EQ(out.rewrite(), 0);
    // The table's own title and column labels are used with width 8, the width of columns like "
    // Value"; proportions print with three decimals, and the textrec listing begins with an empty
    // line that the tstreamwriter listing below does not.
    t.display(out, t.title, t.vlab, t.flab, t.plab, 8);
    out.close();
    EXPECT_EQ(readbytes(folder.path("freq.txt")),
              "\r\nFrequencies\r\n\r\n   Value    Freq    Prop\r\n ------- ------- -------\r\n"
              "       a       2   0.667\r\n       b       1   0.333\r\n\r\n");
}

TEST_F(FrequencyTableFiles, ListingToATextWriter) {
    tfreq t;
    count(t, {"a", "b", "a"});
    tstreamwriter out(folder.path("freq.txt"), false);
    t.display(out, t.title, t.vlab, t.flab, t.plab, 8);
    out.close();
    EXPECT_EQ(readbytes(folder.path("freq.txt")),
              "Frequencies\r\n\r\n   Value    Freq    Prop\r\n ------- ------- -------\r\n"
              "       a       2   0.667\r\n       b       1   0.333\r\n\r\n");
}

// A table with no values writes nothing to either kind of output.
TEST_F(FrequencyTableFiles, EmptyTableListsNothing) {
    tfreq t;
    textrec out;
    out.assign(folder.path("a.txt"));
    ASSERT_EQ(out.rewrite(), 0);
    t.display(out, t.title, t.vlab, t.flab, t.plab, 8);
    out.close();
    tstreamwriter writer(folder.path("b.txt"), false);
    t.display(writer, t.title, t.vlab, t.flab, t.plab, 8);
    writer.close();
    EXPECT_EQ(readbytes(folder.path("a.txt")), "");
    EXPECT_EQ(readbytes(folder.path("b.txt")), "");
}

TEST_F(FrequencyTableFiles, SaveWritesCountsAndProportions) {
    tfreq t;
    count(t, {"a", "b", "a"});
    // save takes a base name and writes a dataset with one row per value and columns Freq and Prop
    // in single cells.
    ASSERT_TRUE(t.save(folder.path("freq")));
    tsmatds m;
    ASSERT_TRUE(m.load(folder.path("freq")));
    EXPECT_EQ(m.nr, 2);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(m.dt, singledt);
    EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"Freq", "Prop"}));
    EXPECT_FLOAT_EQ(static_cast<float>(m.fget(1, 1)), 2);
    EXPECT_FLOAT_EQ(static_cast<float>(m.fget(1, 2)), 0.6666667F);
    EXPECT_FLOAT_EQ(static_cast<float>(m.fget(2, 1)), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(m.fget(2, 2)), 0.3333333F);
}

// After clearvals tot is 0, and the saved count and proportion are both 0.
TEST_F(FrequencyTableFiles, SaveWithoutCasesLeavesProportionsZero) {
    tfreq t;
    count(t, {"a"});
    t.clearvals();
    ASSERT_TRUE(t.save(folder.path("freq")));
    tsmatds m;
    ASSERT_TRUE(m.load(folder.path("freq")));
    EXPECT_EQ(m.fget(1, 1), 0);
    EXPECT_EQ(m.fget(1, 2), 0);
}

}  // namespace
}  // namespace gravlin
