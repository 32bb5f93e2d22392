/*
 * Exercises the line-style dialogs through the four-relation fixture and small built networks. The
 * fixture checks R1, R2 and R4 in the main window's tie selector. TLineStyleByRelation reads those
 * checks into its grid and places a combo box in place over a clicked style cell. The chosen
 * styles are then applied to single-relation links, while links in several relations take the
 * Multiplex style. The other tests cover the default style dialog, the style editor's lists, and
 * the tie-strength dialog, whose controls follow the listed values rather than the node count.
 */
#include "ui/gv_linestyles.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <string>
#include <vector>

#include "datasets/utgrid.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

using testing::nodeswithattribute;

// Relations R1..R4 with R1, R2 and R4 checked in the main window's tie selector (">" 0); a link
// that is a tie in R2 only and one in R1 and R4.
struct fourrelations : ::testing::Test {
    // The relation dialogs read main.tieselector, so the form outlives each test body.
    TMainForm main;
    void SetUp() override {
        nodeswithattribute({"", "", ""});
        for (const char* r : {"R1", "R2", "R3", "R4"}) graph.rlist.add(r);
        // Link 1 (1→2) is a tie in R2 only. Link 2 (1→3) is a tie in R1 and R4, which makes it
        // multiplex.
        addlink(2, {0, 1, 0, 0});
        addlink(3, {1, 0, 0, 1});
        main.tieselector.entries = {{"R1", true}, {"R2", true}, {"R3", false}, {"R4", true}};
        main.tieselector.opindex = 0;
        main.tieselector.cutofftext = "0";
    }
    // w holds one weight per relation, in order: w[0] goes in with the link, and w[1..3] go into
    // relations 2..4.
    static void addlink(int32_t to, const std::vector<float>& w) {
        const int32_t k = graph.addlink(1, to, 1, w[0]);
        for (int32_t r = 2; r <= 4; ++r) graph.link(k)->safeputweight(r, w[size_t(r - 1)]);
    }
};

TEST_F(fourrelations, ChoosingAStyleInPlaceRestylesTheLinks) {
    TLineStyleByRelation dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Set Line Styles Based on Relations"));
    EXPECT_EQ(dlg.Multiplex->currentText(), QString("Solid"));
    dlg.resize(320, 400);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Cells take (column, row): row 0 holds the headings, and rows 1..4 hold R1..R4 with their
    // starting styles. R3, unchecked in the selector, gets an empty style.
    EXPECT_EQ(dlg.grid->Cells(0, 0), "Style");
    EXPECT_EQ(dlg.grid->Cells(1, 0), "Relation");
    EXPECT_EQ(dlg.grid->Cells(1, 2), "R2");
    EXPECT_EQ(dlg.grid->Cells(0, 1), "Dash");
    EXPECT_EQ(dlg.grid->Cells(0, 2), "Dot");
    EXPECT_EQ(dlg.grid->Cells(0, 3), "");
    EXPECT_EQ(dlg.grid->Cells(0, 4), "Dashdot");
    EXPECT_FALSE(dlg.ComboBox1->isVisible());

    // The name column opens nothing.
    const QRect name = dlg.Grid1->visualRect(dlg.Grid1->model()->index(2, 1));
    QTest::mouseClick(dlg.Grid1->viewport(), Qt::LeftButton, {}, name.center());
    EXPECT_FALSE(dlg.ComboBox1->isVisible());

    // The cell text is written in capitals, yet the combo box opens on "Dash", so matching the
    // text to an item ignores case.
    dlg.grid->setCells(0, 2, "DASH");
    const QRect cell = dlg.Grid1->visualRect(dlg.Grid1->model()->index(2, 0));
    QTest::mouseClick(dlg.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(dlg.ComboBox1->isVisible());
    const QRect covered(dlg.Grid1->viewport()->mapTo(&dlg, cell.topLeft()), cell.size());
    // The combo box covers the clicked cell, mapped into dialog coordinates, with a 1-pixel inset
    // on every side.
    EXPECT_EQ(dlg.ComboBox1->geometry(), covered.adjusted(1, 1, -1, -1));
    EXPECT_EQ(dlg.ComboBox1->currentText(), QString("Dash"));

    dlg.ComboBox1->showPopup();
    QAbstractItemView* list = dlg.ComboBox1->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    // Picking the third item writes "Dot" into the cell, hides the combo box and restyles at once.
    // Link 1, in R2 only, becomes dotted, and the multiplex link 2 keeps the Solid Multiplex
    // style.
    EXPECT_EQ(dlg.grid->Cells(0, 2), "Dot");
    EXPECT_FALSE(dlg.ComboBox1->isVisible());
    EXPECT_EQ(graph.link(1)->style, psDot);
    EXPECT_EQ(graph.link(2)->style, psSolid);
}

TEST_F(fourrelations, TheMultiplexStyleAndTheSelection) {
    TLineStyleByRelation dlg;
    dlg.FormActivate();
    graph.node(1)->setselected(true);
    // Multiplex item 5 is Clear: apply gives it to the multiplex link 2, gives R2's Dot to link 1
    // and clears the node selection.
    dlg.Multiplex->setCurrentIndex(5);
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(graph.link(2)->style, psClear);
    EXPECT_EQ(graph.link(1)->style, psDot);
    EXPECT_FALSE(graph.node(1)->getselected());
}

TEST(TLineStyleGeneral, ShowsAndSetsTheDefaultStyle) {
    nodeswithattribute({"", "", ""});
    graph.addlink(1, 2, 0, 0);
    graph.addlink(2, 3, 0, 0);
    // Only active links are restyled, so the inactive link 2 keeps its solid style.
    graph.link(2)->active = false;
    TLineStyleGeneral dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Line Style"));
    EXPECT_EQ(dlg.LineStyle->placeholderText(), QString("Select line style ..."));
    linkstyle = psDash;
    dlg.FormActivate();
    // linkstyle psDash shows as item 1, and choosing item 2 makes linkstyle psDot.
    EXPECT_EQ(dlg.LineStyle->currentIndex(), 1);
    dlg.LineStyle->setCurrentIndex(2);
    dlg.LineStyleChange();
    EXPECT_EQ(linkstyle, psDot);
    EXPECT_EQ(graph.link(1)->style, psDot);
    EXPECT_EQ(graph.link(2)->style, psSolid);
    // A style with no item in the list leaves the combo box with no current item (-1).
    linkstyle = psAlternate;
    dlg.FormActivate();
    EXPECT_EQ(dlg.LineStyle->currentIndex(), -1);
}

TEST(TLinkStyleEditor, ListsTheStylesAndTheAttributes) {
    nodeswithattribute({"x"});
    TLinkStyleEditor dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Line Style for Links"));
    EXPECT_EQ(dlg.StyleBox->count(), 9);
    dlg.FormActivate();
    EXPECT_EQ(dlg.AttributeBox->count(), 2);
    EXPECT_EQ(dlg.AttributeBox->placeholderText(), QString("Select a Node Attribute"));
}

TEST(TLineStyleByTieStrength, ControlsForTheValuesListedNotForEveryNode) {
    // 2000 nodes that all share one value check that the dialog builds controls only for the
    // values listed (one here), not one per node.
    std::vector<std::string> texts(2000, "v");
    nodeswithattribute(texts);
    TLineStyleByTieStrength dlg;
    dlg.FormActivate();
    EXPECT_EQ(dlg.SelectAttributeBox->count(), 2);
    EXPECT_EQ(dlg.groups.lablist, std::vector<std::string>{"-1"});
    EXPECT_EQ(dlg.box.size(), 1u);
    EXPECT_EQ(dlg.boxlab.size(), 1u);
    EXPECT_FALSE(dlg.box[0]->isVisibleTo(&dlg));
    // Unchanged names keep the controls.
    QComboBox* first = dlg.box[0];
    // A second activation with unchanged names must reuse the same combo box rather than rebuild
    // it.
    dlg.FormActivate();
    EXPECT_EQ(dlg.box[0], first);
    dlg.apply();
}

}  // namespace
}  // namespace gravlin
