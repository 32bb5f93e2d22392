/*
 * Tests the Quorl's Chart tool window on six nodes in three groups, using the shared tool-dialog
 * fixture to activate it from another window. Picking the group attribute fills a check list with
 * one row per group. Step checks the next group alone, and the chart keeps alive only the checked
 * groups' nodes and the nodes tied to them. Other tests cover the window closing itself when its
 * snapshots cannot be allocated, steps taken before any group is chosen, and input arriving while
 * events are pumped.
 */
#include "ui/gv_quorlschartdlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "support/toolwindowclicks.h"

namespace gravlin {
namespace {

class EgoViewsUiChart : public testing::tooldialogtest {
protected:
    // Nodes 1-6 in groups X, X, Y, Y, Z, Z; ties 1->2, 1->3, 4->2, 3->4, 5->6, 3->5.
    static void sixnodes() {
        // Attribute 1 is "g", so safeputattrib(1, …) stores each node's group. One relation "r" is
        // listed, and nr matches it.
        graph.alist.add("ID");
        graph.alist.add("g");
        graph.rlist.add("r");
        graph.nr = 1;
        for (const char* g : {"X", "X", "Y", "Y", "Z", "Z"}) {
            const int32_t i = graph.addnode(20, 20, "");
            graph.node(i)->safeputattrib(1, g);
        }
        for (auto [f, t] : {std::pair{1, 2}, {1, 3}, {4, 2}, {3, 4}, {5, 6}, {3, 5}}) graph.addlink(f, t, 1, 1);
    }

    static std::string alivenodes() {
        std::string out;
        // Gives one character per node: its digit when alive and a space otherwise. Digits stay
        // single characters only up to node 9.
        for (int32_t i = 1; i <= graph.np; ++i) out += graph.node(i)->alive ? char('0' + i) : ' ';
        return out;
    }

    std::string checks() const { return testing::checkstates(*dlg.CheckListBox1); }

    TQuorlsChartDlg dlg;
};

TEST_F(EgoViewsUiChart, ActivationFillsTheCombo) {
    sixnodes();
    // Constructing the dialog points the QuorlsChartDlg global at it.
    EXPECT_EQ(QuorlsChartDlg, &dlg);
    EXPECT_EQ(dlg.windowTitle(), QString("Quorl's Chart"));
    dlg.move(200, 100);
    activatefromother(dlg);
    ASSERT_EQ(dlg.ComboBox1->count(), 2);
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), -1);
    // Activation puts the window at x = 0, even though it was moved to 200 just before.
    EXPECT_EQ(dlg.x(), 0);
    EXPECT_EQ(dlg.chart.nodeavail.n, 6);
    EXPECT_EQ(dlg.chart.linkavail.n, 6);
    for (QCheckBox* box : {dlg.pAmongAlters, dlg.pAmongEgos, dlg.pEgos2Alters, dlg.pAlters2egos, dlg.pColorNodes})
        EXPECT_TRUE(box->isChecked());
}

TEST_F(EgoViewsUiChart, SnapshotsThatCannotBeHadCloseTheChart) {
    sixnodes();
    testing::activate(other);
    // A cap of 4 makes the snapshot allocations fail. The loop waits up to 5 s, in 10 ms steps,
    // for the window to hide itself. The cap goes back to physicalmemory() before the check.
    allocationcap = 4;
    dlg.show();
    dlg.activateWindow();
    for (int waited = 0; dlg.isVisible() && waited < 5000; waited += 10) QTest::qWait(10);
    allocationcap = physicalmemory();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(EgoViewsUiChart, StepChecksOneGroupAtATime) {
    sixnodes();
    activatefromother(dlg);
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    ASSERT_EQ(dlg.ComboBox1->currentText(), QString("g"));
    ASSERT_EQ(dlg.CheckListBox1->count(), 3);
    EXPECT_EQ(checks(), "111");
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    EXPECT_EQ(checks(), "100");
    // Group X is nodes 1 and 2. The ties 1->3 and 4->2 bring in alters 3 and 4, while 5 and 6 stay
    // hidden.
    EXPECT_EQ(alivenodes(), "1234  ");
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    EXPECT_EQ(checks(), "010");
    // The click lands 5 pixels in from the left, on the box itself, and turns off ties among
    // alters.
    QTest::mouseClick(dlg.pAmongAlters, Qt::LeftButton, {}, QPoint(5, dlg.pAmongAlters->height() / 2));
    EXPECT_FALSE(dlg.chart.amongalters);
    testing::clickcheck(*dlg.CheckListBox1, 2);
    EXPECT_EQ(checks(), "011");
    // With Y (3, 4) and Z (5, 6) checked, the ties 1->3 and 4->2 add nodes 1 and 2, so all six
    // show.
    EXPECT_EQ(alivenodes(), "123456");
}

TEST_F(EgoViewsUiChart, StepsBeforeAnyGroupChangeNothing) {
    sixnodes();
    activatefromother(dlg);
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    QTest::mouseClick(dlg.CumStepButton, Qt::LeftButton);
    EXPECT_EQ(alivenodes(), "123456");
    // No attribute is chosen, so the list stays empty and both kinds of step leave every node
    // alive.
    EXPECT_EQ(dlg.CheckListBox1->count(), 0);
}

TEST_F(EgoViewsUiChart, WhileALayoutLetsEventsRunClicksDoNothingAndEscapeAsksToStop) {
    sixnodes();
    activatefromother(dlg);
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
    const std::string before = alivenodes();
    // With the Qt message service installed, messages().processevents() pumps real Qt events. The
    // timer's clicks then arrive from inside that call, as they would while a layout lets events
    // run. Each click must be ignored, except Escape, which only sets stoprequested and leaves the
    // window open.
    scopedmessageservice pumping(&qtmessageservice());
    bool clicked = false;
    QTimer::singleShot(0, &dlg, [&] {
        testing::clickcheck(*dlg.CheckListBox1, 1);
        QTest::mouseClick(dlg.StepButton, Qt::LeftButton);
        QTest::mouseClick(dlg.pAmongEgos, Qt::LeftButton, {}, QPoint(5, dlg.pAmongEgos->height() / 2));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        clicked = true;
    });
    while (!clicked) messages().processevents();
    EXPECT_EQ(checks(), "100");
    EXPECT_TRUE(dlg.pAmongEgos->isChecked());
    EXPECT_TRUE(dlg.chart.amongegos);
    EXPECT_EQ(dlg.chart.stepindex, 0);
    EXPECT_EQ(alivenodes(), before);
    EXPECT_TRUE(stoprequested);
    EXPECT_TRUE(dlg.isVisible());
}

}  // namespace
}  // namespace gravlin
