// The two node attribute editors without their windows: the network's node attributes as a
// spreadsheet, one row per node and one column per attribute. The grid editor works on a copy
// that "Update" writes back as a whole; the spreadsheet editor (the older build's editor) writes
// on close after a paste, and in the older build every cell edit goes to the network at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datasets/utstringdb.h"

namespace gravlin {

class TGraph;

// The grid editor. Row 0 and column 0 are the grid's margin; row 1 holds the attribute names
// ("Id" over the first), rows 2.. the nodes in node order, column 1 each node's ID text and
// columns 2.. its further attributes.
class tnodeattribeditorcore {
public:
    tnodeattribeditorcore();

    static constexpr int32_t namesrow = 1;  // the row of attribute names

    tstringdb Grid1;
    // "Allow edit var names": when off, the names row is fixed as well.
    bool EditVarNames = true;

    // Activation: the grid reloaded from the network (edits not written are dropped), then
    // the fixed rows set.
    void FormActivate();
    // The grid := np + 2 rows and (attribute count + 1) columns holding the network's names and
    // node attributes as described above. O(np x attributes).
    void copyfromgraph();
    // One fixed row, or two when EditVarNames is off.
    void setfixedrows();

    // Inserts as many columns (rows) as the selection is wide (high). "Columns to the left" on
    // column 1 inserts at 1 and keeps the one fixed column; otherwise before the current
    // column. "to the right" and "below" insert after the current column or row. Rows go in
    // before the current row, but never above the names row.
    void Columnstotheleft1Click();
    void Columnstotheright1Click();
    void Rowsabove1Click();
    void Rowsbelow1Click();

    // "Update": the names of row 1 (columns 1 .. the used width) become the network's
    // attributes (missing ones removed, never "ID"; new ones added empty); then each used row
    // from 2 is written to its node, found by its text in the column headed "ID" (any case)
    // when there is one, else the node the row was loaded from (an inserted row has none).
    // Each cell of columns 2.. goes to the attribute its column names, "?" for an empty cell.
    // Rows whose node is not found are skipped. Ends with datachanged. O(cells + np).
    void copytograph();

    // The node row r was loaded from; 0 for an inserted row or a row outside the grid.
    int32_t rownode(int32_t r) const;

private:
    void insertcolumns(int32_t at);
    void insertrows(int32_t at);

    // rownodes_[r]: the node row r holds, moving with every inserted row.
    std::vector<int32_t> rownodes_;
};

// The spreadsheet editor: row 0 the attribute names ("ID" in column 0), row n node n, column 0
// its key text; one fixed row and one fixed column.
class tnodeattributeeditorcore {
public:
    tnodeattributeeditorcore();

    tstringdb grid1;
    TGraph* graph = nullptr;  // the network edited, given by setgraph
    bool changed = false;     // the grid holds edits not yet written back
    bool nodesadded = false;  // reset on activation; nothing reads it

    void setgraph(TGraph& g) { graph = &g; }

    // Activation: when bound, copyfromgraph; then nothing is changed.
    void FormActivate();
    // Close: copytograph when changed, the node selector refreshed, a redraw when changed.
    void FormClose();
    // The grid := np + 1 rows and one column per attribute name; each node's attribute array
    // is first grown to one more than the number of names when shorter.
    void copyfromgraph();
    // The attribute names := row 0's texts; every row with a key in column 0 is written to the
    // node with that key (case-sensitive), which is added at a random point of 0..99 x 0..99
    // when missing (the point is drawn for every such row); the node's attributes := the row's
    // cells, "?" for an empty cell. O(rows x np).
    void copytograph();

    // The clipboard's text pasted from the current cell, then Grid1EndPaste. The current
    // build's spreadsheet keeps its size (what falls outside is dropped); the older grid grows
    // to hold the block.
    void paste();
    void Grid1EndPaste() { changed = true; }

    // "Add Attrib": asks "New Attribute" / "Name of attribute:"; a cancelled or blank answer
    // ends the command; a name the network has gives "Sorry, but an attribute of that name
    // already exists."; otherwise a column headed by the name is appended and made current.
    void InsertColumn1Click();
    // "Del Attrib": deletecolumn.
    void DeleteColumn1Click() { deletecolumn(); }
    // The attribute named by the current column's header is removed from the network at once
    // and the column deleted. The key column is never deleted.
    void deletecolumn();
    // "Add Node": a row appended and made current. The current build writes "Node" + (row - 1)
    // into its column 0 (the node is made by the next copytograph); the older build adds the
    // node at once at a random point, writes its number there and gives the node "?" for
    // every attribute after the first.
    void InsertRow1Click();
    // "Del Node": after areyousure("Delete node"), deleterow.
    void DeleteRow1Click();
    // The node whose key is in column 0 of the current row becomes dead at once and the row is
    // deleted. The names row is never deleted.
    void deleterow();
    // copyfromgraph in the current build; nothing in the older build.
    void Reloadfromgraph1Click();

    // The older build's write-through of a committed edit of cell (c, r) whose text was old:
    // row 0 renames the attribute old names; another row sets the attribute of the column's
    // header for the node keyed by column 0 (by old for a column-0 edit, which also makes the
    // text that node's key and label). Sets changed. Nothing in the current build.
    void celledited(int32_t c, int32_t r, const std::string& old);
};

}  // namespace gravlin
