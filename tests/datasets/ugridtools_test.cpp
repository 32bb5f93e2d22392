/*
 * Tests the grid helpers on tgridmodel: the yes/no confirmation, inserting and deleting rows and
 * columns, clipboard copy and paste, spreadsheet export and conversion to a tsmat. Grid cells are
 * addressed as (column, row) from 0, while tsmat cells are (row, column) from 1. Box answers and
 * clipboard text go through the scripted test messages.
 */
#include "datasets/ugridtools.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lib/umessages.h"
#include "lib/utsmat.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using gravlin::testing::testmessages;

// Cell (c, r) holds its column letter and row digit, e.g. (1,2) is "b2".
tgridmodel& grid3x3(tgridmodel& g) {
    g.setRowCount(3);
    g.setColCount(3);
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t r = 0; r < 3; ++r) {
            g.setCells(c, r, std::string(1, static_cast<char>('a' + c)) + std::to_string(r));
        }
    }
    return g;
}

TEST(GridToolsConfirm, AsksWithNoAsTheDefault) {
    EXPECT_FALSE(areyousure("Delete all nodes"));
    ASSERT_EQ(testmessages().record.size(), 1u);
    EXPECT_EQ(testmessages().record[0].text, "Delete all nodes: Are you sure?");
    EXPECT_EQ(testmessages().record[0].buttons, boxbuttons::yesno);
    // A queued yes makes the next prompt return true; with no answer queued, the default no
    // applies.
    testmessages().boxanswers.push_back(boxresult::yes);
    EXPECT_TRUE(areyousure("Go"));
    EXPECT_EQ(defaultbutton(boxbuttons::yesno), boxresult::no);
}

TEST(GridToolsInsert, ColumnsAndRowsMoveAndTheNewOneIsEmpty) {
    tgridmodel g;
    grid3x3(g);
    // Inserting at 1 shifts b and c right and leaves column 1 empty.
    gridinsertcolumn(g, 1);
    ASSERT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.Cells(0, 0) + "|" + g.Cells(1, 0) + "|" + g.Cells(2, 0) + "|" + g.Cells(3, 2),
              "a0||b0|c2");
    gridinsertrow(g, 0);
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(0, 0) + "|" + g.Cells(0, 1) + "|" + g.Cells(3, 3), "|a0|c2");
    // Index 4 is one past the last column, so the new column is appended.
    gridinsertcolumn(g, 4);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.Cells(3, 1), "c0");
    // No update is left open after the inserts.
    EXPECT_EQ(g.updatecount(), 0);
}

TEST(GridToolsDelete, NamedOrCurrentColumn) {
    tgridmodel g;
    grid3x3(g);
    griddeletecolumn(g, 0);
    EXPECT_EQ(g.Cells(0, 0), "b0");
    g.Col = 1;
    // -1 deletes the current column, Col.
    griddeletecolumn(g, -1);
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.Cells(0, 2), "b2");
}

TEST(GridToolsClipboard, CopyThenPasteElsewhereRoundTrips) {
    tgridmodel g;
    grid3x3(g);
    // Selects columns 1 to 2 and rows 0 to 1. The copy joins cells with tabs and rows with \r.
    g.Selection = tgridrect{1, 0, 2, 1};
    gridcopyselection(g);
    EXPECT_EQ(getclipboardtext(), "b0\tc0\rb1\tc1");
    tgridmodel h;
    h.setRowCount(1);
    h.setColCount(1);
    h.Row = 0;
    h.Col = 0;
    // Pasting two rows of two at (0,0) grows the 1x1 grid to 2x2.
    gridpastefromclipboard(h);
    EXPECT_EQ(h.RowCount(), 2);
    EXPECT_EQ(h.ColCount(), 2);
    EXPECT_EQ(h.Cells(1, 1), "c1");
}

TEST(GridToolsClipboard, PasteKeepsEmptyFieldsAndNeverShrinks) {
    tgridmodel g;
    g.setRowCount(5);
    g.setColCount(5);
    g.Row = 1;
    g.Col = 2;
    // The leading tab keeps an empty field at column 2, so x lands in column 3.
    gridpastetext(g, "\tx\t");
    EXPECT_EQ(g.Cells(2, 1), "");
    EXPECT_EQ(g.Cells(3, 1), "x");
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.ColCount(), 5);
    gridpastetext(g, "");
    EXPECT_EQ(g.RowCount(), 5);
}

TEST(GridToolsExport, SpreadsheetIsUnreachable) {
    tgridmodel g;
    try {
        gridtoexcel(g, "out.xls");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unable to start Excel.Application.");
    }
}

TEST(GridToolsMatrix, CellsWithoutAMissingTestReadAsNumbersOrZero) {
    tgridmodel g;
    g.setRowCount(2);
    g.setColCount(3);
    // With no missing test, "?" reads as 0. Grid (1,1) maps to m(1,1) and grid (2,1) to m(1,2).
    g.setCells(1, 1, "?");
    g.setCells(2, 1, "4");
    tsmat m;
    ASSERT_TRUE(gridtotsmat(g, m, nullptr));
    EXPECT_EQ(m.fget(1, 1), 0.0f);
    EXPECT_EQ(m.fget(1, 2), 4.0f);
}

}  // namespace
}  // namespace gravlin
