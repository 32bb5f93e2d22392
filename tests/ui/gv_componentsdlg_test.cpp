/*
 * Drives the components dialog against three nodes joined only by 1-2, which gives the components
 * {1, 2} and {3}. SetUp paints every node fuchsia, hooks the program's windows and shows the
 * dialog before each test. The tests then read the presets and width, or click check boxes and OK
 * and read the looks and attribute that OK leaves on the graph. The memory test shrinks the
 * allocation cap so that OK has to refuse.
 */
#include "ui/gv_componentsdlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/ushape.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"
#include "ui/formevents.h"

namespace gravlin {
namespace {

class TComponentsDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Components {1, 2} and {3}.
        for (int32_t i = 1; i <= 3; ++i) graph.addnode(10 * i, 10 * i, "");
        // Only nodes 1 and 2 are tied; node 3 stays isolated and forms the second component.
        graph.addlink(1, 2, 1, 1);
        // A known colour, so a later check can tell whether OK recoloured the nodes.
        for (int32_t i = 1; i <= 3; ++i) graph.node(i)->color = clFuchsia;
        watchprogramwindows();  // as from start-up
        dlg.show();
        // Clicks only reach the widgets once the window is exposed; ASSERT ends the test here if
        // it never is.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    TComponentsDlg dlg;
};

TEST_F(TComponentsDlgTest, ColorIsCheckedAndSizeHidden) {
    EXPECT_EQ(dlg.windowTitle(), QString("Components"));
    EXPECT_TRUE(dlg.Color->isChecked());
    EXPECT_FALSE(dlg.Shape->isChecked());
    EXPECT_FALSE(dlg.Size->isVisible());
}

// A title bar shows its bold caption between an icon and three buttons: the dialog leaves room
// for all of them, where its check boxes alone would make it about 110 px wide.
TEST_F(TComponentsDlgTest, IsWideEnoughForItsCaption) {
    QFont bold = dlg.font();
    bold.setBold(true);
    EXPECT_GE(dlg.width(),
              QFontMetrics(bold).horizontalAdvance(QStringLiteral("Components")) + 100);
}

TEST_F(TComponentsDlgTest, OkAppliesTheCheckedLooks) {
    // Color starts checked, so this click unchecks it and the next one checks Shape: OK should
    // then apply shapes only.
    QTest::mouseClick(dlg.Color, Qt::LeftButton);
    QTest::mouseClick(dlg.Shape, Qt::LeftButton);
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    // A non-negative position means OK added the "*Components" attribute.
    EXPECT_GE(graph.GetAttributePosition("*Components", false), 0);
    EXPECT_EQ(graph.node(1)->color, clFuchsia);
    // Node 1 sits in the first component and node 3 in the second, so they get partition shapes 1
    // and 2.
    EXPECT_EQ(graph.node(1)->shape, partitionshape(1));
    EXPECT_EQ(graph.node(3)->shape, partitionshape(2));
}

TEST_F(TComponentsDlgTest, OkWithoutMemorySaysSoAndKeepsTheLooks) {
    QTest::mouseClick(dlg.Shape, Qt::LeftButton);
    // With a 64-byte cap the analysis cannot get its memory; the cap goes back to physicalmemory()
    // at once so that it does not hold during the checks or later tests.
    allocationcap = 64;
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    allocationcap = physicalmemory();
    EXPECT_EQ(testing::testmessages().boxtexts(),
              std::vector<std::string>{"Not enough memory for the analysis of 3 \xC3\x97 1."});
    // A negative position means no attribute was added, and the loop shows that every node kept
    // its colour and shared one shape.
    EXPECT_LT(graph.GetAttributePosition("*Components", false), 0);
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(graph.node(i)->color, clFuchsia);
        EXPECT_EQ(graph.node(i)->shape, graph.node(1)->shape);
    }
}

}  // namespace
}  // namespace gravlin
