/*
 * Covers the dialog that scales arrowhead sizes by link value between a minimum and a maximum. The
 * cases are a normal scale, resetting with the <None> entry, a maximum that is not an integer, and
 * a graph with no relations. FormActivate fills the relation combo, so each test calls it before
 * choosing an entry. Messages go to the scripted box record.
 */
#include "ui/gv_arrowsizebyattr.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

// Three links leave node 1, and their last arguments are 1, 2 and 5. These give the low, middle
// and high points of the scale.
void threeheads() {
    testing::nodeswithattribute({"", "", "", ""});
    graph.rlist.add("R1");
    graph.rlist.add("R2");
    graph.addlink(1, 2, 2, 1);
    graph.addlink(1, 3, 2, 2);
    graph.addlink(1, 4, 2, 5);
}

TEST(TArrowSizeByAttr, HeadsScaleBetweenTheTwoSizes) {
    threeheads();
    graph.currentrel = 1;
    TArrowSizeByAttr dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Arrowhead Size by Attribute"));
    EXPECT_EQ(dlg.pMinSize->text(), QString("8"));
    EXPECT_EQ(dlg.pMaxSize->text(), QString("16"));
    dlg.show();
    dlg.FormActivate();
    ASSERT_EQ(dlg.ComboBox1->count(), 3);
    EXPECT_EQ(dlg.ComboBox1->itemText(0), QString("<None>"));
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 1);
    // Index 2 follows <None> and R1, so it chooses R2. Clicking OK also makes R2 the current
    // relation.
    dlg.ComboBox1->setCurrentIndex(2);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(graph.currentrel, 2);
    EXPECT_EQ(graph.link(1)->headsize, 8);
    // The expected 10 fits a linear scale from 8 to 16: 8 + (2 − 1) / (5 − 1) × 8 = 10.
    EXPECT_EQ(graph.link(2)->headsize, 10);
    EXPECT_EQ(graph.link(3)->headsize, 16);
    EXPECT_FALSE(dlg.isVisible());

    // Choosing <None> puts the heads back to the global headsize default.
    dlg.ComboBox1->setCurrentIndex(0);
    dlg.OKBtnClick();
    EXPECT_EQ(graph.link(3)->headsize, headsize);
}

TEST(TArrowSizeByAttr, ASizeThatIsNoIntegerChangesNothing) {
    threeheads();
    TArrowSizeByAttr dlg;
    dlg.show();
    dlg.FormActivate();
    dlg.ComboBox1->setCurrentIndex(2);
    dlg.pMaxSize->setText("1x");
    // An unparsable maximum raises one error box. The heads stay unchanged and the dialog stays
    // open.
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(testing::testmessages().boxtexts(),
              std::vector<std::string>{"Not a valid integer: 1x"});
    EXPECT_EQ(graph.link(3)->headsize, headsize);
    EXPECT_TRUE(dlg.isVisible());
}

TEST(TArrowSizeByAttr, WithoutRelationsTheBoxOnActivationAndOkDoesNothing) {
    testing::nodeswithattribute({"", ""});
    graph.addlink(1, 2, 0, 0);
    graph.link(1)->headsize = 3;
    TArrowSizeByAttr dlg;
    // With no relations, activation raises the no-data box, and OK then leaves the head size of 3
    // alone.
    dlg.FormActivate();
    EXPECT_EQ(testing::testmessages().boxtexts(),
              std::vector<std::string>{"No network data available. Use File|Open|..|Network to "
                                       "open a network data file."});
    dlg.OKBtnClick();
    EXPECT_EQ(graph.link(1)->headsize, 3);
}

}  // namespace
}  // namespace gravlin
