/*
 * Drives the Polish a Clustering dialog through Qt Test on a six-node network made of two
 * triangles. The tests cover its defaults, how the attribute combo and the random-start box switch
 * each other and the group-count field, a run's move count and the "Polished" labels it writes,
 * and Stop pressed while idle. Each test gets a fresh fixture: the host is installed, the network
 * is built, and the dialog is shown and exposed before any widget is touched.
 */
#include "ui/gv_polishclustering.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::recordinghost;
using texts = std::vector<std::string>;

// Two triangles joined by the bridge 3-4, with the start attribute "start" (b, b, a, b, a, a)
// after "ID".
void polishnetwork() {
    for (int32_t i = 1; i <= 6; ++i) graph.addnode(10 * i, 10 * i, "");
    for (const auto& [a, b] : std::vector<std::pair<int32_t, int32_t>>{
             {1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}, {3, 4}})
        graph.addlink(a, b, 1, 1);
    // Puts "ID" at position 0 when the attribute list is empty, so "start" is created second. The
    // combo then lists two items with "start" as item 1, which pickstart and the first test rely
    // on.
    if (graph.alist.count() == 0) graph.GetAttributePosition("ID", true);
    const int32_t a = graph.GetAttributePosition("start", true);
    const texts values = {"b", "b", "a", "b", "a", "a"};
    // The labels split each triangle: node 3 carries "a" like nodes 5 and 6, and node 4 carries
    // "b" like nodes 1 and 2, so the two bridge ends are the nodes out of place.
    for (int32_t i = 1; i <= 6; ++i) graph.setattributestring(i, a, values[std::size_t(i - 1)]);
}

class TPolishClusteringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pins the randomizer's clock to a constant, so runs that start from a random clustering
        // repeat the same start and the stop test can compare two of them.
        setrandomizeclock([] { return uint64_t{4126}; });
        polishnetwork();
        // The dialog must be shown, or isVisible on its child widgets reports false whatever their
        // own state.
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    // Picks the attribute "start" (the second item) with the keyboard.
    void pickstart() {
        dlg.ComboBox1->setFocus();
        QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
        QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    }

    std::string moves() const { return dlg.MovesMade->text().toStdString(); }

    // Members are built in declaration order, so the host is installed before the dialog is
    // constructed. The dialog is destroyed first, while the host is still installed.
    recordinghost host;
    tscopedhost installed{host};
    TPolishClustering dlg;
};

TEST_F(TPolishClusteringTest, ActivationOffersARandomStart) {
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Polish a Clustering");
    EXPECT_TRUE(dlg.RandomInitial->isChecked());
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(dlg.ComboBox1->placeholderText().toStdString(), "Select:");
    ASSERT_EQ(dlg.ComboBox1->count(), 2);
    EXPECT_EQ(dlg.ComboBox1->itemText(1).toStdString(), "start");
    EXPECT_TRUE(dlg.NumberOfGroups->isVisible());
    EXPECT_EQ(dlg.MaxIterations->text().toStdString(), "100");
    EXPECT_EQ(moves(), "0");
}

TEST_F(TPolishClusteringTest, PickingAnAttributeAndTheBoxToggleTheGroupCount) {
    pickstart();
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 1);
    EXPECT_FALSE(dlg.RandomInitial->isChecked());
    EXPECT_FALSE(dlg.NumberOfGroups->isVisible());
    QTest::mouseClick(dlg.RandomInitial, Qt::LeftButton);
    EXPECT_TRUE(dlg.RandomInitial->isChecked());
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), -1);
    EXPECT_TRUE(dlg.NumberOfGroups->isVisible());
}

TEST_F(TPolishClusteringTest, RunShowsTheMovesAndStaysOpen) {
    pickstart();
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    // From this start the test expects two moves and the bridge node 3 labelled "1" in the new
    // "Polished" attribute. The dialog stays open after a run, and only BitBtn2 closes it.
    EXPECT_EQ(moves(), "2");
    EXPECT_TRUE(dlg.isVisible());
    const int32_t a = graph.GetAttributePosition("Polished", false);
    ASSERT_GE(a, 0);
    EXPECT_EQ(graph.node(3)->getattrib(a), "1");
    QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(TPolishClusteringTest, StopWhileIdleDoesNotCutTheNextRunShort) {
    // No attribute is picked, so this run starts from the pinned random clustering. Its moves and
    // labels are the reference for the run after Stop.
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    const std::string unstopped = moves();
    const int32_t a = graph.GetAttributePosition("Polished", false);
    texts before;
    for (int32_t i = 1; i <= 6; ++i) before.push_back(graph.node(i)->getattrib(a));
    // Stop pressed with nothing running still sets the flag. The second run must still give the
    // same moves and labels, so a stale stop request does not end it early.
    QTest::mouseClick(dlg.BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(dlg.core.stoppressed);
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(moves(), unstopped);
    texts after;
    for (int32_t i = 1; i <= 6; ++i) after.push_back(graph.node(i)->getattrib(a));
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace gravlin
