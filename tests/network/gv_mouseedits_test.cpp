#include "network/gv_mouseedits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/egonet_crosscheck.h"
#include "graphtext.h"
#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"

namespace gravlin {
namespace {

using gravlin::testing::availablenodes;
using gravlin::testing::recordinghost;
using gravlin::testing::selectednodes;
using gravlin::testing::tiesof;

// Nodes 1..n at (100 i, 100), none selected, with a recording drawing and host.
class MouseEditingCore : public ::testing::Test {
protected:
    void SetUp() override {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 800, 600};
    }

    void makenodes(int32_t n) {
        for (int32_t i = 1; i <= n; ++i) graph.addnode(100 * i, 100, "");
    }
    void select(std::initializer_list<int32_t> nodes) {
        for (int32_t i : nodes) graph.node(i)->setselected(true);
        graph.noneselected = false;
    }
    // The recorded figures painted at node i's place (its disc's bounding box).
    int32_t figuresat(int32_t i) {
        const tnode& n = *graph.node(i);
        const std::string box =
            "(" + std::to_string(n.x - n.size) + "," + std::to_string(n.y - n.size);
        int32_t count = 0;
        for (const std::string& line : picture.recorder().lines())
            count += line.find(box) != std::string::npos;
        return count;
    }

    trecordpicture picture{800, 600};
    recordinghost host;
    tscopedhost installed{host};
};

// ---- Targets and the working list ----

struct targetrow {
    int32_t popnode;
    std::vector<int32_t> targets;
};

TEST_F(MouseEditingCore, TargetsAreTheSelectionAndTheNodeUnderTheMouseInNodeOrder) {
    makenodes(5);
    select({2, 4});
    const std::vector<targetrow> rows = {{3, {2, 3, 4}}, {2, {2, 4}}, {0, {2, 4}},
                                         {5, {2, 4, 5}}, {6, {2, 4}}, {-1, {2, 4}}};
    for (const targetrow& row : rows) {
        EXPECT_EQ(popuptargets(row.popnode), row.targets) << "popnode " << row.popnode;
    }
    graph.unselectall(false);
    EXPECT_EQ(popuptargets(1), std::vector<int32_t>{1});
    EXPECT_TRUE(popuptargets(0).empty());
}

TEST_F(MouseEditingCore, WorkingListHoldsEachTieOfTheSelectionOnce) {
    makenodes(4);
    graph.addlink(1, 2, 0, 0);  // both ends selected
    graph.addlink(3, 4, 0, 0);  // neither
    graph.addlink(4, 1, 0, 0);  // to end selected
    graph.addlink(2, 2, 0, 0);  // self-loop of a selected node
    graph.list = {3};
    select({1, 2});
    fillworkinglist();
    EXPECT_EQ(graph.list, (std::vector<int32_t>{1, 3, 4}));
    graph.unselectall(false);
    fillworkinglist();
    EXPECT_TRUE(graph.list.empty());
}

// ---- Selection by click and band ----

TEST_F(MouseEditingCore, ClickAddsAnUnselectedNodeAndClearsOtherwise) {
    makenodes(3);
    clickselect(2);
    EXPECT_EQ(selectednodes(), std::vector<int32_t>{2});
    EXPECT_FALSE(graph.noneselected);
    clickselect(3);
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{2, 3}));
    clickselect(3);  // a selected node
    EXPECT_TRUE(selectednodes().empty());
    EXPECT_TRUE(graph.noneselected);
    select({1});
    clickselect(0);  // empty space
    EXPECT_TRUE(selectednodes().empty());
    // A number left from a larger network counts as empty space.
    select({1});
    clickselect(9);
    EXPECT_TRUE(selectednodes().empty());
}

TEST_F(MouseEditingCore, BandRectangleHasItsCornersInOrder) {
    EXPECT_EQ(bandrect(TRect{50, 50, 250, 150}), (TRect{50, 50, 250, 150}));
    EXPECT_EQ(bandrect(TRect{250, 150, 50, 50}), (TRect{50, 50, 250, 150}));
    EXPECT_EQ(bandrect(TRect{250, 50, 50, 150}), (TRect{50, 50, 250, 150}));
    EXPECT_EQ(bandrect(TRect{7, 7, 7, 7}), (TRect{7, 7, 7, 7}));
}

TEST_F(MouseEditingCore, BandSelectsTheAvailableNodesInsideAndRedrawsThem) {
    makenodes(4);  // x 100, 200, 300, 400
    graph.node(2)->active = false;
    select({2, 4});
    picture.recorder().clear();
    selectband(TRect{50, 50, 350, 150});
    // Node 2 is hidden: neither selected nor unselected by the band, and not painted.
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_GT(figuresat(1), 0);
    EXPECT_EQ(figuresat(2), 0);
    EXPECT_GT(figuresat(3), 0);
    EXPECT_EQ(figuresat(4), 0);
}

// ---- Drag ----

TEST_F(MouseEditingCore, SelectionFollowsOnlyASelectedDraggedNode) {
    makenodes(4);
    select({1, 2, 4});
    movefollowers(1, 5, -7);
    EXPECT_EQ(graph.node(1)->x, 100);  // the dragged node was moved by the mouse already
    EXPECT_EQ(graph.node(2)->x, 205);
    EXPECT_EQ(graph.node(2)->y, 93);
    EXPECT_EQ(graph.node(3)->x, 300);
    EXPECT_EQ(graph.node(4)->x, 405);
    movefollowers(3, 10, 10);  // node 3 is not selected
    EXPECT_EQ(graph.node(2)->x, 205);
    EXPECT_EQ(graph.node(4)->x, 405);
    movefollowers(7, 10, 10);  // beyond the network
    EXPECT_EQ(graph.node(2)->x, 205);
}

// ---- Popup items on targets ----

TEST_F(MouseEditingCore, SizeColorAndLabelChangeEveryTargetAndRedrawOnlyShownOnes) {
    makenodes(3);
    graph.node(3)->alive = false;
    const int32_t size = graph.node(1)->size;
    picture.recorder().clear();
    growtargets({1, 3});
    EXPECT_EQ(graph.node(1)->size, size + 4);
    EXPECT_EQ(graph.node(2)->size, size);
    EXPECT_EQ(graph.node(3)->size, size + 4);
    EXPECT_GT(figuresat(1), 0);
    EXPECT_EQ(figuresat(3), 0);

    colortargets({2, 3}, clRed);
    EXPECT_EQ(nodecolor, clRed);
    EXPECT_EQ(graph.node(2)->color, clRed);
    EXPECT_EQ(graph.node(3)->color, clRed);
    EXPECT_NE(graph.node(1)->color, clRed);

    const bool shown = graph.node(1)->labelvisible;
    togglelabels({1});
    EXPECT_EQ(graph.node(1)->labelvisible, !shown);
    togglelabels({1});
    EXPECT_EQ(graph.node(1)->labelvisible, shown);
}

TEST_F(MouseEditingCore, DeleteHidesTheTargetsAndRefreshesEvenWithoutTargets) {
    makenodes(3);
    select({1});
    const int32_t version = networkversion;
    deletetargets(popuptargets(2));
    EXPECT_EQ(availablenodes(), std::vector<int32_t>{3});
    EXPECT_TRUE(selectednodes().empty());
    EXPECT_TRUE(graph.noneselected);
    EXPECT_EQ(networkversion, version + 1);
    EXPECT_EQ(host.datachanges(), 1);
    deletetargets(popuptargets(0));
    EXPECT_EQ(host.datachanges(), 2);
    EXPECT_EQ(availablenodes(), std::vector<int32_t>{3});
}

TEST_F(MouseEditingCore, SelectSameLooksAtEveryNodeAndKeepsTheFlagTrue) {
    makenodes(5);
    graph.node(1)->color = graph.node(3)->color = graph.node(5)->color = clRed;
    graph.node(5)->alive = false;  // dead and hidden nodes count too
    graph.node(3)->active = false;
    graph.node(2)->shape = graph.node(4)->shape = shsquare;
    graph.node(1)->shape = graph.node(3)->shape = graph.node(5)->shape = shcircle;
    select({2});
    selectsame(1, true);
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_FALSE(graph.noneselected);
    selectsame(4, false);
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{2, 4}));
    // Nothing under the mouse, or a number beyond the network: nothing changes.
    selectsame(0, true);
    selectsame(6, false);
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{2, 4}));
}

TEST_F(MouseEditingCore, CoalesceMovesTheSelectionHalfwayToItsCentroid) {
    makenodes(3);  // (100, 100), (200, 100), (300, 100)
    coalesceselected();
    EXPECT_EQ(graph.node(1)->x, 100);
    select({1, 2});
    coalesceselected();
    EXPECT_EQ(graph.node(1)->x, 125);
    EXPECT_EQ(graph.node(2)->x, 175);
    EXPECT_EQ(graph.node(3)->x, 300);
}

TEST_F(MouseEditingCore, DeleteLinesKillsOnlyAvailableTiesInsideTheSelection) {
    makenodes(3);
    graph.addlink(1, 3, 0, 0);
    graph.addlink(1, 2, 0, 0);
    graph.addlink(3, 1, 0, 0);
    graph.link(3)->active = false;
    select({1, 3});
    deletelines();
    EXPECT_FALSE(graph.link(1)->alive);
    EXPECT_TRUE(graph.link(2)->alive);
    EXPECT_TRUE(graph.link(3)->alive);  // hidden, so not an available tie
    EXPECT_TRUE(selectednodes().empty());
    EXPECT_TRUE(graph.noneselected);
}

// ---- Add Tie ----

TEST_F(MouseEditingCore, AddTieJoinsEveryPairOfTheSelectionBothWays) {
    makenodes(5);
    graph.rlist.add("r1");
    graph.rlist.add("r2");
    graph.nr = 2;
    select({2, 3, 5});
    addtiesamongselected({1});
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"3>2:1,0", "2>3:1,0", "5>2:1,0", "2>5:1,0",
                                                  "5>3:1,0", "3>5:1,0"}));
    EXPECT_TRUE(networkloaded);
    EXPECT_EQ(graph.rlist.count(), 3);
    EXPECT_EQ(graph.rlist[2], "Tie");
    EXPECT_EQ(graph.nr, 2);
    EXPECT_EQ(host.calls, std::vector<std::string>{"apply nodes"});

    // No link is looked for: a second use doubles every tie and names one more relation.
    addtiesamongselected({2, 1});
    EXPECT_EQ(graph.nl, 12);
    EXPECT_EQ(tiesof()[6], "3>2:1,1");
    EXPECT_EQ(graph.rlist.count(), 4);
}

TEST_F(MouseEditingCore, AddTieWithoutPairsOrRelations) {
    makenodes(3);
    graph.rlist.add("r1");
    graph.nr = 1;
    select({2});
    addtiesamongselected({1});
    EXPECT_EQ(graph.nl, 0);
    EXPECT_EQ(graph.rlist.count(), 2);  // "Tie" all the same

    select({1, 2});
    addtiesamongselected({});
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"2>1:0", "1>2:0"}));
}

TEST_F(MouseEditingCore, OlderBuildAddTieOnlyAddsTheTies) {
    olderbuild = true;
    makenodes(2);
    select({1, 2});
    addtiesamongselected({});
    EXPECT_EQ(graph.nl, 2);
    EXPECT_FALSE(networkloaded);
    EXPECT_EQ(graph.rlist.count(), 0);
    EXPECT_TRUE(host.calls.empty());
}

// ---- Egonet ----

// The cross-check network: nodes 1..nodecount, some dead, with ties of every status.
void makecrosschecknetwork() {
    using namespace egonetcrosscheck;
    for (int32_t i = 1; i <= nodecount; ++i) {
        graph.addnode(10 * i, 10, "");
        graph.node(i)->alive = nodealive[i - 1];
    }
    for (const tie& t : ties) {
        const int32_t k = graph.addlink(t.from, t.to, 0, 0);
        graph.link(k)->alive = t.alive;
        graph.link(k)->active = t.active;
    }
}

template <std::size_t n>
std::vector<int32_t> vec(const int32_t (&a)[n]) {
    return std::vector<int32_t>(a, a + n);
}

TEST_F(MouseEditingCore, EgonetLeavesTheNetworkxEgoSetsAvailable) {
    using namespace egonetcrosscheck;
    makecrosschecknetwork();
    const std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> cases = {
        {vec(targets1), vec(available1)},
        {vec(targets2), vec(available2)},
        {vec(targets3), vec(available3)}};
    for (const auto& [targets, expected] : cases) {
        egonet(targets);
        EXPECT_EQ(availablenodes(), expected) << "targets from " << targets[0];
        for (int32_t i = 1; i <= nodecount; ++i) EXPECT_EQ(graph.node(i)->alive, nodealive[i - 1]);
    }
}

// a=1 -> b=2 and c=3 -> a alive and active, a -> f=6 inactive, d=4 -> e=5, dead g=7 -> a.
class MouseEditingCoreEgonet : public MouseEditingCore {
protected:
    void SetUp() override {
        MouseEditingCore::SetUp();
        makenodes(7);
        graph.addlink(1, 2, 0, 0);
        graph.addlink(3, 1, 0, 0);
        graph.addlink(1, 6, 0, 0);
        graph.link(3)->active = false;
        graph.addlink(4, 5, 0, 0);
        graph.addlink(7, 1, 0, 0);
        graph.node(7)->alive = false;
    }
};

TEST_F(MouseEditingCoreEgonet, CtrlZGoesBackAndADeadNodeStaysDead) {
    const std::vector<int32_t> before = availablenodes();
    egonet({1});
    EXPECT_EQ(availablenodes(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(graph.node(7)->alive);
    popactivenodes();
    EXPECT_EQ(availablenodes(), before);
    EXPECT_FALSE(graph.node(7)->alive);
    EXPECT_TRUE(activestack.empty());
}

TEST_F(MouseEditingCoreEgonet, OlderBuildPushesNothingAndFollowsActiveTiesEvenDeadOnes) {
    olderbuild = true;
    graph.link(1)->alive = false;  // a -> b: active, dead
    egonet({1});
    EXPECT_TRUE(activestack.empty());
    EXPECT_TRUE(graph.node(2)->active);
    EXPECT_FALSE(graph.node(6)->active);  // the inactive tie is not followed
    EXPECT_TRUE(graph.node(7)->active);
    EXPECT_FALSE(graph.node(7)->alive);
    EXPECT_EQ(availablenodes(), (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace gravlin
