/*
 * Drives the Girvan-Newman clustering dialog with simulated keys and clicks, checking its layout,
 * its handling of a non-integer minimum, a run on a small graph and the two ways to close it. The
 * fixture works on the global graph. For each test it moves the working directory into a temporary
 * folder and back afterwards, installs a recording host, and shows the dialog. Tests that need a
 * network call twotriangles first, and then read the results from the memo text and the graph's
 * attribute list.
 */
#include "ui/gv_newmangirvan.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::recordinghost;
using testing::tempfolder;
using testing::testmessages;
using texts = std::vector<std::string>;

class TNewmanGirvanTest : public ::testing::Test {
protected:
    // The current directory is saved before it is changed, so TearDown can restore it even though
    // every test runs inside the temporary folder.
    void SetUp() override {
        saved = fs::current_path();
        fs::current_path(folder.dir());
        dlg.show();
    }
    void TearDown() override { fs::current_path(saved); }

    // Two triangles joined by the bridge 3-4.
    static void twotriangles() {
        // Node numbers run from 1, so the pairs below refer to nodes 1 to 6. Each undirected edge
        // is added as two directed links, a to b and b to a.
        for (int32_t i = 1; i <= 6; ++i) graph.addnode(10 * i, 10 * i, "");
        for (const auto& [a, b] : std::vector<std::pair<int32_t, int32_t>>{
                 {1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {5, 6}}) {
            graph.addlink(a, b, 1, 1);
            graph.addlink(b, a, 1, 1);
        }
    }

    texts memolines() const {
        texts out;
        for (const QString& line : dlg.Memo1->toPlainText().split('\n'))
            out.push_back(line.toStdString());
        return out;
    }

    // Members are built in declaration order, so host exists before installed refers to it, and
    // the dialog is built last. They are destroyed in reverse order, so the dialog goes first and
    // host outlives its installation.
    recordinghost host;
    tscopedhost installed{host};
    tempfolder folder;
    fs::path saved;
    TNewmanGirvan dlg;
};

TEST_F(TNewmanGirvanTest, LooksAsDesigned) {
    EXPECT_EQ(dlg.windowTitle(), QString("Girvan-Newman Clustering"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::Tool);
    EXPECT_EQ(dlg.size(), QSize(317, 233));  // 396 x 291 design pixels at 0.8
    EXPECT_EQ(dlg.GroupBox1->title(), QString("# of Clusters Desired"));
    EXPECT_EQ(dlg.pMinimum->text(), QString("2"));
    EXPECT_EQ(dlg.pMaximum->text(), QString("10"));
    EXPECT_TRUE(dlg.BitBtn1->isDefault());
    EXPECT_EQ(dlg.BitBtn2->text(), QString("Done"));
    EXPECT_FALSE(dlg.RadioGroup1->isVisible());
}

TEST_F(TNewmanGirvanTest, BadMinimumShowsErrorAndRunsNothing) {
    twotriangles();
    dlg.Memo1->setPlainText("old");
    dlg.pMinimum->clear();
    QTest::keyClicks(dlg.pMinimum, "abc");
    QTest::keyClick(dlg.pMinimum, Qt::Key_Return);
    // A bad minimum gives exactly one message box. The memo, which held "old", ends up empty, and
    // the partition attribute is never created (a lookup with false returns -1).
    EXPECT_EQ(testmessages().boxtexts(), texts{"Not a valid integer: abc"});
    EXPECT_TRUE(dlg.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(graph.GetAttributePosition("*ngPart_2 (Q=0.357)", false), -1);
}

TEST_F(TNewmanGirvanTest, RunWritesTheLogAndPutsTheCaretAtTheStart) {
    twotriangles();
    dlg.pMaximum->setText("5");
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(testmessages().boxtexts().empty());
    // Q is the modularity of the two-triangle split. There are m = 7 edges, and each triangle has
    // 3 inner edges and a degree total of 2+2+3 = 7. That gives Q = 2 × (3/7 − (7/14)²) = 2 ×
    // (0.4286 − 0.25) ≈ 0.357, the value in the attribute name.
    EXPECT_EQ(memolines(),
              (texts{"Thinking ...", " ",
                     "Partition information:", "Partition w/ 2 clusters: Q = 0.357", " ",
                     "Nodes automatically colored according to partition with fewest groups. To "
                     "color nodes by partitions with more groups, open the Node Color window."}));
    // After the log is written, the caret is moved back to position 0, so the memo opens at its
    // first line.
    EXPECT_EQ(dlg.Memo1->textCursor().position(), 0);
    EXPECT_GE(graph.GetAttributePosition("*ngPart_2 (Q=0.357)", false), 0);
}

// The Done button hides the dialog. After it is shown again, the Escape key hides it too.
TEST_F(TNewmanGirvanTest, DoneAndEscapeClose) {
    QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
}  // namespace gravlin
