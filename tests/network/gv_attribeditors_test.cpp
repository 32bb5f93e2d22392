/*
 * Tests two attribute editors over the three-node network that keyedattributenetwork builds, with
 * the names ID, age and sex and no age for node b. The grid editor keeps a blank margin in row 0
 * and column 0, the names in row 1 and one node per later row, and writes back only through
 * copytograph. The sheet editor keeps the names in row 0 and the keys in column 0. Each fixture
 * points the drawing globals at a recording picture and installs a recording host, so redraws and
 * host calls can be checked; tests drive the editors through their click and form handlers, and
 * the olderbuild flag decides whether sheet edits reach the network at once.
 */
#include "network/gv_attribeditors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datasets/tgridmodel.h"
#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/attributenetwork.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using gravlin::testing::keyedattributenetwork;
using gravlin::testing::recordinghost;
using gravlin::testing::testmessages;

// The attribute names, then each node's texts for every name: "ID,age,sex/a,30,m/...".
std::string attributetable() {
    // Reads the global graph: the names first, then for each node 1..np a slash and its texts, all
    // comma-joined. A text a node lacks shows as nothing between two commas, as in the "b,,f" the
    // unbound-editor test expects.
    std::string out;
    for (int32_t a = 0; a < graph.alist.count(); ++a) out += (a > 0 ? "," : "") + graph.alist[a];
    for (int32_t n = 1; n <= graph.np; ++n) {
        out += "/";
        for (int32_t a = 0; a < graph.alist.count(); ++a) {
            out += (a > 0 ? "," : "") + graph.getattributestring(n, a);
        }
    }
    return out;
}

// The cells of row r, columns 0..ColCount-1, joined by "|".
std::string rowof(const tgridmodel& grid, int32_t r) {
    std::string out;
    // Column 0 is included, so in the grid editor every row starts with the margin's empty cell,
    // and a row of four empty cells reads "|||".
    for (int32_t c = 0; c < grid.ColCount(); ++c) out += (c > 0 ? "|" : "") + grid.Cells(c, r);
    return out;
}

void selectcells(tgridmodel& grid, int32_t col, int32_t row, int32_t right, int32_t bottom) {
    // The current cell is the selection's top-left corner; the insert handlers read the selection,
    // so both are set together.
    grid.Col = col;
    grid.Row = row;
    grid.Selection = tgridrect{col, row, right, bottom};
}

class AttribEditors : public ::testing::Test {
protected:
    void SetUp() override {
        // The drawing globals point at the 400 by 300 recording picture, so any redraw the editors
        // cause is kept in picture's recorder for the tests to read.
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
        keyedattributenetwork();
    }
    // Resets the global state the tests change, the network in graph among it, so one test's
    // network does not reach the next.
    void TearDown() override { resetprogramstate(); }

    trecordpicture picture{400, 300};
    recordinghost host;
    // Members are built in declaration order, so host exists before tscopedhost installs it and is
    // still alive when the fixture is torn down.
    tscopedhost hosted{host};
};

// ---- The grid editor ----------------------------------------------------------------------------

class AttribEditorsGrid : public AttribEditors {
protected:
    void SetUp() override {
        AttribEditors::SetUp();
        // FormActivate loads the grid from graph, so every grid test starts from the loaded
        // network.
        editor.FormActivate();
    }
    tnodeattribeditorcore editor;
};

TEST_F(AttribEditorsGrid, LoadsNamesUnderTheMarginAndOneNodePerRow) {
    const tgridmodel& g = editor.Grid1;
    // Five rows are the margin, the names and three nodes; four columns are the margin and three
    // attributes. The names row shows "Id" where the network's name is "ID".
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(rowof(g, 0), "|||");
    EXPECT_EQ(rowof(g, 1), "|Id|age|sex");
    EXPECT_EQ(rowof(g, 2), "|a|30|m");
    EXPECT_EQ(rowof(g, 3), "|b||f");
    EXPECT_EQ(rowof(g, 4), "|c|25|f");
    EXPECT_EQ(g.FixedRows, 1);
    EXPECT_EQ(g.FixedCols, 1);
    // With EditVarNames off, setfixedrows also fixes the names row, so FixedRows becomes 2.
    editor.EditVarNames = false;
    editor.setfixedrows();
    EXPECT_EQ(g.FixedRows, 2);
}

TEST_F(AttribEditorsGrid, ActivationDropsEditsNotWritten) {
    // Neither change is written with copytograph, so the second FormActivate reloads from graph
    // and both are lost.
    editor.Grid1.setCells(2, 2, "99");
    editor.Grid1.setRowCount(9);
    editor.FormActivate();
    EXPECT_EQ(editor.Grid1.RowCount(), 5);
    EXPECT_EQ(editor.Grid1.Cells(2, 2), "30");
}

// One write-back case: name labels the SCOPED_TRACE, edit changes the loaded grid, and table is
// what attributetable must read afterwards.
struct updatecase {
    const char* name;
    std::function<void(tgridmodel&)> edit;
    const char* table;
};

TEST_F(AttribEditorsGrid, UpdateWritesTheGridBack) {
    // Cells are addressed as (column, row), so (2,1) is the age header, (3,4) is c's sex and (1,3)
    // is b's ID. An empty cell that is written becomes "?", while a row whose ID matches no node
    // leaves that node alone, so b's age stays empty in that case.
    const std::vector<updatecase> cases = {
        {"untouched: an empty cell becomes ?", [](tgridmodel&) {},
         "ID,age,sex/a,30,m/b,?,f/c,25,f"},
        {"renamed header: old attribute dropped, new one appended",
         [](tgridmodel& g) { g.setCells(2, 1, "years"); }, "ID,sex,years/a,m,30/b,f,?/c,f,25"},
        {"cleared cell", [](tgridmodel& g) { g.setCells(3, 4, ""); },
         "ID,age,sex/a,30,m/b,?,f/c,25,?"},
        {"unknown ID: row skipped", [](tgridmodel& g) { g.setCells(1, 3, "zz"); },
         "ID,age,sex/a,30,m/b,,f/c,25,f"},
        {"ID column moved: rows go by the column headed ID",
         [](tgridmodel& g) {
             // Column 1 loses its ID header and column 3 takes it with the keys c, b, a, so row 2
             // now writes age 30 to c and row 4 writes 25 to a; sex disappears because its header
             // is now ID.
             g.setCells(1, 1, "x");
             g.setCells(3, 1, "ID");
             g.setCells(3, 2, "c");
             g.setCells(3, 3, "b");
             g.setCells(3, 4, "a");
         },
         "ID,age,x/a,25,/b,?,/c,30,"},
        {"ID header in another case", [](tgridmodel& g) { g.setCells(1, 1, "iD"); },
         "ID,age,sex/a,30,m/b,?,f/c,25,f"},
    };
    // Each case starts from a fresh network and a cleared host, so the counts checked below belong
    // to that case's single copytograph.
    for (const updatecase& c : cases) {
        SCOPED_TRACE(c.name);
        resetprogramstate();
        keyedattributenetwork();
        host.clear();
        editor.FormActivate();
        c.edit(editor.Grid1);
        const int32_t version = networkversion;
        editor.copytograph();
        EXPECT_EQ(attributetable(), c.table);
        // One copytograph raises networkversion by exactly one and reports exactly one data change
        // to the host, however many cells changed.
        EXPECT_EQ(networkversion, version + 1);
        EXPECT_EQ(host.datachanges(), 1);
    }
}

TEST_F(AttribEditorsGrid, ColumnsToTheLeftOfTheIdColumnKeepOneFixedColumn) {
    // The selection spans columns 1 and 2, so two columns go in left of Id: ColCount grows from 4
    // to 6 and Id moves to column 3. FixedCols stays 1, so the new columns stay editable.
    selectcells(editor.Grid1, 1, 2, 2, 2);
    editor.Columnstotheleft1Click();
    EXPECT_EQ(editor.Grid1.ColCount(), 6);
    EXPECT_EQ(editor.Grid1.Cells(3, 1), "Id");
    EXPECT_EQ(editor.Grid1.Cells(3, 2), "a");
    EXPECT_EQ(editor.Grid1.FixedCols, 1);
}

TEST_F(AttribEditorsGrid, InsertsGoBeforeOrAfterTheCurrentCell) {
    // A left insert at column 2 pushes age to column 3; a right insert at column 3 then lands
    // between age and sex.
    selectcells(editor.Grid1, 2, 2, 2, 2);
    editor.Columnstotheleft1Click();
    EXPECT_EQ(rowof(editor.Grid1, 1), "|Id||age|sex");
    selectcells(editor.Grid1, 3, 2, 3, 2);
    editor.Columnstotheright1Click();
    EXPECT_EQ(rowof(editor.Grid1, 1), "|Id||age||sex");

    // Rows above row 3 put an empty row there and push b to row 4; rows below row 2 then put one
    // at row 3, so RowCount goes from 5 to 7.
    selectcells(editor.Grid1, 1, 3, 1, 3);
    editor.Rowsabove1Click();
    EXPECT_EQ(editor.Grid1.Cells(1, 3), "");
    EXPECT_EQ(editor.Grid1.Cells(1, 4), "b");
    selectcells(editor.Grid1, 1, 2, 1, 2);
    editor.Rowsbelow1Click();
    EXPECT_EQ(editor.Grid1.Cells(1, 2), "a");
    EXPECT_EQ(editor.Grid1.Cells(1, 3), "");
    EXPECT_EQ(editor.Grid1.RowCount(), 7);
    // The last row and column grow the grid.
    selectcells(editor.Grid1, 5, 6, 5, 6);
    // Row 6 and column 5 are the last ones, so each insert appends: 7 rows become 8 and 6 columns
    // become 7.
    editor.Rowsbelow1Click();
    editor.Columnstotheright1Click();
    EXPECT_EQ(editor.Grid1.RowCount(), 8);
    EXPECT_EQ(editor.Grid1.ColCount(), 7);
    EXPECT_EQ(editor.Grid1.Cells(1, 6), "c");
}

TEST_F(AttribEditorsGrid, RowsAboveTheNamesGoBelowThemSoUpdateKeepsEveryAttribute) {
    // The selection covers rows 1 and 2, so two rows go in. They land below the names row, not
    // above it, so the names stay in row 1 and a moves to row 4, and copytograph still finds every
    // header and leaves the network's texts as they were.
    selectcells(editor.Grid1, 2, 1, 2, 2);
    editor.Rowsabove1Click();
    EXPECT_EQ(editor.Grid1.RowCount(), 7);
    EXPECT_EQ(rowof(editor.Grid1, 1), "|Id|age|sex");
    EXPECT_EQ(rowof(editor.Grid1, 4), "|a|30|m");
    editor.copytograph();
    EXPECT_EQ(attributetable(), "ID,age,sex/a,30,m/b,?,f/c,25,f");
}

TEST_F(AttribEditorsGrid, WithoutAnIdColumnEachRowKeepsItsOwnNodeAfterAnInsert) {
    tgridmodel& g = editor.Grid1;
    // Renaming the Id header leaves no column headed ID, so rows map to nodes by position, and x
    // becomes a new attribute with empty values.
    g.setCells(1, 1, "x");
    selectcells(g, 2, 3, 2, 3);
    editor.Rowsabove1Click();  // rows: 2 a, 3 new, 4 b, 5 c
    g.setCells(2, 3, "99");
    g.setCells(2, 4, "41");
    g.setCells(3, 5, "g");
    // rownode gives 0 for the inserted row, so its "99" is dropped; row 4 still maps to node 2, so
    // b gets age 41 and c gets sex g.
    EXPECT_EQ(editor.rownode(3), 0);
    EXPECT_EQ(editor.rownode(4), 2);
    editor.copytograph();
    EXPECT_EQ(attributetable(), "ID,age,sex,x/a,30,m,/b,41,f,/c,25,g,");
}

// The update looks each row's ID up once through the key index; the literal form looks every
// cell up with findid. Both must write the same texts to the same nodes, also where keys repeat
// or differ only in case or blanks.
TEST_F(AttribEditorsGrid, RowsFoundThroughTheKeyIndexMatchTheCellByCellSearch) {
    // Six nodes whose keys repeat ("k" twice) or differ only in case or blanks, plus one empty
    // key; each holds its key as ID and "-" as v.
    resetprogramstate();
    graph.alist.add("ID");
    graph.alist.add("v");
    const std::vector<std::string> keys = {"k", "K", " k ", "k", "m", ""};
    for (const std::string& k : keys) {
        tnode* p = graph.node(graph.addnode(10, 10, ""));
        p->key = k;
        p->attribs = {k, "-"};
    }
    editor.FormActivate();
    tgridmodel& g = editor.Grid1;
    // The grid IDs mix exact, case-changed, padded and unknown ("x") keys; rows with i % 3 == 1,
    // here i = 1 and 4, get an empty v.
    const std::vector<std::string> ids = {"k", "K ", "m", "x", "K", " m", "k"};
    g.setRowCount(int32_t(ids.size()) + 2);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        g.setCells(1, int32_t(i) + 2, ids[i]);
        g.setCells(2, int32_t(i) + 2, i % 3 == 1 ? "" : "r" + std::to_string(i));
    }
    std::map<int32_t, std::string> expected;
    for (int32_t n = 1; n <= graph.np; ++n) expected[n] = graph.getattributestring(n, 1);
    // Later rows overwrite earlier ones for the same node that findid finds, and an empty cell
    // becomes "?", giving the texts copytograph must write; nodes no row finds keep "-".
    for (int32_t f = 2; f < g.RowCount(); ++f) {
        const int32_t h = graph.findid(g.Cells(1, f), false);
        if (h >= 1) expected[h] = g.Cells(2, f).empty() ? "?" : g.Cells(2, f);
    }
    editor.copytograph();
    for (int32_t n = 1; n <= graph.np; ++n) {
        EXPECT_EQ(graph.getattributestring(n, 1), expected[n]) << "node " << n;
    }
}

// ---- The spreadsheet editor ---------------------------------------------------------------------

class AttribEditorsSheet : public AttribEditors {
protected:
    void SetUp() override {
        AttribEditors::SetUp();
        // setgraph binds the editor to graph; an editor never bound, as in the last test, leaves
        // the network alone.
        editor.setgraph(graph);
        editor.FormActivate();
    }
    tnodeattributeeditorcore editor;
};

TEST_F(AttribEditorsSheet, LoadsNamesInRowZeroAndGrowsShortAttributeArrays) {
    // Node 2 is cut to one attribute before the reload; loading grows the array (to four entries
    // here) and shows the missing texts as empty without marking the editor changed.
    graph.node(2)->attribs = {"b"};
    editor.FormActivate();
    const tgridmodel& g = editor.grid1;
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(rowof(g, 0), "ID|age|sex");
    EXPECT_EQ(rowof(g, 1), "a|30|m");
    EXPECT_EQ(rowof(g, 2), "b||");
    EXPECT_EQ(graph.node(2)->attribs.size(), 4u);
    EXPECT_FALSE(editor.changed);
}

TEST_F(AttribEditorsSheet, ClosingWritesBackAndRedrawsOnlyAfterAPaste) {
    host.clear();
    // Without changes, closing still calls the host's "nodes" once but draws nothing and writes
    // nothing, so b's empty age stays empty.
    editor.FormClose();
    EXPECT_EQ(host.calls, std::vector<std::string>{"nodes"});
    EXPECT_TRUE(picture.recorder().lines().empty());
    EXPECT_EQ(graph.getattributestring(2, 1), "");

    editor.grid1.Col = 2;
    editor.grid1.Row = 3;
    setclipboardtext("x");
    // Pasting "x" at column 2, row 3 sets changed; the next close redraws and writes the sheet
    // back, putting x in c's sex and turning b's empty age into "?".
    editor.paste();
    EXPECT_TRUE(editor.changed);
    host.clear();
    editor.FormClose();
    EXPECT_EQ(host.calls, std::vector<std::string>{"nodes"});
    EXPECT_FALSE(picture.recorder().lines().empty());
    EXPECT_EQ(attributetable(), "ID,age,sex/a,30,m/b,?,f/c,25,x");
}

TEST_F(AttribEditorsSheet, APasteKeepsTheSheetSizeInTheCurrentBuildAndGrowsItInTheOlder) {
    editor.grid1.Col = 2;
    editor.grid1.Row = 3;
    // A two-by-two block, a tab between cells and CR LF between lines, pasted at (2,3): in the 4
    // by 3 sheet only "p" fits in the current build, and the rest is dropped.
    setclipboardtext("p\tq\r\nr\ts");
    editor.paste();
    EXPECT_EQ(editor.grid1.RowCount(), 4);
    EXPECT_EQ(editor.grid1.ColCount(), 3);
    EXPECT_EQ(rowof(editor.grid1, 3), "c|25|p");
    // What fell outside does not come back when the sheet grows.
    editor.grid1.setRowCount(5);
    editor.grid1.setColCount(4);
    EXPECT_EQ(rowof(editor.grid1, 3), "c|25|p|");
    EXPECT_EQ(rowof(editor.grid1, 4), "|||");

    // With olderbuild set, the same paste keeps the cells past the edge: r and s land in row 4,
    // and the sheet ends 5 by 4.
    olderbuild = true;
    editor.FormActivate();
    editor.grid1.Col = 2;
    editor.grid1.Row = 3;
    editor.paste();
    EXPECT_EQ(editor.grid1.RowCount(), 5);
    EXPECT_EQ(editor.grid1.ColCount(), 4);
    EXPECT_EQ(rowof(editor.grid1, 4), "||r|s");
}

TEST_F(AttribEditorsSheet, APastedKeyMakesANewNodeAtTheSeededPoint) {
    // In the current build the new row gets the key Node3 and becomes current, but no node exists
    // until the close.
    editor.InsertRow1Click();
    EXPECT_EQ(rowof(editor.grid1, 4), "Node3||");
    EXPECT_EQ(editor.grid1.Row, 4);
    editor.grid1.Col = 0;
    // Pasting at column 0 puts zed as the key and 7 as the age; the sex cell left empty becomes
    // "?" when the close makes node 4.
    setclipboardtext("zed\t7");
    editor.paste();
    randseed = 0;
    editor.FormClose();
    ASSERT_EQ(graph.np, 4);
    const tnode& p = *graph.node(4);
    EXPECT_EQ(p.key, "G-zed");
    // Every keyed row draws x then y: seed 0 steps through 1, 134775814, 3698175007,
    // 870078620, 1172187917, 2884733762, 1368768587, 694906232; the fourth row takes the
    // seventh and eighth, (1368768587 * 100) >> 32 = 31 and (694906232 * 100) >> 32 = 16.
    EXPECT_EQ(p.x, 31);
    EXPECT_EQ(p.y, 16);
    EXPECT_EQ(p.attribs, (std::vector<std::string>{"zed", "7", "?"}));
}

TEST_F(AttribEditorsSheet, AddAttribAppendsANewNameAndRefusesOneTheNetworkHas) {
    // The answers are used in order: "AGE" is refused because age already exists in another case,
    // and the sheet keeps three columns.
    testmessages().promptanswers = {std::string("AGE"), std::string("new")};
    editor.InsertColumn1Click();
    ASSERT_EQ(testmessages().record.size(), 2u);
    EXPECT_EQ(testmessages().record[0].title, "New Attribute");
    EXPECT_EQ(testmessages().record[0].text, "Name of attribute:");
    EXPECT_EQ(testmessages().record[1].text,
              "Sorry, but an attribute of that name already exists.");
    EXPECT_EQ(editor.grid1.ColCount(), 3);
    // The second answer, "new", is appended as column 3 and made current, yet in the current build
    // the network still has three names.
    editor.InsertColumn1Click();
    EXPECT_EQ(rowof(editor.grid1, 0), "ID|age|sex|new");
    EXPECT_EQ(editor.grid1.Col, 3);
    EXPECT_EQ(graph.alist.count(), 3);
}

TEST_F(AttribEditorsSheet, AddAttribCancelledOrBlankAddsNothing) {
    olderbuild = true;
    editor.FormActivate();
    // A cancelled prompt (nullopt) and a blank answer each add nothing; even a close with changed
    // forced on leaves the names unchanged.
    testmessages().promptanswers = {std::nullopt, std::string("  ")};
    editor.InsertColumn1Click();
    editor.InsertColumn1Click();
    EXPECT_EQ(editor.grid1.ColCount(), 3);
    editor.changed = true;
    editor.FormClose();
    EXPECT_EQ(graph.alist.commatext(), "ID,age,sex");
}

TEST_F(AttribEditorsSheet, DelNodeAsksAndKillsTheNodeAtOnce) {
    editor.grid1.Row = 2;
    // The first answer is no, so node 2 and its row stay; the second is yes, so node 2 dies at
    // once and c moves up to row 2.
    testmessages().boxanswers = {boxresult::no};
    editor.DeleteRow1Click();
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Delete node: Are you sure?"});
    EXPECT_TRUE(graph.node(2)->alive);
    EXPECT_EQ(editor.grid1.RowCount(), 4);

    testmessages().boxanswers = {boxresult::yes};
    editor.DeleteRow1Click();
    EXPECT_FALSE(graph.node(2)->alive);
    EXPECT_EQ(editor.grid1.RowCount(), 3);
    EXPECT_EQ(rowof(editor.grid1, 2), "c|25|f");
}

TEST_F(AttribEditorsSheet, DelAttribRemovesTheAttributeAtOnceButNeverTheKeyColumn) {
    editor.grid1.Col = 1;
    // Deleting column 1 removes age from the network at once, so attribute 1 of node 1 is now its
    // sex.
    editor.DeleteColumn1Click();
    EXPECT_EQ(graph.alist.commatext(), "ID,sex");
    EXPECT_EQ(rowof(editor.grid1, 0), "ID|sex");
    EXPECT_EQ(graph.getattributestring(1, 1), "m");

    // Column 0 holds the keys, so deleting it changes nothing.
    editor.grid1.Col = 0;
    editor.DeleteColumn1Click();
    EXPECT_EQ(graph.alist.commatext(), "ID,sex");
    EXPECT_EQ(rowof(editor.grid1, 1), "a|m");
}

TEST_F(AttribEditorsSheet, ReloadRereadsInTheCurrentBuildOnly) {
    // The current build rereads the network over the edit; with olderbuild set, the reload leaves
    // the grid as edited.
    editor.grid1.setCells(1, 1, "edited");
    editor.Reloadfromgraph1Click();
    EXPECT_EQ(editor.grid1.Cells(1, 1), "30");
    olderbuild = true;
    editor.grid1.setCells(1, 1, "edited");
    editor.Reloadfromgraph1Click();
    EXPECT_EQ(editor.grid1.Cells(1, 1), "edited");
}

TEST_F(AttribEditorsSheet, CellEditsWriteThroughOnlyInTheOlderBuild) {
    // celledited gets the column, the row and the old text; in the current build it neither writes
    // the cell nor sets changed.
    editor.grid1.setCells(1, 1, "31");
    editor.celledited(1, 1, "30");
    EXPECT_EQ(graph.getattributestring(1, 1), "30");
    EXPECT_FALSE(editor.changed);

    olderbuild = true;
    // With olderbuild set, the new cell text goes to the node at once and changed is set.
    editor.celledited(1, 1, "30");
    EXPECT_EQ(graph.getattributestring(1, 1), "31");
    EXPECT_TRUE(editor.changed);

    // An edit in column 0 changes the node's key, its label and its ID attribute together.
    editor.grid1.setCells(0, 2, "bee");
    editor.celledited(0, 2, "b");
    EXPECT_EQ(graph.node(2)->key, "bee");
    EXPECT_EQ(graph.node(2)->labeltext, "bee");
    EXPECT_EQ(graph.getattributestring(2, 0), "bee");
    editor.grid1.setCells(2, 2, "m");
    editor.celledited(2, 2, "f");
    EXPECT_EQ(graph.getattributestring(2, 2), "m");

    // An edit in row 0 renames the attribute in place and leaves the node values where they were.
    editor.grid1.setCells(2, 0, "gender");
    editor.celledited(2, 0, "sex");
    EXPECT_EQ(graph.alist.commatext(), "ID,age,gender");
    EXPECT_EQ(graph.getattributestring(1, 2), "m");
}

TEST_F(AttribEditorsSheet, InsertRowMakesTheNodeAtOnceInTheOlderBuild) {
    // With olderbuild set, the click makes node 4 at once, with the key "4" and "?" for each
    // attribute, at a position from the seeded draws.
    olderbuild = true;
    randseed = 0;
    editor.InsertRow1Click();
    ASSERT_EQ(graph.np, 4);
    // x and y are the first two draws from seed 0: 0 and 3.
    EXPECT_EQ(graph.node(4)->x, 0);
    EXPECT_EQ(graph.node(4)->y, 3);
    EXPECT_EQ(rowof(editor.grid1, 4), "4||");
    EXPECT_EQ(editor.grid1.Row, 4);
    EXPECT_EQ(graph.node(4)->key, "4");
    EXPECT_EQ(graph.getattributestring(4, 1), "?");
    EXPECT_EQ(graph.getattributestring(4, 2), "?");
}

TEST_F(AttribEditorsSheet, UnboundEditorLeavesTheNetworkAlone) {
    // An editor never given setgraph: activating it and closing it with changed forced on leave
    // every text as loaded, b's empty age included.
    tnodeattributeeditorcore unbound;
    unbound.FormActivate();
    unbound.changed = true;
    unbound.FormClose();
    EXPECT_EQ(attributetable(), "ID,age,sex/a,30,m/b,,f/c,25,f");
}

}  // namespace
}  // namespace gravlin
