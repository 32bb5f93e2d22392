/*
 * Tests for TCentralityDlg on the undirected path 1 - 2 - 3, which is stored as one link each way.
 * A recordinghost installed through tscopedhost records the calls the dialog makes to the host. On
 * activation all six measures are checked and also offered in pNodeSizes for sizing. OK stores the
 * measures as node attributes, sizes the nodes by the chosen measure, hides the dialog and leaves
 * the progress bar at 0.
 */
#include "ui/gv_centralitydlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "support/recordinghost.h"
#include "ui/analysiscontrols.h"

namespace gravlin {
namespace {

using testing::recordinghost;
using texts = std::vector<std::string>;

class TCentralityDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The undirected path 1 - 2 - 3.
        for (int32_t i = 1; i <= 3; ++i) graph.addnode(10 * i, 10 * i, "");
        for (const auto& [a, b] :
             std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 1}, {2, 3}, {3, 2}})
            graph.addlink(a, b, 1, 1);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    recordinghost host;
    // The host is installed for the fixture's lifetime, and installed is built after host, as its
    // initialiser needs.
    tscopedhost installed{host};
    TCentralityDlg dlg;
};

TEST_F(TCentralityDlgTest, ActivationChecksEveryMeasureAndListsThemForSizing) {
    EXPECT_EQ(dlg.windowTitle(), QString("Node Centrality Measures"));
    ASSERT_EQ(dlg.CheckListBox1->count(), 6);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(dlg.CheckListBox1->item(row)->checkState(), Qt::Checked) << row;
    EXPECT_EQ(dlg.pNodeSizes->count(), 6);
    EXPECT_EQ(dlg.pNodeSizes->itemText(4), QString("2-Local Eigenvector"));
    EXPECT_EQ(dlg.pNodeSizes->currentIndex(), -1);
    // pDirection starts at option 1 and pInfinity at option 0.
    EXPECT_EQ(dlg.pDirection->itemindex(), 1);
    EXPECT_EQ(dlg.pInfinity->itemindex(), 0);
}

TEST_F(TCentralityDlgTest, OkComputesTheUndirectedMeasuresAndSizesByTheChosenOne) {
    dlg.pNodeSizes->setFocus();
    // From the prompt at index -1, three Down presses land on index 2, "Betweenness".
    for (int step = 0; step < 3; ++step) QTest::keyClick(dlg.pNodeSizes, Qt::Key_Down);
    ASSERT_EQ(dlg.pNodeSizes->currentText(), QString("Betweenness"));
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_GE(graph.GetAttributePosition("Closeness", false), 0);
    // Node 2, the middle of the path, gets size 22 from its betweenness.
    EXPECT_EQ(graph.node(2)->size, 22);
    EXPECT_EQ(dlg.ProgressBar1->value(), 0);
    // The last host call the dialog makes is "nodes".
    EXPECT_EQ(host.calls.back(), "nodes");
}

}  // namespace
}  // namespace gravlin
