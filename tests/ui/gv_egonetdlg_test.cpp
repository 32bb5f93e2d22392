/*
 * Tests the ego-net tool dialog through tooldialogtest's activatefromother, which activates the
 * dialog as if focus came from another window. pathfixture builds a path a, b, c, d under one
 * relation and can mark b dead. checks() and activenodes() turn the list's check states and the
 * nodes' active flags into strings of '1' and '0', so that a whole state compares at once. The
 * globals egostep and egolistfilled hold the dialog's state between activations. A separate test
 * starts the whole program to see where the first activation puts the dialog.
 */
#include "ui/gv_egonetdlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"
#include "support/toolwindowclicks.h"
#include "ui/gv_mainform.h"
#include "ui/gv_startup.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::activate;
using gravlin::testing::clickcheck;
using gravlin::testing::recordinghost;
using gravlin::testing::testmessages;

class EgonetDlgTest : public gravlin::testing::tooldialogtest {
protected:
    // a -> b -> c -> d, labelled with their keys; b is dead when deadb.
    static void pathfixture(bool deadb) {
        // The graph is emptied and its relation list set to the single relation "r", with nr kept
        // equal to the list's count.
        graph.dealloc();
        graph.rlist.clear();
        graph.rlist.add("r");
        graph.nr = 1;
        for (const char* k : {"a", "b", "c", "d"}) {
            const int32_t i = graph.addnode(10, 10, k);
            graph.node(i)->labeltext = k;
        }
        for (int32_t i = 1; i <= 3; ++i) graph.addlink(i, i + 1, 1, 1);
        // A dead b still gets a list entry; later tests check that the entry is disabled and that
        // stepping skips it.
        if (deadb) graph.node(2)->alive = false;
    }

    std::string checks() const {
        std::string out;
        for (int i = 0; i < dlg.CheckListBox1->count(); ++i)
            out += dlg.CheckListBox1->item(i)->checkState() == Qt::Checked ? '1' : '0';
        return out;
    }

    static std::string activenodes() {
        std::string out;
        for (int32_t i = 1; i <= graph.np; ++i) out += graph.node(i)->active ? '1' : '0';
        return out;
    }

    void activatefromother() { tooldialogtest::activatefromother(dlg); }

    TEgonetDlg dlg;
};

TEST_F(EgonetDlgTest, LooksAsDesigned) {
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Ego net");
    EXPECT_TRUE(dlg.windowFlags() & Qt::Tool);
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dlg.isSizeGripEnabled());
    EXPECT_EQ(dlg.Distance->count(), 2);
    EXPECT_EQ(dlg.Distance->currentText().toStdString(), "1");
    EXPECT_EQ(dlg.DownButton->text().toStdString(), "D");
    EXPECT_EQ(egostep, -1);
    EXPECT_FALSE(egolistfilled);
}

TEST_F(EgonetDlgTest, ActivationsCatchUpOneNetworkChangeEach) {
    pathfixture(false);
    // The version is ahead of what the dialog has read. Each activation catches up by exactly one,
    // so mymatrixread reads 1, 2 and 3 over the rounds.
    networkversion = 3;
    for (int32_t round = 1; round <= 3; ++round) {
        activatefromother();
        EXPECT_EQ(dlg.mymatrixread, round);
        // Each catch-up refills the list with every entry checked, which undoes the previous
        // round's unchecking of a.
        EXPECT_EQ(checks(), "1111") << round;
        clickcheck(*dlg.CheckListBox1, 0);
        EXPECT_EQ(checks(), "0111");
    }
    // As designed, but wide enough for the title bar to show "Ego net" whole.
    EXPECT_EQ(dlg.size(), QSize(std::max(TEgonetDlg::filledwidth, titlebarwidth(dlg)),
                                TEgonetDlg::filledheight));
    // The dialog is now at version 3, so this activation leaves the list alone and a stays
    // unchecked.
    activatefromother();
    EXPECT_EQ(dlg.mymatrixread, 3);
    EXPECT_EQ(checks(), "0111");
    EXPECT_TRUE(egolistfilled);
}

TEST_F(EgonetDlgTest, ChecksShowEgosWithNeighboursAtTheChosenDistance) {
    pathfixture(false);
    activatefromother();
    // Clr unchecks every entry and deactivates every node.
    QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton);  // Clr
    EXPECT_EQ(activenodes(), "0000");
    clickcheck(*dlg.CheckListBox1, 0);
    // Ego a at distance 1 shows a and its only neighbour b.
    EXPECT_EQ(activenodes(), "1100");
    EXPECT_EQ(egostep, 0);
    dlg.Distance->setFocus();
    // The down arrow picks Distance's second entry, which reaches one step further, to c.
    QTest::keyClick(dlg.Distance, Qt::Key_Down);
    EXPECT_EQ(activenodes(), "1110");
    QTest::mouseClick(dlg.SpeedButton3, Qt::LeftButton);  // All
    EXPECT_EQ(activenodes(), "1111");
}

TEST_F(EgonetDlgTest, DeadNodesEntryIsDisabledAndIgnoresClicks) {
    pathfixture(true);
    activatefromother();
    EXPECT_FALSE(dlg.CheckListBox1->item(1)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(dlg.CheckListBox1->item(0)->flags() & Qt::ItemIsEnabled);
    graph.node(1)->active = false;
    // The click lands on dead b's disabled entry, so the checks stay as they were and node 1 stays
    // inactive.
    clickcheck(*dlg.CheckListBox1, 1);
    EXPECT_EQ(checks(), "1111");
    EXPECT_FALSE(graph.node(1)->active);  // nothing applied
}

TEST_F(EgonetDlgTest, DownAndUpWrapAndPassOverDeadNodes) {
    pathfixture(true);
    activatefromother();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(dlg.DownButton, Qt::LeftButton);
        seen.push_back(checks());
    }
    // Each Down checks a single ego: a, then c past dead b, then d, then a again after the wrap.
    EXPECT_EQ(seen, (std::vector<std::string>{"1000", "0010", "0001", "1000"}));
    QTest::mouseClick(dlg.UpButton, Qt::LeftButton);
    EXPECT_EQ(checks(), "0001");
    // Up from a wraps back to d, at index 3, which shows d and its neighbour c.
    EXPECT_EQ(egostep, 3);
    EXPECT_EQ(activenodes(), "0011");
}

TEST_F(EgonetDlgTest, StepsWithoutNodesCheckNothingAndRaiseNothing) {
    // With no nodes at all, the list stays empty and neither step may show a message box.
    graph.dealloc();
    activatefromother();
    QTest::mouseClick(dlg.DownButton, Qt::LeftButton);
    QTest::mouseClick(dlg.UpButton, Qt::LeftButton);
    EXPECT_EQ(dlg.CheckListBox1->count(), 0);
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST(EgonetDlgPlacement, FirstActivationPutsTheDialogAtTheMainWindowsRightEdge) {
    gravlin::testing::tempfolder folder;
    const fs::path saved = fs::current_path();
    // Start-up runs in the temp folder so any files it writes land there; the old working
    // directory comes back afterwards.
    fs::current_path(folder.dir());
    {
        tmemorysettings settings;
        scopedsettingsstore store{&settings};
        std::unique_ptr<tprogramforms> forms = startprogram({});
        // Start-up finishes through events, so the test waits up to 5 s for firstactivation to
        // clear.
        QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
        const TEgonetDlg& ego = *forms->egonetdlg;
        EXPECT_EQ(forms->mainform->egonetdlg, &ego);
        // The dialog's frame ends one pixel short of the main window's width.
        EXPECT_EQ(ego.x(), forms->mainform->width() - ego.frameGeometry().width() - 1);
    }
    fs::current_path(saved);
    // Clears the program globals that start-up set, so later tests start fresh.
    resetprogramstate();
}

}  // namespace
}  // namespace gravlin
