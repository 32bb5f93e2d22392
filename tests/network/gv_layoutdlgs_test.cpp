/*
 * Drives the layout dialog operations on the shared global graph through the layoutpicture
 * fixture, which places nodes, ties them and reads their rounded places back. Rotation, zoom
 * steps, centring and flips move the tied nodes on the picture, and the isolated node stays put
 * under rotation and centring. Shifts move every active node, tied or not. Text edits for degrees,
 * shift step and zoom are parsed with fallbacks, and program-wide values such as zoomratio,
 * shiftstep and decimalseparator are set directly and read back after each call.
 */
#include "network/gv_layoutdlgs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "layoutpicture.h"
#include "network/gv_data.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using gravlin::testing::testmessages;
using placelist = std::vector<std::pair<int32_t, int32_t>>;

// Tests use placenodes, tie, places and attribute from layoutpicture.
class LayoutDialogs : public gravlin::testing::layoutpicture {
protected:
    // Nodes 1 and 2 tied, node 3 isolated.
    void tiedpairwithisolate(const placelist& at) {
        placenodes(at);
        tie(1, 2);
    }
};

// ---- Rotation --------------------------------------------------------------------------------

struct rotationcase {
    const char* name;
    placelist start;
    std::vector<std::pair<int32_t, int32_t>> ties;
    long double first;
    placelist afterfirst;
    long double second;
    placelist aftersecond;
};

TEST_F(LayoutDialogs, RotationTurnsTheTiedNodesAndRoundsEachClick) {
    const placelist pair = {{250, 150}, {150, 150}, {50, 50}};
    const placelist path = {{300, 100}, {100, 200}, {200, 250}};
    // Each case rotates one way, then back, and places are rounded after every click: for the pair
    // about its centre (200, 150), 50 cos 10 ≈ 49.2 and 50 sin 10 ≈ 8.7 give (249, 141), and ten
    // degrees back ends one pixel off at (150, 151).
    const std::vector<rotationcase> cases = {
        {"ten and back", pair, {{1, 2}}, 10, {{249, 141}, {151, 159}, {50, 50}}, -10,
         {{250, 150}, {150, 151}, {50, 50}}},
        // +90 sends every tied y to or below 0, where a recenter alone cannot reach them.
        {"quarter turn", pair, {{1, 2}}, 90, {{200, 100}, {200, 200}, {50, 50}}, -90,
         {{250, 150}, {150, 150}, {50, 50}}},
        {"path", path, {{1, 2}, {2, 3}}, 10, {{290, 68}, {111, 201}, {218, 233}}, -10,
         {{300, 75}, {100, 175}, {200, 225}}},
    };
    for (const rotationcase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's nodes and ties.
        graph.dealloc();
        placenodes(c.start);
        for (const auto& [f, t] : c.ties) tie(f, t);
        rotatenodes(c.first);
        EXPECT_EQ(places(), c.afterfirst);
        rotatenodes(c.second);
        EXPECT_EQ(places(), c.aftersecond);
    }
}

TEST_F(LayoutDialogs, RotationLeavesTheNetworkOnThePictureAfterAQuarterTurnBack) {
    tiedpairwithisolate({{250, 150}, {150, 150}, {50, 50}});
    rotatenodes(-90);
    // A quarter turn back stands the pair on x 200 at y 200 and 100, within the picture.
    EXPECT_EQ(places(), (placelist{{200, 200}, {200, 100}, {50, 50}}));
}

TEST_F(LayoutDialogs, DegreesThatAreNoNumberMoveNothing) {
    tiedpairwithisolate({{300, 40}, {150, 60}, {50, 50}});
    for (const char* text : {"abc", "", "1E38"}) {
        // Texts that do not parse, empty text and 1E38 included, leave every node in place in both
        // directions.
        rotatebytext(text, 1);
        rotatebytext(text, -1);
        EXPECT_EQ(places(), (placelist{{300, 40}, {150, 60}, {50, 50}})) << text;
    }
    rotatebytext("10", -1);
    rotatebytext("10", 1);
    EXPECT_EQ(graph.node(3)->x, 50);
    // Ten degrees one way then the other does not return node 1 exactly because each click rounds,
    // and the isolate at x 50 never moves.
    EXPECT_NE(places()[0], (std::pair<int32_t, int32_t>{300, 40}));
}

// ---- Move tools ------------------------------------------------------------------------------

TEST_F(LayoutDialogs, ShiftsMoveEveryAvailableNode) {
    tiedpairwithisolate({{100, 100}, {200, 100}, {50, 50}});
    graph.node(2)->active = false;
    // shiftstep starts at 10: node 1 and the isolate move 10 right and 10 up, while node 2,
    // inactive, stays.
    shiftnodes(shiftstep, 0);
    shiftnodes(0, -shiftstep);
    EXPECT_EQ(places(), (placelist{{110, 90}, {200, 100}, {60, 40}}));
}

TEST_F(LayoutDialogs, TheShiftEditTakesOnlyIntegers) {
    struct shiftcase {
        const char* text;
        int32_t step;
        std::vector<std::string> boxes;
    };
    // Empty text keeps the previous step 25; texts that are no integer show an error box and keep
    // it too; -5 is accepted.
    const std::vector<shiftcase> cases = {
        {"25", 25, {}},
        {"", 25, {}},
        {"abc", 25, {"Not a valid integer: abc"}},
        {"-", 25, {"Not a valid integer: -"}},
        {"-5", -5, {}},
    };
    for (const shiftcase& c : cases) {
        testmessages().clear();
        setshifttext(c.text);
        EXPECT_EQ(shiftstep, c.step) << c.text;
        EXPECT_EQ(testmessages().boxtexts(), c.boxes) << c.text;
    }
    setshifttext("x");
    ASSERT_EQ(testmessages().record.size(), 1u);
    EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
}

TEST_F(LayoutDialogs, FlipsMirrorOnThePictureAndRecenterOnTheDegreesLastComputed) {
    placenodes({{100, 50}, {300, 100}});
    tie(1, 2);
    graph.setdeg();
    fliptopbottom();
    // Top-bottom mirrors the ys 50 and 100 and recentres them on y 150, giving 175 and 125;
    // left-right then swaps the xs 100 and 300 about x 200.
    EXPECT_EQ(places(), (placelist{{100, 175}, {300, 125}}));
    flipleftright();
    EXPECT_EQ(places(), (placelist{{300, 175}, {100, 125}}));
}

TEST_F(LayoutDialogs, TheZoomEditKeepsEmptyTextAndFallsBackOnNoNumber) {
    setzoomtext("0.5");
    EXPECT_DOUBLE_EQ(zoomratio, 0.5);
    setzoomtext("");
    // Empty text keeps 0.5; text that is no number falls back to 0.10, the value the reset also
    // gives.
    EXPECT_DOUBLE_EQ(zoomratio, 0.5);
    setzoomtext("x");
    EXPECT_DOUBLE_EQ(zoomratio, 0.10);
}

TEST_F(LayoutDialogs, AZoomStepGrowsTheTiedNodesAndShiftsTheIsolates) {
    tiedpairwithisolate({{100, 100}, {300, 100}, {50, 50}});
    zoomstep(true);
    // With zoomratio 0.10 the pair's spacing grows from 200 to 220 about x 200, while the isolate
    // moves from (50, 50) to (30, 40).
    EXPECT_EQ(places(), (placelist{{90, 100}, {310, 100}, {30, 40}}));
}

TEST_F(LayoutDialogs, CenterBringsTheTiedNodesToThePictureCentre) {
    tiedpairwithisolate({{10, 10}, {50, 30}, {5, 5}});
    centernodes();
    // The pair's centre (30, 20) moves to the picture centre (200, 150); the isolate stays.
    EXPECT_EQ(places(), (placelist{{180, 140}, {220, 160}, {5, 5}}));
}

TEST_F(LayoutDialogs, TheResetRestoresZoomRatioAndShiftStep) {
    zoomratio = 0.7;
    shiftstep = 3;
    resetprogramstate();
    EXPECT_DOUBLE_EQ(zoomratio, 0.10);
    EXPECT_EQ(shiftstep, 10);
}

TEST_F(LayoutDialogs, SpringOptionsShowTheLayoutSettingsOnActivation) {
    tspringoptions options;
    EXPECT_EQ(options.criteria, 2);
    EXPECT_EQ(options.startingconfig, 0);
    componentdistance = 7;
    maxiterations = 50;
    squareddistances = true;
    // activate copies componentdistance and maxiterations in as text and sets proximities to 1
    // when squareddistances is true, 0 when false.
    options.activate();
    EXPECT_EQ(options.compdist, "7");
    EXPECT_EQ(options.maxit, "50");
    EXPECT_EQ(options.proximities, 1);
    squareddistances = false;
    options.activate();
    EXPECT_EQ(options.proximities, 0);
}

// ---- Attributes as coordinates ---------------------------------------------------------------

TEST_F(LayoutDialogs, AttributesBecomeCoordinatesWithYUpward) {
    placenodes({{5, 5}, {6, 6}, {7, 7}});
    tie(1, 2);
    tie(2, 3);
    const int32_t x = attribute("x", {"1", "2", "abc"});
    const int32_t y = attribute("y", {"5", "10", "0"});
    // Valid values spread over x 20..380 and y 20..280 with y growing upward, so y 5 lands at 280
    // and y 10 at 20; node 3's x text abc hides it.
    attriblayout(x, true, y, true);
    EXPECT_FALSE(graph.node(3)->active);
    EXPECT_EQ(places()[0], (std::pair<int32_t, int32_t>{20, 280}));
    EXPECT_EQ(places()[1], (std::pair<int32_t, int32_t>{380, 20}));
}

TEST_F(LayoutDialogs, AnAttributeTextThatIsNoNumberHidesItsNode) {
    struct textcase {
        const char* text;
        char separator;
        bool shown;
    };
    // The decimal separator decides which texts parse: 1,5 only under a comma, 1.5 only under a
    // point; empty text, ?, 1E38 and abc hide the node.
    const std::vector<textcase> cases = {
        {"1,5", ',', true}, {"1.5", ',', false}, {"1.5", '.', true}, {"?", '.', false},
        {"", '.', false},   {"1E38", '.', false}, {"abc", '.', false},
    };
    for (const textcase& c : cases) {
        graph.dealloc();
        graph.alist.clear();
        decimalseparator = c.separator;
        placenodes({{5, 5}, {6, 6}, {7, 7}});
        tie(1, 2);
        tie(2, 3);
        const int32_t x = attribute("x", {"1", "2", c.text});
        attriblayout(x, true, -1, false);
        EXPECT_EQ(graph.node(3)->active, c.shown) << c.text << " under " << c.separator;
        if (c.shown) {
            // With x values 1, 2 and 1.5, node 3 sits halfway between 20 and 380, at 200.
            EXPECT_EQ(graph.node(3)->x, 200) << c.text;
        }
    }
}

TEST_F(LayoutDialogs, UncheckedAxesKeepTheNodesOwnCoordinates) {
    placenodes({{100, 50}, {200, 150}});
    tie(1, 2);
    const int32_t x = attribute("x", {"2", "1"});
    // Both axes unchecked rescale the nodes' own coordinates onto the picture: (100, 50) and (200,
    // 150) become (20, 20) and (380, 280).
    attriblayout(x, false, x, false);
    EXPECT_EQ(places(), (placelist{{20, 20}, {380, 280}}));
    // x checked with values 2, 1 reverses the xs; y position -1 keeps the ys 20 and 280.
    attriblayout(x, true, -1, true);
    EXPECT_EQ(places(), (placelist{{380, 20}, {20, 280}}));
}

// ---- Circle by attribute ---------------------------------------------------------------------

TEST_F(LayoutDialogs, TheCircleOrdersNodesByTheirTextsAsStrings) {
    placenodes({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 9}});
    tie(1, 2);
    tie(2, 3);
    tie(3, 4);
    tie(4, 1);
    const int32_t g = attribute("g", {"10", "9", "2", "b", "0"});
    // A hidden node takes no slot and keeps its place.
    graph.node(5)->active = false;
    // Sorted as strings 10, 2, 9, b, so nodes 1, 3, 2, 4 take the slots at bottom, right, top and
    // left.
    runattributesort(g);
    EXPECT_EQ(places(), (placelist{{200, 280}, {200, 20}, {380, 150}, {20, 150}, {7, 9}}));
}

}  // namespace
}  // namespace gravlin
