// Unsaved changes: the network holds work that no file has exactly when a VNA save would now
// write something else than the file it was last loaded from or saved to. Every change a save
// keeps counts; what a save does not keep, and a change undone, do not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_layoutdlgs.h"
#include "network/ucentrality.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using gravlin::testing::tempfolder;

// Three nodes with an attribute, two relations and three ties, placed and styled.
const std::string network =
    "*Node data\r\nID grp\r\na x\r\nb y\r\nc x\r\nd y\r\n"
    "*Node properties\r\nID x y color shape size labeltext\r\n"
    "a 40 50 255 1 10 a\r\nb 140 60 255 1 10 b\r\nc 90 150 255 1 10 c\r\nd 200 200 255 1 10 d\r\n"
    "*Tie data\r\nFROM TO friend advice\r\na b 1 2\r\nb c 1 0\r\nc a 1 1\r\nc d 1 1\r\n";

class UnsavedNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
        file = folder.write("net.vna", network);
        ASSERT_TRUE(loadvna(file));
        marknetworksaved(file);
        ASSERT_FALSE(networkchanged());
    }

    trecordpicture picture{400, 300};
    testing::recordinghost host;
    tscopedhost scoped{host};
    tempfolder folder;
    std::string file;
};

struct changerow {
    const char* what;
    std::function<void()> change;
};

TEST_F(UnsavedNetwork, EveryChangeASaveKeepsCounts) {
    const std::vector<changerow> rows = {
        {"a node moved", [] { graph.node(1)->x += 1; }},
        {"a layout", [] { runattributesort(1); }},
        {"centrality attributes", [] { undirectedcentrality(nullptr, 0); }},
        {"an attribute added", [] { graph.AppendAttributeName("score"); }},
        {"an attribute value", [] { graph.node(2)->safeputattrib(1, "z"); }},
        {"an attribute renamed", [] { graph.alist.setstrings(1, "group"); }},
        {"colour by attribute", [] { graph.colorbyattrib(1); }},
        {"a colour by hand", [] { graph.node(3)->color = 0; }},
        {"a shape", [] { graph.node(3)->shape = shdiamond; }},
        {"a label text", [] { graph.node(3)->labeltext = "see"; }},
        {"a node hidden", [] { graph.node(2)->active = false; }},
        {"a node deleted", [] { graph.node(4)->alive = false; }},
        {"a node added", [] { graph.addnode(10, 10, "e"); }},
        {"a tie deleted", [] { graph.link(1)->alive = false; }},
        {"a tie added", [] { graph.addlink(4, 1, 1, 1); }},
        {"a tie's look", [] { graph.link(2)->headsize = 3; }},
        {"a weight", [] { graph.link(2)->safeputweight(2, 4); }},
        {"a relation added", [] { graph.getrelationid("trust", true); }},
        {"a relation renamed", [] { graph.rlist.setstrings(0, "friends"); }},
        {"the file relation named", [] { graph.rlist.setstrings(2, "kin"); }},
    };
    for (const changerow& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(loadvna(file));
        marknetworksaved(file);
        row.change();
        EXPECT_TRUE(networkchanged());
    }
}

TEST_F(UnsavedNetwork, WhatASaveDoesNotKeepAndAChangeUndoneDoNotCount) {
    const std::vector<changerow> rows = {
        {"a label hidden", [] { graph.node(1)->labelvisible = false; }},
        {"arrowheads off", [] { graph.link(1)->usearrows = false; }},
        {"a node selected", [] { graph.node(2)->setselected(true); }},
        {"the file relation renamed as one",
         [] { graph.rlist.setstrings(graph.rlist.count() - 1, "*other"); }},
        {"a node moved and moved back",
         [] {
             graph.node(1)->x += 30;
             graph.node(1)->x -= 30;
         }},
        {"a tie deleted and restored",
         [] {
             graph.link(3)->alive = false;
             graph.link(3)->alive = true;
         }},
        {"the refresh", [] { datachanged(); }},
    };
    for (const changerow& row : rows) {
        SCOPED_TRACE(row.what);
        row.change();
        EXPECT_FALSE(networkchanged());
    }
}

TEST_F(UnsavedNetwork, ASaveMarksWhatItWroteAndAFailedOneNothing) {
    graph.node(1)->x += 5;
    const std::string saved = folder.path("saved.vna");
    savevna(saved, 0, 1);
    EXPECT_FALSE(networkchanged());
    EXPECT_EQ(savedfile, saved);

    graph.node(1)->x += 5;
    savevna(folder.path("missing/net.vna"), 0, 1);
    EXPECT_TRUE(networkchanged()) << "a save that failed saved nothing";
    EXPECT_EQ(savedfile, saved);

    ASSERT_TRUE(loadvna(saved));
    marknetworksaved(saved);
    EXPECT_FALSE(networkchanged());
    EXPECT_EQ(graph.node(1)->x, 45) << "the load brought back what the save wrote";
}

// A save of the available nodes and ties only keeps nothing of the hidden ones; which nodes
// and ties are deleted still counts, since it decides what a save writes.
TEST_F(UnsavedNetwork, APartialSaveJudgesByWhatItWrote) {
    graph.node(4)->active = false;
    savevna(folder.path("shown.vna"), 3, 0);
    EXPECT_FALSE(networkchanged());
    graph.node(4)->color = 0;
    EXPECT_FALSE(networkchanged()) << "the hidden node is not in the file";
    graph.node(4)->alive = false;
    EXPECT_TRUE(networkchanged());
    graph.node(4)->alive = true;
    graph.node(1)->color = 0;
    EXPECT_TRUE(networkchanged());
}

TEST_F(UnsavedNetwork, ANewNetworkIsUnchangedUntilSomethingIsMade) {
    graph.node(1)->x += 5;
    clearnetwork();
    EXPECT_FALSE(networkchanged()) << "File > New leaves nothing to save";
    EXPECT_EQ(savedfile, "");
    graph.addnode(20, 20, "n");
    datachanged();
    EXPECT_TRUE(networkchanged()) << "a node made on the new network";
}

TEST(UnsavedChangesReset, TheResetNetworkIsUnchangedEvenWhenCountedLoaded) {
    networkloaded = true;
    EXPECT_FALSE(networkchanged());
    EXPECT_EQ(savedfile, "");
}

// Fitting the drawing to a new window size is no work of the user's; a change made before it
// stays a change.
TEST_F(UnsavedNetwork, AFitKeptUnchangedLeavesWhatWasThere) {
    const auto refit = [] { graph.repositiontofillscreen(false, true); };
    keepingunchanged(refit);
    EXPECT_NE(graph.node(1)->x, 40) << "the places moved";
    EXPECT_FALSE(networkchanged());

    graph.node(1)->color = 0;
    drawrect = TRect{0, 0, 600, 500};
    keepingunchanged(refit);
    EXPECT_TRUE(networkchanged());
    graph.node(1)->color = 255;
    EXPECT_TRUE(networkchanged()) << "the file holds the places before the fit";

    // The same fit plainly: the places differ from the file's.
    ASSERT_TRUE(loadvna(file));
    marknetworksaved(file);
    refit();
    EXPECT_TRUE(networkchanged());
}

}  // namespace
}  // namespace gravlin
