#include "network/gv_attribeditors.h"

#include <algorithm>
#include <optional>

#include "datasets/ugridtools.h"
#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustringlist.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

constexpr int32_t idcolumn = 1;  // the grid editor's column of ID texts

// How many columns (rows) the selection spans; at least one.
int32_t selectionwidth(const tgridmodel& grid) {
    return std::max(1, grid.Selection.Right - grid.Selection.Left + 1);
}

int32_t selectionheight(const tgridmodel& grid) {
    return std::max(1, grid.Selection.Bottom - grid.Selection.Top + 1);
}

// The texts of row r, columns first..last, in a list that finds names whatever their case.
tstringlist rowtexts(const tgridmodel& grid, int32_t r, int32_t first, int32_t last) {
    tstringlist names;
    for (int32_t c = first; c <= last; ++c) names.add(grid.Cells(c, r));
    return names;
}

// The network keeps exactly the attributes named (ID always), those it lacks added empty.
void keepattributes(TGraph& g, const tstringlist& names) {
    for (int32_t a = g.alist.count() - 1; a >= 1; --a) {
        if (names.indexof(g.alist[a]) < 0) g.removeattribute(g.alist[a]);
    }
    for (int32_t i = 0; i < names.count(); ++i) {
        if (g.GetAttributePosition(names[i], false) < 0) g.addattribute(names[i], nullptr);
    }
}

// A point of 0..99 x 0..99 for a node made by an editor: x drawn first, then y.
struct trandompoint {
    int32_t x;
    int32_t y;
};

trandompoint randompoint() {
    const int32_t x = randomint(100);
    return {x, randomint(100)};
}

}  // namespace

// ---- The grid editor ---------------------------------------------------------------------------

tnodeattribeditorcore::tnodeattribeditorcore() {
    Grid1.Options.rangeselect = true;
}

void tnodeattribeditorcore::FormActivate() {
    copyfromgraph();
    setfixedrows();
}

void tnodeattribeditorcore::copyfromgraph() {
    gridbeginupdate(Grid1);
    Grid1.clearcells();
    Grid1.setRowCount(graph.np + 2);
    Grid1.setColCount(graph.alist.count() + 1);
    for (int32_t i = 0; i < graph.alist.count(); ++i) Grid1.setCells(i + 1, namesrow, graph.alist[i]);
    // Without any attribute there is no column 1 to head.
    if (Grid1.ColCount() > idcolumn) Grid1.setCells(idcolumn, namesrow, "Id");
    rownodes_.assign(std::size_t(Grid1.RowCount()), 0);
    for (int32_t n = 1; n <= graph.np; ++n) {
        rownodes_[std::size_t(n) + 1] = n;
        for (int32_t a = 0; a < graph.alist.count(); ++a) {
            Grid1.setCells(a + 1, n + 1, graph.getattributestring(n, a));
        }
    }
    gridendupdate(Grid1);
}

void tnodeattribeditorcore::setfixedrows() {
    Grid1.FixedRows = EditVarNames ? 1 : 2;
}

void tnodeattribeditorcore::insertcolumns(int32_t at) {
    for (int32_t k = selectionwidth(Grid1); k > 0; --k) gridinsertcolumn(Grid1, at);
}

void tnodeattribeditorcore::insertrows(int32_t at) {
    for (int32_t k = selectionheight(Grid1); k > 0; --k) {
        gridinsertrow(Grid1, at);
        rownodes_.insert(rownodes_.begin() + std::min<std::ptrdiff_t>(at, std::ssize(rownodes_)), 0);
    }
}

void tnodeattribeditorcore::Columnstotheleft1Click() {
    // Inserting before the ID column puts the new columns after the margin column, which holds
    // nothing, so the grid keeps exactly one fixed column.
    insertcolumns(std::max(Grid1.Col, idcolumn));
}

void tnodeattribeditorcore::Columnstotheright1Click() {
    insertcolumns(Grid1.Col + 1);
}

void tnodeattribeditorcore::Rowsabove1Click() {
    // New rows above the names would push them down, and "Update" would then read empty names
    // and drop every attribute: rows asked for above the names go in just below them.
    insertrows(std::max(Grid1.Row, namesrow + 1));
}

void tnodeattribeditorcore::Rowsbelow1Click() {
    insertrows(std::max(Grid1.Row + 1, namesrow + 1));
}

int32_t tnodeattribeditorcore::rownode(int32_t r) const {
    return r >= 0 && r < std::ssize(rownodes_) ? rownodes_[std::size_t(r)] : 0;
}

void tnodeattribeditorcore::copytograph() {
    gridbeginupdate(Grid1);
    int32_t usedrows = 0, usedcols = 0;
    Grid1.getuseddimensions(usedrows, usedcols);
    const tstringlist names = rowtexts(Grid1, namesrow, 1, usedcols);
    keepattributes(graph, names);
    const int32_t idcol = names.indexof("ID") + 1;
    // Each row's node is looked up once through the key index, which answers as findid does.
    const tnodekeyindex keys(graph);
    std::vector<int32_t> target(std::size_t(usedrows) + 1, 0);
    for (int32_t f = namesrow + 1; f <= usedrows; ++f) {
        target[std::size_t(f)] = idcol > 0 ? keys.find(Grid1.Cells(idcol, f)) : rownode(f);
    }
    for (int32_t c = idcolumn + 1; c <= usedcols; ++c) {
        const int32_t a = graph.GetAttributePosition(Grid1.Cells(c, namesrow), true);
        for (int32_t f = namesrow + 1; f <= usedrows; ++f) {
            const int32_t h = target[std::size_t(f)];
            if (h < 1 || h > graph.np) continue;
            const std::string text = Grid1.Cells(c, f);
            graph.setattributestring(h, a, text.empty() ? "?" : text);
        }
    }
    gridendupdate(Grid1);
    datachanged();
}

// ---- The spreadsheet editor --------------------------------------------------------------------

tnodeattributeeditorcore::tnodeattributeeditorcore() {
    grid1.FixedRows = 1;
    grid1.FixedCols = 1;
    grid1.Options.rangeselect = true;
}

void tnodeattributeeditorcore::FormActivate() {
    nodesadded = false;
    if (graph != nullptr) copyfromgraph();
    changed = false;
}

void tnodeattributeeditorcore::FormClose() {
    if (changed) copytograph();
    networkhost().refreshnodeselector();
    if (changed && graph != nullptr) graph->draw(true);
}

void tnodeattributeeditorcore::copyfromgraph() {
    if (graph == nullptr) return;
    TGraph& g = *graph;
    const int32_t names = g.alist.count();
    grid1.clearcells();
    grid1.setRowCount(g.np + 1);
    grid1.setColCount(names);
    for (int32_t a = 0; a < names; ++a) grid1.setCells(a, 0, g.alist[a]);
    for (int32_t n = 1; n <= g.np; ++n) {
        tnode* p = g.node(n);
        if (p == nullptr) continue;
        if (std::ssize(p->attribs) < names + 1) p->attribs.resize(std::size_t(names) + 1);
        for (int32_t a = 0; a < names; ++a) grid1.setCells(a, n, p->attribs[std::size_t(a)]);
    }
}

void tnodeattributeeditorcore::copytograph() {
    if (graph == nullptr) return;
    TGraph& g = *graph;
    const int32_t columns = grid1.ColCount();
    g.alist.clear();
    for (int32_t c = 0; c < columns; ++c) g.alist.add(grid1.Cells(c, 0));
    for (int32_t r = 1; r < grid1.RowCount(); ++r) {
        const std::string key = grid1.Cells(0, r);
        if (key.empty()) continue;
        const trandompoint at = randompoint();
        tnode* p = g.node(g.addnodeifnew(at.x, at.y, key));
        if (p == nullptr) continue;
        p->attribs.resize(std::size_t(columns));
        for (int32_t c = 0; c < columns; ++c) {
            const std::string text = grid1.Cells(c, r);
            p->attribs[std::size_t(c)] = text.empty() ? "?" : text;
        }
    }
}

void tnodeattributeeditorcore::paste() {
    const int32_t rows = grid1.RowCount(), columns = grid1.ColCount();
    gridpastefromclipboard(grid1);
    if (!olderbuild) {
        // Lowering the counts drops what the paste put beyond them.
        grid1.setRowCount(rows);
        grid1.setColCount(columns);
    }
    Grid1EndPaste();
}

void tnodeattributeeditorcore::InsertColumn1Click() {
    const std::optional<std::string> name =
        messages().inputquery("New Attribute", "Name of attribute:", "");
    // A cancelled or blank answer would become an attribute without a name at the next write.
    if (!name || trim(*name).empty()) return;
    if (graph != nullptr && graph->GetAttributePosition(*name, false) >= 0) {
        messages().box(boxkind::plain, "Sorry, but an attribute of that name already exists.",
                       boxbuttons::ok);
        return;
    }
    const int32_t c = grid1.ColCount();
    grid1.setColCount(c + 1);
    grid1.setCells(c, 0, *name);
    grid1.Col = c;
    grid1.FixedRows = 1;
    grid1.FixedCols = 1;
}

void tnodeattributeeditorcore::deletecolumn() {
    const int32_t c = grid1.Col;
    // Without the key column every row would be written to the wrong node, or to a new one.
    if (c < grid1.FixedCols) return;
    if (graph != nullptr) graph->removeattribute(grid1.Cells(c, 0));
    griddeletecolumn(grid1, c);
}

void tnodeattributeeditorcore::InsertRow1Click() {
    const int32_t r = grid1.RowCount();
    grid1.setRowCount(r + 1);
    grid1.Row = r;
    if (!olderbuild) {
        grid1.setCells(0, r, "Node" + intstr(r - 1, 0));
        return;
    }
    if (graph == nullptr) return;
    const trandompoint at = randompoint();
    const int32_t h = graph->addnode(at.x, at.y, "");
    if (h <= 0) return;
    grid1.setCells(0, r, intstr(h, 0));
    for (int32_t a = 1; a < graph->alist.count(); ++a) graph->setattributestring(h, a, "?");
}

void tnodeattributeeditorcore::DeleteRow1Click() {
    if (areyousure("Delete node")) deleterow();
}

void tnodeattributeeditorcore::deleterow() {
    const int32_t r = grid1.Row;
    if (r < grid1.FixedRows) return;
    if (graph != nullptr) graph->findanddeletenode(grid1.Cells(0, r), false);
    grid1.removerow(r);
}

void tnodeattributeeditorcore::Reloadfromgraph1Click() {
    if (!olderbuild) copyfromgraph();
}

void tnodeattributeeditorcore::celledited(int32_t c, int32_t r, const std::string& old) {
    if (!olderbuild || graph == nullptr) return;
    TGraph& g = *graph;
    const std::string text = grid1.Cells(c, r);
    if (r == 0) {
        const int32_t a = g.GetAttributePosition(old, false);
        if (a >= 0) g.alist.setstrings(a, text);
    } else {
        const int32_t h = g.findnode(c == 0 ? old : grid1.Cells(0, r), false);
        g.setattributestring(h, g.GetAttributePosition(grid1.Cells(c, 0), false), text);
        if (c == 0 && h > 0) g.node(h)->key = g.node(h)->labeltext = text;
    }
    changed = true;
}

}  // namespace gravlin
