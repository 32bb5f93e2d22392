/*
 * Tests for TCollapseNodesByAttribute and TReverseDirectionsDlg, both run modally with whenmodal.
 * The collapse fixture makes four nodes with g set to "x", "x", "y", "y", a relation "r" and one
 * link from 1 to 3. The recording host counts data changes, so the tests can check whether a
 * dialog reported one.
 */
#include "ui/gv_collapsenodes.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "support/qttesting.h"
#include "support/recordinghost.h"
#include "ui/gv_reversedirections.h"

namespace gravlin {
namespace {

using testing::recordinghost;
using testing::whenmodal;

class TransformDialogsCollapse : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t i = 1; i <= 4; ++i) graph.addnode(30 * i, 30, "");
        const int32_t g = graph.GetAttributePosition("g", true);
        for (int32_t i = 1; i <= 4; ++i) graph.setattributestring(i, g, i <= 2 ? "x" : "y");
        graph.getrelationid("r", true);
        // The third argument picks relation 1, "r", and the fourth sets the weight 2 that the
        // collapse test later reads back.
        graph.addlink(1, 3, 1, 2);
    }

    recordinghost host;
    tscopedhost installed{host};
};

TEST_F(TransformDialogsCollapse, OpensWithFrequencyAndPromptChangesNothing) {
    TCollapseNodesByAttribute dlg;
    whenmodal([&dlg](QWidget*) {
        // Method starts on button 4, "Frequency".
        EXPECT_EQ(dlg.Method->itemindex(), 4);
        EXPECT_EQ(dlg.Method->button(4)->text(), QString("Frequency"));
        EXPECT_EQ(dlg.ComboBox1->count(), 2);
        EXPECT_EQ(dlg.ComboBox1->currentIndex(), -1);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    // OK with only the prompt selected keeps all four nodes and reports no data change.
    dlg.exec();
    EXPECT_EQ(graph.np, 4);
    EXPECT_EQ(host.datachanges(), 0);
}

TEST_F(TransformDialogsCollapse, ChosenAttributeCollapsesAndStaysChosen) {
    TCollapseNodesByAttribute dlg;
    whenmodal([&dlg](QWidget*) {
        dlg.ComboBox1->setFocus();
        QTest::keyClick(dlg.ComboBox1, Qt::Key_End);
        // End selects "g", the last entry, and Method button 0 is chosen before OK.
        QTest::mouseClick(dlg.Method->button(0), Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    dlg.exec();
    // Collapsing adds nodes, taking the count from 4 to 6; node 5 is keyed "G-x", and link 2
    // carries weight 2.
    ASSERT_EQ(graph.np, 6);
    EXPECT_EQ(graph.node(5)->key, "G-x");
    EXPECT_EQ(graph.link(2)->getweight(1), 2.0F);
    EXPECT_EQ(host.datachanges(), 1);
    // Opening the dialog again shows "g" still chosen; reject ends that second exec.
    whenmodal([&dlg](QWidget*) {
        EXPECT_EQ(dlg.ComboBox1->currentText(), QString("g"));
        dlg.reject();
    });
    dlg.exec();
}

TEST(TransformDialogsReverse, OkReversesOnlyShownTiesByDefault) {
    graph.addnode(0, 0, "");
    graph.addnode(10, 0, "");
    graph.addlink(1, 2, 0, 0);
    graph.addlink(1, 2, 0, 0);
    // Link 2 is made inactive, so only link 1 counts as shown.
    graph.link(2)->active = false;
    TReverseDirectionsDlg dlg;
    EXPECT_EQ(dlg.pApplyTo->itemindex(), 1);
    whenmodal([&dlg](QWidget*) { QTest::mouseClick(dlg.OKBtn, Qt::LeftButton); });
    dlg.exec();
    // With pApplyTo at its default of 1, only the active link 1 is reversed to start at node 2,
    // while inactive link 2 still starts at node 1.
    EXPECT_EQ(graph.fromid(1), 2);
    EXPECT_EQ(graph.fromid(2), 1);
}

}  // namespace
}  // namespace gravlin
