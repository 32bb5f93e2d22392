/*
 * Tests the Prospects and Levers dialog on three nodes where nodes 1 and 2 both tie to node 3, and
 * only node 3 has a nonzero "adoption" of 3. SetUp builds the network before the dialog is shown.
 * open() is kept apart so a test can read the title first. chooseadoption picks the adoption
 * variable by keyboard, as a user would. The tests cover the initial measure checks and combos,
 * the message when no adoption variable is chosen, the scores written for a chosen one, and the
 * progress bar during a run.
 */
#include "ui/gv_prospectsandleversdlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "lib/ucommon.h"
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

class TProspectsAndLeversDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Links 1 -> 3 and 2 -> 3, attributes "ID" and "adoption" (0, 0, 3).
        for (int32_t i = 1; i <= 3; ++i) graph.addnode(10 * i, 10 * i, "");
        graph.addlink(1, 3, 1, 1);
        graph.addlink(2, 3, 1, 1);
        // The combos list "ID" before "adoption", so this name is appended after the already
        // present "ID" attribute.
        const int32_t a = graph.AppendAttributeName("adoption");
        for (int32_t i = 1; i <= 3; ++i) graph.setattributestring(i, a, i == 3 ? "3" : "0");
    }

    void open() {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    // Declaration order installs the recording host before the dialog is built and removes it
    // after the dialog is gone.
    recordinghost host;
    tscopedhost installed{host};
    TProspectsAndLeversDlg dlg;
};

TEST_F(TProspectsAndLeversDlgTest, ActivationChecksEveryMeasureAndFillsTheCombos) {
    EXPECT_EQ(dlg.windowTitle(), QString("Prospects and Levers"));
    open();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(dlg.pMeasures->item(row)->checkState(), Qt::Checked) << row;
    EXPECT_EQ(comboitems(dlg.pAdoption), (texts{"ID", "adoption"}));
    EXPECT_EQ(dlg.pAdoption->currentIndex(), -1);
    EXPECT_EQ(dlg.pAdoption->placeholderText(), QString("< you MUST select a variable >"));
    EXPECT_EQ(comboitems(dlg.pNonAdoption), (texts{"ID", "adoption", "*1 minus Adoption*"}));
    EXPECT_EQ(dlg.pNonAdoption->currentText(), QString("*1 minus Adoption*"));
    EXPECT_EQ(comboitems(dlg.pImportance), (texts{"ID", "adoption"}));
    EXPECT_EQ(dlg.pImportance->currentIndex(), -1);
    EXPECT_EQ(comboitems(dlg.pSizeNodesBy), (texts{"Prospects", "Levers", "Alpha Levers"}));
    EXPECT_EQ(dlg.pSizeNodesBy->placeholderText(), QString("< do not resize nodes >"));
    EXPECT_EQ(dlg.pDirection->currentText(), QString("i <-- j"));
    EXPECT_EQ(dlg.pAlpha->text(), QString("0.5"));
}

TEST_F(TProspectsAndLeversDlgTest, OkWithoutAdoptionOnlyTellsSo) {
    open();
    // Comparing the attribute count before and after shows that OK without an adoption variable
    // adds no result columns.
    const int32_t names = graph.alist.count();
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    EXPECT_EQ(testmessages().boxtexts(),
              texts{"You did not select an adoption/friendliness index"});
    EXPECT_EQ(graph.alist.count(), names);
}

void chooseadoption(TProspectsAndLeversDlg& dlg) {
    dlg.pAdoption->setFocus();
    QTest::keyClick(dlg.pAdoption, Qt::Key_Down);
    // From the empty placeholder, two Down presses reach item 1, "adoption". An ASSERT here
    // returns only from this helper, so the calling test carries on if it fails.
    QTest::keyClick(dlg.pAdoption, Qt::Key_Down);
    ASSERT_EQ(dlg.pAdoption->currentText(), QString("adoption"));
}

TEST_F(TProspectsAndLeversDlgTest, OkComputesTheScoresFromTheChosenAdoption) {
    open();
    chooseadoption(dlg);
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    EXPECT_TRUE(testmessages().boxtexts().empty());
    const int32_t leverage = graph.GetAttributePosition("Leverage", false);
    ASSERT_GE(leverage, 0);
    // Node 3 receives both ties, from 1 and 2, and its Leverage reads 2.000. Scores are stored as
    // text with three decimals.
    EXPECT_EQ(graph.getattributestring(3, leverage), "2.000");
    EXPECT_EQ(graph.getattributestring(1, graph.GetAttributePosition("Prospectness", false)),
              "1.000");
    // The computation is followed by exactly one host refresh, recorded as "nodes".
    EXPECT_EQ(host.calls, texts{"nodes"});
}

// Alpha levers search from each of the three nodes in turn; the bar shows each third of the
// run, as the Stop window's line does, and is back at 0 once the run is over.
TEST_F(TProspectsAndLeversDlgTest, TheBarFollowsTheRunAndIsBackAtZeroAfterIt) {
    open();
    chooseadoption(dlg);
    const std::vector<int> shown = testing::barvalues(
        *dlg.ProgressBar1, [this] { QTest::mouseClick(dlg.OkBtn, Qt::LeftButton); });
    ASSERT_GE(graph.GetAttributePosition("Alpha_Leverage", false), 0);
    // Each of the three searches ends at a third of the run. 100 × 1/3 shows as 33 and 100 × 2/3
    // as 66, so the values are cut, not rounded, before 100 and the reset to 0.
    EXPECT_EQ(shown, (std::vector<int>{33, 66, 100, 0}));
}

}  // namespace
}  // namespace gravlin
