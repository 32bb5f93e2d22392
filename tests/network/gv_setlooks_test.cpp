/*
 * Tests the look setters against the shared graph and an in-memory settings store. Node setters
 * reach the selected nodes, or the available ones when nothing is selected. Line width reaches
 * links whose two ends are both targets, while rim colour ignores the selection. A true last
 * argument writes the value under a fixed setting name and encoding, which loaddrawingdefaults
 * reads back. The remaining tests cover the label and arrow switches, display states, zoom and
 * margin text parsing, refitting to margins, and line widths from tie strengths.
 */
#include "network/gv_setlooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"

namespace gravlin {
namespace {

using ints = std::vector<int32_t>;

// Nodes 1-5 with node 5 hidden, links 1->2 and 2->3, settings in memory.
class SetLooks : public ::testing::Test {
protected:
    // Nodes sit at (20i, 20i) with empty names. Node 5 is hidden, so nodes 1 to 4 are the
    // available ones.
    void SetUp() override {
        for (int32_t i = 1; i <= 5; ++i) graph.addnode(20 * i, 20 * i, "");
        graph.node(5)->active = false;
        graph.addlink(1, 2, 0, 0);
        graph.addlink(2, 3, 0, 0);
    }

    static ints nodesizes() {
        ints out;
        for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->size);
        return out;
    }
    // Reads one setting under the program key. A missing name returns "<absent>", so the
    // comparison fails readably.
    std::string value(const char* name) const {
        const auto at = settings.values.find({programkey, name});
        return at == settings.values.end() ? "<absent>" : at->second;
    }

    tmemorysettings settings;
    // Routes setting reads and writes to the in-memory store for the fixture's lifetime, and log
    // records each write.
    scopedsettingsstore store{&settings};
};

TEST_F(SetLooks, TargetsAreTheSelectedNodesElseTheAvailableOnes) {
    // Without a selection, the hidden node keeps its size. Once nodes 2 and 5 are selected, only
    // they change, hidden node 5 included, and the global default follows.
    const int32_t hidden = graph.node(5)->size;
    setnodesize(12, false);
    EXPECT_EQ(nodesizes(), (ints{12, 12, 12, 12, hidden}));
    graph.node(2)->setselected(true);
    graph.node(5)->setselected(true);
    setnodesize(30, false);
    EXPECT_EQ(nodesizes(), (ints{12, 30, 12, 12, 30}));
    EXPECT_EQ(nodesize, 30);
}

TEST_F(SetLooks, RimColourIgnoresTheSelection) {
    // The selection is ignored: available nodes 1 to 4 change, and hidden node 5 does not.
    graph.node(2)->setselected(true);
    graph.node(5)->setselected(true);
    setrimcolor(clRed, false);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(graph.node(i)->rimcolor, clRed) << i;
    EXPECT_NE(graph.node(5)->rimcolor, clRed);
}

TEST_F(SetLooks, LineWidthReachesLinesBetweenTwoTargets) {
    // With nodes 1 and 2 selected, only link 1 → 2 has both ends targeted. After unselecting, link
    // 2 → 3 changes too.
    graph.node(1)->setselected(true);
    graph.node(2)->setselected(true);
    const int32_t before = graph.link(2)->size;
    setlinesize(5, false);
    EXPECT_EQ(graph.link(1)->size, 5);
    EXPECT_EQ(graph.link(2)->size, before);
    graph.unselectall(false);
    setlinesize(6, false);
    EXPECT_EQ(graph.link(2)->size, 6);
}

TEST_F(SetLooks, LabelLooksGoToTheTargetsFonts) {
    setlabelcolor(clBlue, false);
    setlabelsize(14, false);
    EXPECT_EQ(graph.node(1)->font.color, clBlue);
    EXPECT_EQ(graph.node(4)->font.size, 14);
    EXPECT_NE(graph.node(5)->font.size, 14);
    EXPECT_EQ(fontcolor, clBlue);
    EXPECT_EQ(fontsize, 14);
}

TEST_F(SetLooks, SetAsDefaultWritesTheExactNamesAndEncodings) {
    // Colours are written as plain integers. The label style's first argument is written as 0 and
    // clears nodelabelontop.
    setnodecolor(clRed, true);
    setlabelcolor(clHighlight, true);
    setnodeshape(shdiamond, true);
    setlabelstyle(1, 2, true, true);
    setlinesize(3, true);
    setnodesize(12, true);
    EXPECT_EQ(value("NodeColor"), "255");
    EXPECT_EQ(value("FontColor"), "-16777203");
    EXPECT_EQ(value("NodeShape"), "7");
    EXPECT_EQ(value("NodeLabelOnTop"), "0");
    EXPECT_EQ(value("NodeLabelTime"), "2");
    EXPECT_EQ(value("LinkSize"), "3");
    EXPECT_EQ(value("NodeSize"), "12");
    EXPECT_FALSE(nodelabelontop);
    EXPECT_EQ(nodelabeltime, 2);

    // After a reset, loading the defaults from the store makes a new node take the saved size,
    // colour and shape.
    resetprogramstate();
    EXPECT_NE(nodesize, 12);
    loaddrawingdefaults();
    const int32_t i = graph.addnode(0, 0, "");
    EXPECT_EQ(graph.node(i)->size, 12);
    EXPECT_EQ(graph.node(i)->color, clRed);
    EXPECT_EQ(graph.node(i)->shape, shdiamond);
}

TEST_F(SetLooks, UncheckedDefaultTouchesNoSetting) {
    // Without the default flag, nothing is written. setlabelstyle(0, 1, false, true) writes only
    // the label time.
    setnodecolor(clRed, false);
    setlabelsize(9, false);
    setrimcolor(clRed, false);
    setlabelstyle(0, 0, false, false);
    EXPECT_TRUE(settings.log.empty());
    EXPECT_TRUE(nodelabelontop);
    setlabelstyle(0, 1, false, true);
    EXPECT_EQ(settings.log,
              (std::vector<std::string>{"write Software\\Vantorel\\Gravlin\\NodeLabelTime"}));
}

// ---- Switches
// ----------------------------------------------------------------------------------------

TEST_F(SetLooks, ArrowHeadsOffForAllTiesKeepsTheGlobalForLaterLinks) {
    // Dead link 2 is switched off too, but the global stays on, so a link added later still uses
    // arrows.
    graph.link(2)->alive = false;
    setarrowheads(false, false);
    EXPECT_FALSE(graph.link(1)->usearrows);
    EXPECT_FALSE(graph.link(2)->usearrows);
    EXPECT_TRUE(usearrows);
    const int32_t l = graph.addlink(3, 4, 0, 0);
    EXPECT_TRUE(graph.link(l)->usearrows);
}

TEST_F(SetLooks, OnlyActiveSwitchesLeaveHiddenOnes) {
    // With the first argument true, only available items change: hidden nodes 3 and 5 keep their
    // labels, and link 2 → 3, which has a hidden end, stays unlabelled. A false first argument
    // reaches node 5.
    graph.node(3)->active = false;  // link 2->3 is no longer available
    setnodelabels(true, false);
    EXPECT_FALSE(graph.node(1)->labelvisible);
    EXPECT_TRUE(graph.node(5)->labelvisible);
    EXPECT_TRUE(graph.node(3)->labelvisible);
    setlinkweights(true, true);
    EXPECT_TRUE(graph.link(1)->labelvisible);
    EXPECT_FALSE(graph.link(2)->labelvisible);
    setnodelabels(false, false);
    EXPECT_FALSE(graph.node(5)->labelvisible);
}

TEST_F(SetLooks, DisplayStatesDecideWhetherLabelsAreDrawn) {
    // The drawing globals point at a local picture, whose recorded text shows whether node 1's
    // label was painted. They are cleared at the end.
    trecordpicture picture{400, 300};
    drawcanvas = picture.canvas();
    drawrect = TRect{0, 0, 400, 300};
    graph.node(1)->labeltext = "one";
    graph.node(1)->labelvisible = true;
    const auto labeldrawn = [&picture] {
        return picture.recorder().text().find("one") != std::string::npos;
    };
    setdisplaystates(cbUnchecked, cbGrayed, cbGrayed);
    EXPECT_FALSE(labeldrawn());
    // Checked and grayed both draw the label, unchecked does not, and the last state given is
    // stored.
    for (TCheckBoxState state : {cbChecked, cbGrayed}) {
        picture.recorder().clear();
        setdisplaystates(state, cbGrayed, cbGrayed);
        EXPECT_TRUE(labeldrawn()) << int(state);
    }
    EXPECT_EQ(shownodelabels, cbGrayed);
    drawcanvas = nullptr;
}

// ---- Properties
// --------------------------------------------------------------------------------------

TEST_F(SetLooks, ZoomAndMarginTexts) {
    // Zoom is printed with three decimals and the current separator. Empty, "NA" or non-number
    // texts leave the zoom as it was.
    EXPECT_EQ(zoomtext(1.0f), "1.000");
    decimalseparator = ',';
    EXPECT_EQ(zoomtext(1.0f), "1,000");
    decimalseparator = '.';
    struct zoomcase {
        const char* text;
        float expected;
    };
    for (const zoomcase& c :
         {zoomcase{"", 1.0f}, zoomcase{"NA", 1.0f}, zoomcase{"x", 1.0f}, zoomcase{"0.5", 0.5f}}) {
        float zoom = 1.0f;
        readzoom(c.text, zoom);
        EXPECT_EQ(zoom, c.expected) << c.text;
    }
    // A margin text that is not a number leaves the margin unchanged.
    int32_t margin = 20;
    readmargin("abc", margin);
    EXPECT_EQ(margin, 20);
    readmargin("50", margin);
    EXPECT_EQ(margin, 50);
}

TEST_F(SetLooks, RefitUsesTheMarginsInForce) {
    // Two zero-size, unlabelled nodes spanning (100, 100) to (300, 200) are refitted into 400×300.
    // With a left margin of 50, x runs from 50 to 380 and y from 20 to 280.
    resetprogramstate();
    trecordpicture picture{400, 300};
    drawimage = &picture;
    drawcanvas = picture.canvas();
    drawrect = TRect{0, 0, 400, 300};
    graph.addnode(100, 100, "");
    graph.addnode(300, 200, "");
    graph.addlink(1, 2, 0, 0);
    for (int32_t i = 1; i <= 2; ++i) {
        graph.node(i)->size = 0;
        graph.node(i)->labelvisible = false;
    }
    readmargin("50", leftmargin);
    refitdrawing();
    EXPECT_EQ(graph.node(1)->x, 50);
    EXPECT_EQ(graph.node(1)->y, 20);
    EXPECT_EQ(graph.node(2)->x, 380);
    EXPECT_EQ(graph.node(2)->y, 280);
    drawimage = nullptr;
    drawcanvas = nullptr;
}

// ---- Older line widths
// -------------------------------------------------------------------------------

TEST_F(SetLooks, OlderLineWidthsFromTheWeights) {
    // Relation R1 gives links 1 and 2 the values 1 and 2, and the new link gets the largest width.
    // Link 2's 1.5 above the minimum width comes from (2 − 1)/(3 − 1) × (4 − 1), which rounds to
    // 2.
    graph.getrelationid("R1", true);
    graph.link(1)->safeputweight(1, 1);
    graph.link(2)->safeputweight(1, 2);
    const int32_t l = graph.addlink(3, 4, 1, 3);
    linewidthsbytiestrength(1, "1", "4");
    EXPECT_EQ(minlinewidth, 1);
    EXPECT_EQ(maxlinewidth, 4);
    EXPECT_EQ(graph.link(1)->size, 1);
    EXPECT_EQ(graph.link(2)->size, 3);  // 1.5 to even
    EXPECT_EQ(graph.link(l)->size, 4);
}

TEST_F(SetLooks, OlderLineWidthsConstantOrNoRelationGiveTheDefault) {
    // Equal values give every link the default width, and the unparsable minimum does not stop the
    // maximum being stored. Relation 0 resets every alive link, hidden ones included.
    graph.getrelationid("R1", true);
    graph.link(1)->safeputweight(1, 2);
    graph.link(2)->safeputweight(1, 2);
    linewidthsbytiestrength(1, "x", "9");
    EXPECT_EQ(maxlinewidth, 9);
    EXPECT_EQ(graph.link(1)->size, linksize);
    graph.link(1)->size = 7;
    graph.link(2)->size = 7;
    graph.link(2)->active = false;
    linewidthsbytiestrength(0, "1", "4");
    EXPECT_EQ(graph.link(1)->size, linksize);
    EXPECT_EQ(graph.link(2)->size, linksize);  // alive, though hidden
}

}  // namespace
}  // namespace gravlin
