/*
 * Tests the circle-order annealing and the circle layout that uses it. The pieces are checked
 * first against fixed values: the random bit register, the slots, the Metropolis test and the two
 * segment moves. Whole annealings of a scrambled six-cycle are then matched against reference
 * orders and costs from a fixture, and repeated after a reset. The layout tests draw onto a
 * recording picture. TearDown resets the program state after every test, so each one starts from
 * the reset graph and random streams.
 */
#include "network/ug2anneal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <utility>
#include <vector>

#include "fixtures/anneal_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/uran.h"
#include "lib/usmatrix.h"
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

// Slot 0 stays 0 and entries start at 1, so identity(3) is {0, 1, 2, 3}, the layout every order
// here uses.
tcircleorder identity(int32_t n) {
    tcircleorder order(static_cast<std::size_t>(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) order[static_cast<std::size_t>(i)] = i;
    return order;
}

template <std::size_t N>
tcircleorder orderof(const std::array<int32_t, N>& entries) {
    tcircleorder order{0};
    order.insert(order.end(), entries.begin(), entries.end());
    return order;
}

// No ties: every order costs 0, so every move is taken.
tcircleties noties(int32_t n) {
    return tcircleties(n, {});
}

// The scrambled 6-cycle 1-4-2-6-3-5-1 as available ties among six nodes.
void scrambledcycle() {
    // Read in turn, the links visit 1, 4, 2, 6, 3, 5, so neighbours on the cycle sit apart in the
    // identity order.
    for (int32_t i = 1; i <= 6; ++i) graph.addnode(10 * i, 10 * i, "");
    for (const auto& [f, t] : std::vector<std::pair<int32_t, int32_t>>{
             {1, 4}, {4, 2}, {2, 6}, {6, 3}, {3, 5}, {5, 1}})
        graph.addlink(f, t, 0, 1);
}

class Anneal : public ::testing::Test {
protected:
    void TearDown() override { resetprogramstate(); }
};

// ---- Moves and draws -------------------------------------------------------------------------

TEST_F(Anneal, RandomBitRegisterFromItsStart) {
    std::vector<int32_t> bits;
    for (int k = 0; k < 12; ++k) bits.push_back(randombit());
    EXPECT_EQ(bits, std::vector<int32_t>(annealbits.begin(), annealbits.end()));
    EXPECT_EQ(bits, (std::vector<int32_t>{0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST_F(Anneal, SlotsOfFourSitOnTheUnitCircleClockwiseFromTheTop) {
    smatrix m;
    m.allocsize(4, 2);
    circleslots(m);
    // The four slots lie a quarter turn apart, starting at the top (0, 1) and going clockwise to
    // (1, 0).
    const double want[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int32_t i = 1; i <= 4; ++i)
        for (int32_t j = 1; j <= 2; ++j)
            EXPECT_NEAR(double(m.fget(i, j)), want[i - 1][j - 1], 1e-6) << i << "," << j;
}

TEST_F(Anneal, MetropolisDrawsOnlyWhenTheOutcomeIsOpen) {
    // ran1 from its start gives 0.390..., 0.171..., 0.642...; exp(-de) = 0.3 is accepted only
    // against the second, so the last call shows that exactly one value was drawn before it.
    EXPECT_TRUE(metropolis(1, -1));
    // Of the first three calls, only this one draws: had none drawn, the last call would meet
    // 0.390 and refuse.
    EXPECT_FALSE(metropolis(1, 1000));
    EXPECT_TRUE(metropolis(1, 0));
    EXPECT_TRUE(metropolis(1, -std::log(0.3L)));
}

TEST_F(Anneal, ReverseAndTransportActOnCyclicRunsOfEntries) {
    tcircleorder order = identity(6);
    // Positions 5, 6, 1, 2 form the cyclic run. Their entries 5, 6, 1, 2 come back as 2, 1, 6, 5,
    // putting 6 at position 1 and 2 at position 5.
    reversesegment(order, 5, 2);
    EXPECT_EQ(order, (tcircleorder{0, 6, 5, 3, 4, 2, 1}));
    tcircleorder trial;
    // Read cyclically, the result is 1, 4, 5, 2, 3, 6: the run of positions 2 to 3 now follows
    // entry 5, written from another starting position.
    transportsegment(identity(6), trial, 2, 3, 5);
    EXPECT_EQ(trial, (tcircleorder{0, 2, 3, 6, 1, 4, 5}));
}

// ---- Annealing -------------------------------------------------------------------------------

TEST_F(Anneal, TheScrambledCycleFollowsTheReferenceRunsAndRepeatsAfterAReset) {
    scrambledcycle();
    // Cyclic distances on six places give 3 + 2 + 2 + 3 + 2 + 2 = 14 for the links 1-4, 4-2, 2-6,
    // 6-3, 3-5 and 5-1.
    EXPECT_EQ(circlecost(identity(6)), 14);
    tfactor = 0.95F;
    tcircleorder first = identity(6);
    anneal(availablecircleties(6), first, 25);
    EXPECT_EQ(first, orderof(annealfirst));
    EXPECT_EQ(circlecost(first), annealfirstcost);
    tcircleorder second = identity(6);
    anneal(availablecircleties(6), second, 25);
    EXPECT_EQ(second, orderof(annealsecond));
    EXPECT_EQ(circlecost(second), annealsecondcost);

    // After the reset, the same network and streams must give the first run's order again.
    resetprogramstate();
    scrambledcycle();
    tfactor = 0.95F;
    tcircleorder again = identity(6);
    anneal(availablecircleties(6), again, 25);
    EXPECT_EQ(again, first);
}

TEST_F(Anneal, FewerThanFourEntriesStayAndDrawNothing) {
    // The next value is read before the reset, so an equal value afterwards shows that anneal took
    // no draw.
    const float next = ran3();
    resetprogramstate();
    tcircleorder order{0, 3, 1, 2};
    anneal(noties(3), order, 25);
    EXPECT_EQ(order, (tcircleorder{0, 3, 1, 2}));
    EXPECT_EQ(ran3(), next);
}

TEST_F(Anneal, ADrawOfExactlyOneNeverNamesAPositionPastTheEnd) {
    // ran3's 26,792,251st value is 1.0 after rounding to Single; placed on p1, p2 or p3 it
    // would make a transport write past the order. Each k shifts it onto another draw.
    for (int32_t k = 0; k <= 6; ++k) {
        resetprogramstate();
        // Each k stops one draw earlier, so the value of exactly one lands later in the annealing
        // as k grows.
        for (int32_t d = 0; d < ran3oneat - 1 - k; ++d) ran3();
        tcircleorder order = identity(10);
        anneal(noties(10), order, 25);
        tcircleorder sorted = order;
        // Sorted, the result must be 0 to 10 again: no entry is lost or repeated by a move near
        // the end.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, identity(10)) << "k = " << k;
        EXPECT_EQ(order, orderof(annealaftertheone[static_cast<std::size_t>(k)])) << "k = " << k;
    }
}

// ---- The layout ------------------------------------------------------------------------------

class CircleLayout : public Anneal {
protected:
    void SetUp() override {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }

    trecordpicture picture{400, 300};
};

TEST_F(CircleLayout, AFourCycleTakesTheFourPointsOfTheEllipse) {
    barenodes(4);
    for (int32_t i = 1; i <= 4; ++i) graph.addlink(i, i % 4 + 1, 0, 1);
    circlelayout();
    EXPECT_EQ(tfactor, 0.95F);
    // The ellipse fills the 400 by 300 area less a margin of 20: centre (200, 150), half-widths
    // 180 and 130. Annealing may turn the cycle, so points are matched in any order.
    places want = {{200, 280}, {380, 150}, {200, 20}, {20, 150}};
    for (const auto& p : nodeplaces()) {
        const auto hit = std::find_if(want.begin(), want.end(), [&](const auto& w) {
            return std::abs(w.first - p.first) <= 1 && std::abs(w.second - p.second) <= 1;
        });
        ASSERT_NE(hit, want.end()) << p.first << "," << p.second;
        want.erase(hit);
    }
    EXPECT_GT(picture.recorder().figurecount(), 0);
}

TEST_F(CircleLayout, AnUnavailableNodeKeepsItsPlace) {
    barenodes(5);
    for (int32_t i = 1; i <= 5; ++i) graph.addlink(i, i % 5 + 1, 0, 1);
    graph.node(3)->active = false;
    // Node 3 is inactive, so it stays out of the circle and keeps its place.
    const auto before = nodeplaces()[2];
    circlelayout();
    EXPECT_EQ(nodeplaces()[2], before);
    EXPECT_NE(nodeplaces()[0], std::make_pair(10, 7));
}

TEST_F(CircleLayout, ThreeNodesTakeTheIdentitySlotsAndNoNodesDoNothing) {
    circlelayout();
    EXPECT_EQ(picture.recorder().figurecount(), 0);
    const float next = ran3();
    resetprogramstate();
    SetUp();
    barenodes(3);
    graph.addlink(1, 2, 0, 1);
    graph.addlink(2, 3, 0, 1);
    circlelayout();
    // Three entries are below the annealing's minimum of four, so the nodes take the identity
    // slots and ran3 is not advanced.
    const places want = {{200, 280}, {380, 20}, {20, 20}};
    const places got = nodeplaces();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1) << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1) << i;
    }
    EXPECT_EQ(ran3(), next);
}

}  // namespace
}  // namespace gravlin
