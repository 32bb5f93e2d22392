/*
 * Tests the relation filter tool window, which shows or hides ties by the relations checked in its
 * list, combined with OR or AND, and by an operator and a cutoff. The fixture builds a six-node
 * ring where link k runs from node k to k + 1 and link 6 from 6 to 1. Helpers read back which
 * links are active and where the nodes sit. The tests cover activation refilling the list and
 * drawing, OR and AND selection, Next cycling through relations with or without moving nodes,
 * input ignored while events are pumped, the up-down cutoff steps, the colour box, and the
 * older-build behaviour.
 */
#include "ui/gv_relationdlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/toolwindowclicks.h"

namespace gravlin {
namespace {

using gravlin::testing::activate;
using gravlin::testing::clickcheck;
using gravlin::testing::recordinghost;
using gravlin::testing::testmessages;

class RelationDlgTest : public gravlin::testing::tooldialogtest {
protected:
    // Six nodes on a ring of friend ties; advice on 1>2 (2) and 3>4 (1); a dead tie 5>6.
    static void ringfixture() {
        // The network and both name lists are torn down and rebuilt, so each test starts from the
        // same ring whatever was there before.
        graph.dealloc();
        graph.alist.clear();
        graph.alist.add("ID");
        graph.rlist.clear();
        graph.rlist.add("friend");
        graph.rlist.add("advice");
        graph.nr = 2;
        for (int32_t i = 1; i <= 6; ++i) graph.addnode(30 + 50 * i, 40 + 30 * (i % 3), "");
        for (int32_t i = 1; i <= 6; ++i) graph.addlink(i, i % 6 + 1, 1, 1);
        // Weight index 2 is advice: link 1 (1>2) gets 2 and link 3 (3>4) gets 1. Every link keeps
        // the friend weight of 1 given by addlink.
        graph.link(1)->safeputweight(2, 2);
        graph.link(3)->safeputweight(2, 1);
        // Link 5 (5>6) is dead and hidden, so it shows as 0 in every active() string below.
        graph.link(5)->alive = false;
        graph.link(5)->active = false;
    }

    static std::string active() {
        std::string out;
        // Gives one character per link, in link order: '1' when the link is active and '0'
        // otherwise.
        for (int32_t k = 1; k <= graph.nl; ++k) out += graph.link(k)->active ? '1' : '0';
        return out;
    }

    static std::vector<int32_t> places() {
        std::vector<int32_t> out;
        for (int32_t i = 1; i <= graph.np; ++i) {
            out.push_back(graph.node(i)->x);
            out.push_back(graph.node(i)->y);
        }
        return out;
    }

    // The dialog activated from another window of the program.
    void activatefromother() { tooldialogtest::activatefromother(dlg); }

    TRelationDlg dlg;
};

TEST_F(RelationDlgTest, LooksAsDesigned) {
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Rel");
    EXPECT_TRUE(dlg.windowFlags() & Qt::Tool);
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dlg.StepButton->text().toStdString(), "Next");
    EXPECT_EQ(dlg.StepButton->toolTip().toStdString(), "Press repeatedly to step thru relations");
    EXPECT_EQ(dlg.pOperator->count(), 5);
    EXPECT_EQ(dlg.pOperator->itemText(1).toStdString(), "  >=");
    EXPECT_EQ(dlg.ColorBox1->count(), 16);
    EXPECT_EQ(dlg.pCutoff->text().toStdString(), "0");
    EXPECT_EQ(dlg.pIncrement->text().toStdString(), "1");
    EXPECT_TRUE(dlg.pReposition->isChecked());
    EXPECT_TRUE(dlg.orbutton->isChecked());
}

TEST_F(RelationDlgTest, ActivationRefillsTheListUncheckedAndDraws) {
    ringfixture();
    // relstep and the operator are set to values other than their defaults, so the test can see
    // activation reset both to 0.
    relstep = 3;
    dlg.pOperator->setCurrentIndex(2);
    picture.recorder().clear();
    activatefromother();
    ASSERT_EQ(dlg.CheckListBox1->count(), 2);
    EXPECT_EQ(dlg.CheckListBox1->item(0)->text().toStdString(), "friend");
    EXPECT_EQ(dlg.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(relstep, 0);
    EXPECT_EQ(dlg.pOperator->currentIndex(), 0);
    // The recorder is cleared before activation, so any figure it counts was drawn by the
    // activation.
    EXPECT_GT(picture.recorder().figurecount(), 0);
}

TEST_F(RelationDlgTest, ChecksApplyWithOrAndAnd) {
    ringfixture();
    activatefromother();
    clickcheck(*dlg.CheckListBox1, 1);  // advice, OR
    // Only links 1 and 3 carry an advice weight, so OR over advice alone shows just them.
    // currentrel 2 names that single relation.
    EXPECT_EQ(active(), "101000");
    EXPECT_EQ(graph.currentrel, 2);
    QTest::mouseClick(dlg.andbutton, Qt::LeftButton);
    clickcheck(*dlg.CheckListBox1, 0);  // friend and advice
    // Friend and advice together under AND again leave links 1 and 3. With two relations checked,
    // currentrel becomes 0.
    EXPECT_EQ(active(), "101000");
    EXPECT_EQ(graph.currentrel, 0);
    QTest::mouseClick(dlg.orbutton, Qt::LeftButton);
    clickcheck(*dlg.CheckListBox1, 1);  // friend alone
    // Unchecking advice leaves friend alone, so every alive link shows: all but the dead link 5.
    EXPECT_EQ(active(), "111101");
    EXPECT_EQ(graph.currentrel, 1);
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);  // Clear, OR: nothing shows
    EXPECT_EQ(active(), "000000");
    QTest::mouseClick(dlg.andbutton, Qt::LeftButton);
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);  // Clear, AND: every alive tie shows
    // Clearing under OR shows nothing, while under AND an empty set of conditions lets every alive
    // tie pass.
    EXPECT_EQ(active(), "111101");
}

TEST_F(RelationDlgTest, NextMovesTheNodesOnlyWithReposition) {
    ringfixture();
    activatefromother();
    dlg.pReposition->setChecked(false);
    const std::vector<int32_t> before = places();
    // With Reposition off, Next checks row 1 alone and sets relstep to it. The next press wraps to
    // row 0, so two relations cycle 0, 1, 0, and the nodes stay where they were.
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    EXPECT_EQ(relstep, 1);
    EXPECT_EQ(dlg.CheckListBox1->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(active(), "101000");
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    EXPECT_EQ(relstep, 0);
    EXPECT_EQ(dlg.CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(places(), before);

    dlg.pReposition->setChecked(true);
    // With Reposition on, two more presses go round again, and this time the layout moves the
    // nodes.
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    EXPECT_NE(places(), before);
    ASSERT_FALSE(host.memo.empty());
    EXPECT_EQ(host.memo.front(), "Begin iterations");  // the spring run's log
}

TEST_F(RelationDlgTest, NextWithoutRelationsChecksNothingAndStillApplies) {
    graph.dealloc();
    graph.rlist.clear();
    for (int32_t i = 1; i <= 3; ++i) graph.addnode(20 * i, 20 * i, "");
    // No relations exist, and both links have weight 0 with link 1 hidden.
    graph.addlink(1, 2, 0, 0);
    graph.addlink(2, 3, 0, 0);
    graph.link(1)->active = false;
    activatefromother();
    dlg.pReposition->setChecked(false);
    QTest::mouseClick(dlg.andbutton, Qt::LeftButton);
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    EXPECT_TRUE(testmessages().boxtexts().empty());
    // Next under AND with no relations raises no message and shows both alive links, as Clear
    // under AND does.
    EXPECT_EQ(active(), "11");
}

TEST_F(RelationDlgTest, ClicksWhileALayoutLetsEventsRunDoNothing) {
    ringfixture();
    activatefromother();
    const std::string before = active();
    scopedmessageservice pumping(&qtmessageservice());
    bool clicked = false;
    // The timer's clicks arrive from inside messages().processevents(), as they would while a
    // layout lets events run. None of them may change the list, relstep, the cutoff or the links.
    QTimer::singleShot(0, &dlg, [&] {
        clickcheck(*dlg.CheckListBox1, 1);
        QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
        QTest::mouseClick(dlg.UpDown1Up, Qt::LeftButton);
        clicked = true;
    });
    while (!clicked) messages().processevents();
    EXPECT_EQ(dlg.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(relstep, 0);
    EXPECT_EQ(dlg.pCutoff->text().toStdString(), "0");
    EXPECT_EQ(active(), before);
}

TEST_F(RelationDlgTest, UpDownStepsByAValidIncrementOnly) {
    ringfixture();
    activatefromother();
    dlg.pIncrement->clear();
    QTest::keyClicks(dlg.pIncrement, "2");
    QTest::mouseClick(dlg.UpDown1Up, Qt::LeftButton);
    // With an increment of 2, one Up moves the cutoff from 0 to 2 and stores it in
    // graph.currentcut.
    EXPECT_EQ(dlg.pCutoff->text().toStdString(), "2");
    EXPECT_EQ(graph.currentcut, "2");
    dlg.pIncrement->clear();
    QTest::keyClicks(dlg.pIncrement, "x");
    // "x" is not a valid increment, so 2 stays in force and two Down presses go 2 → 0 → -2.
    QTest::mouseClick(dlg.UpDown1Down, Qt::LeftButton);
    QTest::mouseClick(dlg.UpDown1Down, Qt::LeftButton);
    EXPECT_EQ(dlg.pCutoff->text().toStdString(), "-2");
    // From 32766, an Up of 2 would pass 32767, so the position stops at 32767.
    dlg.updownposition = 32766;
    QTest::mouseClick(dlg.UpDown1Up, Qt::LeftButton);
    EXPECT_EQ(dlg.pCutoff->text().toStdString(), "32767");
}

TEST_F(RelationDlgTest, CutoffThatIsNoNumberCountsAsZero) {
    dlg.pCutoff->setText("abc");
    // A cutoff that is not a number reads as 0, but an empty cutoff reads as 1E38.
    EXPECT_EQ(dlg.currentcutoff(), 0.0f);
    dlg.pCutoff->setText("");
    EXPECT_EQ(dlg.currentcutoff(), 1E38f);
}

TEST_F(RelationDlgTest, ColourBoxPaintsTheAvailableTies) {
    ringfixture();
    graph.link(2)->active = false;
    dlg.show();
    dlg.ColorBox1->setFocus();
    // End selects the last colour, white. Only the active link 1 takes it; link 2, made inactive,
    // keeps its colour.
    QTest::keyClick(dlg.ColorBox1, Qt::Key_End);  // "White", the last of the sixteen
    EXPECT_EQ(graph.link(1)->color, clWhite);
    EXPECT_NE(graph.link(2)->color, clWhite);
}

TEST_F(RelationDlgTest, DeactivationKeepsOperatorAndCutoff) {
    ringfixture();
    activatefromother();
    // Operator row 3 is stored as currentop 4, one higher than the row. The cutoff text is stored
    // as typed when the window loses activation.
    dlg.pOperator->setCurrentIndex(3);
    dlg.pCutoff->setText("1.5");
    activate(other);
    EXPECT_EQ(graph.currentop, 4);
    EXPECT_EQ(graph.currentcut, "1.5");
}

TEST_F(RelationDlgTest, OlderBuildRefreshTakesTheNetworksSelection) {
    // olderbuild is set before this second dialog is built, and its Reposition box starts
    // unchecked. The fixture's dlg was built before the flag was set.
    olderbuild = true;
    TRelationDlg older;
    EXPECT_FALSE(older.pReposition->isChecked());
    ringfixture();
    graph.currentrel = 2;
    graph.currentop = 2;
    graph.currentcut = "2.5";
    // Activating another window first makes the next activation of older a real one, in which it
    // takes its settings from the network.
    activate(other);
    activate(older);
    EXPECT_EQ(older.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(older.CheckListBox1->item(1)->checkState(), Qt::Checked);
    // Operator 2 maps to row 1, one lower, and relation 2 checks row 1, advice, alone.
    EXPECT_EQ(older.pOperator->currentIndex(), 1);
    EXPECT_EQ(older.updownposition, 2);  // 2.5 rounds half to even
    graph.currentcut = "x";
    activate(other);
    activate(older);
    // A cutoff that is not a number puts the position at 0.
    EXPECT_EQ(older.updownposition, 0);
}

TEST_F(RelationDlgTest, OlderBuildNextRefinesAndRotates) {
    olderbuild = true;
    ringfixture();
    activatefromother();
    dlg.pReposition->setChecked(true);
    const std::vector<int32_t> before = places();
    // Here olderbuild is set after the fixture's dialog was built. Next with Reposition on still
    // moves the nodes.
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    EXPECT_NE(places(), before);
    EXPECT_TRUE(host.memo.empty());  // no spring run
}

}  // namespace
}  // namespace gravlin
