/*
 * Tests the group layouts, which place nodes so that their distances follow targets taken from an
 * attribute: categorical targets give 1 within a group and a scrunch factor between groups, and
 * continuous targets stretch the differences of values. The fixture builds on layoutpicture to
 * place nodes and add attributes, and its snapshot records attribute names, positions and the two
 * tolerance globals, so that runs meant to change nothing can be compared. Run tests check pass
 * counts, the host's progress window and memo, the tolerances a run leaves behind, pass limits, a
 * stop request, an unknown attribute, too few nodes and an allocation cap.
 */
#include "network/gv_grouplayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/grouplayout_crosscheck.h"
#include "layoutpicture.h"
#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/uruntime.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"
#include "network/gv_data.h"
#include "network/ug2layout.h"
#include "network/ug2scaling.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using gravlin::testing::scriptedmessages;

// Sets the stop flag after every event pump, so a run stops at its first pump.
class stoppingmessages : public scriptedmessages {
public:
    void processevents() override {
        scriptedmessages::processevents();
        stoprequested = true;
    }
};

class GroupLayouts : public gravlin::testing::layoutpicture {
protected:
    // The available nodes, as the runs list them.
    tivec& allnodes() {
        // Fills the member rows and returns it, so the reference stays valid after the call.
        graph.getavailablenodes(rows);
        return rows;
    }

    tivec rows;

    // The 2 x 3 lattice at x 100, 200, 300 and y 100, 200, groups A B A / B A B, no ties.
    void lattice() {
        placenodes({{100, 100}, {200, 100}, {300, 100}, {100, 200}, {200, 200}, {300, 200}});
        attribute("g", {"A", "B", "A", "B", "A", "B"});
    }

    // Eight scattered nodes, groups AAAABBBB.
    void eight() {
        placenodes({{121, 278}, {66, 189}, {309, 242}, {320, 297}, {33, 6}, {240, 132},
                    {282, 119}, {98, 240}});
        attribute("g", {"A", "A", "A", "A", "B", "B", "B", "B"});
    }

    // The snapshot a run must leave alone.
    struct snapshot {
        std::vector<std::string> names;
        std::vector<std::pair<int32_t, int32_t>> at;
        long double tolerance;
        long double step;
        // The defaulted equality compares every field exactly, positions and tolerances included.
        bool operator==(const snapshot&) const = default;
    };
    static snapshot take() {
        std::vector<std::string> names;
        for (int32_t i = 0; i < graph.alist.count(); ++i) names.push_back(graph.alist[i]);
        return {names, places(), stresstolerance, minstep};
    }
};

// ---- Targets ---------------------------------------------------------------------------------

TEST_F(GroupLayouts, CategoricalTargetsUseTheScrunchFactorBetweenGroups) {
    // Each case gives the scrunch text, the decimal separator in force and the target expected
    // between the groups.
    struct scrunchcase {
        const char* text;
        char separator;
        int32_t between;
    };
    const std::vector<scrunchcase> cases = {
        {"abc", '.', 4}, {"2.5", '.', 2}, {"3.5", '.', 4}, {"2,5", ',', 2},
        {"1e12", '.', 4}, {"", '.', 4}, {"1E38", '.', 4}, {"7", '.', 7},
    };
    placenodes({{1, 1}, {2, 2}, {3, 3}});
    const int32_t g = attribute("g", {"A", "A", "B"});
    for (const scrunchcase& c : cases) {
        // The separator is set before parsing, so "2,5" parses only when the separator is a comma.
        decimalseparator = c.separator;
        timat d;
        ASSERT_TRUE(categoricaltargets(d, allnodes(), g, scrunchfactor(c.text)));
        // Targets are indexed from 1: nodes 1 and 2 share group A and get 1, node 3 in B gets the
        // scrunch value, and the diagonal stays 0.
        EXPECT_EQ(d.cell[1][2], 1) << c.text;
        EXPECT_EQ(d.cell[2][1], 1) << c.text;
        EXPECT_EQ(d.cell[1][3], c.between) << c.text;
        EXPECT_EQ(d.cell[3][2], c.between) << c.text;
        for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(d.cell[std::size_t(i)][std::size_t(i)], 0);
    }
}

TEST_F(GroupLayouts, CategoriesCompareExactly) {
    placenodes({{1, 1}, {2, 2}, {3, 3}});
    // "a", "A" and "a " all differ, so case and a trailing space each make a separate group.
    const int32_t g = attribute("g", {"a", "A", "a "});
    timat d;
    ASSERT_TRUE(categoricaltargets(d, allnodes(), g, 4));
    EXPECT_EQ(d.cell[1][2], 4);
    EXPECT_EQ(d.cell[1][3], 4);
}

TEST_F(GroupLayouts, ContinuousTargetsStretchOntoOneToNodesPlusOne) {
    placenodes({{1, 1}, {2, 2}, {3, 3}});
    const int32_t v = attribute("v", {"0", "1", "3"});
    tsmat d;
    ASSERT_TRUE(continuoustargets(d, allnodes(), v));
    // The smallest nonzero difference 1 maps to 1 and the largest, 3, maps to n + 1 = 4; the
    // difference 2 lies between them: 1 + (2 - 1) * 3 / 2 = 2.5.
    EXPECT_NEAR(d.cell[1][2], 1, 1e-5);
    EXPECT_NEAR(d.cell[2][3], 2.5, 1e-5);
    EXPECT_NEAR(d.cell[1][3], 4, 1e-5);
    EXPECT_NEAR(d.cell[3][1], 4, 1e-5);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(d.cell[std::size_t(i)][std::size_t(i)], 0);

    // The pair 1-3 reaches n = 3 and takes no part in the energy.
    tsmat x;
    x.allocate(3, 2, 1, true, true);
    x.cell[2][1] = 1;  // row 2 at (1, 0), row 3 at (0, 1)
    x.cell[3][2] = 1;
    // With k = 1 the point stands for row 1, which is set at the origin, so its pairs are 1-2 and
    // 1-3.
    tenergycontext context;
    context.n = 3;
    context.ndim = 2;
    context.k = 1;
    context.sdist = &d;
    context.icrd = &x;
    tevec point;
    point.allocate(2, true);
    point.n = 2;
    // Only row 2 counts: d = 1 against the target 1.
    EXPECT_NEAR(double(springenergysingle(point, context)), 0, 1e-9);
    x.cell[2][1] = 2;
    // Moving row 2 to (2, 0) puts it at distance 2 against the target 1, which must give the
    // energy 0.5.
    EXPECT_NEAR(double(springenergysingle(point, context)), std::sqrt(1.0 / 4), 1e-6);
}

TEST_F(GroupLayouts, EqualValuesGiveOneEverywhere) {
    placenodes({{1, 1}, {2, 2}, {3, 3}});
    const int32_t v = attribute("v", {"5", "5", "x"});
    // Node 3 gets 5 after it was created with "x", so all three values are equal and every
    // off-diagonal target is 1.
    graph.node(3)->safeputattrib(v, "5");
    tsmat d;
    ASSERT_TRUE(continuoustargets(d, allnodes(), v));
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j)
            EXPECT_NEAR(d.cell[std::size_t(i)][std::size_t(j)], i == j ? 0 : 1, 1e-6);
}

// ---- Runs ------------------------------------------------------------------------------------

TEST_F(GroupLayouts, TheLatticeEndsAfterTwoPassesWhereItStarted) {
    lattice();
    tsmat start, final;
    start.allocate(6, 2, 1, true, true);
    for (int32_t i = 1; i <= 6; ++i) {
        start.cell[std::size_t(i)][1] = float(graph.node(i)->x);
        start.cell[std::size_t(i)][2] = float(graph.node(i)->y);
    }
    // The start is rescaled to the range -2..2 so it can be compared with the final configuration
    // exactly.
    rescalecolumns(start, -2, 2);
    EXPECT_EQ(rungroupbycategory("g", "4", final), 2);
    ASSERT_EQ(final.nr, 6);
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t j = 1; j <= 2; ++j)
            EXPECT_EQ(final.cell[std::size_t(i)][std::size_t(j)], start.cell[std::size_t(i)][std::size_t(j)]);
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.closes, 1);
    // One window is shown and closed, and only the line "Begin iterations" is written to the memo.
    EXPECT_EQ(host.memo, std::vector<std::string>{"Begin iterations"});
}

TEST_F(GroupLayouts, GroupsEndApart) {
    eight();
    tsmat final;
    ASSERT_GT(rungroupbycategory("g", "4", final), 0);
    double within = 0, between = 1e9;
    for (int32_t i = 1; i <= 8; ++i) {
        for (int32_t j = i + 1; j <= 8; ++j) {
            const double d = std::hypot(double(final.cell[std::size_t(i)][1]) - final.cell[std::size_t(j)][1],
                                        double(final.cell[std::size_t(i)][2]) - final.cell[std::size_t(j)][2]);
            // Nodes 1 to 4 form group A, so the test passes only if the widest spread within a
            // group is smaller than the closest gap between groups.
            if ((i <= 4) == (j <= 4))
                within = std::max(within, d);
            else
                between = std::min(between, d);
        }
    }
    EXPECT_LT(within, between);
}

TEST_F(GroupLayouts, EightNodesFollowTheReferenceRun) {
    eight();
    tsmat final;
    // The pass count and every coordinate must match the fixture's reference run to within 1e-5.
    EXPECT_EQ(rungroupbycategory("g", "4", final), crosscheck::groupeightpasses);
    ASSERT_EQ(final.nr, 8);
    for (int32_t i = 1; i <= 8; ++i)
        for (int32_t j = 1; j <= 2; ++j)
            EXPECT_NEAR(final.cell[std::size_t(i)][std::size_t(j)],
                        crosscheck::groupeightconfiguration[i - 1][j - 1], 1e-5)
                << i << "," << j;
}

TEST_F(GroupLayouts, RunsLeaveTheirTolerancesSet) {
    eight();
    tsmat final;
    rungroupbycategory("g", "4", final);
    // The categorical run leaves its own tolerances, and the continuous run then replaces them
    // with its own.
    EXPECT_EQ(stresstolerance, 0.0005L);
    EXPECT_EQ(minstep, 0.00005L);
    attribute("v", {"1", "2", "3", "4", "10", "11", "12", "13"});
    rungroupbycontinuous("v", final);
    EXPECT_EQ(stresstolerance, 0.001L);
    EXPECT_EQ(minstep, 0.0001L);
}

TEST_F(GroupLayouts, APassLimitOfOneOrLessGivesOnePass) {
    eight();
    // Limits of 1, 0 and -5 must all give exactly one pass, for both kinds of run.
    for (const int32_t limit : {1, 0, -5}) {
        maxiterations = limit;
        tsmat final;
        EXPECT_EQ(rungroupbycategory("g", "4", final), 1) << limit;
        EXPECT_EQ(rungroupbycontinuous("g", final), 1) << limit;
    }
}

TEST_F(GroupLayouts, AStopAtTheFirstPumpEndsAfterOnePass) {
    eight();
    stoppingmessages stopping;
    scopedmessageservice installed(&stopping);
    tsmat final;
    EXPECT_EQ(rungroupbycategory("g", "4", final), 1);
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.closes, 1);
    // The run clears the stop flag again, so it does not carry over to a later run.
    EXPECT_FALSE(stoprequested);
}

TEST_F(GroupLayouts, AnUnknownAttributeEndsTheRunBeforeAnythingChanges) {
    eight();
    const snapshot before = take();
    tsmat final;
    // "Select:" names no attribute, so both runs return 0 passes without showing a window,
    // although each closes one.
    EXPECT_EQ(rungroupbycategory("Select:", "4", final), 0);
    EXPECT_EQ(rungroupbycontinuous("Select:", final), 0);
    EXPECT_EQ(take(), before);
    EXPECT_EQ(host.shows, 0);
    EXPECT_EQ(host.closes, 2);
    EXPECT_FALSE(stoprequested);
}

TEST_F(GroupLayouts, FewerThanTwoAvailableNodesMoveNothing) {
    eight();
    // Only node 1 stays active, which is too few to lay out.
    for (int32_t i = 2; i <= 8; ++i) graph.node(i)->active = false;
    const snapshot before = take();
    tsmat final;
    EXPECT_EQ(rungroupbycategory("g", "4", final), 0);
    EXPECT_EQ(take(), before);
}

TEST_F(GroupLayouts, AnAllocationCapBelowTheTargetsEndsTheRunWithTheMemoryMessage) {
    eight();
    const snapshot before = take();
    // A cap of 100 is too small for the 8 by 8 targets, so both runs are refused and each shows
    // the memory message once.
    allocationcap = 100;
    tsmat final;
    EXPECT_EQ(rungroupbycategory("g", "4", final), 0);
    EXPECT_EQ(rungroupbycontinuous("g", final), 0);
    EXPECT_EQ(places(), before.at);
    const std::string refused = "Not enough memory for the targets of 8 \xC3\x97 8.";
    EXPECT_EQ(testing::testmessages().boxtexts(), (std::vector<std::string>{refused, refused}));
    EXPECT_FALSE(stoprequested);
}

}  // namespace
}  // namespace gravlin
