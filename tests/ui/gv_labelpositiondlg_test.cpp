/*
 * Tests the label position dialog against an in-memory settings store, which scopedsettingsstore
 * installs for each test. The fixture adds two nodes and sets the global gaps to 2 and 3. answer
 * hands whenmodal a closure that runs once execute shows the dialog modally, so each test calls it
 * before execute. In these tests execute(false) applies the gaps to the nodes, and execute(true)
 * changes only the defaults.
 */
#include "ui/gv_labelpositiondlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "network/gv_registry.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::testmessages;
using testing::whenmodal;

class LabelPositionDlg : public ::testing::Test {
protected:
    LabelPositionDlg() {
        graph.addnode(10, 10, "a");
        graph.addnode(20, 20, "b");
        // The edits start from these globals; answer checks that they show "2" and "3" before
        // typing.
        labelgapx = 2;
        labelgapy = 3;
    }
    // Types x and y over the edits, sets the check box and presses OK.
    void answer(const char* x, const char* y, bool check) {
        whenmodal([this, x, y, check](QWidget*) {
            EXPECT_EQ(dlg.LabeledEdit1->text().toStdString(), "2");
            EXPECT_EQ(dlg.LabeledEdit2->text().toStdString(), "3");
            for (auto [edit, text] : {std::pair{dlg.LabeledEdit1, x}, {dlg.LabeledEdit2, y}}) {
                // Selecting all first makes keyClicks replace the old text rather than append to
                // it.
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }
            dlg.SaveAsDefault->setChecked(check);
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
            // If OK did not close the dialog, rejecting it ends the modal loop so that execute
            // returns.
            if (dlg.isVisible()) dlg.reject();
        });
    }
    tmemorysettings settings;
    scopedsettingsstore store{&settings};
    Tlabelpositiondlg dlg;
};

TEST_F(LabelPositionDlg, OKPlacesTheLabelsAndSavesWhenChecked) {
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Label Position");
    answer("4", "6", true);
    EXPECT_TRUE(dlg.execute(false));
    // Node 2 is "b", the second node added, and it now carries the typed gaps.
    EXPECT_EQ(graph.node(2)->gapx, 4);
    EXPECT_EQ(graph.node(2)->gapy, 6);
    // The checked box writes both gaps under programkey, stored as strings.
    EXPECT_EQ((settings.values[{programkey, "LabelGapX"}]), "4");
    EXPECT_EQ((settings.values[{programkey, "LabelGapY"}]), "6");
}

TEST_F(LabelPositionDlg, ANonIntegerShowsTheErrorAndKeepsTheDialogOpen) {
    bool stayedopen = false;
    whenmodal([this, &stayedopen](QWidget*) {
        dlg.LabeledEdit1->setText("x");
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        stayedopen = dlg.isVisible();
        dlg.reject();
    });
    // The closure rejects after the error, so execute returns false, and labelgapx keeps its 2.
    EXPECT_FALSE(dlg.execute(false));
    EXPECT_TRUE(stayedopen);
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Not a valid integer: x"});
    EXPECT_EQ(labelgapx, 2);
}

TEST_F(LabelPositionDlg, TheDefaultsWriteWhateverTheBoxSaysAndLeaveTheNodes) {
    const int32_t before = graph.node(1)->gapx;
    answer("7", "8", false);
    EXPECT_TRUE(dlg.execute(true));
    EXPECT_EQ(labelgapx, 7);
    // Only the defaults change: labelgapx takes 7 and node 1 keeps its gap, yet the settings are
    // written with the box left unchecked.
    EXPECT_EQ(graph.node(1)->gapx, before);
    EXPECT_EQ((settings.values[{programkey, "LabelGapX"}]), "7");
    EXPECT_EQ((settings.values[{programkey, "LabelGapY"}]), "8");
}

}  // namespace
}  // namespace gravlin
