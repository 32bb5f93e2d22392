/*
 * Checks the non-metric scaling code in three layers: the single steps it is built from, whole
 * minissa runs on 1-based tedgelist pairs into a tsmat, and nonmetricmdslayout on the program's
 * graph drawn into a recording picture. The work arrays of tmdswork and the tie list are read from
 * index 1, so the helpers skip element 0. Several tests share the global errorcode and the drawing
 * globals. The layout fixture sets those globals before each test and calls resetprogramstate
 * afterwards.
 */
#include "network/ug2minissa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/minissa_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "nodeplaces.h"
#include "platform/recordcanvas.h"

namespace gravlin {
namespace {

using gravlin::testing::barenodes;
using gravlin::testing::nodeplaces;
using gravlin::testing::places;

// One tie as the tests write it: its two ends and its value.
struct pairspec {
    int32_t i;
    int32_t j;
    float value;
};

// Builds the list in exactly the given order, with room for pairs.size() ties, so a test's
// expectations can refer to pairs by their position.
void fill(tedgelist& list, const std::vector<pairspec>& pairs) {
    list.allocate(static_cast<int32_t>(pairs.size()), true);
    // Emptied after allocating so the list holds only the ties added below.
    list.clear();
    for (const auto& p : pairs) list.addtie(p.i, p.j, p.value);
}

// Every pair (j, k), k < j, of n points valued by value(j, k).
template <class Value>
void allpairs(tedgelist& list, int32_t n, Value value) {
    // Room for n(n-1)/2 ties; for n = 4 that is six, added as (2,1), (3,1), (3,2), (4,1), (4,2),
    // (4,3).
    list.allocate(n * (n - 1) / 2, true);
    list.clear();
    for (int32_t j = 2; j <= n; ++j)
        for (int32_t k = 1; k < j; ++k) list.addtie(j, k, value(j, k));
}

// Euclidean distance between rows i and j of a 1-based coordinate matrix, taken over all nc
// columns.
double distance(const tsmat& x, int32_t i, int32_t j) {
    double s = 0;
    for (int32_t m = 1; m <= x.nc; ++m) {
        // The difference is taken in double before squaring, so Single rounding does not enter the
        // sum.
        const double d = double(x.cell[std::size_t(i)][std::size_t(m)]) - x.cell[std::size_t(j)][std::size_t(m)];
        s += d * d;
    }
    return std::sqrt(s);
}

// ---- Small steps -----------------------------------------------------------------------------

TEST(MinissaSteps, RandomDataStressFollowsTheEstimateInsideItsRange) {
    // Each case is (points, dimensions, expected estimate). The last three, with 9 or 61 points or
    // 6 dimensions, lie outside the range the test name refers to, and all three expect 99.
    const struct {
        int32_t n, ndim;
        double want;
    } cases[] = {{11, 2, 0.170667}, {60, 5, 0.293045}, {10, 1, 0.376928},
                 {9, 2, 99},        {61, 2, 99},       {20, 6, 99}};
    for (const auto& c : cases)
        EXPECT_NEAR(double(randomdatastress(c.n, c.ndim)), c.want, 1e-6) << c.n << " " << c.ndim;
}

TEST(MinissaSteps, FormatValueIsFixedTextOrTheMissingText) {
    // Width 10 with 3 decimals rounds 0.12345 to 0.123 and pads it on the left to ten characters.
    EXPECT_EQ(formatvalue(10, 3, 0.12345L), "     0.123");
    // The missing text is set first so that 1E38 has a known expected string.
    setmissingtext("NA");
    EXPECT_EQ(formatvalue(10, 3, 1E38L), "NA");
}

// Distances in rank order 1, 3, 2, 4.
struct regressionfixture {
    // Four ties valued 1 to 4, already in value order.
    tedgelist pairs;
    // Work arrays sized for four pairs.
    tmdswork work{4};
    regressionfixture() {
        fill(pairs, {{2, 1, 1}, {3, 1, 2}, {3, 2, 3}, {4, 1, 4}});
        // The distances break monotonicity between pairs 2 and 3, whose values are 2 and 3 but
        // whose distances are 3 and 2.
        const float d[] = {1, 3, 2, 4};
        for (int32_t k = 1; k <= 4; ++k) work.dist[std::size_t(k)] = d[k - 1];
    }
    // Fitted values from index 1 on, dropping the unused slot 0.
    std::vector<float> fitted() const { return {work.fitted.begin() + 1, work.fitted.end()}; }
};

TEST(MinissaSteps, MonotoneRegressionPoolsAViolatingPairIntoItsMean) {
    regressionfixture f;
    monotoneregression(f.pairs, f.work);
    // The violating pair 2, 3 is pooled into its mean (3 + 2) / 2 = 2.5, and the other fitted
    // values keep their distances.
    EXPECT_EQ(f.fitted(), (std::vector<float>{1, 2.5f, 2.5f, 4}));
    // With no tie block, pair 2 keeps its ends (3, 1).
    EXPECT_EQ(f.pairs.jd.getvalue(2), 1);
}

TEST(MinissaSteps, MonotoneRegressionReordersATieBlockByDistanceFirst) {
    regressionfixture f;
    // Marks pair 2 as having one further pair in its tie block, so pairs 2 and 3 count as tied.
    f.work.blocks[2] = 1;
    monotoneregression(f.pairs, f.work);
    // Once the tied pairs are sorted by distance (2 before 3), the distances are monotone and
    // nothing needs pooling.
    EXPECT_EQ(f.fitted(), (std::vector<float>{1, 2, 3, 4}));
    // The pair of distance 2 (3-2, value 3) now comes second, its value and ends with it.
    EXPECT_EQ(f.pairs.id.getvalue(2), 3);
    EXPECT_EQ(f.pairs.jd.getvalue(2), 2);
    EXPECT_EQ(f.pairs.getvalue(2), 3);
    EXPECT_EQ(f.work.dist[2], 2);
}

// The images are the distances 1, 3, 2, 4 sorted ascending, while dist itself stays as given.
TEST(MinissaSteps, RankImagesAreTheSortedDistances) {
    regressionfixture f;
    rankimages(f.pairs, f.work);
    EXPECT_EQ(f.fitted(), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(f.work.dist[2], 3);  // untied pairs keep their order
}

TEST(MinissaSteps, TieBlocksCountFurtherPairsWithinEpsAndPlaceTheSentinel) {
    tedgelist pairs;
    // Values 1, 1, 1.5, 2, 2, 2 plus a seventh tie that only provides the slot for the sentinel.
    fill(pairs, {{2, 1, 1}, {3, 1, 1}, {3, 2, 1.5f}, {4, 1, 2}, {4, 2, 2}, {4, 3, 2}, {0, 0, 0}});
    // The list is cut to the six real pairs, so slot 7 lies past its end.
    pairs.n = 6;
    tmdswork work(6);
    tieblocks(pairs, work, 1e-15L);
    // Each block start counts the following pairs with the same value: pair 1 has one partner and
    // pair 4 has two. The lone 1.5 and the later members of each block get 0.
    EXPECT_EQ(std::vector<int32_t>(work.blocks.begin() + 1, work.blocks.end()),
              (std::vector<int32_t>{1, 0, 0, 2, 0, 0}));
    // The sentinel gets 3, one above the largest value 2.
    EXPECT_EQ(pairs.cell[7], 3.0f);
}

TEST(MinissaSteps, StartMatchesNumpyEigenvectorsOfTheRankMatrix) {
    tedgelist pairs;
    // fill with no pairs only clears the list; it is then reallocated for the six fixture pairs.
    fill(pairs, {});
    pairs.allocate(6, true);
    for (const auto& p : minissastartpairs) pairs.addtie(p.i, p.j, p.value);
    tsmat x;
    // Six pairs, four points, two dimensions.
    ASSERT_TRUE(minissastart(pairs, 6, x, 4, 2));
    for (int32_t k = 1; k <= 2; ++k) {
        // An eigenvector is fixed only up to sign, so each column is accepted if it matches the
        // reference or its negation within 1e-5.
        bool plus = true, minus = true;
        for (int32_t j = 1; j <= 4; ++j) {
            const double got = x.cell[std::size_t(j)][std::size_t(k)];
            const double want = minissastartcoords[std::size_t(j - 1)][std::size_t(k - 1)];
            plus = plus && std::fabs(got - want) <= 1e-5;
            minus = minus && std::fabs(got + want) <= 1e-5;
        }
        EXPECT_TRUE(plus || minus) << "column " << k;
    }
}

TEST(MinissaSteps, StartFallsBackToTheRampBeyondTheEigenvectors) {
    tedgelist pairs;
    fill(pairs, {{2, 1, 1}});
    tsmat x;
    // With a single pair of two points, the decomposition yields too few vectors for two columns,
    // so column 2 comes from the ramp.
    ASSERT_TRUE(minissastart(pairs, 1, x, 2, 2));
    // The ramp grows with the row: 0.006 for row 1 and 0.012 for row 2.
    EXPECT_FLOAT_EQ(x.cell[1][2], 0.006f);
    EXPECT_FLOAT_EQ(x.cell[2][2], 0.012f);
}

// The four calls run in sequence on the same g, so each expected factor depends on the calls
// before it.
TEST(MinissaSteps, StepFactorGrowsWithAlignedGradientsAndRestartsOtherwise) {
    tmdsgradient g;
    g.grad.allocate(2, 1, 1, true, true);
    g.previous.allocate(2, 1, 1, true, true);
    g.grad.cell[1][1] = 1;
    // Passing false gives a factor of exactly 1.
    EXPECT_EQ(stepfactor(g, 2, 1, false), 1.0L);
    EXPECT_NEAR(double(stepfactor(g, 2, 1, true)), 4.0, 1e-12);  // cos 1: 4 x 1^(1/3)
    g.grad.cell[1][1] = 0;
    g.grad.cell[2][1] = 1;
    EXPECT_NEAR(double(stepfactor(g, 2, 1, true)), std::cbrt(4.0), 1e-12);  // cos 0
    g.grad.cell[2][1] = 0;
    EXPECT_NEAR(double(stepfactor(g, 2, 1, true)), std::cbrt(std::cbrt(4.0)), 1e-12);
}

// ---- The scaling -----------------------------------------------------------------------------

TEST(Minissa, OneTieBlockEndsAfterTheFirstIterationWithStressZero) {
    tedgelist pairs;
    // All six pairs of four points carry the same value, which makes them a single tie block.
    allpairs(pairs, 4, [](int32_t, int32_t) { return 1.0f; });
    tsmat x;
    std::vector<std::string> memo;
    // Every memo line the run writes is collected.
    tmdsoptions o([&](const std::string& line) { memo.push_back(line); });
    // Four points in two dimensions; the 0 here contrasts with the 1 passed in the similarity
    // test.
    ASSERT_TRUE(minissa(pairs, x, 4, 2, 0, o));
    EXPECT_EQ(o.iter, 1);
    EXPECT_EQ(o.fstress, 0);
    // Four points are outside the range of the random-data estimate, so it is reported as 99.
    EXPECT_EQ(o.spstrs, 99);
    EXPECT_TRUE(memo.empty());
}

TEST(Minissa, SimilaritiesAreReflectedSortedAndTheListGrowsByTwo) {
    tedgelist pairs;
    // As similarities, 5 marks the closest pair and 1 the farthest.
    fill(pairs, {{2, 1, 5}, {3, 1, 1}, {3, 2, 3}});
    tsmat x;
    tmdsoptions o;
    ASSERT_TRUE(minissa(pairs, x, 3, 2, 1, o));
    // The three pairs come back in sorted order, followed by two more entries, including the
    // sentinel at position 4.
    ASSERT_EQ(pairs.n, 5);
    EXPECT_EQ(pairs.getvalue(1), 1);
    EXPECT_EQ(pairs.getvalue(2), 3);
    EXPECT_EQ(pairs.getvalue(3), 5);
    EXPECT_EQ(pairs.id.getvalue(1), 2);  // the former 5 is the most similar pair
    EXPECT_EQ(pairs.jd.getvalue(1), 1);
    EXPECT_EQ(pairs.getvalue(4), 6);  // the sentinel
}

TEST(Minissa, RecoversTheDistancesOfEightPlanePoints) {
    // Eight points with exact plane distances, so a two-dimensional solution can reach near-zero
    // stress.
    const double p[8][2] = {{0, 0}, {3, 1}, {1, 4}, {5, 5}, {7, 2}, {2, 7}, {6, 8}, {9, 6}};
    tedgelist pairs;
    allpairs(pairs, 8, [&](int32_t j, int32_t k) {
        return float(std::hypot(p[j - 1][0] - p[k - 1][0], p[j - 1][1] - p[k - 1][1]));
    });
    tsmat x;
    tmdsoptions o;
    ASSERT_TRUE(minissa(pairs, x, 8, 2, 0, o));
    EXPECT_LT(o.fstress, 0.01L);
    EXPECT_GE(o.fstress, 0);
    // The order of the recovered distances follows the given ones for well separated pairs.
    EXPECT_LT(distance(x, 1, 2), distance(x, 1, 8));
}

TEST(Minissa, RandomDissimilaritiesStopByTheLastIterationAndWriteTheMemo) {
    uint32_t state = 12345;
    tedgelist pairs;
    allpairs(pairs, 12, [&](int32_t, int32_t) {
        // A linear congruential step. The top 24 of the 32 bits, divided by 2^24, give values in
        // [0, 1).
        state = state * 134775813u + 1u;
        return float(state >> 8) / float(1 << 24);
    });
    tsmat x;
    std::vector<std::string> memo;
    tmdsoptions o([&](const std::string& line) { memo.push_back(line); });
    ASSERT_TRUE(minissa(pairs, x, 12, 2, 0, o));
    // The run stops by the fiftieth iteration.
    EXPECT_LE(o.iter, 50);
    EXPECT_GT(o.fstress, 0);
    // A tolerance of 0 requires the reported estimate to equal randomdatastress(12, 2) exactly.
    EXPECT_NEAR(double(o.spstrs), double(randomdatastress(12, 2)), 0);
    ASSERT_FALSE(memo.empty());
    for (const auto& line : memo) {
        // Every memo line starts with "Stress = " and is exactly 19 characters long.
        EXPECT_EQ(line.rfind("Stress = ", 0), 0u) << line;
        EXPECT_EQ(line.size(), 19u) << line;
    }
}

TEST(Minissa, DegenerateInputFailsWithoutTouchingTheCoordinates) {
    tsmat x;
    // Cell (1,1) is preset to 7 so any write to the coordinates by a failing call is visible.
    x.allocate(3, 2, 1, true, true);
    x.cell[1][1] = 7;
    const struct {
        const char* what;
        std::vector<pairspec> pairs;
        int32_t n;
    } cases[] = {{"one point", {}, 1}, {"no pairs", {}, 3}, {"end outside", {{4, 1, 1}}, 3}};
    for (const auto& c : cases) {
        tedgelist pairs;
        fill(pairs, c.pairs);
        tmdsoptions o;
        // errorcode is cleared for each case so that the 1 checked below comes from this call.
        errorcode = 0;
        EXPECT_FALSE(minissa(pairs, x, c.n, 2, 0, o)) << c.what;
        EXPECT_EQ(errorcode, 1) << c.what;
        EXPECT_EQ(x.cell[1][1], 7) << c.what;
    }
}

TEST(Minissa, AStartOnOneSpotIsReplacedByTheStartFromTheRanks) {
    tedgelist given, ranked;
    // Both lists use the value j - k, so the two runs receive the same ranks.
    const auto path = [](int32_t j, int32_t k) { return float(j - k); };
    allpairs(given, 4, path);
    allpairs(ranked, 4, path);
    tsmat spot, fresh;
    spot.allocate(4, 2, 1, true, true);
    // All four points sit at (100, 100), a start with no spread.
    for (int32_t i = 1; i <= 4; ++i) spot.cell[std::size_t(i)][1] = spot.cell[std::size_t(i)][2] = 100;
    tmdsoptions usecurrent, start;
    // This run is told to keep the given coordinates; the other run builds its own start.
    usecurrent.needstart = false;
    ASSERT_TRUE(minissa(given, spot, 4, 2, 0, usecurrent));
    ASSERT_TRUE(minissa(ranked, fresh, 4, 2, 0, start));
    for (int32_t i = 1; i <= 4; ++i)
        for (int32_t j = 1; j <= 2; ++j) {
            EXPECT_FALSE(std::isnan(spot.cell[std::size_t(i)][std::size_t(j)]));
            // Exact equality: the coincident start must be replaced by exactly the start from the
            // ranks, and no cell may become NaN.
            EXPECT_EQ(spot.cell[std::size_t(i)][std::size_t(j)], fresh.cell[std::size_t(i)][std::size_t(j)]);
        }
}

TEST(Minissa, WithoutAStartAndWithoutCellsItReturnsAtOnce) {
    tedgelist pairs;
    allpairs(pairs, 3, [](int32_t j, int32_t k) { return float(j + k); });
    tsmat x;
    tmdsoptions o;
    // No start is requested and x has no cells, so the call has nothing to start from.
    o.needstart = false;
    EXPECT_FALSE(minissa(pairs, x, 3, 2, 0, o));
    EXPECT_NE(errorcode, 0);
}

// ---- The layout ------------------------------------------------------------------------------

class MinissaLayout : public ::testing::Test {
protected:
    // The layout draws into a 400 x 300 recording picture through the global drawing pointers and
    // rectangle.
    void SetUp() override {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }
    // Resets the graph and globals so state from this test does not carry into the next.
    void TearDown() override { resetprogramstate(); }

    // Links nodes 1 to last in a chain, i to i + 1.
    static void path(int32_t last) {
        for (int32_t i = 1; i < last; ++i) graph.addlink(i, i + 1, 0, 1);
    }
    // Distance in pixels between the placed nodes i and j.
    static double pixels(int32_t i, int32_t j) {
        return std::hypot(graph.node(i)->x - graph.node(j)->x, graph.node(i)->y - graph.node(j)->y);
    }

    trecordpicture picture{400, 300};
};

TEST_F(MinissaLayout, APathSpreadsOutAndTheIsolateGoesToTheLeftMargin) {
    // Five nodes, with a path over 1 to 4 and node 5 as an isolate.
    barenodes(5);
    path(4);
    // Set beforehand so the test can check below that the layout clears it.
    stoprequested = true;
    nonmetricmdslayout(false);
    EXPECT_EQ(graph.node(5)->x, leftmargin);
    EXPECT_EQ(leftmargin, 20);
    // The path's end nodes end up farther apart than every adjacent pair on it.
    for (int32_t i = 1; i <= 3; ++i) EXPECT_GT(pixels(1, 4), pixels(i, i + 1)) << i;
    EXPECT_FALSE(stoprequested);
    // The layout drew something.
    EXPECT_GT(picture.recorder().figurecount(), 0);
}

TEST_F(MinissaLayout, FewerThanTwoNodesChangeNothing) {
    // With an empty graph the call must not add nodes.
    nonmetricmdslayout(true);
    EXPECT_EQ(graph.np, 0);
    barenodes(1);
    // Positions of the single node, to compare after both calls.
    const places before = nodeplaces();
    nonmetricmdslayout(true);
    nonmetricmdslayout(false);
    EXPECT_EQ(nodeplaces(), before);
    EXPECT_EQ(picture.recorder().figurecount(), 0);
}

TEST_F(MinissaLayout, AllNodesOnOneSpotEndAsTheStartFromTheRanks) {
    // All four nodes start on one spot, at (100, 100).
    barenodes(4, 100, 100);
    path(4);
    // The run with true, starting from the common spot, is compared below with the run with false
    // from barenodes' default places.
    nonmetricmdslayout(true);
    const places fromspot = nodeplaces();
    resetprogramstate();
    // SetUp is called again because resetprogramstate also clears the drawing globals.
    SetUp();
    barenodes(4);
    path(4);
    nonmetricmdslayout(false);
    EXPECT_EQ(fromspot, nodeplaces());
    // Nodes 1 and 4 must differ, so the matched result is not itself collapsed onto one spot.
    EXPECT_NE(fromspot[0], fromspot[3]);
}

}  // namespace
}  // namespace gravlin
