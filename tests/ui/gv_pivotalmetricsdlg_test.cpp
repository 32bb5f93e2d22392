/*
 * Tests the pivotal metrics dialog on a three-node path. Each activation re-checks all three
 * measures and leaves both combo boxes unselected, so their placeholders show. OK computes each
 * checked measure into a new attribute, sizes the nodes by the measure chosen in pSizeNodesBy,
 * hides the dialog and reports "nodes" to the recording host. The progress bar follows the run and
 * returns to 0. An alpha outside (0, 1) gives a warning, but the run still goes ahead.
 */
#include "ui/gv_pivotalmetricsdlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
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
#include "support/qttesting.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/widgettexts.h"

namespace gravlin {
namespace {

using testing::comboitems;
using testing::recordinghost;
using testing::testmessages;
using texts = std::vector<std::string>;

class TPivotalMetricsDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path 1 - 2 - 3 with attributes "ID" (always there) and "w".
        for (int32_t i = 1; i <= 3; ++i) graph.addnode(10 * i, 10 * i, "");
        // Each edge is added in both directions, so 2 is the middle node of an undirected path.
        for (const auto& [a, b] : std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 1}, {2, 3}, {3, 2}})
            graph.addlink(a, b, 1, 1);
        // "w" is added after ID, giving the two attribute names the combo box lists.
        graph.AppendAttributeName("w");
    }

    void open() {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    recordinghost host;
    // host is declared first, so it exists when installed refers to it and is destroyed after it.
    tscopedhost installed{host};
    TPivotalMetricsDlg dlg;
};

TEST_F(TPivotalMetricsDlgTest, ActivationChecksEveryMeasureAndPromptsInBothCombos) {
    EXPECT_EQ(dlg.windowTitle(), QString("Pivotal Metrics"));
    EXPECT_EQ(dlg.pAlpha->text(), QString("0.5"));
    open();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(dlg.pMeasures->item(row)->checkState(), Qt::Checked) << row;
    EXPECT_EQ(dlg.pMeasures->item(2)->text(), QString("Shortening Potential"));
    EXPECT_EQ(comboitems(dlg.pAttribute), (texts{"ID", "w"}));
    // Index -1 means no item is chosen, which is why the placeholder text is what the combo shows.
    EXPECT_EQ(dlg.pAttribute->currentIndex(), -1);
    EXPECT_EQ(dlg.pAttribute->placeholderText(), QString("< do not weight nodes >"));
    EXPECT_EQ(comboitems(dlg.pSizeNodesBy),
              (texts{"Alpha Attenuation", "Fragmentation Potential", "Shortening Potential"}));
    EXPECT_EQ(dlg.pSizeNodesBy->currentIndex(), -1);
    EXPECT_EQ(dlg.pSizeNodesBy->placeholderText(), QString("< do not resize nodes >"));
}

TEST_F(TPivotalMetricsDlgTest, ReopeningChecksTheMeasuresAgain) {
    open();
    dlg.pMeasures->setCurrentRow(0);
    // Space on the list's viewport toggles the check of the current row, here the first measure.
    QTest::keyClick(dlg.pMeasures->viewport(), Qt::Key_Space);
    EXPECT_EQ(dlg.pMeasures->item(0)->checkState(), Qt::Unchecked);
    dlg.hide();
    open();
    EXPECT_EQ(dlg.pMeasures->item(0)->checkState(), Qt::Checked);
}

TEST_F(TPivotalMetricsDlgTest, OkComputesTheCheckedMeasuresAndSizesByTheChosenOne) {
    open();
    dlg.pMeasures->setCurrentRow(0);
    QTest::keyClick(dlg.pMeasures->viewport(), Qt::Key_Space);  // no alpha attenuation
    dlg.pSizeNodesBy->setFocus();
    // From index -1, the first Down selects index 0 (Alpha Attenuation) and the second selects
    // index 1 (Fragmentation Potential).
    QTest::keyClick(dlg.pSizeNodesBy, Qt::Key_Down);
    QTest::keyClick(dlg.pSizeNodesBy, Qt::Key_Down);
    ASSERT_EQ(dlg.pSizeNodesBy->currentText(), QString("Fragmentation Potential"));
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    // The unchecked measure creates no attribute; the attribute name would carry the alpha value
    // 0.5.
    EXPECT_EQ(graph.GetAttributePosition("Alpha_Attenuation_0.5", false), -1);
    EXPECT_GE(graph.GetAttributePosition("Fragmentation", false), 0);
    EXPECT_EQ(graph.node(2)->size, 22);
    EXPECT_EQ(host.calls, texts{"nodes"});
}

// Alpha attenuation searches from each of the three nodes in turn; the bar shows each third of
// the run, as the Stop window's line does, and is back at 0 once the run is over.
TEST_F(TPivotalMetricsDlgTest, TheBarFollowsTheRunAndIsBackAtZeroAfterIt) {
    open();
    const std::vector<int> shown = testing::barvalues(
        *dlg.ProgressBar1, [this] { QTest::mouseClick(dlg.OkBtn, Qt::LeftButton); });
    ASSERT_GE(graph.GetAttributePosition("Alpha_Attenuation_0.5", false), 0);
    // With three source nodes, the bar shows 100 × 1/3 = 33 and 100 × 2/3 = 66 after integer
    // truncation, then 100, and finally resets to 0.
    EXPECT_EQ(shown, (std::vector<int>{33, 66, 100, 0}));
    EXPECT_EQ(dlg.ProgressBar1->maximum(), 100);
}

TEST_F(TPivotalMetricsDlgTest, AlphaOutsideTheRangeWarnsAndRuns) {
    open();
    dlg.pAlpha->selectAll();
    // selectAll makes the typed "2" replace "0.5". The resulting attribute name carries that
    // out-of-range alpha.
    QTest::keyClicks(dlg.pAlpha, "2");
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    EXPECT_EQ(testmessages().boxtexts(),
              texts{"Warning: Alpha parameter should be more than 0 and less than 1."});
    EXPECT_GE(graph.GetAttributePosition("Alpha_Attenuation_2", false), 0);
}

}  // namespace
}  // namespace gravlin
