/*
 * Tests for the two attribute colouring dialogs, Tattribcolorsdlg2 and TattriblabelcolorsDlg, each
 * run against a graph that nodeswithattribute builds with one attribute value per node. Each test
 * calls FormActivate first, which fills ComboBox1, then picks an index and calls ComboBox1Change,
 * which builds the value list and recolours nodes. Colour picks go through a queuedcolorchooser
 * that scopedcolorchooser installs for the test's scope. The chooser records each starting colour
 * in starts and hands back the queued answers in order.
 */
#include "ui/gv_attribcolors.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "datasets/utgrid.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"
#include "support/qttesting.h"
#include "support/queuedcolorchooser.h"
#include "ui/colorchooser.h"
#include "ui/gv_colorwidgets.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

using testing::nodeswithattribute;

TEST(Tattribcolorsdlg2, ChoosingAnAttributeColoursByFirstAppearance) {
    nodeswithattribute({"b", "a", "b", "c"});
    Tattribcolorsdlg2 dlg;
    // Constructing the dialog sets the global Attribcolorsdlg2 to it; the close test below shows
    // that destroying the dialog sets it back to null.
    EXPECT_EQ(Attribcolorsdlg2, &dlg);
    EXPECT_EQ(dlg.windowTitle(), QString("Color Nodes by Attribute"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    dlg.FormActivate();
    // The combo holds two entries and none is selected, so the placeholder shows until index 1 is
    // picked.
    ASSERT_EQ(dlg.ComboBox1->count(), 2);
    EXPECT_EQ(dlg.ComboBox1->placeholderText(), QString("Select Attribute:"));
    dlg.ComboBox1->setCurrentIndex(1);
    dlg.ComboBox1Change();

    // Cells takes the column, then the row, and column 1 holds the values in order of first
    // appearance: b from node 1, a from node 2, c from node 4. The second b, on node 3, adds no
    // row.
    EXPECT_EQ(dlg.grid->Cells(1, 0), "b");
    EXPECT_EQ(dlg.grid->Cells(1, 1), "a");
    EXPECT_EQ(dlg.grid->Cells(1, 2), "c");
    EXPECT_EQ(dlg.Grid1->model()->rowCount(), 3);
    EXPECT_EQ(dlg.Grid1->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0, 0, 255));
    // Node colours follow from their values: both b nodes are red, a is blue and c is black.
    EXPECT_EQ(graph.node(1)->color, clRed);
    EXPECT_EQ(graph.node(2)->color, clBlue);
    EXPECT_EQ(graph.node(3)->color, clRed);
    EXPECT_EQ(graph.node(4)->color, clBlack);
}

// Clicking the colour column of row 1 opens the chooser from that row's blue; the lime answer
// repaints node 2 and the cell, while node 1, which holds another value, keeps red.
TEST(Tattribcolorsdlg2, AClickOnAColourCellPaintsThatValue) {
    nodeswithattribute({"b", "a", "b", "c"});
    queuedcolorchooser queued;
    scopedcolorchooser guard(&queued);
    queued.answers = {clLime};
    Tattribcolorsdlg2 dlg;
    dlg.FormActivate();
    dlg.ComboBox1->setCurrentIndex(1);
    dlg.ComboBox1Change();
    dlg.show();
    // The grid must be shown and exposed so that visualRect gives real positions for the mouse
    // clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QRect cell = dlg.Grid1->visualRect(dlg.Grid1->model()->index(1, 0));
    QTest::mouseClick(dlg.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(queued.starts, std::vector<TColor>{clBlue});
    EXPECT_EQ(graph.node(2)->color, clLime);
    EXPECT_EQ(graph.node(1)->color, clRed);
    EXPECT_EQ(dlg.Grid1->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0, 255, 0));
    // The value column opens nothing; a row past the values is blank.
    const QRect value = dlg.Grid1->visualRect(dlg.Grid1->model()->index(1, 1));
    QTest::mouseClick(dlg.Grid1->viewport(), Qt::LeftButton, {}, value.center());
    // Row 7 lies past the three values, so like the value-column click it opens no chooser and
    // starts keeps its single entry.
    dlg.Grid1Click(7);
    EXPECT_EQ(queued.starts.size(), 1u);
}

// Only the first activation moves the dialog so that its frame's right edge and top match the main
// form's. After the user moves it, a later activation leaves it where it is.
TEST(Tattribcolorsdlg2, TheFirstActivationPutsItAtTheMainWindowsRightEdge) {
    TMainForm main;
    main.setGeometry(100, 80, 700, 500);
    Tattribcolorsdlg2 dlg(&main);
    dlg.resize(200, 300);
    dlg.FormActivate();
    EXPECT_EQ(dlg.frameGeometry().right(), main.frameGeometry().right());
    EXPECT_EQ(dlg.frameGeometry().top(), main.frameGeometry().top());
    dlg.move(5, 5);
    dlg.FormActivate();
    EXPECT_EQ(dlg.pos(), QPoint(5, 5));
}

// closeform only hides the dialog. Resetting the unique_ptr destroys it, which must clear the
// global pointer.
TEST(Tattribcolorsdlg2, ThePlainCloseRoutineHidesIt) {
    auto dlg = std::make_unique<Tattribcolorsdlg2>();
    dlg->show();
    ASSERT_TRUE(dlg->isVisible());
    dlg->closeform();
    EXPECT_FALSE(dlg->isVisible());
    dlg.reset();
    EXPECT_EQ(Attribcolorsdlg2, nullptr);
}

// Each swatch carries a padded number caption and its label shows the value, so label 1 is "a".
// Apply sets only the font colours, in value order, and leaves each node's symbol at nodecolor.
TEST(TattriblabelcolorsDlg, NumberedSwatchesColourTheLabels) {
    nodeswithattribute({"b", "a", "b", "c"});
    queuedcolorchooser queued;
    scopedcolorchooser guard(&queued);
    TattriblabelcolorsDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Colors"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    dlg.FormActivate();
    dlg.ComboBox1->setCurrentIndex(1);
    dlg.ComboBox1Change();
    ASSERT_EQ(dlg.ScrollBox1->count(), 3);
    const char* captions[] = {"  1  ", "  2  ", "  3  "};
    for (int32_t k = 0; k < 3; ++k) {
        const QList<QLabel*> shown = dlg.ScrollBox1->swatch(k)->findChildren<QLabel*>();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0]->text(), QString(captions[k]));
    }
    EXPECT_EQ(dlg.ScrollBox1->label(1)->text(), QString("a"));
    QTest::mouseClick(dlg.ApplyBtn, Qt::LeftButton);
    EXPECT_EQ(graph.node(1)->font.color, clRed);
    EXPECT_EQ(graph.node(2)->font.color, clBlue);
    EXPECT_EQ(graph.node(3)->font.color, clRed);
    EXPECT_EQ(graph.node(4)->font.color, clBlack);
    EXPECT_EQ(graph.node(1)->color, nodecolor);

    dlg.show();
    queued.answers = {clAqua};
    // A pick on swatch 0 is stored in partitionpalette[1], so swatch k maps to palette entry k +
    // 1, and the swatch shows the new colour.
    QTest::mouseClick(dlg.ScrollBox1->swatch(0), Qt::LeftButton);
    EXPECT_EQ(partitionpalette[1], clAqua);
    EXPECT_EQ(dlg.ScrollBox1->color(0), clAqua);
}

TEST(TattriblabelcolorsDlg, OkAppliesAndCloses) {
    nodeswithattribute({"b", "a"});
    TattriblabelcolorsDlg dlg;
    // whenmodal runs the callback once exec has opened the dialog modally; the OK click inside it
    // ends exec.
    testing::whenmodal([&dlg](QWidget*) {
        // Its activation fills the combo; a busy machine may deliver it after the first tick.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dlg.ComboBox1->setCurrentIndex(1);
        dlg.ComboBox1Change();
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    // OK both accepts and applies, so node 2, valued "a", gets the second colour, blue.
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(graph.node(2)->font.color, clBlue);
}

}  // namespace
}  // namespace gravlin
