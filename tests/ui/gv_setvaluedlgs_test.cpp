/*
 * Drives the set-value dialogs on three nodes tied 1->2 and 2->3, each with real keys and clicks,
 * and checks what lands on the graph, on the program's globals and in the in-memory settings
 * store. Modal dialogs go through whenmodal, whose callback runs once exec() has the dialog up and
 * ends it with an OK click; modeless ones are shown and clicked directly. Messages go to the
 * scripted message service, so a rejected entry is read back as box text.
 */
#include "ui/gv_setvaluedlgs.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"
#include "ui/gv_colorwidgets.h"
#include "ui/gv_drawingoptions.h"

namespace gravlin {
namespace {

using gravlin::testing::testmessages;
using gravlin::testing::whenmodal;

// Three available nodes tied 1->2, 2->3; settings in memory.
class SetValueUi : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t i = 1; i <= 3; ++i) graph.addnode(100 * i, 50 * i, "");
        graph.addlink(1, 2, 0, 0);
        graph.addlink(2, 3, 0, 0);
    }
    void TearDown() override { resetprogramstate(); }

    tmemorysettings settings;
    scopedsettingsstore store{&settings};
};

TEST_F(SetValueUi, NodeSizeRejectsANonIntegerAndStaysOpen) {
    TAskNodeSize dlg;
    const int32_t before = graph.node(1)->size;
    whenmodal([&](QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(dlg.LabeledEdit1->text().toStdString(), std::to_string(nodesize));
        dlg.SetAsDefault->setChecked(true);
        dlg.LabeledEdit1->setText("12a");
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        // After "12a" the dialog stays open with one message, no node is resized and, although
        // SetAsDefault is on, nothing reaches the settings.
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(testmessages().boxtexts(),
                  (std::vector<std::string>{"Not a valid integer: 12a"}));
        EXPECT_EQ(graph.node(1)->size, before);
        EXPECT_TRUE(settings.log.empty());
        dlg.LabeledEdit1->setText("12");
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    // Node 3, with nothing selected, gets 12; SetAsDefault also makes 12 the global and stores it
    // under programkey and NodeSize.
    EXPECT_EQ(graph.node(3)->size, 12);
    EXPECT_EQ(nodesize, 12);
    EXPECT_EQ(settings.values[std::make_pair(std::string(programkey), std::string("NodeSize"))],
              "12");
}

TEST_F(SetValueUi, NodeShapeAppliesOnChoosing) {
    TAskNodeShape dlg;
    EXPECT_EQ(dlg.ComboBox1->itemText(10).toStdString(), "rounded square");
    dlg.show();
    dlg.ComboBox1->setFocus();
    // End picks the last entry, rounded square at index 10, and the choice applies at once,
    // without OK, to node 2 and to the global.
    QTest::keyClick(dlg.ComboBox1, Qt::Key_End);
    EXPECT_EQ(graph.node(2)->shape, shroundedsquare);
    EXPECT_EQ(nodeshape, shroundedsquare);
}

TEST_F(SetValueUi, ColourListStartsAtTheGlobalAndOkPaintsTheTargets) {
    graph.node(2)->setselected(true);
    TAskNodeColor dlg;
    whenmodal([&](QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(dlg.ColorListBox1->defaultcolor(), nodecolor);
        dlg.ColorListBox1->setFocus();
        dlg.ColorListBox1->setCurrentRow(0);
        // Row 0 and then Down make row 1 current, the colour read back below with colorat(1).
        QTest::keyClick(dlg.ColorListBox1, Qt::Key_Down);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    const TColor chosen = dlg.ColorListBox1->colorat(1);
    EXPECT_EQ(nodecolor, chosen);
    EXPECT_EQ(graph.node(2)->color, chosen);
    // Node 2 was the only selected node, so node 1 keeps its colour.
    EXPECT_NE(graph.node(1)->color, chosen);
}

TEST_F(SetValueUi, LineSizeApplyKeepsTheDialogOpen) {
    TAskLineSize dlg;
    dlg.show();
    dlg.LabeledEdit1->setValue(6);
    QTest::mouseClick(dlg.ApplyBtn, Qt::LeftButton);
    EXPECT_EQ(graph.link(1)->size, 6);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(SetValueUi, LabelStyleShowsTheGlobalsAndClosesAfterOk) {
    nodelabelontop = true;
    nodelabeltime = 2;
    TAskLabelStyle dlg;
    EXPECT_EQ(dlg.RadioGroup1->checkedId(),
              1);  // as designed, before any activation
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Activation reloads the radios from the globals: nodelabelontop true gives id 0 and
    // nodelabeltime 2 gives id 2.
    EXPECT_EQ(dlg.RadioGroup1->checkedId(), 0);
    EXPECT_EQ(dlg.RadioGroup2->checkedId(), 2);
    QTest::mouseClick(dlg.RadioGroup1->button(1), Qt::LeftButton);
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(nodelabelontop);
    EXPECT_FALSE(dlg.isVisible());
    // OK closes the dialog and changes the global only; no setting is written.
    EXPECT_TRUE(settings.log.empty());
}

TEST_F(SetValueUi, DisplayOptionsItemClickedToUnchecked) {
    TDisplayOptions dlg;
    dlg.show();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dlg.GlobalOptions->item(i)->checkState(), Qt::PartiallyChecked);
    dlg.GlobalOptions->setFocus();
    dlg.GlobalOptions->setCurrentRow(0);
    QTest::keyClick(dlg.GlobalOptions, Qt::Key_Space);
    EXPECT_EQ(shownodelabels, cbChecked);
    // A second Space goes to unchecked rather than back to grey, and showlinkweights stays grey.
    QTest::keyClick(dlg.GlobalOptions, Qt::Key_Space);
    EXPECT_EQ(shownodelabels, cbUnchecked);
    EXPECT_EQ(showlinkweights, cbGrayed);
}

TEST_F(SetValueUi, PropertiesEnterInTheRightMarginRefits) {
    trecordpicture picture{400, 300};
    // The local picture becomes the draw target; the globals are cleared at the end because the
    // picture goes out of scope with the test.
    drawimage = &picture;
    drawcanvas = picture.canvas();
    drawrect = TRect{0, 0, 400, 300};
    for (int32_t i = 1; i <= 3; ++i) {
        // Zero sizes and hidden labels make the expected positions below the margins alone.
        graph.node(i)->size = 0;
        graph.node(i)->labelvisible = false;
    }
    TPropertiesDlg dlg;
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.pZoomFactorX->text().toStdString(), "1.000");
    EXPECT_EQ(dlg.pLeftMargin->text().toStdString(), "20");
    dlg.pRightMargin->setFocus();
    dlg.pRightMargin->selectAll();
    QTest::keyClicks(dlg.pRightMargin, "100");
    // Typing already updates rightmargin; the refit comes with Enter.
    EXPECT_EQ(rightmargin, 100);
    QTest::keyClick(dlg.pRightMargin, Qt::Key_Return);
    // The rightmost node lands at 400 − 100 = 300 and the leftmost at the left margin 20.
    EXPECT_EQ(graph.node(3)->x, 300);
    EXPECT_EQ(graph.node(1)->x, 20);
    drawimage = nullptr;
    drawcanvas = nullptr;
}

TEST_F(SetValueUi, SwitchPresetAndOk) {
    TNodeLabelsDlg dlg;
    // preset(false) turns the switch off before the dialog runs; OK then hides every node's label.
    dlg.preset(false);
    whenmodal([&](QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_FALSE(dlg.ison());
    for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(graph.node(i)->labelvisible);
    TEdgeWeightsDlg weights;
    EXPECT_FALSE(weights.ison());
    EXPECT_EQ(weights.applyto->checkedId(), 0);
}

TEST_F(SetValueUi, OlderLineWidthsAfterOk) {
    // getrelationid with true makes relation "R1", whose weights 1 and 3 are the smallest and
    // largest below.
    graph.getrelationid("R1", true);
    graph.link(1)->safeputweight(1, 1);
    graph.link(2)->safeputweight(1, 3);
    graph.currentrel = 1;
    Tlinewidthdlg dlg;
    whenmodal([&](QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(dlg.ComboBox1->currentText().toStdString(), "R1");
        EXPECT_EQ(dlg.pMaxSize->text().toStdString(), std::to_string(maxlinewidth));
        dlg.pMinSize->setText("2");
        dlg.pMaxSize->setText("8");
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    // runlinewidthdlg shows the dialog and applies it: the smallest weight maps to the minimum 2
    // and the largest to the maximum 8.
    runlinewidthdlg(dlg);
    EXPECT_EQ(graph.link(1)->size, 2);
    EXPECT_EQ(graph.link(2)->size, 8);
}

}  // namespace
}  // namespace gravlin
