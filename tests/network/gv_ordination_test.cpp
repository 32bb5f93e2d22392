/*
 * Tests metric ordination of a graph: proximity matrices built from tie weights, the stress of one
 * point or a whole configuration, the classical scaling start, and full runs that move the nodes.
 * Fixtures place nodes and ties in the layout picture. Tests then call the proximity, stress and
 * scaling functions directly, or runmetric through run, which collects memo lines and progress bar
 * positions. Stop tests install a message service that sets stoprequested at a chosen event pump.
 */
#include "network/gv_ordination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/ordination_crosscheck.h"
#include "layoutpicture.h"
#include "lib/umessages.h"
#include "lib/uprogressbar.h"
#include "lib/uruntime.h"
#include "lib/utsmat.h"
#include "lib/uvector.h"
#include "network/gv_data.h"
#include "network/ug2layout.h"
#include "network/ug2scaling.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using gravlin::testing::scriptedmessages;
using matrix3 = std::vector<std::vector<float>>;

// Copies cells from rows 1..nr and columns 1..nc of the 1-based tsmat into 0-based rows, so whole
// matrices can be compared with expectnear.
matrix3 cellsof(const tsmat& p) {
    matrix3 out;
    for (int32_t i = 1; i <= p.nr; ++i) {
        out.emplace_back();
        for (int32_t j = 1; j <= p.nc; ++j) out.back().push_back(p.cell[std::size_t(i)][std::size_t(j)]);
    }
    return out;
}

// Stops on a shape mismatch, then checks each cell within 1e-6 and reports the 1-based row and
// column that failed.
void expectnear(const matrix3& got, const matrix3& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size());
        for (std::size_t j = 0; j < want[i].size(); ++j)
            EXPECT_NEAR(got[i][j], want[i][j], 1e-6) << i + 1 << "," << j + 1;
    }
}

// The progress bar's moves: every position it took, and its maximum.
class recordingbar : public tprogressbar {
public:
    // A position is added only when it differs from the last one recorded, so repeated
    // notifications leave one entry and the list holds the distinct steps in order.
    std::vector<int32_t> positions;

protected:
    void changed() override {
        if (positions.empty() || positions.back() != position()) positions.push_back(position());
    }
};

// Raises the stop flag at the first pump, as the Stop button would.
// Stop comes at pump number stopat.
class stoppingmessages : public scriptedmessages {
public:
    explicit stoppingmessages(int stopat) : stopat_(stopat) {}
    // The base pump runs first, so eventpumps already counts this pump; every pump from stopat on
    // sets the flag.
    void processevents() override {
        scriptedmessages::processevents();
        if (eventpumps >= stopat_) stoprequested = true;
    }

private:
    int stopat_;
};

class Ordination : public gravlin::testing::layoutpicture {
protected:
    // Passes 1 as the first argument, as the proximity calls do. Each memo line goes into memo and
    // progress goes into bar; configuration, when given, receives the final coordinates used in
    // the stress checks.
    void run(bool similarities, bool useted, tsmat* configuration = nullptr) {
        runmetric(1, similarities, useted, [this](const std::string& l) { memo.push_back(l); },
                  &bar, configuration);
    }

    // Links 1->2 of weight 2 and 2->3 of weight 4.
    void weightedpath() {
        placenodes({{10, 10}, {20, 30}, {40, 20}});
        tie(1, 2, 2);
        tie(2, 3, 4);
    }

    // A square 1-2-3-4 with its diagonals at their Euclidean lengths.
    void square() {
        placenodes({{10, 10}, {50, 20}, {60, 70}, {30, 90}});
        tie(1, 2);
        tie(2, 3);
        tie(3, 4);
        tie(4, 1);
        tie(1, 3, 1.41421356F);
        tie(2, 4, 1.41421356F);
    }

    // The six-node weighted digraph of ordination_crosscheck.py: opposite ties of different
    // weights, a pair missing both ways and absent pairs.
    void weightedsix() {
        placenodes({{10, 10}, {20, 30}, {40, 20}, {60, 40}, {80, 10}, {30, 70}});
        const struct {
            int32_t from, to;
            float weight;
        } ties[] = {{1, 2, 3}, {2, 1, 1}, {2, 3, 5}, {3, 4, 2},    {4, 5, 7},
                    {5, 6, 1}, {1, 6, 4}, {3, 6, 1E38F}, {6, 3, 1E38F}, {2, 5, 2.5F}};
        // A weight of 1E38F marks a pair as missing, so pair 3-6 is missing in both directions.
        for (const auto& t : ties) tie(t.from, t.to, t.weight);
    }

    std::vector<std::string> memo;
    recordingbar bar;
};

// ---- Proximities -----------------------------------------------------------------------------

TEST_F(Ordination, ProximitiesRescaleTheWeightsByTheirRange) {
    struct proximitycase {
        const char* name;
        bool similarities;
        bool useted;
        matrix3 want;
    };
    // Weights 2 and 4, with absent pairs at 0, scale to weight over 4. Dissimilarities are 0.5 for
    // 1-2 and 1 for 2-3, filled on both sides even though each tie runs one way. Similarities are
    // 1 minus these, with absent pairs and the diagonal at 1. The adjusted kind adds 0.5 to every
    // dissimilarity, diagonal included.
    const std::vector<proximitycase> cases = {
        {"similarities", true, false, {{1, .5F, 1}, {.5F, 1, 0}, {1, 0, 1}}},
        {"dissimilarities", false, false, {{0, .5F, 0}, {.5F, 0, 1}, {0, 1, 0}}},
        {"adjusted", false, true, {{.5F, 1, .5F}, {1, .5F, 1.5F}, {.5F, 1.5F, .5F}}},
    };
    weightedpath();
    for (const proximitycase& c : cases) {
        SCOPED_TRACE(c.name);
        tsmat p;
        ASSERT_TRUE(ordinationproximities(p, 1, c.similarities, c.useted));
        expectnear(cellsof(p), c.want);
    }
}

TEST_F(Ordination, MissingWeightsTakeTheMiddleOfTheRange) {
    weightedpath();
    // Both kinds put the missing pair 1-3 at 0.5, midway on the 0 to 1 scale.
    tie(1, 3, 1E38F);
    tie(3, 1, 1E38F);
    for (const bool similarities : {true, false}) {
        tsmat p;
        ASSERT_TRUE(ordinationproximities(p, 1, similarities, false));
        EXPECT_NEAR(p.cell[1][3], 0.5F, 1e-6) << similarities;
        EXPECT_NEAR(p.cell[3][1], 0.5F, 1e-6) << similarities;
    }
}

TEST_F(Ordination, ARelationWithoutTiesGivesOnesOrZeros) {
    placenodes({{10, 10}, {20, 30}, {40, 20}});
    tie(1, 2);
    // With the only link inactive, similarities come out all ones and dissimilarities all zeros.
    // The third call, with useted set, also gives zeros.
    graph.link(1)->active = false;
    const matrix3 ones(3, std::vector<float>(3, 1)), zeros(3, std::vector<float>(3, 0));
    tsmat p;
    ASSERT_TRUE(ordinationproximities(p, 1, true, false));
    expectnear(cellsof(p), ones);
    ASSERT_TRUE(ordinationproximities(p, 1, false, false));
    expectnear(cellsof(p), zeros);
    ASSERT_TRUE(ordinationproximities(p, 1, true, true));
    expectnear(cellsof(p), zeros);
}

TEST_F(Ordination, PointStressComparesDistancesWithProximities) {
    weightedpath();
    tsmat p, crd;
    ASSERT_TRUE(ordinationproximities(p, 1, false, false));
    crd.allocate(3, 2, 1, true, true);
    crd.cell[2][1] = 3;  // row 2 at (3, 0), row 3 at (0, 4)
    crd.cell[3][2] = 4;
    // c is the trial position of the row being scored. It is the origin for row 1 and (3, 0) for
    // row 2.
    evector c;
    c.allocsize(2);
    c.n = 2;
    // Row 1 at the origin: distances 3 and 4 against 0.5 and 0.
    const long double want = std::sqrt((2.5L * 2.5L + 16) / 25);
    EXPECT_NEAR(double(pointstress(c, p, crd, 1)), double(want), 1e-12);
    // Row 2 at (3, 0): distances 3 and 5 against 0.5 and 1.
    c.fput(1, 3);
    // Row 2 gives (3-0.5)^2 + (5-1)^2 = 22.25 over 9 + 25 = 34.
    EXPECT_NEAR(double(pointstress(c, p, crd, 2)), std::sqrt(22.25 / 34), 1e-12);
}

template <std::size_t R, std::size_t C>
matrix3 rowsof(const float (&m)[R][C]) {
    matrix3 out;
    for (const auto& row : m) out.emplace_back(std::begin(row), std::end(row));
    return out;
}

TEST_F(Ordination, ProximitiesAndTheAdditiveConstantAgreeWithNumpy) {
    struct kindcase {
        const char* name;
        bool similarities;
        bool useted;
        matrix3 want;
    };
    const std::vector<kindcase> cases = {
        {"similarities", true, false, rowsof(crosscheck::ordinationsimilarities)},
        {"dissimilarities", false, false, rowsof(crosscheck::ordinationdissimilarities)},
        {"adjusted", false, true, rowsof(crosscheck::ordinationadjusted)},
    };
    weightedsix();
    for (const kindcase& c : cases) {
        SCOPED_TRACE(c.name);
        tsmat p;
        ASSERT_TRUE(ordinationproximities(p, 1, c.similarities, c.useted));
        expectnear(cellsof(p), c.want);
    }
}

TEST_F(Ordination, TheClassicalStartAgreesWithNumpyUpToTheSignOfEachAxis) {
    weightedsix();
    tsmat p, crd;
    ASSERT_TRUE(ordinationproximities(p, 1, false, false));
    ASSERT_TRUE(crd.allocate(6, 2, 1, true, true));
    classicalscaling(p, crd);
    for (int32_t j = 1; j <= 2; ++j) {
        const float first = crosscheck::ordinationclassicalstart[0][j - 1];
        // Classical scaling fixes each axis only up to sign. Each column is flipped when its row 1
        // sign differs from the reference, then all six rows are compared.
        const float sign = (crd.cell[1][std::size_t(j)] < 0) == (first < 0) ? 1.0F : -1.0F;
        for (int32_t i = 1; i <= 6; ++i)
            EXPECT_NEAR(sign * crd.cell[std::size_t(i)][std::size_t(j)],
                        crosscheck::ordinationclassicalstart[i - 1][j - 1], 1e-5)
                << i << "," << j;
    }
}

TEST_F(Ordination, TheStressOfAConfigurationAgreesWithNumpy) {
    weightedsix();
    tsmat p, crd;
    ASSERT_TRUE(ordinationproximities(p, 1, false, false));
    ASSERT_TRUE(crd.allocate(6, 2, 1, true, true));
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t j = 1; j <= 2; ++j)
            crd.cell[std::size_t(i)][std::size_t(j)] = crosscheck::ordinationconfiguration[i - 1][j - 1];
    EXPECT_NEAR(double(coordstress(p, crd, 2, 6)), crosscheck::ordinationstress, 1e-6);
}

// ---- Runs ------------------------------------------------------------------------------------

TEST_F(Ordination, TheSquareComesOutSquare) {
    square();
    tsmat final;
    run(false, false, &final);
    ASSERT_GE(memo.size(), 2u);
    EXPECT_EQ(memo[0], "Iteration:  Stress");
    EXPECT_EQ(memo.size(), 8u);
    for (std::size_t k = 1; k < memo.size(); ++k)
        EXPECT_EQ(memo[k].rfind(std::to_string(k) + ":  ", 0), 0u) << memo[k];
    // The stress text follows the first ":  ". The square's distances can be fitted exactly, so
    // the last stress is near zero.
    const std::string last = memo.back().substr(memo.back().find(":  ") + 3);
    EXPECT_LT(StrToFloat(last), 1e-4L);

    const auto dist = [](int32_t a, int32_t b) {
        return std::hypot(double(graph.node(a)->x - graph.node(b)->x),
                          double(graph.node(a)->y - graph.node(b)->y));
    };
    const double side = dist(1, 2);
    for (const auto& [a, b] : std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {3, 4}, {4, 1}})
        EXPECT_NEAR(dist(a, b), side, 2) << a << "-" << b;
    EXPECT_NEAR(dist(1, 3), dist(2, 4), 2);
    // These sentinels lie outside any place. The applied integer places must span exactly 20 to
    // 280 across both axes.
    int32_t lo = 1000, hi = -1000;
    for (int32_t i = 1; i <= 4; ++i) {
        for (const int32_t v : {graph.node(i)->x, graph.node(i)->y}) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_EQ(lo, 20);
    EXPECT_EQ(hi, 280);
}

TEST_F(Ordination, TheLastMemoStressIsTheStressOfTheFinalConfiguration) {
    square();
    tsmat final, p;
    run(false, true, &final);
    ASSERT_TRUE(ordinationproximities(p, 1, false, true));
    EXPECT_EQ(memo.back().substr(memo.back().find(":  ") + 3), FloatToStr(coordstress(p, final, 2, 4)));
}

TEST_F(Ordination, TheProgressBarStepsPerPassAndShowsAFinishedRunInFull) {
    square();
    run(false, false);
    // The bar's maximum is 100, but it steps by one per pass: 0 at the start, 1 after the first
    // pass, the pass count just before the end, and 100 once finished.
    EXPECT_EQ(bar.max(), 100);
    ASSERT_GE(bar.positions.size(), 3u);
    EXPECT_EQ(bar.positions[0], 0);
    EXPECT_EQ(bar.positions[1], 1);
    EXPECT_EQ(bar.positions.back(), 100);
    EXPECT_EQ(bar.positions[bar.positions.size() - 2], int32_t(memo.size()) - 1);
}

TEST_F(Ordination, ZeroToleranceRunsAHundredPasses) {
    square();
    // Zero tolerance never ends the run early, so it reaches its cap: the header plus 100 pass
    // lines.
    stresstolerance = 0;
    run(false, false);
    ASSERT_EQ(memo.size(), 101u);
    EXPECT_EQ(memo.back().rfind("100:  ", 0), 0u);
}

TEST_F(Ordination, AStopDuringTheStartChangesNothing) {
    square();
    // Stopping at the first pump comes before anything is written. Nothing is moved, the flag is
    // cleared afterward, and no further pump follows.
    stoppingmessages stopping(1);
    scopedmessageservice installed(&stopping);
    const auto before = places();
    run(false, false);
    EXPECT_TRUE(memo.empty());
    EXPECT_EQ(places(), before);
    EXPECT_FALSE(stoprequested);
    EXPECT_EQ(stopping.eventpumps, 1);
}

TEST_F(Ordination, AStopDuringThePassesEndsAfterThatPassWithThePlacesApplied) {
    square();
    // Stopping at the second pump still writes the header and changes the places, but adds no pass
    // line and leaves the bar at 0.
    stoppingmessages stopping(2);
    scopedmessageservice installed(&stopping);
    const auto before = places();
    run(false, false);
    EXPECT_EQ(memo, std::vector<std::string>{"Iteration:  Stress"});
    EXPECT_NE(places(), before);
    EXPECT_FALSE(stoprequested);
    // A stopped run leaves its bar where it stopped.
    EXPECT_EQ(bar.positions.back(), 0);
}

TEST_F(Ordination, FewerThanTwoAvailableNodesChangeNothing) {
    square();
    // Only node 1 stays active, fewer than two, so not even the header is written.
    for (int32_t i = 2; i <= 4; ++i) graph.node(i)->active = false;
    const auto before = places();
    run(true, true);
    EXPECT_TRUE(memo.empty());
    EXPECT_EQ(places(), before);
}

}  // namespace
}  // namespace gravlin
