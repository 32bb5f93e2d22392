/*
 * Drives the line-colour dialogs through their widgets and checks the colours, widths and activity
 * they leave on the global graph's links. The node-group fixture shows the attribute dialog and
 * waits until it is active, so real clicks and key presses reach it. The relations fixture builds
 * weighted ties and a checked tie selector, which the relation dialogs read when they are
 * activated or applied. Colour pickers are answered from a queue, and the test checks which start
 * colours were offered. The tie-strength tests hand the modal dialog to a callback that clicks OK.
 */
#include "ui/gv_linecolors.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"
#include "support/qttesting.h"
#include "support/queuedcolorchooser.h"
#include "support/scriptedmessages.h"
#include "ui/colorchooser.h"
#include "ui/gv_colorwidgets.h"
#include "ui/gv_mainform.h"
#include "ui/gv_partitioncolorsdlg.h"

namespace gravlin {
namespace {

using testing::nodeswithattribute;

using testing::groupednetwork;

// Fixture for the attribute line-colour dialog over the network that groupednetwork builds; the
// guard keeps the queued chooser installed for the fixture's lifetime.
struct nodegroups : ::testing::Test {
    queuedcolorchooser queued;
    // Declared after queued and before dlg, so the chooser is installed before the dialog exists
    // and removed only after the dialog is destroyed.
    scopedcolorchooser guard{&queued};
    TAttribLineColorDlg dlg;

    void SetUp() override {
        groupednetwork();
        dlg.show();
        dlg.activateWindow();
        // Mouse and key events sent before the window is active could be lost, so every test
        // starts from an active dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    // A click on the box: the check box spans the dialog, wider than its text.
    void clickwithin() {
        QTest::mouseClick(dlg.WithinCheckBox, Qt::LeftButton, {},
                          QPoint(8, dlg.WithinCheckBox->height() / 2));
    }
    // Steps one item at a time with the arrow keys, so choose(2) from index 0 also passes through
    // index 1, as a keyboard user would.
    void choose(int index) {
        dlg.ComboBox1->setFocus();
        while (dlg.ComboBox1->currentIndex() < index) QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
        while (dlg.ComboBox1->currentIndex() > index) QTest::keyClick(dlg.ComboBox1, Qt::Key_Up);
    }
};

TEST_F(nodegroups, WithinBlueBetweenRedWithTheIndex) {
    EXPECT_EQ(dlg.windowTitle(), QString("Line Color by Node Group"));
    ASSERT_EQ(dlg.ComboBox1->count(), 3);
    EXPECT_EQ(dlg.ComboBox1->itemText(0), QString("Select:"));
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 0);
    // Choosing index 2 selects attribute 1 and colours the links at once: the two within-group
    // links blue and the between-group link red.
    choose(2);
    // Consistent with the E-I index (between − within) / all ties: one between and two within
    // gives (1 − 2) / 3 = -0.333.
    EXPECT_EQ(dlg.pEI->text(), QString("E-I Index =  -0.333"));
    EXPECT_EQ(graph.currentattr, 1);
    EXPECT_EQ(graph.link(1)->color, clBlue);
    EXPECT_EQ(graph.link(2)->color, clBlue);
    EXPECT_EQ(graph.link(3)->color, clRed);

    // A first click on the Within box deactivates the within-group links and keeps the between
    // link active; a second click brings them back.
    clickwithin();
    EXPECT_FALSE(graph.link(1)->active);
    EXPECT_FALSE(graph.link(2)->active);
    EXPECT_TRUE(graph.link(3)->active);
    clickwithin();
    EXPECT_TRUE(graph.link(1)->active);
    EXPECT_TRUE(graph.link(2)->active);

    queued.answers = {clGreen};
    // The chooser is opened with the current within colour, blue. The green answer becomes
    // withincolor and the swatch colour, and it recolours only the within links.
    QTest::mouseClick(dlg.pWithinColor, Qt::LeftButton);
    EXPECT_EQ(queued.starts, std::vector<TColor>{clBlue});
    EXPECT_EQ(withincolor, clGreen);
    EXPECT_EQ(dlg.pWithinColor->color(), clGreen);
    EXPECT_EQ(graph.link(1)->color, clGreen);
    EXPECT_EQ(graph.link(2)->color, clGreen);
    EXPECT_EQ(graph.link(3)->color, clRed);

    // Closing the dialog empties the index text.
    dlg.close();
    EXPECT_EQ(dlg.pEI->text(), QString());
}

TEST_F(nodegroups, TheIdChangesNoLinkAndEmptiesTheIndex) {
    // Going to index 2 and back to 1 selects attribute 0. That choice clears the index, and
    // Button1 then leaves a colour set by hand on the link.
    choose(2);
    choose(1);
    EXPECT_EQ(graph.currentattr, 0);
    EXPECT_EQ(dlg.pEI->text(), QString());
    graph.link(1)->color = clLime;
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    EXPECT_EQ(graph.link(1)->color, clLime);
}

// An attribute added after activation is made current by hand; the Between click must keep it
// current, leave link 3 active in the default link colour, and raise no message.
TEST_F(nodegroups, VisibleOnSelectLeavesTheCurrentAttribute) {
    graph.addattribute("h", nullptr);
    dlg.FormActivate();
    graph.currentattr = 2;
    QTest::mouseClick(dlg.BetweenCheckBox, Qt::LeftButton);
    EXPECT_EQ(graph.currentattr, 2);
    EXPECT_TRUE(graph.link(3)->active);
    EXPECT_EQ(graph.link(3)->color, linkcolor);
    EXPECT_TRUE(testing::testmessages().record.empty());
}

TEST(TAttribLineColorDlg, NoAttributesGiveTheErrorBoxOnly) {
    // With the attribute list emptied, apply shows exactly this one message box and sets no index
    // text.
    nodeswithattribute({});
    graph.alist.clear();
    TAttribLineColorDlg dlg;
    dlg.FormActivate();
    dlg.apply();
    EXPECT_EQ(testing::testmessages().boxtexts(),
              std::vector<std::string>{
                  "No attributes available. Use File|Open|Attributes to open an attribute file."});
    EXPECT_EQ(dlg.pEI->text(), QString());
}

// Relations R1 and R2 checked in the main window's tie selector, operator ">" and cutoff 0.
struct relations : ::testing::Test {
    // Activation reads the main window's tieselector, so the form must exist for the whole test.
    TMainForm main;
    void SetUp() override {
        nodeswithattribute({"", "", "", ""});
        graph.rlist.add("R1");
        graph.rlist.add("R2");
        // Weights per link in R1 and R2: link 1 (1→2) is a tie in both, link 2 (1→3) in R1 only,
        // link 3 (1→4) in neither.
        const float weights[][2] = {{1, 1}, {1, 0}, {0, 0}};
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t l = graph.addlink(1, k + 2, 1, weights[k][0]);
            graph.link(l)->safeputweight(2, weights[k][1]);
        }
        main.tieselector.entries = {{"R1", true}, {"R2", true}};
        main.tieselector.opindex = 0;
        main.tieselector.cutofftext = "0";
    }
};

// Activation builds one swatch for Multiplex and one per checked relation, so two checked
// relations give three rows.
TEST_F(relations, SwatchesForMultiplexAndEachCheckedRelation) {
    TLineColorsByRelation dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Line Colors by Relation"));
    EXPECT_TRUE(dlg.ThicknessProportional->isChecked());
    dlg.FormActivate();
    ASSERT_EQ(dlg.ScrollBox1->count(), 3);
    EXPECT_EQ(dlg.ScrollBox1->label(0)->text(), QString("Multiplex"));
    EXPECT_EQ(dlg.ScrollBox1->label(2)->text(), QString("R2"));
    // Operator index 0 in the selector shows up as currentop 1 here.
    EXPECT_EQ(dlg.currentop, 1);
    // With ThicknessProportional checked, each width is the count of relations the link is a tie
    // in: link 1 is 2, link 2 is 1 and link 3 is 0. Links in both relations, and link 3, come out
    // fuchsia; link 2 takes the colour the test expects for R1.
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(graph.link(1)->color, clFuchsia);
    EXPECT_EQ(graph.link(1)->size, 2);
    EXPECT_EQ(graph.link(2)->color, 0xF0CAA6);
    EXPECT_EQ(graph.link(2)->size, 1);
    EXPECT_EQ(graph.link(3)->color, clFuchsia);
    EXPECT_EQ(graph.link(3)->size, 0);

    queuedcolorchooser queued;
    scopedcolorchooser guard(&queued);
    queued.answers = {clNavy};
    // The chooser starts from the Multiplex swatch's colour, fuchsia, and the navy answer replaces
    // it.
    dlg.MultiplexClick();
    EXPECT_EQ(queued.starts, std::vector<TColor>{clFuchsia});
    EXPECT_EQ(dlg.ScrollBox1->color(0), clNavy);

    for (int32_t k = 1; k <= 3; ++k) graph.link(k)->size = 7;
    // ThicknessKeep leaves the widths set by hand (7) untouched on apply.
    dlg.ThicknessKeep->setChecked(true);
    dlg.apply();
    EXPECT_EQ(graph.link(1)->size, 7);
}

TEST_F(relations, MultiplexDyadsOfTheOlderDialogTakeTheSwatchAndWidth) {
    // The older dialog's Multiplex swatch starts black; clicking it takes the queued teal.
    Tcolorlinesbyrelationdlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Color Lines by Relation Type"));
    EXPECT_EQ(dlg.Multiplex->color(), clBlack);
    queuedcolorchooser queued;
    scopedcolorchooser guard(&queued);
    queued.answers = {clTeal};
    dlg.show();
    QTest::mouseClick(dlg.Multiplex, Qt::LeftButton);
    // Apply paints the line and its head of the multiplex link 1 teal and sets its width to 2.
    // Link 2, a tie in R1 only, keeps the default link colour.
    QTest::mouseClick(dlg.ApplyBtn, Qt::LeftButton);
    EXPECT_EQ(graph.link(1)->color, clTeal);
    EXPECT_EQ(graph.link(1)->headcolor, clTeal);
    EXPECT_EQ(graph.link(1)->size, 2);
    EXPECT_EQ(graph.link(2)->color, linkcolor);
    // A width text that is not a number leaves link 1 at the size set by hand.
    dlg.MultiplexSize->setText("x");
    graph.link(1)->size = 5;
    dlg.apply();
    EXPECT_EQ(graph.link(1)->size, 5);
}

TEST(Trelationtiecolordlg, TheChosenRelationColoursTheLinksByStrength) {
    nodeswithattribute({"", "", ""});
    graph.rlist.add("R1");
    graph.rlist.add("R2");
    // Both links carry their weight in relation 2 (2.5 and 20), and currentrel 2 makes index 2 the
    // preselected item.
    graph.addlink(1, 2, 2, 2.5F);
    graph.addlink(1, 3, 2, 20);
    graph.currentrel = 2;
    Trelationtiecolordlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Line color based on tie strength"));
    // The callback gets the window shown modally and clicks OK once it has checked the dialog's
    // list.
    testing::whenmodal([&dlg](QWidget* window) {
        ASSERT_EQ(window, &dlg);
        ASSERT_EQ(dlg.ComboBox1->count(), 3);
        EXPECT_EQ(dlg.ComboBox1->itemText(0), QString("<None>"));
        EXPECT_EQ(dlg.ComboBox1->currentIndex(), 2);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    showrelationtiecolors(dlg);
    // The weaker tie (2.5) comes out blue and the stronger (20) red.
    EXPECT_EQ(graph.link(1)->color, clBlue);
    EXPECT_EQ(graph.link(2)->color, clRed);

    testing::whenmodal([&dlg](QWidget*) {
        // Choosing <None> returns the links to the default link colour.
        dlg.ComboBox1->setCurrentIndex(0);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    showrelationtiecolors(dlg);
    EXPECT_EQ(graph.link(1)->color, linkcolor);
}

TEST(Trelationtiecolordlg, ColorsShowsThePartitionColoursBeside) {
    Tpartitioncolorsdlg partition;
    Trelationtiecolordlg dlg;
    dlg.show();
    // The Colors button shows the partition colours dialog created here, and leaves it non-modal
    // beside the tie dialog.
    QTest::mouseClick(dlg.ColorsBtn, Qt::LeftButton);
    EXPECT_TRUE(partition.isVisible());
    EXPECT_FALSE(partition.isModal());
}

}  // namespace
}  // namespace gravlin
