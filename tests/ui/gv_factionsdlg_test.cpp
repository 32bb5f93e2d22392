/*
 * Tests the factions dialog on seven nodes: the triangles 1-2-3 and 4-5-6 joined by the bridge
 * 3-4, and node 7 hanging on node 1. go() sets the group count and presses Go!, and each run
 * appends a fitness line to Memo1. The recording host stands in for the main window during the
 * tests. The docked test builds a main form and shows the dialog inside it, below the tool bar.
 */
#include "ui/gv_factionsdlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

using testing::recordinghost;
using testing::testmessages;
using texts = std::vector<std::string>;

// Two triangles joined by the bridge 3-4, and the pendant 7 on node 1.
void factionsnetwork() {
    for (int32_t i = 1; i <= 7; ++i) graph.addnode(10 * i, 10 * i, "");
    for (const auto& [a, b] : std::vector<std::pair<int32_t, int32_t>>{
             {1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}, {3, 4}, {7, 1}})
        graph.addlink(a, b, 1, 1);
}

class TFactionsDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        factionsnetwork();
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    void go(const char* groups) {
        // setText fills the box directly, with no keystrokes.
        dlg.pNGroups->setText(QString::fromUtf8(groups));
        QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    }

    recordinghost host;
    tscopedhost installed{host};
    TFactionsDlg dlg;
};

TEST_F(TFactionsDlgTest, ControlsAndDefaults) {
    EXPECT_EQ(dlg.pNGroups->text().toStdString(), "2");
    EXPECT_EQ(dlg.Button1->text().toStdString(), "Go!");
    EXPECT_TRUE(dlg.RadioButton1->isChecked());
    EXPECT_FALSE(dlg.pquality->isChecked());
}

TEST_F(TFactionsDlgTest, TextThatIsNoIntegerRunsNothing) {
    const int32_t attributes = graph.alist.count();
    go("abc");
    // Text that is not an integer gives one message box, adds no attribute and leaves the memo
    // empty.
    EXPECT_EQ(testmessages().boxtexts(), texts{"Not a valid integer: abc"});
    EXPECT_EQ(graph.alist.count(), attributes);
    EXPECT_TRUE(dlg.Memo1->toPlainText().isEmpty());
}

TEST_F(TFactionsDlgTest, GoAppendsTheFitnessAndKeepsTheFocusOnTheGroupCount) {
    go("2");
    go("1");
    // Lines stack in run order: 2.000 for two groups, then 16.000 for one.
    EXPECT_EQ(dlg.Memo1->toPlainText().toStdString(), "Fitness =   2.000\nFitness =  16.000");
    // A two-group run stores its result as the attribute "*Factions2".
    EXPECT_GE(graph.GetAttributePosition("*Factions2", false), 0);
    EXPECT_EQ(dlg.focusWidget(), dlg.pNGroups);
    QTest::mouseClick(dlg.pquality, Qt::LeftButton);
    go("2");
    // With pquality checked, the same two-group run reports -0.784.
    EXPECT_TRUE(dlg.Memo1->toPlainText().endsWith("Fitness =  -0.784"));
}

TEST(TFactionsDlgDocked, ShowsBelowTheToolBarInsideTheMainWindow) {
    // With no settings store, the main form is built without saved settings.
    scopedsettingsstore store(nullptr);
    TMainForm form;
    // The form is the parent and so deletes the dialog.
    auto* dlg = new TFactionsDlg(&form);
    EXPECT_FALSE(dlg->isVisibleTo(&form));
    dlg->showdocked();
    EXPECT_EQ(dlg->parentWidget(), &form);
    EXPECT_TRUE(dlg->isVisibleTo(&form));
    // Docked, the dialog sits one pixel in from the left, just below the tool bar.
    EXPECT_EQ(dlg->pos(), QPoint(1, form.ToolBar1->geometry().bottom() + 1));
    EXPECT_EQ(dlg->focusWidget(), dlg->pNGroups);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(dlg->CloseButton, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
}

}  // namespace
}  // namespace gravlin
