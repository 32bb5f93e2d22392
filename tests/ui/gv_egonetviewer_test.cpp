/*
 * Tests the ego network viewer on five nodes a to e, with arcs a to b, b to c, d to a and b to a,
 * and e isolated. activelabels() joins the labels of the active nodes, and checks() gives the
 * list's check states. Each test works the dialog through typing, list clicks, arrows and buttons,
 * and compares both strings afterwards. The last test empties the network through the main form's
 * File New and checks that the viewer's buttons then add nothing back.
 */
#include "ui/gv_egonetviewer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/settingsstore.h"
#include "support/toolwindowclicks.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

class EgoViewsUiViewer : public testing::tooldialogtest {
protected:
    // Arcs a->b, b->c, d->a, b->a and an isolated e, labelled by their letters.
    static void fivenodes() {
        // The attribute list starts with "ID", and the single relation "r" matches nr = 1.
        graph.alist.add("ID");
        graph.rlist.add("r");
        graph.nr = 1;
        for (const char* k : {"a", "b", "c", "d", "e"}) {
            const int32_t i = graph.addnode(20, 20, k);
            graph.node(i)->labeltext = k;
        }
        for (auto [f, t] : {std::pair{1, 2}, {2, 3}, {4, 1}, {2, 1}}) graph.addlink(f, t, 1, 1);
    }

    static std::string activelabels() {
        std::string out;
        for (int32_t i = 1; i <= graph.np; ++i) out += graph.node(i)->active ? graph.node(i)->labeltext : "";
        return out;
    }

    std::string checks() const { return testing::checkstates(*dlg.CheckListBox1); }

    TEgoNetViewer dlg;
};

TEST_F(EgoViewsUiViewer, ShowingChecksTheFirstNodeAndShowsItsNeighbours) {
    fivenodes();
    EXPECT_EQ(EgoNetViewer, &dlg);
    EXPECT_EQ(dlg.windowTitle(), QString("Ego Network Viewer"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dlg.FromOp->currentText(), QString("<="));
    EXPECT_EQ(dlg.CombinationType->currentText(), QString("Or"));
    EXPECT_EQ(dlg.EgoColor->currentText(), QString("Black"));
    EXPECT_EQ(dlg.AlterColor->currentText(), QString("Red"));
    EXPECT_FALSE(dlg.EgoSize->isEnabled());
    dlg.show();
    ASSERT_EQ(dlg.CheckListBox1->count(), 5);
    EXPECT_EQ(dlg.CheckListBox1->item(0)->text(), QString("a"));
    EXPECT_EQ(checks(), "10000");
    // Showing checks a, which brings in b, an out-neighbour and an in-neighbour, and d, an
    // in-neighbour.
    EXPECT_EQ(activelabels(), "abd");
    // Showing the shown viewer again only raises it.
    graph.node(5)->active = true;
    dlg.show();
    // The second show keeps e active, which proves the view was not run again.
    EXPECT_EQ(activelabels(), "abde");
}

TEST_F(EgoViewsUiViewer, TypingRunsOnlyOnAnIntegerValue) {
    fivenodes();
    dlg.show();
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->active = false;
    dlg.FromValue->selectAll();
    // "x" is not an integer, so the view does not run and every node stays inactive.
    QTest::keyClicks(dlg.FromValue, "x");
    EXPECT_EQ(activelabels(), "");
    dlg.FromValue->selectAll();
    QTest::keyClicks(dlg.FromValue, "2");
    // A distance of at most 2 from a reaches c through b, while isolated e stays out.
    EXPECT_EQ(activelabels(), "abcd");
}

TEST_F(EgoViewsUiViewer, ListClicksArrowsAndOptionsRunTheView) {
    fivenodes();
    dlg.show();
    // Under "Or", checking e as well adds e to a's view.
    testing::clickcheck(*dlg.CheckListBox1, 4);
    EXPECT_EQ(checks(), "10001");
    EXPECT_EQ(activelabels(), "abde");
    // EgoDown moves the single check to the next entry, b, whose neighbours are a and c.
    QTest::mouseClick(dlg.EgoDown, Qt::LeftButton);
    EXPECT_EQ(checks(), "01000");
    EXPECT_EQ(activelabels(), "abc");
    QTest::mouseClick(dlg.ClrBtn, Qt::LeftButton);
    EXPECT_EQ(checks(), "00000");
    EXPECT_EQ(activelabels(), "");
    // The click lands at x = 5 so it hits the check box's indicator.
    QTest::mouseClick(dlg.UseSize, Qt::LeftButton, {}, QPoint(5, dlg.UseSize->height() / 2));
    EXPECT_TRUE(dlg.EgoSize->isEnabled());
    QTest::mouseClick(dlg.AllBtn, Qt::LeftButton);
    EXPECT_EQ(checks(), "11111");
    // With UseSize checked, All leaves node 3 at size 14.
    EXPECT_EQ(graph.node(3)->size, 14);
    QTest::keyClick(dlg.FromOp, Qt::Key_Up);
    EXPECT_EQ(dlg.viewer.fromop, 2);
}

TEST_F(EgoViewsUiViewer, FileNewBeforeAClickLeavesTheEmptyNetworkAlone) {
    tmemorysettings store;
    scopedsettingsstore installed(&store);
    TMainForm form;
    fivenodes();
    dlg.show();
    form.Reset1Click();
    // Reset1Click has emptied the network before any list click.
    ASSERT_EQ(graph.np, 0);
    QTest::mouseClick(dlg.AllBtn, Qt::LeftButton);
    QTest::mouseClick(dlg.EgoUp, Qt::LeftButton);
    // All and EgoUp still work on the list, which keeps its five entries, but they add no nodes
    // back.
    EXPECT_EQ(graph.np, 0);
    EXPECT_EQ(checks(), "00001");
}

}  // namespace
}  // namespace gravlin
