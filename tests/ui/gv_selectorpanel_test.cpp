/*
 * Drives the main form's selector panel with real keys and clicks over a small two-relation
 * network, then reads back which ties and nodes are active and what the count labels say. The
 * fixture shows the form before building the network and then calls datachanged, so each test
 * starts from the panel's refreshed state. Settings go to memory, and resetprogramstate clears the
 * globals afterwards. The tie tests cover checking relations, stepping, a cutoff and the tri-state
 * label box; the node test chooses an attribute, inverts its values and checks one back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <string>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

// Nodes a-d with attribute "g" (x, y, x, z); relations r1 and r2 over three ties.
void buildnetwork() {
    // The graph is emptied and its attribute and relation lists are cleared, so the nodes made
    // here are numbered 1 to 4 as the tests expect.
    graph.dealloc();
    graph.alist.clear();
    graph.rlist.clear();
    // "ID" takes attribute position 0 and "g" takes position 1, which is why safeputattrib below
    // writes position 1.
    graph.alist.add("ID");
    graph.alist.add("g");
    const char* keys[] = {"a", "b", "c", "d"};
    const char* groups[] = {"x", "y", "x", "z"};
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t n = graph.addnode(40 + 60 * i, 40 + 30 * i, keys[i]);
        graph.node(n)->safeputattrib(1, groups[i]);
    }
    graph.rlist.add("r1");
    graph.rlist.add("r2");
    graph.nr = 2;
    // Row k gives link k its r1 and r2 weights: link 1 only in r1, link 2 only in r2, link 3 at 3
    // in both; with r1 alone that gives the "101" pattern.
    const float weights[3][2] = {{1, 0}, {0, 2}, {3, 3}};
    for (int32_t k = 0; k < 3; ++k) {
        // Links run 1->2, 2->3 and 3->4.
        const int32_t l = graph.addlink(k + 1, k + 2, 0, 0);
        graph.link(l)->safeputweight(1, weights[k][0]);
        graph.link(l)->safeputweight(2, weights[k][1]);
    }
}

std::string activeties() {
    std::string out;
    // One character per link in link order, '1' when the link is active.
    for (int32_t k = 1; k <= graph.nl; ++k) out += graph.link(k)->active ? '1' : '0';
    return out;
}

std::string activenodes() {
    std::string out;
    for (int32_t i = 1; i <= graph.np; ++i) out += graph.node(i)->active ? '1' : '0';
    return out;
}

class SelectorPanelUi : public ::testing::Test {
protected:
    void SetUp() override {
        form.resize(900, 600);
        form.show();
        // Waiting until the window is exposed gives the lists real geometry before the network is
        // built and the panel refreshed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        buildnetwork();
        datachanged();
    }
    void TearDown() override { resetprogramstate(); }

    tmemorysettings settings;
    scopedsettingsstore store{&settings};
    TMainForm form;
};

TEST_F(SelectorPanelUi, RefreshShowsTheCurrentRelationAndTheFirstAttribute) {
    ASSERT_EQ(form.CheckListBox1->model()->rowCount(), 2);
    EXPECT_EQ(form.CheckListBox1->model()->index(0, 0).data(Qt::CheckStateRole).toInt(),
              Qt::Checked);
    EXPECT_EQ(form.CheckListBox1->model()->index(1, 0).data(Qt::CheckStateRole).toInt(),
              Qt::Unchecked);
    EXPECT_EQ(activeties(), "101");
    // Only r1 is checked, so ties 1 and 3 are the ones active and counted.
    EXPECT_EQ(form.tiecounttext(), "2 ties.");
    EXPECT_EQ(form.nodecounttext(), "4 nodes.");
    EXPECT_EQ(form.NS_ComboBox1->currentText().toStdString(), "ID");
    EXPECT_EQ(form.NS_CheckListBox1->model()->rowCount(), 4);
    EXPECT_EQ(form.rdx(), 0);
    EXPECT_EQ(form.stepindex(), -1);
    EXPECT_EQ(form.pOperator->currentText().toStdString(), "  >");
}

// The panel keeps its width; a relation name longer than the list is shown whole in the tip of
// its entry.
TEST_F(SelectorPanelUi, ALongRelationNameShowsWholeInItsTip) {
    const QString name = QStringLiteral("advice_seeking_frequency_in_2019");
    graph.rlist.add(name.toStdString());
    graph.nr = 3;
    for (int32_t k = 1; k <= graph.nl; ++k) graph.link(k)->safeputweight(3, 1);
    datachanged();
    QListView& list = *form.CheckListBox1;
    const QRect entry = list.visualRect(list.model()->index(2, 0));
    // Precondition: the name is wider than the viewport, so the tip is the only place it shows
    // whole.
    ASSERT_GT(list.fontMetrics().horizontalAdvance(name), list.viewport()->width());
    // A tooltip help event at the entry's centre, in viewport and global coordinates; QTRY_COMPARE
    // polls until the tip appears.
    QHelpEvent tip(QEvent::ToolTip, entry.center(), list.viewport()->mapToGlobal(entry.center()));
    QApplication::sendEvent(list.viewport(), &tip);
    QTRY_COMPARE(QToolTip::text(), name);
}

TEST_F(SelectorPanelUi, RelationsCutoffAndLabelsByKeyboardAndMouse) {
    // Space on the second entry checks r2 too: OR of both.
    QListView* list = form.CheckListBox1;
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(activeties(), "111");
    EXPECT_EQ(form.tiecounttext(), "3 ties.");
    EXPECT_EQ(form.rdx(), 1);
    EXPECT_EQ(graph.link(3)->weight, 3);

    // "Dn" from entry 1 wraps to r1 alone.
    QTest::mouseClick(form.StepButton, Qt::LeftButton);
    EXPECT_EQ(form.rdx(), 0);
    EXPECT_EQ(activeties(), "101");

    // A cutoff of 2, applied by Enter.
    form.pCutoff->setFocus();
    form.pCutoff->selectAll();
    QTest::keyClicks(form.pCutoff, "2");
    QTest::keyClick(form.pCutoff, Qt::Key_Return);
    // With r1 alone and the "  >" operator, only link 3's weight 3 exceeds 2; link 1's weight 1
    // does not.
    EXPECT_EQ(activeties(), "001");
    EXPECT_EQ(form.tiecounttext(), "1 ties.");
    EXPECT_EQ(graph.currentcut, "2");
    EXPECT_EQ(form.tieselectorcutofftext(), "2");

    // The label box: grey, then checked, unchecked and grey again.
    graph.link(3)->labelvisible = false;
    // With link 3 hidden and the other links left as set up, the box reads grey.
    EXPECT_EQ(form.pLinkWeights->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(form.pLinkWeights, Qt::LeftButton);
    EXPECT_EQ(form.pLinkWeights->checkState(), Qt::Checked);
    EXPECT_TRUE(graph.link(3)->labelvisible);
    QTest::mouseClick(form.pLinkWeights, Qt::LeftButton);
    EXPECT_EQ(form.pLinkWeights->checkState(), Qt::Unchecked);
    EXPECT_FALSE(graph.link(3)->labelvisible);
    graph.link(3)->labelvisible = true;
    // After Unchecked every link is hidden; with link 3 shown by hand, the third click goes back
    // to grey and keeps each link's own flag, so link 3 stays visible.
    QTest::mouseClick(form.pLinkWeights, Qt::LeftButton);
    EXPECT_EQ(form.pLinkWeights->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(graph.link(3)->labelvisible);
}

TEST_F(SelectorPanelUi, AttributeChosenByKeyboardThenInverted) {
    // Page 1 is made current so the NS_ widgets are shown before keys go to them.
    form.PageControl1->setCurrentIndex(1);
    form.NS_ComboBox1->setFocus();
    QTest::keyClick(form.NS_ComboBox1, Qt::Key_Down);
    EXPECT_EQ(form.NS_ComboBox1->currentText().toStdString(), "g");
    ASSERT_EQ(form.NS_CheckListBox1->model()->rowCount(), 3);
    // "g" has the three distinct values x, y and z, listed with x first.
    EXPECT_EQ(form.NS_CheckListBox1->model()->index(0, 0).data().toString().toStdString(), "x");
    EXPECT_EQ(activenodes(), "1111");

    QTest::mouseClick(form.NS_InverseButton, Qt::LeftButton);
    // Inverting unchecks every value, so no node stays active and no tie is counted either.
    EXPECT_EQ(activenodes(), "0000");
    EXPECT_EQ(form.nodecounttext(), "0 nodes.");
    EXPECT_EQ(form.tiecounttext(), "0 ties.");

    // Space on "y" checks it again: node b comes back.
    QListView* values = form.NS_CheckListBox1;
    values->setFocus();
    values->setCurrentIndex(values->model()->index(1, 0));
    QTest::keyClick(values, Qt::Key_Space);
    // Only node b holds "y", so it alone comes back.
    EXPECT_EQ(activenodes(), "0100");
    EXPECT_EQ(form.nodecounttext(), "1 nodes.");
}

}  // namespace
}  // namespace gravlin
