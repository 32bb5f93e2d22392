#include "ui/gv_partitioncolorsdlg.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"
#include "support/qttesting.h"
#include "support/queuedcolorchooser.h"
#include "ui/colorchooser.h"
#include "ui/gv_colorwidgets.h"

namespace gravlin {
namespace {

TEST(Tpartitioncolorsdlg, RowsShowThePaletteEveryEighteen) {
    Tpartitioncolorsdlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Select Colors Associated with Values"));
    EXPECT_EQ(dlg.GroupBox1->title(), QString("Click box to change color of each numbered class"));
    dlg.FormActivate();
    EXPECT_EQ(dlg.Label[0]->text(), QString("0 ="));
    EXPECT_EQ(dlg.Label[23]->text(), QString("23 ="));
    // 19 modulo 18 is 1, so rows 1 and 19 show the same entry, and row 18 wraps to entry 0.
    EXPECT_EQ(dlg.StaticText[1]->color(), clRed);
    EXPECT_EQ(dlg.StaticText[19]->color(), clRed);
    EXPECT_EQ(dlg.StaticText[18]->color(), partitionpalette[0]);
    EXPECT_EQ(dlg.findChild<QLabel*>("Label7"), dlg.Label[7]);
    EXPECT_EQ(dlg.findChild<tswatch*>("StaticText23"), dlg.StaticText[23]);
}

TEST(Tpartitioncolorsdlg, ARowEditsItsEntryModuloEighteen) {
    queuedcolorchooser queued;
    scopedcolorchooser guard(&queued);
    Tpartitioncolorsdlg dlg;
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Each click takes the next queued answer. Row 19's chooser starts at red, the colour of entry
    // 1, and its green answer is stored in entry 1, so partitioncolor(1) and partitioncolor(19)
    // both return green.
    queued.answers = {clGreen, clYellow};
    QTest::mouseClick(dlg.StaticText[19], Qt::LeftButton);
    EXPECT_EQ(queued.starts.back(), clRed);
    EXPECT_EQ(partitioncolor(1), clGreen);
    EXPECT_EQ(partitioncolor(19), clGreen);
    EXPECT_EQ(dlg.StaticText[19]->color(), clGreen);
    // Only the clicked swatch repaints: row 1 shows its old colour until the next activation.
    EXPECT_EQ(dlg.StaticText[1]->color(), clRed);

    // Row 18 edits palette entry 0 (18 mod 18 = 0). The chooser starts from that entry's silver
    // and stores yellow there.
    QTest::mouseClick(dlg.StaticText[18], Qt::LeftButton);
    EXPECT_EQ(queued.starts.back(), clSilver);
    EXPECT_EQ(partitionpalette[0], clYellow);

    // Cancelled: nothing changes.
    QTest::mouseClick(dlg.StaticText[2], Qt::LeftButton);
    EXPECT_EQ(partitionpalette[2], clBlue);
}

TEST(Tpartitioncolorsdlg, AfterOkTheNodesAreColouredByTheCurrentAttribute) {
    // Attribute h gets the values v, u, v and is made current. After swatch 2 is set to lime, the
    // node holding "u" turns lime and both "v" nodes turn red, the colour row 1 shows.
    testing::nodeswithattribute({"p", "q", "p"});
    graph.addattribute("h", nullptr);
    for (int32_t i = 1; i <= 3; ++i) graph.setattributestring(i, 2, i == 2 ? "u" : "v");
    graph.currentattr = 2;
    queuedcolorchooser queued;
    scopedcolorchooser guard(&queued);
    queued.answers = {clLime};
    Tpartitioncolorsdlg dlg;
    testing::whenmodal([&dlg](QWidget* window) {
        ASSERT_EQ(window, &dlg);
        QTest::mouseClick(dlg.StaticText[2], Qt::LeftButton);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    showpartitioncolors(dlg);
    EXPECT_EQ(graph.node(1)->color, clRed);
    EXPECT_EQ(graph.node(2)->color, clLime);
    EXPECT_EQ(graph.node(3)->color, clRed);
}

// With attribute 0 (the ID) current, OK colours nothing. With attribute 1 current but the dialog
// rejected, nothing is coloured either, and the nodes keep the default nodecolor.
TEST(Tpartitioncolorsdlg, NoColouringWithTheIdCurrentOrOnClose) {
    testing::nodeswithattribute({"p", "q"});
    Tpartitioncolorsdlg dlg;
    graph.currentattr = 0;
    testing::whenmodal([&dlg](QWidget*) { QTest::mouseClick(dlg.OKBtn, Qt::LeftButton); });
    showpartitioncolors(dlg);
    EXPECT_EQ(graph.node(1)->color, nodecolor);
    graph.currentattr = 1;
    testing::whenmodal([&dlg](QWidget*) { dlg.reject(); });
    showpartitioncolors(dlg);
    EXPECT_EQ(graph.node(1)->color, nodecolor);
}

}  // namespace
}  // namespace gravlin
