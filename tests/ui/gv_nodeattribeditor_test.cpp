/*
 * Tests the grid-based node attribute editor, a main window, by clicking its menu bar and grid
 * cells the way a user would. Typed values stay in the grid until File > Update writes them to the
 * global graph and reports one data change. Re-activation reloads the grid from the graph and
 * drops unsaved typing. Whether a cell is editable depends on the EditVarNames toggle. Each grid
 * test starts from the network built by keyedattributenetwork, after the tooldialogtest setup. The
 * last test contrasts this with TSimpleSheet, whose fixed cells stay editable.
 */
#include "ui/gv_nodeattribeditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"
#include "support/gridviewclicks.h"
#include "support/toolwindowclicks.h"
#include "ui/tsimplesheet.h"

namespace gravlin {
namespace {

using testing::clickcell;
using testing::gridcell;
using testing::keyedattributenetwork;
using testing::showntext;
using testing::tooldialogtest;
using testing::typeincell;

// Matches an entry's text exactly. If nothing matches, it records a non-fatal failure and returns
// null, so each caller asserts on the result before using it.
QAction* actionnamed(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions) {
        if (a->text() == text) return a;
    }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
    return nullptr;
}

// Chooses menu entry path[0] > path[1] > ... with mouse clicks, as a user does.
void choose(QMainWindow& window, const QStringList& path) {
    // Clicks the centre of the top-level entry on the menu bar. Then, for each deeper level, it
    // waits until that entry's submenu is visible before clicking the next entry inside it. An
    // ASSERT in this void helper only returns from the helper, not from the test.
    QMenuBar* bar = window.menuBar();
    QAction* entry = actionnamed(bar->actions(), path[0]);
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
    for (qsizetype i = 1; i < path.size(); ++i) {
        QMenu* menu = entry->menu();
        ASSERT_NE(menu, nullptr);
        // A popup opens through the event loop, so QTRY_VERIFY keeps polling until the menu is
        // visible or the timeout runs out.
        QTRY_VERIFY(menu->isVisible());
        entry = actionnamed(menu->actions(), path[i]);
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }
}

class AttribEditorsUiGrid : public tooldialogtest {
protected:
    void SetUp() override {
        tooldialogtest::SetUp();
        // The shared network is built only after the base fixture's own setup has run.
        keyedattributenetwork();
    }
};

// The editor opens showing every attribute of a network with four of them, not the first three
// behind a scroll bar.
TEST_F(AttribEditorsUiGrid, OpensShowingEveryColumn) {
    // A fourth attribute is added before the editor exists, so the grid has at least five columns.
    // The short wait after exposure lets the layout settle before the header length is compared
    // with the viewport width. The comparison checks that no horizontal scrolling is needed.
    graph.addattribute("group", nullptr);
    TNodeAttribEditor editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QTest::qWait(20);
    ASSERT_GE(editor.Grid1->model()->columnCount(), 5);
    EXPECT_LE(editor.Grid1->horizontalHeader()->length(), editor.Grid1->viewport()->width());
}

// The value typed into the current cell moves one row down when a row is inserted above it. File >
// Update then writes the grid back with the attribute list unchanged and reports exactly one data
// change to the host.
TEST_F(AttribEditorsUiGrid, TypedCellInsertedRowsAboveAndUpdate) {
    TNodeAttribEditor editor;
    activatefromother(editor);
    ASSERT_EQ(showntext(*editor.Grid1, 1, 3), "b");
    clickcell(*editor.Grid1, 2, 3);
    typeincell(*editor.Grid1, "41");
    choose(editor, {"Edit", "Insert", "Rows above"});
    EXPECT_EQ(showntext(*editor.Grid1, 2, 3), "");
    EXPECT_EQ(showntext(*editor.Grid1, 2, 4), "41");
    choose(editor, {"File", "Update"});
    EXPECT_EQ(graph.alist.commatext(), "ID,age,sex");
    EXPECT_EQ(graph.getattributestring(2, 1), "41");
    EXPECT_EQ(graph.getattributestring(3, 1), "25");
    EXPECT_EQ(host.datachanges(), 1);
}

// Cancel && Exit leaves the window open and the graph untouched, with no data change reported.
// Update && Exit writes the typed "w", hides the window and reports one change. In menu texts,
// "&&" stands for a literal ampersand.
TEST_F(AttribEditorsUiGrid, CancelAndExitDoesNothingAndUpdateAndExitWritesAndCloses) {
    TNodeAttribEditor editor;
    activatefromother(editor);
    clickcell(*editor.Grid1, 3, 2);
    typeincell(*editor.Grid1, "w");
    choose(editor, {"File", "Cancel && Exit"});
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(graph.getattributestring(1, 2), "m");
    EXPECT_EQ(host.datachanges(), 0);
    choose(editor, {"File", "Update && Exit"});
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(graph.getattributestring(1, 2), "w");
    EXPECT_EQ(host.datachanges(), 1);
}

// The edit typed into the grid is not written before the second activation. The grid then reloads
// from the graph: the typed 77 is lost, and the value set directly on the graph appears.
TEST_F(AttribEditorsUiGrid, ActivationFromTheMainWindowReloadsTheGrid) {
    TNodeAttribEditor editor;
    activatefromother(editor);
    clickcell(*editor.Grid1, 2, 2);
    typeincell(*editor.Grid1, "77");
    graph.setattributestring(3, 2, "x");
    activatefromother(editor);
    EXPECT_EQ(showntext(*editor.Grid1, 2, 2), "30");
    EXPECT_EQ(showntext(*editor.Grid1, 3, 4), "x");
}

// The header row and column cells carry no flags at all. Clicking EditVarNames turns the cell at
// (2,1) from editable into fixed while (2,2) stays editable. A click on a cell without flags does
// not move the current index.
TEST_F(AttribEditorsUiGrid, TheNamesRowIsFixedOnlyWhileNamesMayNotBeEdited) {
    TNodeAttribEditor editor;
    activatefromother(editor);
    const QAbstractItemModel& model = *editor.Grid1->model();
    EXPECT_EQ(model.flags(gridcell(*editor.Grid1, 0, 2)), Qt::NoItemFlags);
    EXPECT_EQ(model.flags(gridcell(*editor.Grid1, 1, 0)), Qt::NoItemFlags);
    EXPECT_TRUE(model.flags(gridcell(*editor.Grid1, 2, 1)) & Qt::ItemIsEditable);
    QTest::mouseClick(editor.EditVarNames, Qt::LeftButton);
    EXPECT_EQ(model.flags(gridcell(*editor.Grid1, 2, 1)), Qt::NoItemFlags);
    EXPECT_TRUE(model.flags(gridcell(*editor.Grid1, 2, 2)) & Qt::ItemIsEditable);
    // A click on a fixed cell leaves the current cell where it was.
    clickcell(*editor.Grid1, 2, 3);
    clickcell(*editor.Grid1, 2, 1);
    EXPECT_EQ(editor.Grid1->currentIndex(), gridcell(*editor.Grid1, 2, 3));
}

// With editing enabled, the simple sheet still reports its corner cell as editable and gives it no
// background colour, unlike the editor's fixed cells.
TEST(AttribEditorsUiGridView, TheSimpleSheetStillEditsItsFixedCells) {
    TSimpleSheet sheet;
    sheet.grid().Options.editing = true;
    sheet.copystringgrid(sheet.grid());
    const QAbstractItemModel& model = *sheet.StringGrid1->model();
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
}

}  // namespace
}  // namespace gravlin
