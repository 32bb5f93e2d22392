/*
 * Checks the dialogs that set node sizes, shapes and labels by attribute and link sizes by
 * relation, each refilled when it becomes the active window and applied with OK or an apply
 * button. It also checks that the older build leaves the size-by family out at start-up. Every
 * test builds its own network through network(), which resets the program state first. Each dialog
 * is reached through activate() and choose(), so its activation and change handlers run as they
 * would for a user.
 */
#include "ui/gv_sizebyattrib.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/ushape.h"
#include "network/utgraph2.h"
#include "ui/gv_attriblabels.h"
#include "ui/gv_attribshapesdlg.h"
#include "ui/gv_startup.h"
#include "ui/ugridview.h"

namespace gravlin {
namespace {

using texts = std::vector<std::string>;

// Nodes whose attribute "v" holds the given texts, after a new network.
void network(const texts& values) {
    // Resetting first drops the previous test's nodes and attributes, so node numbers start again
    // at 1.
    resetprogramstate();
    // "ID" is made before "v", so "v" is the second name the attribute choosers list, entry 1.
    graph.GetAttributePosition("ID", true);
    const int32_t a = graph.GetAttributePosition("v", true);
    for (const std::string& value : values) {
        const int32_t i = graph.addnode(10, 10, "");
        graph.setattributestring(i, a, value);
    }
}

// The window becomes the active one, as when the user comes to it from another window.
void activate(QWidget& window) {
    // Another window is made active first so the dialog's own activation is a real change; that
    // window is destroyed on return.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Chooses entry index of a combo that shows nothing chosen, by keys as a user would.
void choose(QComboBox& combo, int index) {
    combo.setFocus();
    // A combo that shows nothing has index -1; Home moves it to entry 0 before stepping.
    if (combo.currentIndex() < 0) QTest::keyClick(&combo, Qt::Key_Home);
    while (combo.currentIndex() < index) QTest::keyClick(&combo, Qt::Key_Down);
    while (combo.currentIndex() > index) QTest::keyClick(&combo, Qt::Key_Up);
}

TEST(SizeByAttribUi, ActivationListsTheNamesAndApplySizesTheNodes) {
    network({"1", "2", "3"});
    TSymbolSizeByAttrib dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), " Set Size of Node Symbols by Attribute");
    activate(dlg);
    ASSERT_EQ(dlg.SelectAttributeBox->count(), 2);
    EXPECT_EQ(dlg.SelectAttributeBox->currentIndex(), -1);
    EXPECT_EQ(dlg.SelectAttributeBox->placeholderText().toStdString(), "Select Attribute:");
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(graph.node(1)->size, nodesize);  // nothing chosen: nothing changes
    choose(*dlg.SelectAttributeBox, 1);
    // Reversed, the smallest value gets the largest size: node 1, with value 1, gets 24 and node
    // 3, with value 3, gets 4; OK leaves the dialog open.
    dlg.ReverseValues->setChecked(true);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(graph.node(1)->size, 24);
    EXPECT_EQ(graph.node(3)->size, 4);
    EXPECT_TRUE(dlg.isVisible());
}

TEST(SizeByAttribUi, LineFormsOfferRelationsAndTheHeadOption) {
    network({"1", "2"});
    graph.getrelationid("R1", true);
    // A single tie from node 1 to node 2, given width 2 and head size 9 before the dialog rescales
    // them.
    const int32_t l = graph.addlink(1, 2, 1, 5);
    graph.link(l)->size = 2;
    graph.link(l)->headsize = 9;
    TLineSizeByRelation widths;
    EXPECT_EQ(widths.Minsize->text().toStdString(), "1");
    EXPECT_EQ(widths.Maxsize->text().toStdString(), "7");
    EXPECT_TRUE(widths.ChangeHeadSize->isChecked());
    activate(widths);
    EXPECT_EQ(widths.SelectAttributeBox->placeholderText().toStdString(), "Select Relation:");
    choose(*widths.SelectAttributeBox, 0);
    QTest::mouseClick(widths.OKBtn, Qt::LeftButton);
    EXPECT_EQ(graph.link(l)->size, 1);      // one value: the minimum
    EXPECT_EQ(graph.link(l)->headsize, 4);  // 9 * 1 / 2 = 4.5, to even
    THeadSizeByRelation heads;
    EXPECT_EQ(heads.windowTitle().toStdString(), " Set Size of Arrow Heads by Tie Strength");
    EXPECT_EQ(heads.Minsize->text().toStdString(), "8");
    heads.show();
    // The arrow-head dialog hides the head-size option.
    EXPECT_FALSE(heads.ChangeHeadSize->isVisible());
}

TEST(AttribShapesUi, ChoosersFollowTheNetworkOfTheLatestActivation) {
    network({"a", "b", "a"});
    TAttribShapesDlg dlg;
    activate(dlg);
    choose(*dlg.ComboBox1, 1);
    // Values a, b and a give two distinct entries.
    EXPECT_EQ(dlg.core.count(), 2);
    // A new network with the same names, more nodes and more values than the old one had nodes.
    texts values;
    // Twenty nodes cycle through a to l, twelve values against the old three nodes; node 13 is i =
    // 12, value a.
    for (int i = 0; i < 20; ++i) values.push_back(std::string(1, char('a' + i % 12)));
    network(values);
    graph.node(13)->active = false;  // an "a" hidden before the choice keeps its shape
    activate(dlg);
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 1);  // same names: the list stays
    choose(*dlg.ComboBox1, 0);
    // Choosing another entry and then coming back rebuilds the choosers for the new network.
    choose(*dlg.ComboBox1, 1);
    int shown = 0;
    for (QComboBox* chooser : dlg.box) shown += chooser->isVisible() ? 1 : 0;
    ASSERT_EQ(shown, 12);
    EXPECT_EQ(dlg.box[11]->currentText().toStdString(), "Circle");
    EXPECT_EQ(dlg.box[10]->currentText().toStdString(), "No Shape");
    EXPECT_EQ(dlg.boxlab[1]->text().toStdString(), "  b");
    // Each chooser is 100 wide at x 1, one pixel below the one above it, with its label starting
    // at 105.
    EXPECT_EQ(dlg.box[1]->geometry(),
              QRect(1, 1 + dlg.box[0]->height() + 1, 100, dlg.box[1]->height()));
    EXPECT_EQ(dlg.boxlab[1]->geometry().left(), 105);
    choose(*dlg.box[1], shdiamond);
    QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    // Node 2 holds b and gets the diamond; nodes 11 and 12 hold k and l and follow boxes 10 and
    // 11; node 1 holds a and keeps the circle.
    EXPECT_EQ(graph.node(2)->shape, shdiamond);
    EXPECT_EQ(graph.node(1)->shape, shcircle);
    EXPECT_EQ(graph.node(11)->shape, shnoshape);
    EXPECT_EQ(graph.node(12)->shape, shcircle);
    EXPECT_EQ(graph.node(13)->shape, nodeshape);
}

TEST(AttribLabelsUi, GridFilledAtActivationAndAppliedByOk) {
    network({"1.5", "2"});
    graph.node(1)->labeltext = "first";
    Tattriblabelstextdlg dlg;
    activate(dlg);
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 0);
    // Column 1 first shows each node's current label text under the heading "Label".
    EXPECT_EQ(dlg.grid.Cells(1, 0), "Label");
    EXPECT_EQ(dlg.grid.Cells(1, 1), "first");
    choose(*dlg.ComboBox1, 1);
    EXPECT_EQ(dlg.grid.Cells(1, 1), "2");  // decimals "0"
    // BitBtn3 writes the grid's texts as labels and closes the dialog.
    QTest::mouseClick(dlg.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(graph.node(1)->labeltext, "2");
    EXPECT_FALSE(dlg.isVisible());
}

TEST(AttribLabelsUi, OlderLabelSizesRewriteTheEditsAndApplyOnOk) {
    network({"1", "2", "3"});
    Tlabelsizebyattribdlg dlg;
    dlg.pMinSize->setText("x");
    activate(dlg);
    // Activation rewrites the edits, so the "x" typed before it becomes "4".
    EXPECT_EQ(dlg.pMinSize->text().toStdString(), "4");
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 0);
    choose(*dlg.ComboBox1, 1);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    // Node 2 holds the middle value of 1 to 3.
    EXPECT_EQ(graph.node(2)->font.size, 12);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(StartUpForms, TheOlderBuildMakesNoSizeFamily) {
    tmemorysettings settings;
    scopedsettingsstore store{&settings};
    olderbuild = true;
    std::unique_ptr<tprogramforms> forms = startprogram({});
    const auto made = [&forms](const char* name) {
        // creationorder records each form by its qualified name, hence the gravlin:: prefix.
        const std::vector<std::string>& order = forms->creationorder;
        return std::find(order.begin(), order.end(), std::string("gravlin::") + name) !=
               order.end();
    };
    for (const char* name : {"TSizeByAttrib", "TSymbolSizeByAttrib", "TLabelSizeByAttrib",
                             "TRimSizeByAttrib", "TLineSizeByRelation", "THeadSizeByRelation"})
        EXPECT_FALSE(made(name)) << name;
    EXPECT_TRUE(made("Tlabelsizebyattribdlg"));
    EXPECT_TRUE(made("TAskNodeSize"));
    // The forms are destroyed before the program state is reset.
    forms.reset();
    resetprogramstate();
}

}  // namespace
}  // namespace gravlin
