/*
 * Tests the Create Random Network dialog, whose edits for node count, tie count, density and
 * average degree are kept consistent: typing into one recomputes the others, and last() reports
 * the edit that drove the figures. Input goes through real key events, so each keystroke triggers
 * the recalculation. Further tests build a network on OK, close without change on a node count of
 * "x" or "-3", show the allocation message when the memory cap refuses the pair list, and reset
 * last() when the window is reactivated.
 */
#include "ui/gv_randomgraph.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "support/qttesting.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::recordinghost;
using testing::testmessages;
using testing::whenmodal;

class TransformDialogsRandom : public ::testing::Test {
protected:
    void SetUp() override {
        dlg.show();
        // Waiting until the window is active, not just exposed, lets the edits take keyboard focus
        // for typed input.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }

    // Replaces the edit's text by typing, as the user does.
    static void typein(QLineEdit* edit, const char* text) {
        edit->setFocus();
        // Selecting all first makes the typed text replace the old value instead of being added to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    static std::string textof(const QLineEdit* edit) { return edit->text().toStdString(); }

    recordinghost host;
    tscopedhost installed{host};
    Trandomgraphfrm dlg;
};

TEST_F(TransformDialogsRandom, LooksAsDesigned) {
    EXPECT_EQ(dlg.windowTitle(), QString("Create Random Network"));
    EXPECT_EQ(dlg.TypeOfNetwork->currentText(), QString("Erdos-Renyi"));
    EXPECT_EQ(textof(dlg.pNumNodes), "10");
    EXPECT_EQ(textof(dlg.pNumTies), "10");
    EXPECT_EQ(textof(dlg.pDensity), "0");
    EXPECT_EQ(textof(dlg.pAverageDegree), "0");
    EXPECT_TRUE(dlg.Undirected->isChecked());
    EXPECT_EQ(dlg.last(), 0);
}

TEST_F(TransformDialogsRandom, TypedTiesAndLinkTypeKeepFiguresInStep) {
    typein(dlg.pNumTies, "10");
    // Ten undirected ties among 10 nodes give density 10 / (10 × 9 / 2) = 0.222 and average degree
    // 2 × 10 / 10 = 2.000. As directed ties they give 10 / 90 = 0.111 and 10 / 10 = 1.000.
    EXPECT_EQ(textof(dlg.pDensity), "0.222");
    EXPECT_EQ(textof(dlg.pAverageDegree), "2.000");
    EXPECT_EQ(dlg.last(), 2);
    QTest::mouseClick(dlg.Directed, Qt::LeftButton);
    EXPECT_EQ(textof(dlg.pDensity), "0.111");
    EXPECT_EQ(textof(dlg.pAverageDegree), "1.000");
}

TEST_F(TransformDialogsRandom, TypedDensityThenNodeCount) {
    typein(dlg.pDensity, "0.5");
    // Density 0.5 over 45 pairs gives 22.5 ties, shown as 22, while the degree comes from the
    // density: 0.5 × 9 = 4.5. With 20 nodes the figures are 0.5 × 190 = 95 ties and 0.5 × 19 =
    // 9.5.
    EXPECT_EQ(textof(dlg.pNumTies), "22");
    EXPECT_EQ(textof(dlg.pAverageDegree), "4.500");
    typein(dlg.pNumNodes, "20");
    EXPECT_EQ(textof(dlg.pNumTies), "95");
    EXPECT_EQ(textof(dlg.pAverageDegree), "9.500");
    EXPECT_EQ(dlg.last(), 3);
}

// A degree whose tie count leaves an Integer leaves the other edits.
TEST_F(TransformDialogsRandom, HugeDegreeLeavesTheOthers) {
    typein(dlg.pAverageDegree, "1E3");
    // Degree 1000 on 10 undirected nodes gives 1000 × 10 / 2 = 5000 ties and 5000 / 45 = 111.111
    // density. Appending a 0 makes 1E30, whose tie count does not fit an Integer, so both edits
    // keep their values.
    EXPECT_EQ(textof(dlg.pNumTies), "5000");
    EXPECT_EQ(textof(dlg.pDensity), "111.111");
    QTest::keyClicks(dlg.pAverageDegree, "0");  // 1E30
    EXPECT_EQ(textof(dlg.pNumTies), "5000");
    EXPECT_EQ(textof(dlg.pDensity), "111.111");
}

TEST_F(TransformDialogsRandom, OkBuildsTheNetwork) {
    typein(dlg.pNumTies, "10");
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(graph.np, 10);
    // The 10 undirected ties are expected as 20 links in the network.
    EXPECT_EQ(graph.nl, 20);
    EXPECT_TRUE(networkloaded);
}

TEST_F(TransformDialogsRandom, CountThatIsNoIntegerClosesAndChangesNothing) {
    graph.addnode(5, 5, "keep");
    // The dialog is shown again on each pass because OK closes it. The node added beforehand must
    // survive either input.
    for (const char* nodes : {"x", "-3"}) {
        dlg.show();
        typein(dlg.pNumNodes, nodes);
        QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible()) << nodes;
        ASSERT_EQ(graph.np, 1) << nodes;
        EXPECT_EQ(graph.node(1)->key, "G-keep");
    }
}

// A pair list the memory cap refuses shows the message and keeps the network.
TEST_F(TransformDialogsRandom, RefusedPairListShowsTheMessage) {
    graph.addnode(5, 5, "keep");
    const int64_t saved = allocationcap;
    // 1 << 20 caps memory at 1 MiB, which the test expects to refuse the pair list for 1000
    // directed nodes (1000 × 999 pairs). The cap is restored right after the click.
    allocationcap = 1 << 20;
    typein(dlg.pNumNodes, "1000");
    QTest::mouseClick(dlg.Directed, Qt::LeftButton);
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    allocationcap = saved;
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Unable to allocate memory."});
    EXPECT_EQ(graph.np, 1);
}

// Coming back from another window forgets which edit was typed last.
TEST_F(TransformDialogsRandom, ActivationForgetsTheLastEdit) {
    typein(dlg.pNumTies, "10");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Losing activation keeps the record of the last edit; only coming back resets it.
    EXPECT_EQ(dlg.last(), 2);
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.last(), 0);
}

}  // namespace
}  // namespace gravlin
